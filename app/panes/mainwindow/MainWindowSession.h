#pragma once

#include "ConnectionSettingsPaneViewController.h"
#include "DialogContext.h"
#include "MainWindowController.h"
#include "MainWindowStatus.h"
#include "PaneLife.h"
#include "ShootingSettingsPane.h"
#include "ShutterPaneController.h"

#include "AppController.h"
#include "AppDelegateState.h"
#include "AppState.h"

#include <functional>
#include <memory>

namespace solvane::liveview {
class LiveViewWindowController;
class LiveViewScreen;
}

// What the application shows once launching has finished: the main window
// with its shutter pane working on the connected camera, and the live-view
// window that the pane's live-view button opens and closes.
namespace solvane::panes {

class MainWindowSession {
public:
    // With `connection`, the connection settings pane is stacked second.
    MainWindowSession(utilities::AppState& app, std::function<bridge::AppController*()> controller, bool view150,
        std::string title, std::optional<connection::ConnectionPaneLinks> connection = std::nullopt);
    ~MainWindowSession();

    MainWindowController& window() { return *window_; }
    ShutterPaneController& shutter() { return *shutter_; }
    // The second pane; null when the session was made without its links.
    connection::ConnectionSettingsPaneViewController* connectionPane() { return connection_; }
    // The live-view window, opened by the pane's button; null while closed.
    liveview::LiveViewWindowController* liveViewWindow() { return liveWindow_.get(); }
    void toggleLiveView();
    // After the window's state is in the restore record: the shell saves the
    // settings files and ends the application.
    std::function<void()> terminate = [] { };

    // What the shell supplies to the window's status handlers; each has a quiet default.
    std::function<void(std::shared_ptr<bridge::DeviceDetails>, std::int32_t capability)> refreshCapability
        = [](auto, auto) { };
    std::function<void()> updateSkinToneBalance = [] { };
    std::function<void()> cancelAppMenuList = [] { };
    std::function<bool()> isDisconnectedCalled = [] { return false; };
    // Unset by the shell: the application delegate's mark, when there is a delegate.
    std::function<bool()> isModalWindowOpen = [] { return hasAppDelegate() && appDelegate().isModalWindowOpen(); };
    // The application's full-screen mark and the keep-in-front menu item.
    std::function<void(bool fullScreen)> onFullScreen = [](bool) { };
    // The live-view screen's calls into the shell: the usage-log count of an
    // opening, and the delegate's live-view-displayed mark (the menu's check
    // mark follows it).
    std::function<void(int usageNumber)> glogCountUp = [](int) { };
    std::function<void(bool displayed)> setLiveViewDisplayed = [](bool) { };
    // Writes the restore record to "restore.json"; by default through the settings store.
    std::function<void()> saveRestoreSetting = [this] { writeRestoreRecord(); };
    // The application's one write road of the connected camera, which the
    // shooting-settings pane and its dialogs write through; unset: nothing is written.
    std::function<void(settingpane::SettingWrite)> submitWrite {};
    // Runs `work` on that road after its queued writes, then `done` on the
    // main thread; false (nothing run) without a road; unset: nothing is run.
    std::function<bool(std::int32_t setting, std::function<void()> work, std::function<void()> done)> submitStep {};
    // Hands the camera module the movie save path again after the save
    // destination changed (the capability sync's); unset: nothing.
    std::function<void()> setVedioPath {};
    MainWindowStatus& status() { return *status_; }
    // The stacked shooting-settings pane; null when the stack has none.
    shootingsettings::ShootingSettingsPane* shootingSettings() { return shootingSettings_.get(); }

    // What the shutter-speed dialog hands the shutter pane's bulb release,
    // the restore record and the undo lists (the grid's dialogs take it).
    shutteraperture::BulbHandOver bulbHandOver();

private:
    // What the connection pane's dialogs read and write through.
    settingpane::DialogContext connectionDialogContext();
    // The save-destination dialog for its class; null for any other.
    std::unique_ptr<QWidget> saveDestinationDialog(std::string_view dialogClass, const std::string& layout);
    void closeLiveView();
    void writeRestoreRecord();
    // The connected camera for the screens and their queued work: none once
    // this session is gone (a live-view task's model change is posted to the
    // main loop and may run after the session has ended).
    std::function<std::shared_ptr<bridge::DeviceDetails>()> cameraGetter() const;
    utilities::AppState& app_;
    std::function<bridge::AppController*()> controller_;
    bool view150_;
    DetachedWindowFlags detachedFlags_;
    std::unique_ptr<MainWindowController> window_;
    std::unique_ptr<ShutterPaneController> shutter_;
    std::unique_ptr<shootingsettings::ShootingSettingsPane> shootingSettings_;
    // What the live-view screen asks of this session (its host).
    class LiveViewHost;
    std::unique_ptr<LiveViewHost> liveHost_;
    std::unique_ptr<liveview::LiveViewWindowController> liveWindow_;
    std::unique_ptr<liveview::LiveViewScreen> liveScreen_;
    std::unique_ptr<MainWindowStatus> status_;
    connection::ConnectionSettingsPaneViewController* connection_ = nullptr; // owned by the window's stack
    PaneLife life_;
};

} // namespace solvane::panes
