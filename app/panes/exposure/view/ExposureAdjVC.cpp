#include "app/panes/exposure/view/ExposureAdjVC.h"
#include "app/model/DeviceDetails.h"

#include "app/shared/AppLog.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>
#include <utility>

namespace solvane::settingpane {

namespace {

// An empty range keeps this many tick marks on its disabled slider.
constexpr std::int32_t kEmptyTicks = 11;

platform::ui::Label* label(QWidget* parent, double points)
{
    auto* l = new platform::ui::Label(parent);
    l->setPointSize(points, false);
    l->setTextColor(platform::ui::toQColor(Palette::textColor194()));
    return l;
}

} // namespace

ExposureAdjVC::ExposureAdjVC(const std::string& nibName, DialogContext context, TimerSource& timers, QWidget* parent)
    : ExposureAdjVC(exposureCompDialog(), nibName, std::move(context), timers, parent)
{
}

ExposureAdjVC::ExposureAdjVC(const FrameParameters& frame, const std::string& nibName, DialogContext context,
    TimerSource& timers, QWidget* parent)
    : SettingDialogVC(frame, nibName, std::move(context), parent)
    , timers_(timers)
    , wait_(timers)
{
}

void ExposureAdjVC::viewSetUp()
{
    const double text = isView150() ? 17 : 12;
    value_ = label(&box(), text + 2);
    value_->setObjectName("exposureAdjValueLabel");
    contentLayout().addWidget(value_, 0, Qt::AlignHCenter);

    stepper_ = new RangeStepperView(isView150(), timers_, &box());
    stepper_->setArrowAction([this](CameraIndex i) { writeValue(i.value); });
    stepper_->setSliderMoved([this](CameraIndex i) { sliderMoved(i); });
    stepper_->setSliderCommit([this](CameraIndex i) { sliderCommit(i); });
    // The pointer on the slider (a click or a drag) writes each step; the
    // wheel and the keys wait for the dialog's own pause.
    stepper_->setSliderCommitsAtOnce([] { return true; });
    // The double arrows go by the index, the single ones by the value.
    stepper_->setArrowRule([this] {
        const auto m = model();
        return m ? arrowStates(range(*m)) : ArrowStates {};
    });
    // The arrows step up from the index as it stands; the camera answers for the top.
    stepper_->setArrowsPassTheTop();
    contentLayout().addWidget(stepper_, 0, Qt::AlignHCenter);

    endsRow_ = new QWidget(&box());
    auto* ends = new QHBoxLayout(endsRow_);
    ends->setContentsMargins(0, 0, 0, 0);
    lower_ = label(endsRow_, text);
    lower_->setObjectName("exposureAdjMinValueLabel");
    // Outside the row's layout: it follows the zero tick.
    zero_ = label(endsRow_, text);
    zero_->setObjectName("exposureAdjZeroValueLabel");
    zero_->setText("0");
    zero_->adjustSize();
    upper_ = label(endsRow_, text);
    upper_->setObjectName("exposureAdjMaxValueLabel");
    ends->addWidget(lower_);
    ends->addStretch(1);
    ends->addWidget(upper_);
    contentLayout().addWidget(endsRow_);
    stepper_->slider().installEventFilter(this);
    endsRow_->installEventFilter(this);
}

void ExposureAdjVC::setupOperations()
{
    stepper_->arrowButtonHoverSetting(isView150());
    refreshControls();
    setLocatization();
}

void ExposureAdjVC::refreshControls()
{
    stepper_->arrowButtonPressedSetting(isView150());
    const auto m = model();
    if (!m)
        return; // no camera model: the controls keep what they show
    const bridge::HvTROVRange& range = this->range(*m);
    const ExposureCompTexts texts = exposureCompTexts(range);
    value_->setText(texts.value);
    lower_->setText(texts.lower);
    upper_->setText(texts.upper);
    const std::int32_t steps = range.ulSteps < 0 ? 0 : range.ulSteps;
    if (steps < 1) {
        // The zero mark, the ticks and the arrows' alpha and colours keep what they had.
        stepper_->showEmptyKeepingArrowLooks(kEmptyTicks);
        return;
    }
    // An index outside the range has no list position; its arrows are judged
    // each and step from that index, and the knob stands at the nearer end.
    stepper_->showList(StepperList {DisplayList::whole(steps)}, CameraIndex {range.ulValueIndex}, kEmptyTicks);
    stepper_->slider().setValue(std::clamp(range.ulValueIndex, 0, steps - 1));
    // A drag goes from tick to tick: one write and one undo entry per stop.
    stepper_->slider().setAllowsTickMarkValuesOnly(true);
    zeroMark_ = exposureCompZeroMark(range);
    stepper_->setTicks(tickStepsFor(range), zeroMark_);
    zero_->setVisible(zeroMark_.shown);
    placeZeroLabel();
}

bool ExposureAdjVC::eventFilter(QObject* watched, QEvent* e)
{
    // Seen before the slider acts on the press, so its first step is a pointer's.
    if (watched == &stepper_->slider()) {
        if (e->type() == QEvent::MouseButtonPress)
            pointerOnSlider_ = true;
        else if (e->type() == QEvent::MouseButtonRelease)
            pointerOnSlider_ = false;
    }
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
        placeZeroLabel();
    return SettingDialogVC::eventFilter(watched, e);
}

void ExposureAdjVC::showEvent(QShowEvent* e)
{
    SettingDialogVC::showEvent(e);
    // Hidden, the dialog followed nothing: it shows the model before writing it back.
    refreshControls();
    setDefaultValueToHvManager();
}

// A step just made (the menu's, the grid's) may still be on the road: the
// model's index would undo it, so the road takes the camera's own.
void ExposureAdjVC::setDefaultValueToHvManager()
{
    const auto m = model();
    const std::int32_t index = m ? range(*m).ulValueIndex : 0;
    writeValue(index, {.usageEvent = std::optional<std::optional<std::int32_t>>(std::in_place, std::nullopt),
                          .mode = camera::WriteMode::apply,
                          .writesCameraValue = true});
}

// From the slider's own tick geometry, each time it or its row moves: fixed
// offsets differ by system version and between the compensation dialogs.
void ExposureAdjVC::placeZeroLabel()
{
    if (!zeroMark_.shown)
        return;
    const CustomSlider& s = stepper_->slider();
    const platform::ui::Rect tick = s.rectOfTickMarkAtIndex(zeroMark_.tick);
    const QPoint at = s.mapTo(&box(), QPoint(int(tick.origin.x + tick.size.width / 2), 0));
    zero_->move(endsRow_->mapFrom(&box(), at).x() - zero_->width() / 2, 0);
}

void ExposureAdjVC::sliderMoved(CameraIndex index)
{
    const auto m = model();
    // A value past the range's top (or not a number): the slider does nothing.
    if (!m || !(range(*m).currValue <= range(*m).rangeUpper))
        return;
    moved_ = true;
    if (pointerOnSlider_) {
        if (const std::string_view line = pointerStepLine(); !line.empty())
            applog::print(line);
        // The pointer's step is written at once; the texts follow the camera's answer.
        pointerStep_ = true;
        return;
    }
    applog::print("ScrollWheel--- Slider");
    // A wheel or key step is undone step by step; the camera is written after the pause.
    registerStepUndo(range(*m).ulValueIndex);
    // The texts follow the slider before the camera is written.
    bridge::HvTROVRange& r = range(m->edit());
    r = rangeAtIndex(r, index.value);
    refreshControls();
}

void ExposureAdjVC::sliderCommit(CameraIndex index)
{
    if (!std::exchange(moved_, false))
        return;
    if (std::exchange(pointerStep_, false)) {
        wait_.cancel();
        writeValue(index.value);
        return;
    }
    // Written when the pause runs out, also once the dialog has closed.
    wait_.changed([w = writes(), index] {
        if (w.model())
            w(index.value, {.mode = camera::WriteMode::apply});
    });
}

std::unique_ptr<SettingDialogVC> makeExposureAdjDialog(const FrameParameters&, const std::string& nibName, DialogContext context)
{
    return makeSettingDialog<ExposureAdjVC>(nibName, std::move(context));
}

} // namespace solvane::settingpane
