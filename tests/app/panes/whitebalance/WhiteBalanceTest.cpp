// The white-balance dialog's decisions as tables: mode faces and names, the
// sub-controls a mode brings, the ranges as stepped lists, the value texts
// and the preset comment.
#include "app/panes/whitebalance/WhiteBalance.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"

#include "app/model/SettingNumbers.h"

#include <gtest/gtest.h>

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

TEST(WhiteBalanceRanges, AStepIsTheCamerasGridAndTheCurrentStepItsNearest)
{
    const HvTROVRange kelvin {5000, 2500, 10000, 751, 250, 250};
    EXPECT_EQ(stepCount(kelvin), 751);
    EXPECT_DOUBLE_EQ(stepValue(kelvin, 0), 2500);
    EXPECT_DOUBLE_EQ(stepValue(kelvin, 1), 2510);
    EXPECT_DOUBLE_EQ(stepValue(kelvin, 750), 10000);
    EXPECT_EQ(currentStep(kelvin), CameraIndex {250});
    EXPECT_EQ(currentStep({5004, 2500, 10000, 751, 0, 0}), CameraIndex {250}); // off the grid: the nearest
    EXPECT_EQ(currentStep({20000, 2500, 10000, 751, 0, 0}), CameraIndex {750});
    EXPECT_FALSE(currentStep({}));
    EXPECT_EQ(stepCount({5000, 10000, 2500, 751, 0, 0}), 0); // ends reversed: no range
    EXPECT_EQ(stepCount({0, 0, 0, 1, 0, 0}), 0); // the bridge's answer to a failed read
    // A failed read shows its zeros; only a camera without the setting shows placeholders.
    EXPECT_EQ(colourTemperatureTexts({0, 0, 0, 1, 0, 0}), (RangeTexts {"0K", "0K", "0K"}));
    // The green-magenta slider runs back to front: its left end is magenta.
    const HvTROVRange gm {24, 0, 48, 49, 24, 24};
    const settingpane::StepperList list = rangeList(gm, true);
    EXPECT_EQ(list.cameraIndexAt(0), CameraIndex {48});
    EXPECT_EQ(list.sliderPositionOf(*currentStep({45, 0, 48, 49, 0, 0})), 3);
    // A double step only while three steps remain: from 45 up is the end, from 46 it is not offered.
    EXPECT_TRUE(settingpane::arrowTarget(settingpane::StepperArrow::leftDouble, 49, {3}));
    EXPECT_FALSE(settingpane::arrowTarget(settingpane::StepperArrow::leftDouble, 49, {2}));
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
