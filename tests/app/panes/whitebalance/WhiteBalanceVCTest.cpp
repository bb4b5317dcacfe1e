// The white-balance dialog on the frame against a logging camera: a mode
// cell writes the mode, a mode brings its sub-controls, the automatic and
// lamp-type choices write their values, the colour temperature and the
// green-magenta fine tune step and slide with the value before for undo,
// each slider on its own wait; drawn at 100 % and 150 % into build/screens/.
#include "app/panes/whitebalance/view/WhiteBalanceVC.h"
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
    }
    std::unique_ptr<WhiteBalanceVC> open(bool big = false)
    {
        auto d = makeSettingDialog<WhiteBalanceVC>(layoutName(whiteBalanceDialog(), big), context, clock);
        d->show();
        return d;
    }
    static RangeStepperView& stepper(const WhiteBalanceVC::Range& r) { return *r.display.stepper; }
    void expectUndo(std::int32_t cap, std::int32_t before)
    {
        const ChangeRecord r = takeUndo();
        EXPECT_EQ(r.Cap, cap);
        EXPECT_EQ(std::any_cast<std::int32_t>(r.Value), before);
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
    EXPECT_EQ(stepper(d->colourTemperature()).slider().value(), 250);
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

// A second click before the first one's answer steps on from the knob, and
// its undo entry holds what the first read back: undo goes back one step at
// a time.
TEST_F(WhiteBalanceView, TwoQuickArrowClicksLeaveAnUndoStepEach)
{
    camera.valueRanges = {setting::WBTuneColorTempEx};
    auto d = open();
    camera.holdNextWrite();
    stepper(d->colourTemperature()).arrow(StepperArrow::right).sendAction();
    ASSERT_TRUE(camera.heldWriteStarted());
    stepper(d->colourTemperature()).arrow(StepperArrow::right).sendAction();
    camera.releaseWrite();
    runUntilCalls(4);
    EXPECT_EQ(writes("range"), (std::vector<std::string> {"range 12=5010", "range 12=5020"}));
    expectUndo(setting::WBTuneColorTempEx, 5010);
    expectUndo(setting::WBTuneColorTempEx, 5000);
    EXPECT_EQ(d->colourTemperature().display.value->text(), "5020K");
    EXPECT_EQ(posted, 0);
}

TEST_F(WhiteBalanceView, EachSliderWaitsOnItsOwnAndEachMoveKeepsItsUndoEntry)
{
    auto d = open();
    const CapturedLog log;
    stepper(d->colourTemperature()).sliderChanged(260);
    EXPECT_EQ(d->colourTemperature().display.value->text(), "5100K"); // follows at once
    stepper(d->colourTemperature()).sliderChanged(270);
    clock.advanceTo(400ms);
    stepper(d->greenMagenta()).sliderChanged(0); // the magenta end; does not drop the other's write
    EXPECT_EQ(d->greenMagenta().display.value->text(), "M6.0");
    clock.advanceTo(900ms);
    runUntilCalls(2);
    clock.advanceTo(1300ms);
    runUntilCalls(4);
    EXPECT_EQ(writes("range"), (std::vector<std::string> {"range 12=5200", "range 13=48"}));
    expectUndo(setting::WBTuneColorAdjust, 24);
    expectUndo(setting::WBTuneColorTempEx, 5100);
    expectUndo(setting::WBTuneColorTempEx, 5000);
    EXPECT_EQ(stacks.undoCount(), 0u);
    // Only the fine tune's pause leaves its line, once its answer is in.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(),
                  std::pair(applog::Level::output, std::string(" main called  -------->"))),
        1);
}

// A key on the colour-temperature slider is 10 K from the model's value,
// Home down and End up; at a bound it stays there and writes it again after
// the pause, with no undo entry. The fine tune's keys keep the slider's own.
TEST_F(WhiteBalanceView, AKeyStepsTheColourTemperatureTenKelvinFromTheModelsValue)
{
    struct Case {
        double from;
        Qt::Key key;
        double to;
    };
    const Case cases[] = {{5000, Qt::Key_Right, 5010}, {5000, Qt::Key_Down, 4990}, {5000, Qt::Key_Home, 4990},
        {5000, Qt::Key_End, 5010}, {10000, Qt::Key_Up, 10000}, {2500, Qt::Key_Left, 2500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        model->edit().colour().wBColorTemp.currValue = c.from;
        auto d = open();
        stacks.clearAll();
        QTest::keyClick(&stepper(d->colourTemperature()).slider(), c.key);
        EXPECT_EQ(model->colour().wBColorTemp.currValue, c.to);
        EXPECT_EQ(stacks.undoCount(), c.from == c.to ? 0u : 1u);
    }
    model->edit().colour().wBColorTemp.currValue = 10000;
    auto d = open();
    QTest::keyClick(&stepper(d->colourTemperature()).slider(), Qt::Key_End);
    QTest::keyClick(&stepper(d->greenMagenta()).slider(), Qt::Key_End);
    EXPECT_EQ(model->colour().wBColorAdjust.currValue, 0); // its far end, back to front
    clock.advanceTo(clock.now() + 1s);
    runUntilCalls(camera.log().size() + 4);
    EXPECT_EQ(writes("range"), (std::vector<std::string> {"range 12=10000", "range 13=0"}));
}

// A value past the range's top leaves both sliders doing nothing.
TEST_F(WhiteBalanceView, AValuePastTheTopLeavesTheSlidersStill)
{
    auto d = open();
    model->edit().colour().wBColorTemp.currValue = 10100;
    model->edit().colour().wBColorAdjust.currValue = 49;
    stepper(d->colourTemperature()).sliderChanged(260);
    stepper(d->greenMagenta()).sliderChanged(10);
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
