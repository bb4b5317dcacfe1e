// The shutter-speed dialog on the frame against a logging camera: arrows and
// the debounced slider write camera indexes on the road, the bulb switch
// writes Bulb and counts its own feature, the duration is handed over with
// its undo entries; drawn at 100 % and 150 % into build/screens/.
#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"
#include "../../shared/BulbHandOverDouble.h"
#include "../settingpane/DialogCameraDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ExposureDetails.h"

#include "DialogFixture.h"
#include "../../shared/CapturedLog.h"
#include "app/shared/Palette.h"

#include "../../../platform/ui/Screens.h"

#include <QTest>

#include <optional>
#include <set>

#include <QGraphicsOpacityEffect>

using namespace std::chrono_literals;
using namespace solvane;
using namespace solvane::shutteraperture;
using namespace solvane::settingpane;
using bridge::DeviceDetails;
using utilities::ChangeRecord;
using utilities::UndoRedoStacks;

namespace {

class ShutterSpeedDialog : public shutterapertest::DialogFixture {
protected:
    ShutterSpeedDialog()
        : DialogFixture({{"IDS_SHUTTERSPEEDVC_TITLE", "Shutter speed"}, {"IDS_SHUTTERSPEEDVC_CHECK_BOX_TITLE", "Bulb"},
              {"IDS_SHUTTERSPEEDVC_EXPOSURE_TIME", "Exposure time"}})
    {
        // The camera's list: 1/8000 1/4000 1/2000 1 2.5 30 Bulb Time.
        auto& d = model->edit();
        d.exposure().shutterSettingsArray = shutterapertest::shutterRows({"1/8000", "1/4000", "1/2000", "1", "2.5", "30"});
        d.exposure().isBulbFound = true;
        d.exposure().shutterBulbIndex = 6;
        d.exposure().isTimeFound = true;
        d.exposure().shutterTimeIndex = 7;
        d.exposure().shutterSettingCurrentIndex = 2;
        d.exposure().bulbMinuteCounter = 0;
        d.exposure().bulbSecondCounter = 59;
        d.exposure().exposureSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"P", "M"});
        d.exposure().exposureSettingCurrentIndex = 1;
        camera.values[1] = 2;
        camera.lists[1] = {"1/8000", "1/4000", "1/2000", "1", "2.5", "30", "Bulb", "Time"};
    }
    std::unique_ptr<ShutterSpeedVC> open(bool big = false)
    {
        auto d = makeSettingDialog<ShutterSpeedVC>(
            layoutName(shutterSpeedDialog(), big), context, handed, bridgeFlicker, clock);
        d->show();
        return d;
    }

    BulbHandOverDouble handed;
};

} // namespace

TEST_F(ShutterSpeedDialog, OpeningShowsTheSpeedItsRangeAndTheDuration)
{
    const CapturedLog log;
    auto d = open();
    EXPECT_EQ(d->shutterValueLabel().text(), "1/2000");
    EXPECT_EQ(d->shutterMinValueLabel().text(), "1/8000");
    EXPECT_EQ(d->shutterMaxValueLabel().text(), "30");
    EXPECT_EQ(d->titleLabel().text(), "Shutter speed (1/8000 - 30)");
    EXPECT_EQ(d->stepper().slider().value(), 2);
    EXPECT_TRUE(d->stepper().slider().isDrawNOTickMark);
    EXPECT_FALSE(d->checkBox().isOn());
    EXPECT_FALSE(d->minuteBox().field().isEditable()); // an ordinary speed: no duration entry
    EXPECT_TRUE(d->stepper().slider().isEnabled());
    EXPECT_EQ(d->secondBox().value(), 59);
    EXPECT_EQ(handed.seconds, 59u);
    EXPECT_EQ(handed.bulbs, std::vector<bool> {false});
    EXPECT_TRUE(writes().empty());
    // The loading's one line, quoted, on standard output; a refresh adds none.
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(1);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(),
                  std::pair(solvane::applog::Level::output, std::string("\"Slider\""))),
        1);
}

TEST_F(ShutterSpeedDialog, ArrowsWriteTheCameraIndexAndRegisterUndo)
{
    // Bulb sits between the list's entries at camera index 3: 0 1 2 | 4 5 6.
    auto& list = *model->edit().exposure().shutterSettingsArray;
    for (std::size_t i = 3; i < list.size(); ++i)
        list[i][std::string(Constants::shutterIndexKey)] = std::to_string(i + 1);
    model->edit().exposure().shutterBulbIndex = 3;
    auto d = open();
    d->stepper().arrow(StepperArrow::right).sendAction();
    runUntilPosted(1);
    // From camera index 4 the double arrow goes three camera indexes back, to 1
    // (not three entries of the list, which would be 0).
    d->stepper().arrow(StepperArrow::leftDouble).sendAction();
    runUntilPosted(2);
    EXPECT_EQ(writes(), (std::vector<std::string> {"enum 1=4", "enum 1=1"}));
    EXPECT_EQ(usage, (std::vector<std::int32_t> {11505, 11505}));
    const ChangeRecord second = takeUndo();
    EXPECT_EQ(second.Cap, 1);
    EXPECT_EQ(std::any_cast<std::int32_t>(second.Value), 4);
    EXPECT_EQ(second.notificationName, "undoShutterNotif");
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 2);
}

// A burst writes once after the pause; each move is undone on its own.
// A write reads the list back with the index: a camera whose list changed
// shows its own text for the index it answers; a read it refuses leaves an
// empty list and "-".
TEST_F(ShutterSpeedDialog, AWriteReadsTheListBackWithTheIndex)
{
    auto d = open();
    camera.lists[1] = {"Time", "1/2000", "1/1000", "1/500", "1/250", "Bulb"};
    d->stepper().arrow(StepperArrow::right).sendAction(); // writes camera index 3
    runUntilPosted(1);
    EXPECT_EQ(d->shutterValueLabel().text(), "1/500");
    EXPECT_EQ(d->shutterMaxValueLabel().text(), "1/250");
    const auto& e = model->exposure();
    EXPECT_EQ(e.shutterSettingsArray.value()->size(), 4u);
    EXPECT_TRUE(e.isBulbFound);
    EXPECT_EQ(e.shutterBulbIndex, 5);
    EXPECT_TRUE(e.isTimeFound);
    EXPECT_EQ(e.shutterTimeIndex, 0);

    camera.lists[1] = {};
    camera.accept = false;
    camera.values.erase(1);
    d->stepper().arrow(StepperArrow::right).sendAction();
    runUntilPosted(2);
    EXPECT_EQ(d->shutterValueLabel().text(), "-");
    EXPECT_TRUE(model->exposure().shutterSettingsArray.value()->empty());
    EXPECT_FALSE(model->exposure().isBulbFound);
}

TEST_F(ShutterSpeedDialog, ASliderBurstWritesOnceAndEachMoveKeepsItsUndoEntry)
{
    auto d = open();
    d->stepper().sliderChanged(3);
    EXPECT_EQ(d->shutterValueLabel().text(), "1\""); // follows at once
    clock.advanceTo(500ms);
    d->stepper().sliderChanged(4);
    clock.advanceTo(1200ms); // 0.7 s after the last move: still waiting
    EXPECT_TRUE(writes().empty());
    clock.advanceTo(1400ms);
    runUntilPosted(1);
    EXPECT_EQ(writes(), std::vector<std::string> {"enum 1=4"});
    ASSERT_EQ(stacks.undoCount(), 2u);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 3);
    const ChangeRecord first = takeUndo();
    EXPECT_EQ(first.Cap, 1);
    EXPECT_EQ(std::any_cast<std::int32_t>(first.Value), 2);
    EXPECT_EQ(first.notificationName, "undoShutterNotif");
    EXPECT_EQ(d->shutterValueLabel().text(), "2.5\"");
}

// A slider reporting the stop it already shows leaves its undo entry all the same.
TEST_F(ShutterSpeedDialog, TheSameStopReportedAgainLeavesItsUndoEntry)
{
    auto d = open();
    d->stepper().sliderChanged(2);
    ASSERT_EQ(stacks.undoCount(), 1u);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 2);
}

TEST_F(ShutterSpeedDialog, TheBulbBoxWritesBulbCountsItsFeatureAndComesBack)
{
    auto d = open();
    d->checkBox().sendAction();
    runUntilPosted(1);
    EXPECT_EQ(writes(), std::vector<std::string> {"enum 1=6"});
    EXPECT_EQ(usage, std::vector<std::int32_t> {11506}); // the switch's own feature, not the speed's
    EXPECT_EQ(model->exposure().shutterSettingPreviousIndex, 2);
    EXPECT_TRUE(d->checkBox().isOn());
    EXPECT_EQ(d->shutterValueLabel().text(), "Bulb");
    EXPECT_FALSE(d->stepper().slider().isEnabled());
    EXPECT_FALSE(d->stepper().arrow(StepperArrow::right).isEnabled());
    EXPECT_TRUE(d->secondBox().field().isEditable());
    EXPECT_EQ(handed.bulbs.back(), true);

    d->checkBox().sendAction();
    runUntilPosted(2);
    EXPECT_EQ(writes().back(), "enum 1=2");
    EXPECT_EQ(usage.size(), 1u); // switching off counts nothing
    EXPECT_EQ(handed.bulbs.back(), false);
    EXPECT_FALSE(d->checkBox().isOn());
}

// The duration's hover arrows follow the bulb mark: set by the box's click,
// they come before the camera has answered and its fields turn editable.
TEST_F(ShutterSpeedDialog, TheHoverArrowsFollowTheBulbMark)
{
    auto d = open();
    d->secondBox().pointerInside(true);
    EXPECT_FALSE(d->secondBox().showsArrows());
    d->checkBox().sendAction();
    ASSERT_EQ(handed.bulbs.back(), true);
    ASSERT_FALSE(d->secondBox().field().isEditable());
    for (settingpane::SpinBoxView* box : {&d->minuteBox(), &d->secondBox()}) {
        box->pointerInside(true);
        EXPECT_TRUE(box->showsArrows());
    }
    runUntilPosted(1);
    d->minuteBox().pointerInside(true);
    d->secondBox().pointerInside(false);
    d->checkBox().sendAction(); // off again, the pointer over the minutes
    ASSERT_EQ(handed.bulbs.back(), false);
    // The look stays as it was, and the pointer's coming and going change
    // nothing while bulb is off.
    EXPECT_TRUE(d->minuteBox().showsArrows());
    EXPECT_FALSE(d->secondBox().showsArrows());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&d->minuteBox(), &leave);
    EXPECT_TRUE(d->minuteBox().showsArrows());
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&d->secondBox(), &enter);
    EXPECT_FALSE(d->secondBox().showsArrows());
}

// Bulb coming on under a pointer that entered a box while it was off shows
// no hover look: the arrows wait for the pointer's next entry.
TEST_F(ShutterSpeedDialog, BulbComingOnUnderThePointerWaitsForTheNextEntry)
{
    auto d = open();
    for (settingpane::SpinBoxView* box : {&d->minuteBox(), &d->secondBox()}) {
        box->setAttribute(Qt::WA_UnderMouse, true);
        for (QWidget* w : box->findChildren<QWidget*>())
            w->setAttribute(Qt::WA_UnderMouse, true);
    }
    d->checkBox().sendAction();
    ASSERT_EQ(handed.bulbs.back(), true);
    EXPECT_FALSE(d->minuteBox().showsArrows());
    EXPECT_FALSE(d->secondBox().showsArrows());
    d->secondBox().pointerInside(true);
    EXPECT_TRUE(d->secondBox().showsArrows()) << "entered again";
}

// The boxes' own operation shows both duration boxes while the application
// is set for bulb, whoever set it, and hides them otherwise.
TEST_F(ShutterSpeedDialog, EnableStepperShowsTheDurationBoxesOnlyForBulb)
{
    auto d = open();
    d->enableStepper();
    EXPECT_FALSE(d->stepperView().isVisible());
    EXPECT_FALSE(d->stepperSecondView().isVisible());
    d->checkBox().sendAction();
    ASSERT_EQ(handed.bulbs.back(), true);
    d->enableStepper();
    EXPECT_TRUE(d->stepperView().isVisible());
    EXPECT_TRUE(d->stepperSecondView().isVisible());
    handed.isBulb = false; // another writer of the flag
    d->enableStepper();
    EXPECT_FALSE(d->stepperView().isVisible());
    EXPECT_FALSE(d->stepperSecondView().isVisible());
}

// Off bulb the duration's title, its ' and " marks and both framed boxes are
// drawn at 0.4: the frame's border comes out nearer the background.
TEST_F(ShutterSpeedDialog, OffBulbTheDurationsFramesAndMarksAreDimmed)
{
    const auto opacity = [](const QWidget& w) {
        const auto* e = qobject_cast<const QGraphicsOpacityEffect*>(w.graphicsEffect());
        return e ? e->opacity() : 1.0;
    };
    const auto edge = [](ShutterSpeedVC& d) {
        const QImage picture = d.grab().toImage();
        const QWidget& f = d.stepperSecondView();
        return picture.pixelColor(f.mapTo(&d, QPoint(0, f.height() / 2)));
    };
    auto d = open();
    for (const QWidget* w : std::initializer_list<const QWidget*> {&d->minuteQuotesLabel(), &d->secondQuotesLabel(),
             &d->stepperView(), &d->stepperSecondView()})
        EXPECT_EQ(opacity(*w), 0.4);
    const QColor dimmed = edge(*d);
    model->edit().exposure().shutterSettingCurrentIndex = 6; // Bulb
    d->updateUI();
    runUntilPosted(0);
    EXPECT_EQ(opacity(d->stepperSecondView()), 1.0);
    EXPECT_EQ(opacity(d->minuteQuotesLabel()), 1.0);
    EXPECT_GT(edge(*d).red(), dimmed.red());
}

// The duration's arrows: off, on buttonNormalColor in a clear 1-point frame
// with corners of 5 points that clip what they draw.
TEST_F(ShutterSpeedDialog, TheDurationsArrowsStandInRoundClearFrames)
{
    model->edit().exposure().shutterSettingCurrentIndex = 6;
    for (const bool big : {false, true}) {
        auto d = open(big);
        for (settingpane::SpinBoxView* box : {&d->minuteBox(), &d->secondBox()}) {
            box->pointerInside(true);
            for (NSButton_Hover* arrow : {&box->upArrow(), &box->downArrow()}) {
                EXPECT_FALSE(arrow->isOn());
                EXPECT_TRUE(arrow->behaviour().ishoverColorChange);
                EXPECT_DOUBLE_EQ(arrow->borderWidth(), 1.0);
                EXPECT_EQ(arrow->borderColor(), platform::ui::Color::components(0, 0, 0, 0));
                EXPECT_DOUBLE_EQ(arrow->cornerRadius(), 5.0);
                EXPECT_EQ(arrow->backgroundColor(), Palette::buttonNormalColor());
                // A corner pixel lies outside the rounded shape, the middle inside.
                EXPECT_FALSE(arrow->mask().contains(QPoint(0, 0)));
                EXPECT_TRUE(arrow->mask().contains(arrow->rect().center()));
            }
        }
        EXPECT_TRUE(screens::save(*d, d->nibName() + "-arrows"));
    }
}

// Once shown, the duration fields edit with a white caret on their dark face.
TEST_F(ShutterSpeedDialog, TheDurationFieldsCaretIsWhite)
{
    auto d = open();
    for (settingpane::SpinBoxView* box : {&d->minuteBox(), &d->secondBox()})
        EXPECT_EQ(box->field().insertionPointColor(), QColor(Qt::white));
}

TEST_F(ShutterSpeedDialog, TheDurationCarriesIsHandedOverWithUndoAndTakesAnEmptiedFieldAsZero)
{
    model->edit().exposure().shutterSettingCurrentIndex = 6;
    auto d = open();
    ASSERT_TRUE(d->secondBox().field().isEditable());
    d->secondBox().pointerInside(true);
    d->secondBox().upArrow().sendAction(); // 0:59 -> 1:00
    EXPECT_EQ(d->duration(), (BulbDuration {1, 0}));
    EXPECT_EQ(d->minuteBox().value(), 1);
    EXPECT_EQ(d->secondBox().value(), 0);
    EXPECT_EQ(handed.seconds, 60u);
    EXPECT_EQ(handed.restore, (std::pair<std::int64_t, std::int64_t> {1, 0}));
    EXPECT_EQ(model->exposure().bulbMinuteCounter, 1);
    EXPECT_EQ(model->exposure().bulbSecondCounter, 0);
    d->secondBox().downArrow().sendAction(); // and back: a borrow
    EXPECT_EQ(d->duration(), (BulbDuration {0, 59}));

    d->minuteBox().field().setFocus();
    d->minuteBox().field().selectAll();
    QTest::keyClicks(&d->minuteBox().field(), "2");
    QTest::keyClick(&d->minuteBox().field(), Qt::Key_Return);
    EXPECT_EQ(d->duration(), (BulbDuration {2, 59}));
    d->minuteBox().field().selectAll();
    QTest::keyClick(&d->minuteBox().field(), Qt::Key_Backspace);
    QTest::keyClick(&d->minuteBox().field(), Qt::Key_Return);
    EXPECT_EQ(d->duration(), (BulbDuration {0, 59})); // emptied: the field's number, 0
    EXPECT_EQ(d->minuteBox().field().stringValue(), "0");
    EXPECT_EQ(handed.seconds, 59u);
    EXPECT_EQ(handed.undo,
        (std::vector<BulbHandOverDouble::Undo> {{36, 59, "undoShutterNotif"}, {36, 60, "undoShutterNotif"},
            {35, 59, "undoShutterNotif"}, {35, 179, "undoShutterNotif"}}));
    EXPECT_TRUE(writes().empty()); // the duration is the application's, not the camera's
}

// Each keystroke that changes a count takes it at once, with its own undo
// entry, before the entry ends; a count above 59 is held at 59, and at 0
// minutes seconds below 5 wait for the entry's end, which raises them to 5.
TEST_F(ShutterSpeedDialog, EachKeystrokeTakesItsCountBeforeTheEntryEnds)
{
    model->edit().exposure().shutterSettingCurrentIndex = 6;
    model->edit().exposure().bulbMinuteCounter = 1;
    model->edit().exposure().bulbSecondCounter = 3;
    auto d = open();
    auto& seconds = d->secondBox().field();
    seconds.setFocus();
    seconds.selectAll();
    QTest::keyClicks(&seconds, "75");
    EXPECT_EQ(d->duration(), (BulbDuration {1, 59})) << "taken while typing";
    EXPECT_EQ(seconds.stringValue(), "59");
    EXPECT_EQ(handed.seconds, 119u);
    EXPECT_EQ(handed.undo,
        (std::vector<BulbHandOverDouble::Undo> {{36, 63, "undoShutterNotif"}, {36, 67, "undoShutterNotif"}}));
    QTest::keyClick(&seconds, Qt::Key_Return);
    EXPECT_EQ(handed.undo.size(), 2u) << "the end takes nothing more";

    auto& minutes = d->minuteBox().field();
    minutes.setFocus();
    minutes.selectAll();
    QTest::keyClicks(&minutes, "0");
    EXPECT_EQ(d->duration(), (BulbDuration {0, 59}));
    seconds.setFocus();
    seconds.selectAll();
    QTest::keyClicks(&seconds, "3");
    EXPECT_EQ(d->duration(), (BulbDuration {0, 59})) << "below 5 at 0 minutes waits";
    EXPECT_EQ(seconds.stringValue(), "3");
    QTest::keyClick(&seconds, Qt::Key_Return);
    EXPECT_EQ(d->duration(), (BulbDuration {0, 5}));
    EXPECT_EQ(seconds.stringValue(), "5");
}

// Typing, the stepper and the hover arrows are different actions even when
// they arrive at the same value: a typed count one away from the counter is
// no arrow press.
TEST_F(ShutterSpeedDialog, TypingTheStepperAndTheArrowsKeepTheirOwnRules)
{
    enum class Input { typeMinutes, typeSeconds, minuteStepperDown, minuteArrowDown };
    struct Case {
        BulbDuration from;
        Input input;
        const char* typed;
        BulbDuration to;
    };
    const Case cases[] = {
        {{1, 3}, Input::typeMinutes, "0", {0, 5}}, // not the arrow's 0:59
        {{0, 59}, Input::typeSeconds, "60", {0, 59}}, // held at 59, no carry
        {{2, 10}, Input::typeSeconds, "9", {2, 9}},
        {{1, 3}, Input::minuteStepperDown, "", {0, 5}},
        {{1, 3}, Input::minuteArrowDown, "", {0, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.input)) + " from " + std::to_string(c.from.total()));
        model->edit().exposure().shutterSettingCurrentIndex = 6;
        model->edit().exposure().bulbMinuteCounter = c.from.minutes;
        model->edit().exposure().bulbSecondCounter = c.from.seconds;
        auto d = open();
        ASSERT_EQ(d->duration(), c.from);
        const CapturedLog log;
        const auto type = [](settingpane::SpinBoxView& box, const char* text) {
            box.field().setFocus();
            box.field().selectAll();
            QTest::keyClicks(&box.field(), text);
            QTest::keyClick(&box.field(), Qt::Key_Return);
        };
        switch (c.input) {
        case Input::typeMinutes:
            type(d->minuteBox(), c.typed);
            break;
        case Input::typeSeconds:
            type(d->secondBox(), c.typed);
            break;
        case Input::minuteStepperDown:
            d->minuteBox().stepper().step(-1);
            break;
        case Input::minuteArrowDown:
            d->minuteBox().pointerInside(true);
            d->minuteBox().downArrow().sendAction();
            break;
        }
        EXPECT_EQ(d->duration(), c.to);
        EXPECT_EQ(handed.seconds, std::uint32_t(c.to.total()));
        // An ended entry leaves the typed number as it stood, before it was
        // taken, on standard output.
        std::vector<std::string> numbers;
        for (const auto& [level, text] : log.lines)
            if (level == solvane::applog::Level::output && !text.empty()
                && text.find_first_not_of("0123456789") == std::string::npos)
                numbers.push_back(text);
        // The number the field shows as the entry ends: "60" typed is 59 by then.
        const bool typed = c.input == Input::typeMinutes || c.input == Input::typeSeconds;
        const auto& field = (c.input == Input::typeMinutes ? d->minuteBox() : d->secondBox()).field();
        EXPECT_EQ(numbers, typed ? std::vector<std::string> {field.stringValue()} : std::vector<std::string> {});
    }
}

TEST_F(ShutterSpeedDialog, UndoOfTheDurationReloadsTheFields)
{
    model->edit().exposure().shutterSettingCurrentIndex = 6;
    auto d = open();
    model->edit().exposure().bulbMinuteCounter = 3;
    model->edit().exposure().bulbSecondCounter = 10;
    center().post(std::string(Constants::undoShutterNotif));
    runUntilPosted(1);
    EXPECT_EQ(d->duration(), (BulbDuration {3, 10}));
    EXPECT_EQ(d->minuteBox().value(), 3);
    EXPECT_EQ(handed.seconds, 190u);
}

TEST_F(ShutterSpeedDialog, WhileTheCameraStatesAFlickerSpeedTheArrowsMoveItBySteps)
{
    const auto setText = [](bridge::HvTROVStringStep& r, const char* t) {
        std::snprintf(r.strCurrentValue, sizeof r.strCurrentValue, "%s", t);
    };
    bridgeFlicker.text = "1/100.5";
    model->edit().exposure().shutterSettingCurrentIndex = 0; // the list's first entry: its left arrows are off
    const auto& moves = handed.moves;
    const auto& counted = handed.counted;
    handed.flicker = [&](FlickerMove) {
        bridge::HvTROVStringStep read;
        setText(read, moves.size() == 1 ? "1/120.0" : "1/0.0"); // then the camera gives none
        bridgeFlicker.text = read.strCurrentValue; // the bridge takes the read's text
        return read;
    };
    auto d = open();
    EXPECT_EQ(d->shutterValueLabel().text(), "1/100.5");
    for (StepperArrow a : kStepperArrows)
        EXPECT_TRUE(d->stepper().arrow(a).isEnabled());
    posted = 0;
    d->stepper().arrow(StepperArrow::leftDouble).sendAction();
    EXPECT_EQ(moves, std::vector<FlickerMove> {(FlickerMove {3, 1})});
    EXPECT_EQ(d->shutterValueLabel().text(), "1/120.0");
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(counted, std::vector<std::int32_t> {kShutterUsageEvent});
    d->stepper().arrow(StepperArrow::right).sendAction();
    EXPECT_EQ(moves.back(), (FlickerMove {1, 0}));
    EXPECT_EQ(d->shutterValueLabel().text(), "1/8000"); // no flicker speed any more: the list's
    EXPECT_FALSE(d->stepper().arrow(StepperArrow::left).isEnabled());
    EXPECT_EQ(stacks.undoCount(), 0u); // a flicker move registers no undo entry
    EXPECT_TRUE(writes().empty());

    // Now the arrows step the list again.
    d->stepper().arrow(StepperArrow::right).sendAction();
    runUntilPosted(3);
    EXPECT_EQ(writes(), std::vector<std::string> {"enum 1=1"});
    EXPECT_EQ(moves.size(), 2u);
}

// A slider move redraws the whole value display at once: while the camera
// states a flicker speed all four arrows stay on, also at the list's start.
TEST_F(ShutterSpeedDialog, ASliderMoveInTheFlickerStateLeavesEveryArrowOn)
{
    bridgeFlicker.text = "1/100.5";
    model->edit().exposure().shutterSettingCurrentIndex = 2;
    auto d = open();
    d->stepper().sliderChanged(0);
    EXPECT_EQ(model->exposure().shutterSettingCurrentIndex, 0);
    for (StepperArrow a : kStepperArrows)
        EXPECT_TRUE(d->stepper().arrow(a).isEnabled());
    EXPECT_EQ(d->shutterValueLabel().text(), "1/100.5");
}

// The flicker-reduction state is the bridge's text, as the grid's cell
// shows it, whatever the model's record says: a read that failed after a
// good one empties the record while the bridge keeps its text, and a bridge
// with no speed ("1/0.0") leaves an old record unread; no bridge at all
// counts as a flicker speed, shown empty.
TEST_F(ShutterSpeedDialog, TheFlickerStateFollowsTheBridgesTextNotTheModelsRecord)
{
    struct Case {
        const char* what;
        std::optional<std::string> bridge;
        const char* record;
        const char* label;
        bool everyArrowOn;
    } const cases[] = {
        {"a failed read after a good one", "1/100", "", "1/100", true},
        {"a bridge with no speed", "1/0.0", "1/100", "1/8000", false},
        {"no bridge", std::nullopt, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->edit().exposure().shutterSettingCurrentIndex = 0; // ordinarily its left arrows are off
        std::snprintf(model->edit().exposure().flikerReductionShutter.strCurrentValue,
            sizeof model->edit().exposure().flikerReductionShutter.strCurrentValue, "%s", c.record);
        bridgeFlicker.text = c.bridge;
        auto d = open();
        EXPECT_EQ(d->shutterValueLabel().text(), c.label);
        for (StepperArrow a : kStepperArrows)
            EXPECT_EQ(d->stepper().arrow(a).isEnabled(), c.everyArrowOn || a == StepperArrow::right
                    || a == StepperArrow::rightDouble)
                << int(a);
        // The arrows move what the label shows.
        d->stepper().arrow(StepperArrow::right).sendAction();
        EXPECT_EQ(handed.moves.size(), c.everyArrowOn ? 1u : 0u);
        handed.moves.clear();
        runUntilPosted(posted + (c.everyArrowOn ? 0 : 1));
    }
}

// A read-back that empties the list within a slider's pause, or a camera
// gone by then, leaves the pause with nothing to write.
TEST_F(ShutterSpeedDialog, APauseOverAnEmptiedListOrWithoutACameraWritesNothing)
{
    const bridge::KeyedList list = *model->exposure().shutterSettingsArray;
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone);
        model->edit().exposure().shutterSettingsArray = std::make_shared<bridge::KeyedList>(list);
        auto d = open();
        d->stepper().sliderChanged(3);
        if (gone)
            model.reset();
        else
            model->edit().exposure().shutterSettingsArray = std::make_shared<bridge::KeyedList>();
        letThePauseRunOut();
        EXPECT_TRUE(writes().empty());
    }
}

// Opened on bulb, the dialog shows "Bulb" with the knob at the speed used
// before it, also while the camera states a flicker-reduction speed; a later
// refresh in that state shows the flicker speed and leaves the knob.
TEST_F(ShutterSpeedDialog, OpenedOnBulbItShowsBulbAndTheSpeedBeforeItInEitherState)
{
    for (const char* flicker : {"1/0.0", "1/100"}) {
        SCOPED_TRACE(flicker);
        bridgeFlicker.text = flicker;
        model->edit().exposure().shutterSettingCurrentIndex = 6; // Bulb
        model->edit().exposure().shutterSettingPreviousIndex = 4; // 2.5
        auto d = open();
        EXPECT_EQ(d->shutterValueLabel().text(), "Bulb");
        EXPECT_EQ(d->stepper().slider().value(), 4);
        EXPECT_TRUE(d->checkBox().isOn());
    }
    posted = 0;
    auto d = open();
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(1);
    EXPECT_EQ(d->shutterValueLabel().text(), "1/100");
    EXPECT_EQ(d->stepper().slider().value(), 4);
}

// The lighter redraw by list position shows the entry as it stands and
// judges the arrows by the entry's camera index, not by its position; only
// their enablement changes, and the slider's value, the title and the
// arrows' looks stay as the last full redraw left them. An empty list
// shows its dashes; a position outside the list changes nothing.
TEST_F(ShutterSpeedDialog, TheRedrawByListPositionJudgesTheArrowsByTheEntrysCameraIndex)
{
    // "Time" and "Bulb" first: positions 0 to 5 hold camera indexes 2 to 7.
    auto& e = model->edit().exposure();
    auto& list = *e.shutterSettingsArray;
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i][std::string(Constants::shutterIndexKey)] = std::to_string(i + 2);
    e.shutterTimeIndex = 0;
    e.shutterBulbIndex = 1;
    e.shutterSettingCurrentIndex = 4; // position 2
    struct Case {
        std::int32_t index;
        const char* label;
        ArrowStates arrows;
    } const cases[] = {
        {0, "1/8000", {.left = true, .leftDouble = false, .right = true, .rightDouble = true}},
        {1, "1/4000", {.left = true, .leftDouble = true, .right = true, .rightDouble = false}},
        {3, "1", {.left = true, .leftDouble = true, .right = true, .rightDouble = false}}, // no seconds sign
        {5, "30", {.left = true, .leftDouble = true, .right = false, .rightDouble = false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        bridgeFlicker.text = std::string(Constants::Flicker_Shutter_Error_Str);
        auto d = open();
        d->titleLabel().setText("kept");
        d->stepper().slider().setValue(4);
        std::vector<double> looks;
        for (StepperArrow a : kStepperArrows)
            looks.push_back(shutterapertest::opacityOf(d->stepper().arrow(a)));
        bridgeFlicker.text = "1/100"; // a flicker speed plays no part
        d->setShutterValueLabelWithLocalValueText(c.index);
        EXPECT_EQ(d->shutterValueLabel().text(), c.label);
        EXPECT_EQ(d->shutterMinValueLabel().text(), "1/8000");
        EXPECT_EQ(d->shutterMaxValueLabel().text(), "30");
        EXPECT_EQ(d->titleLabel().text(), "kept");
        EXPECT_EQ(d->stepper().slider().value(), 4);
        EXPECT_EQ(d->stepper().slider().minValue(), 0);
        EXPECT_EQ(d->stepper().slider().maxValue(), 5);
        EXPECT_EQ(d->stepper().slider().numberOfTickMarks(), 6);
        EXPECT_TRUE(d->stepper().slider().isEnabled());
        std::size_t i = 0;
        for (StepperArrow a : kStepperArrows) {
            EXPECT_EQ(d->stepper().arrow(a).isEnabled(), c.arrows.enabled(a)) << int(a);
            EXPECT_EQ(shutterapertest::opacityOf(d->stepper().arrow(a)), looks[i++]) << int(a);
        }
        // Past the end: as it was.
        d->setShutterValueLabelWithLocalValueText(6);
        EXPECT_EQ(d->shutterValueLabel().text(), c.label);
    }

    auto d = open();
    model->edit().exposure().shutterSettingsArray = std::make_shared<bridge::KeyedList>();
    d->setShutterValueLabelWithLocalValueText(0);
    EXPECT_EQ(d->shutterValueLabel().text(), "-");
    EXPECT_EQ(d->shutterMinValueLabel().text(), "-");
    EXPECT_EQ(d->shutterMaxValueLabel().text(), "-");
    EXPECT_FALSE(d->stepper().slider().isEnabled());
    EXPECT_EQ(d->stepper().slider().maxValue(), 0);
    for (StepperArrow a : kStepperArrows)
        EXPECT_FALSE(d->stepper().arrow(a).isEnabled());
}

// While the camera states a flicker speed the knob stays where it was: a
// redraw after a flicker move does not take it to the list's current speed.
TEST_F(ShutterSpeedDialog, InTheFlickerStateARedrawLeavesTheKnobWhereItWas)
{
    const auto setText = [](bridge::HvTROVStringStep& r, const char* t) {
        std::snprintf(r.strCurrentValue, sizeof r.strCurrentValue, "%s", t);
    };
    bridgeFlicker.text = "1/100.5";
    handed.flicker = [&](FlickerMove) {
        bridge::HvTROVStringStep read;
        setText(read, "1/120.0");
        bridgeFlicker.text = read.strCurrentValue;
        return read;
    };
    auto d = open();
    const double before = d->stepper().slider().value();
    model->edit().exposure().shutterSettingCurrentIndex = 5;
    d->stepper().arrow(StepperArrow::right).sendAction();
    ASSERT_EQ(d->shutterValueLabel().text(), "1/120.0");
    EXPECT_EQ(d->stepper().slider().value(), before);
    EXPECT_NE(d->stepper().slider().value(), 5);
}

TEST_F(ShutterSpeedDialog, TheRefreshClosesOnlyWhenNeitherTheSpeedNorTheFlickerSpeedCanBeSet)
{
    std::set<std::int64_t> settable;
    settingpanetest::fakeCamera(context).settable = [&](std::int64_t cap) { return settable.count(cap) > 0; };
    const auto cap = [](std::int32_t n) { return bridge::AppController::mapCapValueFor(n, false); };
    settable = {cap(bridge::setting::FlickerReductionShutterSpeed)};
    auto d = open();
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(1);
    EXPECT_TRUE(d->isVisible());
    settable.clear();
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(2);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(ShutterSpeedDialog, AClickBesideTheFieldsOrClosingTakesATypedDuration)
{
    model->edit().exposure().shutterSettingCurrentIndex = 6; // bulb: the fields take typing
    auto d = open();
    d->activateWindow();
    ASSERT_TRUE(d->secondBox().field().isEditable());
    const auto typeSeconds = [&](const char* seconds) {
        d->secondBox().field().setFocus();
        d->secondBox().field().selectAll();
        QTest::keyClicks(&d->secondBox().field(), seconds);
    };
    // At 0 minutes seconds below 5 wait for the entry's end while typing.
    typeSeconds("3");
    EXPECT_EQ(d->duration().seconds, 59);
    QTest::mouseClick(d.get(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(d->duration(), (BulbDuration {0, 5}));
    typeSeconds("40");
    EXPECT_EQ(d->duration(), (BulbDuration {0, 40}));
    typeSeconds("2");
    EXPECT_EQ(d->duration().seconds, 40);
    d->hide();
    EXPECT_EQ(d->duration(), (BulbDuration {0, 5}));
    EXPECT_EQ(handed.seconds, 5u);
}

TEST_F(ShutterSpeedDialog, AtBothSizesOrdinaryAndBulb)
{
    for (bool big : {false, true}) {
        for (std::int32_t current : {2, 6}) {
            appDelegateDouble.view150 = big;
            model->edit().exposure().shutterSettingCurrentIndex = current;
            auto d = open(big);
            EXPECT_TRUE(screens::save(*d, d->nibName() + (current == 6 ? "-bulb" : "")));
        }
    }
}

TEST_F(ShutterSpeedDialog, SpinBoxesAndArrowsTakeTheirLooksAtBothSizes)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        appDelegateDouble.view150 = big;
        auto d = open(big);
        const auto sized = [big](std::string name) { return big ? name + "_150" : name; };

        for (platform::ui::View* frame : {&d->stepperView(), &d->stepperSecondView()}) {
            EXPECT_DOUBLE_EQ(frame->borderWidth(), 1.5);
            EXPECT_EQ(frame->borderColor(), Palette::spinBoxBorderColor());
        }
        for (SpinBoxView* spin : {&d->minuteBox(), &d->secondBox()}) {
            for (auto [b, word] : {std::pair {&spin->upArrow(), "up"}, std::pair {&spin->downArrow(), "down"}}) {
                const std::string base = std::string("spin_") + word;
                const HoverButtonLogic& logic = b->behaviour();
                EXPECT_TRUE(logic.ishoverImageChange);
                EXPECT_TRUE(logic.ishoverColorChange);
                EXPECT_EQ(b->image(), sized(base + "_normal"));
                EXPECT_EQ(logic.hoverBackgroundImage, sized(base + "_hover"));
                EXPECT_EQ(logic.originalBackgroundImage, sized(base + "_normal"));
                EXPECT_EQ(logic.currentBackgroundImage, sized(base + "_normal"));
                EXPECT_EQ(logic.pressedBackgroundImage, sized(base + "_pressed"));
            }
        }
        const std::pair<StepperArrow, const char*> pressed[] = {
            {StepperArrow::left, "Icon_Left_Arrow-Pressed"},
            {StepperArrow::leftDouble, "Icon_DoubleLeft_Arrow-Pressed"},
            {StepperArrow::right, "Icon_Right_Arrow-Pressed"},
            {StepperArrow::rightDouble, "Icon_DoubleRight_Arrow-Pressed"},
        };
        for (auto [a, image] : pressed) {
            SCOPED_TRACE(image);
            NSButton_Hover& b = d->stepper().arrow(a);
            EXPECT_TRUE(b.behaviour().isSettingArrowButton);
            EXPECT_EQ(b.behaviour().pressedBackgroundImage, sized(image));
            EXPECT_EQ(b.background(), Palette::buttonNormalColor());
        }
    }
}

TEST_F(ShutterSpeedDialog, HoveringAnArrowOrASpinButtonChangesItsBackground)
{
    auto d = open();
    NSButton_Hover& arrow = d->stepper().arrow(StepperArrow::right);
    ASSERT_TRUE(arrow.isEnabled());
    arrow.behaviour().mouseEntered();
    EXPECT_EQ(arrow.background(), Palette::buttonhoverColor());
    arrow.behaviour().mouseExited();
    EXPECT_EQ(arrow.background(), Palette::buttonNormalColor());

    NSButton_Hover& up = d->secondBox().upArrow();
    up.behaviour().mouseEntered();
    EXPECT_EQ(up.background(), Palette::buttonhoverColor());
    EXPECT_EQ(up.image(), "spin_up_hover");
    up.behaviour().mouseExited();
    EXPECT_EQ(up.background(), Palette::Colorsgrey_56());
    EXPECT_EQ(up.image(), "spin_up_normal");
}

// While bulb is current the pointer over a spin box brings its arrows, and
// the box's frame takes the hover colour until the pointer leaves.
TEST_F(ShutterSpeedDialog, AHoveredSpinBoxsFrameTakesTheHoverColour)
{
    model->edit().exposure().shutterSettingCurrentIndex = 6; // Bulb
    auto d = open();
    for (SpinBoxView* spin : {&d->minuteBox(), &d->secondBox()}) {
        ASSERT_NE(spin->frame(), nullptr);
        EXPECT_EQ(spin->frame()->background(), Palette::buttonNormalColor());
        spin->pointerInside(true);
        ASSERT_TRUE(spin->showsArrows());
        EXPECT_EQ(spin->frame()->background(), Palette::buttonhoverColor());
        spin->pointerInside(false);
        EXPECT_EQ(spin->frame()->background(), Palette::buttonNormalColor());
    }
}

TEST_F(ShutterSpeedDialog, EveryRefreshPutsTheArrowsBackOff)
{
    auto d = open();
    for (StepperArrow a : kStepperArrows)
        d->stepper().arrow(a).setOn(true);
    center().post(std::string(Constants::updateUINotif));
    runUntilPosted(1);
    for (StepperArrow a : kStepperArrows) {
        EXPECT_FALSE(d->stepper().arrow(a).isOn());
        // Rounded less than the platform's buttons are.
        EXPECT_DOUBLE_EQ(d->stepper().arrow(a).cornerRadius(), 2);
    }
}

TEST_F(ShutterSpeedDialog, ALongBulbTitleWidensTheDialogAndKeepsItsMargin)
{
    const auto widthWith = [this](std::string title, bool big) {
        settingpanetest::fakeCamera(context).texts = [title](std::string_view key) {
            return key == "IDS_SHUTTERSPEEDVC_CHECK_BOX_TITLE" ? title : std::string(key);
        };
        appDelegateDouble.view150 = big;
        auto d = open(big);
        QCoreApplication::processEvents();
        const NSButton_Hover& box = d->checkBox();
        // The box is exactly as wide as its title needs, with 10 points beyond its right edge.
        EXPECT_EQ(box.width(), box.sizeHint().width());
        EXPECT_GE(d->box().width() - box.geometry().right(), d->px(10));
        if (title.size() > 20) {
            EXPECT_TRUE(screens::save(*d, d->nibName() + "-long-bulb-title"));
        }
        return d->width();
    };
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        const int plain = widthWith("Bulb", big);
        const int longer = widthWith("Bulb exposure held open for as long as the time entered below", big);
        EXPECT_GT(longer, plain);
    }
}

// The camera answers a flicker move after the dialog has closed: the model
// still takes the camera's record and the grid still hears of it.
TEST_F(ShutterSpeedDialog, AFlickerMoveAnsweredAfterTheDialogClosedStillReachesTheModel)
{
    struct LateAnswer : BulbHandOverDouble {
        void moveFlicker(FlickerMove, std::function<void(const bridge::HvTROVStringStep&)> readBack) override
        {
            pending = std::move(readBack);
        }
        std::function<void(const bridge::HvTROVStringStep&)> pending;
    } late;
    bridgeFlicker.text = "1/100.5";
    auto d = makeSettingDialog<ShutterSpeedVC>(
        layoutName(shutterSpeedDialog(), false), context, late, bridgeFlicker, clock);
    d->show();
    d->stepper().arrow(StepperArrow::right).sendAction();
    ASSERT_TRUE(late.pending);
    d.reset();
    posted = 0;
    bridge::HvTROVStringStep read {};
    std::snprintf(read.strCurrentValue, sizeof read.strCurrentValue, "%s", "1/120.0");
    late.pending(read);
    EXPECT_STREQ(model->exposure().flikerReductionShutter.strCurrentValue, "1/120.0");
    EXPECT_EQ(posted, 0); // the road's step tells the grid
}
