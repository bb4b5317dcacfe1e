#pragma once

#include "GridLayout.h"

#include "DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What a build of the grid reads: the camera's model and the application's
// state of one moment. A build only reads it; whatever a build used to write
// (the bulb, self-timer and interval flags) is derived before the reload.
namespace solvane::shootingsettings {

inline constexpr std::uint32_t kOperationStart = 1;
inline constexpr std::uint32_t kOperationSet = 4;

struct GridContext {
    // The connected camera, or null.
    const bridge::DeviceDetails* camera = nullptr;
    // The camera facade exists; without one nothing is settable and the
    // grid is in photo mode.
    bool hasController = false;
    bool movieMode = false;
    bool view150 = false;
    // A shooting of any kind runs; a live-view spot white-balance measurement runs.
    bool shootingGoing = false;
    bool spotWBGoing = false;
    // The facade's check: may the operation be done on the setting (an
    // application setting number, mapped for the current mode) now.
    std::function<bool(std::int32_t number, std::uint32_t operation)> allows;
    // The HLG look profiles apply to the current side.
    bool hlgApplies = false;
    // The facade's flicker-reduction shutter text; absent without a facade.
    std::optional<std::string> flickerValue;

    LayoutFacts layout;
    PositionCodes codes;

    // The cell whose dialog is open, and the cell last clicked.
    int selectedItem = -1;
    int selectedSection = 0;
    int focusItem = -1;
    bool shootingButtonsClicked = false;
    bool modalWindowOpen = false;

    // The language file's text (the key itself when it has none).
    std::function<std::string(std::string_view key)> localized;

    // Busy: no setting may be changed.
    bool busy() const { return shootingGoing || spotWBGoing; }
    std::string text(std::string_view key) const { return localized ? localized(key) : std::string(key); }
    bool allowsSet(std::int32_t number) const { return hasController && allows && allows(number, kOperationSet); }
};

} // namespace solvane::shootingsettings
