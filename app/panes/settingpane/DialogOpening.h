#pragma once

#include "app/panes/settingpane/DialogFrame.h"

#include <optional>
#include <string_view>

// What a press on an opener's control does (the grid's cells, the connection
// pane's buttons, the live-view screen): open a new dialog, close the one of
// the same class that shows, or nothing for a control whose dialog is not
// built.
namespace solvane::settingpane {

enum class PressOutcome { open, closeShowing, nothing };

// `row`: the control's dialog, none for a control without a row; `built`:
// the row has a view; `showing`: the class of the dialog the opener's window
// shows now, none when it shows nothing.
PressOutcome decidePress(const FrameParameters* row, bool built, std::optional<std::string_view> showing);

} // namespace solvane::settingpane
