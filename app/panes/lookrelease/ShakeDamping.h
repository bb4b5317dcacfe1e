#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/ListDialogs.h"

#include <string>
#include <string_view>

// Shake damping: the bridge's value names, the dialog's row and its row
// titles, without widgets.
namespace solvane::settingpane {

// The names the bridge gives the camera's codes; whole strings, compared
// exactly. The same-as-photo value exists on the movie side only.
namespace shakedamping {
inline constexpr std::string_view kOff = "OFF";
inline constexpr std::string_view kNormal = "ON_Normal";
inline constexpr std::string_view kSport = "SPT_Sports";
inline constexpr std::string_view kSamePhoto = "Same as still image (SPT)";
} // namespace shakedamping

// The key of a value's row title; empty for any other name ("Unknown", "--").
std::string_view shakeDampingTitleKey(std::string_view name);
// A row's title: three spaces before the key's text, nothing for an unknown name.
std::string shakeDampingRowTitle(std::string_view name, const std::function<std::string(std::string_view)>& text);

std::string_view shakeDampingDialogTitleKey(bool movieMode);

} // namespace solvane::settingpane
