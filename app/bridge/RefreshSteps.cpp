#include "RefreshSteps.h"
#include "DeviceDetails.h"

#include "Constants.h"

#include "platform/notify/NotificationCenter.h"

namespace solvane::bridge {

namespace {

void post(std::string_view name) { platform::NotificationCenter::defaultCenter().post(std::string(name)); }

// The focus-shift entry of the special shooting modes.
constexpr std::int32_t kFocusShiftMode = 2;

// The bracketing kind whose type list is the shadow boost one.
constexpr std::string_view kSHBBracketing = "SHB bracketing";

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
    if (app.connectedDeviceDetails && app.connectedDeviceDetails->batteryLevelValue == level)
        return;
    if (carried) {
        carried->edit().batteryLevelValue = level;
        app.connectedDeviceDetails = carried;
    }
    post(Constants::batteryStatusNotif);
}

bool closeDialogsOnSelectorChange(const CameraSyncState& app, std::optional<bool> cameraMovieMode,
    std::optional<bool> appMovieMode)
{
    if (const auto camera = app.connectedDeviceDetails)
        if (camera->isIntervalShootingStart == 1 || camera->isFocusShiftShootingON_OFFValue == 1)
            return false;
    if (!cameraMovieMode || !appMovieMode)
        return true;
    return *cameraMovieMode != *appMovieMode;
}

bool specialShootingModeChanged(CameraSyncState& app, DeviceDetails& device)
{
    if (device.specialShootingModeCurrentIndex == kFocusShiftMode) {
        app.totalImageShouldTransfer = device.specialShootingSettingInfo.ulNumShorts;
        device.isFocusShiftShootingStart = 1;
        return false;
    }
    app.numberofImagesTransfered = 0;
    device.isFocusShiftShootingStart = 0;
    return true;
}

void mirrorUpStep(const CameraSyncState& app)
{
    if (app.connectedDeviceDetails && app.connectedDeviceDetails->mirrorUpStatus == 1)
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
    if (!camera)
        return;
    // 32-bit arithmetic as the counters are; wrapped rather than undefined.
    const auto seconds = static_cast<std::uint32_t>(camera->intervalHoursCounter) * 3600u
        + static_cast<std::uint32_t>(camera->intervalMinCounter) * 60u
        + static_cast<std::uint32_t>(camera->intervalSecCounter);
    app.intervalShootDurations = seconds;
}

std::int32_t bracketingShotsFor(std::string_view typeLabel)
{
    for (const auto& row : kBracketingShots)
        if (row.label == typeLabel)
            return row.shots;
    return 0;
}

void setBracketingNumberOfShotsTypeTitle(CameraSyncState& app,
    const std::shared_ptr<DeviceDetails>& device, std::string_view typeLabel)
{
    device->edit().bracketingNumberofShots = bracketingShotsFor(typeLabel);
    app.connectedDeviceDetails = device;
}

void setBracketingNumberofShots(CameraSyncState& app, const std::shared_ptr<DeviceDetails>& device)
{
    DeviceDetails& d = device->edit();
    if (d.bracketingVaryArray && !d.bracketingVaryArray->empty()) {
        const bool shadowBoost = DeviceDetails::titleAt(d.bracketingVaryArray, d.bracketingVaryCurrentIndex) == kSHBBracketing;
        const auto& types = shadowBoost ? d.sHBBracketingTypeArray : d.bracketingTypeArray;
        const std::int32_t index = shadowBoost ? d.sHBBracketingTypeCurrentIndex : d.bracketingTypeCurrentIndex;
        // An index outside the list reads as no label, so no shots.
        if (types && !types->empty())
            setBracketingNumberOfShotsTypeTitle(app, device, DeviceDetails::titleAt(types, index));
    }
    if (d.enableBracketing == 1 && d.bracketingNumberofShots > 0)
        d.numberOfReleaseShoots = d.bracketingNumberofShots;
    app.connectedDeviceDetails = device;
}

void monitorOffMenuStep(const CameraSyncState& app, const std::function<void(bool on)>& setChecked)
{
    const auto& camera = app.connectedDeviceDetails;
    setChecked(camera && camera->changeMonitorOffStatusCurrentIndex == 1);
}

void hdmiRecordingMenuStep(const CameraSyncState& app, const std::function<void(bool on)>& setChecked)
{
    if (const auto& camera = app.connectedDeviceDetails)
        setChecked(camera->externalRecordingControlStatusCurrentIndex != 0);
}

} // namespace solvane::bridge
