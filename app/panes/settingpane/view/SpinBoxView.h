#pragma once

#include "app/panes/settingpane/SpinBox.h"

#include "app/controls/NSButton_Hover.h"
#include "app/controls/OnlyNumber.h"

#include "platform/ui/Stepper.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

// The numeric spin box: a field that takes digits only, a stepper beside it,
// and up and down arrows in the stepper's place while the pointer is over the
// box and the field can be edited. Typing ends, a stepper click or an arrow
// press reports the new value, held in the range without wrapping, and which
// of the three it was.
namespace solvane::settingpane {

class SpinBoxFrame;

// Whether the event is the focus leaving a field because its window went
// inactive or away (the field keeps its place as the window's focus).
bool leavesWithTheWindow(const QEvent& e);

// Whether the event ends a field's entry: the focus leaving it within its
// window, or Return or Enter pressed in it.
bool endsFieldEntry(const QEvent& e);

// Up or Down pressed without a modifier: the step a number box takes for
// it, as its arrows would (1 or -1); none for any other event.
std::optional<std::int32_t> stepKey(const QEvent& e);

// One of the arrows ("spin_up" or "spin_down"): its normal, hover and
// pressed images at the display size.
NSButton_Hover* makeSpinArrow(QWidget* parent, const char* base, bool view150);

class SpinBoxView : public QWidget {
public:
    SpinBoxView(SpinRange range, bool view150, QWidget* parent = nullptr);

    void setValue(std::int32_t value);
    std::int32_t value() const { return value_; }
    void setEditable(bool editable);
    // The field alone: the stepper keeps what it had.
    void setFieldEditable(bool editable);
    // Whether the pointer brings the arrows at all (on at the start).
    void setHoverArrows(bool offered);
    // Offers the arrows from the pointer's next entry on: a pointer already
    // over the box brings none until it comes in again.
    void offerHoverArrowsFromNextEntry() { hoverArrows_ = true; }
    // Whether a read-only field still brings them (off at the start).
    void setHoverArrowsWhenReadOnly(bool offered) { hoverWhenReadOnly_ = offered; }
    // Whether only the stepper area is the hover zone (off at the start: the
    // whole box, value field too).
    void setHoverZoneStepperArea(bool stepperOnly);
    // Up and Down press the up and down arrows (off at the start).
    void setStepKeys(bool on) { stepKeys_ = on; }
    // The arrows' resting look: off, on the buttons' grey in a clear
    // one-point border, so an arrow not under the pointer does not show the
    // frame's hover colour (without it they have no ground of their own).
    void setArrowsRestingLook();
    // As setValue, but while an entry is under way the field keeps what is
    // typed where it does not read a count yet (see showsCountWhileTyping)
    // and the value is the one the last keystroke left: for the keystrokes'
    // own values and the refreshes that come between them.
    void setValueKeepingEntry(std::int32_t value);
    // The least number the field shows back while typing (the range's
    // minimum at the start).
    void setEntryMinimum(std::int32_t minimum) { entryMinimum_ = minimum; }
    // A value below the range is shown as it is rather than at the range's
    // start (off at the start); the stepper still holds its range.
    void setShowsValueBelowRange(bool shows) { showsBelowRange_ = shows; }

    platform::ui::TextField& field() const { return *field_; }
    platform::ui::Stepper& stepper() const { return *stepper_; }
    // Where the stepper, or the arrows in its place, stand.
    QWidget& stepperArea() const { return *stepperArea_; }
    NSButton_Hover& upArrow() const { return *up_; }
    NSButton_Hover& downArrow() const { return *down_; }
    bool showsArrows() const { return !up_->isHidden(); }

    void setAction(std::function<void(std::int32_t, SpinInput)> action) { action_ = std::move(action); }
    // Told each number the user's typing leaves in the field (none for an
    // emptied field), before the entry ends; unset: typing waits for the end.
    void setKeystroke(std::function<void(std::optional<std::int32_t>)> keystroke) { keystroke_ = std::move(keystroke); }
    // Told the field's text as an entry ends, before the entry is taken.
    void setEntryEnding(std::function<void(const std::string&)> ending) { entryEnding_ = std::move(ending); }
    // Told when an entry ends on a text the field's formatter does not take
    // whole (nothing is taken then): the dialog puts its count back.
    void setFormatFailed(std::function<void()> failed) { formatFailed_ = std::move(failed); }

    // The pointer over the box or not (the enter and leave events).
    void pointerInside(bool inside);
    // Ends an entry under way as its end would: what was typed is taken.
    void endEntry();
    // The frame that shows the box's hover colour; none: the box has none.
    void setFrame(SpinBoxFrame* frame) { frame_ = frame; }
    SpinBoxFrame* frame() const { return frame_; }
    // What dimming the box takes: its frame (border and grey with it), or
    // the box itself without one.
    QWidget& dimmable();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void pointerMoved(bool inside);
    bool zoneUnderMouse() const;
    void reportFormatFailure();
    void followEditable();
    void changeTo(std::int32_t value, SpinInput how);

    SpinRange range_;
    std::int32_t value_ = 0;
    OnlyNumber formatter_;
    platform::ui::TextField* field_ = nullptr;
    QWidget* stepperArea_ = nullptr;
    platform::ui::Stepper* stepper_ = nullptr;
    NSButton_Hover* up_ = nullptr;
    NSButton_Hover* down_ = nullptr;
    SpinBoxFrame* frame_ = nullptr;
    bool hoverArrows_ = true;
    bool hoverWhenReadOnly_ = false;
    bool stepperZoneOnly_ = false;
    bool stepKeys_ = false;
    bool showsBelowRange_ = false;
    bool typing_ = false;
    bool passingWindowFocusOut_ = false;
    // The value the box was first given after the last keystroke.
    std::optional<std::int32_t> keystrokeCount_;
    std::int32_t entryMinimum_ = 0;
    std::function<void(std::int32_t, SpinInput)> action_;
    std::function<void(const std::string&)> entryEnding_;
    std::function<void(std::optional<std::int32_t>)> keystroke_;
    std::function<void()> formatFailed_;
};

// A spin box in its frame: a 1.5-point spinBoxBorderColor border on
// buttonNormalColor, buttonhoverColor while the pointer has the box's arrows;
// the field sits on the frame's grey instead of a well of its own.
class SpinBoxFrame : public platform::ui::View {
public:
    SpinBoxFrame(SpinBoxView& spin, double scale, QWidget* parent);
    SpinBoxView& spin() const { return spin_; }
    const platform::ui::Color& background() const { return background_; }
    void showHover(bool hovered);
    // The frame's opacity while hovered (1 again when the pointer leaves).
    void setHoverOpacity(double opacity) { hoverOpacity_ = opacity; }
    bool dimsWhileHovered() const { return hoverOpacity_ != 1.0; }

private:
    SpinBoxView& spin_;
    platform::ui::Color background_;
    double hoverOpacity_ = 1.0;
    bool hovered_ = false;
};

} // namespace solvane::settingpane
