// The interval timer dialog as widgets over the application state: its
// counters from the camera model, arrows, steppers and typing with their undo
// entries, the start button's photo request, the closing rules and the
// restore record on disappearing; drawn at 100 % and 150 % into build/screens/.
#include "app/panes/interval/view/IntervalTimerVC.h"
#include "../settingpane/DialogCameraDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/IntervalDetails.h"

#include "app/settings/SettingsStore.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "NewestUndo.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/CapturedLog.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/LanguageTexts.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "../../utilities/AppServicesDouble.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::chrono_literals;
using namespace interval;
using solvane::bridge::DeviceDetails;

namespace {

class IntervalTimerView : public QtAppSuite {
protected:
    IntervalTimerView()
    {
        app.connectedDeviceDetails = camera;
        settingpanetest::fakeCamera(context).modelOf = [this] { return app.connectedDeviceDetails; };
        settingpanetest::fakeCamera(context).inMovie = [this] { return movie; };
        settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
        photoRequests = center().addObserver(std::string(Constants::photoShortcutKeyActionNotif), nullptr,
            [this](const platform::Notification&) { ++requests; });
        auto& d = camera->edit();
        d.interval().numberOfIntervalShoots = 0;
        d.interval().intervalMinCounter = 0;
        d.interval().intervalSecCounter = 59;
    }
    ~IntervalTimerView() override { center().removeObserver(photoRequests); }

    static platform::NotificationCenter& center() { return platform::NotificationCenter::defaultCenter(); }
    std::unique_ptr<IntervalTimerVC> open(bool big = false)
    {
        appDelegateDouble.view150 = big;
        auto d = solvane::settingpane::makeSettingDialog<IntervalTimerVC>(
            big ? "IntervalTimerVC150" : "IntervalTimerVC", context, app);
        d->show();
        return d;
    }
    void refreshBy(std::string_view name)
    {
        center().post(std::string(name));
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(1ms);
    }
    std::pair<std::int32_t, std::int64_t> newestUndo() { return intervaltest::newestUndo(app); }
    // The counters the camera model holds before the dialog opens.
    void setCounters(std::int32_t shots, IntervalTime t)
    {
        auto& i = camera->edit().interval();
        i.numberOfIntervalShoots = shots;
        i.intervalHoursCounter = t.hours;
        i.intervalMinCounter = t.minutes;
        i.intervalSecCounter = t.seconds;
    }
    static void type(solvane::settingpane::SpinBoxView& box, const char* text)
    {
        box.field().setFocus();
        box.field().selectAll();
        QTest::keyClicks(&box.field(), text);
    }

    FakeAppDelegate appDelegateDouble;
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    std::shared_ptr<DeviceDetails> camera = std::make_shared<DeviceDetails>();
    solvane::settingpane::DialogContext context = settingpanetest::fakeContext();
    bool movie = false;
    int requests = 0;
    platform::NotificationCenter::ObserverId photoRequests {};
};

} // namespace

TEST_F(IntervalTimerView, OpensOnTheCamerasValuesAndArrowsCarryWithTheirUndo)
{
    auto d = open();
    EXPECT_EQ(d->shownShots(), 2);
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 2) << "fewer than two shots are written back as two";
    EXPECT_EQ(d->secondBox().field().stringValue(), "59");
    EXPECT_EQ(app.intervalShootDuration, 59u);

    d->secondBox().upArrow().sendAction();
    EXPECT_EQ(d->shownInterval(), (IntervalTime {0, 1, 0}));
    EXPECT_EQ(d->minuteBox().field().stringValue(), "1");
    EXPECT_EQ(d->secondBox().field().stringValue(), "0");
    EXPECT_EQ(camera->interval().intervalMinCounter, 1);
    EXPECT_EQ(app.intervalShootDuration, 60u);
    EXPECT_EQ(d->secondBox().stepper().minValue(), -1) << "a minute set lets the seconds borrow";
    EXPECT_EQ(newestUndo(), std::make_pair(appvalue::IntervalSeconds, std::int64_t {59}));

    // The shots' down arrow at two changes nothing and registers nothing.
    d->shotsBox().downArrow().sendAction();
    EXPECT_EQ(app.undoRedo.undoCount(), 0u);
    d->shotsBox().upArrow().sendAction();
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 3);
    EXPECT_EQ(newestUndo(), std::make_pair(appvalue::IntervalShots, std::int64_t {2}));

    // The seconds' stepper one below zero borrows the minute back.
    d->secondBox().stepper().step(-1);
    EXPECT_EQ(d->shownInterval(), (IntervalTime {0, 0, 59}));
    EXPECT_EQ(d->secondBox().stepper().minValue(), 1);
}

// The shots stepper takes its value whenever the count it starts from is in
// range: a click at the stepper's end still leaves its entry.
TEST_F(IntervalTimerView, AShotsStepperClickAtItsEndStillRegistersItsEntry)
{
    auto d = open();
    ASSERT_EQ(d->shownShots(), 2);
    d->shotsBox().stepper().step(-1);
    EXPECT_EQ(d->shownShots(), 2);
    EXPECT_EQ(app.undoRedo.undoCount(), 1u);
    EXPECT_EQ(newestUndo(), std::make_pair(appvalue::IntervalShots, std::int64_t {2}));
    d->shotsBox().stepper().step(1);
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 3);
}

TEST_F(IntervalTimerView, TypingIsTakenAtEachKeystrokeWithinTheLimits)
{
    auto d = open();
    // A 0 counts as two at once and stays in the field until typing ends.
    type(d->shotsBox(), "0");
    EXPECT_EQ(d->shotsBox().field().stringValue(), "0");
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 2);
    type(d->shotsBox(), "1");
    EXPECT_EQ(d->shotsBox().field().stringValue(), "1") << "a lone 1 may still become 10";
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 2);
    QTest::keyClicks(&d->shotsBox().field(), "25");
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 125);
    type(d->shotsBox(), "1");
    QTest::mouseClick(d.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 2)
        << "a click beside the fields ends typing: fewer than two become two";
    EXPECT_EQ(d->shotsBox().field().stringValue(), "2");

    type(d->minuteBox(), "75");
    EXPECT_EQ(d->shownInterval().minutes, 59);
    EXPECT_EQ(d->minuteBox().field().stringValue(), "59");
    type(d->hourBox(), "1");
    type(d->minuteBox(), "0");
    type(d->secondBox(), "0");
    EXPECT_EQ(d->shownInterval(), (IntervalTime {1, 0, 0}));
    type(d->hourBox(), "0");
    EXPECT_EQ(d->shownInterval(), (IntervalTime {0, 0, 1})) << "an interval never becomes zero";
    EXPECT_EQ(app.intervalShootDuration, 1u);
    type(d->secondBox(), "x");
    EXPECT_EQ(d->shownInterval().seconds, 1) << "the formatter refuses letters";
}

// Each keystroke whose row sets a counter leaves its undo entry, also when
// the counter ends as it was: an emptied shots field at two shots, a zero
// typed after the hours' zero.
TEST_F(IntervalTimerView, AKeystrokeThatLeavesTheCounterAsItWasStillRegistersItsEntry)
{
    auto d = open();
    ASSERT_EQ(d->shownShots(), 2);
    d->shotsBox().field().setFocus();
    d->shotsBox().field().selectAll();
    QTest::keyClick(&d->shotsBox().field(), Qt::Key_Backspace);
    EXPECT_EQ(d->shotsBox().field().stringValue(), "");
    EXPECT_EQ(app.undoRedo.undoCount(), 1u);
    EXPECT_EQ(newestUndo(), std::make_pair(appvalue::IntervalShots, std::int64_t {2}));
    // "0" becomes "00": the text changes, the hours stay.
    const IntervalTime before = d->shownInterval();
    ASSERT_EQ(before.hours, 0);
    d->hourBox().field().setFocus();
    d->hourBox().field().end(false);
    QTest::keyClicks(&d->hourBox().field(), "0");
    EXPECT_EQ(d->shownInterval(), before);
    EXPECT_EQ(app.undoRedo.undoCount(), 1u);
    EXPECT_EQ(newestUndo().first, appvalue::IntervalHours);
}

// A text its formatter refuses as a whole (set into the field from outside
// the keyboard) ends no entry: each field shows its counter again and the
// count and the interval are stored anew.
TEST_F(IntervalTimerView, AnEntryItsFormatterRefusesPutsTheCounterBack)
{
    auto d = open();
    const std::int32_t shots = d->shownShots();
    const IntervalTime interval = d->shownInterval();
    const std::uint64_t duration = app.intervalShootDuration;
    for (solvane::settingpane::SpinBoxView* box : {&d->shotsBox(), &d->hourBox(), &d->minuteBox(), &d->secondBox()}) {
        const std::string shown = box->field().stringValue();
        camera->edit().interval().numberOfIntervalShoots = 77;
        app.intervalShootDuration = 12345;
        box->field().setText("4a");
        QTest::keyClick(&box->field(), Qt::Key_Return);
        EXPECT_EQ(box->field().stringValue(), shown);
        if (box == &d->shotsBox()) {
            EXPECT_EQ(camera->interval().numberOfIntervalShoots, shots);
        } else {
            EXPECT_EQ(d->shownInterval(), interval);
            EXPECT_EQ(app.intervalShootDuration, duration);
        }
    }
    EXPECT_EQ(app.undoRedo.undoCount(), 0u);
}

TEST_F(IntervalTimerView, StartRequestsTheShotsAndAnOnTimerStaysOpen)
{
    auto d = open();
    // A lone 1 still in the shots field stays: the start commits nothing.
    type(d->shotsBox(), "1");
    d->startShootingButton().sendAction();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 1);
    EXPECT_EQ(app.undoRedo.undoCount(), 0u);
    EXPECT_EQ(d->shotsBox().field().stringValue(), "1");

    // Running: the controls are locked, the close button hidden, closing refused.
    camera->edit().interval().isIntervalShootingStart = 1;
    refreshBy(Constants::timerShootingNotif);
    EXPECT_EQ(d->startShootingButton().title(), "Stop");
    EXPECT_FALSE(d->autofocusCheckBox().isEnabled());
    EXPECT_FALSE(d->hourBox().field().isEditable());
    EXPECT_FALSE(d->closeButton().isVisible());
    camera->edit().colour().hDrMode = 1;
    refreshBy(Constants::updateUINotif);
    EXPECT_TRUE(d->isVisible()) << "HDR does not close a running timer";
    d->closeWindowIfAllowed();
    EXPECT_TRUE(d->isVisible());

    // The series ended: the next refresh drops the switch, the one after closes for HDR.
    camera->edit().interval().isIntervalShootingStart = 0;
    refreshBy(Constants::updateUINotif);
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 0);
    refreshBy(Constants::updateUINotif);
    EXPECT_FALSE(d->isVisible());
}

// An idle switch is dropped after the refresh of the same notification:
// that refresh still shows ON, the next one shows OFF.
TEST_F(IntervalTimerView, AnIdleSwitchDropsAfterTheRefreshThatShowedIt)
{
    camera->edit().interval().intervalShootOnOffValue = 1;
    auto d = open();
    ASSERT_EQ(d->startShootingButton().title(), "Stop");
    refreshBy(Constants::updateUINotif);
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 0);
    EXPECT_EQ(d->startShootingButton().title(), "Stop");
    refreshBy(Constants::updateUINotif);
    EXPECT_EQ(d->startShootingButton().title(), "Start shooting");
}

TEST_F(IntervalTimerView, ValueFieldsGetAWhiteCursorOnAppearing)
{
    auto d = solvane::settingpane::makeSettingDialog<IntervalTimerVC>("IntervalTimerVC", context, app);
    EXPECT_FALSE(d->hourBox().field().insertionPointColor());
    d->show();
    for (auto* box : {&d->shotsBox(), &d->hourBox(), &d->minuteBox(), &d->secondBox()})
        EXPECT_EQ(box->field().insertionPointColor(), QColor(Qt::white));
}

// The switch by its tags, as the undo list knows it: the dialog shows no
// buttons for it, the start button shows its state.
TEST_F(IntervalTimerView, TheSwitchByItsTagsRequestsAndShowsItsState)
{
    auto d = open();
    int refreshes = 0;
    const auto watch = center().addObserver(std::string(Constants::updateUINotif), nullptr,
        [&refreshes](const platform::Notification&) { ++refreshes; });
    camera->edit().interval().isIntervalShootingStart = 1; // keeps the switch through the refresh
    d->ONOFFButtonAction(kOnTag);
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 1);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(d->startShootingButton().title(), "Stop");
    EXPECT_EQ(newestUndo(), std::make_pair(appvalue::IntervalOnOff, std::int64_t {0}));

    camera->edit().interval().iSIntervalAutoFoucsEnabled = 1;
    d->ONOFFButtonAction(kOffTag);
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 0);
    EXPECT_EQ(camera->interval().iSIntervalAutoFoucsEnabled, 0);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(d->startShootingButton().title(), "Start shooting");
    EXPECT_FALSE(d->autofocusCheckBox().isOn());
    EXPECT_EQ(newestUndo(), std::make_pair(appvalue::IntervalOnOff, std::int64_t {1}));

    // Another tag asks only for the refresh.
    d->ONOFFButtonAction(7);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(app.undoRedo.undoCount(), 0u);
    center().removeObserver(watch);
}

TEST_F(IntervalTimerView, SpinBoxesSwapToArrowsOnlyWhileTheyMayReact)
{
    auto d = open();
    auto pointer = [](solvane::settingpane::SpinBoxView& box, bool in) {
        if (in) {
            QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(&box.stepperArea(), &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(&box.stepperArea(), &e);
        }
    };
    pointer(d->hourBox(), true);
    EXPECT_TRUE(d->hourBox().showsArrows());
    pointer(d->hourBox(), false);
    EXPECT_FALSE(d->hourBox().showsArrows());

    // Until cancelled: the shots box stays as it is, the interval still swaps.
    d->untilCancelCheckBox().sendAction();
    pointer(d->shotsBox(), true);
    EXPECT_FALSE(d->shotsBox().showsArrows());
    pointer(d->secondBox(), true);
    EXPECT_TRUE(d->secondBox().showsArrows());

    // While the series runs a leave is refused too: the entered box keeps its arrows.
    camera->edit().interval().isIntervalShootingStart = 1;
    pointer(d->secondBox(), false);
    EXPECT_TRUE(d->secondBox().showsArrows());
    pointer(d->minuteBox(), true);
    EXPECT_FALSE(d->minuteBox().showsArrows());
    camera->edit().interval().isIntervalShootingStart = 0;
    pointer(d->secondBox(), false);
    EXPECT_FALSE(d->secondBox().showsArrows());

    // The switch on makes the values read-only; the boxes still swap under the pointer.
    camera->edit().interval().intervalShootOnOffValue = 1;
    refreshBy(Constants::updateUINotif);
    pointer(d->hourBox(), true);
    EXPECT_TRUE(d->hourBox().showsArrows());
    pointer(d->hourBox(), false);
    camera->edit().interval().intervalShootOnOffValue = 0;
    refreshBy(Constants::updateUINotif);
    EXPECT_FALSE(d->minuteBox().showsArrows()) << "after refresh";

    app.connectedDeviceDetails.reset();
    pointer(d->minuteBox(), true);
    EXPECT_FALSE(d->minuteBox().showsArrows());
}

// With the switch on the interval boxes are dimmed and their steppers off; a
// hover's start and end bring the box up in full, and its end gives the
// stepper back.
// The hover zone is the stepper area: the pointer over the value field
// leaves the stepper in place.
TEST_F(IntervalTimerView, OnlyTheStepperAreaIsTheHoverZone)
{
    auto d = open();
    for (solvane::settingpane::SpinBoxView* box : {&d->shotsBox(), &d->hourBox(), &d->minuteBox(), &d->secondBox()}) {
        QEnterEvent overBox(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(box, &overBox);
        EXPECT_FALSE(box->showsArrows()) << "the value field brought the arrows";
        QEnterEvent overArea(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&box->stepperArea(), &overArea);
        EXPECT_TRUE(box->showsArrows());
        QEvent out(QEvent::Leave);
        QApplication::sendEvent(&box->stepperArea(), &out);
        EXPECT_FALSE(box->showsArrows());
    }
}

TEST_F(IntervalTimerView, AHoverBringsADimmedBoxUpAndItsEndGivesTheStepperBack)
{
    auto d = open();
    camera->edit().interval().intervalShootOnOffValue = 1;
    refreshBy(Constants::updateUINotif);
    solvane::settingpane::SpinBoxView& hours = d->hourBox();
    // The frame is dimmed with its box: its border and grey fade too.
    const auto opacity = [](QWidget& w) {
        const auto* e = qobject_cast<const QGraphicsOpacityEffect*>(w.graphicsEffect());
        return e ? e->opacity() : 1.0;
    };
    ASSERT_NE(hours.frame(), nullptr);
    ASSERT_EQ(opacity(hours.dimmable()), 0.4);
    EXPECT_EQ(opacity(hours), 1.0) << "dimmed twice";
    ASSERT_FALSE(hours.stepper().isEnabled());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&hours.stepperArea(), &enter);
    EXPECT_EQ(opacity(hours.dimmable()), 1.0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&hours.stepperArea(), &leave);
    EXPECT_EQ(opacity(hours.dimmable()), 1.0);
    EXPECT_TRUE(hours.stepper().isEnabled());
    // The next refresh with the switch on puts its look back.
    camera->edit().interval().intervalShootOnOffValue = 1;
    refreshBy(Constants::updateUINotif);
    EXPECT_EQ(opacity(hours.dimmable()), 0.4);
    EXPECT_FALSE(hours.stepper().isEnabled());
}

// Each box stands in its frame: a 1.5-point border on the buttons' grey,
// the hover colour while the pointer has its arrows; the arrows themselves
// change their cell colour under the pointer.
TEST_F(IntervalTimerView, EachSpinBoxHasItsFrameWhichTakesTheHoverColour)
{
    auto d = open();
    for (solvane::settingpane::SpinBoxView* box : {&d->shotsBox(), &d->hourBox(), &d->minuteBox(), &d->secondBox()}) {
        const solvane::settingpane::SpinBoxFrame* frame = box->frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_DOUBLE_EQ(frame->borderWidth(), 1.5);
        EXPECT_EQ(frame->borderColor(), Palette::spinBoxBorderColor());
        EXPECT_EQ(frame->background(), Palette::buttonNormalColor());
        for (NSButton_Hover* b : {&box->upArrow(), &box->downArrow()})
            EXPECT_TRUE(b->behaviour().ishoverColorChange);
    }
    QEnterEvent in(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&d->minuteBox().stepperArea(), &in);
    ASSERT_TRUE(d->minuteBox().showsArrows());
    EXPECT_EQ(d->minuteBox().frame()->background(), Palette::buttonhoverColor());
    // The arrows rest on the buttons' grey over the frame's hover colour,
    // each in a clear one-point border, until the pointer is on one.
    for (NSButton_Hover* b : {&d->minuteBox().upArrow(), &d->minuteBox().downArrow()}) {
        EXPECT_FALSE(b->isOn());
        EXPECT_EQ(b->backgroundColor(), Palette::buttonNormalColor());
        EXPECT_DOUBLE_EQ(b->borderWidth(), 1);
        ASSERT_TRUE(b->borderColor());
        EXPECT_EQ(b->borderColor()->alpha, 0);
    }
    EXPECT_EQ(d->hourBox().frame()->background(), Palette::buttonNormalColor());
    QEvent out(QEvent::Leave);
    QApplication::sendEvent(&d->minuteBox().stepperArea(), &out);
    EXPECT_EQ(d->minuteBox().frame()->background(), Palette::buttonNormalColor());
}

TEST_F(IntervalTimerView, OptionsAndTheirUndoAndTheRecordOnClosing)
{
    std::filesystem::create_directories(solvane::settings::restoreStore().filePath().parent_path());
    app.restoreSetting.emplace();
    auto d = open();
    d->untilCancelCheckBox().sendAction();
    EXPECT_EQ(camera->interval().isIntervalShootingUntilCancel, 1);
    EXPECT_FALSE(d->shotsBox().field().isEditable());
    EXPECT_TRUE(d->hourBox().field().isEditable());
    d->autofocusCheckBox().sendAction();
    EXPECT_EQ(camera->interval().iSIntervalAutoFoucsEnabled, 1);
    EXPECT_EQ(newestUndo(), std::make_pair(appvalue::IntervalAutoFocus, std::int64_t {0}));

    // The menu restored the value; the undo notification brings it to the controls.
    camera->edit().interval().isIntervalShootingUntilCancel = 0;
    refreshBy(Constants::undointervalShootOnOffNotif);
    EXPECT_FALSE(d->untilCancelCheckBox().isOn());
    EXPECT_TRUE(d->shotsBox().field().isEditable());

    d->shotsBox().upArrow().sendAction();
    d->closeButton().sendAction();
    EXPECT_FALSE(d->isVisible());
    const auto read = solvane::settings::restoreStore().readJsonFile(solvane::settings::kRestoreFileName);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->intervalNoOfShoot, 3);
    EXPECT_EQ(read->intervalSecond, 59);
    EXPECT_EQ(read->isIntervalPerformFocus, 1);
    EXPECT_EQ(read->isIntervalUntilCancel, 0);
}

TEST_F(IntervalTimerView, AtBothSizesOffOnAndAtTimeExposure)
{
    auto& m = camera->edit();
    setCounters(120, {1, 30, 5});
    m.interval().iSIntervalAutoFoucsEnabled = 1;
    for (bool big : {false, true}) {
        for (const char* state : {"", "-on", "-time"}) {
            m.interval().intervalShootOnOffValue = state == std::string("-on") ? 1 : 0;
            m.exposure().isTimeFound = true;
            m.exposure().shutterTimeIndex = 4;
            m.exposure().shutterSettingCurrentIndex = state == std::string("-time") ? 4 : 1;
            auto d = open(big);
            EXPECT_TRUE(screens::save(*d, d->nibName() + state));
        }
    }
}

// The start button's titles are texts of the language file, like every other
// title; the switch by its tags writes its line on standard output.
TEST_F(IntervalTimerView, TheStartTitlesComeFromTheLanguageFile)
{
    settingpanetest::fakeCamera(context).texts = [](std::string_view key) { return "T:" + std::string(key); };
    auto d = open();
    EXPECT_EQ(d->startShootingButton().title(), "T:IDS_INTERVALSHOOTINGVC_STARTSHOOTING");
    camera->edit().interval().isIntervalShootingStart = 1; // keeps the switch through the refresh
    d->startShootingButton().sendAction();
    refreshBy(Constants::timerShootingNotif);
    EXPECT_EQ(d->startShootingButton().title(), "T:IDS_INTERVALSHOOTINGVC_STOP");
    const CapturedLog log;
    d->ONOFFButtonAction(kOnTag);
    d->ONOFFButtonAction(kOffTag);
    std::vector<std::string> out;
    for (const auto& [level, text] : log.lines)
        if (level == solvane::applog::Level::output)
            out.push_back(text);
    EXPECT_EQ(out, (std::vector<std::string> {"ON", "OFF"})) << log.text();
}

// Each number box takes the keys of the release-mode dialog's box: Up and
// Down step as its arrows do, BackSpace empties the field and the field stays
// as typed through the refreshes between keys (the count it stands for is
// stored at once), so "BackSpace, 6" reads 6.
TEST_F(IntervalTimerView, TheNumberBoxesTakeUpDownAndBackSpace)
{
    setCounters(7, {2, 7, 7});
    auto d = open();
    const struct {
        solvane::settingpane::SpinBoxView& box;
        std::function<std::int32_t()> stored;
        std::int32_t start;
        // What an emptied field stands for, and what it shows: a count it
        // does not read stays unshown, as the next digit may still reach it.
        std::int32_t emptied;
        const char* emptiedShows;
    } boxes[] = {
        {d->shotsBox(), [&] { return camera->interval().numberOfIntervalShoots; }, 7, 2, ""},
        {d->hourBox(), [&] { return camera->interval().intervalHoursCounter; }, 2, 0, "0"},
        {d->minuteBox(), [&] { return camera->interval().intervalMinCounter; }, 7, 0, "0"},
        {d->secondBox(), [&] { return camera->interval().intervalSecCounter; }, 7, 0, "0"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(&b - boxes);
        auto& field = b.box.field();
        field.setFocus();
        ASSERT_EQ(field.stringValue(), std::to_string(b.start));
        QTest::keyClick(&field, Qt::Key_Up);
        EXPECT_EQ(field.stringValue(), std::to_string(b.start + 1));
        EXPECT_EQ(b.stored(), b.start + 1);
        QTest::keyClick(&field, Qt::Key_Down);
        QTest::keyClick(&field, Qt::Key_Down);
        EXPECT_EQ(field.stringValue(), std::to_string(b.start - 1));
        EXPECT_EQ(b.stored(), b.start - 1);
        QTest::keyClick(&field, Qt::Key_Up);
        field.end(false);
        QTest::keyClick(&field, Qt::Key_Backspace);
        EXPECT_EQ(field.stringValue(), b.emptiedShows);
        EXPECT_EQ(b.stored(), b.emptied);
        refreshBy(Constants::updateUINotif);
        EXPECT_EQ(field.stringValue(), b.emptiedShows) << "a refresh between the keys fills the field";
        QTest::keyClick(&field, Qt::Key_6);
        EXPECT_EQ(field.stringValue(), "6");
        EXPECT_EQ(b.stored(), 6);
        refreshBy(Constants::updateUINotif);
        EXPECT_EQ(field.stringValue(), "6");
        // Back to where it was for the next box.
        field.selectAll();
        QTest::keyClicks(&field, QString::number(b.start));
    }
    // A switched-on timer locks the boxes: the keys step nothing.
    camera->edit().interval().intervalShootOnOffValue = 1;
    refreshBy(Constants::undointervalShootOnOffNotif);
    d->hourBox().field().setFocus();
    QTest::keyClick(&d->hourBox().field(), Qt::Key_Up);
    EXPECT_EQ(camera->interval().intervalHoursCounter, 2);
}

// A lone 1 typed over five shots is no count yet: an arrow, a key, a switch,
// a check box or the closing leave it pending, and the count they work on
// is the five the camera holds.
TEST_F(IntervalTimerView, ALoneOneTypedStaysPendingThroughArrowsSwitchesAndTheClosing)
{
    std::filesystem::create_directories(solvane::settings::restoreStore().filePath().parent_path());
    app.restoreSetting.emplace();
    camera->edit().interval().numberOfIntervalShoots = 5;
    auto d = open();
    type(d->shotsBox(), "1");
    d->autofocusCheckBox().sendAction();
    d->untilCancelCheckBox().sendAction();
    d->untilCancelCheckBox().sendAction();
    d->secondBox().upArrow().sendAction();
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 5);
    EXPECT_EQ(app.undoRedo.undoCount(), 4u) << "an entry for the shots the user is still typing";
    d->shotsBox().upArrow().sendAction();
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 6);
    EXPECT_EQ(d->shotsBox().field().stringValue(), "6");
    EXPECT_EQ(newestUndo(), std::make_pair(appvalue::IntervalShots, std::int64_t {5}));

    type(d->shotsBox(), "1");
    d->closeButton().sendAction();
    ASSERT_FALSE(d->isVisible());
    const auto read = solvane::settings::restoreStore().readJsonFile(solvane::settings::kRestoreFileName);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->intervalNoOfShoot, 6);
}

// In an active window, where a click moves the focus and the closing takes
// the window's focus away: a lone 1 typed over five shots stays pending
// through real clicks on the check boxes and the start button, and through
// the closing, which saves the five.
TEST_F(IntervalTimerView, ALoneOneTypedStaysPendingThroughClicksAndTheClosingOfTheActiveWindow)
{
    std::filesystem::create_directories(solvane::settings::restoreStore().filePath().parent_path());
    app.restoreSetting.emplace();
    camera->edit().interval().numberOfIntervalShoots = 5;
    auto d = open();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    type(d->shotsBox(), "1");
    ASSERT_TRUE(d->shotsBox().field().hasFocus());
    const auto entries = app.undoRedo.undoCount();
    NSButton_Hover* const clicked[] = {&d->autofocusCheckBox(), &d->untilCancelCheckBox(),
        &d->untilCancelCheckBox(), &d->startShootingButton()};
    for (NSButton_Hover* b : clicked) {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        EXPECT_EQ(camera->interval().numberOfIntervalShoots, 5) << b->text().toStdString();
        EXPECT_EQ(d->shotsBox().field().stringValue(), "1") << b->text().toStdString();
    }
    EXPECT_EQ(app.undoRedo.undoCount(), entries + 3) << "an entry for the shots the user is still typing";
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 1);
    camera->edit().interval().intervalShootOnOffValue = 0;

    d->shotsBox().field().setFocus();
    ASSERT_TRUE(d->shotsBox().field().hasFocus());
    d->closeButton().sendAction();
    ASSERT_FALSE(d->isVisible());
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 5);
    EXPECT_EQ(app.undoRedo.undoCount(), entries + 3);
    const auto read = solvane::settings::restoreStore().readJsonFile(solvane::settings::kRestoreFileName);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->intervalNoOfShoot, 5);
}

// A refresh during an entry that brings another count (an undo picked from
// the menu bar, which leaves the focus in the field) shows that count: the
// typed text stays only while it stands for what the keystroke stored.
TEST_F(IntervalTimerView, ARefreshBringingAnotherCountDuringAnEntryShowsIt)
{
    setCounters(7, {0, 0, 7});
    auto d = open();
    const struct {
        solvane::settingpane::SpinBoxView& box;
        const char* typed;
        std::function<void()> undo;
        const char* shows;
    } cases[] = {
        {d->shotsBox(), "", [&] { camera->edit().interval().numberOfIntervalShoots = 7; }, "7"},
        {d->shotsBox(), "1", [&] { camera->edit().interval().numberOfIntervalShoots = 9; }, "9"},
        {d->shotsBox(), "0", [&] { camera->edit().interval().numberOfIntervalShoots = 3; }, "3"},
        {d->secondBox(), "", [&] { camera->edit().interval().intervalSecCounter = 7; }, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        auto& field = c.box.field();
        field.setFocus();
        field.selectAll();
        if (*c.typed)
            QTest::keyClicks(&field, c.typed);
        else
            QTest::keyClick(&field, Qt::Key_Backspace);
        ASSERT_EQ(field.stringValue(), c.typed);
        refreshBy(Constants::updateUINotif);
        ASSERT_EQ(field.stringValue(), c.typed) << "the refresh of the keystroke's own count";
        c.undo();
        refreshBy(Constants::updateUINotif);
        EXPECT_EQ(field.stringValue(), c.shows);
    }
}

// Without a camera the dialog is set up all the same: the start button
// titled and on its normal ground, the fields on the dialog's first counters.
TEST_F(IntervalTimerView, WithoutACameraTheStartButtonAndTheFieldsAreSetUp)
{
    app.connectedDeviceDetails = nullptr;
    auto d = open();
    EXPECT_EQ(d->startShootingButton().title(), "Start shooting");
    EXPECT_EQ(d->startShootingButton().backgroundColor(), Palette::Primary_100_specicalShoot_NormalBG());
    const std::pair<solvane::settingpane::SpinBoxView*, const char*> fields[] = {
        {&d->shotsBox(), "2"}, {&d->hourBox(), "0"}, {&d->minuteBox(), "0"}, {&d->secondBox(), "1"}};
    for (const auto& [box, text] : fields)
        EXPECT_EQ(box->field().stringValue(), text);
}

// The start button is the dialog's one switch: no ON or OFF stands beside
// it, and it starts and stops.
TEST_F(IntervalTimerView, TheStartButtonIsTheOnlySwitch)
{
    auto d = open();
    for (const char* name : {"ONButton", "OFFButton"})
        EXPECT_EQ(d->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(d->findChild<QWidget*>("startShootingButton"), &d->startShootingButton());
    d->startShootingButton().sendAction();
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 1);
    d->startShootingButton().sendAction();
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 0);
    EXPECT_EQ(requests, 2);
}
