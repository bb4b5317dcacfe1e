// The program's wiring: the delegate, the main window and its panes, the
// menus, the status item and the camera's one write road, joined as the
// shipped program runs them.
#include "app/shell/Program.h"
#include "app/model/DeviceDetails.h"

#include "app/bridge/ExternalPrograms.h"
#include "app/bridge/HalvoUIManager.h"
#include "app/bridge/RefreshSteps.h"
#include "app/controls/AppWindows.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/mainwindow/MainWindowSession.h"
#include "app/menu/ApplicationMenuController.h"
#include "app/camera/CameraRoads.h"
#include "app/menu/WindowAlignment.h"
#include "app/options/OptionsWindow.h"
#include "app/options/TransferEntries.h"
#include "app/settings/SettingsTexts.h"
#include "app/settingsfile/controller/SettingsFileMenuRows.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shell/HvSupportApplication.h"
#include "app/shared/ErrorContants.h"
#include "app/shared/PaneLife.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"
#include "app/shell/AboutPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ChooserLinks.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/MainMenuHooks.h"
#include "app/shell/ProgramEntry.h"
#include "app/shell/SharedDelegateState.h"
#include "app/shell/TransferAppList.h"
#include "app/shell/UlixUsageLogBackend.h"
#include "app/shell/WindowParts.h"
#include "app/utilities/RestoreFile.h"
#include "app/utilities/Sounds.h"
#include "app/utilities/StateChecks.h"
#include "app/utilities/Utilities.h"

#include "platform/bundle/Bundle.h"
#include "platform/defaults/Defaults.h"
#include "platform/folders/Folders.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/GeometryQt.h"
#include "platform/ui/Alert.h"
#include "platform/ui/QtRunLoop.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/SoundPlayer.h"
#include "platform/ui/WindowHiding.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QTranslator>
#include <QSystemTrayIcon>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace solvane::shell {
namespace {

std::string cameraStatus(const solvane::shell::AppDelegate& delegate)
{
    const auto& camera = const_cast<solvane::shell::AppDelegate&>(delegate).state().connectedDeviceDetails;
    return camera ? solvane::bridge::DeviceDetails::text(camera->Name) : HvLocalizedString("IDS_INFO_Camera_NOT_DETECHED");
}

// A refresh's end, told whether or not it was applied.
solvane::bridge::HalvoUIManager::Done doneOf(std::function<void()> done)
{
    return [done = std::move(done)](bool) {
        if (done)
            done();
    };
}

solvane::shell::MenuOutlet outletOf(solvane::menu::CameraItem item)
{
    using solvane::shell::MenuOutlet;
    switch (item) {
    case solvane::menu::CameraItem::pcModeLock:
        return MenuOutlet::cameraMenuItem;
    case solvane::menu::CameraItem::imageMonitorOff:
        return MenuOutlet::turnOFFCameraImageMonitorMenuItem;
    case solvane::menu::CameraItem::hdmiRecording:
        break;
    }
    return MenuOutlet::ControlHDMIExternalRecordingMenuItem;
}

// The application's look and toolkit texts, set before its first window.
std::unique_ptr<QTranslator> prepareInterface(QApplication& app, const platform::Defaults& defaults)
{
    QApplication::setPalette(applicationPalette());
    auto toolkitTexts = applyInterfacePreferences(defaults);
    app.setQuitOnLastWindowClosed(false);
    platform::ui::useKeyboardNavigation(app);
    return toolkitTexts;
}

} // namespace

// Everything the running program holds, made in the order it needs and gone
// in the reverse one. It is the delegate's host, the main window session's
// shell, the menu controller's and undo's host, the menu bar's target and the
// main menu's commands too: what they ask of the application is answered
// here, by name.
struct Program::Parts : DelegateHost,
                        panes::SessionShell,
                        AboutPanelHost,
                        solvane::menu::MenuHost,
                        solvane::menu::UndoHost,
                        MainMenuTarget,
                        MenuCommands {
    Parts(QApplication& app, std::string language)
        : app(app), language(std::move(language)), toolkitTexts(prepareInterface(app, defaults))
    {
    }
    // One wiring step per subsystem, run by start() in this order (the main
    // window's four as the launch shows it): each step uses only what the
    // steps before it made.
    void start();
    void wireBridge();
    void wireShell();
    void wireMainWindow();
    void wireMenu();
    void wireSettingsFiles();
    void wireOptions();
    bool finish(std::optional<std::chrono::milliseconds> bound);

    // A camera road's view of the program, and the roads'.
    struct RoadHost;
    struct RoadsHost;
    // The windows' link to the camera.
    struct Link;
    void countUsageOf(std::int32_t feature);
    void alignMainWindow(solvane::menu::Edge edge);
    void openOptions(solvane::options::OptionsWindow::Tab tab);
    std::optional<std::string> chooseApplication(QWidget* parent);
    // The options window's view of the application while it is open.
    struct OpenOptions;

    // The delegate's host.
    std::string localizedString(std::string_view key) override { return HvLocalizedString(key); }
    void playSound(const std::string& file) override { platform::ui::SoundPlayer::shared().play(file); }
    void showWarning(const std::string& messageKey) override;
    void statusItemButtonAction();
    int runModalAlert(platform::ui::Alert& alert) override { return alert.runModal(); }
    void exitProcess(int status) override
    {
        // Nothing else runs on the way out: the camera may be in no state to answer.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    // For the delegate, the session and the menu alike.
    bool modalWindowOpen() override { return shared.isModalWindowOpen; }
    // For the delegate and the session alike. The menu bar shows the
    // delegate's menu from the main window's making until the program
    // finishes; it goes with the main window.
    bool liveViewDisplayed() override { return menuBarShown && liveViewOnScreen; }
    void closeLiveViewWindow() override
    {
        if (session && session->liveViewWindow())
            session->closeShownLiveView();
    }
    std::optional<double> mainScreenVisibleHeight() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? std::optional<double>(screen->availableGeometry().height()) : std::nullopt;
    }
    void mainMenuChanged() override
    {
        if (menuBarShown)
            menuBar->apply(delegate.mainMenu);
    }
    void showSplash(bool view150) override
    {
        splash = std::make_unique<solvane::shell::AboutPanel>(solvane::shell::AboutPanel::Context{
            delegate.windows(), *this, view150, language, QCoreApplication::applicationVersion().toStdString()});
        splash->show();
    }
    void setUpStatusBar() override;
    void showMainWindow() override;

    // The menu bar's target.
    void menuItemChosen(MenuOutlet item) override;

    // The main window session's shell.
    void terminate() override { app.quit(); }
    void closeUsageLog() override
    {
        if (delegate.hVGlog)
            delegate.hVGlog->GlogClose();
    }
    void showStatusIcon(const std::string& image) override
    {
        tray.setIcon(QIcon(platform::ui::ImageStore::shared().pixmap(image, 2)));
    }
    void closeAlertWithAutoCLose() override
    {
        solvane::controls::WindowUtilities::closeAlertWithAutoCLose(delegate.windows());
    }
    void refreshCapability(std::shared_ptr<solvane::bridge::DeviceDetails> device, std::int32_t capability) override
    {
        life.onMain([this, device = std::move(device), capability] {
            delegate.refreshCapability(device, static_cast<std::uint32_t>(capability));
        });
    }
    void refreshSelectorCapabilities(
        std::shared_ptr<solvane::bridge::DeviceDetails> device, std::function<void()> then) override
    {
        life.onMain([this, device = std::move(device), then = std::move(then)] {
            if (auto* ui = delegate.uiManager(); ui && device)
                ui->updatePhotoMovieSelector(device, [then](bool) { then(); });
            else
                then();
        });
    }
    // Posted like a refresh, so it comes after the refreshes posted before it.
    void afterMovieFolderSet(std::function<void()> then) override
    {
        life.onMain([this, then = std::move(then)] {
            if (auto* ui = delegate.uiManager())
                ui->whenMovieFolderSet(then);
            else
                then();
        });
    }
    void updateSkinToneBalance() override { delegate.updateSkinToneBalance(); }
    void cancelAppMenuList() override { menuBar->cancelAppMenuList(); }
    bool isDisconnectedCalled() override { return delegate.isDisconnectedCalled; }
    void fullScreenChanged(bool fullScreen) override
    {
        solvane::shell::fullScreenChanged(shared, fullScreen, [this](bool enabled) {
            delegate.mainMenu[MenuOutlet::frontScreenMenuItem].enabled = enabled;
            menuBar->apply(delegate.mainMenu);
        });
    }
    // The usage log, for the session and the menu alike.
    void countUsage(int feature) override { countUsageOf(feature); }
    void setMenuItemListBasedOnDeviceConnection() override { delegate.setMenuItemListBasedOnDeviceConnection(); }
    void setAFMenuItemChecked(bool on) override
    {
        if (delegate.mainMenu[MenuOutlet::AFMemuItemList].checked == on)
            return;
        delegate.mainMenu[MenuOutlet::AFMemuItemList].checked = on;
        mainMenuChanged();
    }
    void muteChanged(bool mute) override
    {
        delegate.mainMenu[MenuOutlet::muteMenuItem].checked = mute;
        menuBar->apply(delegate.mainMenu);
    }
    // The delegate's live-view mark, which its menu state reads; nothing is
    // posted, so a screen that closes during the teardown needs nothing alive.
    void setLiveViewDisplayed(bool displayed) override { liveViewOnScreen = displayed; }
    void liveViewWindowMade(QWidget& window) override { delegate.windows().liveViewWindow = &window; }
    void saveRestoreSetting() override { solvane::utilities::writeRestoreFile(delegate.state()); }
    void setVedioPath() override
    {
        if (auto* ui = delegate.uiManager())
            ui->setVedioPath();
    }
    void shootingFailedAlert(const std::string& messageKey, QWidget* window) override
    {
        const std::string text = HvLocalizedString(messageKey);
        if (!text.empty())
            solvane::controls::showShootingFailedOver(delegate.windows(), window, text);
    }
    void paneSound(const std::string& file) override { solvane::utilities::playSound(delegate.state(), file); }
    // A saved picture goes to the transfer application the options choose:
    // the image browser by its own road, any other by its entry. The choice
    // is read here, on the main thread; the launch keeps its own copy and the
    // process-wide desktop entries, so it may outlive these parts.
    std::function<void()> handOff(const std::string& path) override
    {
        const auto& o = delegate.state().OptionObj;
        if (!o || !o->Transfer.image_transfer)
            return {};
        const bool browser = *o->Transfer.image_transfer == Constants::transferAPP_Prismet();
        return [browser, chosen = *o->Transfer.image_transfer, path, &apps = desktop] {
            if (browser)
                solvane::options::sendItemToImageBrowser(path, apps);
            else
                HvSupportApplication::HvLaunchApplicationWitAppName(chosen, path, apps);
        };
    }
    std::uint64_t freeSpace() override
    {
        return solvane::utilities::Utilities::getMemoryInformationPCFolder(delegate.state());
    }
    void disconnectCurrentDevice() override { delegate.disconnectCurrentDevice(); }
    // For the session and the About panel alike.
    void setModalWindowOpen(bool open) override { shared.isModalWindowOpen = open; }
    bool shootingButtonsClicked() override { return shared.shootingButtonsClicked(); }
    void setShootingButtonsClicked(bool clicked) override { shared.setShootingButtonsClicked(clicked); }
    std::optional<bool> restoreFlag(AppDelegateState::RestoreFlag flag) override { return shared.restoreFlag(flag); }
    void setRestoreFlag(AppDelegateState::RestoreFlag flag, bool value) override { shared.setRestoreFlag(flag, value); }
    // The About panel's and the splash's host: the main window's cover, once there is one.
    void setOverlayVisible(bool visible) override
    {
        if (session)
            session->window().setOverlayVisible(visible);
    }
    void log(const std::string& line) override { solvane::applog::toSystemLog(line); }

    // The menu controller's host.
    bool isChecked(solvane::menu::CameraItem item) override { return delegate.mainMenu[outletOf(item)].checked; }
    void setChecked(solvane::menu::CameraItem item, bool on) override
    {
        delegate.mainMenu[outletOf(item)].checked = on;
        menuBar->apply(delegate.mainMenu);
    }
    bool liveViewShown() override { return session->liveViewWindow() != nullptr; }
    void beep() override { QApplication::beep(); }
    void runAboutPanel() override
    {
        solvane::shell::AboutPanel about({delegate.windows(), *this, shared.isView150(), language,
            QCoreApplication::applicationVersion().toStdString()});
        about.runModal();
    }
    bool frontScreenChecked() override { return delegate.mainMenu[MenuOutlet::frontScreenMenuItem].checked; }
    void setFrontScreen(bool on) override
    {
        delegate.mainMenu[MenuOutlet::frontScreenMenuItem].checked = on;
        menuBar->apply(delegate.mainMenu);
        platform::ui::setWindowLevel(
            session->window(), on ? platform::ui::kPopUpMenuWindowLevel : platform::ui::kNormalWindowLevel);
        solvane::options::setOpenOptionsWindowInFront(on);
    }
    bool muteChecked() override { return delegate.mainMenu[MenuOutlet::muteMenuItem].checked; }
    void setMuteChecked(bool on) override { muteChanged(on); }
    // The facade's language is the interface's, upper-cased as it was taken.
    std::optional<std::string> facadeLanguage() override
    {
        return delegate.appControler() ? std::optional<std::string>(language) : std::nullopt;
    }
    std::optional<std::string> resourcesFolder() override
    {
        const auto folder = platform::bundle::resourcesFolder();
        return folder ? std::optional<std::string>(folder->string()) : std::nullopt;
    }
    bool openWithDefaultHandler(const std::string& page) override
    {
        return solvane::options::openWithDefaultHandler(page);
    }
    // The program's standard output, where its other console lines go.
    std::ostream& console() override { return *delegate.state().console; }
    void hideAllWindows() override
    {
        std::vector<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                shown.push_back(w);
        platform::ui::hideWindows(shown);
    }

    // Undo's host.
    void setTransferLocation(std::optional<std::string> folder) override
    {
        if (auto* bridge = delegate.appControler())
            bridge->setTransferLocation(folder.value_or(""));
    }
    void saveRestoreJsonFile() override { delegate.saveRestoreJsonFile(); }
    void setSavePath(const std::string& image, const std::string& movie, bool movieFolderUsed) override
    {
        if (auto* bridge = delegate.appControler())
            bridge->SetSavePath(image, movie, movieFolderUsed);
    }
    void setSaveMediaInVideo() override;
    std::optional<bool> movieMode() override
    {
        if (auto* bridge = delegate.appControler())
            return bridge->isMovieMode.load();
        return std::nullopt;
    }
    void rebuildBracketingShots(const std::shared_ptr<solvane::bridge::DeviceDetails>& d) override
    {
        solvane::bridge::setBracketingNumberofShots(delegate.state(), d);
    }
    // Only while the program lives.
    void onMain(std::function<void()> task) override { life.onMain(std::move(task)); }

    // The main menu's commands.
    void readtheConfigurationFile() override { appMenu->readtheConfigurationFile(); }
    void savetheConfigurationFile() override { appMenu->savetheConfigurationFile(); }
    void pcHostEnableAction() override { appMenu->pcHostEnableAction(); }
    void turnOFFtheCameraImageMonitorAction() override { appMenu->turnOFFtheCameraImageMonitorAction(); }
    void controlHDMIExternalRecordingAction() override { appMenu->controlHDMIExternalRecordingAction(); }
    void transferAction() override { openOptions(solvane::options::OptionsWindow::Tab::transfer); }
    void optionsAction() override { openOptions(solvane::options::OptionsWindow::Tab::environment); }
    void LVoptionsAction() override { openOptions(solvane::options::OptionsWindow::Tab::liveView); }
    void Undoview() override { appMenu->Undoview(); }
    void Redoview() override { appMenu->Redoview(); }
    void alignLeftAction() override { alignMainWindow(solvane::menu::Edge::left); }
    void alignRightAction() override { alignMainWindow(solvane::menu::Edge::right); }
    void help() override;

    QApplication& app;
    const std::string language;
    platform::Defaults& defaults = platform::Defaults::standard();
    const std::unique_ptr<QTranslator> toolkitTexts;
    platform::ui::QtMainRunLoop qtLoop;
    platform::RunLoop& loop = platform::RunLoop::main();
    AppDelegate delegate {*this};
    SharedDelegateState shared {delegate};
    // The shared state answers as the application delegate until every part
    // made after it is gone: the module's waits turn the main loop during the
    // teardown too, and work queued there (a screen's refresh) still asks it.
    struct Registration {
        explicit Registration(SharedDelegateState& state) { setAppDelegate(&state); }
        ~Registration() { setAppDelegate(nullptr); }
    } registration {shared};
    // Holds the screens' watch on `shared`, which it must not outlive.
    QObject screenWatch;
    // The status item: a click on it shows the main window.
    QSystemTrayIcon tray;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> observers;
    std::unique_ptr<AboutPanel> splash;
    // The chooser's view of the delegate, for the connection pane's choosers.
    DelegateChooserHost chooserHost {delegate};
    std::unique_ptr<solvane::panes::MainWindowSession> session;
    bool liveViewOnScreen = false;
    MainMenuBar* menuBar = nullptr; // owned by the main window
    bool menuBarShown = false;
    // The cameras' write roads: one per camera model, made when it is first
    // needed, once the bridge, their writer, exists; it outlives every road's
    // queued work. The screens' camera writes reach them through the bridge.
    solvane::camera::UndoListsOf<solvane::utilities::UndoRedoStacks> undoLists {delegate.state().undoRedo};
    std::unique_ptr<RoadsHost> roadsHost;
    std::unique_ptr<solvane::camera::CameraRoads> roads;
    std::unique_ptr<Link> cameraLink;
    // The settings-file controller's view of the application; it outlives
    // the menu's rows that run that controller.
    struct SettingsFiles;
    std::unique_ptr<SettingsFiles> settingsFiles;
    std::unique_ptr<solvane::menu::ApplicationMenuController> appMenu;
    const solvane::options::DesktopApps& desktop = solvane::options::desktopApps();
    // Work posted to the main loop runs only while these parts exist: the
    // module's waits turn that loop during the teardown too. Last, so that it
    // ends first.
    solvane::panes::PaneLife life;
};

void Program::Parts::start()
{
    wireBridge();
    // The launch's completion makes the main window first (showMainWindow).
    wireShell();
}

void Program::Parts::setUpStatusBar()
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        showStatusIcon("menuBarIcon_1");
        tray.show();
    }
}

void Program::Parts::showMainWindow()
{
    wireMainWindow();
    wireMenu();
    wireSettingsFiles();
    wireOptions();
}

// The screen's measures, the panes' view of the delegate and the usage log.
void Program::Parts::wireBridge()
{
    solvane::shell::getCurrentMacScreenWdithandHeight(shared);
    // Before the main window's own watch, so that it finds the size up to date.
    solvane::shell::followScreenParameters(shared, screenWatch);
    delegate.usageLogBackend = std::make_shared<solvane::shell::UlixUsageLogBackend>();
}

// "Warning", critical, one OK button, a sheet on the main window (nothing
// shown without one, the sound all the same); the call returns at once.
void Program::Parts::showWarning(const std::string& messageKey)
{
    auto& windows = delegate.windows();
    solvane::controls::WindowUtilities::showAlert(windows, HvLocalizedString(messageKey), std::string("Warning"),
        windows.mainWindow.data(), platform::ui::Alert::Critical, false);
}


// A write's hand-back may come after the program has gone (the road lets
// its queued writes finish): then there is no model, and a step's end
// reaches the program only while it lives (the menu's and undo's steps
// answer into it).
struct Program::Parts::RoadHost final : solvane::camera::RoadHost {
    explicit RoadHost(Parts& parts)
        : p(parts)
        , alive(parts.life.watch())
        , handOff(parts.life.handOff())
        , log(parts.delegate.hVGlog)
    {
    }
    std::shared_ptr<solvane::bridge::DeviceDetails> model() override
    {
        return alive() ? p.delegate.state().connectedDeviceDetails : nullptr;
    }
    // The log as the camera connected: the road counts on its own queue.
    void countUsage(std::int32_t event) override
    {
        if (log)
            log->GlogCountUp(event, "", 1);
    }
    void onMain(std::function<void()> task) override { handOff(std::move(task)); }
    void post(std::string_view name) override { platform::NotificationCenter::defaultCenter().post(std::string(name)); }

    Parts& p;
    const std::function<bool()> alive;
    const std::function<void(std::function<void()>)> handOff;
    const std::shared_ptr<HvtUlixUtility> log;
};

// The connected camera, and a new road's host.
struct Program::Parts::RoadsHost final : solvane::camera::RoadsHost {
    explicit RoadsHost(Parts& parts) : p(parts) { }
    std::shared_ptr<solvane::bridge::DeviceDetails> connected() override
    {
        return p.delegate.state().connectedDeviceDetails;
    }
    std::shared_ptr<solvane::camera::RoadHost> roadHost() override { return std::make_shared<RoadHost>(p); }

    Parts& p;
};

// The windows' one link to the camera: the connected camera's road, its
// model and the bridge's answers, as the program holds them now.
struct Program::Parts::Link final : solvane::camera::CameraLink {
    explicit Link(Parts& parts) : p(parts) { }
    bool submit(solvane::camera::RoadItem item) override
    {
        // Without the bridge there are no roads: the item is answered as by
        // a road without a camera.
        if (!p.roads) {
            solvane::camera::answerNoCamera(std::move(item));
            return false;
        }
        return p.roads->submit(std::move(item));
    }
    std::shared_ptr<solvane::bridge::DeviceDetails> model() override
    {
        return p.delegate.state().connectedDeviceDetails;
    }
    std::int32_t mapCapValue(std::int32_t number) override
    {
        auto* bridge = p.delegate.appControler();
        return bridge ? bridge->mapCapValue(number) : -1;
    }
    bool canSet(std::int64_t capability) override
    {
        return solvane::utilities::checkSetCapability(p.delegate.state(), capability);
    }
    bool movieMode() override
    {
        auto* bridge = p.delegate.appControler();
        return bridge && bridge->isMovieMode.load();
    }

    Parts& p;
};

// The capability sync's movie-side step follows the restore on the road;
// the sync then makes it on its own queue.
void Program::Parts::setSaveMediaInVideo()
{
    cameraLink->submit(solvane::camera::Step {solvane::bridge::setting::SaveMedia, [this](solvane::camera::CameraWriter&) {
        return std::function<void()> {[this] {
            if (auto* ui = delegate.uiManager())
                ui->setSaveMediaInVideo();
        }};
    }});
}

void Program::Parts::countUsageOf(std::int32_t feature)
{
    if (delegate.hVGlog)
        delegate.hVGlog->GlogCountUp(feature, "", 1);
}

// The status item, the launch (module, options, the first camera) and its splash.
void Program::Parts::wireShell()
{
    tray.setParent(&app);
    tray.setObjectName(QStringLiteral("statusItem"));
    // A click (the platform's trigger); the other activations are the platform's own.
    QObject::connect(&tray, &QSystemTrayIcon::activated, &tray, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            statusItemButtonAction();
    });
    for (std::string_view name : {Constants::deviceConnectionNotif, Constants::disConnectDeviceNotif})
        observers.push_back(center.addObserver(std::string(name), nullptr, [&](const platform::Notification&) {
            solvane::applog::info(cameraStatus(delegate) + ".");
            // Connected: the camera's own controls are freed; gone: no mark.
            delegate.mainMenu[solvane::shell::MenuOutlet::cameraMenuItem].checked =
                delegate.state().connectedDeviceDetails != nullptr;
            delegate.setMenuItemListBasedOnDeviceConnection();
        }));
    delegate.applicationWillFinishLaunching();
    // The first camera's own first writes already go down its road.
    if (auto* bridge = delegate.appControler()) {
        roadsHost = std::make_unique<RoadsHost>(*this);
        roads = std::make_unique<solvane::camera::CameraRoads>(bridge, &undoLists, *roadsHost);
        bridge->setRoad(roads.get());
    }
    if (!delegate.isSDKIntialize)
        solvane::applog::warning("the camera module is not available; running without a camera.");
    delegate.applicationDidFinishLaunching();
}

// Shows the main window, when there is one, as its controller's showWindow does.
void Program::Parts::statusItemButtonAction()
{
    if (!session)
        return;
    QWidget& window = session->window();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// The main window with its panes and the menu bar along its top edge; closing
// it ends the application. The connection pane reaches the chooser and the
// delegate's disconnection.
void Program::Parts::wireMainWindow()
{
    cameraLink = std::make_unique<Link>(*this);
    session = std::make_unique<solvane::panes::MainWindowSession>(delegate.state(), *this, *cameraLink,
        solvane::panes::SessionCameraWork::of(delegate.appControler()), shared.isView150(), HvLocalizedString("IDS_MENU_APP"),
        &chooserHost);
    delegate.windows().mainWindow = &session->window();
    // The setting shortcuts answer the keys the grid's tooltips name.
    for (const auto& row : solvane::shell::menuItemRows())
        if (const auto key = solvane::menu::settingShortcutKey(row.command))
            delegate.mainMenu[row.outlet].key = *key;
    delegate.mainMenu[MenuOutlet::muteMenuItem].checked = session->window().isMute();
    // The main menu, showing the delegate's menu state in its display size's
    // font before the window first shows: a row grown later would push the
    // window's bottom past the screen the window was placed on.
    menuBar = new solvane::shell::MainMenuBar(*this);
    menuBar->apply(delegate.mainMenu);
    session->window().setMenuBar(menuBar);
    menuBarShown = true;
    session->window().show();
}

// The shortcut items post their buttons' notifications before anything else runs them.
void Program::Parts::menuItemChosen(MenuOutlet item)
{
    // The menu controller is made after the bar (wireMenu).
    if (!appMenu)
        return;
    if (item == MenuOutlet::aboutMenuItem) {
        appMenu->versionInfo();
        return;
    }
    if (appMenu->runShortcut(solvane::shell::menuItemRow(item).command))
        return;
    switch (item) {
    case MenuOutlet::quitMenuItem:
        session->window().close();
        break;
    case MenuOutlet::hideMenuItem:
        appMenu->QuitAppMasterview();
        break;
    case MenuOutlet::muteMenuItem:
        appMenu->muteSoundAction();
        break;
    case MenuOutlet::frontScreenMenuItem:
        appMenu->frontScreenAlwayson();
        break;
    case MenuOutlet::liveItem:
        session->liveViewMenuAction();
        delegate.setMenuItemListBasedOnDeviceConnection();
        break;
    default:
        runMenuCommand(*this, item);
        break;
    }
}

// The application menu's controller and undo, and the menu commands it serves.
void Program::Parts::wireMenu()
{
    namespace appmenu = solvane::menu;
    appMenu = std::make_unique<appmenu::ApplicationMenuController>(delegate.state(), *this, *this, *cameraLink);
}

void Program::Parts::help()
{
    appMenu->help();
}

// The main window narrow against a screen edge, the live view beside it.
void Program::Parts::alignMainWindow(solvane::menu::Edge edge)
{
    namespace appmenu = solvane::menu;
    QWidget& main = session->window();
    const double height = platform::ui::parentHeightOf(main);
    appmenu::AlignInputs in;
    for (QScreen* screen : QGuiApplication::screens())
        in.screens.push_back({platform::ui::fromQtRect(QRectF(screen->geometry()), height),
            platform::ui::fromQtRect(QRectF(screen->availableGeometry()), height)});
    if (main.isFullScreen())
        main.showNormal();
    QWidget* live = session->liveViewWindow();
    if (live && live->isFullScreen())
        platform::NotificationCenter::defaultCenter().post(
            std::string(Constants::lVZFullScreenButtonAction_MenuShrotcutNotif));
    in.mainFrame = platform::ui::frameOf(main);
    in.view150 = shared.isView150();
    in.liveViewShown = live != nullptr;
    const auto frames = appmenu::alignFrames(edge, in);
    if (!frames)
        return;
    if (frames->main) {
        platform::ui::setFrame(main, *frames->main);
        platform::ui::keepWindowOnScreen(main);
    }
    if (frames->liveView && live) {
        platform::ui::setFrame(*live, *frames->liveView);
        platform::ui::keepWindowOnScreen(*live);
        live->raise();
    }
}

// The settings-file commands as the program answers them; their writes go
// on the same camera road as every other.
struct Program::Parts::SettingsFiles final : solvane::settingsfile::SettingsFileHost {
    explicit SettingsFiles(Parts& parts) : p(parts) {}

    std::shared_ptr<solvane::bridge::DeviceDetails> connected() override
    {
        return p.delegate.state().connectedDeviceDetails;
    }
    solvane::settings::RestoreModal* restore() override
    {
        auto& r = p.delegate.state().restoreSetting;
        return r ? &*r : nullptr;
    }
    void saveRestore() override { p.delegate.saveRestoreJsonFile(); }
    void refreshOne(const std::shared_ptr<solvane::bridge::DeviceDetails>& d, std::uint32_t capability,
        std::function<void()> done) override
    {
        if (auto* ui = p.delegate.uiManager())
            ui->getSingleEnumCapabilityForCurrentDevice(d, capability, doneOf(std::move(done)));
        else if (done)
            done();
    }
    void refreshAll(const std::shared_ptr<solvane::bridge::DeviceDetails>& d, std::function<void()> done) override
    {
        if (auto* ui = p.delegate.uiManager())
            ui->getEnumCapabilityForCurrentDevice(d, doneOf(std::move(done)));
        else if (done)
            done();
    }
    void saveMediaChanged(std::function<void()> done) override
    {
        if (auto* ui = p.delegate.uiManager())
            ui->setSaveMediaInVideo(doneOf(std::move(done)));
        else if (done)
            done();
    }
    // The shutter pane keeps the timed-bulb choice.
    bool isBulbShoot() override { return p.session->shutter().session().isBulbShoot; }
    void setModal(bool open) override
    {
        p.shared.isModalWindowOpen = open;
        p.delegate.setMenuMainItemListEnable(!open);
    }
    void setMainWindowLevel(bool panelUp) override
    {
        if (panelUp)
            solvane::controls::WindowUtilities::setMainWindowLevelFloating(p.delegate.windows());
        else
            solvane::controls::WindowUtilities::setMainWindowLevelPopUpMenu(p.delegate.windows());
    }
    QWidget* mainWindow() override { return &p.session->window(); }
    void warn(const std::string& reason) override
    {
        std::string text = ErrorContants::hsfFileReadingError_MID50();
        if (!reason.empty())
            text += "\n(" + reason + ")";
        solvane::controls::WindowUtilities::showAlertWithAutoCLose(
            p.delegate.windows(), text, std::string("Warning"), mainWindow(), 2, false);
    }
    void warnNotSaved(const std::string& reason) override
    {
        std::string text = HvLocalizedString("IDS_WARNING_SAVE_SETTINGS_FAILED");
        if (!reason.empty())
            text += "\n(" + reason + ")";
        solvane::controls::WindowUtilities::showAlertWithAutoCLose(
            p.delegate.windows(), text, std::string("Warning"), mainWindow(), 2, false);
    }
    bool confirmReplace(const std::string& path) override { return solvane::shell::askToReplaceFile(mainWindow(), path); }
    void countUsage(std::int32_t feature) override { p.countUsageOf(feature); }

    Parts& p;
};

void Program::Parts::wireSettingsFiles()
{
    settingsFiles = std::make_unique<SettingsFiles>(*this);
    solvane::settingsfile::SettingsFileContext files;
    files.controller = delegate.appControler();
    files.documentsFolder = platform::folders::documentsFolder().string();
    files.picturesFolder = delegate.state().picturesFolder;
    files.console = delegate.state().console;
    appMenu->bindSettingsFile(std::make_unique<solvane::settingsfile::SettingsFileMenuRows>(*settingsFiles, *cameraLink, std::move(files)));
}

// The Options window, opened on its environment or transfer tab by the menu
// commands; the transfer applications it offers.
void Program::Parts::wireOptions()
{
    // Transfer applications by desktop id or path; a saved picture goes to the chosen one.
    delegate.appName = solvane::shell::getInstalledApplicationInPC(delegate.state().OptionObj,
        {solvane::options::imageBrowserInstalled(desktop),
            [](const std::string& entry) {
                const QFileInfo f(QString::fromStdString(entry));
                return f.isAbsolute() && f.isFile() && f.isExecutable();
            },
            &desktop});
}

std::optional<std::string> Program::Parts::chooseApplication(QWidget* parent)
{
    const auto installed = solvane::options::offeredApplications(desktop.installed(), delegate.appName);
    QStringList names;
    for (const auto& a : installed)
        names << QString::fromStdString(a.name);
    const QString other = QString::fromStdString(HvLocalizedString("IDS_OPTIONWINDOW_TRANSFER_OPTION_SELECTAPP"));
    names << other;
    bool ok = false;
    const QString picked = QInputDialog::getItem(parent, "Choose Application", other, names, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    const auto at = names.indexOf(picked);
    if (at >= 0 && at < static_cast<int>(installed.size()))
        return installed[static_cast<std::size_t>(at)].id;
    const QString program = QFileDialog::getOpenFileName(parent, other, "/usr/bin");
    const QFileInfo f(program);
    if (program.isEmpty() || !f.isAbsolute() || !f.isExecutable())
        return std::nullopt;
    return f.absoluteFilePath().toStdString();
}

struct Program::Parts::OpenOptions final : solvane::options::OptionsOpenHost, solvane::options::OptionsApplication {
    OpenOptions(Parts& parts, QWidget& main)
        : p(parts)
        , main(main)
    {
    }
    // A window that never closed is undone while this host is whole.
    ~OpenOptions() override { open.reset(); }

    void setOverlayVisible(bool visible) override { p.setOverlayVisible(visible); }
    void setModal(bool open) override { p.shared.isModalWindowOpen = open; }
    void setMenuEnabled(bool enabled) override
    {
        p.delegate.setMenuMainItemListEnable(enabled);
    }
    solvane::options::WindowLimits mainLimits() override
    {
        return {double(main.minimumWidth()), double(main.minimumHeight()), double(main.maximumWidth()),
            double(main.maximumHeight())};
    }
    void setMainLimits(const solvane::options::WindowLimits& l) override
    {
        main.setMinimumSize(int(l.minWidth), int(l.minHeight));
        main.setMaximumSize(int(l.maxWidth), int(l.maxHeight));
    }
    void post(std::string_view name) override { platform::NotificationCenter::defaultCenter().post(std::string(name)); }

    std::string transferTitle(const std::string& entry) override
    {
        return p.desktop.displayName(entry).value_or(entry);
    }
    bool liveViewShown() override { return p.liveViewShown(); }
    std::vector<QWidget*> titleBarWindows() override { return {&main, p.session->liveViewWindow()}; }
    std::optional<std::string> chooseApplication(QWidget* parent) override { return p.chooseApplication(parent); }
    solvane::settings::SettingsStore<solvane::settings::OptionsModal> store() override
    {
        return solvane::settings::optionsStore();
    }
    void warn(QWidget* parent, const std::string& messageKey) override
    {
        solvane::options::warningAlert(parent, messageKey);
    }
    void warnOnSheet(QWidget& window, const std::string& messageKey, std::function<void(int)> answered) override
    {
        solvane::options::warningSheet(window, messageKey, std::move(answered));
    }
    void confirmRemoval(QWidget& window, std::function<void(int)> answered) override
    {
        solvane::options::confirmRemovalAlert(window, std::move(answered));
    }
    void setToolTipSize(double points) override { p.defaults.setDouble(solvane::shell::kToolTipsFontSizeKey, points); }
    void closed() override
    {
        if (open)
            open->close();
    }
    // The list edits OK did not store go.
    void restoreTransferList() override
    {
        if (const auto& o = p.delegate.state().OptionObj)
            p.delegate.appName = o->Transfer.image_TransferApp_Array;
    }
    // Kept in front, the main window goes back to the pop-up-menu level.
    void restoreMainLevel() override { solvane::controls::WindowUtilities::setMainWindowLevelPopUpMenu(p.delegate.windows()); }

    Parts& p;
    QWidget& main;
    std::optional<solvane::options::OptionsWindowOpen> open;
};

void Program::Parts::openOptions(solvane::options::OptionsWindow::Tab tab)
{
    // The detached setting dialogs close first.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify));
    if (shared.isModalWindowOpen)
        return;
    QWidget& main = session->window();
    OpenOptions options(*this, main);
    solvane::options::OptionsWindowHost host {.app = delegate.state(),
        .application = options,
        .isView150 = shared.isView150(),
        .transferEntries = delegate.appName};
    // The date-based counter is brought up to date before the window copies the options.
    delegate.checkdate();
    options.open.emplace(options);
    // Kept in front, the main window floats while the options are open
    // and goes back to the pop-up-menu level when they close; the options
    // window stands above it.
    solvane::controls::WindowUtilities::setMainWindowLevelFloating(delegate.windows());
    solvane::options::OptionsWindow window(std::move(host), &main);
    platform::ui::setWindowLevel(window, platform::ui::kPopUpMenuWindowLevel);
    const auto& restore = delegate.state().restoreSetting;
    options.open->holdMainWindow(solvane::options::mainWindowLimitsWhileOpen(
        main.width(), main.height(), !restore || restore->isShootingSetting));
    window.showTab(tab);
    platform::ui::execModal(window);
    // The menus name the shooting keys the options now hold.
    const auto& held = delegate.state().OptionObj;
    applyShortcutKeys(delegate.mainMenu, held ? held->Enviormental.ShortcutKey : std::nullopt);
    mainMenuChanged();
}

bool Program::Parts::finish(std::optional<std::chrono::milliseconds> bound)
{
    // The menu bar goes with the main window.
    menuBarShown = false;
    // The main window's close has handed the usage log on; a quit without
    // that close (a signal) does it here, and after the close this does nothing.
    closeUsageLog();
    for (auto id : observers)
        center.removeObserver(id);
    observers.clear();
    delegate.saveOptionJsonFile();
    // The old file stays when this write fails; what is held gives way to the defaults.
    if (!delegate.saveRestoreJsonFile())
        delegate.state().restoreSetting = solvane::settings::RestoreModal::fresh(delegate.restoreContext());
    if (!(bound ? delegate.applicationWillTerminate(*bound) : delegate.applicationWillTerminate()))
        return false;
    if (auto* bridge = delegate.appControler())
        bridge->setRoad(nullptr);
    delegate.windows().mainWindow = nullptr;
    return true;
}

std::string Program::prepare()
{
    // The interface follows the installation's language; the language file's
    // section is the installation's, English when it names none.
    const std::string languageKey = prepareProgramEntry(platform::Defaults::standard(),
        platform::folders::productPreferencesFolder() / "options.json");
    QM5LoadStrings(languageKey.c_str(), "SolvaneLang.nlf");
    solvane::settings::setTextLookup([](std::string_view key) { return HvLocalizedString(key); });
    // The About window's picture goes by the facade's key ("JP" when none).
    return solvane::bridge::getLang(GetQM5LanguageKey());
}

Program::Program(QApplication& app, std::string language) : app_(app), language_(std::move(language))
{
    // The toolkit took the whole locale from the environment; numbers are
    // written and read with a decimal point throughout (the module's value
    // texts, the grid's, the settings files), whatever the desktop's language.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationVersion(QStringLiteral(SOLVANE_SHORT_VERSION));
}

Program::~Program() = default;

void Program::start()
{
    parts_ = std::make_unique<Parts>(app_, language_);
    parts_->start();
}

bool Program::finish(std::optional<std::chrono::milliseconds> bound)
{
    return parts_->finish(bound);
}

AppDelegate& Program::delegate()
{
    return parts_->delegate;
}

panes::MainWindowSession& Program::session()
{
    return *parts_->session;
}

MainMenuBar& Program::menuBar()
{
    return *parts_->menuBar;
}

} // namespace solvane::shell
