#pragma once

#include "app/panes/exposure/ExposureDialogs.h"
#include "app/panes/settingpane/view/RangeStepperView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include <string_view>

// The exposure-compensation dialog: the value, the range's ends, the stepper
// with its zero mark. Arrows and the pointer on the slider write at once;
// a wheel or key gesture shows each step at once, with an undo entry for
// each, and writes its last one after its own pause, also once the dialog
// has closed. Each appearance writes the camera's
// current index back to it, as the camera holds it in the write's turn
// (no undo entry, nothing counted).
namespace solvane::settingpane {

class ExposureAdjVC : public SettingDialogVC {
public:
    ExposureAdjVC(const std::string& nibName, DialogContext context, TimerSource& timers = TimerSource::mainLoop(),
        QWidget* parent = nullptr);
    // Another compensation of the same shape: `frame` reads its range record first.
    ExposureAdjVC(const FrameParameters& frame, const std::string& nibName, DialogContext context,
        TimerSource& timers = TimerSource::mainLoop(), QWidget* parent = nullptr);

    RangeStepperView& stepper() const { return *stepper_; }
    const Debounce& pause() const { return wait_; }
    platform::ui::Label& valueLabel() const { return *value_; }
    platform::ui::Label& minValueLabel() const { return *lower_; }
    platform::ui::Label& maxValueLabel() const { return *upper_; }
    platform::ui::Label& zeroValueLabel() const { return *zero_; }

protected:
    void viewSetUp() override;
    void setupOperations() override;
    // setExposureAdjValueLabelText: texts, slider, ticks, zero mark, arrows.
    void refreshControls() override;

    // The slider's or the row's move places the zero mark again.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The line a pointer's step leaves in the log; none for an empty text.
    virtual std::string_view pointerStepLine() const { return "Normal--- Slider"; }

private:
    bridge::HvTROVRange& range(bridge::DeviceDetails& m) const { return frame().reads.front().range(m); }
    // The zero mark's text goes under the slider's zero tick.
    void placeZeroLabel();
    void sliderMoved(CameraIndex index);
    void sliderCommit(CameraIndex index);
    // setDefaultValueToHvManager: the index written as it stands.
    void setDefaultValueToHvManager();

    TimerSource& timers_;
    // The wheel's and the keys' pause before the camera is written.
    Debounce wait_;
    RangeStepperView* stepper_ = nullptr;
    platform::ui::Label* value_ = nullptr;
    platform::ui::Label* lower_ = nullptr;
    platform::ui::Label* upper_ = nullptr;
    platform::ui::Label* zero_ = nullptr;
    QWidget* endsRow_ = nullptr;
    // A pointer step not written yet: it leaves its undo entry as it is written.
    bool pointerStep_ = false;
    // A slider change the dialog took, not yet written.
    bool moved_ = false;
    // A mouse button is held on the slider: its changes are the pointer's.
    bool pointerOnSlider_ = false;
    ZeroMark zeroMark_;
};

std::unique_ptr<SettingDialogVC> makeExposureAdjDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
