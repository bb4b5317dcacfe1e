#pragma once

#include "app/panes/settingpane/Debounce.h"
#include "app/panes/settingpane/RangeStepper.h"

#include "app/controls/CustomSlider.h"
#include "app/controls/NSButton_Hover.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

// The range stepper: double and single left arrows, the slider with its ticks
// and zero mark, single and double right arrows. Arrows move one or three
// entries from the camera's index as the last refresh showed it and report
// the new camera index at once, leaving the knob to the refresh (the space bar clicks a
// focused arrow 0.6 s later); a slider move reports at once too, for the
// dialog's model and undo, and commits through the control's own 0.8 s
// debounce, so two steppers never cancel each other's pending write. The
// slider is reached with Tab and moved with the arrow keys as a key change.
namespace solvane::settingpane {

class RangeStepperView : public QWidget {
public:
    RangeStepperView(bool view150, TimerSource& timers = TimerSource::mainLoop(), QWidget* parent = nullptr);

    // The entries and the camera's current one (none: a value the list leaves
    // out, or no model); `emptyTicks` for an empty list.
    void showList(const StepperList& list, std::optional<CameraIndex> current, std::int32_t emptyTicks = 0);
    // An empty range whose arrows are only disabled: their alpha and colours
    // stay as they were.
    void showEmptyKeepingArrowLooks(std::int32_t emptyTicks);
    // Short ticks between long ones (tickStepsFor) and the zero mark.
    void setTicks(std::int32_t tickSteps, ZeroMark zero);

    // The row within `width`: the slider gives up what the arrows need, never
    // growing past its own width.
    void fitWidth(int width);

    CustomSlider& slider() const { return *slider_; }
    NSButton_Hover& arrow(StepperArrow a) const { return *arrows_[static_cast<std::size_t>(a)]; }
    const Debounce& debounce() const { return debounce_; }
    std::optional<std::int32_t> sliderPosition() const { return position_; }

    void setArrowAction(std::function<void(CameraIndex)> f) { arrowAction_ = std::move(f); }
    // A press whose step would go past the list's last entry (its arrow is
    // disabled then; unset: such a press does nothing).
    void setArrowPastTheEnd(std::function<void()> f) { arrowPastTheEnd_ = std::move(f); }
    void setSliderMoved(std::function<void(CameraIndex)> f) { sliderMoved_ = std::move(f); }
    // Runs when the pause has run out, also after the stepper has gone: it
    // holds nothing that goes with the dialog (DialogWrites).
    void setSliderCommit(std::function<void(CameraIndex)> f) { sliderCommit_ = std::move(f); }
    // While `now` answers true a slider change is committed at once instead
    // of after the pause (a dialog whose pointer drags write each step).
    void setSliderCommitsAtOnce(std::function<bool()> now) { commitsAtOnce_ = std::move(now); }
    // The arrows step the list rather than the knob: over a list shown back
    // to front a left arrow goes one entry down and moves the knob right, so
    // each arrow shows the other side's pressed image.
    void setArrowsStepTheList();
    // Which arrows are enabled, when the dialog judges them itself (a range
    // whose single arrows go by value, over a whole list); unset: by the list
    // position. The rule also judges a current index off the list's steps,
    // and the arrows step from that index.
    void setArrowRule(std::function<ArrowStates()> rule) { arrowRule_ = std::move(rule); }
    // With a rule over a whole range: an arrow the rule enables reports its
    // step up from the index even past the range's top, which the camera
    // judges (a step below the first entry still reports nothing).
    void setArrowsPassTheTop() { arrowsPassTop_ = true; }
    // Over a list whose camera indexes are its positions: a press whose step
    // leaves the list reports the index it aims at as it stands, for the
    // camera to refuse (the down arrows only from an index above 0).
    void setArrowsPassTheEnds() { arrowsPassEnds_ = true; }
    // A press from a camera index above 0 whose step goes below the first
    // entry reports the first entry.
    void setArrowsBelowTheStartTakeTheFirst() { belowStartTakesFirst_ = true; }

    // The arrows' cell look: the normal background with the hover colour
    // over it, then the pressed look below.
    void arrowButtonHoverSetting(bool view150);
    // Every refresh: the corner radius, the pressed images at the display
    // size (the other side's when the arrows step the list), each arrow off.
    void arrowButtonPressedSetting(bool view150);
    // The arrows' corner radius from the next refresh on (2 unless a dialog says otherwise).
    void setArrowCornerRadius(double radius) { arrowRadius_ = radius; }

    // What the slider's own action does with its value (also the wheel's).
    void sliderChanged(std::int32_t position);
    void arrowPressed(StepperArrow a);

protected:
    // The slider takes the arrow keys, Home and End once it has the focus.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showArrowStates();
    // A slider position as the arrows count it, and back (its own inverse).
    std::int32_t arrowPosition(std::int32_t p) const;

    bool view150_;
    CustomSlider* slider_ = nullptr;
    std::array<NSButton_Hover*, 4> arrows_ {};
    StepperList list_;
    std::optional<std::int32_t> position_;
    // The camera's current index as shown, even one the list does not hold.
    std::optional<CameraIndex> current_;
    bool arrowsStepList_ = false;
    bool arrowsPassTop_ = false;
    bool arrowsPassEnds_ = false;
    bool belowStartTakesFirst_ = false;
    // A press on the slider whose first report is still to come.
    bool pressed_ = false;
    double arrowRadius_ = 2;
    Debounce debounce_;
    std::function<void(CameraIndex)> arrowAction_;
    std::function<void()> arrowPastTheEnd_;
    std::function<void(CameraIndex)> sliderMoved_;
    std::function<void(CameraIndex)> sliderCommit_;
    std::function<bool()> commitsAtOnce_;
    std::function<ArrowStates()> arrowRule_;
};

} // namespace solvane::settingpane
