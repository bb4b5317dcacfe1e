/*
 * Applies single changes of a camera's state to the application state and tells the interface
 * through the default notification center. Some functions change the state or post, others only
 * return a decision for the caller to act on. They share the connected camera model held in the
 * application state, which may be absent, so the functions that read it check for it first.
 */
#include "RefreshSteps.h"

#include "Constants.h"

#include "platform/notify/NotificationCenter.h"

namespace solvane::shell {

namespace {

void post(std::string_view name) { platform::NotificationCenter::defaultCenter().post(std::string(name)); }

// The focus-shift entry of the special shooting modes.
constexpr std::int32_t kFocusShiftMode = 2;

} // namespace

void batteryLevelStep(utilities::AppState& app, const std::shared_ptr<bridge::DeviceDetails>& carried,
    std::int32_t level)
{
    // The comparison is with the connected model, not the carried one: if the connected model
    // holds 80 and 80 arrives, nothing is stored or posted.
    if (app.connectedDeviceDetails && app.connectedDeviceDetails->batteryLevelValue == level)
        return;
    // Without a carried model there is nowhere to store the level, but the notification still goes
    // out.
    if (carried) {
        carried->batteryLevelValue = level;
        app.connectedDeviceDetails = carried;
    }
    post(Constants::batteryStatusNotif);
}

bool closeDialogsOnSelectorChange(const utilities::AppState& app, std::optional<bool> cameraMovieMode,
    std::optional<bool> appMovieMode)
{
    // A running series wins over the modes, so its dialogs stay open even when the two modes
    // differ.
    if (const auto camera = app.connectedDeviceDetails)
        if (camera->isIntervalShootingStart == 1 || camera->isFocusShiftShootingON_OFFValue == 1)
            return false;
    // A missing mode counts as a change and closes the dialogs. With both known, movie against
    // photo gives true, and two equal modes give false.
    if (!cameraMovieMode || !appMovieMode)
        return true;
    return *cameraMovieMode != *appMovieMode;
}

bool specialShootingModeChanged(utilities::AppState& app, bridge::DeviceDetails& device)
{
    // In focus shift the number of shots becomes the total to transfer and the start flag is set.
    // In the other modes the transferred count goes back to zero and the flag is cleared.
    if (device.specialShootingModeCurrentIndex == kFocusShiftMode) {
        app.totalImageShouldTransfer = device.specialShootingSettingInfo.ulNumShorts;
        device.isFocusShiftShootingStart = 1;
        return false;
    }
    app.numberofImagesTransfered = 0;
    device.isFocusShiftShootingStart = 0;
    return true;
}

void mirrorUpStep(const utilities::AppState& app)
{
    if (app.connectedDeviceDetails && app.connectedDeviceDetails->mirrorUpStatus == 1)
        post(Constants::closePopUpNotify);
}

void refreshNotificationsStep()
{
    post(Constants::updateUINotif);
    post(Constants::timerShootingNotif);
}

void convertIntervalTimeToMilSec(utilities::AppState& app)
{
    // Without a camera the previous duration stays as it is.
    const auto camera = app.connectedDeviceDetails;
    if (!camera)
        return;
    // 32-bit arithmetic as the counters are; wrapped rather than undefined.
    const auto seconds = static_cast<std::uint32_t>(camera->intervalHoursCounter) * 3600u
        + static_cast<std::uint32_t>(camera->intervalMinCounter) * 60u
        + static_cast<std::uint32_t>(camera->intervalSecCounter);
    // The stored value is in seconds: 1 hour, 2 minutes and 3 seconds give 3600 + 120 + 3 = 3723.
    app.intervalShootDurations = seconds;
}

} // namespace solvane::shell
