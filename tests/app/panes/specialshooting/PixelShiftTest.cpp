// The pixel-shift dialog's decisions: the look by camera state, the pop-ups'
// writes held to the camera's lists, and the waiting time read back.
#include "app/panes/specialshooting/PixelShift.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/PixelShiftDetails.h"

#include "app/model/SettingNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace solvane;
using namespace solvane::settingpane;
using namespace solvane::camera;
using bridge::DeviceDetails;

namespace {

std::string keyText(std::string_view k)
{
    return std::string(k);
}

std::shared_ptr<bridge::TitleList> list(std::initializer_list<const char*> l)
{
    return std::make_shared<bridge::TitleList>(l.begin(), l.end());
}

TEST(PixelShiftLook, FollowsTheMode)
{
    struct Case {
        const char* name;
        bool model;
        std::shared_ptr<bridge::TitleList> modes;
        std::int32_t mode;
        bool onSelected, rowsEnabled, controlsEnabled, arrows;
        std::optional<double> alpha;
        int checkedRow; // -1: none
    } cases[] = {
        {"no camera", false, nullptr, 0, true, false, false, false, std::nullopt, -1},
        {"off", true, list({"Off", "Once", "Continue"}), 0, false, false, false, false, 0.4, -1},
        {"once", true, list({"Off", "Once", "Continue"}), 1, true, true, true, true, 1.0, 0},
        {"continue", true, list({"Off", "Once", "Continue"}), 2, true, true, true, true, 1.0, 1},
        // An empty list counts as on for the controls but offers no arrows.
        {"empty list", true, list({}), 1, true, true, true, false, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceDetails d;
        d.pixelShift().pixelShiftShootingModeArray = c.modes;
        d.pixelShift().pixelShiftShootingModeCurrentIndex = c.mode;
        const PixelShiftLook look = pixelShiftLook(c.model ? &d : nullptr, keyText);
        EXPECT_EQ(look.onSelected, c.onSelected);
        EXPECT_EQ(look.titles.onTitle, c.onSelected ? PaletteColour::Colorsblack_19 : PaletteColour::Colorsgrey_c8);
        EXPECT_EQ(look.rowsEnabled, c.rowsEnabled);
        EXPECT_EQ(look.controlsEnabled, c.controlsEnabled);
        EXPECT_EQ(look.spinArrows, c.arrows);
        EXPECT_EQ(look.controlsAlpha, c.alpha);
        EXPECT_EQ(look.tableHeight, c.model ? 90 : 10);
        ASSERT_EQ(look.rows.size(), 2u);
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(look.rows[r].on, r == c.checkedRow) << r;
            EXPECT_EQ(look.rows[r].tag, r + 1); // a row writes its mode
        }
        EXPECT_EQ(look.rows[1].title, c.model ? "   IDS_PIXELSHFITSHOOTINGVC_CONTINUE" : "");
    }
}

TEST(PixelShiftLook, PopUpsAndTheWaitingTime)
{
    DeviceDetails d;
    d.pixelShift().pixelShiftShootingNumberOfShotsArray = list({"4", "8", "16", "Unknown"});
    d.pixelShift().pixelShiftShootingNumberOfShotsCurrentIndex = 2;
    d.pixelShift().pixelShiftShootingDelayArray = list({"0", "10"});
    d.pixelShift().pixelShiftShootingDelayCurrentIndex = 7; // outside the list: nothing chosen
    d.pixelShift().pixelShootinSecCounter = 45;
    const PixelShiftLook look = pixelShiftLook(&d, keyText);
    EXPECT_EQ(look.numberOfShots.titles,
        (std::vector<std::string> {"   IDS_PIXELSHFITSHOOTINGVC_NUMBEROFSHOTS_4", "   IDS_PIXELSHFITSHOOTINGVC_NUMBEROFSHOTS_8",
            "   IDS_PIXELSHFITSHOOTINGVC_NUMBEROFSHOTS_16", "Unknown"}));
    EXPECT_EQ(look.numberOfShots.selected, ListPosition {2});
    EXPECT_EQ(look.delay.selected, std::nullopt);
    EXPECT_EQ(look.waitTime, 30);
    EXPECT_EQ(waitTimeCaption(keyText), "IDS_PIXELSHFITSHOOTINGVC_WAITINGTIME_TITLE(00\u201D - 30\u201D)");

    // A camera with empty lists: empty pop-ups and blank labels; none: the labels keep theirs.
    d.pixelShift().pixelShiftShootingNumberOfShotsArray = list({});
    d.pixelShift().pixelShiftShootingDelayArray = nullptr;
    const PixelShiftLook empty = pixelShiftLook(&d, keyText);
    EXPECT_TRUE(empty.numberOfShots.titles.empty());
    EXPECT_EQ(empty.numberOfShots.label, std::string());
    EXPECT_EQ(empty.delay.label, std::string());
    EXPECT_EQ(pixelShiftLook(nullptr, keyText).numberOfShots.label, std::nullopt);
}

// The three titles: a mode's is three spaces and its key's text, "" for a
// label its table lacks; the pop-ups' give such a label back as it is.
TEST(PixelShiftLook, TitlesOfTheValueLabels)
{
    const struct {
        std::string (*title)(std::string_view, const std::function<std::string(std::string_view)>&);
        const char* label;
        const char* shown;
    } cases[] = {
        {pixelShiftShootingTypeTitle, "Once", "   IDS_PIXELSHFITSHOOTINGVC_ONCE"},
        {pixelShiftShootingTypeTitle, "Continue", "   IDS_PIXELSHFITSHOOTINGVC_CONTINUE"},
        {pixelShiftShootingTypeTitle, "once", ""},
        {pixelShiftShootingTypeTitle, "Unknown", ""},
        {numberOfShotsTitle, "32", "   IDS_PIXELSHFITSHOOTINGVC_NUMBEROFSHOTS_32"},
        {numberOfShotsTitle, "Unknown", "Unknown"},
        {delayTitle, "10", "   IDS_PIXELSHFITSHOOTINGVC_DELAY_TIME_10"},
        {delayTitle, "4", "4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.title(c.label, keyText), c.shown) << c.label;
}

// A choice is written while the camera has a list, its index as it stands
// (the camera answers for one past the list); without a list nothing.
TEST(PixelShiftWrites, WhileTheCameraHasAList)
{
    DeviceDetails d;
    d.pixelShift().pixelShiftShootingNumberOfShotsArray = list({"4", "8"});
    const auto past = numberOfShotsWrite(d, CameraIndex {2});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->value, 2);
    EXPECT_FALSE(delayWrite(d, CameraIndex {0})); // no delay list
    d.pixelShift().pixelShiftShootingDelayArray = list({});
    EXPECT_FALSE(delayWrite(d, CameraIndex {0})); // an empty one
    const auto w = numberOfShotsWrite(d, CameraIndex {1});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->setting, bridge::setting::PixelShiftShootingNumberOfShots);
    EXPECT_EQ(w->value, 1);
    EXPECT_EQ(w->undoNotification, "undoPixelNotif");
    EXPECT_EQ(w->reads.front().list, bridge::fields::pixelShiftShootingNumberOfShotsArray);

    const SettingWrite wait = waitTimeWrite(12);
    EXPECT_EQ(wait.setting, bridge::setting::PixelShiftShootingInterval);
    EXPECT_EQ(wait.kind, ValueKind::rangeIndex);
    EXPECT_EQ(wait.value, 12);
    EXPECT_EQ(wait.mode, WriteMode::apply);
}

TEST(PixelShiftFigures, TheWaitingTimeFollowsItsOwnRead)
{
    DeviceDetails d;
    d.pixelShift().pixelShiftShootingInterval.ulSteps = 31;
    d.pixelShift().pixelShiftShootingInterval.currValue = 7;
    applyWaitTimeRead(d);
    EXPECT_EQ(d.pixelShift().pixelShootinSecCounter, 7);
    // A camera value no 32-bit count holds is held to its range; NaN reads as 0.
    const struct {
        double read;
        std::int32_t held;
    } outside[] = {{1e10, std::numeric_limits<std::int32_t>::max()},
        {-1e10, std::numeric_limits<std::int32_t>::min()}, {std::nan(""), 0}};
    for (const auto& c : outside) {
        d.pixelShift().pixelShiftShootingInterval.currValue = c.read;
        applyWaitTimeRead(d);
        EXPECT_EQ(d.pixelShift().pixelShootinSecCounter, c.held) << c.read;
    }
}

} // namespace
