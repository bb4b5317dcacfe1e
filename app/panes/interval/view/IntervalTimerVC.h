#pragma once

#include "app/panes/interval/IntervalDialog.h"

#include "app/panes/settingpane/view/SettingDialogVC.h"
#include "app/panes/settingpane/view/SpinBoxView.h"

#include <memory>

// The interval timer dialog ("IntervalTimerVC"): number of shots, the
// interval in hours, minutes and seconds, autofocus before each shot, shoot
// until cancelled, and the start button that asks the shutter pane to start
// or stop. It keeps its values in the application state and writes no camera.
namespace interval {

class IntervalTimerVC : public solvane::settingpane::SettingDialogVC {
public:
    IntervalTimerVC(const std::string& nibName, solvane::settingpane::DialogContext context,
        solvane::utilities::AppState& app, QWidget* parent = nullptr);
    ~IntervalTimerVC() override;

    solvane::settingpane::SpinBoxView& shotsBox() const { return *shots_; }
    solvane::settingpane::SpinBoxView& hourBox() const { return *hours_; }
    solvane::settingpane::SpinBoxView& minuteBox() const { return *minutes_; }
    solvane::settingpane::SpinBoxView& secondBox() const { return *seconds_; }
    NSButton_Hover& autofocusCheckBox() const { return *autofocus_; }
    NSButton_Hover& untilCancelCheckBox() const { return *untilCancel_; }
    NSButton_Hover& startShootingButton() const { return *start_; }
    platform::ui::Label& shotsTitle() const { return *shotsTitle_; }
    IntervalTime shownInterval() const { return shown_; }
    std::int32_t shownShots() const { return shownShots_; }

    // The actions of the controls.
    void startShootingAction();
    // The switch by its tag, ON (100) or OFF (101), with its undo entry; any
    // tag then asks for a refresh. The dialog shows no such buttons: its
    // start button is the one that starts and stops.
    void ONOFFButtonAction(std::int64_t tag);
    void performAutoFocusAction();
    void shootingCanceledAction();
    // The close button and the refresh's closing: refused while the timer is on.
    void closeWindowIfAllowed();

protected:
    void viewSetUp() override;
    void setupOperations() override;
    void refreshControls() override;
    void undoHandler(const platform::Notification& n) override;
    bool closesOnRefreshNow() const override { return false; }
    // Observers are added at loading and live as long as the dialog.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // A click on the background ends typing and keeps what was typed.
    void mousePressEvent(QMouseEvent* e) override;
    // The spin boxes' enter and leave events pass only when the box may react.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void updateFromNotification();
    void showValues();
    // keepEntry: a typed entry under way stays as typed (the keystrokes and
    // the refreshes between them); otherwise each field shows its counter.
    void showInterval(bool keepEntry);
    void applyInterval(Unit unit, std::optional<IntervalTime> next, bool keepEntry = false);
    void applyShots(std::optional<std::int32_t> next, bool keepEntry = false);
    void wireInterval(solvane::settingpane::SpinBoxView& box, Unit unit);
    void wireShots();
    void shotsTyped(const std::string& text);
    void shotsEnded();
    void intervalTyped(Unit unit, const std::string& text);
    void saveOnDisappear();

    solvane::utilities::AppState& app_;
    IntervalTime shown_;
    std::int32_t shownShots_ = kMinShots;
    bool savePending_ = false;
    solvane::settingpane::SpinBoxView* shots_ = nullptr;
    solvane::settingpane::SpinBoxView* hours_ = nullptr;
    solvane::settingpane::SpinBoxView* minutes_ = nullptr;
    solvane::settingpane::SpinBoxView* seconds_ = nullptr;
    platform::ui::Label* shotsTitle_ = nullptr;
    platform::ui::Label* intervalTitle_ = nullptr;
    std::vector<platform::ui::Label*> separators_;
    NSButton_Hover* autofocus_ = nullptr;
    NSButton_Hover* untilCancel_ = nullptr;
    NSButton_Hover* start_ = nullptr;
};

std::unique_ptr<QWidget> makeIntervalTimerDialog(
    const std::string& nibName, solvane::settingpane::DialogContext context, solvane::utilities::AppState& app);

} // namespace interval
