#pragma once

#include "app/panes/settingpane/DialogFrame.h"

// The built-in flash's compensation dialog: the exposure compensation's
// shape over setting 15, which has no movie side, so the dialog closes in
// movie mode.
namespace solvane::settingpane {

inline constexpr std::int32_t kFlashCompUsageEvent = 11509;

const FrameParameters& flashCompDialog();

} // namespace solvane::settingpane
