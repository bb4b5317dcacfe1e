#include "app/mainwindow/MainWindowSession.h"
#include "app/camera/CameraWriter.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingCapability.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/panes/savedestination/view/PCSelectionVC.h"
#include "app/panes/shutter/ShutterPaneRules.h"
#include "app/utilities/RestoreFile.h"

#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/panes/settingpane/view/DialogOpener.h"
#include "app/shared/AppLog.h"

#include "app/controls/AppWindows.h"
#include "platform/ui/Alert.h"
#include "app/panes/imagequality/view/ImageSettingVC.h"
#include "app/panes/movie/view/VideoSettingVC.h"
#include "app/settings/SettingsStore.h"
#include "app/shared/AppDelegateState.h"
#include "app/shared/ValueTitles.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/utilities/StateChecks.h"
#include "app/utilities/Utilities.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "platform/defaults/Defaults.h"
#include "platform/ui/GeometryQt.h"
#include "platform/runloop/RunLoop.h"
#include "platform/runloop/WorkQueue.h"

#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"
#include <limits>

namespace solvane::panes {

// The live-view screen's host: the session's shutter pane, usage log,
// restore record and modal state.
class MainWindowSession::LiveViewHost final : public liveview::LiveViewScreenHost, public liveview::LiveViewReleaseHost {
public:
    explicit LiveViewHost(MainWindowSession& session) : s_(session) { }
    // Closing is posted: the screen that asks must not be destroyed under its own call.
    void closeLiveView() override { s_.life_.onMain([this] { s_.closeLiveView(); }); }
    // The movie button takes the shutter pane's road, with its checks (the release button has its own).
    void releaseFromLiveView() override
    {
        ShortcutState state;
        state.modalWindowOpen = s_.shell_.modalWindowOpen();
        state.failedCaptureAlertShowing = s_.app_.isCompProcShootingFailedAlertShowing;
        state.movieMode = s_.controller() && s_.controller()->movieMode();
        if (decideShortcutRelease(false, s_.app_.connectedDeviceDetails.get(), state) == ShortcutOutcome::Release)
            s_.shutter_->releaseTask().press();
        s_.window_->shutterPane().refresh();
    }
    void movieFromLiveView() override { s_.shutter_->movieShootAction(); }
    liveview::controlstate::CaptureCounters captureCounters() const override
    {
        const ShootingSession& s = s_.app_;
        return liveview::controlstate::CaptureCounters {
            s.numberofImagesTransfered, s.totalImageShouldTransfer, s.isBulbShoot, s.bulbShootDuration,
            s.intervalShootDuration};
    }
    void setExpectedImages(std::int64_t n) override { s_.app_.totalImageShouldTransfer = n; }
    void glogCountUp(int number) override { s_.shell_.countUsage(number); }
    void setLiveViewDisplayed(bool displayed) override { s_.shell_.setLiveViewDisplayed(displayed); }
    void saveRestoreSetting() override { s_.shell_.saveRestoreSetting(); }
    bool modalWindowOpen() const override { return s_.shell_.modalWindowOpen(); }
    void beep() override { QApplication::beep(); }
    // The screen's own release: the shutter-speed dialog's settings and the session's counters.
    liveview::compact::ReleaseSettings releaseSettings() const override
    {
        const ShootingSession& s = s_.app_;
        return {s.isBulbShoot, s.bulbShootDuration, s.intervalShootDuration};
    }
    void setTransferCounters(std::optional<std::int64_t> total, std::optional<std::int64_t> remaining,
        std::optional<std::int64_t> transferred) override
    {
        ShootingSession& s = s_.app_;
        s.totalImageShouldTransfer = total.value_or(s.totalImageShouldTransfer);
        s.remaningContinousImageTransfer = remaining.value_or(s.remaningContinousImageTransfer);
        s.numberofImagesTransfered = transferred.value_or(s.numberofImagesTransfered);
    }
    // A sheet on the live-view window: the main window is left as it is.
    void showWarning(const std::string& messageKey) override
    {
        controls::AppWindows windows(s_.app_);
        controls::WindowUtilities::showAlert(windows, HvLocalizedString(messageKey), std::string("Warning"),
            s_.liveWindow_.get(), platform::ui::Alert::Critical, false);
    }

private:
    MainWindowSession& s_;
};

// The shutter pane's host: the session's capability refresh, pane state and
// modal mark; the rest is the application's.
class MainWindowSession::ShutterHost final : public ShutterPaneHost {
public:
    ShutterHost(MainWindowSession& session, std::function<PaneContext()> context)
        : s_(session), context_(std::move(context))
    {
    }
    // After the photo/movie switch the settings of the new side are read
    // again, on the main thread like every refresh of the camera's model.
    void refreshSelectorCapabilities(std::shared_ptr<bridge::DeviceDetails> camera, std::function<void()> then) override
    {
        s_.shell_.refreshSelectorCapabilities(std::move(camera), std::move(then));
    }
    void afterMovieFolderSet(std::function<void()> then) override { s_.shell_.afterMovieFolderSet(std::move(then)); }
    PaneContext paneContext() override { return context_(); }
    bool modalWindowOpen() override { return s_.shell_.modalWindowOpen(); }
    void setModalWindowOpen(bool open) override { s_.shell_.setModalWindowOpen(open); }
    void setAFMenuItemChecked(bool on) override { s_.shell_.setAFMenuItemChecked(on); }
    void setMenuItemListBasedOnDeviceConnection() override { s_.shell_.setMenuItemListBasedOnDeviceConnection(); }
    void coverMainWindow(bool covered) override
    {
        s_.window_->setOverlayVisible(covered);
        if (covered)
            s_.window_->focusOverlay();
    }
    void alert(const std::string& messageKey, QWidget* window) override { s_.shell_.shootingFailedAlert(messageKey, window); }
    void sound(const std::string& file) override { s_.shell_.paneSound(file); }
    void beep() override { s_.shell_.beep(); }
    std::function<void()> handOff(const std::string& path) override { return s_.shell_.handOff(path); }
    std::uint64_t freeSpace() override { return s_.shell_.freeSpace(); }
    void closeAlertWithAutoCLose() override { s_.shell_.closeAlertWithAutoCLose(); }
    void setShootingButtonsClicked(bool clicked) override { s_.shell_.setShootingButtonsClicked(clicked); }

private:
    MainWindowSession& s_;
    std::function<PaneContext()> context_;
};

namespace {

// The application capability number of the photo/movie selector.

// The window's restorable state is kept in the program's own defaults, one
// number under each section's header title.
struct DefaultsRestorationCoder : RestorableStateCoder {
    void encodeInteger(const std::string& key, long long value) override
    {
        platform::Defaults::standard().setInt(key, value);
    }
    std::optional<long long> decodeInteger(const std::string& key) const override
    {
        constexpr auto kNone = std::numeric_limits<std::int64_t>::min();
        const std::int64_t v = platform::Defaults::standard().intValue(key, kNone);
        return v == kNone ? std::nullopt : std::optional<long long>(v);
    }
};

// The maker of each dialog class of the connection pane's table
// (PaneDialogs.def): a class without its case is a build error naming it.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::unique_ptr<QWidget> makeConnectionDialog(connection::PaneDialog dialog, const std::string& layout,
    utilities::AppState& app, settingpane::DialogContext context, const std::function<void()>& saveRestore,
    const std::function<std::unique_ptr<QWidget>(const std::string& layout)>& saveDestination)
{
    switch (dialog) {
    case connection::PaneDialog::PCSelectionVC:
        return saveDestination(layout);
    case connection::PaneDialog::ImageSettingVC:
        return imagequality::makeImageSettingDialog(layout, std::move(context), app, saveRestore);
    case connection::PaneDialog::VideoSettingVC:
        return settingpane::makeVideoSettingDialog(settingpane::videoSettingDialog(), layout, std::move(context));
    }
    return nullptr;
}
#pragma GCC diagnostic pop

} // namespace

// The window's status handlers reach the session's loops and the shell.
class MainWindowSession::StatusHost : public MainWindowStatus::Host {
public:
    explicit StatusHost(MainWindowSession& s) : s_(s) { }
    void onMain(std::function<void()> task) override { s_.life_.onMain(std::move(task)); }
    void onBackground(std::function<void()> task) override { s_.life_.onBackground(std::move(task)); }
    void post(const std::string& name) override { platform::NotificationCenter::defaultCenter().post(name); }
    void warn(const std::string& key) override
    {
        s_.shell_.shootingFailedAlert(key, s_.window_.get());
    }
    void cancelAppMenuList() override { s_.shell_.cancelAppMenuList(); }
    bool isDisconnectedCalled() override { return s_.shell_.isDisconnectedCalled(); }
    std::size_t deviceCount() override
    {
        auto* c = s_.controller();
        return c ? c->devices().size() : std::size_t(0);
    }
    void refreshCapability(std::shared_ptr<bridge::DeviceDetails> d, std::int32_t id) override
    {
        s_.shell_.refreshCapability(std::move(d), id);
    }
    void updateSkinToneBalance() override { s_.shell_.updateSkinToneBalance(); }
    bool modalWindowOpen() override { return s_.shell_.modalWindowOpen(); }
    void setBottomBarFocus(bool modal) override { s_.window_->setBottomBarFocus(modal); }
    bool cardSlotEmpty() override { return utilities::checkisCardSlotEmpty(s_.app_); }

private:
    MainWindowSession& s_;
};

// The connection pane's host: the session's live-view window, title and
// dialogs, and the application's modal mark and disconnection.
class MainWindowSession::ConnectionHost final : public connection::ConnectionPaneHost {
public:
    ConnectionHost(MainWindowSession& session, chooser::DeviceSelectionHost& chooser, std::string title)
        : chooser(chooser), s_(session), title_(std::move(title))
    {
    }
    void disconnectCurrentDevice() override { s_.shell_.disconnectCurrentDevice(); }
    void closeLiveViewWindow() override { s_.life_.onMain([this] { s_.closeLiveView(); }); }
    bool modalWindowOpen() override { return s_.shell_.modalWindowOpen(); }
    void setModalWindowOpen(bool open) override { s_.shell_.setModalWindowOpen(open); }
    void setShootingButtonsClicked(bool clicked) override { s_.shell_.setShootingButtonsClicked(clicked); }
    void reapplyMovieFolder() override { s_.shell_.setVedioPath(); }
    void setWindowTitle(const std::string& t) override
    {
        if (s_.window_)
            s_.window_->setWindowTitle(QString::fromStdString(t.empty() ? title_ : t));
    }
    void saveRestoreJsonFile() override { s_.shell_.saveRestoreSetting(); }
    // Its dialogs write on the connected camera's road, as the grid's do.
    std::unique_ptr<QWidget> makeDialog(connection::PaneDialog dialog, const std::string& layout) override
    {
        return makeConnectionDialog(dialog, layout, s_.app_, s_.connectionDialogContext(),
            [this] { s_.shell_.saveRestoreSetting(); },
            [this, dialog](const std::string& at) { return s_.saveDestinationDialog(connection::dialogClassName(dialog), at); });
    }

    chooser::DeviceSelectionHost& chooser;

private:
    MainWindowSession& s_;
    std::string title_;
};

// The detached windows' host: the session's main window and camera.
class MainWindowSession::DetachedHost final : public DetachedWindowHost {
public:
    explicit DetachedHost(MainWindowSession& s) : s_(s), camera_(s.cameraGetter()) { }
    QWidget* mainWindow() override { return s_.window_.get(); }
    std::shared_ptr<bridge::DeviceDetails> camera() override { return camera_(); }
    bool focusShiftPopUpShowing() override { return s_.detachedFlags_.isFocusShiftPopUpShowing; }

private:
    MainWindowSession& s_;
    std::function<std::shared_ptr<bridge::DeviceDetails>()> camera_;
};

// What the shutter pane's view reads as it refreshes: the connected camera
// while this session lives, the controller's and the session's facts for the
// information line, the autofocus state and the language file's texts.
class MainWindowSession::PaneSources final : public ShutterPaneView::Sources {
public:
    explicit PaneSources(MainWindowSession& s)
        : s_(s)
        , camera_(s.cameraGetter())
    {
    }
    std::shared_ptr<DeviceDetails> camera() override { return camera_(); }
    InfoContext info() override
    {
        InfoContext ctx;
        auto* c = s_.controller();
        ctx.hasController = c != nullptr;
        if (c) {
            ctx.deviceCount = c->devices().size();
            ctx.flickerShutter = c->flickerReductionShuuterCurrentvalue();
            ctx.pane.movieMode = c->movieMode();
        }
        // Without a facade the photo/movie selector cannot be used.
        ctx.pane.liveViewSelectorAvailable
            = c && utilities::checkCapability(s_.app_, c->mapCapValue(bridge::setting::LiveViewSelector));
        ctx.pane.liveViewSpotWBGoing = utilities::checkisLiveViewSpotWBGoing(s_.app_);
        ctx.pane.fullLayout = !hasAppDelegate() || HalvoUIManagerTitles::checkFullSupported();
        ctx.pane.liveViewDisplayed = s_.liveViewShown();
        ctx.pane.view150 = s_.view150_;
        ctx.numberofImagesTransfered = s_.app_.numberofImagesTransfered;
        ctx.aperturePrefix = s_.app_.services().localizedString("IDS_SHUTTERPANEVIEWCONTROLLER_F");
        ctx.isoPrefix = s_.app_.services().localizedString("IDS_SHUTTERPANEVIEWCONTROLLER_ISO");
        return ctx;
    }
    int autofocus() override { return getAutofocus(s_.app_.connectedDeviceDetails.get()); }
    std::string localized(std::string_view key) override { return HvLocalizedString(key); }

private:
    MainWindowSession& s_;
    std::function<std::shared_ptr<DeviceDetails>()> camera_;
};

// The shutter-speed dialog's hand-over: the shutter pane's bulb release,
// the restore record, the undo lists, the camera's road and the usage log.
// The dialogs end with the grid, which ends before the session.
class MainWindowSession::BulbHost final : public shutteraperture::BulbHandOver {
public:
    explicit BulbHost(MainWindowSession& s) : s_(s) { }
    void setBulbShoot(bool bulb) override { s_.app_.isBulbShoot = bulb; }
    bool isBulbShoot() const override { return s_.app_.isBulbShoot; }
    void setBulbDuration(std::uint32_t seconds) override { s_.app_.bulbShootDuration = seconds; }
    void storeRestore(std::int64_t minutes, std::int64_t seconds) override
    {
        if (s_.app_.restoreSetting) {
            s_.app_.restoreSetting->bulbMinute = minutes;
            s_.app_.restoreSetting->bulbSecond = seconds;
        }
    }
    void registerUndo(std::int32_t setting, std::int32_t seconds, const std::string& notification) override
    {
        s_.app_.undoRedo.clearRedoStack();
        s_.app_.undoRedo.registerUndoRedo(setting, seconds, notification);
    }
    // The flicker-reduction speed moves on the camera's road, so it never
    // overtakes a shutter write queued before it.
    void moveFlicker(shutteraperture::FlickerMove m,
        std::function<void(const bridge::HvTROVStringStep&)> readBack) override
    {
        constexpr std::int32_t kFlicker = bridge::setting::FlickerReductionShutterSpeed;
        // A move by steps, not a value: the write is the camera's step call,
        // read back in its turn. Neither the road nor the dialog registers an
        // undo entry, and the redo list stays. Without the bridge only the
        // step call is left out: the read-back, refresh and post still run.
        const bool step = s_.controller() != nullptr;
        auto read = std::make_shared<std::optional<bridge::HvTROVStringStep>>();
        auto w = camera::callAndReadBack(
            kFlicker,
            [m, step](camera::CameraWriter& camera) {
                return step && camera::writeStringStep(camera, kFlicker, m.steps, m.direction);
            },
            [read](camera::CameraWriter& camera) { *read = camera.getStringStepCapability(kFlicker); });
        w.postUpdate = true; // as the step it was: the panes take the new speed
        w.refresh = [read, readBack = std::move(readBack)] {
            if (*read)
                readBack(**read);
        };
        s_.camera_.submit(std::move(w));
    }
    void countUsage(std::int32_t feature) override { s_.shell_.countUsage(feature); }

private:
    MainWindowSession& s_;
};

// The shooting-settings pane's host: the session's bridge facts, the shell's
// modal state and usage log, the shutter pane's bulb mark.
class MainWindowSession::GridHost final : public shootingsettings::ShootingSettingsPaneHost {
public:
    explicit GridHost(MainWindowSession& s) : s_(s) { }
    bool hasController() override { return s_.controller() != nullptr; }
    std::optional<std::string> flickerShutter() override
    {
        auto* c = s_.controller();
        return c ? std::optional<std::string>(c->flickerReductionShuuterCurrentvalue()) : std::nullopt;
    }
    bridge::HvTROVSpecialShootingInfo specialShootingPlan(std::int32_t mode) override
    {
        auto* c = s_.controller();
        return c ? c->getSpecialShootingSettingInfo(mode) : bridge::HvTROVSpecialShootingInfo {};
    }
    void leaveMovieMode() override
    {
        if (auto* c = s_.controller())
            c->setMovieMode(false);
    }
    bool modalWindowOpen() override { return s_.shell_.modalWindowOpen(); }
    bool liveViewDisplayed() override { return s_.shell_.liveViewDisplayed(); }
    void countUsage(std::int32_t feature) override { s_.shell_.countUsage(feature); }
    bool shootingButtonsClicked() override { return s_.shell_.shootingButtonsClicked(); }
    void setShootingButtonsClicked(bool clicked) override { s_.shell_.setShootingButtonsClicked(clicked); }
    bool allows(std::int32_t number, std::uint32_t operation) override
    {
        return shootingsettings::facadeAllows(s_.controller(), number, operation);
    }
    bool fullSupport() override { return !hasAppDelegate() || HalvoUIManagerTitles::checkFullSupported(); }
    void setBulbShoot(bool bulb) override { s_.bulbHandOver().setBulbShoot(bulb); }
    void beep() override { QApplication::beep(); }
    void setFocusShiftPopUpShowing(bool showing) override { s_.setFocusShiftPopUpShowing(showing); }

private:
    MainWindowSession& s_;
};

MainWindowSession::MainWindowSession(utilities::AppState& app, SessionShell& shell, camera::CameraLink& camera,
    SessionCameraWork work, bool view150, std::string title,
    chooser::DeviceSelectionHost* connectionChooser)
    : app_(app)
    , shell_(shell)
    , camera_(camera)
    , work_(work)
    , view150_(view150)
    , bulbHost_(std::make_unique<BulbHost>(*this))
    , gridHost_(std::make_unique<GridHost>(*this))
{
    paneSources_ = std::make_unique<PaneSources>(*this);
    MainWindowController::Restore restore;
    std::optional<platform::ui::Rect> frameKey;
    if (const auto& r = app_.restoreSetting) {
        restore.isMute = r->isMute;
        restore.isBottomArrow = r->isBottomArrow;
        if (r->frameKey.width > 0)
            frameKey = platform::ui::Rect {r->frameKey.x, r->frameKey.y, r->frameKey.width, r->frameKey.height};
        restore.frameKey = frameKey;
        restore.oldFrmae = platform::ui::Rect {r->oldFrmae.x, r->oldFrmae.y, r->oldFrmae.width, r->oldFrmae.height};
    }
    // Made here: its camera watches the session's life, which is made last.
    detachedHost_ = std::make_unique<DetachedHost>(*this);
    detached_.emplace(DetachedWindowContext {.host = *detachedHost_, .flags = &detachedFlags_, .console = app_.console});
    if (connectionChooser)
        connectionHost_ = std::make_unique<ConnectionHost>(*this, *connectionChooser, title);
    window_ = std::make_unique<MainWindowController>(
        view150, *paneSources_, restore, title, static_cast<MainWindowOwner&>(*this));
    if (shootingSettings_)
        shootingSettings_->controller().viewDidLoad();
    window_->restoreState(DefaultsRestorationCoder());
    if (frameKey)
        window_->restoreFrame(*frameKey);
    restoring_ = false;
    shutterHost_ = std::make_unique<ShutterHost>(*this, [this] { return paneSources_->info().pane; });
    shutter_ = std::make_unique<ShutterPaneController>(app_, camera_, work_.shutter, window_->shutterPane(), *shutterHost_, *detached_);
    shutter_->viewDidLoad();
    window_->shutterPane().onLiveView = [this] {
        // The pane's buttons keep the keyboard focus from the grid.
        shell_.setShootingButtonsClicked(false);
        // After the press: the button takes no focus, so the window keeps it
        // itself and a grid cell's keys stop acting.
        life_.onMain([this] {
            if (QWidget* focus = window_->focusWidget())
                focus->clearFocus();
        });
        toggleLiveView();
    };
    window_->shutterPane().refresh();
    const auto mute = [this] {
        return app_.restoreSetting ? std::optional<bool>(app_.restoreSetting->isMute) : std::nullopt;
    };
    statusHost_ = std::make_unique<StatusHost>(*this);
    status_ = std::make_unique<MainWindowStatus>(app_, *statusHost_);
    status_->observe(life_);
    status_->observeRecording(recordingLife_);
    // Both queued: the camera record is read as the loop reaches them.
    life_.observe(std::string(Constants::updateUINotif), [this, mute](const auto&) {
        life_.onMain([this, mute] { window_->enableandDisableBootomUI(app_.connectedDeviceDetails.get(), mute()); });
    });
    // The menu's mute item keeps its choice in the record; the button shows
    // it. Without a record the sound is on, the menu's mark as well.
    life_.observe(std::string(Constants::muteSoundNotification), [this](const auto&) {
        if (tellingMute_)
            return;
        if (app_.restoreSetting) {
            window_->checkMuteSound(app_.restoreSetting->isMute);
            return;
        }
        window_->checkMuteSound(false);
        shell_.muteChanged(false);
    });
    life_.observe(std::string(Constants::iconConnectionNotif), [this](const auto&) {
        life_.onMain([this] {
            window_->iconConnectionDisplay(app_.connectedDeviceDetails != nullptr);
            shell_.showStatusIcon(window_->statusIcon());
        });
    });
    life_.observe(std::string(Constants::iconDisconnectNotif), [this](const auto&) {
        window_->iconDisconnectionDisplay();
        shell_.showStatusIcon(window_->statusIcon());
    });
    life_.observe(std::string(Constants::iconIntervalNotif), [this](const auto&) {
        window_->iconIntervalDisplay();
        shell_.showStatusIcon(window_->statusIcon());
    });
    // The user closed the live-view window; a close the session asked for ends it itself.
    // Not under the window's own close: the end may destroy it. The opening is
    // read now, so that a window opened meanwhile is not ended with it.
    life_.observe(std::string(Constants::liveViewWindowCloseNotify), [this](const auto&) {
        if (!closingLiveView_)
            life_.onMain([this, opening = liveViewOpenings_] { endLiveViewAfterItsWork(opening); });
    });
}

MainWindowSession::~MainWindowSession() { endLiveView(); }

QWidget* MainWindowSession::connectionSettingsPane(QWidget* stack)
{
    if (!connectionHost_)
        return nullptr;
    connection_ = new connection::ConnectionSettingsPaneViewController(
        view150_, {connectionHost_->chooser, *connectionHost_, camera_}, *detached_, stack);
    return connection_;
}

QWidget* MainWindowSession::shootingSettingsPane(QWidget* stack)
{
    // The pane a reload replaces stops observing as it goes, and lowers the reload's mark.
    if (shootingSettings_ && app_.reloadMainWindowcalled) {
        applog::info("reloadMainWindowcalled false -------");
        app_.reloadMainWindowcalled = false;
    }
    shootingSettings_.reset();
    shootingSettings_ = std::make_unique<shootingsettings::ShootingSettingsPane>(app_, *gridHost_, camera_,
        view150_, stack, *detached_, bulbHandOver());
    // Made anew for a window already open (its reload): it starts as the first one did.
    if (window_)
        shootingSettings_->controller().viewDidLoad();
    return &shootingSettings_->view();
}

void MainWindowSession::restorableStateChanged()
{
    // The sections fold into place while the window is made and restored:
    // that is no change to keep.
    if (restoring_ || restorableStatePending_)
        return;
    // Marked now, saved on the loop's next turn: a fold sets the section's
    // new state once it is done, and several marks make one save.
    restorableStatePending_ = true;
    life_.onMain([this] {
        restorableStatePending_ = false;
        DefaultsRestorationCoder coder;
        window_->encodeRestorableState(coder);
    });
}

void MainWindowSession::muteChanged(bool mute)
{
    if (app_.restoreSetting)
        app_.restoreSetting->isMute = mute;
    shell_.muteChanged(mute);
    // The panes whose buttons sound follow it; the button itself already
    // shows the click, which a missing record must not undo.
    tellingMute_ = true;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::muteSoundNotification));
    tellingMute_ = false;
}

void MainWindowSession::setRestoreOldFrame(const platform::ui::Rect& f)
{
    if (app_.restoreSetting)
        app_.restoreSetting->oldFrmae = {f.minX(), f.minY(), f.width(), f.height()};
}

FoldFlags MainWindowSession::foldFlags()
{
    FoldFlags flags;
    if (const auto& r = app_.restoreSetting)
        flags = {r->isBottomArrow, r->isConnectionPane, r->isShootingSetting};
    return flags;
}

bool MainWindowSession::shootingGoing() { return utilities::shootingGoing(app_); }

void MainWindowSession::closing()
{
    // The quit turns the run loop while it ends; nothing it posts may reach
    // the closed window. The recording events still keep the camera record,
    // whose movie flags the quit waits on before it frees the module.
    life_.stopObserving();
    if (app_.restoreSetting) {
        // The frame the next session opens from, read as it is placed.
        const platform::ui::Rect f = platform::ui::frameOf(*window_);
        app_.restoreSetting->frameKey = {f.minX(), f.minY(), f.width(), f.height()};
        app_.restoreSetting->isBottomArrow = window_->isFolded();
        app_.restoreSetting->isMute = window_->isMute();
    }
}

void MainWindowSession::closed()
{
    // Quitting: the screen ends at once, and its end leaves spot white balance.
    endLiveView();
    // The pane leaves the screen with the window, before the settings files are written.
    shutter_->viewWillDisappear();
    shell_.terminate();
}

void MainWindowSession::toggleLiveView()
{
    // The screen's own mark decides: a window it has not marked shown is
    // neither closed nor opened a second time. A shown screen is asked to
    // close, as everyone who listens for that hears.
    if (shell_.liveViewDisplayed())
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewCloseNotify));
    else if (app_.connectedDeviceDetails && !liveViewShown() && !QApplication::activeModalWidget())
        openLiveView();
    // Every press ends with the pane's full refresh, which sets the button from the state that holds.
    shutter_->updateUI();
}

void MainWindowSession::closeShownLiveView()
{
    closeLiveView();
    shutter_->updateUI();
}

void MainWindowSession::liveViewMenuAction()
{
    if (liveViewShown()) {
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewCloseNotify));
        return;
    }
    const auto& d = app_.connectedDeviceDetails;
    if (!d || !d->isDeviceFullSupported || QApplication::activeModalWidget())
        return;
    openLiveView();
}

void MainWindowSession::openLiveView()
{
    endLiveView(); // a closed window whose end still waits
    ++liveViewOpenings_;
    liveWindow_ = std::make_unique<liveview::LiveViewWindowController>(view150_, window_.get());
    liveWindow_->setpopUpLiveViewWindowLevel();
    // The frame the last window left in the restore record, then fitted to the screen.
    if (const auto& r = app_.restoreSetting; r && r->lVFrameKey.width > 0 && r->lVFrameKey.height > 0)
        platform::ui::setFrame(*liveWindow_,
            platform::ui::Rect(r->lVFrameKey.x, r->lVFrameKey.y, r->lVFrameKey.width, r->lVFrameKey.height));
    liveWindow_->setUpLiveVIewFrame();
    shell_.liveViewWindowMade(*liveWindow_);
    if (!liveHost_)
        liveHost_ = std::make_unique<LiveViewHost>(*this);
    liveScreen_ = std::make_unique<liveview::LiveViewScreen>(*liveWindow_, *liveHost_, camera_, work_.liveView,
        cameraGetter(), &app_);
    liveScreen_->setReleaseHost(liveHost_.get());
    // Set-up restores the display switches and full screen, counts the opening and starts live view.
    liveScreen_->viewDidLoad();
    liveWindow_->show();
}

shutteraperture::BulbHandOver& MainWindowSession::bulbHandOver() { return *bulbHost_; }

settingpane::DialogContext MainWindowSession::connectionDialogContext()
{
    return settingpane::dialogContextOf(
        app_, [this] { return controller() && controller()->movieMode(); }, camera_);
}

// The save-destination dialog's links: the restore record and the movie
// save path follow the value the camera read back.
class MainWindowSession::SaveDestinationRecord final : public settingpane::SaveDestinationLinks {
public:
    explicit SaveDestinationRecord(MainWindowSession& s) : s_(s) { }
    void stored(std::int32_t readBack) override
    {
        if (s_.app_.restoreSetting && settingpane::keepsInRestoreRecord(readBack))
            s_.app_.restoreSetting->saveDestinationSetting = readBack;
        s_.shell_.setVedioPath();
    }

private:
    MainWindowSession& s_;
};

std::unique_ptr<QWidget> MainWindowSession::saveDestinationDialog(std::string_view dialogClass, const std::string& layout)
{
    if (dialogClass != settingpane::saveDestinationDialog().className)
        return nullptr;
    return settingpane::makeSaveDestinationDialog(
        layout, connectionDialogContext(), std::make_shared<SaveDestinationRecord>(*this));
}

std::function<std::shared_ptr<bridge::DeviceDetails>()> MainWindowSession::cameraGetter() const
{
    return [this, alive = life_.watch()]() -> std::shared_ptr<bridge::DeviceDetails> {
        return alive() ? app_.connectedDeviceDetails : nullptr;
    };
}

bool MainWindowSession::liveViewShown() const { return liveWindow_ && liveWindow_->isVisible(); }

void MainWindowSession::closeLiveView()
{
    if (!liveScreen_)
        return;
    // The window's own close, as the user's: it stops live view, keeps the
    // full-screen flag and leaves full screen before the screen ends.
    if (liveWindow_->isVisible()) {
        closingLiveView_ = true;
        liveWindow_->closeWindow();
        closingLiveView_ = false;
    }
    endLiveViewAfterItsWork(liveViewOpenings_);
}

void MainWindowSession::endLiveViewAfterItsWork(std::uint64_t opening)
{
    // What the close queued on the camera's road (spot white balance off)
    // runs only while the screen lives: the screen ends behind it.
    // Only that opening's screen: a new one may have opened meanwhile.
    auto end = [this, opening] {
        if (liveViewOpenings_ == opening)
            endLiveView();
    };
    // Without a camera's road it ends at once.
    camera_.submit(camera::AfterQueued {[alive = life_.watch(), end] {
        if (alive())
            end();
    }});
}

void MainWindowSession::endLiveView()
{
    if (!liveScreen_)
        return;
    // The next window opens where this one was.
    if (app_.restoreSetting) {
        const auto f = platform::ui::frameOf(*liveWindow_);
        app_.restoreSetting->lVFrameKey = {f.minX(), f.minY(), f.width(), f.height()};
    }
    // Hidden while the screen still exists: it keeps its display switches in the restore record.
    // A window that took its own close has taken the live view off already.
    const bool closedByItself = !liveWindow_->isVisible();
    liveWindow_->hide();
    liveScreen_.reset();
    if (!closedByItself)
        shell_.setLiveViewDisplayed(false);
    liveWindow_.reset();
    // The camera's live view is stopped off the main thread; nothing of the
    // screen is needed for it, and the controller waits for it before it ends.
    if (auto* c = controller())
        c->stopLiveViewInBackground();
    if (auto d = app_.connectedDeviceDetails) {
        d->edit().liveView().iSLiveViewStatusON = false;
        d->edit().liveView().m_LVTimeCodeString = std::make_shared<std::string>();
        d->edit().liveView().m_LVTimeCodeStatus = 0;
        d->edit().liveView().m_LVMovieRemainTimeMSec = std::make_shared<std::string>();
    }
    window_->shutterPane().refresh();
}

} // namespace solvane::panes
