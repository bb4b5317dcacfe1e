/*
 * Checks the decisions behind the setting dialogs and their controls as plain functions and
 * parameter rows, with no widget built. A dialog is a FrameParameters row: userWrite turns a value
 * into a write, refreshFacts gathers the state of the camera and application, and closesOnRefresh
 * decides from those facts whether the dialog goes away. The list controls keep camera indexes and
 * display positions as separate types, and DisplayList and StepperList translate between them.
 * Most tests are tables of cases run through one loop. They share no changing state, so their
 * order does not matter.
 */
#include "WriteRoadHostDouble.h"
#include "app/bridge/AppController.h"
#include "app/model/DeviceDetails.h"
#include "app/panes/bracketing/Bracketing.h"
#include "app/panes/exposure/ExposureDialogs.h"
#include "app/panes/exposure/ExposureMode.h"
#include "app/panes/exposure/ShadowBoost.h"
#include "app/panes/exposure/SkinSoftening.h"
#include "app/panes/focus/AFAreaMode.h"
#include "app/panes/focus/FocusDialogs.h"
#include "app/panes/imagequality/ImageQuality.h"
#include "app/panes/iso/IsoDialog.h"
#include "app/panes/lookrelease/FlashComp.h"
#include "app/panes/lookrelease/LookProfile.h"
#include "app/panes/lookrelease/ReleaseMode.h"
#include "app/panes/lookrelease/ShakeDamping.h"
#include "app/panes/movie/MovieSettings.h"
#include "app/panes/savedestination/SaveDestination.h"
#include "app/panes/settingpane/ModelReads.h"
#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/panes/settingpane/OnOffPair.h"
#include "app/panes/settingpane/PopUpRow.h"
#include "app/panes/settingpane/RadioRowList.h"
#include "app/panes/settingpane/RangeStepper.h"
#include "app/panes/settingpane/SelectionGrid.h"
#include "app/panes/settingpane/SpinBox.h"
#include "app/panes/shutteraperture/Aperture.h"
#include "app/panes/shutteraperture/ShutterSpeed.h"
#include "app/panes/specialshooting/PixelShift.h"
#include "app/panes/specialshooting/SkinTone.h"
#include "app/panes/whitebalance/WhiteBalance.h"

#include "app/shared/ValueLabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace solvane::settingpane;
using namespace solvane::camera;
using solvane::bridge::HvTROVRange;

namespace {

// The prefix makes it visible in the results that a title went through the given function and was
// not taken over raw. The row and pop-up tests both use it.
const auto kTitle = [](const std::string& name) { return "T:" + name; };

TEST(DialogFrame, OnOffRowsDecideLayoutTagsAndClosing)
{
    const FrameParameters& ael = aelOnDialog();
    const FrameParameters& silent = silentShootingDialog();
    EXPECT_EQ(layoutName(ael, false), "AELONVC");
    EXPECT_EQ(layoutName(silent, true), "SilentShootingVC150");
    // The loop holds for the whole family of on/off dialogs: the ON tag writes 1, the OFF tag
    // writes 0, and only a write of 1 carries a usage event.
    for (const FrameParameters* p : onOffDialogs()) {
        EXPECT_EQ(valueForTag(*p, kOnTag), 1);
        EXPECT_EQ(valueForTag(*p, kOffTag), 0);
        EXPECT_EQ(valueForTag(*p, 7), std::nullopt); // any other tag writes nothing
        EXPECT_EQ(userWrite(*p, 1, {}).usageEvent, kOnOffUsageEvent);
        EXPECT_EQ(userWrite(*p, 0, {}).usageEvent, std::nullopt);
        // The row names the capabilities the bridge maps its setting to.
        EXPECT_EQ(solvane::bridge::AppController::mapCapValueFor(p->setting, false),
            static_cast<std::int32_t>(p->photoCapability));
        EXPECT_EQ(solvane::bridge::AppController::mapCapValueFor(p->setting, true),
            static_cast<std::int32_t>(p->movieCapability));
    }

    // The facts are given in the order has a model, can be set, is in movie mode. Without a model
    // the other two are not consulted, so a dialog stays open while no camera is there to ask.
    struct Case {
        const FrameParameters* dialog;
        RefreshFacts facts;
        bool closes;
    };
    const Case cases[] = {
        {&ael, {true, true, true}, false}, // AE lock stays in movie mode while it can be set
        {&silent, {true, true, true}, true}, // silent shooting closes in movie mode
        {&silent, {true, true, false}, false}, {&ael, {true, false, false}, true}, // no longer settable
        {&silent, {false, false, true}, false}, // no camera model: no check
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog->className));
        // Silent shooting with {true, true, true} closes because of movie mode alone, while AE
        // lock with the same facts stays. AE lock with {true, false, false} closes because it can
        // no longer be set.
        EXPECT_EQ(closesOnRefresh(*c.dialog, c.facts), c.closes);
    }
}

// The dialogs built over the frame from their own folders: layouts, the
// capabilities the bridge maps their setting to, usage and closing.
TEST(DialogFrame, DialogRowsOfTheirFolders)
{
    struct Case {
        const FrameParameters* dialog;
        // The small layout has the class name itself, so only the name of the larger one is
        // listed.
        const char* layout150;
        // The event expected on a write, or none where the row leaves the counting to the bridge.
        std::optional<std::int32_t> usage;
    } const cases[] = {
        {&solvane::shutteraperture::shutterSpeedDialog(), "ShutterSpeedVC150", 11505},
        {&solvane::shutteraperture::apertureDialog(), "ApertureVC150", std::nullopt}, // the bridge counts it
        {&solvane::iso::isoDialog(), "ISOVC150", std::nullopt}, // the bridge counts ISO, not its limits
        {&solvane::iso::isoSettingRow(solvane::bridge::setting::ISOAutoHiLimit), "ISOVC150", std::nullopt},
        {&solvane::iso::isoSettingRow(solvane::bridge::setting::FlashISOAutoHighLimit), "ISOVC150", std::nullopt},
        {&solvane::iso::isoSettingRow(solvane::bridge::setting::ISOAutoShutterTime), "ISOVC150", std::nullopt},
        {&solvane::iso::isoSettingRow(solvane::bridge::setting::IsoControl), "ISOVC150", std::nullopt},
        {&solvane::whitebalance::whiteBalanceDialog(), "WhiteBalanceVC150", std::nullopt}, // the bridge counts it
        {&solvane::whitebalance::whiteBalanceRow(solvane::bridge::setting::WBAutoType), "WhiteBalanceVC150",
            std::nullopt},
        {&solvane::whitebalance::whiteBalanceRow(solvane::bridge::setting::WBFluorescentType), "WhiteBalanceVC150",
            std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog->className));
        EXPECT_EQ(layoutName(*c.dialog, false), c.dialog->className);
        EXPECT_EQ(layoutName(*c.dialog, true), c.layout150);
        // The capabilities in a row must equal the ones the bridge derives from the same setting
        // number, for photo and for movie. Otherwise a dialog would be judged settable by one
        // capability and written under another.
        EXPECT_EQ(solvane::bridge::AppController::mapCapValueFor(c.dialog->setting, false),
            static_cast<std::int32_t>(c.dialog->photoCapability));
        EXPECT_EQ(solvane::bridge::AppController::mapCapValueFor(c.dialog->setting, true),
            static_cast<std::int32_t>(c.dialog->movieCapability));
        // The value 3 is neither ON nor OFF, so the event seen here comes with any write and not
        // only with a write of 1, as it does in the on/off dialogs.
        EXPECT_EQ(userWrite(*c.dialog, 3, {}).usageEvent, c.usage);
        // A row without reads could not be undone, so the test stops at once instead of going on
        // to the search.
        ASSERT_FALSE(c.dialog->reads.empty());
        // Undo needs the value before: the written setting is read back into a field.
        EXPECT_TRUE(std::any_of(c.dialog->reads.begin(), c.dialog->reads.end(), [&](const auto& r) {
            return r.setting == c.dialog->setting && r.value != nullptr;
        }));
        // The three calls cover a setting that cannot be set, one that can be set in movie mode,
        // and no camera model. Only the first closes, so movie mode alone does not close these
        // dialogs.
        EXPECT_TRUE(closesOnRefresh(*c.dialog, {true, false, false}));
        EXPECT_FALSE(closesOnRefresh(*c.dialog, {true, true, true}));
        EXPECT_FALSE(closesOnRefresh(*c.dialog, {false, false, false}));
    }
}

TEST(OnOffPair, LookFollowsTheModelValue)
{
    struct Case {
        // The value read from the model: 1 or 0, a negative number when it cannot be read, or none
        // without a model.
        std::optional<std::int32_t> value;
        // Which button was selected before the update. It matters only when there is no model
        // value.
        bool shownOn;
        bool onSelected;
        PaletteColour onTitle, offTitle;
    };
    using enum PaletteColour;
    const Case cases[] = {
        {1, false, true, Colorsblack_19, Colorsgrey_c8},
        {0, true, false, Colorsgrey_c8, Colorsblack_19},
        {-1, false, true, Colorsgrey_c8, Colorsgrey_c8}, // unreadable: ON shows selected, both grey
        {std::nullopt, true, true, Colorsgrey_c8, Colorsgrey_c8}, // no model: selection kept
        {std::nullopt, false, false, Colorsgrey_c8, Colorsgrey_c8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? std::to_string(*c.value) : "none");
        // A value of 1 or 0 selects its side and gives that side's title the dark colour. With -1
        // ON is selected but neither title is dark, and without a model the earlier selection is
        // returned with both titles grey.
        const OnOffLook look = onOffLook(c.value, c.shownOn);
        EXPECT_EQ(look.onSelected, c.onSelected);
        EXPECT_EQ(look.onTitle, c.onTitle);
        EXPECT_EQ(look.offTitle, c.offTitle);
        // The images follow the selection alone and not the titles, so exactly one button has the
        // current image even when both titles are grey.
        EXPECT_EQ(look.onImage(), c.onSelected ? kButtonCurrentImage : kButtonNormalImage);
        EXPECT_EQ(look.offImage(), c.onSelected ? kButtonNormalImage : kButtonCurrentImage);
    }
}

TEST(RadioRowList, RowsMarkTheCurrentValue)
{
    const std::vector<std::string> names {"Off", "L_Low", "N_Normal", "H_High", "SPT_Same as photo"};
    // Index 2 marks the third row, N_Normal. The rows cover the whole name list, so a row's place
    // and the camera index it stands for are the same number.
    const auto rows = radioRows(&names, CameraIndex {2}, kTitle);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].title, "T:" + names[i]);
        EXPECT_EQ(rows[i].on, i == 2);
        EXPECT_EQ(radioRowChoice(rows[i]), CameraIndex {static_cast<std::int32_t>(i)});
    }
    // An index outside the list, such as -1, marks no row but still gives the rows. Missing names
    // give no rows at all.
    for (const RadioRow& r : radioRows(&names, CameraIndex {-1}, kTitle))
        EXPECT_FALSE(r.on);
    EXPECT_TRUE(radioRows(nullptr, CameraIndex {0}, kTitle).empty());

    // With the flag true the height is 35 n + 20: 5 rows give 195, 6 give 230 and none gives 20.
    // With it false and no rows only 10 remains, the height the list view takes after it has been
    // emptied.
    EXPECT_EQ(radioListHeight(true, 5), 195);
    EXPECT_EQ(radioListHeight(true, 6), 230);
    EXPECT_EQ(radioListHeight(true, 0), 20);
    EXPECT_EQ(radioListHeight(false, 0), 10);
}

TEST(SelectionGrid, OnlyTheSelectedCellIsOnAndPrimary)
{
    // The first argument is the cell and the second the selected position. On state and background
    // come from the same comparison, so they cannot disagree, and with no selection not even cell
    // 0 is on.
    EXPECT_EQ(gridCellLook(ListPosition {3}, ListPosition {3}).background, PaletteColour::Primary_100);
    EXPECT_TRUE(gridCellLook(ListPosition {3}, ListPosition {3}).on);
    EXPECT_EQ(gridCellLook(ListPosition {2}, ListPosition {3}).background, PaletteColour::Colorsgrey_56);
    EXPECT_FALSE(gridCellLook(ListPosition {2}, ListPosition {3}).on);
    EXPECT_FALSE(gridCellLook(ListPosition {0}, std::nullopt).on);
}

TEST(DisplayList, PositionsAndCameraIndexesTranslateThroughTheList)
{
    // Camera entries 0..4 with entry 2 ("Bulb") left out of the display.
    const DisplayList list({CameraIndex {0}, CameraIndex {1}, CameraIndex {3}, CameraIndex {4}});
    // The entry left out shifts what follows it: position 2 is camera index 3, and index 4 is at
    // position 3. Index 2 has no position, and the positions 4 and -1 lie outside the four
    // entries. These answers are empty, so a caller cannot mistake them for a neighbouring entry.
    EXPECT_EQ(list.cameraIndexAt(ListPosition {2}), CameraIndex {3});
    EXPECT_EQ(list.positionOf(CameraIndex {4}), ListPosition {3});
    EXPECT_EQ(list.positionOf(CameraIndex {2}), std::nullopt);
    EXPECT_EQ(list.cameraIndexAt(ListPosition {4}), std::nullopt);
    EXPECT_EQ(list.cameraIndexAt(ListPosition {-1}), std::nullopt);
    EXPECT_EQ(DisplayList::whole(3).cameraIndexAt(ListPosition {2}), CameraIndex {2});
}

TEST(RangeStepper, ArrowsOverAList)
{
    struct Case {
        std::int32_t count, index;
        ArrowStates states; // left, leftDouble, right, rightDouble
    };
    // A double arrow needs three entries on its side. At 5 of 8 the target would be 5 + 3 = 8,
    // past the last position 7, so the double right arrow is off; at 2 the target 2 - 3 = -1 turns
    // the double left one off. A list of one or none enables nothing.
    const Case cases[] = {
        {8, 4, {true, true, true, true}},
        {8, 5, {true, true, true, false}},
        {8, 2, {true, false, true, true}},
        {8, 0, {false, false, true, true}},
        {8, 7, {true, true, false, false}},
        {1, 0, {false, false, false, false}},
        {0, 0, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + "@" + std::to_string(c.index));
        const ArrowStates states = arrowStates(c.count, ListPosition {c.index});
        EXPECT_EQ(states, c.states);
        // An arrow is enabled exactly when its step stays inside the list.
        for (const StepperArrow a : kStepperArrows)
            EXPECT_EQ(states.enabled(a), arrowTarget(a, c.count, ListPosition {c.index}).has_value());
    }

    struct Step {
        StepperArrow arrow;
        std::int32_t from;
        std::optional<ListPosition> to;
    };
    // The list here has ten entries, positions 0 to 9. From 5 the double arrows reach 8 and 2.
    // From 8 the double step would be 11, and from 9 the single one 10, so both give no target; a
    // step is never shortened to fit.
    const Step steps[] = {
        {StepperArrow::rightDouble, 5, ListPosition {8}},
        {StepperArrow::leftDouble, 5, ListPosition {2}},
        {StepperArrow::right, 5, ListPosition {6}},
        {StepperArrow::left, 5, ListPosition {4}},
        {StepperArrow::left, 0, std::nullopt},
        {StepperArrow::leftDouble, 2, std::nullopt},
        {StepperArrow::rightDouble, 8, std::nullopt},
        {StepperArrow::right, 9, std::nullopt},
    };
    for (const Step& s : steps)
        EXPECT_EQ(arrowTarget(s.arrow, 10, ListPosition {s.from}), s.to) << int(s.arrow) << " from " << s.from;
}

TEST(RangeStepper, ArrowsTicksAndZeroMarkOverARange)
{
    // Puts the arguments in the order the cases read best, while the structure itself starts with
    // the value. The last field is zero in these cases.
    const auto range = [](double lower, double upper, std::int32_t steps, std::int32_t index, double value) {
        return HvTROVRange {value, lower, upper, steps, index, 0};
    };
    struct Case {
        HvTROVRange r;
        ArrowStates states;
    };
    // Single arrows are judged by the value against the ends and double ones by the index. At
    // value -5 left is off; at index 2 double left is off since 2 - 3 is below 0; at index 28
    // double right is off since 28 + 3 = 31 is past 30. A value that is not a number compares with
    // neither end, so the single arrows go off and the double ones stay.
    const Case cases[] = {
        {range(-5, 5, 31, 15, 0), {true, true, true, true}},
        {range(-5, 5, 31, 0, -5), {false, false, true, true}},
        {range(-5, 5, 31, 2, -4.3), {true, false, true, true}},
        {range(-5, 5, 31, 28, 4.3), {true, true, true, false}},
        {range(-5, 5, 31, 30, 5), {true, true, false, false}},
        {range(-5, 5, 31, 15, std::nan("")), {false, true, false, true}}, // unknown value: no single step
        {range(0, 0, 0, 0, 0), {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r.ulValueIndex) + "/" + std::to_string(c.r.ulSteps));
        EXPECT_EQ(arrowStates(c.r), c.states);
    }

    struct Ticks {
        HvTROVRange r;
        std::int32_t tickSteps;
    };
    // 31 steps over 10 units are 30 intervals, three to a unit, and give 2. 12 intervals over 6
    // units are two to a unit and give 1, and 6 over 6 give 0. 6 intervals over 4 units do not
    // divide evenly and give 0, as does a range of a single step.
    const Ticks ticks[] = {
        {range(-5, 5, 31, 0, 0), 2},
        {range(-3, 3, 13, 0, 0), 1},
        {range(-3, 3, 7, 0, 0), 0},
        {range(-2, 2, 7, 0, 0), 0},
        {range(-1, 1, 1, 0, 0), 0},
    };
    for (const Ticks& t : ticks)
        EXPECT_EQ(tickStepsFor(t.r), t.tickSteps) << t.r.rangeLower << ".." << t.r.rangeUpper << "/" << t.r.ulSteps;

    // The first argument is the number of steps and the second the index of zero, when known.
    // Index 15 of 31 is kept, while index 7 of 5 lies outside 0 to 4 and comes back with its
    // second field false.
    EXPECT_EQ(zeroMark(31, 15), (ZeroMark {15, true}));
    EXPECT_EQ(zeroMark(31, std::nullopt), (ZeroMark {15, true})); // no bridge: the middle tick
    EXPECT_EQ(zeroMark(11, 0), (ZeroMark {0, true})); // no step is zero: the first tick
    EXPECT_EQ(zeroMark(5, 7), (ZeroMark {7, false}));

    // Eight entries run from 0 to 7 with the knob at 4, and the fourth field takes the count. An
    // empty list has everything at 0 and its last field false, and the optional third argument,
    // 11, replaces the count in the fourth field.
    EXPECT_EQ(sliderSetup(8, ListPosition {4}), (SliderSetup {0, 7, 4, 8, true}));
    EXPECT_EQ(sliderSetup(0, ListPosition {4}, 11), (SliderSetup {0, 0, 0, 11, false}));
}

TEST(RangeStepper, SliderPositionsTranslateToCameraIndexesOneWay)
{
    // Camera entries 0..4 with entry 0 (" Auto") left out, shown back to front.
    const StepperList lower {DisplayList({CameraIndex {1}, CameraIndex {2}, CameraIndex {3}, CameraIndex {4}}), true};
    // Slider position 0 is the last of the four list positions, which holds index 4, and slider
    // position 3 is the first, holding index 1. The auto entry, index 0, is not in the list and so
    // has no position.
    EXPECT_EQ(lower.cameraIndexAt(0), CameraIndex {4});
    EXPECT_EQ(lower.cameraIndexAt(3), CameraIndex {1});
    EXPECT_EQ(lower.cameraIndexAt(4), std::nullopt);
    EXPECT_EQ(lower.sliderPositionOf(CameraIndex {4}), 0);
    EXPECT_EQ(lower.sliderPositionOf(CameraIndex {0}), std::nullopt);
    // Going to the camera index and back must give the same position. If only one direction were
    // reversed, a refresh would put the knob at the wrong end.
    for (std::int32_t p = 0; p < lower.count(); ++p)
        EXPECT_EQ(lower.sliderPositionOf(*lower.cameraIndexAt(p)), p);

    const StepperList plain {DisplayList::whole(3), false};
    EXPECT_EQ(plain.cameraIndexAt(2), CameraIndex {2});
    EXPECT_EQ(plain.sliderPositionOf(CameraIndex {1}), 1);
}

TEST(PopUpRow, TitlesSelectionAndLabel)
{
    const std::vector<std::string> names {"None", "Person", "Animal"};
    // One call fills the list of titles, the selection and the label from the same index, so the
    // label reads the title of the selected entry.
    const PopUpRowContent c = popUpRow(&names, CameraIndex {1}, kTitle);
    EXPECT_EQ(c.titles, (std::vector<std::string> {"T:None", "T:Person", "T:Animal"}));
    EXPECT_EQ(c.selected, ListPosition {1});
    EXPECT_EQ(c.label, "T:Person");

    // With names but an index outside them the label becomes empty text, which clears what was
    // shown.
    const PopUpRowContent outside = popUpRow(&names, CameraIndex {-1}, kTitle);
    EXPECT_EQ(outside.selected, std::nullopt);
    EXPECT_EQ(outside.label, "");

    const std::vector<std::string> none;
    // An empty list and a missing one are treated alike. The label is then no text at all, unlike
    // the empty text of the index outside the list: the first leaves the shown label alone, the
    // second wipes it.
    for (const auto* list : {&none, static_cast<const std::vector<std::string>*>(nullptr)}) {
        const PopUpRowContent empty = popUpRow(list, CameraIndex {0}, kTitle);
        EXPECT_TRUE(empty.titles.empty());
        EXPECT_EQ(empty.label, std::nullopt); // the label keeps its text
    }
}

TEST(SpinBox, DigitsOnlyAndClampedWithoutWrapping)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    // Without a second argument the limit is two digits, which is why 59 passes and 599 does not.
    // Empty text passes, since a field is empty for a moment while it is being retyped; a sign, a
    // space or a letter is refused.
    const Case cases[]
        = {{"", true}, {"5", true}, {"59", true}, {"599", false}, {"5a", false}, {"-1", false}, {" 5", false}};
    for (const Case& c : cases)
        EXPECT_EQ(digitsOnlyAccepts(c.text), c.accepted) << '"' << c.text << '"';
    EXPECT_TRUE(digitsOnlyAccepts("123456789", 9));

    // Digits beyond the 32-bit range stop at INT32_MAX instead of wrapping to a negative number,
    // so the later clamp still lands on the upper end. Empty text counts as 0 here, and telling it
    // from a typed 0 is left to the caller.
    EXPECT_EQ(digitsValue("75"), 75);
    EXPECT_EQ(digitsValue(""), 0);
    EXPECT_EQ(digitsValue("99999999999"), INT32_MAX);
    const SpinRange minutes {0, 59};
    // Typed text is converted first and held in the range second: 75 becomes 59. Stepping holds
    // the range as well, so 59 + 1 stays 59 and 0 - 1 stays 0.
    EXPECT_EQ(clampToRange(digitsValue("75"), minutes), 59);
    EXPECT_EQ(spinStep(59, 1, minutes), 59);
    EXPECT_EQ(spinStep(0, -1, minutes), 0);
    EXPECT_EQ(spinStep(5, 1, {5, 60}), 6);
    // Both conditions must hold before the arrows show; either one alone is not enough.
    EXPECT_TRUE(showsHoverArrows(true, true));
    EXPECT_FALSE(showsHoverArrows(true, false));
    EXPECT_FALSE(showsHoverArrows(false, true));
}

} // namespace

#include "../../shared/CameraLinkDouble.h"
#include "../../utilities/AppServicesDouble.h"
#include "app/panes/settingpane/DialogContext.h"
#include "app/panes/settingpane/DialogOpening.h"

namespace {

TEST(OnOffPair, EachSidesSelectionAfterAWriteReadsTheModel)
{
    struct Case {
        OnOffSide side;
        std::optional<std::int32_t> value;
        bool onSelected;
    };
    // After ON, only a value of 1 read back keeps ON selected. After OFF, only a value of 0
    // selects OFF. An unreadable value or a missing model therefore shows the side opposite to the
    // one pressed, so an unconfirmed write does not look as if it had succeeded.
    const Case cases[] = {
        {OnOffSide::on, 1, true}, {OnOffSide::on, 0, false}, {OnOffSide::on, -1, false},
        {OnOffSide::on, std::nullopt, false}, // no model: after ON the OFF button shows selected
        {OnOffSide::off, 0, false}, {OnOffSide::off, 1, true}, {OnOffSide::off, -1, true},
        {OnOffSide::off, std::nullopt, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectsOnAfterWrite(c.side, c.value), c.onSelected);
}

TEST(DialogOpening, APressOpensClosesTheSameClassOrDoesNothing)
{
    const FrameParameters& ael = aelOnDialog();
    // The arguments are the dialog asked for, whether it is built, and the class name of the
    // dialog now showing. Only a press for the same class closes; a different one opens in its
    // place. A dialog that is not built or has no row does nothing, whatever is showing.
    EXPECT_EQ(decidePress(&ael, true, std::nullopt), PressOutcome::open);
    EXPECT_EQ(decidePress(&ael, true, "AELONVC"), PressOutcome::closeShowing);
    EXPECT_EQ(decidePress(&ael, true, "SilentShootingVC"), PressOutcome::open); // replaces the other dialog
    EXPECT_EQ(decidePress(&ael, false, std::nullopt), PressOutcome::nothing); // not built
    EXPECT_EQ(decidePress(nullptr, true, "AELONVC"), PressOutcome::nothing);
}

TEST(DialogContext, TheApplicationsContextReadsItsStateAtEachUse)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    std::int32_t askedCap = 0;
    std::uint32_t askedBit = 0;
    bool settable = true;
    // Maps setting number 50 to a capability and answers -1 for other numbers, so a question about
    // the wrong setting would show up in askedCap.
    appServices.capabilityOf = [](std::int32_t n) { return n == 50 ? 0x8346 : -1; };
    // Records what was asked and answers from settable, which the test flips later without
    // replacing the function.
    appServices.capabilities = [&](std::int32_t cap, std::uint32_t bit) {
        askedCap = cap;
        askedBit = bit;
        return settable;
    };
    bool movie = false;
    std::vector<std::int64_t> submitted;
    CameraLinkDouble link;
    // The submitted value is recorded instead of being sent, and true reports the item as
    // accepted.
    link.onSubmit = [&](solvane::camera::RoadItem item) {
        submitted.push_back(std::get<SettingWrite>(item).value);
        return true;
    };
    // The context is made once, before a camera is connected and while movie is false. Everything
    // below changes the state behind it and uses the same context, so a context that had copied
    // the state here would fail.
    const DialogContext c = dialogContextOf(app, [&] { return movie; }, link);
    c.submit(userWrite(silentShootingDialog(), 1, {}));
    EXPECT_EQ(submitted, (std::vector<std::int64_t> {1})); // the given road's submit
    EXPECT_FALSE(refreshFacts(silentShootingDialog(), c).hasModel);
    EXPECT_EQ(askedCap, 0); // no model: nothing is asked

    // Empty details are enough to count as a connected model. From here on the capability
    // questions are asked.
    app.connectedDeviceDetails = std::make_shared<solvane::bridge::DeviceDetails>();
    movie = true;
    RefreshFacts f = refreshFacts(silentShootingDialog(), c);
    EXPECT_TRUE(f.hasModel && f.canSet && f.movieMode);
    EXPECT_EQ(askedCap, 0x8346);
    EXPECT_EQ(askedBit, 4u); // the set bit
    EXPECT_TRUE(closesOnRefresh(silentShootingDialog(), f));
    // The context is unchanged; only the answer behind it differs, and the next refresh must
    // already see it.
    settable = false;
    EXPECT_FALSE(refreshFacts(silentShootingDialog(), c).canSet);
    // A row that also sets another setting stays while that one can be set.
    FrameParameters both = silentShootingDialog();
    // The row is a copy, so the shared silent shooting row stays as it is for the other tests.
    both.alsoSets = 16;
    // Now only the second setting can be set: 50 maps to 0x8346, which is refused, and 16 to
    // 0x8347, which is granted. One grant is enough to keep the dialog settable, and with neither
    // it is not.
    appServices.capabilities = [&](std::int32_t cap, std::uint32_t) { return cap == 0x8347; };
    appServices.capabilityOf = [](std::int32_t n) { return n == 50 ? 0x8346 : n == 16 ? 0x8347 : -1; };
    EXPECT_TRUE(refreshFacts(both, c).canSet);
    appServices.capabilities = [&](std::int32_t, std::uint32_t) { return false; };
    EXPECT_FALSE(refreshFacts(both, c).canSet);
    // Both are asked every time, also when the first can be set.
    std::vector<std::int32_t> asked;
    appServices.capabilities = [&](std::int32_t cap, std::uint32_t) {
        asked.push_back(cap);
        return true;
    };
    EXPECT_TRUE(refreshFacts(both, c).canSet);
    // The recorded order shows the dialog's own setting first and the additional one second.
    // Stopping after the first grant would leave only 0x8346 in the list.
    EXPECT_EQ(asked, (std::vector<std::int32_t> {0x8346, 0x8347}));
    settable = true;
    appServices.capabilities = nullptr; // the bridge gone: nothing can be set
    EXPECT_FALSE(refreshFacts(silentShootingDialog(), c).canSet);

    EXPECT_EQ(c.text("IDS_AELONVC_TITLE"), "IDS_AELONVC_TITLE"); // no language file: the key
    // The texts arrive after the context was made, and the same call that gave the key back now
    // gives the text.
    appServices.texts = [](std::string_view) { return std::string("AE lock"); };
    EXPECT_EQ(c.text("IDS_AELONVC_TITLE"), "AE lock");
}

TEST(RangeStepper, ArrowImagesAtEachSize)
{
    // The size suffix is added at the end of the finished name, after -Pressed, and the small size
    // uses the name unchanged.
    EXPECT_EQ(sizedImage(arrowImages(StepperArrow::leftDouble).pressed, true), "Icon_DoubleLeft_Arrow-Pressed_150");
    EXPECT_EQ(sizedImage(arrowImages(StepperArrow::right).normal, false), "Icon_Right_Arrow");
}

} // namespace

namespace {

// Each dialog's frame parameters as one row: what the frame's steps read.
struct DialogRowCase {
    // The row under test, by pointer because the rows are shared objects that the dialogs own and
    // the table only looks at.
    const FrameParameters* dialog;
    const char* layout150;
    // Written as plain numbers, so that a wrong setting constant in a row is noticed and not
    // simply repeated here.
    std::int32_t setting;
    ValueKind kind;
    ReReadWhen reRead;
    std::string_view undo;
    ObserverPlace undoAt;
    std::optional<std::int32_t> usage; // on a write of value 1
    // Closed in movie mode even while the setting can be set, as for a dialog that belongs to
    // photo shooting.
    bool closesInMovieMode = false;
    // Never closed by the refresh, settable or not.
    bool staysOpen = false;
    // Closed outside movie mode, settable or not (a movie setting's dialog).
    bool closesInStillMode = false;
};

TEST(DialogFrame, DialogRowsStateTheirFrameParameters)
{
    // In this table the rows with an enumIndex kind re-read only after an accepted write, and
    // those with a rangeIndex or unsignedInt kind re-read always. The two look profile rows share
    // one layout and one undo notification and differ in their setting, 55 and 56.
    const DialogRowCase cases[] = {
        {&exposureCompDialog(), "ExposureAdjVC150", 14, ValueKind::rangeIndex, ReReadWhen::always, "undoExAdjNotif",
            ObserverPlace::viewDidLoad, kExposureCompUsageEvent},
        // Metering stays open when it cannot be set: only white balance and compensation close.
        {&meteringModeDialog(), "MeteringModeVC150", 49, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoMeteringNotif", ObserverPlace::addNotifications, std::nullopt, false, true},
        {&focusModeDialog(), "FocusModeVC150", 57, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoFocusModeNotif", ObserverPlace::addNotifications, std::nullopt},
        {&afAreaModeDialog(), "AFAreaModeDynamicVC150", 51, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoFocusAreaModeNotif", ObserverPlace::addNotifications, std::nullopt},
        {&videoSettingDialog(), "VideoSettingVC150", 82, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoVideoSettingsNotif", ObserverPlace::addNotifications, std::nullopt, false, true, true},
        {&shakeDampingDialog(), "ShakeDampingVC150", 53, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoShakeDampingNotif", ObserverPlace::addNotifications, std::nullopt},
        {&shadowBoostDialog(), "ShadowBoostVC150", 72, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoShadowBoostNotif", ObserverPlace::addNotifications, std::nullopt},
        {&skinSofteningDialog(), "SkinSoftingVC150", 95, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoSkinSoftingNotif", ObserverPlace::addNotifications, std::nullopt},
        {onOffDialog("ElectronicIEVVC"), "ElectronicIEVVC150", 54, ValueKind::unsignedInt, ReReadWhen::always,
            "undoElectronicQSNotif", ObserverPlace::addNotifications, kOnOffUsageEvent, false, false, true},
        {&flashCompDialog(), "ExposurDimVC150", 15, ValueKind::rangeIndex, ReReadWhen::always, "undoExFlashNotif",
            ObserverPlace::viewDidLoad, kFlashCompUsageEvent, true},
        {&exposureModeDialog(), "ExposureModeVC150", 0, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoEXNotif", ObserverPlace::viewDidLoad, std::nullopt, false, true},
        {&saveDestinationDialog(), "PCSelectionVC150", 6, ValueKind::unsignedInt, ReReadWhen::always, "undoPCNotif",
            ObserverPlace::viewDidLoad, kSaveDestinationUsageEvent, false, true},
        {&releaseModeDialog(), "ReleaseModeVC150", 11, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoReleaseNotif", ObserverPlace::viewDidLoad, std::nullopt},
        {&lookProfileDialog(), "LookProfileVC150", 55, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoLookProfileNotif", ObserverPlace::addNotifications, std::nullopt},
        {&lookProfileHlgDialog(), "LookProfileVC150", 56, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoLookProfileNotif", ObserverPlace::addNotifications, std::nullopt},
        {&pixelShiftDialog(), "PixelShiftShootingVC150", 111, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoPixelNotif", ObserverPlace::addNotifications, std::nullopt, true},
        {&skinToneBalanceDialog(), "SkinToneBalanceVC150", 96, ValueKind::enumIndex, ReReadWhen::afterAcceptedWrite,
            "undoSkinToneBlanceNotif", ObserverPlace::addNotifications, std::nullopt},
    };
    for (const DialogRowCase& c : cases) {
        const FrameParameters& p = *c.dialog;
        SCOPED_TRACE(std::string(p.className));
        EXPECT_EQ(layoutName(p, true), c.layout150);
        EXPECT_EQ(p.setting, c.setting);
        EXPECT_EQ(p.kind, c.kind);
        // The written setting comes back with the others.
        EXPECT_TRUE(std::any_of(p.reads.begin(), p.reads.end(), [&](const auto& r) { return r.setting == c.setting; }));
        EXPECT_EQ(p.reRead, c.reRead);
        EXPECT_EQ(p.undoNotification, c.undo);
        EXPECT_EQ(p.undoObserverAt, c.undoAt);
        // The write is made with value 1, which is ON for the electronic shutter row and so brings
        // its usage event; the write of 0 is checked separately below.
        EXPECT_EQ(userWrite(p, 1, {}).usageEvent, c.usage);
        EXPECT_EQ(solvane::bridge::AppController::mapCapValueFor(p.setting, false),
            static_cast<std::int32_t>(p.photoCapability));
        EXPECT_EQ(solvane::bridge::AppController::mapCapValueFor(p.setting, true),
            static_cast<std::int32_t>(p.movieCapability));
        // First the setting can be set, so only the mode can close the dialog. The check after
        // these two makes it unsettable in the dialog's own mode: movie mode for a row that closes
        // in still mode, still mode for the others. Flash compensation, which closes in movie
        // mode, is thus tested in still mode, where only the lost setting can close it.
        EXPECT_EQ(closesOnRefresh(p, {true, true, true}), c.closesInMovieMode);
        EXPECT_EQ(closesOnRefresh(p, {true, true, false}), c.closesInStillMode);
        // Not settable in the mode the dialog belongs to.
        EXPECT_EQ(closesOnRefresh(p, {true, false, c.closesInStillMode}), !c.staysOpen);
        EXPECT_FALSE(closesOnRefresh(p, {false, false, c.closesInStillMode})) << "no camera model: nothing closes";
    }
    // The dialogs whose loading queues a closing refresh; the others close at the next one.
    for (const FrameParameters* p : {&imagequality::imageSettingDialog(), &autoBracketingDialog(), &pixelShiftDialog(),
             &skinToneBalanceDialog(), &skinSofteningDialog()})
        EXPECT_TRUE(p->loadQueuesUpdate) << p->className;
    EXPECT_FALSE(meteringModeDialog().loadQueuesUpdate);
    // Electronic QS counts a write of ON only.
    EXPECT_EQ(userWrite(*onOffDialog("ElectronicIEVVC"), 0, {}).usageEvent, std::nullopt);
    // Pixel shift's ON and OFF write modes 1 and 0; other tags nothing.
    EXPECT_EQ(valueForTag(pixelShiftDialog(), kPixelShiftOnTag), 1);
    // Both buttons are checked together with a foreign tag, since OFF writes a real 0 that must
    // stay distinct from writing nothing.
    EXPECT_EQ(valueForTag(pixelShiftDialog(), kPixelShiftOffTag), 0);
    EXPECT_EQ(valueForTag(pixelShiftDialog(), 100), std::nullopt);
    // Shake damping keeps its observers until it is released.
    EXPECT_FALSE(shakeDampingDialog().removesObserversOnDisappear);
    // Metering is the counterpart that gives up its observers when it disappears.
    EXPECT_TRUE(meteringModeDialog().removesObserversOnDisappear);
}

} // namespace

namespace {

TEST(DialogFrame, ASettingRowTakesNumberKindAndCapabilitiesFromTheTable)
{
    const std::array reads {modelRead(solvane::bridge::setting::MeteringMode)};
    // The row is given only a name, its reads and a title key. Setting number, kind and both
    // capabilities must follow from the read itself, so they cannot drift apart from it.
    const FrameParameters p = settingRow("X", reads, "IDS_X");
    EXPECT_EQ(p.setting, solvane::bridge::setting::MeteringMode);
    EXPECT_EQ(p.kind, ValueKind::enumIndex);
    EXPECT_EQ(p.photoCapability, kHvTROVCapability_MeteringMode);
    EXPECT_EQ(p.movieCapability, kHvTROVCapability_MovieMeteringMode);
    // No movie capability: the still one serves both sides.
    const std::array still {modelRead(solvane::bridge::setting::LockExposure)};
    // Comparing the row's two capabilities with each other shows the fallback without naming the
    // capability.
    EXPECT_EQ(settingRow("Y", still, "IDS_Y").movieCapability, settingRow("Y", still, "IDS_Y").photoCapability);
}

} // namespace

namespace {

TEST(OnOffPair, ButtonKeysFollowTheTitleKey)
{
    // The keys come from the title key and not from the class name: AELONVC has the same stem in
    // both, but SilentShootingVC gives IDS_SILENTMODEVC_ON and ElectronicIEVVC gives
    // IDS_ELECTRONICQSVC_OFF.
    EXPECT_EQ(onOffKeys(aelOnDialog()).on, "IDS_AELONVC_ON");
    EXPECT_EQ(onOffKeys(aelOnDialog()).off, "IDS_AELONVC_OFF");
    EXPECT_EQ(onOffKeys(silentShootingDialog()).on, "IDS_SILENTMODEVC_ON");
    EXPECT_EQ(onOffKeys(*onOffDialog("ElectronicIEVVC")).off, "IDS_ELECTRONICQSVC_OFF");
}

} // namespace

// The bridge's Shadow Boost names, one shared set: each of the camera's
// strings matches exactly one, compared whole and case-sensitively; an
// unknown, empty or differently cased string matches none.
TEST(ShadowBoostNames, EachBridgeStringMatchesOneNameWhole)
{
    using T = ShadowBoostType;
    const std::string_view names[] = {T::lighting_High, T::lighting_Normal, T::lighting_Low, T::lighting_Off,
        T::lighting_On, T::lighting_ExtraHigh, T::lighting_ExtraHigh1, T::lighting_Auto, T::lighting_ExtraHigh2,
        T::lighting_SamePhoto};
    // The number is how many of the names equal the string. H+_Extra high begins two longer names
    // as well, so matching by prefix would count 3 instead of 1, and the bare H+ would match where
    // it must not.
    const std::pair<std::string_view, int> cases[] = {{"H_High", 1}, {"N_Normal", 1}, {"L_Low", 1}, {"Off", 1},
        {"On", 1}, {"H+_Extra high", 1}, {"H+_Extra high 1", 1}, {"A_Auto", 1}, {"H+_Extra high 2", 1},
        {"SPT_Same as photo", 1}, {"Unknown", 0}, {"", 0}, {"h_high", 0}, {"OFF", 0}, {"H+", 0}};
    for (const auto& [text, matches] : cases)
        EXPECT_EQ(std::count(std::begin(names), std::end(names), text), matches) << text;
    // The counts above would stay right if two constants had swapped their strings, so two of them
    // are also pinned to their exact text.
    EXPECT_EQ(T::lighting_ExtraHigh1, "H+_Extra high 1");
    EXPECT_EQ(T::lighting_SamePhoto, "SPT_Same as photo");
}
