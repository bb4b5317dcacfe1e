// The white-balance dialog on the frame against a logging camera: a mode
// cell writes the mode, a mode brings its sub-controls, the automatic and
// lamp-type choices write their values, the colour temperature and the
// green-magenta fine tune step and slide with the value before for undo,
// each slider on its own wait; drawn at 100 % and 150 % into build/screens/.
#include "app/panes/whitebalance/view/WhiteBalanceVC.h"
#include "app/panes/settingpane/RadioRowList.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/Palette.h"

#include "../settingpane/ArrowLookCheck.h"
#include "../settingpane/LanguageTexts.h"
#include "../../shared/CapturedLog.h"
#include "../shutteraperture/DialogFixture.h"

#include "../../../platform/ui/Screens.h"

#include <QTest>

#include <tuple>

using namespace std::chrono_literals;
using namespace solvane;
using namespace solvane::whitebalance;
using namespace solvane::settingpane;
using utilities::ChangeRecord;
namespace setting = bridge::setting;

namespace {

class WhiteBalanceView : public shutterapertest::DialogFixture {
protected:
    WhiteBalanceView()
        : DialogFixture({})
    {
        const bridge::TitleList modes {"Auto", "Sunny", "Fluorescent", "Color Temperature", "Preset 1", "Preset 2"};
        auto& d = model->edit();
        d.colour().wBSettingsArray = std::make_shared<bridge::TitleList>(modes);
        d.colour().wBSettingCurrentIndex = 3;
        d.colour().wBAutoTypeCurrentIndex = 2;
        d.colour().wBFluorescentArray = std::make_shared<bridge::TitleList>(bridge::TitleList {
            "SodiumVapor", "WarmWhite", "White", "CoolWhite", "DayWhite", "Daylight", "HiTempMercuryVapor"});
        d.colour().wBFluorescentTypeCurrentIndex = 4;
        d.colour().wBColorTemp = {5000, 2500, 10000, 751, 250, 250};
        d.colour().wBColorAdjust = {24, 0, 48, 49, 24, 24};
        d.colour().wBPERCommentsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"Studio strobes", ""});
        camera.lists[setting::WBMode] = modes;
        camera.values = {{setting::WBMode, 3}, {setting::WBAutoType, 2}, {setting::WBFluorescentType, 4}};
        camera.ranges[setting::WBTuneColorTempEx] = d.colour().wBColorTemp;
        camera.ranges[setting::WBTuneColorAdjust] = d.colour().wBColorAdjust;
        camera.valueRanges = {setting::WBTuneColorTempEx, setting::WBTuneColorAdjust};
    }
    std::unique_ptr<WhiteBalanceVC> open(bool big = false)
    {
        auto d = makeSettingDialog<WhiteBalanceVC>(layoutName(whiteBalanceDialog(), big), context, clock);
        d->show();
        return d;
    }
    static RangeStepperView& stepper(const WhiteBalanceVC::Range& r) { return *r.display.stepper; }
    // Two clicks of `arrow`, the second before the first one's read-back.
    void twoQuickClicks(std::int32_t s, StepperArrow arrow, double from, double written)
    {
        auto& r = s == setting::WBTuneColorTempEx ? model->edit().colour().wBColorTemp
                                                  : model->edit().colour().wBColorAdjust;
        r.currValue = from;
        camera.ranges[s] = r;
        auto d = open();
        const auto& control = s == setting::WBTuneColorTempEx ? d->colourTemperature() : d->greenMagenta();
        camera.holdNextWrite();
        stepper(control).arrow(arrow).sendAction();
        ASSERT_TRUE(camera.heldWriteStarted());
        stepper(control).arrow(arrow).sendAction();
        camera.releaseWrite();
        runUntilCalls(4);
        const std::string w = "range " + std::to_string(s) + "=" + std::to_string(std::int32_t(written));
        EXPECT_EQ(writes("range"), (std::vector<std::string> {w, w}));
        expectUndo(s, std::int32_t(written));
        expectUndo(s, std::int32_t(from));
        EXPECT_EQ(r.currValue, written);
        EXPECT_EQ(posted, 0);
    }
    // A drag's change event: the slider at `position`, its action sent.
    static void slide(const WhiteBalanceVC::Range& r, double position)
    {
        stepper(r).slider().setValue(position);
        stepper(r).slider().sendAction();
    }
    static void runMainQueue()
    {
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(1));
    }
    // After the sliders' pause: the camera's calls settled.
    void afterThePause()
    {
        clock.advanceTo(clock.now() + 1s);
        runMainQueue();
        for (int i = 0; i < 20; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    }
    // The two fine controls' entries hold the model's value as a double; the
    // list settings' their index.
    void expectUndo(std::int32_t cap, double before)
    {
        const ChangeRecord r = takeUndo();
        EXPECT_EQ(r.Cap, cap);
        if (cap == setting::WBTuneColorTempEx || cap == setting::WBTuneColorAdjust)
            EXPECT_EQ(std::any_cast<double>(r.Value), before);
        else
            EXPECT_EQ(std::any_cast<std::int32_t>(r.Value), static_cast<std::int32_t>(before));
        EXPECT_EQ(r.notificationName, "undoWBNotif");
    }
};

} // namespace

TEST_F(WhiteBalanceView, EachModeBringsItsSubControls)
{
    auto d = open();
    EXPECT_TRUE(d->kelvinView().isVisible());
    EXPECT_FALSE(d->autoView().isVisible());
    EXPECT_FALSE(d->commentView().isVisible());
    EXPECT_EQ(d->colourTemperature().display.value->text(), "5000K");
    // The sliders carry the camera's values; the fine tune's runs from its upper end.
    const CustomSlider& kelvin = stepper(d->colourTemperature()).slider();
    EXPECT_EQ(std::tuple(kelvin.minValue(), kelvin.maxValue(), kelvin.value()), std::tuple(2500.0, 10000.0, 5000.0));
    model->edit().colour().wBColorAdjust.currValue = 20;
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(1);
    posted = 0;
    const CustomSlider& fine = stepper(d->greenMagenta()).slider();
    EXPECT_EQ(std::tuple(fine.minValue(), fine.maxValue(), fine.value(), fine.numberOfTickMarks()),
        std::tuple(0.0, 48.0, 28.0, 49));
    EXPECT_TRUE(kelvin.isDrawNOTickMark && fine.isDrawNOTickMark);
    model->edit().colour().wBColorAdjust.currValue = 24;
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(1);
    posted = 0;
    EXPECT_EQ(d->greenMagenta().display.value->text(), "0.0");
    EXPECT_EQ(d->greenMagenta().display.minimum->text(), "M6.0");
    EXPECT_EQ(d->currentNameLabel().text(), "IDS_WHITEBALANCEVC_COLOR_TEMPERATUURE");
    EXPECT_EQ(d->grid().cellButton(3).imageName(), "black_color_temperature_setting");
    EXPECT_EQ(d->grid().cellButton(1).toolTip().toStdString(), "IDS_WHITEBALANCE_SUNNY");

    const std::pair<std::int32_t, const char*> modes[] = {{0, "auto"}, {2, "fluorescent"}, {4, "preset"}, {1, "none"}};
    for (const auto& [index, what] : modes) {
        SCOPED_TRACE(what);
        model->edit().colour().wBSettingCurrentIndex = index;
        posted = 0;
        center().post(std::string(Constants::updateUINotif));
        runUntilPosted(1);
        EXPECT_EQ(d->autoView().isVisible(), index == 0);
        EXPECT_EQ(d->fluorescentView().isVisible(), index == 2);
        EXPECT_FALSE(d->kelvinView().isVisible());
        // The green-magenta fine tune stands in every mode.
        EXPECT_TRUE(d->greenMagenta().display.stepper->isVisible());
        EXPECT_EQ(d->commentView().isVisible(), index == 4);
        EXPECT_EQ(d->commentTextField().text(), index == 4 ? "Studio strobes" : "");
    }
    EXPECT_TRUE(d->autoRadio(0).isOn()); // the camera's value 2
    EXPECT_TRUE(d->flourenceRadio(4).isOn());
    EXPECT_TRUE(writes().empty());
}

// Seven lamp radios: a longer list shows its first seven, passes each further
// entry over with a line, and a position past them turns every radio off.
TEST_F(WhiteBalanceView, ALampListLongerThanTheRadiosShowsItsFirstSeven)
{
    model->edit().colour().wBSettingCurrentIndex = 2;
    model->edit().colour().wBFluorescentArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"SodiumVapor",
        "WarmWhite", "White", "CoolWhite", "DayWhite", "Daylight", "HiTempMercuryVapor", "White", "Daylight"});
    model->edit().colour().wBFluorescentTypeCurrentIndex = 8;
    const CapturedLog log;
    auto d = open();
    const auto radioLines = [&] {
        return std::count(log.lines.begin(), log.lines.end(), std::pair(applog::Level::output, std::string("Radio")));
    };
    const auto perRefresh = radioLines();
    EXPECT_GE(perRefresh, 2);
    EXPECT_EQ(perRefresh % 2, 0) << "two entries past the radios, at every refresh";
    for (std::size_t i = 0; i < kFluorescentChoices; ++i) {
        EXPECT_TRUE(d->flourenceRadio(i).isVisible()) << i;
        EXPECT_FALSE(d->flourenceRadio(i).isOn()) << i;
    }
    EXPECT_EQ(d->flourenceRadio(6).title(), "   IDS_WHITEBALANCEVC_FLOURENCE_RADIO_CONTROL7");
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(1);
    EXPECT_EQ(radioLines(), perRefresh + 2);
}

// The marker on the knob: a pane opened on another mode draws it on neither
// slider, the colour temperature's cell turns it on for both (and nothing
// turns it off again); the bars go crosswise at both sizes.
TEST_F(WhiteBalanceView, TheKelvinMarkerFollowsTheModeAndTheBarsGoCrosswise)
{
    const auto marks = [](const WhiteBalanceVC& d) {
        return std::pair {stepper(d.colourTemperature()).slider().isKelvinDrawDownArrow,
            stepper(d.greenMagenta()).slider().isKelvinDrawDownArrow};
    };
    EXPECT_EQ(marks(*open()), std::pair(true, true));
    model->edit().colour().wBSettingCurrentIndex = 1;
    auto d = open();
    EXPECT_EQ(marks(*d), std::pair(false, false));
    const std::pair<std::int32_t, std::pair<bool, bool>> refreshes[] = {{3, {true, true}}, {1, {true, true}}};
    for (const auto& [index, expected] : refreshes) {
        model->edit().colour().wBSettingCurrentIndex = index;
        posted = 0;
        center().post(std::string(Constants::updateUINotif));
        runUntilPosted(1);
        EXPECT_EQ(marks(*d), expected) << index;
    }
    for (bool big : {false, true}) {
        auto w = open(big);
        EXPECT_EQ(stepper(w->colourTemperature()).slider().barColor,
            big ? Palette::Color_Slider_150() : Palette::Color_Slider());
        EXPECT_EQ(stepper(w->greenMagenta()).slider().barColor,
            big ? Palette::ColorTemp_Slider_150() : Palette::ColorTemp_Slider());
    }
}

// An unreadable mode marks the first cell; a mode no image stands for has
// its cell hidden, keeping the others' places.
TEST_F(WhiteBalanceView, AnUnreadableModeMarksTheFirstAndAnUnknownOneIsHidden)
{
    model->edit().colour().wBSettingCurrentIndex = -1;
    auto d = open();
    ASSERT_TRUE(d->selected());
    EXPECT_EQ(d->selected()->value, 0);
    EXPECT_TRUE(d->grid().cellButton(0).isOn());
    EXPECT_EQ(d->grid().cellButton(0).imageName(), "WBAutoBlack");

    const bridge::TitleList modes {"Auto", "--", "Sunny"};
    model->edit().colour().wBSettingsArray = std::make_shared<bridge::TitleList>(modes);
    model->edit().colour().wBSettingCurrentIndex = 2;
    d = open();
    ASSERT_EQ(d->grid().cellCount(), 3u);
    EXPECT_TRUE(d->grid().cellButton(1).isHidden());
    EXPECT_EQ(d->grid().cellButton(1).title(), "");
    EXPECT_EQ(d->grid().cellButton(1).toolTip().toStdString(), "IDS_WHITEBALANCE_AUTO");
    EXPECT_FALSE(d->grid().cellButton(2).isHidden());
    EXPECT_TRUE(d->grid().cellButton(2).isOn());
}

// The sub-title names the camera's mode, and nothing once the camera is gone.
TEST_F(WhiteBalanceView, WithoutACameraTheSubTitleNamesNoMode)
{
    auto d = open();
    ASSERT_FALSE(d->currentNameLabel().text().empty());
    model.reset();
    d->updateUI();
    runUntilPosted(0);
    EXPECT_EQ(d->currentNameLabel().text(), "");
}

TEST_F(WhiteBalanceView, AModeCellAndTheChoicesWriteTheirSettings)
{
    auto d = open();
    d->grid().cellButton(0).sendAction();
    runUntilPosted(1);
    EXPECT_EQ(writes().back(), "enum 8=0");
    expectUndo(setting::WBMode, 3);
    EXPECT_TRUE(d->autoView().isVisible());
    // The sub-choices post nothing: the write, its read and the redraw.
    std::size_t calls = camera.log().size();
    d->autoRadio(2).sendAction();
    runUntilCalls(calls += 2);
    EXPECT_EQ(writes("uint").back(), "uint 9=1");
    expectUndo(setting::WBAutoType, 2);
    EXPECT_TRUE(d->autoRadio(2).isOn());
    d->flourenceRadio(6).sendAction();
    runUntilCalls(calls += 2);
    EXPECT_EQ(writes().back(), "enum 10=6");
    expectUndo(setting::WBFluorescentType, 4);
    EXPECT_TRUE(d->flourenceRadio(6).isOn());
    EXPECT_EQ(posted, 1);
}

TEST_F(WhiteBalanceView, ArrowsStepTheCamerasGridAndUndoKeepsTheValueNotTheStep)
{
    auto d = open();
    stepper(d->colourTemperature()).arrow(StepperArrow::rightDouble).sendAction();
    runUntilCalls(2);
    EXPECT_EQ(writes("range").back(), "range 12=5030");
    expectUndo(setting::WBTuneColorTempEx, 5000);
    stepper(d->greenMagenta()).arrow(StepperArrow::left).sendAction(); // towards magenta
    runUntilCalls(4);
    EXPECT_EQ(writes("range").back(), "range 13=25");
    expectUndo(setting::WBTuneColorAdjust, 24);
    EXPECT_EQ(d->greenMagenta().display.value->text(), "M0.25");
    EXPECT_EQ(posted, 0); // no notification
}

// A second click before the first one's read-back steps from the same
// model value and writes it again; its undo entry holds what the first one
// read back.
TEST_F(WhiteBalanceView, TwoQuickArrowClicksBeforeTheReadBackWriteTheSameValue)
{
    twoQuickClicks(setting::WBTuneColorTempEx, StepperArrow::right, 5000, 5010);
}

TEST_F(WhiteBalanceView, TwoQuickFineTuneClicksFromTwentyEndAtTwentyOne)
{
    twoQuickClicks(setting::WBTuneColorAdjust, StepperArrow::left, 20, 21);
}

// The fine tune's arrow from 20: the redo list emptied, one undo entry with
// the value before, 21 written; arrows whose rule fails write nothing even
// when their action comes all the same.
TEST_F(WhiteBalanceView, AnArrowWritesAtOnceWithItsUndoEntryAndOneThatMayNotStepWritesNothing)
{
    model->edit().colour().wBColorAdjust.currValue = 20;
    auto d = open();
    stacks.registerRedo(setting::WBTuneColorAdjust, 19.0, "undoWBNotif");
    stepper(d->greenMagenta()).arrow(StepperArrow::left).sendAction();
    runUntilCalls(2);
    EXPECT_EQ(writes("range"), (std::vector<std::string> {"range 13=21"}));
    EXPECT_EQ(stacks.redoCount(), 0u);
    expectUndo(setting::WBTuneColorAdjust, 20);
    EXPECT_EQ(stacks.undoCount(), 0u);

    model->edit().colour().wBColorTemp.currValue = 10000;
    model->edit().colour().wBColorAdjust.currValue = 48;
    d = open();
    for (StepperArrow a : {StepperArrow::right, StepperArrow::rightDouble})
        stepper(d->colourTemperature()).arrow(a).sendAction();
    for (StepperArrow a : {StepperArrow::left, StepperArrow::leftDouble})
        stepper(d->greenMagenta()).arrow(a).sendAction();
    runMainQueue();
    EXPECT_EQ(writes("range").size(), 1u);
    EXPECT_EQ(stacks.undoCount(), 0u);
}

// The colour-temperature arrows by their rules at and near the lower bound:
// one that may not step is disabled at 0.4 on the normal colour; a double
// step from a value off the camera's grid is not held to the bound.
TEST_F(WhiteBalanceView, TheColourTemperatureArrowsNearTheLowerBound)
{
    struct Case {
        double value;
        bool left;
        bool leftDouble;
        const char* leftDoubleWrites;
    };
    const Case cases[] = {{2500, false, false, nullptr}, {2520, true, false, nullptr},
        {2530, true, true, "range 12=2500"}, {2525.5, true, true, "range 12=2495"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        model->edit().colour().wBColorTemp.currValue = c.value;
        auto d = open();
        const RangeStepperView& s = stepper(d->colourTemperature());
        for (const auto& [arrow, on] :
            {std::pair {StepperArrow::left, c.left}, {StepperArrow::leftDouble, c.leftDouble},
                {StepperArrow::right, true}, {StepperArrow::rightDouble, true}}) {
            EXPECT_EQ(s.arrow(arrow).isEnabled(), on);
            EXPECT_EQ(shutterapertest::opacityOf(s.arrow(arrow)), on ? 1.0 : 0.4);
            if (!on) {
                EXPECT_EQ(s.arrow(arrow).background(), Palette::buttonNormalColor());
            }
        }
        if (!c.leftDoubleWrites)
            continue;
        const std::size_t calls = camera.log().size();
        s.arrow(StepperArrow::leftDouble).sendAction();
        runUntilCalls(calls + 2);
        EXPECT_EQ(writes("range").back(), c.leftDoubleWrites);
    }
}

// The fine tune's arrows at its ends: towards green from 0, 2 and 3,
// towards magenta from 45 and 46.
TEST_F(WhiteBalanceView, TheFineTuneArrowsNearItsEnds)
{
    struct Case {
        double value;
        std::array<bool, 4> enabled; // left, left double, right, right double
        StepperArrow press;
        const char* writes;
        const char* label;
    };
    const Case cases[] = {{0, {true, true, false, false}, StepperArrow::left, "range 13=1", "G6.0"},
        {2, {true, true, true, false}, StepperArrow::right, "range 13=1", "G5.5"},
        {3, {true, true, true, true}, StepperArrow::rightDouble, "range 13=0", "G5.25"},
        {45, {true, true, true, true}, StepperArrow::leftDouble, "range 13=48", "M5.25"},
        {46, {true, false, true, true}, StepperArrow::left, "range 13=47", "M5.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        model->edit().colour().wBColorAdjust.currValue = c.value;
        auto d = open();
        const RangeStepperView& s = stepper(d->greenMagenta());
        EXPECT_EQ(d->greenMagenta().display.value->text(), c.label);
        for (std::size_t i = 0; i < kStepperArrows.size(); ++i) {
            EXPECT_EQ(s.arrow(kStepperArrows[i]).isEnabled(), c.enabled[i]) << i;
            EXPECT_EQ(shutterapertest::opacityOf(s.arrow(kStepperArrows[i])), c.enabled[i] ? 1.0 : 0.4) << i;
        }
        const std::size_t calls = camera.log().size();
        s.arrow(c.press).sendAction();
        runUntilCalls(calls + 2);
        EXPECT_EQ(writes("range").back(), c.writes);
    }
    EXPECT_EQ(model->colour().wBColorAdjust.currValue, 47);
    EXPECT_EQ(stepper(open()->greenMagenta()).slider().value(), 1);
}

// Each slider waits on its own: a move of the other in its pause neither
// drops nor delays its write, so no shown value is left unwritten.
TEST_F(WhiteBalanceView, EachSliderWaitsOnItsOwn)
{
    auto d = open();
    slide(d->colourTemperature(), 5100);
    slide(d->colourTemperature(), 5200);
    clock.advanceTo(400ms);
    slide(d->greenMagenta(), 0); // the magenta end
    EXPECT_EQ(d->greenMagenta().display.value->text(), "M6.0");
    clock.advanceTo(900ms);
    runMainQueue();
    runUntilCalls(2);
    EXPECT_EQ(writes("range"), (std::vector<std::string> {"range 12=5200"})) << "its own pause ended";
    afterThePause();
    runUntilCalls(4);
    EXPECT_EQ(writes("range"), (std::vector<std::string> {"range 12=5200", "range 13=48"}));
    expectUndo(setting::WBTuneColorAdjust, 24);
    expectUndo(setting::WBTuneColorTempEx, 5100);
    expectUndo(setting::WBTuneColorTempEx, 5000);
    EXPECT_EQ(stacks.undoCount(), 0u);

    // The other way round: the fine tune's move is written too.
    const std::size_t calls = camera.log().size();
    slide(d->greenMagenta(), 40);
    EXPECT_EQ(d->greenMagenta().display.value->text(), "G4.0");
    slide(d->colourTemperature(), 6000);
    afterThePause();
    runUntilCalls(calls + 4);
    const auto all = writes("range");
    EXPECT_EQ(std::vector<std::string>(all.begin() + 2, all.end()),
        (std::vector<std::string> {"range 13=8", "range 12=6000"}));
}

// The pane goes with its window: a slider write still waiting for its pause
// goes to the camera when the pause runs out, once, not as the pane goes;
// its answer back on the main thread still says so on standard output.
TEST_F(WhiteBalanceView, AClosedPanesWaitingSliderWriteGoesWhenThePauseRunsOut)
{
    auto d = open();
    const CapturedLog log;
    slide(d->greenMagenta(), 10);
    d->hide();
    d.reset();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    EXPECT_TRUE(writes("range").empty());
    afterThePause();
    runUntilCalls(2);
    EXPECT_EQ(writes("range"), (std::vector<std::string> {"range 13=38"}));
    afterThePause();
    EXPECT_EQ(writes("range").size(), 1u);
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(),
                  std::pair(solvane::applog::Level::output, std::string(" main called  -------->"))),
        1);
}

// A drag keeps the slider's value as it is: the model and the text follow
// it at once (the text from the main queue), each moving event leaves an
// undo entry, and the camera gets the slider's integer value once, after the
// pause.
TEST_F(WhiteBalanceView, AColourTemperatureDragKeepsItsValueAndWritesItsWholeKelvinOnce)
{
    auto d = open();
    stacks.clearAll();
    slide(d->colourTemperature(), 4987.6);
    EXPECT_EQ(model->colour().wBColorTemp.currValue, 4987.6);
    EXPECT_EQ(d->colourTemperature().display.value->text(), "5000K") << "the text waits for the main queue";
    runMainQueue();
    EXPECT_EQ(d->colourTemperature().display.value->text(), "4988K");
    EXPECT_EQ(stepper(d->colourTemperature()).slider().value(), 4987.6);
    for (int i = 1; i <= 9; ++i)
        slide(d->colourTemperature(), 4987.6 + i);
    slide(d->colourTemperature(), 4996.6); // no move: no entry
    EXPECT_EQ(stacks.undoCount(), 10u);
    afterThePause();
    runUntilCalls(2);
    EXPECT_EQ(writes("range"), (std::vector<std::string> {"range 12=4996"}));
    EXPECT_EQ(stacks.undoCount(), 10u) << "the write after the pause adds none";
    // Newest first: each entry holds the value before its move, fraction kept.
    expectUndo(setting::WBTuneColorTempEx, 4995.6);
    for (int i = 0; i < 8; ++i)
        takeUndo();
    expectUndo(setting::WBTuneColorTempEx, 5000.0);
}

// The fine tune's slider runs from magenta: position 10 is M3.5 at once and
// 38 reaches the camera after the pause, once for three moves; a drag from
// 20 over 21, 22 and 23 leaves an entry per position passed. A position
// between two leaves the knob there and the camera rangeUpper less its
// integer position.
TEST_F(WhiteBalanceView, TheFineTuneSliderRunsFromMagentaAndWritesAfterThePause)
{
    model->edit().colour().wBColorAdjust.currValue = 20;
    auto d = open();
    stacks.clearAll();
    for (double position : {27.0, 26.0, 25.0})
        slide(d->greenMagenta(), position);
    EXPECT_EQ(d->greenMagenta().display.value->text(), "G0.25");
    expectUndo(setting::WBTuneColorAdjust, 22);
    expectUndo(setting::WBTuneColorAdjust, 21);
    expectUndo(setting::WBTuneColorAdjust, 20);
    for (double position : {30.0, 20.0, 10.0})
        slide(d->greenMagenta(), position);
    EXPECT_EQ(d->greenMagenta().display.value->text(), "M3.5");
    EXPECT_EQ(model->colour().wBColorAdjust.currValue, 38);
    EXPECT_EQ(stepper(d->greenMagenta()).slider().value(), 10);
    afterThePause();
    runUntilCalls(2);
    EXPECT_EQ(writes("range"), (std::vector<std::string> {"range 13=38"}));
    EXPECT_EQ(stacks.undoCount(), 3u);

    slide(d->greenMagenta(), 10.3);
    EXPECT_DOUBLE_EQ(model->colour().wBColorAdjust.currValue, 37.7);
    EXPECT_EQ(d->greenMagenta().display.value->text(), "M3.25");
    EXPECT_DOUBLE_EQ(stepper(d->greenMagenta()).slider().value(), 10.3);
    afterThePause();
    runUntilCalls(4);
    EXPECT_EQ(writes("range").back(), "range 13=38");
}

// A key on the colour-temperature slider is 10 K from the model's value,
// whatever step the slider took: up unless the slider went below the model,
// so a key whose change leaves the slider on the model's value (at a bound)
// is a step up; held to the bounds, one undo entry when the value moves. The
// fine tune keeps the slider's own step, one position.
TEST_F(WhiteBalanceView, AKeyStepsTheColourTemperatureTenKelvinFromTheModelsValue)
{
    struct Case {
        double from;
        Qt::Key key;
        double to;
    };
    const Case cases[] = {{5000, Qt::Key_Right, 5010}, {5000, Qt::Key_Down, 4990}, {5000, Qt::Key_Home, 4990},
        {5000, Qt::Key_End, 5010}, {9995, Qt::Key_Up, 10000}, {10000, Qt::Key_Up, 10000}, {2500, Qt::Key_Left, 2510},
        {2505, Qt::Key_Left, 2500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        model->edit().colour().wBColorTemp.currValue = c.from;
        auto d = open();
        stacks.clearAll();
        QTest::keyClick(&stepper(d->colourTemperature()).slider(), c.key);
        EXPECT_EQ(model->colour().wBColorTemp.currValue, c.to);
        EXPECT_EQ(stepper(d->colourTemperature()).slider().value(), c.to);
        EXPECT_EQ(stacks.undoCount(), c.from == c.to ? 0u : 1u);
    }
    // At the upper bound the key writes the bound again after the pause.
    afterThePause();
    model->edit().colour().wBColorTemp.currValue = 10000;
    auto d = open();
    std::size_t calls = camera.log().size();
    QTest::keyClick(&stepper(d->colourTemperature()).slider(), Qt::Key_Up);
    afterThePause();
    runUntilCalls(calls += 2);
    EXPECT_EQ(writes("range").back(), "range 12=10000");

    for (const auto& [key, to, label] : {std::tuple {Qt::Key_Right, 23, "G0.25"}, {Qt::Key_Left, 24, "0.0"},
             {Qt::Key_End, 0, "G6.0"}, {Qt::Key_Home, 48, "M6.0"}}) {
        QTest::keyClick(&stepper(d->greenMagenta()).slider(), key);
        EXPECT_EQ(model->colour().wBColorAdjust.currValue, to) << key;
        EXPECT_EQ(d->greenMagenta().display.value->text(), label) << key;
    }
    afterThePause();
    runUntilCalls(calls + 2);
    EXPECT_EQ(writes("range").back(), "range 13=48");
}

// A value past the range's top leaves both sliders doing nothing.
TEST_F(WhiteBalanceView, AValuePastTheTopLeavesTheSlidersStill)
{
    auto d = open();
    model->edit().colour().wBColorTemp.currValue = 10100;
    model->edit().colour().wBColorAdjust.currValue = 49;
    slide(d->colourTemperature(), 5100);
    slide(d->greenMagenta(), 10);
    QTest::keyClick(&stepper(d->greenMagenta()).slider(), Qt::Key_Right);
    EXPECT_EQ(model->colour().wBColorTemp.currValue, 10100);
    EXPECT_EQ(model->colour().wBColorAdjust.currValue, 49);
    EXPECT_EQ(stacks.undoCount(), 0u);
    clock.advanceTo(std::chrono::seconds(2));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    EXPECT_TRUE(writes("range").empty());
}

// The undo observer comes with the loading only: a pane shown again after
// it disappeared no longer hears undo.
TEST_F(WhiteBalanceView, UndoIsObservedFromTheLoadingUntilTheFirstDisappearance)
{
    auto d = open();
    d->hide();
    d->show();
    model->edit().colour().wBColorTemp.currValue = 6500;
    posted = 0;
    center().post(std::string(Constants::undoWBNotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(d->colourTemperature().display.value->text(), "5000K");
}

TEST_F(WhiteBalanceView, UndoRedrawsAndTellsTheOthers)
{
    auto d = open();
    model->edit().colour().wBColorTemp.currValue = 6500;
    posted = 0;
    center().post(std::string(Constants::undoWBNotif));
    runUntilPosted(1);
    EXPECT_EQ(d->colourTemperature().display.value->text(), "6500K");
    EXPECT_TRUE(writes("range").empty());
}

// Every automatic and lamp title has its room at both sizes: the pane is as
// wide as its longest choice asks, and the colour temperature is named once.
// A camera whose automatic type cannot be read leaves the three automatic
// radios as they were and the pane at the width it wanted: opened so, it
// keeps its loading width; after a readable type, that type's mark and width.
TEST_F(WhiteBalanceView, AnUnreadableAutomaticTypeKeepsTheRadiosAndThePanesWidth)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        appDelegateDouble.view150 = big;
        model->edit().colour().wBSettingCurrentIndex = 0;
        model->edit().colour().wBAutoTypeCurrentIndex = -1;
        auto d = open(big);
        d->layout()->activate();
        EXPECT_EQ(d->width(), big ? 477 : 318);

        model->edit().colour().wBAutoTypeCurrentIndex = 2;
        d->updateUI();
        runUntilPosted(0);
        d->layout()->activate();
        const int readable = d->width();
        EXPECT_GT(readable, big ? 477 : 318);
        model->edit().colour().wBAutoTypeCurrentIndex = -1;
        d->updateUI();
        runUntilPosted(0);
        d->layout()->activate();
        EXPECT_EQ(d->width(), readable);
        EXPECT_EQ(d->autoRadio(0).imageName(), settingpane::radioImage(true));
        EXPECT_TRUE(d->autoRadio(0).isOn());
    }
    appDelegateDouble.view150 = false;
}

TEST_F(WhiteBalanceView, ChoicesFitAndTheColourTemperatureIsNamedOnce)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        appDelegateDouble.view150 = big;
        for (std::int32_t index : {0, 2}) {
            model->edit().colour().wBSettingCurrentIndex = index;
            auto d = open(big);
            d->layout()->activate();
            const std::size_t count = index == 0 ? kAutoChoices.size() : kFluorescentChoices;
            for (std::size_t i = 0; i < count; ++i) {
                const NSButton_Hover& b = index == 0 ? d->autoRadio(i) : d->flourenceRadio(i);
                QFont f = b.font();
                f.setPointSizeF(b.titleFontSize());
                f.setWeight(QFont::Medium);
                // The radio mark and its gaps take 24 on the left, the inset 6 on the right.
                const int needed = QFontMetrics(f).horizontalAdvance(QString::fromStdString(b.title())) + 30;
                EXPECT_LE(needed, b.width()) << b.title();
            }
        }
        model->edit().colour().wBSettingCurrentIndex = 3;
        auto d = open(big);
        const QString name = QString::fromStdString(context.text("IDS_WHITEBALANCEVC_COLOR_TEMPERATUURE"));
        int shown = 0;
        for (const QLabel* l : d->findChildren<QLabel*>())
            shown += l->isVisible() && l->text() == name;
        EXPECT_EQ(shown, 2) << "the mode's name and the control's heading";
        EXPECT_TRUE(d->kelvinView().isVisible());
    }
}

// The pane takes its mode's width, 318 (477 at 150 %) without sub-choices
// and 376 (564) for colour temperature; the fine-tune row fits inside it.
TEST_F(WhiteBalanceView, ThePaneTakesItsModesWidth)
{
    for (bool big : {false, true})
        for (const auto& [index, wide] : {std::pair {1, big ? 477 : 318}, {3, big ? 564 : 376}, {4, big ? 477 : 318}}) {
            SCOPED_TRACE(std::to_string(index) + (big ? " at 150 %" : ""));
            appDelegateDouble.view150 = big;
            model->edit().colour().wBSettingCurrentIndex = index;
            auto d = open(big);
            d->layout()->activate();
            EXPECT_EQ(d->width(), wide);
            const RangeStepperView& fine = stepper(d->greenMagenta());
            const QPoint right = fine.mapTo(d.get(), QPoint(fine.width(), 0));
            EXPECT_LE(right.x(), d->width() - d->box().layout()->contentsMargins().right());
            const QPoint knobEnd = fine.slider().mapTo(d.get(), QPoint(fine.slider().width(), 0));
            EXPECT_LT(knobEnd.x(), fine.arrow(StepperArrow::right).mapTo(d.get(), QPoint()).x());
        }
    appDelegateDouble.view150 = false;
}

TEST_F(WhiteBalanceView, TheArrowsAreStyledAndARefreshPutsThemOff)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        appDelegateDouble.view150 = big;
        auto d = open(big);
        stepper(d->greenMagenta()).arrow(StepperArrow::left).setOn(true);
        d->updateUI();
        runUntilPosted(0);
        settingpanetest::expectStyledArrows(stepper(d->colourTemperature()), 2);
        settingpanetest::expectStyledArrows(stepper(d->greenMagenta()), 2);
    }
    appDelegateDouble.view150 = false;
}

TEST_F(WhiteBalanceView, AtBothSizes)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    for (const auto& [index, name] : {std::pair {3, "-kelvin"}, {0, "-auto"}, {2, "-fluorescent"}, {1, "-sunny"}})
        for (bool big : {false, true}) {
            model->edit().colour().wBSettingCurrentIndex = index;
            appDelegateDouble.view150 = big;
            auto d = open(big);
            EXPECT_TRUE(screens::save(*d, d->nibName() + name));
        }
}
