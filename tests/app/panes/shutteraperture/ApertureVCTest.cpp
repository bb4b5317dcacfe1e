// The aperture dialog on the frame against a logging camera: arrows write
// the list's index at once, a slider burst writes once after its debounce
// with the index before the burst for undo; drawn at 100 % and 150 %.
#include "app/panes/shutteraperture/view/ApertureVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "DialogFixture.h"
#include "app/shared/Palette.h"

#include "../../../platform/ui/Screens.h"

#include <QCoreApplication>
#include <QMouseEvent>

using namespace std::chrono_literals;
using namespace solvane;
using namespace solvane::shutteraperture;
using namespace solvane::settingpane;

namespace {

class ApertureDialog : public shutterapertest::DialogFixture {
protected:
    ApertureDialog()
        : DialogFixture({{"IDS_APERTUREVC_TITLE", "Aperture"}})
    {
        const bridge::TitleList stops {"2.8", "3.2", "3.5", "4", "4.5", "5", "5.6", "6.3"};
        auto& d = model->edit();
        d.exposure().apertureSettingsArray = std::make_shared<bridge::TitleList>(stops);
        d.exposure().apertureSettingCurrentIndex = 4;
        camera.values[2] = 4;
        camera.lists[2] = stops; // what the re-read brings back
    }
    std::unique_ptr<ApertureVC> open(bool big = false)
    {
        auto d = makeSettingDialog<ApertureVC>(layoutName(apertureDialog(), big), context, clock);
        d->show();
        return d;
    }
};

} // namespace

TEST_F(ApertureDialog, OpeningShowsTheValueTheRangeAndTheArrowsThatCanMove)
{
    model->edit().exposure().apertureSettingCurrentIndex = 5;
    auto d = open();
    EXPECT_EQ(d->apatureValueLabel().text(), "F5");
    EXPECT_EQ(d->apatureMinValueLabel().text(), "2.8");
    EXPECT_EQ(d->apatureMaxValueLabel().text(), "6.3");
    EXPECT_EQ(d->titleLabel().text(), "Aperture (F2.8 - F6.3)");
    EXPECT_EQ(d->stepper().slider().value(), 5);
    EXPECT_TRUE(d->stepper().slider().isDrawNOTickMark);
    EXPECT_TRUE(d->stepper().arrow(StepperArrow::leftDouble).isEnabled());
    EXPECT_FALSE(d->stepper().arrow(StepperArrow::rightDouble).isEnabled()); // 5 + 3 is not below 8
    EXPECT_TRUE(d->stepper().arrow(StepperArrow::right).isEnabled());
}

// Two presses before the camera has answered the first both aim from the
// model's index, and the knob waits for the answer; a slider move stores its
// entry in the model, so the labels and arrows follow it and the next press
// starts from there.
TEST_F(ApertureDialog, QuickArrowPressesAimFromTheModelsIndexAndTheSliderMovesIt)
{
    auto d = open();
    d->stepper().arrow(StepperArrow::right).sendAction();
    d->stepper().arrow(StepperArrow::right).sendAction();
    EXPECT_EQ(d->stepper().slider().value(), 4) << "the knob waits for the answer";
    EXPECT_EQ(d->apatureValueLabel().text(), "F4.5");
    runUntilPosted(2);
    EXPECT_EQ(writes(), (std::vector<std::string> {"enum 2=5", "enum 2=5"}));

    d->stepper().sliderChanged(1);
    EXPECT_EQ(model->exposure().apertureSettingCurrentIndex, 1);
    EXPECT_TRUE(d->stepper().arrow(StepperArrow::left).isEnabled());
    EXPECT_FALSE(d->stepper().arrow(StepperArrow::leftDouble).isEnabled()) << "the arrows follow the slider";
    d->stepper().arrow(StepperArrow::right).sendAction();
    runUntilPosted(3);
    EXPECT_EQ(writes().back(), "enum 2=2");
}

// A read-back that empties the list within a slider's pause, or a camera
// gone by then, leaves the pause with nothing to write.
TEST_F(ApertureDialog, APauseOverAnEmptiedListOrWithoutACameraWritesNothing)
{
    const bridge::TitleList list = *model->exposure().apertureSettingsArray;
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone);
        model->edit().exposure().apertureSettingsArray = std::make_shared<bridge::TitleList>(list);
        auto d = open();
        d->stepper().sliderChanged(2);
        if (gone)
            model.reset();
        else
            model->edit().exposure().apertureSettingsArray = std::make_shared<bridge::TitleList>();
        letThePauseRunOut();
        EXPECT_TRUE(writes().empty());
    }
}

// An arrow writes at once; a slider burst writes once after the pause, each move with its own undo entry.
TEST_F(ApertureDialog, ArrowsAndEachSliderMoveLeaveAnUndoEntry)
{
    auto d = open();
    d->stepper().arrow(StepperArrow::rightDouble).sendAction();
    runUntilPosted(1);
    EXPECT_EQ(d->apatureValueLabel().text(), "F6.3");
    d->stepper().sliderChanged(2);
    EXPECT_EQ(d->apatureValueLabel().text(), "F3.5");
    clock.advanceTo(300ms);
    d->stepper().sliderChanged(1);
    clock.advanceTo(1200ms);
    runUntilPosted(2);
    EXPECT_EQ(writes(), (std::vector<std::string> {"enum 2=7", "enum 2=1"}));
    EXPECT_TRUE(usage.empty()); // the bridge counts the aperture itself
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 2);
    const auto slider = takeUndo();
    EXPECT_EQ(slider.Cap, 2);
    EXPECT_EQ(std::any_cast<std::int32_t>(slider.Value), 7);
    EXPECT_EQ(slider.notificationName, "undoApNotif");
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), 4);
    EXPECT_EQ(stacks.undoCount(), 0u);
}

// Each stop the slider reports leaves its undo entry, the one it already
// shows too; a pointer's drag reports its press and then each new stop, not
// every pixel within a stop.
TEST_F(ApertureDialog, EveryReportedStopLeavesItsUndoEntryAndADragReportsEachStopOnce)
{
    auto d = open();
    d->stepper().sliderChanged(4); // the stop shown
    EXPECT_EQ(stacks.undoCount(), 1u);
    CustomSlider& s = d->stepper().slider();
    const double knob = s.knobRectForValue().origin.x + s.knobThickness() / 2;
    const double stop = s.barInsideRect().size.width / (s.maxValue() - s.minValue());
    const auto mouse = [&](QEvent::Type type, double x) {
        const QPointF at(x, s.height() / 2.0);
        QMouseEvent e(type, at, s.mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&s, &e);
    };
    mouse(QEvent::MouseButtonPress, knob + 1);
    for (int px = 2; px < stop / 2 - 1; ++px)
        mouse(QEvent::MouseMove, knob + px);
    EXPECT_EQ(stacks.undoCount(), 2u) << "the press's stop once";
    mouse(QEvent::MouseMove, knob + stop + 1);
    mouse(QEvent::MouseMove, knob + stop + 2);
    mouse(QEvent::MouseButtonRelease, knob + stop + 2);
    EXPECT_EQ(stacks.undoCount(), 3u) << "the next stop once";
    EXPECT_EQ(model->exposure().apertureSettingCurrentIndex, 5);
}

TEST_F(ApertureDialog, UndoShowsTheRestoredValueAndTellsTheOthers)
{
    auto d = open();
    model->edit().exposure().apertureSettingCurrentIndex = 0;
    center().post(std::string(Constants::undoApNotif));
    runUntilPosted(1);
    EXPECT_EQ(d->apatureValueLabel().text(), "F2.8");
    EXPECT_FALSE(d->stepper().arrow(StepperArrow::left).isEnabled());
    EXPECT_TRUE(writes().empty());
}

// The arrows look as the shutter dialog's do: the cell's own background
// rounded by 2 pt, a hover colour over it, the pressed image at the display size, and every
// refresh puts a pressed arrow back off.
TEST_F(ApertureDialog, TheArrowsHoverShowTheirPressedImageAndEveryRefreshPutsThemOff)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        appDelegateDouble.view150 = big;
        auto d = open(big);
        for (StepperArrow a : kStepperArrows) {
            NSButton_Hover& b = d->stepper().arrow(a);
            EXPECT_TRUE(b.behaviour().isSettingArrowButton);
            EXPECT_EQ(b.behaviour().pressedBackgroundImage, sizedImage(arrowImages(a).pressed, big));
            EXPECT_EQ(b.background(), Palette::buttonNormalColor());
            EXPECT_DOUBLE_EQ(b.cornerRadius(), 2);
        }
        NSButton_Hover& right = d->stepper().arrow(StepperArrow::right);
        ASSERT_TRUE(right.isEnabled());
        right.behaviour().mouseEntered();
        EXPECT_EQ(right.background(), Palette::buttonhoverColor());
        right.behaviour().mouseExited();
        EXPECT_EQ(right.background(), Palette::buttonNormalColor());

        for (StepperArrow a : kStepperArrows)
            d->stepper().arrow(a).setOn(true);
        posted = 0;
        center().post(std::string(Constants::updateUINotif));
        runUntilPosted(1);
        for (StepperArrow a : kStepperArrows)
            EXPECT_FALSE(d->stepper().arrow(a).isOn());
    }
}

TEST_F(ApertureDialog, AtBothSizes)
{
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = open(big);
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}

// A press that reaches the dialog after its arrow has gone off (a press
// handled before the refresh) asks for the index it aims at, outside the
// list too, and leaves its undo entry; the camera judges it. The down arrows
// ask nothing from the first entry.
TEST_F(ApertureDialog, AnArrowPastTheListsEndsAsksForItsIndexAsItStands)
{
    const struct {
        std::int32_t from;
        StepperArrow arrow;
        const char* write;
    } cases[] = {
        {7, StepperArrow::right, "enum 2=8"},
        {6, StepperArrow::rightDouble, "enum 2=9"},
        {2, StepperArrow::leftDouble, "enum 2=-1"},
        {0, StepperArrow::left, nullptr},
        {0, StepperArrow::leftDouble, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write ? c.write : "nothing");
        model->edit().exposure().apertureSettingCurrentIndex = camera.values[2] = c.from;
        auto d = open();
        ASSERT_FALSE(d->stepper().arrow(c.arrow).isEnabled());
        const std::size_t before = writes().size();
        posted = 0;
        d->stepper().arrowPressed(c.arrow);
        if (!c.write) {
            QCoreApplication::processEvents();
            EXPECT_EQ(writes().size(), before);
            EXPECT_EQ(stacks.undoCount(), 0u);
            continue;
        }
        runUntilPosted(1);
        ASSERT_EQ(writes().size(), before + 1);
        EXPECT_EQ(writes().back(), c.write);
        EXPECT_EQ(std::any_cast<std::int32_t>(takeUndo().Value), c.from);
    }
}
