#pragma once

#include "app/panes/specialshooting/FocusShift.h"

#include "app/panes/settingpane/Debounce.h"
#include "app/panes/settingpane/view/DialogOpener.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include "app/model/DeviceDetailsTypes.h"

// The focus-shift dialog: the planned shots, the step width and one
// start/stop button. The press flips the model's switch and posts the
// shutter pane's release request; the pane starts or stops the series. While
// idle and on screen it reads the camera's plan again every 0.9 s.
namespace solvane::settingpane {

// What the dialog asks of the application. Every member is required: the
// program's wiring implements them all, a test's fake says what each does.
class FocusShiftHost {
public:
    virtual ~FocusShiftHost() = default;
    virtual FocusShiftFacts facts() = 0;
    // Asks the camera for its focus-shift plan; runs off the main thread.
    virtual bridge::HvTROVSpecialShootingInfo readPlan(std::int32_t mode) = 0;
    // The shutter pane's release request.
    virtual void release() = 0;
    // Whether the dialog is on screen: while it is, the other panes' detached
    // windows stay open on a close request during a focus-shift series.
    virtual void setPopUpShowing(bool showing) = 0;
};

class FocusShiftShootingVC : public SettingDialogVC {
public:
    FocusShiftShootingVC(const std::string& nibName, DialogContext context, std::shared_ptr<FocusShiftHost> host,
        TimerSource& timers = TimerSource::mainLoop(), QWidget* parent = nullptr);
    ~FocusShiftShootingVC() override;

    NSButton_Hover& startShootingButton() const { return *start_; }
    platform::ui::Label& numberOfShotsLabel() const { return *shots_; }
    platform::ui::Label& focusWidthLabel() const { return *width_; }
    bool pollsShots() const { return poll_ != nullptr; }

protected:
    void viewSetUp() override;
    void setupOperations() override;
    // The refresh: the switch reset while nothing runs, the closing rule,
    // the close button, the texts and the button.
    void refreshControls() override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void setLocatization();
    void setUpWindowUI();
    void startShootingButtonAction();
    void closeWindowAction();
    void startPoll();
    void stopPoll();
    void pollTick();

    std::shared_ptr<FocusShiftHost> host_;
    TimerSource& timers_;
    std::unique_ptr<TimerSource::Handle> poll_;
    bool onScreen_ = false;
    // Switched on by a press whose series the pane has not started yet.
    bool startAsked_ = false;
    NSButton_Hover* start_ = nullptr;
    platform::ui::Label* shots_ = nullptr;
    platform::ui::Label* width_ = nullptr;
};

// The grid's maker: the dialog's own closing rule replaces the frame's.
DialogMaker focusShiftDialogMaker(std::shared_ptr<FocusShiftHost> host);

} // namespace solvane::settingpane
