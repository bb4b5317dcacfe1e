// The pixel-shift dialog on the frame against a logging camera: ON writes the
// mode, a pop-up its setting, a burst of waiting-time changes one write a
// second after the last with one undo entry; drawn at 100 % and 150 %.
#include "app/model/DeviceDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/panes/specialshooting/view/PixelShiftShootingVC.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeAppDelegate.h"
#include "DrawBothSizes.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/FramedPopUpCheck.h"
#include "../settingpane/LanguageTexts.h"
#include "../settingpane/TestClock.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ColorQt.h"

#include <gtest/gtest.h>

#include "platform/runloop/RunLoop.h"

#include <QGraphicsOpacityEffect>
#include <QEnterEvent>
#include <QCoreApplication>
#include <QTest>

#include <vector>

using namespace solvane;
using namespace solvane::settingpane;

namespace {

class PixelShiftView : public QtAppSuite {
protected:
    PixelShiftView()
    {
        auto& d = bench.model->edit();
        d.pixelShift().pixelShiftShootingModeArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"Off", "Once", "Continue"});
        d.pixelShift().pixelShiftShootingModeCurrentIndex = 0;
        d.pixelShift().pixelShiftShootingNumberOfShotsArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"4", "8", "16"});
        d.pixelShift().pixelShiftShootingNumberOfShotsCurrentIndex = 0;
        d.pixelShift().pixelShiftShootingDelayArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"0", "1", "2"});
        d.pixelShift().pixelShiftShootingDelayCurrentIndex = 1;
        d.pixelShift().pixelShootinSecCounter = 5;
        bench.camera.values[bridge::setting::PixelShiftShootingMode] = 0;
        bench.camera.lists[bridge::setting::PixelShiftShootingMode] = {"Off", "Once", "Continue"};
        bench.camera.values[bridge::setting::PixelShiftShootingNumberOfShots] = 0;
        bench.camera.lists[bridge::setting::PixelShiftShootingNumberOfShots] = {"4", "8", "16"};
        auto& r = bench.camera.ranges[bridge::setting::PixelShiftShootingInterval];
        r.rangeLower = 0;
        r.rangeUpper = 30;
        r.ulSteps = 31;
    }
    std::unique_ptr<PixelShiftShootingVC> open(bool big = false)
    {
        return makeSettingDialog<PixelShiftShootingVC>(
            layoutName(pixelShiftDialog(), big), bench.context, clock);
    }
    // Pixel shift on, the dialog shown and `text` typed over its waiting time.
    std::unique_ptr<PixelShiftShootingVC> typedOver(const char* text)
    {
        bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
        auto d = open();
        d->show();
        auto& field = d->waitTime().field();
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, text);
        return d;
    }
    FakeAppDelegate appDelegateDouble;
    settingpanetest::DialogTestBench bench;
    settingpanetest::TestClock clock;
};

TEST_F(PixelShiftView, OnAndAPopUpWriteTheirSettings)
{
    auto d = open();
    EXPECT_FALSE(d->onOff().onSelected());
    EXPECT_FALSE(d->numberOfShotsPopUp().isEnabled()); // off: the settings rest
    d->onOff().ONButton().sendAction();
    bench.settleAfter(2);
    EXPECT_EQ(bench.camera.log().at(0), "enum 111=1");
    EXPECT_EQ(bench.model->pixelShift().pixelShiftShootingModeCurrentIndex, 1);
    EXPECT_TRUE(d->onOff().onSelected());
    EXPECT_TRUE(d->numberOfShotsPopUp().isEnabled());
    EXPECT_EQ(bench.takeUndoValue(), 0);

    d->numberOfShotsPopUp().popUp().setCurrentIndex(2);
    d->numberOfShotsPopUp().popUp().activated(2);
    bench.settleAfter(4);
    EXPECT_EQ(bench.camera.log().at(2), "enum 112=2");
    EXPECT_EQ(bench.model->pixelShift().pixelShiftShootingNumberOfShotsCurrentIndex, 2);
    // The series reads the shot count from the new title.
    EXPECT_EQ(bench.model->pixelShift().numberOfPixelShiftShoots, 16);
    EXPECT_EQ(bench.takeUndoValue(), 0);
}

// The series' figures follow the camera's answer to a pop-up's write, also
// when the dialog has gone before it came: the whole number the new title
// begins with, 0 for a title without one.
TEST_F(PixelShiftView, APopUpsWriteSetsTheSeriesFigureEvenAfterTheDialogWent)
{
    struct Case {
        const char* name;
        std::int32_t setting;
        bridge::TitleList titles;
        std::int32_t chosen;
        std::int32_t figure;
    };
    const Case cases[] = {
        {"shots", bridge::setting::PixelShiftShootingNumberOfShots, {"4", "8", "16"}, 2, 16},
        {"delay after spaces", bridge::setting::PixelShiftShootingDelay, {"0", " 10s"}, 1, 10},
        {"delay without digits", bridge::setting::PixelShiftShootingDelay, {"0", "--"}, 1, 0},
    };
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool shots = c.setting == bridge::setting::PixelShiftShootingNumberOfShots;
        auto& p = bench.model->edit().pixelShift();
        (shots ? p.pixelShiftShootingNumberOfShotsArray : p.pixelShiftShootingDelayArray)
            = std::make_shared<bridge::TitleList>(c.titles);
        (shots ? p.pixelShiftShootingNumberOfShotsCurrentIndex : p.pixelShiftShootingDelayCurrentIndex) = 0;
        p.numberOfPixelShiftShoots = -7;
        p.pixelShiftShootsDelayTimeSec = -7;
        bench.camera.lists[c.setting] = c.titles;
        bench.camera.values[c.setting] = 0;
        const std::size_t before = bench.camera.log().size();
        {
            auto d = open();
            auto& popUp = shots ? d->numberOfShotsPopUp() : d->delayPopUp();
            popUp.popUp().setCurrentIndex(c.chosen);
            popUp.popUp().activated(c.chosen);
        }
        bench.settleAfter(before + 2);
        EXPECT_EQ(shots ? bench.model->pixelShift().numberOfPixelShiftShoots
                        : bench.model->pixelShift().pixelShiftShootsDelayTimeSec,
            c.figure);
        // The other figure is left to its own reads.
        EXPECT_EQ(shots ? bench.model->pixelShift().pixelShiftShootsDelayTimeSec
                        : bench.model->pixelShift().numberOfPixelShiftShoots,
            -7);
    }
}

// Each press of ON or OFF is one undo entry, one write and one refresh, and
// the mode is read back even when the camera refuses it.
TEST_F(PixelShiftView, EachSwitchPressIsOneEntryAndReadsTheModeBack)
{
    auto d = open();
    int posts = 0;
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::updateUINotif), nullptr, [&](const platform::Notification&) { ++posts; });
    d->onOff().ONButton().sendAction();
    bench.settleAfter(2);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(bench.stacks.undoCount(), 1u);
    bench.camera.accept = false;
    bench.camera.values[bridge::setting::PixelShiftShootingMode] = 2; // changed on the body meanwhile
    posts = 0;
    d->onOff().OFFButton().sendAction();
    bench.settleAfter(4);
    EXPECT_EQ(bench.camera.log().at(2), "enum 111=0");
    EXPECT_EQ(bench.camera.log().at(3), "getEnum 111") << "the mode is not read back after a refused OFF";
    EXPECT_EQ(bench.model->pixelShift().pixelShiftShootingModeCurrentIndex, 2);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(bench.stacks.undoCount(), 2u);
    platform::NotificationCenter::defaultCenter().removeObserver(id);
}

// Each waiting-time change is undone on its own and, from an arrow or the
// field, tells the others at once; the stepper's does not; the camera gets
// the burst's last value once, a second after it.
TEST_F(PixelShiftView, ABurstOfWaitingTimeChangesIsOneWriteASecondLater)
{
    settingpanetest::fakeCamera(bench.context).keepsUndo = [this](std::int32_t s, std::any v, const std::string& n) {
        bench.stacks.clearRedoStack();
        bench.stacks.registerUndoRedo(s, std::move(v), n);
    };
    int posts = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(
        std::string(Constants::updateUINotif), nullptr, [&](const platform::Notification&) { ++posts; });
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    auto d = open();
    for (int i = 0; i < 4; ++i)
        d->waitTime().upArrow().sendAction();
    EXPECT_EQ(posts, 4);
    d->waitTime().stepper().step(1);
    EXPECT_EQ(posts, 4);
    EXPECT_EQ(bench.model->pixelShift().pixelShootinSecCounter, 10);
    clock.advanceTo(std::chrono::milliseconds(999));
    EXPECT_TRUE(bench.camera.log().empty());
    clock.advanceTo(std::chrono::milliseconds(1000));
    bench.settleAfter(2);
    EXPECT_EQ(bench.camera.log(), (std::vector<std::string> {"range 126=10", "getRange 126"}));
    for (std::int32_t before : {9, 8, 7, 6, 5})
        EXPECT_EQ(bench.takeUndoValue(), before);
    EXPECT_EQ(bench.takeUndoValue(), -99);
    center.removeObserver(id);

    // Typing takes each keystroke with its own entry, beyond the range held
    // at 30; the entry's end takes nothing more.
    auto& field = d->waitTime().field();
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, "45");
    EXPECT_EQ(bench.model->pixelShift().pixelShootinSecCounter, 30);
    QTest::keyClick(&field, Qt::Key_Return);
    // The dialog closed within the second: the camera still gets it, when
    // the second is up.
    d.reset();
    bench.settleAfter(0);
    EXPECT_EQ(bench.camera.log().size(), 2u);
    clock.advanceTo(std::chrono::milliseconds(1999));
    EXPECT_EQ(bench.camera.log().size(), 2u);
    clock.advanceTo(std::chrono::milliseconds(2000));
    bench.settleAfter(4);
    EXPECT_EQ(bench.camera.log().at(2), "range 126=30");
    EXPECT_EQ(bench.takeUndoValue(), 4);
    EXPECT_EQ(bench.takeUndoValue(), 10);
    EXPECT_EQ(bench.takeUndoValue(), -99);

    // Without a camera a change is still undone (to 0) and reaches no camera.
    bench.model.reset();
    auto e = open();
    e->waitTime().upArrow().sendAction();
    EXPECT_EQ(bench.takeUndoValue(), 0);
    clock.advanceTo(std::chrono::milliseconds(5000));
    bench.settleAfter(4);
    EXPECT_EQ(bench.camera.log().size(), 4u);
}

// Its observers stay from its first appearance until it ends: hidden, it
// still follows the camera.
TEST_F(PixelShiftView, AHiddenDialogStillFollowsTheCamera)
{
    auto d = open();
    d->show();
    bench.settleAfter(0);
    ASSERT_FALSE(d->onOff().onSelected());
    d->hide();
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    bench.settleAfter(0);
    EXPECT_TRUE(d->onOff().onSelected());
}

// Typed past the range, the count is held at 30 and the field shows it at
// the refresh the keystroke posts, within the second before the write.
TEST_F(PixelShiftView, ATypedWaitingTimePastTheRangeShowsThirtyAtOnce)
{
    auto d = typedOver("45");
    auto& field = d->waitTime().field();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    EXPECT_EQ(bench.model->pixelShift().pixelShootinSecCounter, 30);
    EXPECT_EQ(field.stringValue(), "30");
    EXPECT_TRUE(bench.camera.log().empty());
}

// A text its formatter refuses as a whole (set into the field from outside
// the keyboard) ends no entry: the field shows the waiting time again.
TEST_F(PixelShiftView, AnEntryItsFormatterRefusesPutsTheWaitingTimeBack)
{
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    auto d = open();
    d->show();
    auto& field = d->waitTime().field();
    field.setText("4a");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.stringValue(), "5");
    EXPECT_EQ(bench.model->pixelShift().pixelShootinSecCounter, 5);
}

// A refresh holds only the top of the waiting time: a count below the range
// stays in the model as the camera gave it, shown at the range's start.
TEST_F(PixelShiftView, ARefreshLeavesANegativeWaitingTimeAsItIs)
{
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    bench.model->edit().pixelShift().pixelShootinSecCounter = -1;
    auto d = open();
    d->show();
    bench.settleAfter(0);
    EXPECT_EQ(bench.model->pixelShift().pixelShootinSecCounter, -1);
    // Shown as it is: only a time above the range is held, at its top.
    EXPECT_EQ(d->waitTime().field().stringValue(), "-1");
    EXPECT_EQ(d->waitTime().value(), -1);
    bench.model->edit().pixelShift().pixelShootinSecCounter = 45;
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_EQ(d->waitTime().field().stringValue(), "30");
    EXPECT_EQ(bench.model->pixelShift().pixelShootinSecCounter, 30);
}

// At the range's top an arrow changes nothing, while the stepper, whose
// starting time is in range, still leaves its entry and its write; from a
// time below the range the stepper takes nothing.
TEST_F(PixelShiftView, AtTheTopTheStepperStillCountsAndTheArrowDoesNot)
{
    settingpanetest::fakeCamera(bench.context).keepsUndo = [this](std::int32_t s, std::any v, const std::string& n) {
        bench.stacks.clearRedoStack();
        bench.stacks.registerUndoRedo(s, std::move(v), n);
    };
    auto& d = bench.model->edit().pixelShift();
    d.pixelShiftShootingModeCurrentIndex = 1;
    d.pixelShootinSecCounter = 30;
    auto v = open();
    v->waitTime().upArrow().sendAction();
    EXPECT_EQ(bench.takeUndoValue(), -99);
    v->waitTime().stepper().step(1);
    EXPECT_EQ(bench.model->pixelShift().pixelShootinSecCounter, 30);
    EXPECT_EQ(bench.takeUndoValue(), 30);
    clock.advanceTo(std::chrono::milliseconds(1000));
    bench.settleAfter(2);
    EXPECT_EQ(bench.camera.log(), (std::vector<std::string> {"range 126=30", "getRange 126"}));

    bench.model->edit().pixelShift().pixelShootinSecCounter = -1;
    v->updateUI();
    bench.settleAfter(0);
    v->waitTime().stepper().step(1);
    EXPECT_EQ(bench.model->pixelShift().pixelShootinSecCounter, -1);
    EXPECT_EQ(v->waitTime().field().stringValue(), "-1") << "the field leaves the stored time";
    EXPECT_EQ(bench.takeUndoValue(), -99);
    // The arrows go by the stored time: below the range Down takes nothing,
    // Up goes one second on from it.
    v->waitTime().downArrow().sendAction();
    EXPECT_EQ(bench.model->pixelShift().pixelShootinSecCounter, -1);
    EXPECT_EQ(bench.takeUndoValue(), -99);
    v->waitTime().upArrow().sendAction();
    EXPECT_EQ(bench.model->pixelShift().pixelShootinSecCounter, 0);
    EXPECT_EQ(bench.takeUndoValue(), -1);
}

// A click on the dialog's background ends the waiting time's entry: the
// field shows the stored count again through the refresh it posts.
TEST_F(PixelShiftView, AClickOnTheBackgroundEndsTheEntry)
{
    auto d = typedOver("7");
    int posts = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(
        std::string(Constants::updateUINotif), nullptr, [&](const platform::Notification&) { ++posts; });
    QTest::mouseClick(d.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(posts, 1);
    center.removeObserver(id);
}

// Pixel shift turned off under the pointer: the refresh takes the arrows
// away and dims the waiting time; no hover's end undoes the dimming.
// The waiting time's hover zone is its stepper area, not the value field.
TEST_F(PixelShiftView, OnlyTheWaitingTimesStepperAreaIsItsHoverZone)
{
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    auto d = open();
    d->show();
    bench.settleAfter(0);
    SpinBoxView& wait = d->waitTime();
    QEnterEvent overBox(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&wait, &overBox);
    EXPECT_FALSE(wait.showsArrows()) << "the value field brought the arrows";
    QEnterEvent overArea(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&wait.stepperArea(), &overArea);
    EXPECT_TRUE(wait.showsArrows());
    QEvent out(QEvent::Leave);
    QCoreApplication::sendEvent(&wait.stepperArea(), &out);
    EXPECT_FALSE(wait.showsArrows());
}

TEST_F(PixelShiftView, TurnedOffUnderThePointerTheWaitingTimeStaysDimmed)
{
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    auto d = open();
    d->show();
    bench.settleAfter(0); // the loading's queued refresh
    SpinBoxView& wait = d->waitTime();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&wait.stepperArea(), &enter);
    ASSERT_TRUE(wait.showsArrows());
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 0;
    d->updateUI();
    bench.settleAfter(0);
    // The frame fades with its box: its border and grey too.
    ASSERT_NE(wait.frame(), nullptr);
    const auto* dim = qobject_cast<const QGraphicsOpacityEffect*>(wait.dimmable().graphicsEffect());
    ASSERT_NE(dim, nullptr);
    EXPECT_DOUBLE_EQ(dim->opacity(), 0.4);
}

// With pixel shift off the waiting-time field is disabled (no typing, no
// focus, its text in the disabled colour) and the pointer brings no arrows,
// but its stepper still steps; turned on, the field is enabled again.
TEST_F(PixelShiftView, WhileOffTheWaitingTimeStepperStillSteps)
{
    auto d = open();
    d->show();
    SpinBoxView& wait = d->waitTime();
    EXPECT_FALSE(wait.field().isEditable());
    EXPECT_FALSE(wait.field().isEnabled());
    EXPECT_EQ(wait.field().palette().color(QPalette::Disabled, QPalette::Text),
        platform::ui::toQColor(Palette::textFieldDisabledColor()));
    EXPECT_TRUE(wait.stepper().isEnabled());
    wait.pointerInside(true);
    EXPECT_FALSE(wait.showsArrows());
    wait.pointerInside(false);
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_TRUE(wait.field().isEnabled());
    EXPECT_TRUE(wait.field().isEditable());
}

// The waiting time stands in its frame, which takes the hover colour while
// the pointer has the arrows; a camera that lists no modes leaves the field
// to type and step but brings no arrows; an open pop-up menu goes with the
// dialog.
TEST_F(PixelShiftView, TheWaitingTimeFrameTheModelessCameraAndTheMenusAtTheClose)
{
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    auto d = open();
    d->show();
    SpinBoxView& wait = d->waitTime();
    const SpinBoxFrame* frame = wait.frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_DOUBLE_EQ(frame->borderWidth(), 1.5);
    EXPECT_EQ(frame->borderColor(), Palette::spinBoxBorderColor());
    EXPECT_EQ(frame->background(), Palette::buttonNormalColor());
    for (NSButton_Hover* b : {&wait.upArrow(), &wait.downArrow()})
        EXPECT_TRUE(b->behaviour().ishoverColorChange);
    wait.pointerInside(true);
    ASSERT_TRUE(wait.showsArrows());
    EXPECT_EQ(frame->background(), Palette::buttonhoverColor());
    for (NSButton_Hover* b : {&wait.upArrow(), &wait.downArrow()}) {
        EXPECT_FALSE(b->isOn());
        EXPECT_EQ(b->backgroundColor(), Palette::buttonNormalColor()) << "an arrow at rest takes the frame's hover colour";
        EXPECT_DOUBLE_EQ(b->borderWidth(), 1);
        ASSERT_TRUE(b->borderColor());
        EXPECT_EQ(b->borderColor()->alpha, 0);
    }
    wait.pointerInside(false);
    EXPECT_EQ(frame->background(), Palette::buttonNormalColor());

    bench.model->edit().pixelShift().pixelShiftShootingModeArray = std::make_shared<bridge::TitleList>();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    bench.settleAfter(0);
    EXPECT_TRUE(wait.field().isEditable());
    EXPECT_TRUE(wait.stepper().isEnabled());
    wait.pointerInside(true);
    EXPECT_FALSE(wait.showsArrows());
    wait.pointerInside(false);

    d->numberOfShotsPopUp().popUp().showPopup();
    ASSERT_TRUE(d->numberOfShotsPopUp().popUp().view()->isVisible());
    d->hide();
    EXPECT_FALSE(d->numberOfShotsPopUp().popUp().view()->isVisible());
    // The dialog's own cancelling closes either menu while it stays shown.
    d->show();
    for (PopUpRowView* row : {&d->numberOfShotsPopUp(), &d->delayPopUp()}) {
        row->popUp().showPopup();
        ASSERT_TRUE(row->popUp().view()->isVisible());
        d->cancelPopUpButtonTracking();
        EXPECT_FALSE(row->popUp().view()->isVisible());
        EXPECT_TRUE(d->isVisible());
    }
}

TEST_F(PixelShiftView, TheDropDownsStandInRoundFrames)
{
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1; // on: nothing dimmed
    settingpanetest::expectShootingPopUpsAtBothSizes(appDelegateDouble, [this](bool big) { return open(big); },
        [](PixelShiftShootingVC& d) { return std::vector<PopUpRowView*> {&d.numberOfShotsPopUp(), &d.delayPopUp()}; });
}

TEST_F(PixelShiftView, Screens)
{
    settingpanetest::fakeCamera(bench.context).texts = settingpanetest::languageFileTexts();
    bench.model->edit().pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    drawBothSizes<PixelShiftShootingVC>([this](bool big) { return open(big); });
}

} // namespace
