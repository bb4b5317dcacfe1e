#include "app/panes/settingpane/view/SpinBoxView.h"

#include "app/panes/settingpane/RangeStepper.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <string>

namespace solvane::settingpane {
namespace {

constexpr double kFieldWidth = 40;
constexpr double kHeight = 24;
constexpr double kArrowWidth = 14;
constexpr double kTextPoints = 13;
constexpr double kFrameBorder = 1.5;
constexpr double kFrameInset = 2;

// Whether a field under entry keeps its text over the count: only a text
// that does not read a count in reach (emptied, or below the least number
// shown back) and stands for another number than the count, while the count
// is still the one its keystroke left.
bool keepsTypedText(const std::string& typed, std::int32_t count, std::int32_t keystrokeCount, std::int32_t minimum)
{
    return count == keystrokeCount && !showsCountWhileTyping(typed, minimum) && digitsValue(typed) != count;
}

} // namespace

NSButton_Hover* makeSpinArrow(QWidget* parent, const char* base, bool view150)
{
    const double s = view150 ? 1.5 : 1.0;
    auto* b = new NSButton_Hover(parent);
    const std::string name(base);
    b->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
    b->setImageScaling(platform::ui::Button::ImageScaling::axesIndependently);
    b->setImage(sizedImage(name + "_normal", view150));
    auto& logic = b->behaviour();
    logic.ishoverImageChange = true;
    logic.originalBackgroundImage = sizedImage(name + "_normal", view150);
    logic.currentBackgroundImage = logic.originalBackgroundImage;
    logic.hoverBackgroundImage = sizedImage(name + "_hover", view150);
    logic.isbuttonPressImageRequired = true;
    logic.isPressedImageChange = true;
    logic.pressedBackgroundImage = sizedImage(name + "_pressed", view150);
    b->setFixedSize(int(kArrowWidth * s + 0.5), int(kHeight * s / 2 + 0.5));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

SpinBoxView::SpinBoxView(SpinRange range, bool view150, QWidget* parent)
    : QWidget(parent)
    , range_(range)
    , entryMinimum_(range.minimum)
{
    const double s = view150 ? 1.5 : 1.0;
    const std::size_t digits = std::to_string(range.maximum).size();
    formatter_.maxLength = static_cast<std::int64_t>(digits);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(2 * s + 0.5));
    field_ = new platform::ui::TextField(this);
    field_->setFormatter(&formatter_);
    field_->setFixedSize(int(kFieldWidth * s + 0.5), int(kHeight * s + 0.5));
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setPointSize(kTextPoints + (view150 ? 5 : 0));
    field_->setTextColor(platform::ui::toQColor(Palette::buttonTextNormalColor()));
    QPalette look = field_->palette();
    look.setColor(QPalette::Base, platform::ui::toQColor(Palette::dropDownButtonBackgroundNormalColor()));
    look.setColor(QPalette::Disabled, QPalette::Text, platform::ui::toQColor(Palette::textFieldDisabledColor()));
    field_->setPalette(look);
    field_->setAction([this](platform::ui::TextField& f) {
        const std::string text = f.stringValue();
        if (entryEnding_)
            entryEnding_(text);
        // An emptied field is no value: it shows the one it had again.
        if (text.empty()) {
            setValue(value_);
            return;
        }
        if (digitsOnlyAccepts(text, static_cast<std::size_t>(formatter_.maxLength)))
            changeTo(clampToRange(digitsValue(text), range_), SpinInput::typed);
    });
    QObject::connect(field_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const std::string text = typed.toStdString();
        typing_ = true;
        // The count this keystroke leaves is the next one the box is given.
        keystrokeCount_.reset();
        if (!keystroke_)
            return;
        if (text.empty())
            keystroke_(std::nullopt);
        else if (digitsOnlyAccepts(text, static_cast<std::size_t>(formatter_.maxLength)))
            keystroke_(digitsValue(text));
    });
    // The field's own end refuses a text its formatter does not take whole
    // without a word; the box tells the dialog instead.
    field_->installEventFilter(this);
    row->addWidget(field_);

    // The stepper and the arrows that take its place share one area.
    stepperArea_ = new QWidget(this);
    auto* area = new QHBoxLayout(stepperArea_);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    stepperArea_->installEventFilter(this);
    stepper_ = new platform::ui::Stepper(stepperArea_);
    stepper_->setMinValue(range.minimum);
    stepper_->setMaxValue(range.maximum);
    stepper_->setFixedSize(int(kArrowWidth * s + 0.5), int(kHeight * s + 0.5));
    stepper_->setAction([this](platform::ui::Stepper& st) { changeTo(static_cast<std::int32_t>(st.value()), SpinInput::stepper); });
    area->addWidget(stepper_);

    auto* arrows = new QWidget(stepperArea_);
    auto* column = new QVBoxLayout(arrows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    up_ = makeSpinArrow(arrows, "spin_up", view150);
    down_ = makeSpinArrow(arrows, "spin_down", view150);
    for (NSButton_Hover* b : {up_, down_})
        b->behaviour().ishoverColorChange = true;
    up_->setAction([this](platform::ui::Button&) { changeTo(spinStep(value_, 1, range_), SpinInput::arrow); });
    down_->setAction([this](platform::ui::Button&) { changeTo(spinStep(value_, -1, range_), SpinInput::arrow); });
    column->addWidget(up_);
    column->addWidget(down_);
    area->addWidget(arrows);
    row->addWidget(stepperArea_);
    row->addStretch(1);
    pointerInside(false);
    setValue(range.minimum);
}

void SpinBoxView::setValue(std::int32_t value)
{
    typing_ = false;
    setValueKeepingEntry(value);
}

void SpinBoxView::setValueKeepingEntry(std::int32_t value)
{
    value_ = showsBelowRange_ && value < range_.minimum ? value : clampToRange(value, range_);
    stepper_->setValue(clampToRange(value_, range_));
    const std::string shown = std::to_string(value_);
    const std::string typed = field_->stringValue();
    if (typing_ && !keystrokeCount_)
        keystrokeCount_ = value_;
    // Rewriting a field that reads the count would take the caret and the
    // selection; the refreshes come often while the user types.
    if (typing_ && (typed == shown || keepsTypedText(typed, value_, *keystrokeCount_, entryMinimum_)))
        return;
    field_->setStringValue(shown);
}

void SpinBoxView::setArrowsRestingLook()
{
    for (NSButton_Hover* b : {up_, down_}) {
        b->setOn(false);
        b->setBorder(1, platform::ui::Color::components(0, 0, 0, 0));
        b->setBackgroundColor(Palette::buttonNormalColor());
    }
}

void SpinBoxView::setEditable(bool editable)
{
    field_->setEditable(editable);
    stepper_->setEnabled(editable);
    followEditable();
}

void SpinBoxView::setFieldEditable(bool editable)
{
    field_->setEditable(editable);
    followEditable();
}

void SpinBoxView::followEditable()
{
    // Arrows that do not wait for an editable field change only with the pointer.
    if (!hoverWhenReadOnly_)
        pointerInside(zoneUnderMouse());
}

void SpinBoxView::setHoverArrows(bool offered)
{
    hoverArrows_ = offered;
    pointerInside(zoneUnderMouse());
}

void SpinBoxView::setHoverZoneStepperArea(bool stepperOnly)
{
    stepperZoneOnly_ = stepperOnly;
    pointerInside(zoneUnderMouse());
}

bool SpinBoxView::zoneUnderMouse() const
{
    return stepperZoneOnly_ ? stepperArea_->underMouse() : underMouse();
}

void SpinBoxView::pointerInside(bool inside)
{
    const bool arrows = hoverArrows_ && showsHoverArrows(inside, field_->isEditable() || hoverWhenReadOnly_);
    up_->setVisible(arrows);
    down_->setVisible(arrows);
    up_->parentWidget()->setVisible(arrows);
    stepper_->setVisible(!arrows);
    if (frame_)
        frame_->showHover(arrows);
}

void SpinBoxView::endEntry()
{
    typing_ = false;
    if (!field_->hasAcceptableInput()) {
        reportFormatFailure();
        return;
    }
    if (field_->isModified()) {
        field_->setModified(false);
        Q_EMIT field_->editingFinished();
    }
}

bool leavesWithTheWindow(const QEvent& e)
{
    return e.type() == QEvent::FocusOut
        && static_cast<const QFocusEvent&>(e).reason() == Qt::ActiveWindowFocusReason;
}

bool endsFieldEntry(const QEvent& e)
{
    if (e.type() == QEvent::FocusOut)
        return !leavesWithTheWindow(e);
    if (e.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent&>(e).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

std::optional<std::int32_t> stepKey(const QEvent& e)
{
    if (e.type() != QEvent::KeyPress)
        return std::nullopt;
    const auto& key = static_cast<const QKeyEvent&>(e);
    if (key.modifiers() != Qt::NoModifier)
        return std::nullopt;
    if (key.key() == Qt::Key_Up)
        return 1;
    if (key.key() == Qt::Key_Down)
        return -1;
    return std::nullopt;
}

bool SpinBoxView::eventFilter(QObject* watched, QEvent* e)
{
    // The window going inactive or away leaves an entry under way: the field
    // gives up its cursor but reports no end.
    if (watched == field_ && !passingWindowFocusOut_ && leavesWithTheWindow(*e)) {
        passingWindowFocusOut_ = true;
        {
            const QSignalBlocker quiet(field_);
            QCoreApplication::sendEvent(field_, e);
        }
        passingWindowFocusOut_ = false;
        return true;
    }
    // The entry's end shows the count, whatever was typed.
    if (watched == field_ && endsFieldEntry(*e))
        typing_ = false;
    if (watched == field_ && stepKeys_ && field_->isEnabled() && field_->isEditable()) {
        if (const auto step = stepKey(*e)) {
            (*step > 0 ? up_ : down_)->sendAction();
            return true;
        }
    }
    if (watched == field_ && !field_->hasAcceptableInput() && endsFieldEntry(*e))
        reportFormatFailure();
    if (watched == stepperArea_ && stepperZoneOnly_ && (e->type() == QEvent::Enter || e->type() == QEvent::Leave))
        pointerMoved(e->type() == QEvent::Enter);
    return QWidget::eventFilter(watched, e);
}

void SpinBoxView::reportFormatFailure()
{
    field_->setModified(false);
    if (formatFailed_)
        formatFailed_();
}

void SpinBoxView::changeTo(std::int32_t value, SpinInput how)
{
    setValue(value);
    if (action_)
        action_(value_, how);
}

void SpinBoxView::enterEvent(QEnterEvent* e)
{
    if (!stepperZoneOnly_)
        pointerMoved(true);
    QWidget::enterEvent(e);
}

void SpinBoxView::leaveEvent(QEvent* e)
{
    if (!stepperZoneOnly_)
        pointerMoved(false);
    QWidget::leaveEvent(e);
}

void SpinBoxView::pointerMoved(bool inside)
{
    const bool before = showsArrows();
    pointerInside(inside);
    // The pointer's own start and end of a hover bring a dimmed box up in
    // full (a frame with a hover opacity of its own has just set it), and
    // the end gives the stepper back, also one the box's state had turned
    // off; a refresh that takes the arrows away changes neither.
    if (showsArrows() != before) {
        if (!frame_ || !frame_->dimsWhileHovered())
            platform::ui::setOpacity(dimmable(), 1.0);
        if (!inside)
            stepper_->setEnabled(true);
    }
}

QWidget& SpinBoxView::dimmable()
{
    if (frame_)
        return *frame_;
    return *this;
}

SpinBoxFrame::SpinBoxFrame(SpinBoxView& spin, double scale, QWidget* parent)
    : platform::ui::View(parent)
    , spin_(spin)
{
    auto* inside = new QHBoxLayout(this);
    const int inset = int(kFrameInset * scale + 0.5);
    inside->setContentsMargins(inset, inset, inset, inset);
    inside->addWidget(&spin);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setBorderWidth(kFrameBorder);
    setBorderColor(Palette::spinBoxBorderColor());
    platform::ui::TextField& field = spin.field();
    QPalette look = field.palette();
    look.setColor(QPalette::Base, platform::ui::toQColor(Palette::buttonNormalColor()));
    field.setPalette(look);
    spin.setFrame(this);
    showHover(spin.showsArrows());
}

void SpinBoxFrame::showHover(bool hovered)
{
    background_ = hovered ? Palette::buttonhoverColor() : Palette::buttonNormalColor();
    setBackgroundColor(background_);
    // Only a hover's start and end move the opacity: a dimmed box stays dimmed.
    if (hovered != hovered_ && dimsWhileHovered())
        platform::ui::setOpacity(*this, hovered ? hoverOpacity_ : 1.0);
    hovered_ = hovered;
}

} // namespace solvane::settingpane
