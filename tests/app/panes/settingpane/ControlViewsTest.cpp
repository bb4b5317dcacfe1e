// The shared controls' widgets over their decisions, each drawn at 100 % and
// 150 % into build/screens/.
#include "app/panes/settingpane/view/PopUpRowView.h"
#include "app/panes/settingpane/view/RadioRowListView.h"
#include "app/panes/settingpane/view/RangeStepperView.h"
#include "app/panes/settingpane/view/SelectionGridView.h"
#include "app/panes/settingpane/view/SpinBoxView.h"

#include "app/shared/Palette.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "FramedPopUpCheck.h"
#include "TestClock.h"

#include "platform/runloop/RunLoop.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace std::chrono_literals;
using namespace solvane::settingpane;
using settingpanetest::TestClock;

namespace {

// Gives each test its own application delegate double and a helper that draws a control into a
// picture. The tests build their views themselves. Where a view waits on a TestClock, the clock is
// declared first, so it is destroyed after the view that uses it.
class ControlViews : public QtAppSuite {
protected:
    // Drawn on the dialogs' box colour, as they stand in a dialog.
    static void save(QWidget& control, const std::string& name)
    {
        QWidget frame;
        frame.setAutoFillBackground(true);
        QPalette p = frame.palette();
        p.setColor(QPalette::Window, QColor(0x33, 0x33, 0x33));
        frame.setPalette(p);
        // The layout belongs to the frame it is constructed with, so it needs no delete. It sizes
        // the control inside the frame, which lets one helper serve controls of different sizes.
        auto* layout = new QVBoxLayout(&frame);
        control.setParent(&frame);
        layout->addWidget(&control);
        frame.show();
        EXPECT_TRUE(screens::save(frame, name));
        // The control belongs to the caller and must leave the frame before the frame is
        // destroyed, because a QWidget deletes its children. Without this line the caller's stack
        // object would be deleted at the end of this function.
        control.setParent(nullptr);
    }
    // ControlsAtBothSizes sets view150 on it before it builds the views of that size.
    FakeAppDelegate appDelegateDouble;
};

// Three entries the display leaves one camera value out of (index 1).
StepperList sixOfSeven(bool backToFront = false)
{
    // Positions 0 to 5 hold the camera indexes 0, 2, 3, 4, 5 and 6, so from index 2 on a position
    // is one less than its index: index 4 stands at position 3. Back to front the slider counts
    // from the other end, and index 4 is at slider position 5 - 3 = 2.
    return {DisplayList({CameraIndex {0}, CameraIndex {2}, CameraIndex {3}, CameraIndex {4}, CameraIndex {5},
                CameraIndex {6}}),
        backToFront};
}

// Two steppers share one clock but must keep separate waits. A move is reported at once and its
// commit follows 800 ms after that stepper's last move, so a move on one neither delays nor
// triggers the commit of the other.
TEST_F(ControlViews, EachStepperCommitsItsOwnSliderAfterItsOwnPause)
{
    TestClock clock;
    RangeStepperView a(false, clock);
    RangeStepperView b(false, clock);
    std::vector<std::string> seen;
    for (auto [view, name] : {std::pair {&a, "a"}, std::pair {&b, "b"}}) {
        view->showList(sixOfSeven(), CameraIndex {0});
        // The name is copied into the callback because the loop variable is gone by the time the
        // callback runs. The list of events and the clock are held by reference, as both outlive
        // the calls.
        view->setSliderMoved([&seen, n = std::string(name)](CameraIndex i) { seen.push_back(n + " moved " + std::to_string(i.value)); });
        view->setSliderCommit([&seen, &clock, n = std::string(name)](CameraIndex i) {
            seen.push_back(n + " commit " + std::to_string(i.value) + " at " + std::to_string(clock.now().count()));
        });
    }
    // Slider positions go in and camera indexes come out: position 2 is index 3, position 4 is
    // index 5 and position 3 is index 4.
    a.sliderChanged(2);
    clock.advanceTo(300ms);
    b.sliderChanged(4);
    clock.advanceTo(500ms);
    a.sliderChanged(3); // restarts only a's wait
    clock.advanceTo(2000ms);
    // b moved at 300 ms and commits at 300 + 800 = 1100. a's wait from 0 ms is replaced by the one
    // from 500 ms, so a commits once, at 1300 and with index 4 only. Although the clock is sent
    // straight to 2000, a callback must see the time at which its own wait ran out.
    const std::vector<std::string> expected {
        "a moved 3", "b moved 5", "a moved 4", "b commit 5 at 1100", "a commit 4 at 1300"};
    EXPECT_EQ(seen, expected);
    // A position outside the list reports nothing.
    a.sliderChanged(9);
    EXPECT_FALSE(a.debounce().pending());
}

// A step is taken in the displayed list and only then turned into a camera index. A single arrow
// moves one position and a double one three. A target outside the list disables the arrow and
// reports nothing.
TEST_F(ControlViews, ArrowsStepThroughTheListAndGreyOutAtItsEnds)
{
    struct Case {
        bool backToFront;
        CameraIndex current;
        StepperArrow arrow;
        std::optional<CameraIndex> reported;
    };
    // From index 0 at position 0, one step right reaches position 1, which is index 2, and three
    // steps reach position 3, which is index 4. Index 5 is at position 4, and 4 + 3 = 7 lies past
    // the last position, 5.
    const Case cases[] = {
        {false, CameraIndex {0}, StepperArrow::right, CameraIndex {2}}, // skips the value left out
        {false, CameraIndex {0}, StepperArrow::rightDouble, CameraIndex {4}},
        {false, CameraIndex {0}, StepperArrow::left, std::nullopt}, // greyed at the start
        {false, CameraIndex {5}, StepperArrow::rightDouble, std::nullopt}, // three would leave the list
        {true, CameraIndex {6}, StepperArrow::right, CameraIndex {5}}, // back to front: right is lower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current.value));
        TestClock clock;
        RangeStepperView view(false, clock);
        view.showList(sixOfSeven(c.backToFront), c.current);
        std::optional<CameraIndex> got;
        view.setArrowAction([&](CameraIndex i) { got = i; });
        NSButton_Hover& arrow = view.arrow(c.arrow);
        EXPECT_EQ(arrow.isEnabled(), c.reported.has_value());
        // The call goes straight to the view and past the button's disabled state, so the greyed
        // cases also prove that the view itself refuses the step.
        view.arrowPressed(c.arrow);
        EXPECT_EQ(got, c.reported);
        EXPECT_FALSE(view.debounce().pending()); // arrows write at once
    }
}

// Presses made before the camera has answered the first all aim from the
// index the last refresh showed, in either direction of the list; the knob
// and the arrows' states wait for the refresh, which the next press starts from.
TEST_F(ControlViews, QuickArrowPressesAimFromTheShownIndexAndLeaveTheKnob)
{
    struct Case {
        bool backToFront;
        StepperArrow arrow;
        std::vector<std::int32_t> reported;
        // The index the next press must report once the first reported index has been shown as the
        // camera's answer.
        std::int32_t afterRefresh;
    };
    // The start is index 4. Forwards, right gives 5 on both presses, since no refresh comes
    // between them, and 6 once 5 has been shown. Back to front the same arrow gives 3, 3 and then
    // 2.
    const Case cases[] = {
        {false, StepperArrow::right, {5, 5}, 6},
        {false, StepperArrow::left, {3, 3}, 2},
        {true, StepperArrow::right, {3, 3}, 2}, // back to front: right is lower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.arrow));
        TestClock clock;
        RangeStepperView view(false, clock);
        view.showList(sixOfSeven(c.backToFront), CameraIndex {4});
        // The knob and the left arrow's state are noted first, because the presses must leave them
        // as they are until showList runs again.
        const auto knob = view.slider().value();
        const bool leftOn = view.arrow(StepperArrow::left).isEnabled();
        std::vector<std::int32_t> got;
        view.setArrowAction([&](CameraIndex i) { got.push_back(i.value); });
        view.arrowPressed(c.arrow);
        view.arrowPressed(c.arrow);
        EXPECT_EQ(got, c.reported);
        EXPECT_EQ(view.slider().value(), knob);
        EXPECT_EQ(view.arrow(StepperArrow::left).isEnabled(), leftOn);
        // This showList plays the refresh after the camera's answer and makes the first reported
        // index the new starting point.
        view.showList(sixOfSeven(c.backToFront), CameraIndex {c.reported.front()});
        got.clear();
        view.arrowPressed(c.arrow);
        EXPECT_EQ(got, std::vector<std::int32_t> {c.afterRefresh});
    }
}

// A range whose arrows the dialog judges: an index outside the range shows no
// knob, yet each arrow is judged by the rule and steps from that index, only
// never past an end.
TEST_F(ControlViews, ARangesArrowsAreJudgedEachEvenOffItsSteps)
{
    TestClock clock;
    RangeStepperView view(false, clock);
    const solvane::bridge::HvTROVRange range {1.0, -3.0, 3.0, 19, 19, 9}; // index 19 of 0…18
    view.setArrowRule([&] { return arrowStates(range); });
    view.showList(StepperList {DisplayList::whole(range.ulSteps)}, CameraIndex {range.ulValueIndex});
    // The list holds the indexes 0 to 18, so 19 has no slider position. The test stops here if it
    // had one, as the cases below would then prove nothing about an index off the steps.
    ASSERT_FALSE(view.sliderPosition());
    struct Case {
        StepperArrow arrow;
        bool enabled;
        std::optional<CameraIndex> reported;
    };
    // Steps are counted from 19 itself: 19 - 1 = 18 and 19 - 3 = 16 are in the list, 19 + 1 = 20
    // is not. The single right arrow is enabled because the value 1.0 is below the upper end 3.0,
    // yet its press reports nothing. The double arrow is judged by the index, and 19 + 3 = 22 is
    // past 18.
    const Case cases[] = {
        {StepperArrow::left, true, CameraIndex {18}},
        {StepperArrow::leftDouble, true, CameraIndex {16}},
        {StepperArrow::right, true, std::nullopt}, // enabled by value, but past the end
        {StepperArrow::rightDouble, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.arrow));
        EXPECT_EQ(view.arrow(c.arrow).isEnabled(), c.enabled);
        std::optional<CameraIndex> got;
        view.setArrowAction([&](CameraIndex i) { got = i; });
        // Showing the same index again makes 19 the starting point of this press, whatever the
        // earlier cases did.
        view.showList(StepperList {DisplayList::whole(range.ulSteps)}, CameraIndex {range.ulValueIndex});
        view.arrowPressed(c.arrow);
        EXPECT_EQ(got, c.reported);
    }
}

// Tab reaches the slider; the arrow keys, Home and End move it as a slider
// change does (reported at once, committed after the pause), never past an end.
TEST_F(ControlViews, TheSliderTakesTheArrowKeysOnceTabbedTo)
{
    TestClock clock;
    RangeStepperView view(false, clock);
    view.showList(sixOfSeven(), CameraIndex {3});
    std::vector<std::int32_t> moved;
    std::vector<std::int32_t> committed;
    view.setSliderMoved([&](CameraIndex i) { moved.push_back(i.value); });
    view.setSliderCommit([&](CameraIndex i) { committed.push_back(i.value); });
    EXPECT_TRUE(view.slider().focusPolicy() & Qt::TabFocus);
    struct Case {
        Qt::Key key;
        double position;
    };
    // Position 2 is camera index 3.
    const Case cases[] = {{Qt::Key_Right, 3}, {Qt::Key_Up, 4}, {Qt::Key_Left, 3}, {Qt::Key_Down, 2},
        {Qt::Key_End, 5}, {Qt::Key_Right, 5}, {Qt::Key_Home, 0}, {Qt::Key_Left, 0}};
    for (const Case& c : cases) {
        QTest::keyClick(&view.slider(), c.key);
        EXPECT_EQ(view.slider().value(), c.position) << c.key;
    }
    // Eight keys give six reports, since Right at position 5 and Left at position 0 change nothing
    // and stay silent. The positions 3, 4, 3, 2, 5 and 0 come out as the indexes 4, 5, 4, 3, 6 and
    // 0.
    EXPECT_EQ(moved, (std::vector<std::int32_t> {4, 5, 4, 3, 6, 0}));
    EXPECT_TRUE(committed.empty());
    // The clock has stood still during the keys, so no wait could run out. One second is longer
    // than the 800 ms pause, and only the last index is committed because the moves before it had
    // their waits restarted.
    clock.advanceTo(clock.now() + 1s);
    EXPECT_EQ(committed, (std::vector<std::int32_t> {0}));
}

TEST_F(ControlViews, AHeldArrowShowsItsPressedImageAndActsOnRelease)
{
    TestClock clock;
    // The two sizes use different image names, and the suffix _150 comes after -Pressed.
    for (bool big : {false, true}) {
        RangeStepperView view(big, clock);
        view.showList(sixOfSeven(), CameraIndex {3});
        view.show();
        int sent = 0;
        view.setArrowAction([&](CameraIndex) { ++sent; });
        NSButton_Hover& left = view.arrow(StepperArrow::left);
        const std::string normal = big ? "Icon_Left_Arrow_150" : "Icon_Left_Arrow";
        EXPECT_EQ(left.imageName(), normal);
        QTest::mousePress(&left, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(left.imageName(), big ? "Icon_Left_Arrow-Pressed_150" : "Icon_Left_Arrow-Pressed");
        // Holding the button sends nothing. The action belongs to the release, which here lands on
        // the same point inside the button.
        EXPECT_EQ(sent, 0);
        QTest::mouseRelease(&left, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(left.imageName(), normal);
        EXPECT_EQ(sent, 1);
    }
}

TEST_F(ControlViews, TheSpaceBarClicksAFocusedArrowAMomentLater)
{
    // No TestClock is passed, so the delay after the key is waited for in real time.
    RangeStepperView view(false);
    view.showList(sixOfSeven(), CameraIndex {3});
    view.show();
    std::optional<CameraIndex> got;
    view.setArrowAction([&](CameraIndex i) { got = i; });
    NSButton_Hover& right = view.arrow(StepperArrow::right);
    right.setFocus();
    QTest::keyClick(&right, Qt::Key_Space);
    EXPECT_FALSE(got); // not at once: 0.6 s later
    // The five seconds are only an upper bound that turns a missing click into a failure instead
    // of a hang. The loop ends as soon as the index arrives.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!got && std::chrono::steady_clock::now() < deadline)
        platform::RunLoop::main().runOnce(20ms);
    EXPECT_EQ(got, CameraIndex {4});
}

// Selection shows in the on state and in the background, and the two must agree. The grid reports
// positions in the list, not camera indexes.
TEST_F(ControlViews, GridMarksOnlyTheSelectedCell)
{
    SelectionGridView grid(3, false);
    grid.showCells({{"P", ""}, {"S", ""}, {"A", ""}, {"M", ""}}, ListPosition {2});
    ASSERT_EQ(grid.cellCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(grid.cellButton(i).isOn(), i == 2);
        EXPECT_EQ(grid.cellButton(i).backgroundColor(), i == 2 ? Palette::Primary_100() : Palette::Colorsgrey_56());
    }
    std::optional<ListPosition> chosen;
    grid.setAction([&](ListPosition p) { chosen = p; });
    grid.cellButton(3).sendAction();
    EXPECT_EQ(chosen, ListPosition {3});
    grid.select(std::nullopt);
    EXPECT_FALSE(grid.cellButton(2).isOn());
    // A click whose action refills the grid, as a dialog's refresh may.
    grid.setAction([&](ListPosition) { grid.showCells({{"P", ""}}, ListPosition {0}); });
    grid.show();
    // The refill replaces the clicked button while its own mouse event is still being handled.
    // Deleting it on the spot would make the handler return into a destroyed object.
    QTest::mouseClick(&grid.cellButton(1), Qt::LeftButton);
    EXPECT_EQ(grid.cellCount(), 1u);
    // Deferred deletions would otherwise wait for an event loop that this test does not run.
    // Sending them now makes the old cells go while the grid is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// At both sizes the list is 35 n + 20 high and its rows, 35 apart, all fit in it.
TEST_F(ControlViews, RadioRowsKeepTheirHeightsAtBothSizes)
{
    const std::vector<std::string> names {"Off", "L_Low", "N_Normal"};
    // The scale must not change the geometry: three rows give 3 × 35 + 20 = 125 at 1.0 and at 1.5.
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        RadioRowListView list(scale);
        list.showRows(radioRows(&names, CameraIndex {1}, [](const std::string& n) { return n; }), true);
        list.show();
        // A layout normally does its work when events are processed. Activating it sets the row
        // positions before they are read.
        list.layout()->activate();
        EXPECT_EQ(list.height(), 125);
        EXPECT_EQ(list.cell(0).y(), 10);
        EXPECT_EQ(list.cell(1).y() - list.cell(0).y(), 35);
        // QRect::bottom() is the last line inside the rectangle, hence the + 1. The third row
        // starts at 10 + 2 × 35 = 80 and may end at 115, which leaves 10 below it.
        EXPECT_LE(list.cell(2).geometry().bottom() + 1, list.height() - 10);
    }
}

TEST_F(ControlViews, RadioRowsAndPopUpReportCameraIndexes)
{
    const std::vector<std::string> names {"Off", "L_Low", "N_Normal"};
    RadioRowListView list(1.0);
    list.showRows(radioRows(&names, CameraIndex {1}, [](const std::string& n) { return n; }), true);
    ASSERT_EQ(list.rowCount(), 3u);
    EXPECT_TRUE(list.cell(1).radioButton->isOn());
    EXPECT_FALSE(list.cell(0).radioButton->isOn());
    EXPECT_EQ(list.height(), 125);
    std::optional<CameraIndex> picked;
    list.setAction([&](CameraIndex i) { picked = i; });
    list.cell(2).radioButton->sendAction();
    EXPECT_EQ(picked, CameraIndex {2});
    // This action empties the list from inside a row's own click, so the row goes away while its
    // button is still handling the mouse event.
    list.setAction([&](CameraIndex) { list.showRows({}, false); });
    list.show();
    QTest::mouseClick(list.cell(0).radioButton, Qt::LeftButton);
    EXPECT_EQ(list.rowCount(), 0u);
    EXPECT_EQ(list.height(), 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    PopUpRowView row(1.0);
    row.showContent(popUpRow(&names, CameraIndex {2}, [](const std::string& n) { return n; }));
    EXPECT_EQ(row.popUp().titleOfSelectedItem(), "N_Normal");
    row.setAction([&](CameraIndex i) { picked = i; });
    row.popUp().setCurrentIndex(0);
    // Choosing an entry from code does not make a Qt combo box emit activated, so the signal is
    // emitted by hand in place of the user's choice. picked still holds 2 from the radio rows,
    // which makes the 0 a real change.
    row.popUp().activated(0);
    EXPECT_EQ(picked, CameraIndex {0});
}

// The bracketing and pixel-shift rows name the value in the label over the
// pop-up alone: an entry shown unnamed (the zero-shot one) shows nothing, a
// long one widens the pop-up, and a click on the name opens the list.
TEST_F(ControlViews, AShootingRowsValueIsNamedByTheLabelOverItsPopUp)
{
    // Titles, the chosen one, the label naming it, the display size.
    const std::tuple<std::vector<std::string>, std::int32_t, std::string, bool> cases[] = {
        {{"2 shots (+)", "3 shots (-)", "5 shots (-)"}, 1, "3 shots (-)", false},
        {{"0", "3 shots (-)"}, 0, "", true},
        {{"1.0", "1.0 step, each shot brighter than the last"}, 0, "1.0", false},
    };
    for (const auto& [titles, chosen, label, big] : cases) {
        SCOPED_TRACE(titles[std::size_t(chosen)]);
        QWidget dialog;
        FramedPopUpRow& framed = *shootingPopUpRow(big ? 1.5 : 1.0, dialog);
        (new QVBoxLayout(&dialog))->addWidget(&framed);
        PopUpRowView& row = framed.row();
        row.showContent({titles, ListPosition {chosen}, label});
        dialog.show();
        // The pop-up keeps its own title where the label is empty: in the second case it holds 0
        // while the label shows nothing.
        EXPECT_EQ(row.popUp().titleOfSelectedItem(), titles[std::size_t(chosen)]);
        EXPECT_EQ(row.label().text(), label);
        // The least width follows the display size, 160 × 1.5 = 240. It is a lower bound because a
        // long title may need more.
        EXPECT_GE(row.popUp().width(), big ? 240 : 160);
        settingpanetest::expectOnlyTheLabelNamesTheValue(row);
        // Through the window, which hands the click to the view under it.
        QTest::mouseClick(
            dialog.windowHandle(), Qt::LeftButton, {}, row.label().mapTo(&dialog, row.label().rect().center()));
        EXPECT_TRUE(row.popUp().view()->isVisible());
        // The open list is a window of its own, so it is closed before the dialog is destroyed.
        row.popUp().hidePopup();
    }
}

TEST_F(ControlViews, SpinBoxTakesDigitsHoldsTheRangeAndShowsArrowsOnHover)
{
    SpinBoxView box({0, 59}, false);
    std::vector<std::pair<std::int32_t, SpinInput>> sent;
    box.setAction([&](std::int32_t v, SpinInput how) { sent.emplace_back(v, how); });
    box.show();
    EXPECT_FALSE(box.showsArrows());
    box.pointerInside(true);
    EXPECT_TRUE(box.showsArrows());
    EXPECT_TRUE(box.stepper().isHidden());
    box.field().setFocus();
    box.field().selectAll();
    // The first digit replaces the selected text and the x is refused, which leaves 75. The range
    // is applied only when Return commits the text.
    QTest::keyClicks(&box.field(), "7x5");
    EXPECT_EQ(box.field().stringValue(), "75");
    QTest::keyClick(&box.field(), Qt::Key_Return);
    EXPECT_EQ(box.value(), 59); // held in the range
    box.upArrow().sendAction(); // no wrapping at the top
    box.setValue(0);
    box.downArrow().sendAction();
    box.stepper().step(1);
    // Return sends 59 for the typed 75. The up arrow at 59 still reports, with the value
    // unchanged, and so does the down arrow at 0; the stepper then goes from 0 to 1. setValue(0)
    // adds no entry, so a value set from code is not reported.
    EXPECT_EQ(sent,
        (std::vector<std::pair<std::int32_t, SpinInput>> {
            {59, SpinInput::typed}, {59, SpinInput::arrow}, {0, SpinInput::arrow}, {1, SpinInput::stepper}}));
    box.setValue(12);
    box.field().selectAll();
    QTest::keyClick(&box.field(), Qt::Key_Backspace);
    QTest::keyClick(&box.field(), Qt::Key_Return);
    EXPECT_EQ(box.value(), 12); // an emptied field is not 0
    EXPECT_EQ(box.field().stringValue(), "12");
    // There are still four entries, because committing an emptied field restores the old value and
    // sends nothing.
    EXPECT_EQ(sent.size(), 4u);
    box.setEditable(false);
    box.pointerInside(true);
    EXPECT_FALSE(box.showsArrows());
}

TEST_F(ControlViews, ControlsAtBothSizes)
{
    const std::vector<std::string> names {"Off", "L_Low", "N_Normal", "H_High"};
    // Some views take their size as a flag and others as a scale factor, so both are derived from
    // one loop variable along with the delegate's flag.
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        const double s = big ? 1.5 : 1.0;
        const std::string tail = big ? "-150" : "-100";
        TestClock clock;
        RangeStepperView stepper(big, clock);
        stepper.showList(sixOfSeven(), CameraIndex {3});
        // With no zero index given, zeroMark falls back to the middle tick.
        stepper.setTicks(2, zeroMark(6, std::nullopt));
        save(stepper, "control-range-stepper" + tail);
        SelectionGridView grid(3, big);
        grid.showCells({{"P", ""}, {"S", ""}, {"A", ""}, {"M", ""}, {"Auto", ""}}, ListPosition {1});
        save(grid, "control-selection-grid" + tail);
        RadioRowListView list(s);
        list.showRows(radioRows(&names, CameraIndex {2}, [](const std::string& n) { return n; }), true);
        // Only the width follows the scale, giving 220 or 330.
        list.setFixedWidth(int(220 * s));
        // Rows of 35 points and a list of 35 n + 20 at both display sizes.
        EXPECT_EQ(list.cell(0).height(), 35);
        EXPECT_EQ(list.height(), int(names.size()) * 35 + 20);
        save(list, "control-radio-rows" + tail);
        PopUpRowView row(s);
        row.showContent(popUpRow(&names, CameraIndex {1}, [](const std::string& n) { return n; }));
        row.label().setText("L_Low");
        save(row, "control-pop-up-row" + tail);
        SpinBoxView spin({0, 59}, big);
        spin.setValue(12);
        save(spin, "control-spin-box" + tail);
        // A second box is told that the pointer is inside, so that the hover arrows get a picture
        // of their own.
        SpinBoxView hovered({0, 59}, big);
        hovered.setValue(30);
        hovered.pointerInside(true);
        save(hovered, "control-spin-box-hover" + tail);
    }
}

} // namespace
