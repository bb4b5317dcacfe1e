#pragma once

#include "app/bridge/CameraSyncState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// What the capability refresh hands to the main thread after a change, and
// the decisions behind it. The *Step functions run on the main thread and post
// their notifications there; the others run on the refresh's own thread.
namespace solvane::bridge {

// A new battery level: stored in the carried model, which becomes the
// connected one, and announced; nothing when the connected model has it already.
void batteryLevelStep(CameraSyncState& app, const std::shared_ptr<DeviceDetails>& carried,
    std::int32_t level);
// A photo/movie switch closes the setting dialogs, unless an interval or a
// focus-shift shooting runs or the camera reports the mode the application has.
// The modes are absent while there is no facade.
bool closeDialogsOnSelectorChange(const CameraSyncState& app, std::optional<bool> cameraMovieMode,
    std::optional<bool> appMovieMode);
// After the special shooting mode was re-read: true when the connection icon
// must be refreshed (every mode but focus shift, which counts its shots).
bool specialShootingModeChanged(CameraSyncState& app, DeviceDetails& device);
// A raised mirror closes the setting dialogs.
void mirrorUpStep(const CameraSyncState& app);
// The last step of a single-capability refresh.
void refreshNotificationsStep();
// The interval timer's counters as seconds, into app.intervalShootDuration.
void convertIntervalTimeToMilSec(CameraSyncState& app);

// The number of shots a bracketing type label stands for (0 for an unknown label).
std::int32_t bracketingShotsFor(std::string_view typeLabel);
void setBracketingNumberOfShotsTypeTitle(CameraSyncState& app,
    const std::shared_ptr<DeviceDetails>& device, std::string_view typeLabel);
// The shots of the current bracketing type; with bracketing on, one shooting
// releases that many times.
void setBracketingNumberofShots(CameraSyncState& app, const std::shared_ptr<DeviceDetails>& device);

// The check marks of the monitor-off and HDMI-recording menu items from the
// connected camera, read when the step runs. Without a camera the monitor-off
// item is off and the HDMI item keeps its mark.
void monitorOffMenuStep(const CameraSyncState& app, const std::function<void(bool on)>& setChecked);
void hdmiRecordingMenuStep(const CameraSyncState& app, const std::function<void(bool on)>& setChecked);

} // namespace solvane::bridge
