#pragma once

#include "app/bridge/AppController.h"
#include "app/bridge/CameraBrowsers.h"
#include "app/bridge/HalvoUIManager.h"
#include "app/controls/AppWindows.h"
#include "app/shared/Constants.h"
#include "app/shared/PaneLife.h"
#include "app/shell/DelegateHost.h"
#include "app/shell/HvtUlixUtility.h"
#include "app/shell/MainMenuModel.h"
#include "app/utilities/AppServices.h"
#include "app/utilities/AppState.h"
#include "app/utilities/SyncHooks.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The application's delegate without its windows: the launch sequence up to a
// connected camera, the settings files, camera arrival and removal, and
// termination with the camera handed back. It is the application state's
// services; what it needs of the program comes through its host. Lives on
// the main thread.
namespace solvane::shell {

class AppDelegate : public bridge::HVDeviceBrowserDelegate,
                    public bridge::BonjourBrowserProtocol,
                    public utilities::AppServices,
                    private bridge::UIManagerHost {
public:
    explicit AppDelegate(DelegateHost& host);
    ~AppDelegate() override;

    utilities::AppState& state() { return app_; }
    controls::AppWindows& windows() { return windows_; }
    bridge::AppController* appControler() { return appControler_.get(); }
    // Made with the camera facade; null before.
    bridge::HalvoUIManager* uiManager() { return uiManager_.get(); }

    // Launch: options and restore records, the preferences folder with the
    // module's configuration copies, the module and its SDK, the save path.
    void applicationWillFinishLaunching();
    // Launch completion: the first available camera is connected and read;
    // `launched` runs on the main thread once that is over.
    void applicationDidFinishLaunching(std::function<void()> launched = {});

    // Camera arrival and removal as the browsers report them.
    void cameraDetected();
    void cameraRemoved();
    // One capability of the connected camera read again after a change
    // report (the main window's observer hands it here, on the main thread).
    void refreshCapability(const std::shared_ptr<bridge::DeviceDetails>& device, std::uint32_t capability);
    void updateSkinToneBalance();
    // Lists the cameras again and connects one when none is connected.
    void checkDeviceConnection();
    void deviceBrowserDidAddDevice(const std::string& name, bool moreComing) override;
    void deviceBrowserDidRemoveDevice(const std::string& name, bool moreGoing) override;
    void addDevice() override { cameraDetected(); }
    void removeDevice() override { cameraRemoved(); }
    // Waits of the arrival and removal handling; tests shorten them.
    std::chrono::milliseconds connectionDelay{800};
    std::chrono::milliseconds disconnectionDelay{1200};
    // Posts to the main loop that run while the delegate lives (work that
    // outlives a window, such as the chooser's camera work).
    std::function<void(std::function<void()>)> handOff() const { return life_.handOff(); }
    // A busy camera is tried again this often; a removal whose listing
    // failed is looked at again this often, this many times.
    std::chrono::milliseconds recheckDelay{2000};
    int recheckTries = 5;
    // While no camera is connected, the module's camera list is looked at
    // this often: a network camera listed by its address is announced once
    // only, so its coming back is seen there as an arrival.
    std::chrono::milliseconds arrivalWatchDelay{2000};

    // The chooser's answer to a camera that refused the connection for its
    // firmware: one "Warning" sheet on the main window at a time.
    void showFirmwareAlert();
    // Forgets the connected camera without telling the module (the caller
    // deals with it), and tells the windows.
    void disconnectCurrentDevice();
    bool checkConnectedDeviceIsAvailableInList() const;
    // The driver found a camera's device information broken: one modal
    // alert, whose OK ends the process.
    void ptpcrashHandle();
    bool isDeviceFirmewareAlertDisplayed = false;
    bool isChrashAlertShow = false;
    std::ostream* console;

    // The launch's exclusive start: the maker's image-transfer application
    // (signature "HvTR") or its older tethering application ("HSFP"), found
    // running by signature or by bundle identifier, ends the start through
    // applicationForceQuit(): a "Warning" alert whose OK ends the process.
    void checkOtherHalvoApplicationsRunning();
    void applicationForceQuit();
    // The two applications' bundle identifiers: settings of the standard
    // defaults under these keys.
    static constexpr const char* kTransferApplicationIdentifierKey = "TransferApplicationBundleIdentifier";
    static constexpr const char* kTetheringApplicationIdentifierKey = "TetheringApplicationBundleIdentifier";
    static constexpr const char* kTransferApplicationIdentifier = "com.halvo.cargolin";
    static constexpr const char* kTetheringApplicationIdentifier = "com.halvo.shutterdeck";

    // Termination: unlocks the camera, stops live view and frees the SDK;
    // waits up to `bound` for the camera to be released. True when it was.
    bool applicationWillTerminate(std::chrono::milliseconds bound = std::chrono::seconds(10));

    // Settings files.
    static bool directoryExistsAtPath(const std::filesystem::path& path);
    void createFolder();
    // The preferences folder, made when nothing is there; "" when it cannot be.
    std::string checkSettingsDicExists();
    void copyFileFromFolderToFolder(const std::string& nameForFile, const std::string& extForFile);
    void getOptionData();
    void getRestoreData();
    bool saveOptionJsonFile() override;
    bool saveRestoreJsonFile();
    void checkdate();

    // The 150 % display size, as the options gave it at launch: a size
    // changed later shows in windows from the next start on.
    bool isView150 = true;
    void checkView150();

    bool isSDKIntialize = false;
    bool isApplicationWillTerminate = false;
    // Camera arrivals and removals are acted on once the launch is complete.
    bool isApplicationLaunch = false;
    bool isDisconnectedCalled = false;
    // What the network browser looks for, and where.
    const std::string serviceType = "_ptp._tcp.";
    const std::string netDomain = "local.";
    // The undo list's length when the launch finished (kept, not read).
    std::int64_t index = 0;
    // A camera connected by the launch's default-camera attempt, and its name.
    bool isAutoDetechDeviceWhenLaunch = false;
    std::string autoDeviceConnectionName;
    // The transfer applications the options window offers.
    std::vector<std::string> appName;

    // The usage log's library calls; without them (tests) there is no usage log.
    std::shared_ptr<UsageLogBackend> usageLogBackend;
    std::shared_ptr<HvtUlixUtility> hVGlog;

    // A module at another absolute path (tests); empty uses the installed bundle.
    std::string modulePath;
    // The notification application's starter, started with "-a" as the launch completes.
    std::string notificationStarterPath {Constants::Bulletra_2_Path};

    // The main menu's state; the host is told after each change so that
    // the menu bar shows it.
    MainMenuModel mainMenu;
    MenuInputs menuInputs() const;
    void setMenuMainItemListEnable(bool value) override;
    void setMenuItemListBasedOnDeviceConnection();
    // Both of the above as the shooting display's refresh sets them: the
    // menu on unless a shooting, a modal window or a failure alert is going on.
    // One item's check mark, shown at once.
    void setMenuItemChecked(MenuOutlet item, bool on);
    // The live-view item's check mark: on while the live-view window is shown.
    void setDisplayLiveViewButton() { setMenuItemChecked(MenuOutlet::liveItem, host_.liveViewDisplayed()); }

    // The application state's other services: the host's texts, sounds and
    // warnings, and the camera facade's, as without a camera before it exists.
    std::string localizedString(std::string_view key) override { return host_.localizedString(key); }
    void playSound(const std::string& file) override { host_.playSound(file); }
    void showWarning(const std::string& messageKey) override { host_.showWarning(messageKey); }
    bool liveViewDisplayed() const { return host_.liveViewDisplayed(); }
    void closeLiveViewWindow()
    {
        if (host_.liveViewDisplayed())
            host_.closeLiveViewWindow();
    }
    std::optional<std::string> transferLocation() override;
    void cancelShooting() override;
    bool checkCapability(std::int32_t capability, std::uint32_t operation) override;
    std::int32_t mapCapValue(std::int32_t number) override;
    // The front-screen item's check mark from the restore record, with the window level.
    void checkFrontScreen();
    // What a fresh restore record takes from the running application.
    settings::RestoreContext restoreContext() const;

private:
    // A warning alert with its sound, unless `showing` says one is up; it is set then.
    std::unique_ptr<platform::ui::Alert> beginWarning(bool& showing, const std::string& text);
    // Connects and reads the default camera when none is connected; `then`
    // runs on the main thread once that is over (at once when there is nothing to do).
    void connectDefaultCamera(std::function<void()> then);
    // The attempt itself, once claimed; the claim ends after `then`.
    void attemptDefaultCamera(std::function<void()> then);
    // The rest of a device-connection check, once the cameras are listed again.
    void connectAfterListing();
    // The last connection attempt met a listed camera that could not take it now.
    bool refusedForNow() const;
    // After the launch's default connection: the browsers and the menus.
    void finishLaunchingAfterConnection();
    // The removal's listing check, on the main thread, for the camera connected when it was removed.
    void checkRemovedCameraListed(const std::shared_ptr<bridge::DeviceDetails>& connected, bool listed);
    // The disconnection sound and notice; the refreshes too when no camera is left.
    void reportCameraGone(bool lastCamera);
    // One look of the arrival watch: a camera listed now that was not at the
    // look before arrives (cameraDetected()).
    void watchForArrivals();
    // The capability sync's host: the restore record, the disconnection
    // mark, the quitting flag and the menu's check marks.
    void saveRestoreRecord() override { saveRestoreJsonFile(); }
    void clearDisconnectedCalled() override { isDisconnectedCalled = false; }
    bool isTerminating() override { return isApplicationWillTerminate; }
    void setMenuCheck(bridge::SyncMenuItem item, bool on) override { setMenuItemChecked(menuOutletOf(item), on); }

    DelegateHost& host_;
    utilities::AppState app_ {*this};
    controls::AppWindows windows_ {app_};
    std::unique_ptr<bridge::AppController> appControler_;
    utilities::SyncHooks syncHooks_ {app_};
    // What it posts to the main loop runs only while it lives, so never after this delegate's end.
    std::unique_ptr<bridge::HalvoUIManager> uiManager_;
    platform::NotificationCenter::ObserverId crashObserver_ = 0;
    std::vector<platform::NotificationCenter::ObserverId> paneRefreshObservers_;
    bridge::HVDeviceBrowser deviceBrowser_;
    bridge::HVNWBrowser bonBrowser_;
    platform::Timer deviceConnectionTimer_;
    platform::Timer deviceDisconnectTimer_;
    platform::Timer arrivalWatchTimer_;
    // The cameras the module listed at the watch's last look without a connected camera.
    std::vector<std::int32_t> listedWhileUnconnected_;
    int watchFailures_ = 0;
    int watchLooksToSkip_ = 0;
    int removalRechecksLeft_ = 5; // of a removal whose listing could not be read
    bool watchLooking_ = false;   // the arrival watch's listing is under way
    bool isDefaultConnectionGoing_ = false;
    // The check under way is a busy camera's try again, not an arrival's.
    bool busyRetry_ = false;
    // Set when the start was refused (where the process is kept, as in tests).
    bool forceQuit_ = false;
    // Work posted to the main loop runs only while the delegate lives.
    panes::PaneLife life_;
};

} // namespace solvane::shell
