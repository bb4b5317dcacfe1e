#pragma once

#include "app/panes/specialshooting/PixelShift.h"

#include "app/panes/settingpane/Debounce.h"
#include "app/panes/settingpane/view/OnOffPairView.h"
#include "app/panes/settingpane/view/PopUpRowView.h"
#include "app/panes/settingpane/view/RadioRowListView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"
#include "app/panes/settingpane/view/SpinBoxView.h"

// The pixel-shift dialog: ON and OFF, the mode rows, the number of shots and
// the delay, and the waiting time. It starts nothing: the shutter pane takes
// the series at the next release with these settings.
namespace solvane::settingpane {

class PixelShiftShootingVC : public SettingDialogVC {
public:
    PixelShiftShootingVC(const std::string& nibName, DialogContext context,
        TimerSource& timers = TimerSource::mainLoop(), QWidget* parent = nullptr);
    // A waiting time still waiting for its second is written when its second
    // is up, the dialog gone or not.
    ~PixelShiftShootingVC() override;

    OnOffPairView& onOff() const { return *onOff_; }
    RadioRowListView& modeRows() const { return *rows_; }
    PopUpRowView& numberOfShotsPopUp() const { return *shots_; }
    PopUpRowView& delayPopUp() const { return *delay_; }
    SpinBoxView& waitTime() const { return *wait_; }
    bool waitTimePending() const { return waitPending_; }
    // Closes the menu of either pop-up that is open.
    void cancelPopUpButtonTracking();

protected:
    void viewSetUp() override;
    void setupOperations() override;
    void refreshControls() override;
    // An open pop-up menu goes with the dialog.
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void submit(camera::SettingWrite w, std::function<void(bridge::DeviceDetails&)> afterRead = {});
    static void submit(PixelShiftShootingVC* dialog, const std::weak_ptr<bool>& alive,
        const std::shared_ptr<DialogCamera>& camera, camera::SettingWrite w,
        std::function<void(bridge::DeviceDetails&)> afterRead);
    void waitTimeChanged(std::int32_t seconds, SpinInput how);
    // The write a second after the last change; the timer's task holds what
    // it needs, so that it also runs once the dialog has gone.
    static void writeWaitTime(PixelShiftShootingVC* dialog, const std::weak_ptr<bool>& alive,
        const std::shared_ptr<DialogCamera>& camera);

    TimerSource& timers_;
    // Dropped, the handle leaves its timer running.
    std::unique_ptr<TimerSource::Handle> waitTimer_;
    // A waiting time changed and not yet written.
    bool waitPending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    OnOffPairView* onOff_ = nullptr;
    RadioRowListView* rows_ = nullptr;
    QWidget* rowsArea_ = nullptr;
    PopUpRowView* shots_ = nullptr;
    PopUpRowView* delay_ = nullptr;
    SpinBoxView* wait_ = nullptr;
    std::vector<QWidget*> dimmed_;
    platform::ui::Label* shotsTitle_ = nullptr;
    platform::ui::Label* delayTitle_ = nullptr;
    platform::ui::Label* waitTitle_ = nullptr;
};

std::unique_ptr<SettingDialogVC> makePixelShiftDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
