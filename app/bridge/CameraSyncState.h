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

// The values of the running shooting and the counters of the current
// release: one copy, which the releases, the image counters, the dialogs,
// the undo of their values and the capability sync all read and write.
struct ShootingValues {
    // Bulb exposures driven by the computer, and their time in seconds.
    bool isBulbShoot = false;
    std::uint32_t bulbShootDuration = 0;
    // The interval of interval shooting, in seconds.
    std::uint32_t intervalShootDuration = 1;
    // Images the current release is to deliver, received so far, and still
    // to come from a continuous release.
    std::int64_t totalImageShouldTransfer = 0;
    std::int64_t numberofImagesTransfered = 0;
    std::int64_t remaningContinousImageTransfer = 0;
};

struct CameraSyncState : ShootingValues {
    std::optional<settings::RestoreModal> restoreSetting;
    std::shared_ptr<DeviceDetails> connectedDeviceDetails;
    // The camera's current look profile changed since it was last read.
    bool isLookProfileChanged = false;
    // True while the shooting-failure alert runs; releases are refused then.
    bool isCompProcShootingFailedAlertShowing = false;
};

} // namespace solvane::bridge
