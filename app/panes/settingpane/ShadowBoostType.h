#pragma once

#include <string_view>

// Shadow Boost: the names the bridge gives the camera's codes, whole strings
// compared exactly. "On" and "A_Auto" exist on the still side only, the
// same-as-photo value on the movie side only. The pane and the grid both
// recognise a value by these.
namespace solvane::settingpane {

struct ShadowBoostType {
    static constexpr std::string_view lighting_High = "H_High";
    static constexpr std::string_view lighting_Normal = "N_Normal";
    static constexpr std::string_view lighting_Low = "L_Low";
    static constexpr std::string_view lighting_Off = "Off";
    static constexpr std::string_view lighting_On = "On";
    static constexpr std::string_view lighting_ExtraHigh = "H+_Extra high";
    static constexpr std::string_view lighting_ExtraHigh1 = "H+_Extra high 1";
    static constexpr std::string_view lighting_Auto = "A_Auto";
    static constexpr std::string_view lighting_ExtraHigh2 = "H+_Extra high 2";
    static constexpr std::string_view lighting_SamePhoto = "SPT_Same as photo";
};

} // namespace solvane::settingpane
