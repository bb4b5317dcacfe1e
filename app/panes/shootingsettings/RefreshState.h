#pragma once

#include "app/model/DeviceDetailsTypes.h"
#include "app/panes/shootingsettings/GridLayout.h"

#include <cstdint>
#include <optional>

// The camera-model flags that other screens read and that follow from the
// model itself: whether the current shutter speed is Bulb, whether the
// release mode is the self-timer, and interval shooting off while HDR runs.
// The grid works them out and applies them as it builds its cells: the
// self-timer flag with the release-mode cell, the interval's HDR reset with
// the interval cell.
namespace solvane::shootingsettings {

struct RefreshFlags {
    // Unset where the model gives no answer (the flag keeps its value).
    std::optional<bool> isBulbShoot;
    std::optional<std::int32_t> isSelfTimeOnOff;
    std::optional<std::int32_t> intervalShootOnOffValue;
    bool operator==(const RefreshFlags&) const = default;
};

RefreshFlags refreshFlags(const bridge::DeviceDetails* camera);

// Applies the flags to the model (main thread; through edit()); each only
// where the layout `codes` has its cell.
void applyRefreshFlags(bridge::DeviceDetails& camera, const RefreshFlags& flags, const PositionCodes& codes);

} // namespace solvane::shootingsettings
