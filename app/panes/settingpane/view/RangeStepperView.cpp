/*
 * Builds a row of four step buttons around a slider and turns presses, drags and keys into camera
 * indexes handed to callbacks. showList stores the list, the camera's index and the knob's
 * position, and later input is worked out from these. Slider and key input both end in
 * sliderChanged, which moves the stored position at once, while an arrow press leaves it alone and
 * waits for the next refresh. Stored positions run along the slider; arrowPosition turns them into
 * the arrows' own count.
 */
#include "app/panes/settingpane/view/RangeStepperView.h"

#include "app/shared/Palette.h"

#include "platform/ui/Controls.h"

#include <QHBoxLayout>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace solvane::settingpane {
namespace {

constexpr double kArrowSide = 24;
constexpr double kSliderWidth = 220;
constexpr double kSliderHeight = 32;
constexpr double kGap = 4;

// A slider's integer value: the position with its fraction dropped.
std::int32_t intValue(const platform::ui::Slider& s) { return static_cast<std::int32_t>(s.value()); }

} // namespace

RangeStepperView::RangeStepperView(bool view150, TimerSource& timers, QWidget* parent)
    : QWidget(parent)
    , view150_(view150)
    , debounce_(timers)
{
    const double s = view150 ? 1.5 : 1.0;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(kGap * s + 0.5));
    // The reference captures serve only while the constructor runs; the action stored in the
    // button outlives it and so takes `this` and the arrow by value.
    auto makeArrow = [&](StepperArrow a) {
        auto* b = new NSButton_Hover(this);
        const ArrowImages images = arrowImages(a);
        b->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
        b->setImageScaling(platform::ui::Button::ImageScaling::axesIndependently);
        b->setImage(sizedImage(images.normal, view150));
        b->behaviour().isbuttonPressImageRequired = true;
        b->behaviour().isPressedImageChange = true;
        b->behaviour().pressedBackgroundImage = sizedImage(images.pressed, view150);
        b->behaviour().isSettingArrowButton = true;
        b->setFixedSize(int(kArrowSide * s + 0.5), int(kArrowSide * s + 0.5));
        b->setAction([this, a](platform::ui::Button&) { arrowPressed(a); });
        arrows_[static_cast<std::size_t>(a)] = b;
        return b;
    };
    row->addWidget(makeArrow(StepperArrow::leftDouble));
    row->addWidget(makeArrow(StepperArrow::left));
    slider_ = new CustomSlider(this);
    slider_->awakeFromLayout();
    slider_->setFixedSize(int(kSliderWidth * s + 0.5), int(kSliderHeight * s + 0.5));
    // A drag reports its press's stop and then each stop it reaches, not each
    // pixel within one: every report is a change of its own (undo, write).
    slider_->setAction([this](platform::ui::Slider& sl) {
        const std::int32_t p = intValue(sl);
        // exchange comes first in the test so that the first report after a press clears the flag.
        // That report passes even at an unchanged position: with 3 stored, a press at 3 is
        // reported once, and a following drag value of 3.6, cut to 3, is dropped.
        if (!std::exchange(pressed_, false) && position_ == p)
            return;
        sliderChanged(p);
    });
    slider_->installEventFilter(this);
    row->addWidget(slider_);
    row->addWidget(makeArrow(StepperArrow::right));
    row->addWidget(makeArrow(StepperArrow::rightDouble));
}

void RangeStepperView::showList(const StepperList& list, std::optional<CameraIndex> current, std::int32_t emptyTicks)
{
    list_ = list;
    current_ = current;
    // Stays empty when there is no index or the list lacks it, so the arrows and keys can tell a
    // real position from the fallback the knob is given below.
    position_ = current ? list_.sliderPositionOf(*current) : std::nullopt;
    // A value the list lacks counts as its first entry, at the far end of a
    // slider that runs back to front.
    const std::int32_t first = list_.backToFront ? list_.count() - 1 : 0;
    // With 5 entries back to front and no position the knob goes to 4; front to back it goes to 0.
    const SliderSetup setup = sliderSetup(list_.count(), ListPosition {position_.value_or(first)}, emptyTicks);
    slider_->setMinValue(setup.minimum);
    slider_->setMaxValue(setup.maximum);
    slider_->setNumberOfTickMarks(setup.tickMarks);
    slider_->setValue(setup.value);
    slider_->setEnabled(setup.enabled);
    showArrowStates();
}

void RangeStepperView::showEmptyKeepingArrowLooks(std::int32_t emptyTicks)
{
    list_ = {};
    current_ = std::nullopt;
    position_ = std::nullopt;
    const SliderSetup setup = sliderSetup(0, ListPosition {0}, emptyTicks);
    slider_->setMinValue(setup.minimum);
    slider_->setMaxValue(setup.maximum);
    slider_->setNumberOfTickMarks(setup.tickMarks);
    slider_->setValue(setup.value);
    slider_->setEnabled(setup.enabled);
    // showArrowStates would also set opacity and background, so the buttons are disabled directly
    // here.
    for (StepperArrow a : kStepperArrows)
        arrow(a).setEnabled(false);
}

void RangeStepperView::fitWidth(int width)
{
    // Five widgets in a row have four gaps, one for each arrow. At 100 % that takes 4 * (24 + 4) =
    // 112, so a width of 300 leaves the slider 188 and a width of 400 its full 220.
    const int arrows = static_cast<int>(arrows_.size()) * (arrow(StepperArrow::left).width() + layout()->spacing());
    const int full = int(kSliderWidth * (view150_ ? 1.5 : 1.0) + 0.5);
    slider_->setFixedWidth(std::clamp(width - arrows, 0, full));
}

bool RangeStepperView::eventFilter(QObject* watched, QEvent* e)
{
    // Only noted, not consumed: the press goes on to the base filter below.
    if (watched == slider_ && e->type() == QEvent::MouseButtonPress)
        pressed_ = true;
    if (watched != slider_ || e->type() != QEvent::KeyPress || !slider_->isEnabled() || list_.count() < 1)
        return QWidget::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    const std::int32_t last = list_.count() - 1;
    const std::int32_t now = position_.value_or(intValue(*slider_));
    std::int32_t next = now;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        next = now - 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        next = now + 1;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = last;
        break;
    default:
        return QWidget::eventFilter(watched, e);
    }
    // A key at either end gives next equal to now: nothing is reported, yet the event counts as
    // handled and does not reach the slider.
    next = std::clamp(next, 0, last);
    if (next != now) {
        slider_->setValue(next);
        sliderChanged(next);
    }
    return true;
}

void RangeStepperView::setTicks(std::int32_t tickSteps, ZeroMark zero)
{
    slider_->tickSteps = tickSteps;
    slider_->tickZeroSteps = zero.shown ? zero.tick : -1;
    slider_->update();
}

void RangeStepperView::setArrowsStepTheList()
{
    // Set before the images are refreshed, since arrowButtonPressedSetting reads it to pick the
    // side.
    arrowsStepList_ = true;
    arrowButtonPressedSetting(view150_);
}

std::int32_t RangeStepperView::arrowPosition(std::int32_t p) const
{
    return arrowsStepList_ && list_.backToFront ? mirrored(ListPosition {p}, list_.count()).value : p;
}

void RangeStepperView::showArrowStates()
{
    // A rule, when set, replaces the position test altogether; with neither rule nor position the
    // default ArrowStates stands.
    ArrowStates states;
    if (arrowRule_)
        states = arrowRule_();
    else if (position_)
        states = arrowStates(list_.count(), ListPosition {arrowPosition(*position_)});
    for (StepperArrow a : kStepperArrows) {
        NSButton_Hover& b = arrow(a);
        const bool on = states.enabled(a);
        b.setEnabled(on);
        platform::ui::setOpacity(b, on ? 1.0 : kDisabledArrowAlpha);
        if (!on)
            b.setBackground(Palette::buttonNormalColor());
    }
}

void RangeStepperView::arrowButtonHoverSetting(bool view150)
{
    for (StepperArrow a : kStepperArrows) {
        NSButton_Hover& b = arrow(a);
        b.behaviour().ishoverBackOriginalColor = true;
        b.setBackground(Palette::buttonNormalColor());
    }
    arrowButtonPressedSetting(view150);
}

void RangeStepperView::arrowButtonPressedSetting(bool view150)
{
    // A click may have left an arrow on; every refresh puts them back.
    for (StepperArrow a : kStepperArrows) {
        NSButton_Hover& b = arrow(a);
        b.setCornerRadius(arrowRadius_);
        b.behaviour().pressedBackgroundImage = sizedImage(arrowImages(arrowsStepList_ ? opposite(a) : a).pressed, view150);
        b.setOn(false);
    }
}

void RangeStepperView::arrowPressed(StepperArrow a)
{
    // From the camera's index as the last refresh showed it: a press made
    // before an earlier one's answer aims at the same target, and the knob
    // waits for the refresh that follows the camera's answer. Over a judged
    // range the index is the position, on the list's steps or not.
    if (!current_)
        return;
    // An index the list lacks has no position; only a rule lets the press start from the raw index
    // instead, and without one the press is dropped.
    std::optional<std::int32_t> from;
    if (const auto shown = list_.sliderPositionOf(*current_))
        from = arrowPosition(*shown);
    else if (arrowRule_)
        from = current_->value;
    if (!from)
        return;
    // Both from and target are in the arrows' count, so the target goes back through arrowPosition
    // before the list is asked for its index.
    const auto target = arrowTarget(a, list_.count(), ListPosition {*from});
    std::optional<CameraIndex> index;
    if (target) {
        index = list_.cameraIndexAt(arrowPosition(target->value));
    } else {
        // Without a target the step is added by hand to see which end it leaves. With 10 entries,
        // a step of +3 from 8 aims at 11 and is past the top; a step of -3 from 1 aims at -2 and
        // is not. The first branch below that fits wins.
        const std::int32_t aim = *from + stepOf(a);
        const bool pastTheTop = aim >= list_.count();
        const bool fromAboveZero = current_->value > 0;
        if (pastTheTop && arrowsPassTop_ && arrowRule_ && arrowRule_().enabled(a))
            index = CameraIndex {aim};
        else if (arrowsPassEnds_ && (pastTheTop || fromAboveZero))
            index = CameraIndex {aim};
        else if (pastTheTop && arrowPastTheEnd_)
            arrowPastTheEnd_();
        else if (!pastTheTop && fromAboveZero && belowStartTakesFirst_)
            index = list_.cameraIndexAt(arrowPosition(0));
    }
    if (index && arrowAction_)
        arrowAction_(*index);
}

void RangeStepperView::sliderChanged(std::int32_t position)
{
    const auto index = list_.cameraIndexAt(position);
    if (!index)
        return;
    // Stored before the callbacks run, so one that reads sliderPosition sees the new value, and a
    // further drag report at the same stop is dropped by the slider's action.
    position_ = position;
    showArrowStates();
    if (sliderMoved_)
        sliderMoved_(*index);
    if (commitsAtOnce_ && commitsAtOnce_()) {
        // A commit still waiting from an earlier move would otherwise write its older value after
        // this one.
        debounce_.cancel();
        if (sliderCommit_)
            sliderCommit_(*index);
        return;
    }
    // The callback and the index are copied and `this` is left out, so the task touches nothing of
    // the view when it runs later.
    if (sliderCommit_)
        debounce_.changed([commit = sliderCommit_, index] { commit(*index); });
}

} // namespace solvane::settingpane
