/*
 * Shows the release modes as tiles, with a spin box for the burst's shots or the self-timer's
 * seconds. The shown value lives in counter_: the stepper, arrows, step keys and typing change it,
 * and store() then registers an undo entry and puts it in the model. A refresh runs the other way,
 * with setdefaultslectedIndexPath() setting counter_ and the box up from the model for the current
 * mode. While editing_ is set the typed text is unfinished, so endEditing() has to run before
 * another control, a tile press or hiding the dialog uses the count.
 */
#include "app/panes/lookrelease/view/ReleaseModeVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/panes/settingpane/view/SpinBoxView.h"
#include "platform/ui/View.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "app/camera/CameraWriter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"

#include <QEvent>

#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solvane::settingpane {

namespace {

// Sizes in points; px() scales them to the dialog's size where they are used.
constexpr double kFieldWidth = 44;
constexpr double kFieldHeight = 24;
constexpr double kStepperWidth = 14;
constexpr double kDisabledTileOpacity = 0.4;

ListGridLook releaseLook()
{
    ListGridLook look;
    look.columns = 8;
    // A mode without a tile gets an empty face here, and showTiles() hides its item because its
    // side is 0.
    look.face = [](std::string_view name, bool view150) {
        const auto f = releaseTileFace(name, view150);
        return f ? ListCellFace {f->image, f->selectedImage, f->hoverImage} : ListCellFace {};
    };
    look.nameKey = releaseSubTitleKey;
    return look;
}

// The spin box's framed area; reports the pointer entering and leaving it.
class HoverArea : public platform::ui::View {
public:
    // The callback must hold a function: calling an empty std::function throws, here at the
    // pointer's first entry.
    HoverArea(QWidget* parent, std::function<void(bool)> inside)
        : platform::ui::View(parent)
        , inside_(std::move(inside))
    {
    }

protected:
    void enterEvent(QEnterEvent* e) override
    {
        inside_(true);
        platform::ui::View::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        inside_(false);
        platform::ui::View::leaveEvent(e);
    }

private:
    std::function<void(bool)> inside_;
};

} // namespace

// The links must not be null, since hideEvent() calls them without a check.
ReleaseModeVC::ReleaseModeVC(
    const std::string& nibName, DialogContext context, std::shared_ptr<ReleaseModeLinks> links, QWidget* parent)
    : ListGridDialogVC(releaseModeDialog(), releaseLook(), nibName, std::move(context), parent)
    , links_(std::move(links))
{
}

void ReleaseModeVC::viewSetUp()
{
    ListGridDialogVC::viewSetUp();
    life().observe(std::string(Constants::expourseReleaseCloseNotif), [this](const auto&) { closeWindow(); });
    const auto text = platform::ui::toQColor(Palette::textColor194());

    topLabel_ = new platform::ui::Label(&box());
    topLabel_->setObjectName("topLabel");
    topLabel_->setPointSize(isView150() ? 17 : 12, false);
    topLabel_->setTextColor(text);
    contentLayout().addWidget(topLabel_);

    auto* area = new HoverArea(&box(), [this](bool inside) { pointerInside(inside); });
    // Framed as the other spin boxes: 1.5 points in the spin-box border colour.
    area->setBorderWidth(1.5);
    area->setBorderColor(Palette::spinBoxBorderColor());
    stepperView_ = area;
    stepperView_->setObjectName("stepperView");
    auto* row = new QHBoxLayout(stepperView_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(px(2));
    field_ = new platform::ui::TextField(stepperView_);
    field_->setObjectName("stepperMinuteValueLabel");
    field_->setFormatter(&formatter_);
    field_->setFixedSize(px(kFieldWidth), px(kFieldHeight));
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setPointSize(13 + (isView150() ? 5 : 0));
    field_->setTextColor(platform::ui::toQColor(Palette::buttonTextNormalColor()));
    QPalette fieldLook = field_->palette();
    fieldLook.setColor(QPalette::Base, platform::ui::toQColor(Palette::dropDownButtonBackgroundNormalColor()));
    field_->setPalette(fieldLook);
    // Qt emits textEdited for the user's own edits and not for setText, so a count put in by the
    // program does not count as typing.
    QObject::connect(field_, &QLineEdit::textEdited, stepperView_, [this] { controlTextDidChange(); });
    field_->setAction([this](platform::ui::TextField&) { controlTextDidEndEditing(); });
    field_->installEventFilter(this);
    row->addWidget(field_);
    stepper_ = new platform::ui::Stepper(stepperView_);
    stepper_->setFixedSize(px(kStepperWidth), px(kFieldHeight));
    stepper_->setAction([this](platform::ui::Stepper&) { stepperAction(); });
    row->addWidget(stepper_);
    auto* arrows = new QWidget(stepperView_);
    auto* column = new QVBoxLayout(arrows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    up_ = makeSpinArrow(arrows, "spin_up", isView150());
    up_->setTag(1);
    down_ = makeSpinArrow(arrows, "spin_down", isView150());
    down_->setTag(3);
    // The arrows take the hover colour on their normal background.
    for (NSButton_Hover* b : {up_, down_}) {
        b->behaviour().ishoverColorChange = true;
        b->setBackground(Palette::buttonNormalColor());
    }
    up_->setAction([this](platform::ui::Button&) { UpButtonAction(); });
    down_->setAction([this](platform::ui::Button&) { DownButtonAction(); });
    column->addWidget(up_);
    column->addWidget(down_);
    row->addWidget(arrows);
    contentLayout().addWidget(stepperView_, 0, Qt::AlignLeft);
    // This must stay after the arrows and the stepper are made, because pointerInside() uses all
    // three. It gives the box its resting look: stepper visible, arrows hidden.
    pointerInside(false);
}

// Worked out afresh from the model at each call, so range, caption and undo number follow the
// camera's current mode. With no camera or no mode list, the empty label decides.
SpinMode ReleaseModeVC::mode() const
{
    const auto m = model();
    if (!m || !m->release().releaseModeSettingsArray)
        return spinModeFor({});
    return spinModeFor(bridge::DeviceDetails::titleAt(m->release().releaseModeSettingsArray, m->release().releaseModeSettingCurrentIndex));
}

void ReleaseModeVC::refreshControls()
{
    ListGridDialogVC::refreshControls();
    // Without a camera no mode is named.
    if (!model())
        currentNameLabel().setText("");
    showTiles();
    setdefaultslectedIndexPath(false);
}

void ReleaseModeVC::showTiles()
{
    // Pixel-shift shooting is on: the self-timer cannot be chosen.
    const auto m = model();
    // Index 0 of the pixel-shift list counts as off; a missing or empty list counts as off too,
    // whatever the index says.
    const bool pixelShiftOn = m && m->pixelShift().pixelShiftShootingModeArray && !m->pixelShift().pixelShiftShootingModeArray->empty()
        && m->pixelShift().pixelShiftShootingModeCurrentIndex != 0;
    const std::vector<std::string> list = names();
    SelectionGridView& g = grid();
    // The grid and the camera's list can differ in length for a while, so the loop stops at the
    // shorter one.
    for (std::size_t i = 0; i < g.cellCount() && i < list.size(); ++i) {
        NSButton_Hover& b = g.cellButton(i);
        QWidget* item = b.parentWidget();
        // Adding 0.5 before the cast rounds to the nearest whole size, so 40.5 becomes 41. A side
        // of 0 only hides the item and leaves its size alone.
        const double side = releaseTileSide(list[i], isView150());
        item->setVisible(side > 0);
        if (side > 0)
            item->setFixedSize(int(side + 0.5), int(side + 0.5));
        if (isSelfTimer(list[i]) && pixelShiftOn) {
            b.setEnabled(false);
            platform::ui::setOpacity(b, kDisabledTileOpacity);
        }
    }
    if (auto* layout = g.layout())
        layout->setSpacing(int(releaseTileSpacing(isView150()) + 0.5));
}

// Sets the box up for the current mode: limits first, then the count, the caption and any
// corrected value. Pass true when the call comes from typing, so that spinStart() keeps the typed
// shot count instead of the model's. A negative mode index leaves the box untouched.
void ReleaseModeVC::setdefaultslectedIndexPath(bool isTextChange)
{
    const auto m = model();
    if (!m || m->release().releaseModeSettingCurrentIndex < 0)
        return;
    const SpinMode spin = mode();
    // Makes controlTextDidChange() ignore changes during the set-up. No return may be added before
    // the flag is cleared below, or typing would stay ignored until a later set-up completes.
    settingUp_ = true;
    // This path only raises the self-timer mark; in this class it is the write in writeCell() that
    // can lower it.
    if (spin.selfTimer)
        m->edit().release().isSelfTimeOnOff = 1;
    formatter_.maxLength = spin.maxLength;
    stepper_->setMinValue(spin.minimum);
    stepper_->setMaxValue(spin.maximum);
    stepper_->setValue(counter_);
    const SpinStart start = spinStart(spin, m->release().numberOfReleaseShoots, m->release().numberOfSelfTimerSec, counter_, isTextChange);
    counter_ = start.counter;
    // While the user types, an empty field or a text below the range stays,
    // also through the refreshes the typing posts (the digits to come may
    // reach the range); editing's end raises it.
    const std::string typed = field_->stringValue();
    if (!editing_ || showsCountWhileTyping(typed, spin.minimum))
        showCounter();
    topLabel_->setText(context().text(spin.captionKey));
    // The corrected value goes straight into the model, not through store(), so the correction
    // adds no undo entry.
    if (start.writeBack) {
        if (spin.selfTimer)
            m->edit().release().numberOfSelfTimerSec = *start.writeBack;
        else
            m->edit().release().numberOfReleaseShoots = *start.writeBack;
    }
    settingUp_ = false;
    setSpinBox();
}

void ReleaseModeVC::setSpinBox()
{
    const auto m = model();
    if (!m)
        return;
    // No result means there is nothing to judge by, and the box keeps its present state. When the
    // box is hidden, its controls keep the enabled state they had.
    const auto shown = spinShown(m->release().releaseModeSettingsArray.get(), m->release().releaseModeSettingCurrentIndex, m->bracketing().enableBracketing == 1);
    if (!shown)
        return;
    stepperView_->setVisible(shown->shown);
    topLabel_->setVisible(shown->shown);
    if (!shown->shown)
        return;
    field_->setEnabled(shown->enabled);
    stepper_->setEnabled(shown->enabled);
    up_->setEnabled(shown->enabled);
    down_->setEnabled(shown->enabled);
}

// Swaps the two ways of stepping: the arrows show while the pointer is over the box, the stepper
// while it is not.
void ReleaseModeVC::pointerInside(bool inside)
{
    up_->parentWidget()->setVisible(inside);
    up_->setVisible(inside);
    down_->setVisible(inside);
    stepper_->setVisible(!inside);
    // Leaving gives the stepper back, also where bracketing disabled it.
    if (!inside)
        stepper_->setEnabled(true);
    // The cast holds because viewSetUp() puts a HoverArea, which is a View, into stepperView_.
    static_cast<platform::ui::View*>(stepperView_)->setBackgroundColor(
        inside ? Palette::buttonhoverColor() : Palette::buttonNormalColor());
}

// Callers set counter_ first. Without a camera the undo entry is still registered, with a default
// as its previous value, and nothing else is stored.
void ReleaseModeVC::store()
{
    const SpinMode spin = mode();
    const auto m = model();
    // The old value has to be read before the model is overwritten below, or the undo entry would
    // restore the new one.
    const std::int32_t previous
        = !m ? spinUndoDefault(spin) : spin.selfTimer ? m->release().numberOfSelfTimerSec : m->release().numberOfReleaseShoots;
    context().registerUndo(spin.setting, previous, std::string(Constants::undoReleaseNotif));
    if (!m)
        return;
    if (spin.selfTimer)
        m->edit().release().numberOfSelfTimerSec = counter_;
    else
        m->edit().release().numberOfReleaseShoots = counter_;
}

void ReleaseModeVC::showCounter()
{
    // A field that already reads the count is left alone: rewriting it would
    // take the user's selection and caret, and the refreshes come often.
    const std::string shown = std::to_string(counter_);
    if (field_->stringValue() != shown)
        field_->setStringValue(shown);
}

void ReleaseModeVC::stepperAction()
{
    endEditing();
    const SpinMode spin = mode();
    // A count outside the mode's range is not stepped: with limits 2 to 100, a shown 150 stays
    // 150.
    if (counter_ < spin.minimum || counter_ > spin.maximum)
        return;
    counter_ = static_cast<std::int32_t>(stepper_->value());
    showCounter();
    store();
}

// Ending the entry first matters because it can change counter_: a "1" typed as the shot count is
// raised to 2, and a delta of 1 then gives 3. At the end of the range nothing is stored or posted.
void ReleaseModeVC::arrow(std::int32_t delta)
{
    endEditing();
    const auto next = spinArrowStep(mode(), counter_, delta);
    if (!next)
        return;
    counter_ = *next;
    showCounter();
    store();
    // Runs after store(), because a set-up with false takes the count from the model and would
    // otherwise bring the old one back.
    setdefaultslectedIndexPath(false);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

bool ReleaseModeVC::eventFilter(QObject* watched, QEvent* e)
{
    // The field's own end refuses a text its formatter does not take whole
    // without a word: the count goes back into it and is stored again.
    if (watched == field_ && !field_->hasAcceptableInput() && settingpane::endsFieldEntry(*e)) {
        showCounter();
        store();
    }
    if (watched == field_ && field_->isEnabled()) {
        // A step key is consumed even when the count is already at its end, so the field does not
        // handle it as well.
        if (const auto step = settingpane::stepKey(*e)) {
            arrow(*step);
            return true;
        }
    }
    return ListGridDialogVC::eventFilter(watched, e);
}

void ReleaseModeVC::controlTextDidChange()
{
    if (settingUp_)
        return;
    // Set before anything else, so that the refreshes below leave an unfinished text in the field.
    editing_ = true;
    const std::int32_t v = digitsValue(field_->stringValue());
    const TypedValue t = typedValue(mode(), v, counter_);
    // Typing "12" over a count of 5: the "1" stops here and counter_ stays 5, then "12" is stored
    // with 5 as the undo entry's previous value.
    if (!t.refresh)
        return;
    counter_ = t.counter;
    if (t.store)
        store();
    setdefaultslectedIndexPath(true);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

void ReleaseModeVC::controlTextDidEndEditing()
{
    // Cleared first so that the set-up below writes the count back into the field, even over an
    // empty text. An emptied shots field reads as 0, becomes 2 and is stored.
    editing_ = false;
    const std::int32_t v = digitsValue(field_->stringValue());
    if (const auto raised = endOfEditing(mode(), v)) {
        counter_ = *raised;
        store();
    }
    setdefaultslectedIndexPath(true);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

// Does nothing when no entry is in progress, so it can be called before any change, and twice in a
// row.
void ReleaseModeVC::endEditing()
{
    if (editing_)
        controlTextDidEndEditing();
}

void ReleaseModeVC::writeCell(ListPosition cell)
{
    // A value being typed is finished first.
    endEditing();
    const std::vector<std::string> list = names();
    // A tile from a longer list than the camera's now names no mode.
    const bool selfTimer = cell.value >= 0 && cell.value < static_cast<std::int32_t>(list.size())
        && isSelfTimer(list[static_cast<std::size_t>(cell.value)]);
    WriteChoice how;
    // The self-timer mark follows the camera's answer, whatever it is and also
    // when the dialog has gone meanwhile: the shutter reads it when it releases.
    // It reaches the model ahead of the write's hand-back.
    how.write = [setting = frame().setting, index = cell.value, selfTimer,
                    target = std::weak_ptr<bridge::DeviceDetails>(model())](camera::CameraWriter& camera) {
        const bool taken = camera::writeValue(camera, setting, camera::ValueKind::enumIndex, index);
        // The model is edited on the main run loop, not here in the write. The closure holds a
        // weak pointer and no reference to the dialog, so it drops the mark if the model is gone.
        platform::RunLoop::main().post([target, selfTimer] {
            if (const auto m = target.lock())
                m->edit().release().isSelfTimeOnOff = selfTimer ? 1 : 0;
        });
        return taken;
    };
    // Nothing is redrawn at the hand-back: the tiles follow the post's
    // refresh, and the count is set up after it.
    how.afterRead = [] {};
    how.afterUpdate = [this] { setdefaultslectedIndexPath(false); };
    // A position outside the list is still written; the range check above only keeps it from being
    // taken for the self-timer.
    writeValue(cell.value, std::move(how));
}

void ReleaseModeVC::mousePressEvent(QMouseEvent* e)
{
    // Losing the focus can already finish the entry through the field's own action; endEditing()
    // then finds nothing left to do, and otherwise finishes it.
    field_->clearFocus();
    endEditing();
    e->accept();
}

void ReleaseModeVC::showEvent(QShowEvent* e)
{
    ListGridDialogVC::showEvent(e);
    field_->setInsertionPointColor(Qt::white);
}

void ReleaseModeVC::hideEvent(QHideEvent* e)
{
    // A typed count is taken before it is stored; the observers go last.
    endEditing();
    const auto m = model();
    // Without a camera, 2 shots and 1 second are handed over in place of the model's values.
    links_->storeRestore(m ? m->release().numberOfReleaseShoots : 2, m ? m->release().numberOfSelfTimerSec : 1);
    // Written now, so a crash before quitting does not lose the values.
    links_->saveRestore();
    ListGridDialogVC::hideEvent(e);
}

std::unique_ptr<SettingDialogVC> makeReleaseModeDialog(
    const std::string& nibName, DialogContext context, std::shared_ptr<ReleaseModeLinks> links)
{
    return makeSettingDialog<ReleaseModeVC>(nibName, std::move(context), std::move(links));
}

} // namespace solvane::settingpane
