#pragma once

#include "app/panes/shutteraperture/ShutterSpeed.h"

#include "app/panes/settingpane/view/RangeStepperView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"
#include "app/panes/settingpane/view/SpinBoxView.h"
#include "app/panes/shutteraperture/view/RangeDisplay.h"

#include "platform/ui/View.h"

// The shutter-speed dialog ("ShutterSpeedVC"): the range stepper over the
// camera's ordinary speeds, the bulb check box and the bulb duration in
// minutes and seconds. While the bridge states a flicker-reduction speed
// (`flicker`, read at each redraw) the dialog shows it and its arrows move it.
namespace solvane::shutteraperture {

class ShutterSpeedVC : public settingpane::SettingDialogVC {
public:
    ShutterSpeedVC(const std::string& nibName, settingpane::DialogContext context, BulbHandOver& handOver,
        FlickerShutterSource& flicker, settingpane::TimerSource& timers = settingpane::TimerSource::mainLoop(),
        QWidget* parent = nullptr);

    settingpane::RangeStepperView& stepper() const { return *stepper_; }
    platform::ui::Label& shutterValueLabel() const { return *value_; }
    platform::ui::Label& shutterMinValueLabel() const { return *min_; }
    platform::ui::Label& shutterMaxValueLabel() const { return *max_; }
    NSButton_Hover& checkBox() const { return *checkBox_; }
    settingpane::SpinBoxView& minuteBox() const { return *minutes_; }
    settingpane::SpinBoxView& secondBox() const { return *seconds_; }
    // The framed containers of the minute and the second spin box.
    platform::ui::View& stepperView() const { return *stepperView_; }
    // The ' and " after the minute and the second field.
    platform::ui::Label& minuteQuotesLabel() const { return *minuteMark_; }
    platform::ui::Label& secondQuotesLabel() const { return *secondMark_; }
    platform::ui::View& stepperSecondView() const { return *stepperSecondView_; }
    BulbDuration duration() const { return duration_; }

    void bulbPhotographyAction();
    // The lighter redraw by list position (localShutterValue): the value,
    // the end labels, the slider's range and the arrows' enablement alone;
    // the slider's value, the title and the arrows' looks stay. Nothing in
    // the dialog calls it.
    void setShutterValueLabelWithLocalValueText(std::int32_t index);
    // Shows both duration boxes while bulb is chosen, hides them otherwise.
    // Nothing in the dialog calls it.
    void enableStepper();

protected:
    void viewSetUp() override;
    void setupOperations() override;
    void refreshControls() override;
    void undoHandler(const platform::Notification& n) override;
    // A click that no control takes, or the dialog going, ends a typed duration.
    void mousePressEvent(QMouseEvent* e) override;
    // Off bulb the pointer's coming and going leave the spin boxes' look.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void setShutterValueLabelText();
    // An empty list: "-" in the three labels, an empty disabled slider and
    // disabled arrows whose looks stay. False for a list with entries.
    bool showEmptyList(const bridge::DeviceDetails& d);
    void enableDisableBulbShooting();
    // Hands the bulb mark over; the duration's hover arrows follow it.
    void setBulbShoot(bool bulb);
    // The arrows' look of their enablement (alpha, normal background).
    void arrowButtonEnableDisableState();
    void setTimerLable();
    void publish();
    void changeDuration(std::int32_t setting, std::optional<BulbDuration> next);
    void minutesChanged(std::int32_t value, settingpane::SpinInput how);
    // A keystroke's number, taken before the entry ends.
    void minutesTyped(std::int32_t value);
    void secondsTyped(std::int32_t value);
    void secondsChanged(std::int32_t value, settingpane::SpinInput how);
    void sliderMoved(settingpane::CameraIndex i);
    void arrowPressed(settingpane::StepperArrow a);
    void endTyping();
    bool movesFlicker() const;

    BulbHandOver& handOver_;
    FlickerShutterSource& flicker_;
    settingpane::TimerSource& timers_;
    settingpane::RangeStepperView* stepper_ = nullptr;
    platform::ui::Label* value_ = nullptr;
    platform::ui::Label* min_ = nullptr;
    platform::ui::Label* max_ = nullptr;
    NSButton_Hover* checkBox_ = nullptr;
    platform::ui::Label* exposureTitle_ = nullptr;
    settingpane::SpinBoxView* minutes_ = nullptr;
    settingpane::SpinBoxView* seconds_ = nullptr;
    settingpane::SpinBoxFrame* stepperView_ = nullptr;
    settingpane::SpinBoxFrame* stepperSecondView_ = nullptr;
    platform::ui::Label* minuteMark_ = nullptr;
    platform::ui::Label* secondMark_ = nullptr;
    BulbDuration duration_;
    // A flicker read-back that arrives after the dialog has gone is dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::unique_ptr<QWidget> makeShutterSpeedDialog(const std::string& nibName, settingpane::DialogContext context,
    BulbHandOver& handOver, FlickerShutterSource& flicker);

} // namespace solvane::shutteraperture
