#include "app/panes/shutteraperture/view/ApertureVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

namespace solvane::shutteraperture {

ApertureVC::ApertureVC(
    const std::string& nibName, settingpane::DialogContext context, settingpane::TimerSource& timers, QWidget* parent)
    : SettingDialogVC(apertureDialog(), nibName, std::move(context), parent)
    , timers_(timers)
{
}

void ApertureVC::viewSetUp()
{
    range_ = addRangeDisplay(box(), contentLayout(), scale(), timers_);
    range_.stepper->setArrowAction([this](settingpane::CameraIndex i) { writeValue(i.value); });
    // A press that beat its arrow's disabling asks the camera as it stands.
    range_.stepper->setArrowsPassTheEnds();
    range_.stepper->setSliderMoved([this](settingpane::CameraIndex i) {
        const auto m = model();
        if (!m)
            return;
        auto& index = m->edit().exposure().apertureSettingCurrentIndex;
        registerStepUndo(index);
        index = i.value;
        // The labels and arrows follow the slider at once.
        setApertureValueLabelText();
    });
    range_.stepper->setSliderCommit([w = writes()](settingpane::CameraIndex i) {
        // A camera gone, or a list a read-back emptied meanwhile: nothing to write.
        const auto m = w.model();
        if (!m || !m->exposure().apertureSettingsArray || m->exposure().apertureSettingsArray->empty())
            return;
        w(i.value, {.mode = camera::WriteMode::apply});
    });
    range_.stepper->arrowButtonHoverSetting(isView150());
}

void ApertureVC::refreshControls()
{
    range_.stepper->arrowButtonPressedSetting(isView150());
    setApertureValueLabelText();
}

void ApertureVC::setApertureValueLabelText()
{
    const auto m = model();
    if (!m)
        return;
    const ApertureTexts t = apertureTexts(*m, context().text(frame().titleKey));
    range_.value->setText(t.value);
    range_.minimum->setText(t.minimum);
    range_.maximum->setText(t.maximum);
    if (!t.title.empty())
        titleLabel().setText(t.title);
    const std::int32_t count = m->exposure().apertureSettingsArray
        ? static_cast<std::int32_t>(m->exposure().apertureSettingsArray->size())
        : 0;
    // An empty list disables the arrows and leaves their looks as they were.
    if (count == 0) {
        range_.stepper->showEmptyKeepingArrowLooks(0);
        return;
    }
    range_.stepper->showList(settingpane::StepperList {settingpane::DisplayList::whole(count), false},
        settingpane::CameraIndex {m->exposure().apertureSettingCurrentIndex});
}

std::unique_ptr<QWidget> makeApertureDialog(const std::string& nibName, settingpane::DialogContext context)
{
    return settingpane::makeSettingDialog<ApertureVC>(nibName, std::move(context));
}

} // namespace solvane::shutteraperture
