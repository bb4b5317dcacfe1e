#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/RangeStepper.h"
#include "app/panes/settingpane/SettingTypes.h"

#include "app/model/DeviceDetailsTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The white-balance dialog's decisions: its rows, the mode grid's faces and
// names, which sub-controls a mode brings, the automatic and fluorescent
// choices, the colour temperature and green-magenta ranges as stepped lists,
// and the preset comment.
namespace solvane::whitebalance {

using settingpane::CameraIndex;

// The dialog's own row: the white-balance mode (its photo-side twin read back too).
const settingpane::FrameParameters& whiteBalanceDialog();
// The row of each other setting it writes: automatic type, fluorescent
// type, colour temperature, green-magenta.
const settingpane::FrameParameters& whiteBalanceRow(std::int32_t setting);

struct ModeLook {
    std::string_view image;
    std::string_view selectedImage;
    std::string_view hoverImage;
    // The mode's name; a mode the table does not know is named as automatic.
    std::string_view nameKey;
};
// Empty images: a mode the table does not know (its cell shows its text).
ModeLook modeLook(std::string_view mode);

enum class SubControls { none, automatic, fluorescent, colourTemperature };
SubControls subControls(std::string_view mode);

// The automatic choices, by the camera's value each stands for.
struct AutoChoice {
    std::string_view titleKey;
    std::int32_t value;
};
inline constexpr std::array kAutoChoices {AutoChoice {"IDS_WHITEBALANCEVC_AUTO_RADIO_CONTROL1", 2},
    AutoChoice {"IDS_WHITEBALANCEVC_AUTO_RADIO_CONTROL2", 3}, AutoChoice {"IDS_WHITEBALANCEVC_AUTO_RADIO_CONTROL3", 1}};
// The automatic choices (positions in kAutoChoices) in the order they are
// drawn for the camera's value: the one on first, then the others.
std::array<std::size_t, kAutoChoices.size()> autoDrawOrder(std::int32_t value);
// At most this many lamp types are offered.
inline constexpr std::size_t kFluorescentChoices = 7;
// The title key of a lamp type the camera names; empty for one it does not.
std::string_view fluorescentTitleKey(std::string_view lampType);

// A range record as a list of steps: its step index is the camera index
// the slider stands on, its value what the camera is written.
double stepValue(const bridge::HvTROVRange& r, std::int32_t step);
std::int32_t stepCount(const bridge::HvTROVRange& r);
// The step nearest the current value; none without a range.
std::optional<CameraIndex> currentStep(const bridge::HvTROVRange& r);
settingpane::StepperList rangeList(const bridge::HvTROVRange& r, bool backToFront);

struct RangeTexts {
    std::string value;
    std::string minimum;
    std::string maximum;
    friend bool operator==(const RangeTexts&, const RangeTexts&) = default;
};
// Kelvin, lowest on the left; "-" three times without a range.
RangeTexts colourTemperatureTexts(const bridge::HvTROVRange& r);
// From M6.0 on the left to G6.0 on the right (the slider runs back to front).
RangeTexts greenMagentaTexts(const bridge::HvTROVRange& r);
// Positions 0 to 48, 0.25 apart: "G6.0" .. "0.0" .. "M6.0"; others "M6.0".
std::string greenMagentaLabel(std::int32_t position);

// The preset comment: shown for a preset mode, with its comment when the
// camera gives one.
struct PresetComment {
    bool shown = false;
    std::string text;
    friend bool operator==(const PresetComment&, const PresetComment&) = default;
};
PresetComment presetComment(const bridge::DeviceDetails& d);

// The pane's width. The automatic and the lamp choices each keep the width
// they want, which grows to hold their longest title; colour temperature
// has a width of its own; any other mode puts the automatic width back to
// the base. `scale` is 1.5 at the 150 % display size.
class PaneWidths {
public:
    explicit PaneWidths(double scale);
    // A radio drawn: its title's width and its left edge in the pane. Only
    // ever widens: a radio that no longer fits raises the wanted width past it.
    void fitRadio(double intrinsicWidth, double left, bool lamp);
    // The width for the sub-controls of the selected mode.
    double width(SubControls sub);
    double automatic() const { return auto_; }
    double lamps() const { return lamps_; }

private:
    double base_;
    double colourTemperature_;
    double auto_;
    double lamps_;
};

} // namespace solvane::whitebalance
