#pragma once

#include "app/panes/settingpane/DialogFrame.h"

// Electronic QS: an on/off dialog over setting 54, a movie-only setting
// whose dialog closes when the camera leaves movie mode. A write of ON is
// counted; OFF is not.
namespace solvane::settingpane {

inline constexpr std::int32_t kElectronicQSUsageEvent = 11512;

const FrameParameters& electronicQSDialog();

} // namespace solvane::settingpane
