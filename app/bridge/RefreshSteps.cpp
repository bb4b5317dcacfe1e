/*
 * Carries out what a capability refresh changes outside the camera's own answers: it updates
 * CameraSyncState, fills derived fields of the model and posts notifications. State flows through
 * app.connectedDeviceDetails, which the steps read and which the battery and bracketing functions
 * replace with the model they were given. Shot counts go from a type label through a table into
 * the model. Most functions accept a missing connected camera, but the bracketing setters need a
 * non-null device.
 */
#include "app/bridge/RefreshSteps.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"

namespace solvane::bridge {

namespace {

void post(std::string_view name) { platform::NotificationCenter::defaultCenter().post(std::string(name)); }

// The focus-shift entry of the special shooting modes.
constexpr std::int32_t kFocusShiftMode = 2;

// The bracketing kind whose type list is the shadow boost one.
constexpr std::string_view kSHBBracketing = "SHB bracketing";

// One label and its shot count. Labels are compared whole and case-sensitively, so their spelling,
// "Puls_2" included, has to equal the title in the model's list.
struct BracketingShots {
    std::string_view label;
    std::int32_t shots;
};
constexpr BracketingShots kBracketingShots[] = {
    {"Minus_2", 2}, {"Puls_2", 2},
    {"Minus_3", 3}, {"Puls_3", 3}, {"Both_3", 3},
    {"Both_5", 5}, {"Both_7", 7}, {"Both_9", 9}, {"None_0", 0},
    {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"5 Max ExHi2", 5},
};

} // namespace

void batteryLevelStep(CameraSyncState& app, const std::shared_ptr<DeviceDetails>& carried,
    std::int32_t level)
{
    if (app.connectedDeviceDetails && app.connectedDeviceDetails->release().batteryLevelValue == level)
        return;
    // The level is written before the model becomes the connected one, and the post comes last, so
    // an observer that reads the connected model finds the new level. With a null carried model
    // only the notification goes out.
    if (carried) {
        carried->edit().release().batteryLevelValue = level;
        app.connectedDeviceDetails = carried;
    }
    post(Constants::batteryStatusNotif);
}

bool closeDialogsOnSelectorChange(const CameraSyncState& app, std::optional<bool> cameraMovieMode,
    std::optional<bool> appMovieMode)
{
    // The local shared_ptr keeps one model alive for both reads. A running shooting wins over the
    // mode comparison below, even when a mode is absent.
    if (const auto camera = app.connectedDeviceDetails)
        if (camera->interval().isIntervalShootingStart == 1
            || camera->specialShooting().isFocusShiftShootingON_OFFValue == 1)
            return false;
    if (!cameraMovieMode || !appMovieMode)
        return true;
    return *cameraMovieMode != *appMovieMode;
}

bool specialShootingModeChanged(CameraSyncState& app, DeviceDetails& device)
{
    // In focus shift the planned shot count becomes the transfer total and the transferred count
    // is left as it is; the other modes reset that count and leave the total.
    if (device.specialShooting().specialShootingModeCurrentIndex == kFocusShiftMode) {
        app.totalImageShouldTransfer = device.specialShooting().specialShootingSettingInfo.ulNumShorts;
        device.specialShooting().isFocusShiftShootingStart = 1;
        return false;
    }
    app.numberofImagesTransfered = 0;
    device.specialShooting().isFocusShiftShootingStart = 0;
    return true;
}

void mirrorUpStep(const CameraSyncState& app)
{
    if (app.connectedDeviceDetails && app.connectedDeviceDetails->release().mirrorUpStatus == 1)
        post(Constants::closePopUpNotify);
}

void refreshNotificationsStep()
{
    post(Constants::updateUINotif);
    post(Constants::timerShootingNotif);
}

void convertIntervalTimeToMilSec(CameraSyncState& app)
{
    const auto camera = app.connectedDeviceDetails;
    // Without a camera the earlier duration stays.
    if (!camera)
        return;
    // 32-bit arithmetic as the counters are; wrapped rather than undefined.
    const auto seconds = static_cast<std::uint32_t>(camera->interval().intervalHoursCounter) * 3600u
        + static_cast<std::uint32_t>(camera->interval().intervalMinCounter) * 60u
        + static_cast<std::uint32_t>(camera->interval().intervalSecCounter);
    // Whole seconds: counters of 1 h, 2 min and 3 s give 3600 + 120 + 3 = 3723.
    app.intervalShootDuration = seconds;
}

std::int32_t bracketingShotsFor(std::string_view typeLabel)
{
    for (const auto& row : kBracketingShots)
        if (row.label == typeLabel)
            return row.shots;
    // The same result as for "None_0", so a caller cannot tell an unknown label from no
    // bracketing.
    return 0;
}

void setBracketingNumberOfShotsTypeTitle(CameraSyncState& app,
    const std::shared_ptr<DeviceDetails>& device, std::string_view typeLabel)
{
    device->edit().bracketing().bracketingNumberofShots = bracketingShotsFor(typeLabel);
    app.connectedDeviceDetails = device;
}

void setBracketingNumberofShots(CameraSyncState& app, const std::shared_ptr<DeviceDetails>& device)
{
    DeviceDetails& d = device->edit();
    if (d.bracketing().bracketingVaryArray && !d.bracketing().bracketingVaryArray->empty()) {
        const bool shadowBoost
            = DeviceDetails::titleAt(d.bracketing().bracketingVaryArray, d.bracketing().bracketingVaryCurrentIndex)
            == kSHBBracketing;
        const auto& types = shadowBoost ? d.bracketing().sHBBracketingTypeArray : d.bracketing().bracketingTypeArray;
        // The index has to come from the same choice as the list, since each list keeps its own
        // current index.
        const std::int32_t index
            = shadowBoost ? d.bracketing().sHBBracketingTypeCurrentIndex : d.bracketing().bracketingTypeCurrentIndex;
        // An index outside the list reads as no label, so no shots.
        if (types && !types->empty())
            setBracketingNumberOfShotsTypeTitle(app, device, DeviceDetails::titleAt(types, index));
    }
    // Runs after the count is refreshed: "Both_5" with bracketing on makes numberOfReleaseShoots
    // 5. With bracketing off or a count of 0 the field keeps its earlier value.
    if (d.bracketing().enableBracketing == 1 && d.bracketing().bracketingNumberofShots > 0)
        d.release().numberOfReleaseShoots = d.bracketing().bracketingNumberofShots;
    // Needed for the paths where no type list was found and the helper did not store the device.
    app.connectedDeviceDetails = device;
}

void monitorOffMenuStep(const CameraSyncState& app, const std::function<void(bool on)>& setChecked)
{
    const auto& camera = app.connectedDeviceDetails;
    // Just index 1 sets the mark. setChecked must hold a callable, as calling an empty
    // std::function throws.
    setChecked(camera && camera->movie().changeMonitorOffStatusCurrentIndex == 1);
}

void hdmiRecordingMenuStep(const CameraSyncState& app, const std::function<void(bool on)>& setChecked)
{
    // Here any index but 0 sets the mark, a negative one included.
    if (const auto& camera = app.connectedDeviceDetails)
        setChecked(camera->movie().externalRecordingControlStatusCurrentIndex != 0);
}

} // namespace solvane::bridge
