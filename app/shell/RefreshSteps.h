#pragma once

#include "AppState.h"

#include <cstdint>
#include <memory>
#include <optional>

// What the capability refresh hands to the main thread after a change, and
// the decisions behind it. The *Step functions run on the main thread and post
// their notifications there; the others run on the refresh's own thread.
namespace solvane::shell {

// A new battery level: stored in the carried model, which becomes the
// connected one, and announced; nothing when the connected model has it already.
void batteryLevelStep(utilities::AppState& app, const std::shared_ptr<bridge::DeviceDetails>& carried,
    std::int32_t level);
// A photo/movie switch closes the setting dialogs, unless an interval or a
// focus-shift shooting runs or the camera reports the mode the application has.
// The modes are absent while there is no facade.
bool closeDialogsOnSelectorChange(const utilities::AppState& app, std::optional<bool> cameraMovieMode,
    std::optional<bool> appMovieMode);
// After the special shooting mode was re-read: true when the connection icon
// must be refreshed (every mode but focus shift, which counts its shots).
bool specialShootingModeChanged(utilities::AppState& app, bridge::DeviceDetails& device);
// A raised mirror closes the setting dialogs.
void mirrorUpStep(const utilities::AppState& app);
// The last step of a single-capability refresh.
void refreshNotificationsStep();
// The interval timer's counters as seconds, into app.intervalShootDurations.
void convertIntervalTimeToMilSec(utilities::AppState& app);

} // namespace solvane::shell
