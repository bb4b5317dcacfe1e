#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "app/panes/shutteraperture/view/RangeDisplay.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QRegion>

namespace solvane::shutteraperture {

namespace {

constexpr std::int32_t kBulbMinutes = 35;
constexpr std::int32_t kBulbSeconds = 36;
constexpr double kDimmed = 0.4;

bool manualExposure(const bridge::DeviceDetails& d)
{
    const auto& modes = d.exposure().exposureSettingsArray;
    const std::int32_t i = d.exposure().exposureSettingCurrentIndex;
    return modes && i >= 0 && i < static_cast<std::int32_t>(modes->size()) && (*modes)[std::size_t(i)] == "M";
}

// A field's text as a number: its leading digits, 0 without any.
std::int32_t fieldNumber(const std::string& text)
{
    std::int32_t n = 0;
    for (std::size_t i = 0; i < text.size() && i < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

// A duration arrow: off, on buttonNormalColor in a clear 1-point frame whose
// corners of 5 points clip what it draws.
void styleDurationArrow(NSButton_Hover& b)
{
    constexpr double radius = 5.0;
    b.setOn(false);
    b.behaviour().ishoverColorChange = true;
    b.setBorder(1.0, platform::ui::Color::components(0, 0, 0, 0));
    b.setCornerRadius(radius);
    b.setBackgroundColor(Palette::buttonNormalColor());
    QPainterPath shape;
    shape.addRoundedRect(QRectF(b.rect()), radius, radius);
    b.setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

} // namespace

ShutterSpeedVC::ShutterSpeedVC(const std::string& nibName, settingpane::DialogContext context, BulbHandOver& handOver,
    FlickerShutterSource& flicker, settingpane::TimerSource& timers, QWidget* parent)
    : SettingDialogVC(shutterSpeedDialog(), nibName, std::move(context), parent)
    , handOver_(handOver)
    , flicker_(flicker)
    , timers_(timers)
{
}

void ShutterSpeedVC::viewSetUp()
{
    const double s = scale();
    const RangeDisplay range = addRangeDisplay(box(), contentLayout(), s, timers_);
    value_ = range.value;
    stepper_ = range.stepper;
    min_ = range.minimum;
    max_ = range.maximum;
    stepper_->setArrowAction([this](settingpane::CameraIndex i) { writeValue(i.value); });
    // While the camera states a flicker-reduction speed the arrows move it by steps instead.
    for (settingpane::StepperArrow a : settingpane::kStepperArrows)
        stepper_->arrow(a).setAction([this, a](platform::ui::Button&) { arrowPressed(a); });
    stepper_->setSliderMoved([this](settingpane::CameraIndex i) { sliderMoved(i); });
    // The read-back redraws the dialog only while it lives (DialogWrites).
    stepper_->setSliderCommit([this, w = writes()](settingpane::CameraIndex i) {
        // A camera gone, or a list a read-back emptied meanwhile: nothing to write.
        const auto m = w.model();
        if (!m || !m->exposure().shutterSettingsArray || m->exposure().shutterSettingsArray->empty())
            return;
        w(i.value, {.afterRead = [this] { enableDisableBulbShooting(); }, .mode = camera::WriteMode::apply});
    });
    stepper_->arrowButtonHoverSetting(isView150());

    checkBox_ = new NSButton_Hover(&box());
    checkBox_->behaviour().isCheckBox_RadioButton = true;
    checkBox_->setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
    checkBox_->setAction([this](platform::ui::Button& b) {
        b.setOn(!b.isOn());
        bulbPhotographyAction();
    });
    contentLayout().addWidget(checkBox_, 0, Qt::AlignLeft);

    exposureTitle_ = dialogLabel(box(), s, 12);
    contentLayout().addWidget(exposureTitle_, 0, Qt::AlignLeft);
    auto* times = new QHBoxLayout;
    minutes_ = new settingpane::SpinBoxView({0, 59}, isView150(), &box());
    // One step past 59 or below 0 arrives as 60 or -1: a carry or a borrow.
    seconds_ = new settingpane::SpinBoxView({-1, 60}, isView150(), &box());
    minutes_->setAction([this](std::int32_t v, settingpane::SpinInput how) { minutesChanged(v, how); });
    // Each ended entry writes the field's number on standard output, whatever it changes.
    // An emptied field counts as 0, as the field's number reads it.
    minutes_->setKeystroke([this](std::optional<std::int32_t> v) { minutesTyped(v.value_or(0)); });
    seconds_->setKeystroke([this](std::optional<std::int32_t> v) { secondsTyped(v.value_or(0)); });
    for (settingpane::SpinBoxView* spin : {minutes_, seconds_})
        spin->setEntryEnding([](const std::string& text) { applog::print(std::to_string(fieldNumber(text))); });
    seconds_->setAction([this](std::int32_t v, settingpane::SpinInput how) { secondsChanged(v, how); });
    // A text the formatter refuses: the fields show the counters again.
    for (settingpane::SpinBoxView* spin : {minutes_, seconds_})
        spin->setFormatFailed([this] { publish(); });
    for (settingpane::SpinBoxView* spin : {minutes_, seconds_}) {
        for (NSButton_Hover* arrow : {&spin->upArrow(), &spin->downArrow()})
            styleDurationArrow(*arrow);
        // The bulb mark, not the field's state, brings the hover arrows.
        spin->setHoverArrowsWhenReadOnly(true);
        spin->setHoverArrows(false);
        spin->installEventFilter(this);
    }
    minuteMark_ = dialogLabel(box(), s, 12);
    minuteMark_->setText("'");
    secondMark_ = dialogLabel(box(), s, 12);
    secondMark_->setText("\"");
    stepperView_ = new settingpane::SpinBoxFrame(*minutes_, s, &box());
    stepperSecondView_ = new settingpane::SpinBoxFrame(*seconds_, s, &box());
    stepperSecondView_->setHoverOpacity(0.8);
    times->addWidget(stepperView_);
    times->addWidget(minuteMark_);
    times->addWidget(stepperSecondView_);
    times->addWidget(secondMark_);
    times->addStretch(1);
    contentLayout().addLayout(times);
}

void ShutterSpeedVC::setupOperations()
{
    setLocatization();
    checkBox_->setText("   " + context().text("IDS_SHUTTERSPEEDVC_CHECK_BOX_TITLE"), Palette::buttonTextNormalColor(), 13);
    exposureTitle_->setText(context().text("IDS_SHUTTERSPEEDVC_EXPOSURE_TIME"));
    refreshControls();
    // Written once, as the view's loading leaves it: the word in its quotation marks.
    applog::print("\"Slider\"");
    // Opened on bulb: "Bulb" over the knob at the speed used before it, also
    // over a flicker-reduction speed the refresh has shown.
    const auto m = model();
    if (m && m->exposure().shutterSettingsArray && !m->exposure().shutterSettingsArray->empty() && bulbIsCurrent(*m)) {
        value_->setText("Bulb");
        stepper_->slider().setValue(shutterPosition(*m, m->exposure().shutterSettingPreviousIndex));
    }
}

void ShutterSpeedVC::refreshControls()
{
    stepper_->arrowButtonPressedSetting(isView150());
    setTimerLable();
    setShutterValueLabelText();
    enableDisableBulbShooting();
}

void ShutterSpeedVC::undoHandler(const platform::Notification&)
{
    refreshControls();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

void ShutterSpeedVC::endTyping()
{
    // A field takes what was typed as if the entry had ended there.
    for (settingpane::SpinBoxView* box : {minutes_, seconds_})
        box->endEntry();
}

void ShutterSpeedVC::mousePressEvent(QMouseEvent* e)
{
    endTyping();
    SettingDialogVC::mousePressEvent(e);
}

void ShutterSpeedVC::showEvent(QShowEvent* e)
{
    SettingDialogVC::showEvent(e);
    // The duration fields edit on a dark face: a white caret stays visible.
    for (settingpane::SpinBoxView* box : {minutes_, seconds_})
        box->field().setInsertionPointColor(Qt::white);
}

void ShutterSpeedVC::hideEvent(QHideEvent* e)
{
    endTyping();
    SettingDialogVC::hideEvent(e);
}

void ShutterSpeedVC::setShutterValueLabelText()
{
    const auto m = model();
    if (!m || showEmptyList(*m))
        return;
    const std::optional<std::string> flicker = flicker_.flickerShutter();
    const ShutterTexts t = shutterTexts(*m, context().text(frame().titleKey), flicker);
    value_->setText(t.value);
    min_->setText(t.minimum);
    max_->setText(t.maximum);
    titleLabel().setText(t.title);
    const double sliderBefore = stepper_->slider().value();
    stepper_->showList(settingpane::StepperList {shutterDisplayList(m->exposure().shutterSettingsArray.get()), false},
        sliderCurrent(*m));
    if (flickerState(flicker)) {
        for (settingpane::StepperArrow a : settingpane::kStepperArrows) {
            stepper_->arrow(a).setEnabled(true);
            platform::ui::setOpacity(stepper_->arrow(a), 1.0);
        }
        // A flicker speed has no place on the list: the knob stays put.
        stepper_->slider().setValue(sliderBefore);
        return;
    }
    // "Time" and "Bulb" are no entries of the list: the arrows and the slider
    // reckon them by camera index.
    const settingpane::ArrowStates states = shutterArrowStates(*m);
    for (settingpane::StepperArrow a : settingpane::kStepperArrows)
        stepper_->arrow(a).setEnabled(states.enabled(a));
    arrowButtonEnableDisableState();
    const auto sliderValue = shutterSliderValue(*m);
    stepper_->slider().setValue(sliderValue ? *sliderValue : sliderBefore);
}

bool ShutterSpeedVC::showEmptyList(const bridge::DeviceDetails& d)
{
    if (d.exposure().shutterSettingsArray && !d.exposure().shutterSettingsArray->empty())
        return false;
    const ShutterTexts t = shutterTexts(d, {}, std::nullopt);
    value_->setText(t.value);
    min_->setText(t.minimum);
    max_->setText(t.maximum);
    // The title stays; the arrows are disabled and keep their looks.
    stepper_->showEmptyKeepingArrowLooks(0);
    return true;
}

void ShutterSpeedVC::setShutterValueLabelWithLocalValueText(std::int32_t index)
{
    const auto m = model();
    if (!m || showEmptyList(*m))
        return;
    // A position outside the list changes nothing.
    const auto local = localShutterValue(*m, index);
    if (!local)
        return;
    value_->setText(local->texts.value);
    min_->setText(local->texts.minimum);
    max_->setText(local->texts.maximum);
    const auto count = static_cast<std::int32_t>(m->exposure().shutterSettingsArray->size());
    const settingpane::SliderSetup setup = settingpane::sliderSetup(count, settingpane::ListPosition {0});
    CustomSlider& slider = stepper_->slider();
    slider.setMinValue(setup.minimum);
    slider.setMaxValue(setup.maximum);
    slider.setNumberOfTickMarks(setup.tickMarks);
    slider.setEnabled(setup.enabled);
    slider.isDrawNOTickMark = true;
    for (settingpane::StepperArrow a : settingpane::kStepperArrows)
        stepper_->arrow(a).setEnabled(local->arrows.enabled(a));
}

void ShutterSpeedVC::arrowButtonEnableDisableState()
{
    for (settingpane::StepperArrow a : settingpane::kStepperArrows) {
        NSButton_Hover& b = stepper_->arrow(a);
        platform::ui::setOpacity(b, b.isEnabled() ? 1.0 : settingpane::kDisabledArrowAlpha);
        if (!b.isEnabled())
            b.setBackground(Palette::buttonNormalColor());
    }
}

bool ShutterSpeedVC::movesFlicker() const
{
    return model() && flickerState(flicker_.flickerShutter());
}

void ShutterSpeedVC::arrowPressed(settingpane::StepperArrow a)
{
    if (!movesFlicker()) {
        if (const auto m = model())
            if (const auto target = shutterArrowTarget(*m, a))
                writeValue(target->value);
        return;
    }
    // Counted before the request, whatever the camera makes of it; no undo entry.
    handOver_.countUsage(kShutterUsageEvent);
    std::weak_ptr<bool> alive = alive_;
    // The camera's answer outlives a dialog closed meanwhile: the model takes
    // the record whether or not the dialog is still there; the road's step
    // tells the grid, once.
    std::weak_ptr<bridge::DeviceDetails> camera = model();
    handOver_.moveFlicker(flickerMove(a), [this, alive, camera](const bridge::HvTROVStringStep& read) {
        if (const auto m = camera.lock())
            m->edit().exposure().flikerReductionShutter = read;
        if (!alive.expired())
            refreshControls();
    });
}

void ShutterSpeedVC::setBulbShoot(bool bulb)
{
    handOver_.setBulbShoot(bulb);
    // Cleared, the look stays as the pointer left it (eventFilter); set, the
    // arrows come at the pointer's next entry, not for one that came while
    // bulb was off.
    if (bulb)
        for (settingpane::SpinBoxView* spin : {minutes_, seconds_})
            spin->offerHoverArrowsFromNextEntry();
}

void ShutterSpeedVC::enableStepper()
{
    const bool bulb = handOver_.isBulbShoot();
    stepperView_->setVisible(bulb);
    stepperSecondView_->setVisible(bulb);
}

bool ShutterSpeedVC::eventFilter(QObject* watched, QEvent* e)
{
    const bool spin = watched == minutes_ || watched == seconds_;
    if (spin && !handOver_.isBulbShoot() && (e->type() == QEvent::Enter || e->type() == QEvent::Leave))
        return true;
    return SettingDialogVC::eventFilter(watched, e);
}

void ShutterSpeedVC::enableDisableBulbShooting()
{
    const auto m = model();
    if (!m)
        return;
    checkBox_->setEnabled(m->exposure().isBulbFound);
    platform::ui::setOpacity(*checkBox_, m->exposure().isBulbFound ? 1.0 : kDimmed);
    const bool bulb = bulbIsCurrent(*m);
    checkBox_->setOn(bulb);
    checkBox_->setImage(settingpane::sizedImage(bulb ? "check_on_en" : "check_off", isView150()));
    setBulbShoot(bulb);
    if (!m->exposure().shutterSettingsArray || m->exposure().shutterSettingsArray->empty())
        return;
    stepper_->slider().setEnabled(!bulb);
    platform::ui::setOpacity(stepper_->slider(), bulb ? 0.5 : 1.0);
    if (bulb)
        for (settingpane::StepperArrow a : settingpane::kStepperArrows)
            stepper_->arrow(a).setEnabled(false);
    arrowButtonEnableDisableState();
    for (settingpane::SpinBoxView* box : {minutes_, seconds_})
        box->setEditable(bulb);
    // The framed containers dim with their fields inside.
    for (QWidget* w : std::initializer_list<QWidget*> {exposureTitle_, minuteMark_, secondMark_, stepperView_, stepperSecondView_})
        platform::ui::setOpacity(*w, bulb ? 1.0 : kDimmed);
}

void ShutterSpeedVC::bulbPhotographyAction()
{
    const auto m = model();
    if (!m)
        return;
    const BulbSwitch s = bulbSwitch(*m, checkBox_->isOn(), manualExposure(*m));
    if (s.refused) {
        checkBox_->setOn(false);
        return;
    }
    setBulbShoot(s.isBulbShoot);
    if (s.previousIndex)
        m->edit().exposure().shutterSettingPreviousIndex = *s.previousIndex;
    if (!s.write)
        return;
    writeValue(s.write->value,
        {.usageEvent = s.countsUsage ? std::optional<std::int32_t> {kBulbUsageEvent} : std::nullopt});
}

void ShutterSpeedVC::sliderMoved(settingpane::CameraIndex i)
{
    const auto m = model();
    if (!m)
        return;
    auto& index = m->edit().exposure().shutterSettingCurrentIndex;
    registerStepUndo(index);
    index = i.value;
    // The value, the slider and the arrows follow the knob at once.
    setShutterValueLabelText();
}

void ShutterSpeedVC::setTimerLable()
{
    const auto m = model();
    if (!m)
        return;
    duration_ = shownDuration(m->exposure().bulbMinuteCounter, m->exposure().bulbSecondCounter);
    publish();
}

void ShutterSpeedVC::publish()
{
    minutes_->setValue(duration_.minutes);
    seconds_->setValue(duration_.seconds);
    if (const auto m = model()) {
        auto& d = m->edit();
        d.exposure().bulbMinuteCounter = duration_.minutes;
        d.exposure().bulbSecondCounter = duration_.seconds;
        handOver_.storeRestore(duration_.minutes, duration_.seconds);
    }
    handOver_.setBulbDuration(static_cast<std::uint32_t>(duration_.total()));
}

void ShutterSpeedVC::changeDuration(std::int32_t setting, std::optional<BulbDuration> next)
{
    if (!next) {
        publish(); // the fields show the counters again
        return;
    }
    handOver_.registerUndo(setting, duration_.total(), std::string(Constants::undoShutterNotif));
    duration_ = *next;
    publish();
}

// The minute stepper takes its value as typing does (at 1:03 one step down
// is 0:05); only the minute arrows land on 0:59.
void ShutterSpeedVC::minutesChanged(std::int32_t value, settingpane::SpinInput how)
{
    const std::int32_t delta = value - duration_.minutes;
    // A stepper click counts also at the stepper's end.
    if (delta == 0 && how != settingpane::SpinInput::stepper)
        return;
    if (how == settingpane::SpinInput::arrow)
        changeDuration(kBulbMinutes,
            pressDuration(duration_, delta > 0 ? DurationButton::minuteUp : DurationButton::minuteDown));
    else
        changeDuration(kBulbMinutes, typedMinutes(duration_, value));
}

// Each keystroke in range takes its count at once, with its own undo entry,
// even when the count stays; 0 minutes that raise the seconds to 5 register
// the seconds as well. At 0 minutes seconds below 5 wait for the entry's end.
void ShutterSpeedVC::minutesTyped(std::int32_t value)
{
    const auto next = typedMinutes(duration_, value);
    if (!next)
        return;
    const BulbDuration minutesOnly {next->minutes, duration_.seconds};
    changeDuration(kBulbMinutes, minutesOnly);
    if (*next != minutesOnly)
        changeDuration(kBulbSeconds, next);
}

void ShutterSpeedVC::secondsTyped(std::int32_t value)
{
    if (const auto next = typedSeconds(duration_, value, false))
        changeDuration(kBulbSeconds, next);
}

// The second stepper's range puts one step past either end at 60 or -1, so
// it carries and borrows as the arrows do; a typed count never does.
void ShutterSpeedVC::secondsChanged(std::int32_t value, settingpane::SpinInput how)
{
    const std::int32_t delta = value - duration_.seconds;
    if (delta == 0 && how != settingpane::SpinInput::stepper)
        return;
    const auto pressed = [&] {
        return pressDuration(duration_, delta > 0 ? DurationButton::secondUp : DurationButton::secondDown);
    };
    if (how == settingpane::SpinInput::typed)
        changeDuration(kBulbSeconds, typedSeconds(duration_, value, true));
    else if (how == settingpane::SpinInput::stepper)
        // The stepper's click registers its entry also where it changes nothing.
        changeDuration(kBulbSeconds, delta == 0 ? duration_ : pressed().value_or(duration_));
    else
        changeDuration(kBulbSeconds, pressed());
}

std::unique_ptr<QWidget> makeShutterSpeedDialog(const std::string& nibName, settingpane::DialogContext context,
    BulbHandOver& handOver, FlickerShutterSource& flicker)
{
    return settingpane::makeSettingDialog<ShutterSpeedVC>(nibName, std::move(context), handOver, flicker);
}

} // namespace solvane::shutteraperture
