#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/RangeStepper.h"

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The skin tone balance dialog's decisions, without widgets: the mode (96)
// as a radio list, and for a mode other than Off its hue and brightness, each
// on a scale of thirteen steps from -3.0 to 3.0 by 0.5, kept in the mode's
// data set (97) in half steps (-6 to 6).
namespace solvane::settingpane {

inline constexpr std::int32_t kSkinToneSteps = 13;
inline constexpr std::int32_t kSkinToneOff = 0;

const FrameParameters& skinToneBalanceDialog();

// Three spaces and the key's text; nothing for a label outside the four.
std::string skinToneModeTitle(std::string_view label, const std::function<std::string(std::string_view)>& text);

// The slider position of a stored half-step value; none off the scale.
std::optional<std::int32_t> skinTonePosition(std::int32_t stored);
// The stored value of a position (p − 6).
constexpr std::int32_t skinToneStored(std::int32_t position)
{
    return position - 6;
}

// "Y1.5", "M3.0" (zero is Y0.0); off-scale values keep the same form.
std::string hueText(std::int32_t stored);
// "-1.5", "2.5", no plus sign.
std::string brightnessText(std::int32_t stored);

// The data set with a new hue or brightness at `position`; none for a
// position off the scale (nothing is written then).
std::optional<bridge::HVSkinToneBalanceDataSet> withHue(const bridge::HVSkinToneBalanceDataSet& set, std::int32_t position);
std::optional<bridge::HVSkinToneBalanceDataSet> withBrightness(
    const bridge::HVSkinToneBalanceDataSet& set, std::int32_t position);

} // namespace solvane::settingpane
