#include "app/panes/specialshooting/view/PixelShiftShootingVC.h"

#include <QMouseEvent>
#include "app/model/DeviceDetails.h"
#include "app/model/areas/PixelShiftDetails.h"

#include "app/panes/specialshooting/view/Caption.h"
#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/notify/NotificationCenter.h"

#include "platform/ui/ColorQt.h"

#include <QHBoxLayout>

namespace solvane::settingpane {

namespace {

constexpr std::int64_t kOnTag = kPixelShiftOnTag;
constexpr std::int64_t kOffTag = kPixelShiftOffTag;

} // namespace

PixelShiftShootingVC::PixelShiftShootingVC(
    const std::string& nibName, DialogContext context, TimerSource& timers, QWidget* parent)
    : SettingDialogVC(pixelShiftDialog(), nibName, std::move(context), parent)
    , timers_(timers)
{
}

PixelShiftShootingVC::~PixelShiftShootingVC() = default;

void PixelShiftShootingVC::viewSetUp()
{
    const double s = scale();
    onOff_ = new OnOffPairView(kOnTag, kOffTag, s, &box());
    onOff_->setAction([this](std::int64_t tag) {
        if (const auto value = valueForTag(frame(), tag))
            writeValue(*value, {.row = &pixelShiftSwitchRow()});
    });
    contentLayout().addWidget(onOff_, 0, Qt::AlignHCenter);

    rowsArea_ = new QWidget(&box());
    auto* area = new QVBoxLayout(rowsArea_);
    area->setContentsMargins(0, 0, 0, 0);
    rows_ = new RadioRowListView(s, rowsArea_);
    rows_->setTitleColour(Palette::textColor194());
    rows_->setAction([this](CameraIndex mode) { writeValue(mode.value); });
    area->addWidget(rows_);
    contentLayout().addWidget(rowsArea_);

    const auto popUpRow = [&](platform::ui::Label*& title, PopUpRowView*& popUp) {
        title = specialShootingCaption(box(), s);
        FramedPopUpRow* framed = shootingPopUpRow(s, box());
        popUp = &framed->row();
        contentLayout().addWidget(title);
        contentLayout().addWidget(framed);
        dimmed_.push_back(title);
        dimmed_.push_back(framed);
    };
    popUpRow(shotsTitle_, shots_);
    popUpRow(delayTitle_, delay_);
    shots_->setAction([this](CameraIndex i) {
        if (const auto m = model())
            if (auto w = numberOfShotsWrite(*m, i))
                submit(std::move(*w));
    });
    delay_->setAction([this](CameraIndex i) {
        if (const auto m = model())
            if (auto w = delayWrite(*m, i))
                submit(std::move(*w));
    });

    waitTitle_ = specialShootingCaption(box(), s);
    contentLayout().addWidget(waitTitle_);
    auto* row = new QHBoxLayout;
    wait_ = new SpinBoxView(kWaitTimeRange, isView150(), &box());
    wait_->setHoverZoneStepperArea(true);
    wait_->setArrowsRestingLook();
    wait_->setShowsValueBelowRange(true);
    wait_->setAction([this](std::int32_t v, SpinInput how) {
        // The entry's end takes nothing more (its keystrokes were taken): the
        // field shows the stored count again.
        if (how == SpinInput::typed)
            platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        else
            waitTimeChanged(v, how);
    });
    // The arrows go by the stored time, which may lie below the range the
    // field holds it in: below it Down takes nothing and Up goes on from it.
    const auto arrowStep = [this](std::int32_t step) {
        const auto m = model();
        const std::int32_t now = m ? m->pixelShift().pixelShootinSecCounter : wait_->value();
        if (step > 0 ? now >= kWaitTimeRange.maximum : now <= kWaitTimeRange.minimum)
            return;
        wait_->setValue(now + step);
        waitTimeChanged(now + step, SpinInput::arrow);
    };
    wait_->upArrow().setAction([arrowStep](platform::ui::Button&) { arrowStep(1); });
    wait_->downArrow().setAction([arrowStep](platform::ui::Button&) { arrowStep(-1); });
    // A text the formatter refuses: the field shows the count again.
    wait_->setFormatFailed([this] {
        const auto m = model();
        wait_->setValue(m ? heldWaitTime(m->pixelShift().pixelShootinSecCounter) : kWaitTimeRange.minimum);
    });
    // Typing takes each keystroke's count (0 for an emptied field), held at the range's top.
    wait_->setKeystroke([this](std::optional<std::int32_t> v) {
        waitTimeChanged(std::min(v.value_or(0), kWaitTimeRange.maximum), SpinInput::typed);
    });
    auto* mark = specialShootingCaption(box(), s);
    mark->setText("\u201D");
    row->addWidget(new SpinBoxFrame(*wait_, s, &box()));
    row->addWidget(mark);
    row->addStretch(1);
    contentLayout().addLayout(row);
    // The box fades with its frame, the border and grey included.
    dimmed_.insert(dimmed_.end(), {waitTitle_, &wait_->dimmable(), mark});
}

void PixelShiftShootingVC::setupOperations()
{
    onOff_->setButtonDefaultColor();
    setLocatization();
    shotsTitle_->setText(context().text("IDS_PIXELSHFITSHOOTINGVC_NUMBEROFSHOTS"));
    delayTitle_->setText(context().text("IDS_PIXELSHFITSHOOTINGVC_DELAY_TITLE"));
    waitTitle_->setText(waitTimeCaption([this](std::string_view k) { return context().text(k); }));
    refreshControls();
}

void PixelShiftShootingVC::refreshControls()
{
    const auto m = model();
    // A waiting time above the range is held at its top (one below it is
    // shown and left as it is).
    if (m && m->pixelShift().pixelShootinSecCounter > kWaitTimeRange.maximum)
        m->edit().pixelShift().pixelShootinSecCounter = kWaitTimeRange.maximum;
    const PixelShiftLook look = pixelShiftLook(m.get(), [this](std::string_view k) { return context().text(k); });
    onOff_->showSelection(look.onSelected);
    onOff_->showTitles(look.titles, context().text("IDS_AUTOBRACKETINGVC_ON"), context().text("IDS_AUTOBRACKETINGVC_OFF"));
    rows_->showRows(look.rows, look.hasModel);
    rows_->setEnabled(look.rowsEnabled);
    platform::ui::setOpacity(*rowsArea_, look.rowsAlpha);
    shots_->showContent(look.numberOfShots);
    delay_->showContent(look.delay);
    shots_->setEnabled(look.controlsEnabled);
    delay_->setEnabled(look.controlsEnabled);
    if (look.controlsAlpha)
        for (QWidget* w : dimmed_)
            platform::ui::setOpacity(*w, *look.controlsAlpha);
    // The model holds a change not yet written (held at the range's top).
    wait_->setValue(look.waitTime);
    // A camera that lists no modes leaves the waiting time to type and step,
    // with no arrows under the pointer.
    // The stepper beside it stays as it is.
    wait_->setFieldEditable(look.controlsEnabled);
    wait_->field().setEnabled(look.controlsEnabled);
    wait_->setHoverArrows(look.spinArrows);
}

void PixelShiftShootingVC::mousePressEvent(QMouseEvent* e)
{
    // A click beside the waiting time ends its entry; the click goes no further.
    wait_->endEntry();
    e->accept();
}

void PixelShiftShootingVC::submit(camera::SettingWrite w, std::function<void(bridge::DeviceDetails&)> afterRead)
{
    submit(this, alive_, context().camera, std::move(w), std::move(afterRead));
}

void PixelShiftShootingVC::submit(PixelShiftShootingVC* dialog, const std::weak_ptr<bool>& alive,
    const std::shared_ptr<DialogCamera>& camera, camera::SettingWrite w,
    std::function<void(bridge::DeviceDetails&)> afterRead)
{
    w.refresh = [dialog, alive, camera, afterRead = std::move(afterRead)] {
        // The read lands in the model whether or not the dialog is still there.
        if (const auto m = camera->model(); m && afterRead)
            afterRead(*m);
        if (!alive.expired())
            dialog->refreshControls();
    };
    camera->submit(std::move(w));
}

void PixelShiftShootingVC::waitTimeChanged(std::int32_t seconds, SpinInput how)
{
    const auto m = model();
    const std::int32_t before = m ? m->pixelShift().pixelShootinSecCounter : 0;
    // An arrow at its end changes nothing; the stepper counts whenever the
    // time it starts from is in range, at its end too; a typed value always counts.
    const bool inRange = before >= kWaitTimeRange.minimum && before <= kWaitTimeRange.maximum;
    if (m && how == SpinInput::arrow && seconds == before)
        return;
    if (m && how == SpinInput::stepper && !inRange) {
        // The box goes back to the time the model holds.
        wait_->setValue(before);
        return;
    }
    // Each change is undone on its own; the camera follows a second after the last.
    context().registerUndo(bridge::setting::PixelShiftShootingInterval, before, std::string(Constants::undoPixelNotif));
    if (m)
        m->edit().pixelShift().pixelShootinSecCounter = seconds;
    if (how != SpinInput::stepper)
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    // Each change starts the second again; a closed dialog's change still
    // reaches the camera when it is up.
    if (waitTimer_)
        waitTimer_->cancel();
    waitPending_ = true;
    waitTimer_ = timers_.start(kWaitTimeWriteDelay,
        [this, alive = std::weak_ptr<bool>(alive_), camera = context().camera] { writeWaitTime(this, alive, camera); });
}

void PixelShiftShootingVC::writeWaitTime(
    PixelShiftShootingVC* dialog, const std::weak_ptr<bool>& alive, const std::shared_ptr<DialogCamera>& camera)
{
    if (!alive.expired())
        dialog->waitPending_ = false;
    // What the model holds now is written.
    if (const auto m = camera->model())
        submit(dialog, alive, camera, waitTimeWrite(m->pixelShift().pixelShootinSecCounter), applyWaitTimeRead);
}

void PixelShiftShootingVC::cancelPopUpButtonTracking()
{
    for (PopUpRowView* row : {shots_, delay_})
        row->popUp().hidePopup();
}

void PixelShiftShootingVC::hideEvent(QHideEvent* e)
{
    cancelPopUpButtonTracking();
    SettingDialogVC::hideEvent(e);
}

std::unique_ptr<SettingDialogVC> makePixelShiftDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<PixelShiftShootingVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
