// The white-balance dialog's decisions as tables: mode faces and names, the
// sub-controls a mode brings, the fine controls' arrows and sliders by value,
// the value texts and the preset comment.
#include "app/panes/whitebalance/WhiteBalance.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"

#include "app/model/SettingNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

using namespace solvane;
using namespace solvane::whitebalance;
using bridge::HvTROVRange;
namespace setting = bridge::setting;

TEST(WhiteBalanceRows, EachSettingHasItsRowWithTheUndoNotification)
{
    for (const std::int32_t s : {setting::WBAutoType, setting::WBFluorescentType, setting::WBTuneColorTempEx,
             setting::WBTuneColorAdjust}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(whiteBalanceRow(s).setting, s);
        EXPECT_EQ(whiteBalanceRow(s).undoNotification, "undoWBNotif");
    }
    EXPECT_EQ(whiteBalanceRow(setting::WBTuneColorTempEx).kind, solvane::camera::ValueKind::rangeIndex);
    EXPECT_EQ(whiteBalanceDialog().setting, setting::WBMode);
    EXPECT_EQ(whiteBalanceDialog().reads.back().setting, setting::SameAsPhotoWBMode);
    EXPECT_EQ(settingpane::layoutName(whiteBalanceDialog(), true), "WhiteBalanceVC150");
}

TEST(WhiteBalanceModes, FacesNamesAndSubControls)
{
    struct Case {
        const char* mode;
        std::string_view image;
        std::string_view selected;
        std::string_view key;
        SubControls sub;
    };
    const Case cases[] = {
        {"Auto", "WBAuto", "WBAutoBlack", "IDS_WHITEBALANCE_AUTO", SubControls::automatic},
        {"Natural", "daylight_auto", "black_daylight_auto", "IDS_WHITEBALANCE_NATURAL", SubControls::none},
        {"Fluorescent", "fluorescent", "black_fluorescent", "IDS_WHITEBALANCE_FLUORESCENT", SubControls::fluorescent},
        {"Color Temperature", "color_temperature_setting", "black_color_temperature_setting",
            "IDS_WHITEBALANCEVC_COLOR_TEMPERATUURE", SubControls::colourTemperature},
        {"Preset 6", "Pre6", "Pre_Black6", "IDS_WHITEBALANCE_PRESET6", SubControls::none},
        {"Same as photo settings", "SamePhoto", "SamePhotoBlack", "IDS_WHITEBALANCE_PHOTOSETTING", SubControls::none},
        {"--", "", "", "IDS_WHITEBALANCE_AUTO", SubControls::none}, // unknown: a text cell, named as automatic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ModeLook l = modeLook(c.mode);
        EXPECT_EQ(l.image, c.image);
        EXPECT_EQ(l.selectedImage, c.selected);
        EXPECT_EQ(l.nameKey, c.key);
        EXPECT_EQ(subControls(c.mode), c.sub);
    }
    EXPECT_EQ(fluorescentTitleKey("HiTempMercuryVapor"), "IDS_WHITEBALANCEVC_FLOURENCE_RADIO_CONTROL7");
    EXPECT_EQ(fluorescentTitleKey("Candle"), "");
}

// Each arrow by its rule, strict against the bound it points at, and the
// value it writes: the model's value cut toward zero plus its step; the fine
// tune's left arrows go towards magenta (up).
TEST(WhiteBalanceRanges, ArrowsByTheirRulesAndTheValuesTheyWrite)
{
    using settingpane::StepperArrow;
    struct Case {
        const FineControl* control;
        HvTROVRange range;
        // Enabled and value written, in the order left, left double, right, right double.
        std::array<bool, 4> enabled;
        std::array<std::int64_t, 4> written;
    };
    const HvTROVRange k {5000, 2500, 10000, 751, 250, 250};
    const auto kAt = [&](double v) { return HvTROVRange {v, k.rangeLower, k.rangeUpper, k.ulSteps, 0, 0}; };
    const auto gm = [](double v) { return HvTROVRange {v, 0, 48, 49, 0, 0}; };
    const Case cases[] = {
        {&kColourTemperature, k, {true, true, true, true}, {4990, 4970, 5010, 5030}},
        {&kColourTemperature, kAt(2500), {false, false, true, true}, {2490, 2470, 2510, 2530}},
        {&kColourTemperature, kAt(2520), {true, false, true, true}, {2510, 2490, 2530, 2550}},
        {&kColourTemperature, kAt(2530), {true, true, true, true}, {2520, 2500, 2540, 2560}},
        // Off the camera's grid after a drag: no clamp, so the double step passes the bound.
        {&kColourTemperature, kAt(2525.9), {true, true, true, true}, {2515, 2495, 2535, 2555}},
        {&kColourTemperature, kAt(9980), {true, true, true, false}, {9970, 9950, 9990, 10010}},
        {&kColourTemperature, kAt(10000), {true, true, false, false}, {9990, 9970, 10010, 10030}},
        {&kGreenMagenta, gm(0), {true, true, false, false}, {1, 3, -1, -3}},
        {&kGreenMagenta, gm(2), {true, true, true, false}, {3, 5, 1, -1}},
        {&kGreenMagenta, gm(3), {true, true, true, true}, {4, 6, 2, 0}},
        {&kGreenMagenta, gm(45), {true, true, true, true}, {46, 48, 44, 42}},
        {&kGreenMagenta, gm(46), {true, false, true, true}, {47, 49, 45, 43}},
        {&kGreenMagenta, gm(48), {false, false, true, true}, {49, 51, 47, 45}},
        {&kGreenMagenta, gm(20.75), {true, true, true, true}, {21, 23, 19, 17}},
        // A failed read's zeros: nothing to step.
        {&kGreenMagenta, {0, 0, 0, 1, 0, 0}, {false, false, false, false}, {1, 3, -1, -3}},
        {&kColourTemperature, {0, 0, 0, 1, 0, 0}, {false, false, false, false}, {-10, -30, 10, 30}},
        {&kColourTemperature, kAt(std::nan("")), {false, false, false, false}, {-10, -30, 10, 30}},
    };
    const StepperArrow arrows[]
        = {StepperArrow::left, StepperArrow::leftDouble, StepperArrow::right, StepperArrow::rightDouble};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control->setting << " at " << c.range.currValue);
        const settingpane::ArrowStates states = arrowStates(*c.control, c.range);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(states.enabled(arrows[i]), c.enabled[i]) << i;
            EXPECT_EQ(arrowValue(*c.control, c.range, arrows[i]), c.written[i]) << i;
        }
    }
}

// The colour temperature's slider is the value; the fine tune's runs the
// other way, rangeUpper less the value; a key on the colour temperature
// goes 10 K from the model's value, up unless the slider went below it.
TEST(WhiteBalanceRanges, SliderPositionsAndTheColourTemperaturesKey)
{
    const HvTROVRange k {5000, 2500, 10000, 751, 250, 250};
    EXPECT_EQ(sliderPosition(kColourTemperature, k), 5000);
    EXPECT_EQ(valueAtPosition(kColourTemperature, k, 4987.6), 4987.6);
    const HvTROVRange gm {20, 0, 48, 49, 20, 24};
    EXPECT_EQ(sliderPosition(kGreenMagenta, gm), 28);
    EXPECT_EQ(valueAtPosition(kGreenMagenta, gm, 10.25), 37.75);
    EXPECT_EQ(greenMagentaValue(gm, 37.75), 37.75);
    EXPECT_EQ(greenMagentaValue({0, -6, 6, 49, 0, 0}, 4), -5); // the bridge's value of the index
    EXPECT_EQ(greenMagentaValue({0, 0, 0, 1, 0, 0}, 0), 0) << "one step: no division by zero";

    const std::tuple<double, double, double> keys[]
        = {{5000, 5010, 5010}, {5000, 5003, 5010}, {5000, 5000, 5010}, {5000, 4999.5, 4990}, {5000, 2500, 4990},
            {9995, 10000, 10000}, {10000, 10000, 10000}, {2500, 2500, 2510}, {2505, 2500, 2500}};
    for (const auto& [model, slider, expected] : keys) {
        HvTROVRange r = k;
        r.currValue = model;
        EXPECT_EQ(colourTemperatureKeyValue(r, slider), expected) << model << " slider " << slider;
    }
    EXPECT_EQ(wholeTowardZero(4987.6), 4987);
    EXPECT_EQ(wholeTowardZero(-2.5), -2);
    EXPECT_EQ(wholeTowardZero(std::nan("")), 0);
    EXPECT_EQ(wholeTowardZero(1e12), std::numeric_limits<std::int32_t>::max());
    // A failed read shows its zeros; only a camera without the setting shows placeholders.
    EXPECT_EQ(colourTemperatureTexts({0, 0, 0, 1, 0, 0}), (RangeTexts {"0K", "0K", "0K"}));
}

TEST(WhiteBalanceRanges, Texts)
{
    EXPECT_EQ(colourTemperatureTexts({5000, 2500, 10000, 751, 0, 0}), (RangeTexts {"5000K", "2500K", "10000K"}));
    EXPECT_EQ(colourTemperatureTexts({}), (RangeTexts {"-", "-", "-"}));
    EXPECT_EQ(greenMagentaTexts({0, 0, 48, 49, 0, 0}), (RangeTexts {"G6.0", "M6.0", "G6.0"}));
    EXPECT_EQ(greenMagentaTexts({}), (RangeTexts {"-", "-", "-"}));
    const std::pair<std::int32_t, const char*> labels[] = {{0, "G6.0"}, {1, "G5.75"}, {2, "G5.5"}, {3, "G5.25"},
        {23, "G0.25"}, {24, "0.0"}, {25, "M0.25"}, {26, "M0.5"}, {47, "M5.75"}, {48, "M6.0"}, {-1, "M6.0"},
        {49, "M6.0"}};
    for (const auto& [position, text] : labels)
        EXPECT_EQ(greenMagentaLabel(position), text) << position;
}

// A fine-tune record far outside the scale, or not a number, shows the
// scale's end: the value is held to the 32-bit range before it is cut to a
// whole step (a cast past that range is undefined, and a build with
// -fsanitize=float-cast-overflow stops on it).
TEST(WhiteBalanceRanges, FineTuneValuesPastTheIntegerRangeShowTheEnd)
{
    const std::pair<double, const char*> values[] = {{1e10, "M6.0"}, {-1e10, "M6.0"}, {2147483648.0, "M6.0"},
        {-2147483649.0, "M6.0"}, {std::numeric_limits<double>::infinity(), "M6.0"}, {std::nan(""), "M6.0"},
        {47.9, "M5.75"}, {0.9, "G6.0"}, {-0.9, "G6.0"}};
    for (const auto& [value, text] : values) {
        SCOPED_TRACE(value);
        const RangeTexts t = greenMagentaTexts({value, value, value, 49, 0, 0});
        EXPECT_EQ(t, (RangeTexts {text, text, text}));
    }
}

TEST(WhiteBalanceComment, OnlyAPresetShowsItsComment)
{
    bridge::DeviceDetails d;
    d.colour().wBSettingsArray
        = std::make_shared<bridge::TitleList>(bridge::TitleList {"Auto", "Preset 3", "Preset 6"});
    d.colour().wBPERCommentsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"a", "b", "studio", "d"});
    const std::pair<std::int32_t, PresetComment> cases[] = {
        {1, {true, "studio"}}, {2, {true, ""}}, {0, {false, ""}}, {7, {false, ""}}};
    for (const auto& [index, expected] : cases) {
        d.colour().wBSettingCurrentIndex = index;
        EXPECT_EQ(presetComment(d), expected) << index;
    }
    d.colour().wBSettingsArray.reset();
    EXPECT_EQ(presetComment(d), PresetComment {});
}

TEST(WhiteBalanceWidth, TheChoicesWidenThePaneToTheirLongestTitle)
{
    PaneWidths w(1.0);
    EXPECT_EQ(w.width(SubControls::none), 318);
    EXPECT_EQ(w.width(SubControls::colourTemperature), 376);
    EXPECT_EQ(w.width(SubControls::automatic), 318);
    // 300 wide at x 20 wants 350: the pane takes 25 more than that.
    w.fitRadio(300, 20, false);
    EXPECT_EQ(w.width(SubControls::automatic), 375);
    w.fitRadio(310, 20, false); // wants 360, under 375
    EXPECT_EQ(w.automatic(), 375);
    w.fitRadio(330, 20, false); // wants 380
    EXPECT_EQ(w.automatic(), 405);
    EXPECT_EQ(w.lamps(), 318) << "the lamp choices keep a width of their own";
    w.fitRadio(100, 20, true);
    EXPECT_EQ(w.width(SubControls::fluorescent), 318);
    w.fitRadio(400, 20, true);
    EXPECT_EQ(w.width(SubControls::fluorescent), 475);

    // Any other mode puts the automatic width back; the lamps' stays.
    EXPECT_EQ(w.width(SubControls::colourTemperature), 376);
    EXPECT_EQ(w.automatic(), 405);
    EXPECT_EQ(w.width(SubControls::none), 318);
    EXPECT_EQ(w.automatic(), 318);
    EXPECT_EQ(w.lamps(), 475);

    PaneWidths big(1.5);
    EXPECT_EQ(big.width(SubControls::none), 477);
    EXPECT_EQ(big.width(SubControls::colourTemperature), 564);
    EXPECT_EQ(big.width(SubControls::fluorescent), 477);
}

TEST(WhiteBalanceWidth, TheAutomaticChoicesAreDrawnTheOneOnFirst)
{
    // Positions of "keep white" (2), "overall atmosphere" (3), "warm lighting" (1).
    using Order = std::array<std::size_t, 3>;
    EXPECT_EQ(autoDrawOrder(1), (Order {2, 0, 1}));
    EXPECT_EQ(autoDrawOrder(2), (Order {0, 1, 2}));
    EXPECT_EQ(autoDrawOrder(3), (Order {1, 0, 2}));
    for (std::int32_t other : {0, 4, 7})
        EXPECT_EQ(autoDrawOrder(other), (Order {1, 0, 2})) << other;
}
