#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/ListDialogs.h"

#include <functional>
#include <string>
#include <string_view>

// Skin softening: the dialog's row, its row titles by value name and its
// heading by side, without widgets.
namespace solvane::settingpane {

// The key of a value's row title; empty for any other name ("Unknown", "--").
std::string_view skinSofteningTitleKey(std::string_view name);
std::string skinSofteningRowTitle(std::string_view name, const std::function<std::string(std::string_view)>& text);
std::string_view skinSofteningDialogTitleKey(bool movieMode);

} // namespace solvane::settingpane
