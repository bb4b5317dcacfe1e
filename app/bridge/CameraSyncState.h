#pragma once

#include "app/model/DeviceDetailsTypes.h"
#include "app/settings/RestoreModal.h"

#include <cstdint>
#include <memory>
#include <optional>

// The part of the application's state that the capability sync reads and
// keeps in step with the camera. The application's state derives from it;
// like the rest of that state it is used on the main thread.
namespace solvane::bridge {

struct CameraSyncState {
    std::optional<settings::RestoreModal> restoreSetting;
    std::shared_ptr<DeviceDetails> connectedDeviceDetails;
    // Images received so far in the current shooting, and expected from it.
    std::int64_t numberofImagesTransfered = 0;
    std::int64_t totalImageShouldTransfer = 0;
    // The interval of interval shooting, in seconds.
    std::uint32_t intervalShootDurations = 1;
    // The camera's current look profile changed since it was last read.
    bool isLookProfileChanged = false;
    // True while the shooting-failure alert runs; releases are refused then.
    bool isCompProcShootingFailedAlertShowing = false;
};

} // namespace solvane::bridge
