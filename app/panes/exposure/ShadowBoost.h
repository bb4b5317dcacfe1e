#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/ListDialogs.h"
#include "app/shared/ValueLabels.h"

#include <functional>
#include <string>
#include <string_view>

// Shadow Boost: the bridge's value names, the dialog's row and its row
// titles, without widgets.
namespace solvane::settingpane {

// The key of a value's row title; empty for any other name.
std::string_view shadowBoostTitleKey(std::string_view name);
std::string shadowBoostRowTitle(std::string_view name, const std::function<std::string(std::string_view)>& text);

} // namespace solvane::settingpane
