#include "app/shell/AppDelegate.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/shared/AppLog.h"

#include "app/bridge/ExternalPrograms.h"
#include "app/settings/SettingsStore.h"
#include "app/shared/Constants.h"
#include "app/shared/ErrorContants.h"
#include "app/shell/ProgramEntry.h"
#include "app/shell/WindowParts.h"
#include "app/utilities/RestoreFile.h"
#include "app/utilities/Sounds.h"
#include "app/utilities/StateChecks.h"
#include "app/utilities/SyncHooks.h"
#include "app/utilities/Utilities.h"

#include "platform/bundle/Bundle.h"
#include "platform/defaults/Defaults.h"
#include "platform/folders/Folders.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/WorkQueue.h"
#include "platform/ui/Alert.h"
#include "platform/ui/GeometryQt.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

namespace solvane::shell {
namespace fs = std::filesystem;

namespace {

// Usage-log event: a camera got connected; keyed by the camera's name.
constexpr std::int32_t kCameraConnectedEvent = 11101;
// Application setting numbers of the monitor-off and HDMI recording controls.

void post(std::string_view name)
{
    platform::NotificationCenter::defaultCenter().post(std::string(name));
}

// The shell's warnings: critical, "Warning", a message text and one "OK".
std::unique_ptr<platform::ui::Alert> warningAlert(const std::string& text)
{
    return controls::WindowUtilities::makeAlert(text, std::string("Warning"), platform::ui::Alert::Critical, false);
}

bool listsCamera(const bridge::AppController& controller, std::int32_t id)
{
    const auto devices = controller.devices();
    return std::any_of(devices.begin(), devices.end(), [id](const auto& d) { return d && d->ID == id; });
}

// Whether the module, asked again, still lists the camera. A list it cannot
// give now (it answers busy while its command thread checks for events) says
// nothing of the camera, which counts as still there.
bool stillListed(bridge::AppController& controller, std::int32_t id)
{
    return !controller.enumDevices() || listsCamera(controller, id);
}

// The shootings the program's own releases start, as they record them.
bool ownShootingGoing(const bridge::DeviceDetails* d)
{
    if (!d)
        return false;
    const auto& r = d->release();
    return r.isSingleShootStart == 1 || r.isContinousShootingStart == 1 || r.isSelfTimeShootStart == 1
        || r.isBlubShootStart == 1 || d->interval().isIntervalShootingStart == 1
        || d->specialShooting().isFocusShiftShootingStart == 1 || d->pixelShift().isPixelShiftShootingStart == 1;
}

// Set while a quit that ran out its bound has left the module to its thread:
// the module's own threads run on, and its objects must not be freed under
// them by the process's exit.
std::atomic<bool> moduleLeftRunning {false};

void endAtExitWhileTheModuleIsLeftRunning()
{
    if (!moduleLeftRunning)
        return;
    applog::warning("The camera module still runs: the program ends without freeing it.");
    endWhileTheModuleRuns(1);
}

// The usage log as the bridge counts into it.
struct UsageLogCounter final : bridge::UsageCounter {
    explicit UsageLogCounter(std::shared_ptr<HvtUlixUtility> usageLog) : log(std::move(usageLog)) {}
    void countUp(std::int32_t event, const std::string& key) override { log->GlogCountUp(event, key, 1); }
    std::shared_ptr<HvtUlixUtility> log;
};

} // namespace

AppDelegate::AppDelegate(DelegateHost& host) : console(&applog::output()), host_(host)
{
    app_.picturesFolder = platform::folders::picturesFolder().string();
    // The shutter pane's status-bar refresh runs the state rule, which does
    // nothing there without a camera (its full refresh runs it itself).
    // Turning the whole menu back on is the shooting-settings pane's, on
    // "timerShootingNotif".
    auto& center = platform::NotificationCenter::defaultCenter();
    paneRefreshObservers_.push_back(center.addObserver(std::string(Constants::timerShootingNotif), nullptr,
        [this](const platform::Notification&) {
            if (app_.connectedDeviceDetails)
                setMenuItemListBasedOnDeviceConnection();
        }));
    // The driver posts this on its own thread, possibly several times in a row.
    crashObserver_ = platform::NotificationCenter::defaultCenter().addObserver(std::string(Constants::ptpCrashNotif), nullptr,
        [this, toMain = life_.handOff()](const platform::Notification&) { toMain([this] { ptpcrashHandle(); }); });
}

MenuInputs AppDelegate::menuInputs() const
{
    MenuInputs in;
    const auto& camera = app_.connectedDeviceDetails;
    in.cameraConnected = camera != nullptr;
    in.liveViewDisplayed = host_.liveViewDisplayed();
    in.fullySupported = !app_.restoreSetting || app_.restoreSetting->isFullySupportedSize;
    if (!camera)
        return in;
    in.movieRecording = camera->movie().isMovieRecordingStart == 1;
    in.shootingGoing = utilities::shootingGoing(app_);
    const auto offers = [this](std::int32_t number) {
        return appControler_ && appControler_->CheckCapability(appControler_->mapCapValue(number), kHvTROVOperation_Set);
    };
    in.monitorOffSettable = offers(bridge::setting::ChangeMonitorOffStatus);
    in.hdmiRecordingSettable = offers(bridge::setting::ExternalRecordingControl);
    return in;
}

void AppDelegate::setMenuMainItemListEnable(bool value)
{
    shell::setMenuMainItemListEnable(mainMenu, value, menuInputs());
    host_.mainMenuChanged();
}

void AppDelegate::setMenuItemListBasedOnDeviceConnection()
{
    // Enabled states only: the check marks follow the capability sync and
    // the live-view window (setDisplayLiveViewButton).
    shell::setMenuItemListBasedOnDeviceConnection(mainMenu, menuInputs());
    host_.mainMenuChanged();
}

void AppDelegate::setMenuItemChecked(MenuOutlet item, bool on)
{
    mainMenu[item].checked = on;
    host_.mainMenuChanged();
}

void AppDelegate::checkFrontScreen()
{
    shell::checkFrontScreen(windows_, [this](bool on) { mainMenu[MenuOutlet::frontScreenMenuItem].checked = on; });
    host_.mainMenuChanged();
}

std::optional<std::string> AppDelegate::transferLocation()
{
    return appControler_ ? appControler_->transferLocation() : std::nullopt;
}

void AppDelegate::cancelShooting()
{
    // The cancel waits for the module's completion, so it never runs on the
    // main thread, whose loop the driver needs meanwhile.
    if (bridge::AppController* controller = appControler_.get())
        platform::WorkQueue::global().async([controller] { controller->cancelShooting(true); });
}

bool AppDelegate::checkCapability(std::int32_t capability, std::uint32_t operation)
{
    return appControler_ && appControler_->CheckCapability(capability, operation);
}

std::int32_t AppDelegate::mapCapValue(std::int32_t number)
{
    return appControler_ ? appControler_->mapCapValue(number) : -1;
}

AppDelegate::~AppDelegate()
{
    // A timer's handle going does not cancel it.
    for (auto* timer : {&deviceConnectionTimer_, &deviceDisconnectTimer_, &arrivalWatchTimer_})
        timer->cancel();
    if (crashObserver_)
        platform::NotificationCenter::defaultCenter().removeObserver(crashObserver_);
    for (auto id : paneRefreshObservers_)
        platform::NotificationCenter::defaultCenter().removeObserver(id);
}

bool AppDelegate::directoryExistsAtPath(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void AppDelegate::createFolder()
{
    const fs::path folder = platform::folders::productPreferencesFolder();
    std::error_code ec;
    if (!directoryExistsAtPath(folder) && !platform::folders::createFolders(folder, 0700, ec))
        applog::print("Unable to create directory " + ec.message());
    // Pictures is the save folder every fall-back ends in; a fresh account may
    // not have it yet, and a capture with nowhere to go is lost.
    const fs::path pictures = app_.picturesFolder;
    if (!pictures.empty() && !directoryExistsAtPath(pictures) && !platform::folders::createFolders(pictures, 0755, ec))
        applog::print("Unable to create directory " + ec.message());
}

std::string AppDelegate::checkSettingsDicExists()
{
    const fs::path folder = platform::folders::productPreferencesFolder();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec)) && !platform::folders::createFolders(folder, 0700, ec)) {
        applog::print(ec.message());
        return {};
    }
    applog::print(folder.string());
    return folder.string();
}

void AppDelegate::copyFileFromFolderToFolder(const std::string& nameForFile, const std::string& extForFile)
{
    const std::string file = nameForFile + "." + extForFile;
    const auto resources = platform::bundle::resourcesFolder();
    std::error_code ec;
    if (!resources || !fs::is_regular_file(*resources / file, ec)) {
        applog::print("Source File not found.");
        return;
    }
    const fs::path source = *resources / file;
    const fs::path target = platform::folders::productPreferencesFolder() / file;
    // A copy there already is every start after the first: never replaced,
    // whatever it holds.
    if (fs::exists(fs::symlink_status(target, ec))) {
        applog::print("Unable to copy file");
        return;
    }
    const auto shipped = fs::file_size(source, ec);
    if (ec) {
        applog::print("Unable to copy file");
        return;
    }
    // Copied beside it and renamed over it once whole, so a copy cut short
    // never takes the file's name.
    fs::path part = target;
    part += ".part";
    fs::remove(part, ec);
    bool whole = fs::copy_file(source, part, fs::copy_options::none, ec) && fs::file_size(part, ec) == shipped && !ec;
    if (whole) {
        fs::rename(part, target, ec);
        whole = !ec;
    }
    if (!whole) {
        fs::remove(part, ec);
        applog::print("Unable to copy file");
    }
}

void AppDelegate::getOptionData()
{
    auto store = settings::optionsStore();
    std::optional<settings::OptionsModal> options;
    if (store.checkFileExists())
        options = store.readJsonFile(settings::kOptionsFileName);
    app_.OptionObj = options ? std::move(options) : settings::OptionsModal::defaults();
}

void AppDelegate::checkView150()
{
    isView150 = app_.OptionObj && app_.OptionObj->Enviormental.isView150();
    shell::checkView150(mainMenu, isView150);
}

settings::RestoreContext AppDelegate::restoreContext() const
{
    settings::RestoreContext context;
    context.options = app_.OptionObj;
    // The display size the launch took, not the options as they are now.
    context.isView150 = isView150;
    const auto frameOf = [](const QWidget* window) -> std::optional<settings::Rect> {
        if (!window)
            return std::nullopt;
        const auto f = platform::ui::frameOf(*window);
        return settings::Rect {f.minX(), f.minY(), f.width(), f.height()};
    };
    context.mainWindowFrame = frameOf(windows_.mainWindow);
    context.liveViewWindowFrame = frameOf(windows_.liveViewWindow);
    context.mainScreenVisibleHeight = host_.mainScreenVisibleHeight();
    context.picturesFolder = platform::folders::picturesFolder().string();
    context.documentsFolder = platform::folders::documentsFolder().string();
    return context;
}

void AppDelegate::getRestoreData()
{
    auto store = settings::restoreStore();
    std::optional<settings::RestoreModal> restore;
    if (store.checkFileExists())
        restore = store.readJsonFile(settings::kRestoreFileName);
    app_.restoreSetting = restore ? std::move(restore) : settings::RestoreModal::fresh(restoreContext());
    if (appControler_)
        appControler_->setTransferLocation(app_.restoreSetting->saveFolderPath.value_or(app_.picturesFolder));
}

bool AppDelegate::saveOptionJsonFile()
{
    if (!app_.OptionObj)
        return false;
    // Written over the old file in one step; the old file stays when this fails.
    auto store = settings::optionsStore();
    if (!store.createWriteFile(*app_.OptionObj)) {
        *console << "File option not saved\n";
        return false;
    }
    *console << "File option saved\n";
    if (auto reread = store.readJsonFile(settings::kOptionsFileName))
        app_.OptionObj = std::move(reread);
    return true;
}

bool AppDelegate::saveRestoreJsonFile()
{
    return utilities::writeRestoreFile(app_);
}

void AppDelegate::checkdate()
{
    utilities::Utilities::checkdate(app_);
}

void AppDelegate::refreshCapability(const std::shared_ptr<bridge::DeviceDetails>& device, std::uint32_t capability)
{
    if (!uiManager_ || !device || device != app_.connectedDeviceDetails)
        return;
    // A change of the photo/movie selector is one of the refresh's cases: it
    // takes the camera's mode, closes the other mode's dialogs and reads again.
    uiManager_->getSingleEnumCapabilityForCurrentDevice(device, capability);
}

void AppDelegate::updateSkinToneBalance()
{
    if (uiManager_)
        uiManager_->UpdateSkinToneBalanceDataSet();
}

void AppDelegate::applicationWillFinishLaunching()
{
    // The menus stay hidden while the launch checks for the maker's other programs.
    showHideMainMenu(mainMenu, true);
    checkOtherHalvoApplicationsRunning();
    if (forceQuit_)
        return;
    showHideMainMenu(mainMenu, false);
    getOptionData();
    // Tool tips as large as the display size asks.
    platform::Defaults::standard().setInt(kToolTipsFontSizeKey,
        app_.OptionObj && app_.OptionObj->Enviormental.isView150() ? 19 : 13);
    getRestoreData();
    appControler_ = std::make_unique<bridge::AppController>();
    uiManager_ = std::make_unique<bridge::HalvoUIManager>(
        *appControler_, app_, syncHooks_, static_cast<bridge::UIManagerHost&>(*this));
    // The delegate's display size, which checkView150() sets only below.
    host_.showSplash(isView150);
    createFolder();
    for (const char* name : {"RangeValue", "DC_PTP_Config", "TrovLayer"})
        copyFileFromFolderToFolder(name, "config");
    isApplicationWillTerminate = false;
    getOptionData();
    checkView150();
    getRestoreData();
    if (app_.restoreSetting) {
        app_.restoreSetting->releaseNoOfShoot = 2;
        app_.restoreSetting->releaseSelfTimerSecs = 1;
        saveRestoreJsonFile();
        app_.restoreSetting->bulbMinute = 0;
        app_.restoreSetting->bulbSecond = 5;
    }
    checkSettingsDicExists();
    // The usage log opens in the background: its lock may take half a minute.
    if (usageLogBackend) {
        hVGlog = std::make_shared<HvtUlixUtility>(usageLogBackend);
        appControler_->setUsageLog(std::make_shared<UsageLogCounter>(hVGlog));
        platform::WorkQueue::global().async([log = hVGlog, toMain = life_.handOff(), this] {
            log->GlogOpen();
            // A camera connected at launch was counted before the log was open.
            toMain([log, this] {
                if (isAutoDetechDeviceWhenLaunch && !autoDeviceConnectionName.empty()) {
                    applog::toSystemLog("GlogAutoDevice Detect");
                    log->GlogCountUp(kCameraConnectedEvent, autoDeviceConnectionName, 1);
                }
                applog::toSystemLog("hvGlogOpen");
            });
        });
    }
    const bool loaded = modulePath.empty() ? appControler_->loadHvModule() : appControler_->loadHvModule(modulePath);
    applyShortcutKeys(mainMenu, app_.OptionObj ? app_.OptionObj->Enviormental.ShortcutKey : std::nullopt);
    host_.mainMenuChanged();
    isSDKIntialize = loaded && appControler_->initializeSDK();
    // A module that could not open its SDK may have started its threads: stop them.
    if (loaded && !isSDKIntialize)
        appControler_->freeSDK();
    if (isSDKIntialize) {
        const std::string folder = appControler_->transferLocation().value_or(app_.picturesFolder);
        appControler_->SetSavePath(folder, folder,
            app_.restoreSetting && app_.restoreSetting->isVideoSettingVideoDataPCtransfer);
    }
    // The transfer list is brought in line with the desktop once, when the
    // main window loads (the program's wiring): here the desktop is not known yet.
    isApplicationLaunch = false;
    host_.setUpStatusBar();
}

void AppDelegate::connectDefaultCamera(std::function<void()> then)
{
    // An attempt under way answers for this one; `then` still follows on the main loop.
    if (isDefaultConnectionGoing_) {
        if (then)
            life_.onMain(std::move(then));
        return;
    }
    isDefaultConnectionGoing_ = true;
    attemptDefaultCamera(std::move(then));
}

void AppDelegate::attemptDefaultCamera(std::function<void()> then)
{
    // While quitting the module is being let go: nothing more is asked of it.
    // With nothing to do `then` still follows on the main loop, as after an attempt.
    if (!isSDKIntialize || isApplicationWillTerminate || app_.connectedDeviceDetails) {
        life_.onMain([this, then = std::move(then)] {
            if (then)
                then();
            isDefaultConnectionGoing_ = false;
        });
        return;
    }
    // The camera is chosen from the list as it stands and connected off the main thread.
    uiManager_->setDefaultCamera([this, then = std::move(then)](bool) {
        app_.isCameraBusy = !app_.connectedDeviceDetails && refusedForNow();
        // The camera's own controls are freed on connection.
        if (app_.connectedDeviceDetails)
            mainMenu[MenuOutlet::cameraMenuItem].checked = true;
        if (then)
            then();
        // Last: the steps after an attempt belong to it.
        isDefaultConnectionGoing_ = false;
    });
}

bool AppDelegate::refusedForNow() const
{
    // The module's answer to a session a listed camera could not open (it
    // answers busy while it is taken up with something else).
    constexpr std::int32_t kSessionNotOpened = 142;
    if (!appControler_ || appControler_->conError != kSessionNotOpened)
        return false;
    const auto devices = appControler_->devices();
    return std::any_of(devices.begin(), devices.end(), [](const auto& d) { return d && d->Availability; });
}

void AppDelegate::applicationDidFinishLaunching(std::function<void()> launched)
{
    index = static_cast<std::int64_t>(app_.undoRedo.undoCount());
    host_.showMainWindow();
    // The rest of the launch follows the default camera's connection and
    // refresh; the steps below do not wait for it.
    connectDefaultCamera([this, launched = std::move(launched)] {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        finishLaunchingAfterConnection();
        if (launched)
            launched();
    });
    // The maker's notification application, when it is installed; its answer is not ours to act on.
    if (appControler_)
        bridge::launchBLT2Starter(notificationStarterPath);
    checkdate();
    // The frames these keep belong to a run that is over.
    auto& defaults = platform::Defaults::standard();
    defaults.remove(Constants::Framekey);
    defaults.remove(Constants::oldFrameKey);
}

void AppDelegate::finishLaunchingAfterConnection()
{
    if (const auto& camera = app_.connectedDeviceDetails) {
        isAutoDetechDeviceWhenLaunch = true;
        autoDeviceConnectionName = bridge::DeviceDetails::text(camera->Name);
    }
    checkFrontScreen();
    setMenuItemListBasedOnDeviceConnection();
    isApplicationLaunch = true;
    bonBrowser_.scan(serviceType, netDomain);
    bonBrowser_.setDelegate(this);
    deviceBrowser_.setDelegate(this);
    deviceBrowser_.setBrowsedDeviceTypeMask(0x500);
    deviceBrowser_.start();
    if (!isSDKIntialize)
        return;
    // The cameras listed now are no arrival: the launch has just tried them.
    if (!app_.connectedDeviceDetails)
        for (const auto& d : appControler_->devices())
            if (d && d->Availability)
                listedWhileUnconnected_.push_back(d->ID);
    arrivalWatchTimer_ = platform::RunLoop::main().addRepeatingTimer(arrivalWatchDelay, [this] { watchForArrivals(); });
}

void AppDelegate::watchForArrivals()
{
    if (!isSDKIntialize || isApplicationWillTerminate)
        return;
    // A connected camera, or an attempt under way, is no time to look; the
    // look after a loss starts afresh.
    if (app_.connectedDeviceDetails || isDefaultConnectionGoing_ || deviceConnectionTimer_.isActive()
        || host_.modalWindowOpen()) {
        if (app_.connectedDeviceDetails)
            listedWhileUnconnected_.clear();
        return;
    }
    // A module that cannot list now says so once per look: after each
    // failure in a row the watch waits twice as many looks, up to 16.
    if (watchLooksToSkip_ > 0) {
        --watchLooksToSkip_;
        return;
    }
    // One look at a time; the listing waits on the module off the main thread.
    if (watchLooking_)
        return;
    watchLooking_ = true;
    uiManager_->updateDeviceListInBackground([this](bool listedNow) {
        watchLooking_ = false;
        // Connected or quitting meanwhile: this look is over.
        if (app_.connectedDeviceDetails || isApplicationWillTerminate)
            return;
        if (!listedNow) {
            watchFailures_ = std::min(watchFailures_ + 1, 4);
            watchLooksToSkip_ = (1 << watchFailures_) - 1;
            return;
        }
        watchFailures_ = 0;
        std::vector<std::int32_t> listed;
        for (const auto& d : appControler_->devices())
            if (d && d->Availability)
                listed.push_back(d->ID);
        const bool arrived = std::any_of(listed.begin(), listed.end(), [this](std::int32_t id) {
            return std::find(listedWhileUnconnected_.begin(), listedWhileUnconnected_.end(), id)
                == listedWhileUnconnected_.end();
        });
        listedWhileUnconnected_ = std::move(listed);
        if (arrived)
            cameraDetected();
    });
}

void AppDelegate::deviceBrowserDidAddDevice(const std::string& name, bool)
{
    applog::toSystemLog("device Name " + name);
    cameraDetected();
}

void AppDelegate::deviceBrowserDidRemoveDevice(const std::string& name, bool)
{
    applog::toSystemLog("device diconnect name " + name);
    deviceDisconnectTimer_.cancel();
    deviceDisconnectTimer_ = platform::RunLoop::main().addTimer(disconnectionDelay, [this] { cameraRemoved(); });
}

void AppDelegate::cameraDetected()
{
    if (!isApplicationLaunch)
        return;
    // The two refreshes go to the main queue before any listing starts, so a
    // listing that answers at once still posts its notice after them.
    life_.onMain([] {
        post(Constants::updateUINotif);
        post(Constants::updateMainUINotif);
    });
    if (app_.connectedDeviceDetails) {
        // Another camera never replaces the connected one: the list only grows.
        uiManager_->updateDeviceListInBackground([](bool) { post(Constants::updateDeviceListUINotif); });
    } else if (host_.modalWindowOpen()) {
        std::this_thread::sleep_for(std::chrono::microseconds(400));
        checkDeviceConnection();
    } else {
        // A burst of arrivals leads to one check.
        deviceConnectionTimer_.cancel();
        deviceConnectionTimer_ =
            platform::RunLoop::main().addTimer(connectionDelay, [this] { checkDeviceConnection(); });
    }
}

void AppDelegate::checkDeviceConnection()
{
    deviceConnectionTimer_.cancel();
    // An attempt under way answers for this check too. The attempt is claimed
    // before the list is read, so a check meanwhile does not read it again.
    if (isDefaultConnectionGoing_ || !uiManager_)
        return;
    isDefaultConnectionGoing_ = true;
    // The list is read again first, then the default camera is chosen from it.
    uiManager_->updateDeviceListInBackground([this](bool) { connectAfterListing(); });
}

void AppDelegate::connectAfterListing()
{
    attemptDefaultCamera([this] {
        // One check per arrival. A listed camera that refuses as busy is
        // tried for as long as it stays so: it may be busy for minutes and
        // no new arrival comes (a camera the module lists late is met by
        // the arrival watch). A try again that finds it still busy changes
        // nothing on screen, so it posts nothing.
        const bool again = !app_.connectedDeviceDetails && app_.isCameraBusy;
        const bool quiet = again && busyRetry_;
        busyRetry_ = false;
        if (!again)
            app_.isCameraBusy = false; // no longer tried
        if (!quiet)
            for (auto name : {Constants::updateUINotif, Constants::updateDeviceListUINotif, Constants::updateMainUINotif})
                post(name);
        if (again)
            deviceConnectionTimer_ = platform::RunLoop::main().addTimer(recheckDelay, [this] {
                busyRetry_ = true;
                checkDeviceConnection();
            });
    });
}

void AppDelegate::cameraRemoved()
{
    deviceDisconnectTimer_.cancel();
    if (!isApplicationLaunch)
        return;
    // The rest goes by the state as it is when the main queue reaches it.
    life_.onMain([this] {
        const auto connected = app_.connectedDeviceDetails;
        if (!connected) {
            std::this_thread::sleep_for(std::chrono::microseconds(400));
            checkDeviceConnection();
            return;
        }
        uiManager_->updateDeviceListInBackground(
            [this, connected](bool listed) { checkRemovedCameraListed(connected, listed); });
    });
}

void AppDelegate::checkRemovedCameraListed(const std::shared_ptr<bridge::DeviceDetails>& connected, bool listed)
{
    if (!listed) {
        // The list could not be read now: look again shortly, within the
        // rechecks, rather than take the camera for still there.
        if (removalRechecksLeft_-- > 0)
            deviceDisconnectTimer_ = platform::RunLoop::main().addTimer(recheckDelay, [this] { cameraRemoved(); });
        return;
    }
    removalRechecksLeft_ = recheckTries;
    post(Constants::updateDeviceListUINotif);
    const auto devices = appControler_->devices();
    for (const auto& d : devices)
        if (d->ID == connected->ID) {
            if (const auto& now = app_.connectedDeviceDetails)
                now->edit().Name = d->Name;
            post(Constants::update_DeviceTitleNameNotif);
            return; // still there: it stays connected
        }
    // The connected camera has gone.
    post(Constants::close_NSOpenSavePanel_DisplayNotif);
    if (connected->movie().isMovieRecordingStart == 1)
        post(Constants::movieRecordingInterruptedNotif);
    app_.connectedDeviceDetails.reset();
    app_.undoRedo.clearAll();
    post(Constants::closePopUpNotify);
    if (devices.empty()) {
        post(Constants::timerShootingNotif);
        post(Constants::disConnectDeviceNotif);
    } else {
        post(Constants::disConnectDeviceNotif);
        post(Constants::timerShootingNotif);
    }
    setMenuMainItemListEnable(true);
    setMenuItemListBasedOnDeviceConnection();
    if (!devices.empty()) {
        // Another listed camera takes its place when it can be connected; an
        // attempt already under way is that try, and answers for itself.
        if (isDefaultConnectionGoing_)
            return;
        connectDefaultCamera([this] {
            for (auto name : {Constants::updateUINotif, Constants::updateMainUINotif, Constants::updateDeviceListUINotif})
                post(name);
            if (app_.connectedDeviceDetails)
                return;
            post(Constants::disConnectDeviceNotif);
            setMenuMainItemListEnable(true);
            setMenuItemListBasedOnDeviceConnection();
            reportCameraGone(false);
        });
        return;
    }
    reportCameraGone(true);
}

void AppDelegate::reportCameraGone(bool lastCamera)
{
    utilities::playSound(app_, utilities::soundFileName(app_, utilities::kDisconnectionSound));
    post(Constants::iconDisconnectNotif);
    if (lastCamera)
        for (auto name : {Constants::updateUINotif, Constants::updateMainUINotif, Constants::updateDeviceListUINotif})
            post(name);
}

std::unique_ptr<platform::ui::Alert> AppDelegate::beginWarning(bool& showing, const std::string& text)
{
    if (showing)
        return nullptr;
    showing = true;
    auto alert = warningAlert(text);
    utilities::playSound(app_, utilities::soundFileName(app_, utilities::kWarningSound));
    return alert;
}

void AppDelegate::showFirmwareAlert()
{
    auto alert = beginWarning(isDeviceFirmewareAlertDisplayed, ErrorContants::not_Support_Firm_VersionWarningMessage_MID52());
    if (!alert)
        return;
    const auto done = [this, alive = life_.watch()](int response) {
        if (!alive() || response != platform::ui::Alert::kFirstButtonReturn)
            return;
        *console << "Version\n";
        isDeviceFirmewareAlertDisplayed = false;
    };
    if (QWidget* window = windows_.mainWindow.data()) {
        alert.release()->beginSheetModalForWindow(*window, done);
        return;
    }
    // No window to carry a sheet (before the main window is up): the alert
    // runs modally instead, so it is still seen.
    done(host_.runModalAlert(*alert));
}

void AppDelegate::disconnectCurrentDevice()
{
    if (!app_.connectedDeviceDetails)
        return;
    app_.connectedDeviceDetails.reset();
    app_.undoRedo.clearAll();
    for (auto name : {Constants::timerShootingNotif, Constants::close_NSOpenSavePanel_DisplayNotif,
             Constants::disConnectDeviceNotif})
        post(name);
    setMenuMainItemListEnable(true);
    setMenuItemListBasedOnDeviceConnection();
    utilities::playSound(app_, utilities::soundFileName(app_, utilities::kDisconnectionSound));
    for (auto name : {Constants::iconDisconnectNotif, Constants::updateUINotif, Constants::updateDeviceListUINotif,
             Constants::updateMainUINotif})
        post(name);
}

bool AppDelegate::checkConnectedDeviceIsAvailableInList() const
{
    const auto& connected = app_.connectedDeviceDetails;
    return connected && appControler_ && listsCamera(*appControler_, connected->ID);
}

void AppDelegate::checkOtherHalvoApplicationsRunning()
{
    auto& defaults = platform::Defaults::standard();
    const std::pair<const char*, std::string> others[] = {
        {"HvTR", defaults.stringValue(kTransferApplicationIdentifierKey, kTransferApplicationIdentifier)},
        {"HSFP", defaults.stringValue(kTetheringApplicationIdentifierKey, kTetheringApplicationIdentifier)},
    };
    for (const auto& [signature, identifier] : others)
        if (bridge::HalvoUIManager::isApplicationLaunchedForSignature(signature) ||
            bridge::HalvoUIManager::checkHVAppIsRunning(identifier)) {
            applicationForceQuit();
            return;
        }
}

void AppDelegate::applicationForceQuit()
{
    forceQuit_ = true;
    bool showing = false;
    auto alert = beginWarning(showing, ErrorContants::applicationQuitError_MID48());
    host_.runModalAlert(*alert);
    host_.exitProcess(0);
}

void AppDelegate::ptpcrashHandle()
{
    auto alert = beginWarning(isChrashAlertShow, ErrorContants::ptpApplicationQuitError());
    if (!alert)
        return;
    if (host_.runModalAlert(*alert) == platform::ui::Alert::kFirstButtonReturn) {
        isChrashAlertShow = false;
        host_.exitProcess(0);
        return;
    }
    *console << "Default\n";
}

bool AppDelegate::applicationWillTerminate(std::chrono::milliseconds bound)
{
    isApplicationWillTerminate = true;
    if (!isSDKIntialize || !appControler_)
        return true;
    appControler_->stopObserving();
    deviceConnectionTimer_.cancel();
    deviceDisconnectTimer_.cancel();
    arrivalWatchTimer_.cancel();
    bonBrowser_.setDelegate(nullptr);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The capability pass under way reads the camera through the module: it
    // ends before the module is freed; those still waiting are dropped, so a
    // queue of them cannot take the quit's whole bound.
    if (uiManager_) {
        auto caughtUp = std::make_shared<bool>(false);
        uiManager_->whenRunningPassEnds([caughtUp] { *caughtUp = true; });
        while (!*caughtUp && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::current().runOnce(std::chrono::milliseconds(10), false);
    }
    // A quit that runs out its bound leaves its work to the thread doing it,
    // inside the module: the controller stays for it, and the process ends
    // without freeing the module under its threads (see moduleLeftRunning).
    const auto leaveToItsThread = [this](std::function<bool()> finish) {
        applog::warning("The camera was not released in time; the camera module is left running to the end.");
        moduleLeftRunning = true;
        static std::once_flag atExit;
        std::call_once(atExit, [] { std::atexit(endAtExitWhileTheModuleIsLeftRunning); });
        std::thread([finish = std::move(finish)] {
            if (finish())
                moduleLeftRunning = false;
        }).detach();
        (void)appControler_.release();
    };
    // A release on its way to the camera reaches the module first.
    while (app_.isReleaseQueued && std::chrono::steady_clock::now() < deadline)
        platform::RunLoop::current().runOnce(std::chrono::milliseconds(10), false);
    bridge::AppController* controller = appControler_.get();
    const auto camera = app_.connectedDeviceDetails;
    // The module is freed only with no shooting and no movie under way: a
    // movie is stopped and a shooting cancelled first (while the computer
    // still holds the camera's controls), their files kept. A single
    // release cannot be cancelled (asking would report it failed): it is
    // waited for.
    const bool recording = camera && utilities::checkisRecordingGoing(app_);
    const bool single = camera && camera->release().isSingleShootStart == 1;
    // What the program sees of its own work, kept by this thread's loop from
    // the camera's record, which the module's events update here.
    struct Seen {
        std::atomic<bool> movie;
        std::atomic<bool> shooting;
    };
    const auto look = [this](Seen& seen) {
        seen.movie = utilities::checkisRecordingGoing(app_) || utilities::checkisVideoFileTransferStart(app_);
        seen.shooting = ownShootingGoing(app_.connectedDeviceDetails.get());
    };
    auto seen = std::make_shared<Seen>();
    look(*seen);
    // The camera's connection is served by this thread's loop, so it keeps
    // turning while another thread waits for the camera's answers.
    const auto turnUntil = [&](auto& work) {
        while (work.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready
               && std::chrono::steady_clock::now() < deadline) {
            platform::RunLoop::current().runOnce(std::chrono::milliseconds(10), false);
            look(*seen);
        }
        return work.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
    };
    auto ending = std::async(std::launch::async, [controller, recording, single, seen, deadline] {
        const auto waitFor = [deadline](const auto& done) {
            while (!done() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        };
        // The movie's file is the program's to receive: it has come in
        // once the program sees neither the recording nor its transfer.
        if (recording) {
            bool stopped = controller->StopRecording();
            // The camera takes a movie's stop only during live view, which
            // may have ended with its window: it is started again for it.
            if (!stopped && controller->startLiveView())
                stopped = controller->StopRecording();
            if (stopped)
                waitFor([&] { return !seen->movie; });
        }
        // A shooting the program started is taken by the module (it then
        // reports it) or ends before (the program sees its end). Only the
        // program's own record counts here: a release made on the camera
        // body is no shooting of the module's.
        if (seen->shooting)
            waitFor([&] { return !seen->shooting || controller->moduleShooting(); });
        if (!single && controller->moduleShooting())
            controller->cancelShootingWithin(std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()));
        // A release, or a cancelled shooting, ends with its last picture's
        // receipt, which the module reports.
        waitFor([controller] { return !controller->moduleShooting(); });
    });
    if (!turnUntil(ending)) {
        leaveToItsThread([work = ending.share()] {
            work.wait();
            return false;
        });
        return false;
    }
    // A locked camera's controls are given back on its road, behind the
    // writes still on it; without a road the release does it first.
    const bool locked = camera && camera->release().isPCModeLockCamera == 1;
    auto unlocked = std::make_shared<std::promise<bool>>();
    std::future<bool> unlock = unlocked->get_future();
    const bool unlockOnRoad = locked
        && controller->onRoad(bridge::setting::LockCamera, [unlocked](bridge::AppController& c) {
               unlocked->set_value(c.setBoolCapability(bridge::setting::LockCamera, false));
           });
    enum class Release { freed, cameraGone, failed, stillLocked };
    // The release runs on its own thread; the process waits for it, within the bound.
    auto release = std::async(std::launch::async, [controller, camera, locked, unlockOnRoad,
                                                      unlock = std::move(unlock)]() mutable {
        bool wasUnlocked = true;
        if (unlockOnRoad) {
            // Work the controller's end drops leaves the promise broken: not unlocked.
            try {
                wasUnlocked = unlock.get();
            } catch (const std::future_error&) {
                wasUnlocked = false;
            }
        } else if (locked) {
            wasUnlocked = controller->setBoolCapability(bridge::setting::LockCamera, false);
        }
        // A camera that keeps its controls locked is left as it is: live
        // view, the module and the browser too.
        if (!wasUnlocked)
            return Release::stillLocked;
        controller->stopLiveView();
        if (controller->freeSDK())
            return Release::freed;
        // A camera that has gone sends nothing more and holds nothing of ours.
        return camera && stillListed(*controller, camera->ID) ? Release::failed : Release::cameraGone;
    });
    if (!turnUntil(release)) {
        leaveToItsThread([work = release.share()] { return work.get() == Release::freed; });
        return false;
    }
    const Release released = release.get();
    if (released == Release::stillLocked) {
        applog::warning("The camera could not be unlocked; it is left as it is.");
        return false;
    }
    deviceBrowser_.setDelegate(nullptr);
    deviceBrowser_.stop();
    switch (released) {
    case Release::stillLocked:
    case Release::freed:
        break;
    case Release::cameraGone:
        applog::info("The camera had gone; nothing was left to release.");
        return true;
    case Release::failed:
        applog::warning("The camera could not be released.");
        return false;
    }
    isSDKIntialize = false;
    return true;
}

} // namespace solvane::shell
