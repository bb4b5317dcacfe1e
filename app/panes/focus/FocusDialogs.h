#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/ListDialogs.h"

#include <string_view>

// The focus-mode dialog's row and its value names' keys, without widgets.
namespace solvane::settingpane {

// The key of a focus mode's name; empty for a name outside the table
// ("Unknown", "--").
std::string_view focusModeTitleKey(std::string_view name);

// The title names the side the bridge serves.
std::string_view focusModeDialogTitleKey(bool movieMode);

} // namespace solvane::settingpane
