/*
 * Shows the modes as radio rows with a hue and a brightness stepper below, and sends each choice
 * to the camera. A chosen row is written with a follow-up read of that mode's data set. A
 * stepper's change goes into the model first and then into a submitted step, which writes the set,
 * reads it back for a current mode and returns the closure that updates the model and the
 * controls. refreshControls draws from the model and stores the arrow states that the steppers'
 * rules ask for. A step can outlast the dialog, so its closure checks alive_ before it touches a
 * widget.
 */
#include "app/panes/specialshooting/view/SkinToneBalanceVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"

#include "app/panes/settingpane/RadioRowList.h"
#include "app/panes/specialshooting/view/Caption.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/Palette.h"

#include <QHBoxLayout>

namespace solvane::settingpane {

SkinToneBalanceVC::SkinToneBalanceVC(
    const std::string& nibName, DialogContext context, std::shared_ptr<SkinToneHost> host, TimerSource& timers, QWidget* parent)
    : SettingDialogVC(skinToneBalanceDialog(), nibName, std::move(context), parent)
    , host_(std::move(host))
    , timers_(timers)
{
}

SkinToneBalanceVC::Scale SkinToneBalanceVC::addScale(const char* lowEnd, const char* highEnd)
{
    const double s = scale();
    // The cast is unchecked: viewSetUp must have given panel_ its QVBoxLayout before the first
    // call.
    auto* column = static_cast<QVBoxLayout*>(panel_->layout());
    Scale out;
    auto* head = new QHBoxLayout;
    out.title = specialShootingCaption(*panel_, s);
    out.value = specialShootingCaption(*panel_, s);
    head->addWidget(out.title);
    head->addStretch(1);
    head->addWidget(out.value);
    column->addLayout(head);
    out.stepper = new RangeStepperView(isView150(), timers_, panel_);
    out.stepper->slider().isDrawNOTickMark = true;
    column->addWidget(out.stepper, 0, Qt::AlignHCenter);
    auto* ends = new QHBoxLayout;
    // The end labels are not handed back in the Scale, as their texts stay fixed.
    auto* low = specialShootingCaption(*panel_, s);
    auto* high = specialShootingCaption(*panel_, s);
    low->setText(lowEnd);
    high->setText(highEnd);
    ends->addWidget(low);
    ends->addStretch(1);
    ends->addWidget(high);
    column->addLayout(ends);
    return out;
}

void SkinToneBalanceVC::viewSetUp()
{
    rows_ = new RadioRowListView(scale(), &box());
    rows_->setAction([this](CameraIndex row) { modeChosen(row); });
    contentLayout().addWidget(rows_);
    panel_ = new QWidget(&box());
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    contentLayout().addWidget(panel_);

    // Each call appends to the panel's column, so this order puts hue above brightness.
    const Scale hue = addScale("M3.0", "Y3.0");
    const Scale brightness = addScale("-3.0", "+3.0");
    hue_ = hue.stepper;
    hueTitle_ = hue.title;
    hueValue_ = hue.value;
    brightness_ = brightness.stepper;
    brightnessTitle_ = brightness.title;
    brightnessValue_ = brightness.value;
    hue_->slider().barColor = isView150() ? Palette::ColorSlider_PortaitImage_150() : Palette::ColorSlider_PortaitImage();
    for (RangeStepperView* s : {hue_, brightness_})
        s->arrowButtonHoverSetting(isView150());

    // The set is fetched at each press, not once at set-up, so that a change builds on what the
    // model holds then. The empty set used without a model is never written, because writeDataSet
    // returns early.
    const auto set = [this] { return model() ? model()->colour().skinToneBalanceDataSet : bridge::HVSkinToneBalanceDataSet {}; };
    // Position 7 becomes a stored hue of 1, shown as Y0.5; a position off the scale gives no set
    // and so no write.
    const auto hueTo = [this, set](CameraIndex p) { writeDataSet(withHue(set(), p.value)); };
    const auto brightnessTo = [this, set](CameraIndex p) { writeDataSet(withBrightness(set(), p.value)); };
    // A slider's every move is written at once, as an arrow's press is.
    for (RangeStepperView* s : {hue_, brightness_})
        s->setSliderCommitsAtOnce([] { return true; });
    // The rule answers with the states of the last refresh, or with default ones once there is no
    // model.
    hue_->setArrowRule([this] { return model() ? hueArrows_ : ArrowStates {}; });
    brightness_->setArrowRule([this] { return model() ? brightnessArrows_ : ArrowStates {}; });
    // The value labels wait for the refresh after the camera's answer.
    hue_->setArrowAction(hueTo);
    hue_->setSliderCommit(hueTo);
    brightness_->setArrowAction(brightnessTo);
    brightness_->setSliderCommit(brightnessTo);
}

void SkinToneBalanceVC::setupOperations()
{
    setLocatization();
    hueTitle_->setText(context().text("IDS_SKINTONEVC_MY_HUE"));
    brightnessTitle_->setText(context().text("IDS_SKINTONEVC_BRIGHTNESS"));
    refreshControls();
}

void SkinToneBalanceVC::refreshControls()
{
    for (RangeStepperView* s : {hue_, brightness_})
        s->arrowButtonPressedSetting(isView150());
    const auto m = model();
    const auto text = [this](std::string_view k) { return context().text(k); };
    // Without a model the rows are built from no list and the index -1.
    rows_->showRows(radioRows(m ? m->colour().skinToneBalanceArray.get() : nullptr, CameraIndex {m ? m->colour().skinToneBalanceCurrentIndex : -1},
                        [&](const std::string& label) { return skinToneModeTitle(label, text); }),
        m != nullptr);
    if (!m) {
        // The panel stays in view without a model, its steppers and value labels left as they
        // were.
        panel_->setVisible(true);
        return;
    }
    // Only Off hides the panel; a negative index leaves it in view, and a change made then is
    // written without a mode of its own.
    panel_->setVisible(m->colour().skinToneBalanceCurrentIndex != kSkinToneOff);
    const bridge::HVSkinToneBalanceDataSet& set = m->colour().skinToneBalanceDataSet;
    const StepperList scaleList {DisplayList::whole(kSkinToneSteps), false};
    // A value off the scale shows as it is, its knob at the scale's start.
    const auto at = [](std::int32_t stored) { return CameraIndex {skinTonePosition(stored).value_or(0)}; };
    // A value off the scale lies in none of the arrows' ranges.
    const auto arrows = [](std::int32_t stored) {
        // Stored 6 is position 12, the last of the thirteen; stored 8 has no position and gets the
        // default states.
        const auto p = skinTonePosition(stored);
        return p ? arrowStates(kSkinToneSteps, ListPosition {*p}) : ArrowStates {};
    };
    // The arrow rules from viewSetUp read these two fields, so they are renewed before the lists
    // are shown.
    hueArrows_ = arrows(set.lHue);
    brightnessArrows_ = arrows(set.lBrightness);
    hue_->showList(scaleList, at(set.lHue));
    // The text comes from the stored value, not from the knob: a stored 8 reads "Y4.0" while the
    // knob stands at position 0.
    hueValue_->setText(hueText(set.lHue));
    brightness_->showList(scaleList, at(set.lBrightness));
    brightnessValue_->setText(brightnessText(set.lBrightness));
}

void SkinToneBalanceVC::modeChosen(CameraIndex row)
{
    // A row is written as it stands, also one drawn before the camera's list
    // shrank: the camera answers. Once it took the mode, the new mode's own
    // hue and brightness are read with it, before the one refresh.
    writeValue(row.value, {.readAfter = [host = host_](camera::CameraWriter& writer, const std::vector<camera::ReadValue>& values)
                               -> std::function<void(bridge::DeviceDetails&)> {
        // No value read back counts as -1, which ends below like Off: no set is read and the
        // model's set stays as it is.
        const std::int32_t mode = values.empty() ? -1 : values.front().value;
        if (mode <= kSkinToneOff)
            return {};
        const bridge::HVSkinToneBalanceDataSet set = host->readDataSet(writer, static_cast<std::uint32_t>(mode));
        // The closure carries its own copy of the set and is given the model it changes, so it
        // needs nothing from the dialog.
        return [set](bridge::DeviceDetails& d) { d.edit().colour().skinToneBalanceDataSet = set; };
    }});
}

void SkinToneBalanceVC::writeDataSet(const std::optional<bridge::HVSkinToneBalanceDataSet>& set)
{
    const auto m = model();
    // A position off the scale arrives here as an empty set and ends without a write or an undo
    // entry.
    if (!m || !set)
        return;
    const std::int32_t mode = m->colour().skinToneBalanceCurrentIndex;
    const bool hasMode = mode > kSkinToneOff;
    // Copied before the model is edited below, or the undo entry would hold the new values.
    const bridge::HVSkinToneBalanceDataSet before = m->colour().skinToneBalanceDataSet;
    // A mode the camera never stored a set for reads back without its mode;
    // the set belongs to the mode now current, so it is written for that one.
    bridge::HVSkinToneBalanceDataSet changed = *set;
    if (hasMode)
        changed.ulMode = static_cast<std::uint32_t>(mode);
    // The model changes before the camera answers, so that a quick second change keeps the first:
    // a hue of 2 followed by a brightness of -1 sends both in the second write.
    m->edit().colour().skinToneBalanceDataSet = changed;
    // Shared by the step, which fills it, and the closure, which reads it later; it stays empty
    // when there is no mode to read, and the model then keeps the written set.
    auto read = std::make_shared<std::optional<bridge::HVSkinToneBalanceDataSet>>();
    std::weak_ptr<bridge::DeviceDetails> target = m;
    std::weak_ptr<bool> alive = alive_;
    std::function<void()> done = [this, read, target, alive] {
        // The answer goes to the model the change was made in, even if the dialog has gone or
        // shows another one by now.
        const auto camera = target.lock();
        if (camera && *read)
            camera->edit().colour().skinToneBalanceDataSet = **read;
        // Checked before this is used, as the dialog may have been destroyed since the step was
        // submitted.
        if (!alive.expired())
            refreshControls();
    };
    context().submit(camera::Step {bridge::setting::SkinToneBalanceDataSet,
        [host = host_, set = changed, before, mode, hasMode, read, done = std::move(done)](camera::CameraWriter& writer) {
            // Registered as the step runs, ahead of the write, with the set as it was before this
            // change.
            host->registerUndo(before);
            host->writeDataSet(writer, set);
            // Only a current mode has a set to read back.
            if (hasMode)
                *read = host->readDataSet(writer, static_cast<std::uint32_t>(mode));
            // Handed back instead of called here, because it edits the model and redraws widgets.
            return done;
        }});
}

DialogMaker skinToneDialogMaker(std::shared_ptr<SkinToneHost> host)
{
    // The host is shared by the maker and its dialogs, and by the steps they submit, so it lasts
    // as long as any of them needs it.
    return [host](const FrameParameters&, const std::string& nibName, DialogContext context) -> std::unique_ptr<QWidget> {
        return makeSettingDialog<SkinToneBalanceVC>(nibName, std::move(context), host);
    };
}

} // namespace solvane::settingpane
