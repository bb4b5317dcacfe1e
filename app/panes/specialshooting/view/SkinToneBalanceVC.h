#pragma once

#include "app/panes/specialshooting/SkinTone.h"

#include "app/panes/settingpane/view/DialogOpener.h"
#include "app/panes/settingpane/view/RadioRowListView.h"
#include "app/panes/settingpane/view/RangeStepperView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include "app/camera/CameraWriter.h"

// The skin tone balance dialog: the modes as radio rows and, while a mode
// other than Off is current, its hue and brightness on two steppers. A mode
// goes down the camera's road as a list write; the hue and brightness go as
// the mode's whole data set, a step on the same road.
namespace solvane::settingpane {

// What the dialog asks of the application. Every member is required: the
// program's wiring implements them all, a test's fake says what each does.
// Held by the road's queued work as well as the dialog.
class SkinToneHost {
public:
    virtual ~SkinToneHost() = default;
    // On the camera's road, all three (the dialog's steps go there through
    // its context); the set goes through the writer the road runs the step with.
    virtual void registerUndo(const bridge::HVSkinToneBalanceDataSet& before) = 0;
    virtual bool writeDataSet(camera::CameraWriter& writer, const bridge::HVSkinToneBalanceDataSet& set) = 0;
    virtual bridge::HVSkinToneBalanceDataSet readDataSet(camera::CameraWriter& writer, std::uint32_t mode) = 0;
};

class SkinToneBalanceVC : public SettingDialogVC {
public:
    SkinToneBalanceVC(const std::string& nibName, DialogContext context, std::shared_ptr<SkinToneHost> host,
        TimerSource& timers = TimerSource::mainLoop(), QWidget* parent = nullptr);

    RadioRowListView& modeRows() const { return *rows_; }
    QWidget& skinToneView() const { return *panel_; }
    RangeStepperView& hueStepper() const { return *hue_; }
    RangeStepperView& brightnessStepper() const { return *brightness_; }
    platform::ui::Label& hueValueLabel() const { return *hueValue_; }
    platform::ui::Label& brightnessValueLabel() const { return *brightnessValue_; }

protected:
    void viewSetUp() override;
    void setupOperations() override;
    void refreshControls() override;

private:
    struct Scale {
        platform::ui::Label* title = nullptr;
        platform::ui::Label* value = nullptr;
        RangeStepperView* stepper = nullptr;
    };
    Scale addScale(const char* lowEnd, const char* highEnd);
    void modeChosen(CameraIndex row);
    // Stores the changed set in the model at once and sends it down the road.
    void writeDataSet(const std::optional<bridge::HVSkinToneBalanceDataSet>& set);

    std::shared_ptr<SkinToneHost> host_;
    TimerSource& timers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    RadioRowListView* rows_ = nullptr;
    QWidget* panel_ = nullptr;
    RangeStepperView* hue_ = nullptr;
    RangeStepperView* brightness_ = nullptr;
    // The arrows as the last refresh set them from the camera's values: a
    // press or a drag leaves them until the refresh after the answer.
    solvane::settingpane::ArrowStates hueArrows_ {};
    solvane::settingpane::ArrowStates brightnessArrows_ {};
    platform::ui::Label* hueTitle_ = nullptr;
    platform::ui::Label* hueValue_ = nullptr;
    platform::ui::Label* brightnessTitle_ = nullptr;
    platform::ui::Label* brightnessValue_ = nullptr;
};

DialogMaker skinToneDialogMaker(std::shared_ptr<SkinToneHost> host);

} // namespace solvane::settingpane
