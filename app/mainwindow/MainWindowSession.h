#pragma once

#include "app/mainwindow/MainWindowController.h"
#include "app/mainwindow/MainWindowStatus.h"
#include "app/panes/connection/ConnectionSettingsPaneViewController.h"
#include "app/panes/settingpane/DialogContext.h"
#include "app/panes/shootingsettings/view/ShootingSettingsPane.h"
#include "app/camera/CameraLink.h"
#include "app/panes/shutter/ShutterPaneController.h"
#include "app/shared/PaneLife.h"

#include "app/camera/work/LiveViewCamera.h"
#include "app/camera/work/MainWindowCamera.h"
#include "app/camera/work/ShutterCamera.h"
#include "app/shared/AppDelegateState.h"
#include "app/utilities/AppState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace solvane::liveview {
class LiveViewWindowController;
class LiveViewScreen;
}

// What the application shows once launching has finished: the main window
// with its shutter pane working on the connected camera, and the live-view
// window that the pane's live-view button opens and closes.
namespace solvane::panes {

// What the session asks of the application around it. Every member is
// required (the program's wiring implements them all; a test says what it
// does instead), so none can be left out unnoticed.
class SessionShell {
public:
    virtual ~SessionShell() = default;
    // After the window's state is in the restore record: the settings files
    // are saved and the application ends.
    virtual void terminate() = 0;
    // The usage log is saved, closed and handed to its sender, once.
    virtual void closeUsageLog() = 0;
    // The status item's image by name, as the icon notifications choose it.
    virtual void showStatusIcon(const std::string& image) = 0;
    // Takes down the application's auto-closing alert, as its first button would.
    virtual void closeAlertWithAutoCLose() = 0;
    virtual void refreshCapability(std::shared_ptr<bridge::DeviceDetails> camera, std::int32_t capability) = 0;
    // The settings that differ between still and movie live view read again
    // into `camera`, queued like a refresh; `then` runs on the main thread
    // once the re-read is done (applied or, for a camera gone, dropped).
    virtual void refreshSelectorCapabilities(std::shared_ptr<bridge::DeviceDetails> camera, std::function<void()> then) = 0;
    // Runs `then` on the main thread once the refreshes asked for so far that write the movie
    // save destination and hand the module its movie folder are done.
    virtual void afterMovieFolderSet(std::function<void()> then) = 0;
    virtual void updateSkinToneBalance() = 0;
    virtual void cancelAppMenuList() = 0;
    virtual bool isDisconnectedCalled() = 0;
    // The About panel, Options window and file panels mark themselves open.
    virtual bool modalWindowOpen() = 0;
    // The application's full-screen mark and the keep-in-front menu item.
    virtual void fullScreenChanged(bool fullScreen) = 0;
    // The window muted or unmuted (the menu's mute mark follows).
    virtual void muteChanged(bool mute) = 0;
    // A usage-log count (a live-view opening, a bulb choice).
    virtual void countUsage(int feature) = 0;
    // The live-view screen was shown or went; the menu's check mark follows.
    virtual void setLiveViewDisplayed(bool displayed) = 0;
    // Whether it is displayed, as the menu's check mark shows it.
    virtual bool liveViewDisplayed() = 0;
    // The live-view window, once made: alerts and the About panel hold its
    // title-bar buttons as they hold the main window's.
    virtual void liveViewWindowMade(QWidget& window) = 0;
    // Writes the restore record to "restore.json".
    virtual void saveRestoreSetting() = 0;
    // Hands the camera module the movie save path again after the save
    // destination changed (the capability sync's).
    virtual void setVedioPath() = 0;
    // The shutter pane's failed shooting or movie start, modal over `window`
    // (nothing when the message's text is empty).
    virtual void shootingFailedAlert(const std::string& messageKey, QWidget* window) = 0;
    // The application's sounds (silent while muted) and its alert sound.
    virtual void paneSound(const std::string& file) = 0;
    virtual void beep() = 0;
    // The launch that hands a picture the shutter pane saved on to the
    // transfer application the options choose now; it runs off the main
    // thread. Empty: none.
    virtual std::function<void()> handOff(const std::string& path) = 0;
    // Bytes free where the pictures are saved.
    virtual std::uint64_t freeSpace() = 0;
    // Forgets a camera the module lost, and tells the windows (the delegate's).
    virtual void disconnectCurrentDevice() = 0;
    // The application's modal-window flag (the connection pane's folder panel holds it).
    virtual void setModalWindowOpen(bool open) = 0;
    // The application's mark of a shooting button's press not yet handled.
    virtual bool shootingButtonsClicked() = 0;
    virtual void setShootingButtonsClicked(bool clicked) = 0;
    // The restore record's flags (the main window's folds); none, and
    // nothing kept, without a record.
    virtual std::optional<bool> restoreFlag(AppDelegateState::RestoreFlag flag) = 0;
    virtual void setRestoreFlag(AppDelegateState::RestoreFlag flag, bool value) = 0;
    // The check mark of the menu's AF item.
    virtual void setAFMenuItemChecked(bool on) = 0;
    // The application menu's items enabled or disabled by the state rule.
    virtual void setMenuItemListBasedOnDeviceConnection() = 0;
};

// The camera work the session hands its rooms, each by name; null without a
// facade. `of` takes one bridge that does all of it.
struct SessionCameraWork {
    camera::MainWindowCamera* session = nullptr;
    camera::ShutterCamera* shutter = nullptr;
    camera::LiveViewCamera* liveView = nullptr;
    template <class Bridge> static SessionCameraWork of(Bridge* bridge) { return {bridge, bridge, bridge}; }
};

// The session owns the window, and answers it as its owner.
class MainWindowSession : private MainWindowOwner {
public:
    // With `connectionChooser`, the connection settings pane is stacked second.
    // `camera`: the link of the panes and their dialogs to the connected
    // camera's road; it outlives the session.
    MainWindowSession(utilities::AppState& app, SessionShell& shell, camera::CameraLink& camera,
        SessionCameraWork work, bool view150, std::string title,
        chooser::DeviceSelectionHost* connectionChooser = nullptr);
    ~MainWindowSession() override;

    MainWindowController& window() { return *window_; }
    ShutterPaneController& shutter() { return *shutter_; }
    // The second pane; null when the session was made without its links.
    connection::ConnectionSettingsPaneViewController* connectionPane() { return connection_; }
    // The live-view window, opened by the pane's button; null once closed and
    // its screen ended (hidden while the end waits for the camera's road).
    liveview::LiveViewWindowController* liveViewWindow() { return liveWindow_.get(); }
    void toggleLiveView();
    // The application's own close of a shown live-view window (a camera
    // switch, a disconnection): at once, then the pane's full refresh.
    void closeShownLiveView();
    // The menu's live-view command: a shown window is asked to close by its
    // notification; a camera not fully supported opens none.
    void liveViewMenuAction();
    MainWindowStatus& status() { return *status_; }
    // The stacked shooting-settings pane; null when the stack has none.
    shootingsettings::ShootingSettingsPane* shootingSettings() { return shootingSettings_.get(); }

    // What the shutter-speed dialog hands the shutter pane's bulb release,
    // the restore record and the undo lists (the grid's dialogs take it).
    shutteraperture::BulbHandOver& bulbHandOver();

    // The focus-shift dialog's appearance (true) and disappearance (false):
    // the detached windows' close rules read it.
    void setFocusShiftPopUpShowing(bool showing) { detachedFlags_.isFocusShiftPopUpShowing = showing; }
    bool focusShiftPopUpShowing() const { return detachedFlags_.isFocusShiftPopUpShowing; }

private:
    void openLiveView();
    // What the connection pane's dialogs read and write through.
    settingpane::DialogContext connectionDialogContext();
    // The save-destination dialog for its class; null for any other.
    std::unique_ptr<QWidget> saveDestinationDialog(std::string_view dialogClass, const std::string& layout);
    class SaveDestinationRecord;
    // Closes the live-view window through its own close, then ends the screen.
    void closeLiveView();
    // Ends the screen of the `opening`th window once the camera work its
    // close queued has had its turn; at once without a road.
    void endLiveViewAfterItsWork(std::uint64_t opening);
    // Ends the screen and its window at once.
    void endLiveView();
    bool liveViewShown() const;
    class StatusHost;
    class ShutterHost;
    class ConnectionHost;
    // The window's owner.
    void restorableStateChanged() override;
    void muteChanged(bool mute) override;
    void fullScreenChanged(bool fullScreen) override { shell_.fullScreenChanged(fullScreen); }
    FoldFlags foldFlags() override;
    void closing() override;
    void closed() override;
    void closeUsageLog() override { shell_.closeUsageLog(); }
    // The connection pane, when the session was made with its chooser.
    QWidget* connectionSettingsPane(QWidget* stack) override;
    // The shooting-settings pane; its writes go to the application's road of the connected camera.
    QWidget* shootingSettingsPane(QWidget* stack) override;
    void reloadMainWindowStarted() override { app_.reloadMainWindowcalled = true; }
    ScreenLimits screenLimits() override { return primaryScreenLimits(); }
    std::optional<bool> restoreFlag(AppDelegateState::RestoreFlag flag) override { return shell_.restoreFlag(flag); }
    void setRestoreFlag(AppDelegateState::RestoreFlag flag, bool value) override { shell_.setRestoreFlag(flag, value); }
    void setRestoreOldFrame(const platform::ui::Rect& frame) override;
    bool modalWindowOpen() override { return shell_.modalWindowOpen(); }
    bool shootingGoing() override;
    void setShootingButtonsClicked(bool clicked) override { shell_.setShootingButtonsClicked(clicked); }
    // The connected camera for the screens and their queued work: none once
    // this session is gone (a live-view task's model change is posted to the
    // main loop and may run after the session has ended).
    std::function<std::shared_ptr<bridge::DeviceDetails>()> cameraGetter() const;
    utilities::AppState& app_;
    SessionShell& shell_;
    camera::CameraLink& camera_;
    SessionCameraWork work_;
    // The session's own camera work (work_.session).
    camera::MainWindowCamera* controller() const { return work_.session; }
    bool view150_;
    DetachedWindowFlags detachedFlags_;
    // What the panes' detached windows ask of this session.
    class DetachedHost;
    std::unique_ptr<DetachedHost> detachedHost_;
    // Made with its host in the constructor, before the panes that take it.
    std::optional<DetachedWindowContext> detached_;
    // What the shutter pane's view reads; made before the window that holds the view.
    class PaneSources;
    std::unique_ptr<PaneSources> paneSources_;
    // The connection pane's host; the pane lives in the window's stack, so it goes after the window.
    std::unique_ptr<ConnectionHost> connectionHost_;
    std::unique_ptr<MainWindowController> window_;
    std::unique_ptr<ShutterHost> shutterHost_;
    std::unique_ptr<ShutterPaneController> shutter_;
    // What the shutter-speed dialog hands this session; it outlives the grid.
    class BulbHost;
    std::unique_ptr<BulbHost> bulbHost_;
    // What the shooting-settings pane asks of this session (its host).
    class GridHost;
    std::unique_ptr<GridHost> gridHost_;
    std::unique_ptr<shootingsettings::ShootingSettingsPane> shootingSettings_;
    // What the live-view screen asks of this session (its host).
    class LiveViewHost;
    std::unique_ptr<LiveViewHost> liveHost_;
    std::unique_ptr<liveview::LiveViewWindowController> liveWindow_;
    std::unique_ptr<liveview::LiveViewScreen> liveScreen_;
    bool closingLiveView_ = false; // the window's close the session asked for runs
    std::uint64_t liveViewOpenings_ = 0; // windows opened so far
    std::unique_ptr<StatusHost> statusHost_;
    std::unique_ptr<MainWindowStatus> status_;
    connection::ConnectionSettingsPaneViewController* connection_ = nullptr; // owned by the window's stack
    bool restoring_ = true;
    // A change of the window's restorable state waits for the loop's next turn.
    bool restorableStatePending_ = false;
    bool tellingMute_ = false; // while the window's own click is posted
    // The status part's recording observers, which outlast the window's close.
    PaneLife recordingLife_;
    PaneLife life_;
};

} // namespace solvane::panes
