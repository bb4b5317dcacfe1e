/*
 * Moves the interval timer's values between the application state and the dialog, bringing them
 * into range on reading. The interval lives both as three counters on the camera and as one total
 * in seconds, and storeInterval sets the two together.
 */
#include "app/panes/interval/IntervalStore.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"

#include <algorithm>

namespace interval {

using solvane::utilities::AppState;

IntervalTime intervalOf(const AppState& app) {
    const auto& camera = app.connectedDeviceDetails;
    // The struct's defaults give 0:00:01 here.
    if (!camera) return {};
    // A record or camera state out of range must not show an impossible interval.
    return committed({std::clamp<std::int32_t>(camera->interval().intervalHoursCounter, 0, kMaxHours),
        std::clamp<std::int32_t>(camera->interval().intervalMinCounter, 0, 59),
        std::clamp<std::int32_t>(camera->interval().intervalSecCounter, 0, 59)});
}

std::int32_t shotsOf(const AppState& app) {
    const auto& camera = app.connectedDeviceDetails;
    // A stored 0 reads as 2, and 12000 as 9999.
    return camera ? finishedShots(camera->interval().numberOfIntervalShoots) : kMinShots;
}

void storeInterval(AppState& app, const IntervalTime& t) {
    // Counters and total both come from the committed copy so that they agree: 1:02:03 is stored
    // with 3723 seconds.
    const IntervalTime kept = committed(t);
    if (const auto& camera = app.connectedDeviceDetails) {
        camera->interval().intervalMinCounter = kept.minutes;
        camera->interval().intervalHoursCounter = kept.hours;
        camera->interval().intervalSecCounter = kept.seconds;
    }
    app.intervalShootDuration = totalSeconds(kept);
}

// The count is stored as given; keeping it in range is up to the caller.
void storeShots(AppState& app, std::int32_t shots) {
    if (const auto& camera = app.connectedDeviceDetails)
        camera->interval().numberOfIntervalShoots = shots;
}

bool copyToRestore(AppState& app) {
    if (!app.restoreSetting) return false;
    auto& record = *app.restoreSetting;
    if (const auto& camera = app.connectedDeviceDetails) {
        record.isIntervalPerformFocus = camera->interval().iSIntervalAutoFoucsEnabled;
        record.isIntervalUntilCancel = camera->interval().isIntervalShootingUntilCancel;
        record.isIntervalOnOFF = camera->interval().intervalShootOnOffValue;
        record.intervalSecond = camera->interval().intervalSecCounter;
        record.intervalMinute = camera->interval().intervalMinCounter;
        record.intervalHours = camera->interval().intervalHoursCounter;
        record.intervalNoOfShoot = camera->interval().numberOfIntervalShoots;
    } else {
        // These match what intervalOf and shotsOf return without a camera, and replace whatever
        // the record held.
        record.isIntervalPerformFocus = 0;
        record.isIntervalUntilCancel = 0;
        record.isIntervalOnOFF = 0;
        record.intervalSecond = 1;
        record.intervalMinute = 0;
        record.intervalHours = 0;
        record.intervalNoOfShoot = kMinShots;
    }
    return true;
}

} // namespace interval
