/*
 * Turns the camera's white-balance records and mode titles into what the pane shows and writes:
 * setting rows, images, label texts, arrow states and slider positions. An arrow press is tested
 * through arrowStates and then valued by arrowValue, both built on arrowChange. A slider move
 * passes through valueAtPosition, the inverse of sliderPosition. These helpers work by value on
 * the record they are given; the two row functions keep static tables, and PaneWidths alone
 * carries state that changes between calls.
 */
#include "app/panes/whitebalance/WhiteBalance.h"
#include "app/model/areas/ColourDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/RangeSteps.h"
#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace solvane::whitebalance {

namespace {

namespace setting = bridge::setting;
using settingpane::modelRead;

constexpr std::string_view kClass = "WhiteBalanceVC";
constexpr std::string_view kTitle = "IDS_WHITEBALANCEVC_TITLE";

constexpr std::array kModeReads {modelRead(setting::WBMode), modelRead(setting::SameAsPhotoWBMode)};
// One single-entry array per setting, so that otherRow can take each as a span; static storage
// keeps those spans valid however long a row lives.
constexpr std::array<std::array<camera::ModelRead, 1>, 4> kOwnReads {{{modelRead(setting::WBAutoType)},
    {modelRead(setting::WBFluorescentType)}, {modelRead(setting::WBTuneColorTempEx)},
    {modelRead(setting::WBTuneColorAdjust)}}};

settingpane::FrameParameters otherRow(std::span<const camera::ModelRead> reads)
{
    settingpane::FrameParameters p = settingpane::settingRow(kClass, reads, kTitle);
    p.undoNotification = Constants::undoWBNotif;
    p.reRead = camera::ReReadWhen::always;
    return p;
}

struct ModeRow {
    std::string_view mode;
    ModeLook look;
};
// Matched against the camera's mode titles by exact text, so spelling, case and spaces count while
// the order of the entries does not.
constexpr std::array kModes {
    ModeRow {"Auto", {"WBAuto", "WBAutoBlack", "WBAutoHover", "IDS_WHITEBALANCE_AUTO"}},
    ModeRow {"Natural", {"daylight_auto", "black_daylight_auto", "hover_daylight_auto", "IDS_WHITEBALANCE_NATURAL"}},
    ModeRow {"Sunny", {"daylight", "black_daylight", "hover_daylight", "IDS_WHITEBALANCE_SUNNY"}},
    ModeRow {"Cloudy", {"cloudy", "black_cloudy", "hover_cloudy", "IDS_WHITEBALANCE_CLOUDY"}},
    ModeRow {"Shade", {"shade", "black_shade", "hover_shade", "IDS_WHITEBALANCE_SHADE"}},
    ModeRow {"Incandescent",
        {"incandescent", "black_incandescent", "hover_incandescent", "IDS_WHITEBALANCE_INCANDESCENT"}},
    ModeRow {"Fluorescent", {"fluorescent", "black_fluorescent", "hover_fluorescent", "IDS_WHITEBALANCE_FLUORESCENT"}},
    ModeRow {"Color Temperature", {"color_temperature_setting", "black_color_temperature_setting",
                                      "hover_color_temperature_setting", "IDS_WHITEBALANCEVC_COLOR_TEMPERATUURE"}},
    ModeRow {"Flash", {"flash", "black_flash", "hover_flash", "IDS_WHITEBALANCE_FLASH"}},
    ModeRow {"Preset 1", {"Pre1", "Pre_Black1", "Pre_Hover1", "IDS_WHITEBALANCE_PRESET1"}},
    ModeRow {"Preset 2", {"Pre2", "Pre_Black2", "Pre_Hover2", "IDS_WHITEBALANCE_PRESET2"}},
    ModeRow {"Preset 3", {"Pre3", "Pre_Black3", "Pre_Hover3", "IDS_WHITEBALANCE_PRESET3"}},
    ModeRow {"Preset 4", {"Pre4", "Pre_Black4", "Pre_Hover4", "IDS_WHITEBALANCE_PRESET4"}},
    ModeRow {"Preset 5", {"Pre5", "Pre_Black5", "Pre_Hover5", "IDS_WHITEBALANCE_PRESET5"}},
    ModeRow {"Preset 6", {"Pre6", "Pre_Black6", "Pre_Hover6", "IDS_WHITEBALANCE_PRESET6"}},
    ModeRow {"Same as photo settings",
        {"SamePhoto", "SamePhotoBlack", "SamePhotoHover", "IDS_WHITEBALANCE_PHOTOSETTING"}},
};

// Keyed by the lamp's name, so a title follows its lamp even when the camera lists the types in
// another order.
constexpr std::array<std::pair<std::string_view, std::string_view>, kFluorescentChoices> kLampTypes {{
    {"SodiumVapor", "IDS_WHITEBALANCEVC_FLOURENCE_RADIO_CONTROL1"},
    {"WarmWhite", "IDS_WHITEBALANCEVC_FLOURENCE_RADIO_CONTROL2"},
    {"White", "IDS_WHITEBALANCEVC_FLOURENCE_RADIO_CONTROL3"},
    {"CoolWhite", "IDS_WHITEBALANCEVC_FLOURENCE_RADIO_CONTROL4"},
    {"DayWhite", "IDS_WHITEBALANCEVC_FLOURENCE_RADIO_CONTROL5"},
    {"Daylight", "IDS_WHITEBALANCEVC_FLOURENCE_RADIO_CONTROL6"},
    {"HiTempMercuryVapor", "IDS_WHITEBALANCEVC_FLOURENCE_RADIO_CONTROL7"},
}};

// Positions are 0.25 apart, so the 24 on either side of the middle reach 6.0.
constexpr std::int32_t kGreenMagentaMiddle = 24;
constexpr std::int32_t kGreenMagentaEnd = 48;

std::string kelvin(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0fK", v);
    return text;
}

} // namespace

// Built once, on the first call, and kept until the program ends, so callers may hold its address.
const settingpane::FrameParameters& whiteBalanceDialog()
{
    static const settingpane::FrameParameters kRow = [] {
        settingpane::FrameParameters p = settingpane::listDialogRow(kClass, kModeReads, kTitle, Constants::undoWBNotif);
        // Observed once, as the pane loads; a disappearance ends it for good.
        p.undoObserverAt = settingpane::ObserverPlace::viewDidLoad;
        return p;
    }();
    return kRow;
}

// Finds the row by setting number; a number outside the four gets the dialog's own mode row.
// Writes keep pointers to these rows, hence the static array.
const settingpane::FrameParameters& whiteBalanceRow(std::int32_t s)
{
    static const std::array kRows {
        otherRow(kOwnReads[0]), otherRow(kOwnReads[1]), otherRow(kOwnReads[2]), otherRow(kOwnReads[3])};
    for (const auto& r : kRows)
        if (r.setting == s)
            return r;
    return whiteBalanceDialog();
}

ModeLook modeLook(std::string_view mode)
{
    for (const ModeRow& r : kModes)
        if (r.mode == mode)
            return r.look;
    return {{}, {}, {}, "IDS_WHITEBALANCE_AUTO"};
}

SubControls subControls(std::string_view mode)
{
    if (mode == "Auto")
        return SubControls::automatic;
    if (mode == "Fluorescent")
        return SubControls::fluorescent;
    if (mode == "Color Temperature")
        return SubControls::colourTemperature;
    return SubControls::none;
}

// The pane gives a lamp with an empty key a blank title instead of looking up a text.
std::string_view fluorescentTitleKey(std::string_view lampType)
{
    for (const auto& [type, key] : kLampTypes)
        if (type == lampType)
            return key;
    return {};
}

// The sign is turned for a back-to-front control: a double left arrow is -3 steps, so
// green-magenta gains 3, while on colour temperature it takes away 30.
double arrowChange(const FineControl& c, settingpane::StepperArrow a)
{
    const double change = settingpane::stepOf(a) * c.unit;
    return c.backToFront ? -change : change;
}

settingpane::ArrowStates arrowStates(const FineControl& c, const bridge::HvTROVRange& r)
{
    const auto steps = [&](settingpane::StepperArrow a) {
        const double change = arrowChange(c, a);
        // Zero for a single arrow, two units for a double. With an upper end of 10000 K, the
        // double right arrow is on at 9970 (10000 > 9990) and lands on the end; at 9980 it is off,
        // as 10000 > 10000 fails.
        const double margin = std::abs(change) - c.unit;
        // The bound is picked by the sign of the change, not by the arrow's side, because left
        // arrows raise a back-to-front value.
        return change > 0 ? r.rangeUpper > r.currValue + margin : r.currValue - margin > r.rangeLower;
    };
    using settingpane::StepperArrow;
    // Positional, and all four are bools: a swapped pair would still compile and light the wrong
    // arrows.
    return {steps(StepperArrow::left), steps(StepperArrow::leftDouble), steps(StepperArrow::right),
        steps(StepperArrow::rightDouble)};
}

std::int32_t wholeTowardZero(double v)
{
    // Tested first because clamp passes NaN through, and converting that, or a number outside the
    // target's range, to an integer is undefined.
    if (std::isnan(v))
        return 0;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(v, kLow, kHigh));
}

// Summed in 64 bits, so a value held at an int32 end cannot overflow when the change is added.
// From 5604.8 K the single right arrow gives 5604 + 10 = 5614.
std::int64_t arrowValue(const FineControl& c, const bridge::HvTROVRange& r, settingpane::StepperArrow a)
{
    return std::int64_t {wholeTowardZero(r.currValue)} + static_cast<std::int64_t>(arrowChange(c, a));
}

// Over 0 to 48 a green-magenta value of 40 sits at position 8, and valueAtPosition takes 8 back to
// 40.
double sliderPosition(const FineControl& c, const bridge::HvTROVRange& r)
{
    return c.backToFront ? r.rangeUpper - r.currValue : r.currValue;
}

double valueAtPosition(const FineControl& c, const bridge::HvTROVRange& r, double p)
{
    return c.backToFront ? r.rangeUpper - p : p;
}

// The slider has moved by its own step by now, so its value tells only the direction. With the
// model at 5600 and the slider at 5570 the result is 5590.
double colourTemperatureKeyValue(const bridge::HvTROVRange& r, double slider)
{
    constexpr double kKeyStep = 10;
    if (!(slider < r.currValue)) {
        const double up = r.currValue + kKeyStep;
        return up > r.rangeUpper ? r.rangeUpper : up;
    }
    const double down = r.currValue - kKeyStep;
    return down < r.rangeLower ? r.rangeLower : down;
}

double greenMagentaValue(const bridge::HvTROVRange& r, double underKnob)
{
    // One step leaves the bridge's formula dividing by zero: its read gives
    // the upper end for such a record, and so does this.
    if (r.ulSteps == 1)
        return r.rangeUpper;
    return bridge::rangeStepValue(r, underKnob);
}

// Placeholders only for a camera without the setting; a failed read (one
// step between zero ends) shows its values.
RangeTexts colourTemperatureTexts(const bridge::HvTROVRange& r)
{
    if (r.ulSteps < 1)
        return {"-", "-", "-"};
    return {kelvin(r.currValue), kelvin(r.rangeLower), kelvin(r.rangeUpper)};
}

// Position 19 is 5 from the middle, 1.25, so "G1.25"; position 26 is 2 away, so "M0.5".
std::string greenMagentaLabel(std::int32_t position)
{
    if (position < 0 || position > kGreenMagentaEnd)
        position = kGreenMagentaEnd;
    if (position == kGreenMagentaMiddle)
        return "0.0";
    const double amount = std::abs(position - kGreenMagentaMiddle) * 0.25;
    // An odd distance ends in .25 or .75 and needs two decimals; an even one ends in .0 or .5.
    const bool quarter = (std::abs(position - kGreenMagentaMiddle) % 2) == 1;
    char text[16];
    std::snprintf(text, sizeof text, quarter ? "%c%.2f" : "%c%.1f", position < kGreenMagentaMiddle ? 'G' : 'M', amount);
    return text;
}

RangeTexts greenMagentaTexts(const bridge::HvTROVRange& r)
{
    if (r.ulSteps < 1)
        return {"-", "-", "-"};
    // Held to the 32-bit range before the cut: a record far off the scale
    // shows its end, as one just past it does.
    const auto at = [](double v) { return greenMagentaLabel(std::isfinite(v) ? wholeTowardZero(v) : -1); };
    // The upper end goes into the minimum field, the left label, since the slider runs back to
    // front. A value that is not finite becomes -1, which greenMagentaLabel shows as "M6.0".
    return {at(r.currValue), at(r.rangeUpper), at(r.rangeLower)};
}

// The order matters because each radio drawn may widen the pane through fitRadio, and a width
// grown for the first affects whether the next still fits. Value 1 is at position 2 of
// kAutoChoices, so it gives 2, 0, 1.
std::array<std::size_t, kAutoChoices.size()> autoDrawOrder(std::int32_t value)
{
    switch (value) {
    case 1:
        return {2, 0, 1};
    case 2:
        return {0, 1, 2};
    // Value 3, and also any value that matches no choice.
    default:
        return {1, 0, 2};
    }
}

// base_ must stay declared ahead of auto_ and lamps_, which copy it: members are initialised in
// declaration order. At scale 1.5 the base is 477 and colour temperature 564.
PaneWidths::PaneWidths(double scale)
    : base_(318 * scale)
    , colourTemperature_(376 * scale)
    , auto_(base_)
    , lamps_(base_)
{
}

void PaneWidths::fitRadio(double intrinsicWidth, double left, bool lamp)
{
    // Room right of the title; the extra once grown keeps a slightly longer
    // title after it from raising the width again.
    constexpr double kRoom = 30;
    double& wanted = lamp ? lamps_ : auto_;
    // With a base of 318, a title 290 wide starting at 10 asks for 330 and raises the width; one
    // 270 wide asks for 310 and leaves it.
    const double w = intrinsicWidth + left + kRoom;
    if (w > wanted)
        wanted = w + Constants::buttonWidth_Extentions;
}

double PaneWidths::width(SubControls sub)
{
    switch (sub) {
    case SubControls::colourTemperature:
        return colourTemperature_;
    case SubControls::automatic:
        return auto_;
    case SubControls::fluorescent:
        return lamps_;
    case SubControls::none:
        break;
    }
    // Asking for the width is not a plain read here: it drops what fitRadio added to the automatic
    // width, so radios must be fitted again before that width is used. The lamp width is left as
    // it is.
    auto_ = base_;
    return auto_;
}

// Goes by the camera's current mode, not by a click still waiting for its answer.
PresetComment presetComment(const bridge::DeviceDetails& d)
{
    const std::string mode
        = bridge::DeviceDetails::titleAt(d.colour().wBSettingsArray, d.colour().wBSettingCurrentIndex);
    constexpr std::string_view kPreset = "Preset ";
    // The length is compared first, so back() never meets an empty title and "Preset 10" is
    // refused.
    if (mode.size() != kPreset.size() + 1 || mode.compare(0, kPreset.size(), kPreset) != 0 || mode.back() < '1'
        || mode.back() > '6')
        return {};
    // Presets count from 1 and the comments from 0: "Preset 3" takes entry 2.
    const std::int32_t n = mode.back() - '0';
    return {true, bridge::DeviceDetails::titleAt(d.colour().wBPERCommentsArray, n - 1)};
}

} // namespace solvane::whitebalance
