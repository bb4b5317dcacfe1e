#pragma once

#include "app/panes/settingpane/DialogFrame.h"

// The rows of the list dialogs of ListDialogs.def, one accessor a row.
namespace solvane::settingpane {

#define LIST_DIALOG(accessor, ...) const FrameParameters& accessor();
#define LIST_DIALOG_READS LIST_DIALOG
#include "app/panes/settingpane/ListDialogs.def"

} // namespace solvane::settingpane
