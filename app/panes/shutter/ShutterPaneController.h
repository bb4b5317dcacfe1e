#pragma once

#include "app/camera/CameraLink.h"
#include "app/panes/shutter/MovieRecording.h"
#include "app/panes/shutter/MovieRecordingTimer.h"
#include "app/panes/shutter/PaneActions.h"
#include "app/panes/shutter/ReleaseTask.h"
#include "app/panes/shutter/ShootingHotKeys.h"
#include "app/panes/shutter/ShutterPaneEvents.h"
#include "app/panes/shutter/ShutterPaneHost.h"
#include "app/panes/shutter/ShutterPaneView.h"

#include "app/panes/common/BaseViewController.h"
#include "app/shared/PaneLife.h"
#include "app/utilities/AppState.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"

#include <QPointer>

#include "app/shared/Constants.h"
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The shutter pane put together: its view, the release road and the event
// answers, over the camera bridge and the application's state. Observes the
// bridge's notifications (posted on the main thread) for as long as it lives.
namespace solvane::panes {

class ShutterPaneController : public PaneEventHost, public BaseViewController, private MovieRecordingTimer::Host {
public:
    // `camera`: the pane's link to the connected camera's road, for its
    // camera writes; it outlives the pane.
    ShutterPaneController(utilities::AppState& app, camera::CameraLink& camera,
        camera::ShutterCamera* controller, ShutterPaneView& view, ShutterPaneHost& host,
        DetachedWindowContext detached);
    std::string headerTitle() const override { return ShutterPaneView::kHeaderTitle; }
    ShutterPaneController(const ShutterPaneController&) = delete;
    ShutterPaneController& operator=(const ShutterPaneController&) = delete;

    ReleaseTask& releaseTask() { return release_; }
    // The shortcut entries of the menu, the hot keys and the dialogs.
    void photoShootAction() { shortcutRelease(false); }
    void aFShootAction() { shortcutRelease(true); }
    void movieShootAction();
    // The movie hot key's entry.
    void startMovieShortcutAction();
    // A request by notification to flip the AF button.
    void onlyAFAction();
    // The camera's live-view state changed (1: on).
    void liveViewStateChanged(std::uint64_t state);
    // The remaining movie time during live movie view.
    void setVideoRemainingTimerUI();
    // The module could not receive an image: it was not saved.
    void imageTransferFailed();
    // The module cannot use the save folder (`reason` 1: the path is too long).
    void changeSaveDestination(std::uint64_t reason);
    ShutterPaneEvents& events() { return events_; }
    MovieRecording& movieRecording() { return movie_; }
    PaneActions& actions() { return actions_; }
    MovieRecordingTimer& movieTimer() { return timer_; }
    ShootingHotKeys& hotKeys() { return *hotKeys_; }
    // True when the hot keys work whichever application is in front (X11).
    bool hotKeysSystemWide() const { return systemWide_; }
    ShootingSession& session() override { return app_; }

    // The pane leaves the screen with its window: the interval settings go
    // back to their defaults and the date rule's last-use moment is stamped,
    // ready for the settings files to be written.
    void viewWillDisappear();
    // The restore record's interval settings back to two shots a second apart, timer off.
    void setIntervalTimerToDefault();

    // Closes the open interval warnings as their OK would, then the detached setting windows.
    void closeBlubIntervalShootingWaringAlert();
    // The full refresh of "UpdateUINotif".
    void updateUI();
    // The timer-shooting refresh, queued on the main loop: the button layout, the close
    // button and the status page for what runs, the top strip, then the controls.
    void updateBarUI();
    // The AF, release and movie buttons re-decided, then the information pass queued.
    void disableAllControls();
    // A connection, disconnection or battery report: the battery icon with its
    // warning and, with no camera left, the clean-up of what ran for it.
    void batteryUI();

    // ReleaseHost
    std::shared_ptr<DeviceDetails> connectedDeviceDetails() override { return app_.connectedDeviceDetails; }
    bool movieMode() override;
    void countUsage(std::int32_t number) override { shootingCamera()->countUsage(number); }
    void postToMain(std::function<void()> task) override;
    void postToBackground(std::function<void()> task) override;
    std::shared_ptr<ShootingCamera> shootingCamera() override;
    std::function<void(std::function<void()>)> mainHandOff() override { return life_.handOff(); }
    void postCameraWrite(std::int32_t setting, std::function<bool(camera::CameraWriter*)> write) override;
    void postTimerShooting() override;
    void refreshControlsNow() override { view_.refreshControls(app_.connectedDeviceDetails != nullptr); }
    void markReleaseQueued(bool queued) override { app_.isReleaseQueued = queued; }
    void checkIntervalTimeShooting() override;
    void showNormalStatus() override;
    void showTransferStatus() override;
    void showIntervalWarning(bool bulbInterval, std::function<void()> confirm) override;
    void showWarning(const std::string& messageKey) override;
    void setRestoreBulbSecond(std::int64_t seconds) override;
    bool modalWindowOpen() override { return host_.modalWindowOpen(); }
    void postClosePopUp() override { postNotification(std::string(Constants::closePopUpNotify)); }
    std::string transferFolder() override;
    std::string transferLocation() override;
    std::string picturesDirectory() override { return app_.picturesFolder; }
    std::string nextFileName() override;
    void checkFileTransferDestination() override { transferDestinationOK(); }
    // The check with its recovery: an unusable folder becomes the Pictures folder, with a warning.
    bool transferDestinationOK() override;
    void moveReceivedFile(const std::string& fromFolder, const std::string& toFolder, const std::string& name) override;
    std::uint64_t freeBytes() override;

    // PaneEventHost
    int notificationSound() override;
    void playSound(const std::string& file) override;
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
    void postNotification(const std::string& name) override;
    std::string saveImageOnPC(const std::string& moduleName, bool isPathFound) override;
    bool isPairHalf(const std::string& moduleName) override;
    void setCameraImageName(const std::string& name) override { app_.cameraImageName = name; }
    void checkDateRule() override;
    bool liveViewSpotWBGoing() override;
    void showShootingFailedAlert(const std::string& messageKey) override;
    void updateInfoLabel() override;
    void stopStatusAnimation() override { }
    void updateImageCounter() override;
    std::function<void()> handOff(const std::string& path) override { return host_.handOff(path); }
    void setMovieButton(bool enabled, const std::string& image) override { view_.setMovieLook(enabled, image); }
    void refreshMovieButton() override { view_.setmovieButton(); }
    void setInfoText(const std::string& text) override { view_.setInfoText(text); }
    void stopMovieTimer() override { timer_.stop(); }
    bool videoDataPCTransfer() override;
    bool checkVideoFileTransferDestination() override;
    void showStorageFullAlert(std::function<void()> closed) override;
    void closeStorageFullAlert() override;
    void cancelShooting() override { shootingCamera()->cancelShooting(); }
    void refreshAfterModeSwitch(std::shared_ptr<DeviceDetails> camera, std::function<void()> then) override;
    void afterMovieFolderSet(std::function<void()> then) override;
    void setStopButtonEnabled(bool enabled) override { view_.setStopEnabled(enabled); }
    void showShootingButtons() override { view_.showShootingButtons(); }

private:
    // MovieRecordingTimer::Host
    std::shared_ptr<DeviceDetails> recordingCamera() override { return app_.connectedDeviceDetails; }
    PaneContext recordingContext() override { return host_.paneContext(); }
    void showRecordingLabels(const MovieRecordingTimer::Labels& labels) override;

    void shortcutRelease(bool autofocus);
    // A critical "Warning" sheet on the pane's window with one OK button; null without a window.
    platform::ui::Alert* warningSheet(const std::string& messageKey, std::function<void(int answer)> done);
    // Runs a check of the save folder and recovers from its problem.
    bool destinationOK(
        const std::function<std::optional<std::string>(const std::function<std::string()>& folder)>& problemOf);
    // An unusable save folder becomes the Pictures folder, here and in the module.
    void fallBackToPictures(const std::string& messageKey);
    void observe(std::string_view name, std::function<void(const platform::Notification&)> handler)
    {
        life_.observe(std::string(name), std::move(handler));
    }

    utilities::AppState& app_;
    camera::CameraLink& camera_;
    // The camera work of shooting and recording; null without a facade.
    camera::ShutterCamera* controller_;
    ShutterPaneView& view_;
    ShutterPaneHost& host_;
    ReleaseTask release_;
    ShutterPaneEvents events_;
    MovieRecording movie_;
    PaneActions actions_;
    MovieRecordingTimer timer_;
    std::unique_ptr<HotKeyFacility> hotKeyFacility_;
    std::unique_ptr<ShootingHotKeys> hotKeys_;
    bool systemWide_ = false;
    QPointer<platform::ui::Alert> storageFullAlert_;
    QPointer<platform::ui::Alert> blubIntervalShootingWaringAlert_;
    QPointer<platform::ui::Alert> intervalShootingWaringAlert_;
    PaneLife life_; // last: its end stops the work queued for this pane first
};

} // namespace solvane::panes
