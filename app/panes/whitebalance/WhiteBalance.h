#pragma once

#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/RangeStepper.h"

#include "app/model/DeviceDetailsTypes.h"
#include "app/model/SettingNumbers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The white-balance dialog's decisions: its rows, the mode grid's faces and
// names, which sub-controls a mode brings, the automatic and fluorescent
// choices, the colour temperature and green-magenta controls by value, and
// the preset comment.
namespace solvane::whitebalance {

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

// The pane's two fine controls, each over its camera range record by value:
// the colour temperature in kelvin, arrows of 10 K and 30 K; the
// green-magenta fine tune by position, its slider and arrows running from
// magenta (its upper end, on the left) to green.
struct FineControl {
    std::int32_t setting;
    // What a single arrow adds or takes away.
    double unit;
    // The slider's position is rangeUpper - value, and the left arrows raise the value.
    bool backToFront;
    // The slider has a tick mark per camera step (else the layout's, none).
    bool tickPerStep;
};
inline constexpr FineControl kColourTemperature {bridge::setting::WBTuneColorTempEx, 10, false, false};
inline constexpr FineControl kGreenMagenta {bridge::setting::WBTuneColorAdjust, 1, true, true};

// What an arrow adds to the value: one unit, three for a double arrow.
double arrowChange(const FineControl& c, settingpane::StepperArrow a);
// An arrow steps while the value lies inside the bound it points at by more
// than its change less one unit (strict, so none steps at its bound, and a
// value that is not a number steps none).
settingpane::ArrowStates arrowStates(const FineControl& c, const bridge::HvTROVRange& r);
// The value an arrow writes: the model's, cut toward zero, plus its change.
std::int64_t arrowValue(const FineControl& c, const bridge::HvTROVRange& r, settingpane::StepperArrow a);

double sliderPosition(const FineControl& c, const bridge::HvTROVRange& r);
// The camera value under the knob at slider position `p`.
double valueAtPosition(const FineControl& c, const bridge::HvTROVRange& r, double p);
// A key on the colour-temperature slider: 10 K from the model's value, up
// unless the slider went below it, held to the bounds.
double colourTemperatureKeyValue(const bridge::HvTROVRange& r, double slider);
// The fine tune's model value for the value under the knob: the bridge's
// value of that index (the index itself over 0 to 48).
double greenMagentaValue(const bridge::HvTROVRange& r, double underKnob);
// Toward zero, held to what an int32 holds; not a number gives 0.
std::int32_t wholeTowardZero(double v);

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
