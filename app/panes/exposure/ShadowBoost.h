#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/ListDialogs.h"

#include <functional>
#include <string>
#include <string_view>

// Shadow Boost: the bridge's value names, the dialog's row and its row
// titles, without widgets.
namespace solvane::settingpane {

// The names the bridge gives the camera's codes; whole strings, compared
// exactly. "On" and "A_Auto" exist on the still side only, the same-as-photo
// value on the movie side only.
namespace shadowboost {
inline constexpr std::string_view kHigh = "H_High";
inline constexpr std::string_view kNormal = "N_Normal";
inline constexpr std::string_view kLow = "L_Low";
inline constexpr std::string_view kOff = "Off";
inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kExtraHigh = "H+_Extra high";
inline constexpr std::string_view kExtraHigh1 = "H+_Extra high 1";
inline constexpr std::string_view kAuto = "A_Auto";
inline constexpr std::string_view kExtraHigh2 = "H+_Extra high 2";
inline constexpr std::string_view kSamePhoto = "SPT_Same as photo";
} // namespace shadowboost

// The key of a value's row title; empty for any other name.
std::string_view shadowBoostTitleKey(std::string_view name);
std::string shadowBoostRowTitle(std::string_view name, const std::function<std::string(std::string_view)>& text);

} // namespace solvane::settingpane
