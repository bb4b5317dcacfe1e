#include "app/panes/shutter/ShutterPaneController.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include "app/bridge/TrovNotifications.h"
#include "app/controls/AppWindows.h"
#include "app/shared/ErrorContants.h"
#include "app/utilities/Sounds.h"
#include "app/utilities/StateChecks.h"
#include "app/utilities/Utilities.h"

#include "platform/runloop/RunLoop.h"
#include "platform/runloop/WorkQueue.h"

#include <QApplication>
#include <QPushButton>

#include "app/shared/Constants.h"
#include <filesystem>
#include <future>

namespace solvane::panes {

ShutterPaneController::ShutterPaneController(utilities::AppState& app, camera::CameraLink& camera,
    camera::ShutterCamera* controller, ShutterPaneView& view, ShutterPaneHost& host,
    DetachedWindowContext detached)
    : BaseViewController(view, std::move(detached))
    , app_(app)
    , camera_(camera)
    , controller_(controller)
    , view_(view)
    , host_(host)
    , release_(*this)
    , events_(*this)
    , movie_(*this)
    , actions_(*this)
    , timer_(
          [](std::chrono::milliseconds interval, std::function<void()> tick) {
              auto timer = platform::RunLoop::main().addRepeatingTimer(interval, std::move(tick));
              return std::function<void()>([timer]() mutable { timer.cancel(); });
          },
          *this)
{
    auto datum = [](const platform::Notification& n) {
        const auto* v = n.find<std::uint64_t>(bridge::kDataKey);
        return v ? *v : std::uint64_t(0);
    };
    // A setting dialog going away may change what the buttons allow.
    onDetachedWindowWillClose([this] { disableAllControls(); });
    view_.onRelease = [this] { release_.press(); };
    hotKeyFacility_ = HotKeyFacility::x11();
    systemWide_ = hotKeyFacility_->available();
    if (!systemWide_)
        hotKeyFacility_ = HotKeyFacility::application(view_);
    hotKeys_ = std::make_unique<ShootingHotKeys>(*hotKeyFacility_);
    // The hot keys go through the same entries as the menu's notifications.
    hotKeys_->onRelease = [this] { photoShootAction(); };
    hotKeys_->onAF = [this] { aFShootAction(); };
    hotKeys_->onMovie = [this] { startMovieShortcutAction(); };
    const auto shortcuts = [this] {
        return app_.OptionObj ? app_.OptionObj->Enviormental.ShortcutKey : std::nullopt;
    };
    hotKeys_->shortcutKeyDown(shortcuts());
    observe(Constants::updateUINotif, [this](const auto&) { updateUI(); });
    observe(Constants::shortcutKeyUpdateNotif, [this, shortcuts](const auto&) { hotKeys_->shortcutKeyDown(shortcuts()); });
    observe(Constants::shortcutKeyRemoveNotif, [this](const auto&) { hotKeys_->shortCutKeyRemove(); });
    observe(Constants::captureCompleteEvent, [this, datum](const auto& n) { events_.captureComplete(datum(n)); });
    observe(std::string(Constants::imageSavedEvent), [this](const platform::Notification& n) {
        const auto* path = n.find<std::string>(bridge::kDataKey);
        // The module names the file; only its last component is ours to use.
        events_.imageSaved(path ? std::filesystem::path(*path).filename().string() : std::string());
    });
    observe(Constants::storageFullImageNotSavedEvent, [this](const auto&) { events_.storageFull(); });
    observe(Constants::acquireFailedImageNotSavedEvent, [this](const auto&) { imageTransferFailed(); });
    observe(Constants::changeSaveDestinationEvent, [this, datum](const auto& n) { changeSaveDestination(datum(n)); });
    observe(Constants::addImageInCardEvent, [this](const auto&) { events_.addImageInCard(); });
    observe(Constants::openCaptureCompleteEvent, [this, datum](const auto& n) { events_.openCaptureComplete(datum(n)); });
    for (std::string_view name : {Constants::deviceConnectionNotif, Constants::disConnectDeviceNotif, Constants::batteryStatusNotif})
        observe(name, [this](const auto&) { batteryUI(); });
    observe(Constants::AFShortcutKeyActionNotif, [this](const auto&) { aFShootAction(); });
    observe(Constants::photoShortcutKeyActionNotif, [this](const auto&) { photoShootAction(); });
    observe(Constants::MoviewshortcutKeyActionNotif, [this](const auto&) { movieShootAction(); });
    observe(std::string(Constants::asyncShootingFailedNotif), [this](const platform::Notification& n) {
        const auto* code = n.find<std::int32_t>(bridge::kDataKey);
        events_.shootingFailed(code ? *code : 0);
    });
    observe(Constants::timerShootingNotif, [this](const auto&) { updateBarUI(); });
    observe(Constants::firstCaptureCompleteEvent, [this](const auto&) { events_.firstCaptureComplete(); });
    // The About panel, the options window and the reading of a settings file
    // announce themselves opening and closing.
    observe(Constants::about_option_DisplayNotif,
        [this](const auto&) { postToMain([this] { host_.coverMainWindow(host_.modalWindowOpen()); }); });
    // Movie recording changing, and spot white balance starting or ending, re-decide the buttons.
    // Both end with the movie button's images for the state that holds now.
    observe(Constants::update_ShutterPaneUIMovieRecordingNotif, [this](const auto&) {
        disableAllControls();
        view_.setmovieButton();
    });
    observe(Constants::Live_View_SpotWBONNotif, [this](const auto&) {
        postToMain([this] {
            disableAllControls();
            view_.setmovieButton();
        });
    });
    observe(Constants::live_View_DataToMainUINotif, [this](const auto&) { postToMain([this] { setVideoRemainingTimerUI(); }); });
    observe(Constants::liveViewStateChangedNotif, [this, datum](const auto& n) { liveViewStateChanged(datum(n)); });
    observe(Constants::mainAFButtonActionNotif, [this](const auto&) { onlyAFAction(); });
    view_.onMovie = [this] { movie_.press(); };
    // The pane's buttons keep the keyboard focus from the grid; the pause
    // button does nothing else.
    view_.onStop = [this] {
        host_.setShootingButtonsClicked(false);
        actions_.stop();
    };
    view_.onPause = [this] { host_.setShootingButtonsClicked(false); };
    view_.onAF = [this] {
        // A click while a shooting runs leaves everything, the setting dialogs too.
        if (host_.modalWindowOpen() || shootingGoingOutsideMirrorUp(app_.connectedDeviceDetails.get()))
            return;
        *app_.console << "AF Click by shortcutkey\n";
        postClosePopUp();
        // An accepted click shows the new choice; nothing else of the pane changes.
        if (setAutofocusFromButton(app_.connectedDeviceDetails.get(), view_.afOn()))
            view_.syncAutofocus();
    };
    view_.onSelectMode = [this](int index) {
        host_.setShootingButtonsClicked(false);
        actions_.selectMode(index);
    };
    view_.onImageCounter = [this] { updateImageCounter(); };
    view_.onAutofocusShown = [this](bool on) { host_.setAFMenuItemChecked(on); };
    view_.onMovieTimer = [this](bool start, DeviceDetails* camera) {
        if (start) {
            timer_.start();
            return;
        }
        timer_.stop();
        if (camera)
            camera->edit().movie().movieRecordingTimeOnMainControl = 0;
        postNotification(std::string(Constants::liveViewRecInfoUINotif));
    };
    // Loaded: the timed-shooting status as the flags have it, with its icons.
    checkIntervalTimeShooting();
}

void ShutterPaneController::showRecordingLabels(const MovieRecordingTimer::Labels& labels)
{
    view_.showRecordingTime(labels.info, labels.remaining, labels.slotIcon);
    postNotification(std::string(Constants::liveViewRecInfoUINotif));
}

void ShutterPaneController::shortcutRelease(bool autofocus)
{
    host_.setShootingButtonsClicked(false);
    ShortcutState state;
    state.modalWindowOpen = host_.modalWindowOpen();
    state.failedCaptureAlertShowing = app_.isCompProcShootingFailedAlertShowing;
    state.movieMode = movieMode();
    state.afButtonEnabled = view_.afEnabled();
    auto d = app_.connectedDeviceDetails;
    switch (decideShortcutRelease(autofocus, d.get(), state)) {
    case ShortcutOutcome::Ignore:
        return;
    case ShortcutOutcome::Beep:
        host_.beep();
        return;
    case ShortcutOutcome::Stop:
        actions_.stop();
        return;
    case ShortcutOutcome::Release:
        break;
    }
    // The choice stays after the release: on after the AF entry, off after the plain one.
    d->edit().focus().iSAutoFoucsEnabled = autofocus ? 1 : 0;
    release_.press();
    postToMain([this] { view_.syncAutofocus(); });
}

void ShutterPaneController::movieShootAction()
{
    host_.setShootingButtonsClicked(false);
    if (host_.modalWindowOpen()) {
        host_.beep();
        return;
    }
    // The movie press itself tells a camera in photo mode what to do.
    movie_.press();
}

void ShutterPaneController::startMovieShortcutAction()
{
    // The hot key acts only where the movie button could be pressed.
    if (view_.movieEnabled() && movieMode())
        movieShootAction();
}

void ShutterPaneController::onlyAFAction()
{
    postToMain([this] {
        if (view_.afEnabled())
            view_.switchAF();
    });
}

void ShutterPaneController::liveViewStateChanged(std::uint64_t state)
{
    // The camera turned live view on by itself: open the window; never close it here.
    auto d = app_.connectedDeviceDetails;
    if (state != 1 || !d || !d->isDeviceFullSupported)
        return;
    postToMain([this] {
        if (view_.liveViewEnabled() && !host_.paneContext().liveViewDisplayed && view_.onLiveView)
            view_.onLiveView();
    });
}

void ShutterPaneController::setVideoRemainingTimerUI()
{
    const auto d = app_.connectedDeviceDetails;
    if (d && movieMode() && host_.paneContext().liveViewDisplayed && !anyShootingGoing(d.get()))
        updateInfoLabel();
}

void ShutterPaneController::imageTransferFailed()
{
    postToMain([this] { showWarning("IDS_WARNING_TRANSFER_FILE_FAILED"); });
}

void ShutterPaneController::changeSaveDestination(std::uint64_t reason)
{
    fallBackToPictures(reason == 1 ? "IDS_WARNING_FILE_TRANSFER_PATH_TOO_LONG_MAC"
                                   : "IDS_WARNING_TRANSFER_LOCATION_NOT_FOUND_MAC");
}

bool ShutterPaneController::movieMode()
{
    auto* c = controller_;
    return c && c->movieMode();
}

void ShutterPaneController::postToMain(std::function<void()> task) { life_.onMain(std::move(task)); }

namespace {

// The facade and the application's state outlive the pane; the hand-off is
// the pane's, for what the main thread must do. Made on the main thread, it
// keeps the camera connected then: the main thread replaces the state's model
// while the task runs on its queue.
class FacadeCamera final : public ShootingCamera {
public:
    FacadeCamera(camera::ShutterCamera* c, utilities::AppState& app, std::function<void(std::function<void()>)> toMain)
        : c_(c), app_(app), camera_(app.connectedDeviceDetails), toMain_(std::move(toMain))
    {
    }
    std::shared_ptr<DeviceDetails> connectedDeviceDetails() override { return camera_; }
    std::shared_ptr<DeviceDetails> currentDeviceDetails() override
    {
        if (platform::RunLoop::isMainThread())
            return app_.connectedDeviceDetails;
        // The main thread replaces the state's model, so it is read there. A
        // pane gone drops the question unanswered: no camera then.
        auto asked = std::make_shared<std::promise<std::shared_ptr<DeviceDetails>>>();
        auto answer = asked->get_future();
        toMain_([asked, &app = app_] { asked->set_value(app.connectedDeviceDetails); });
        try {
            if (answer.wait_for(kMainAnswerWait) == std::future_status::ready)
                return answer.get();
        } catch (const std::future_error&) {
        }
        return nullptr;
    }
    std::int32_t unsignedIntCapability(std::int32_t number) override
    {
        return c_ ? c_->getUnsignedIntCapability(number) : -1;
    }
    bool startShooting(const bridge::ShootingInfo& request) override { return c_ && c_->startShooting(request, true); }
    void countUsage(std::int32_t number) override
    {
        if (c_)
            c_->usageCount(number, "");
    }
    std::int32_t remainingShootCount() override { return c_ ? c_->getRemaingShootCount() : 0; }
    int autofocus() override
    {
        if (platform::RunLoop::isMainThread())
            return getAutofocus(app_.connectedDeviceDetails.get());
        // The release task asks from its queue: it gets the answer, and the main
        // thread, the model's writer, clears the choice of a lens that cannot focus.
        toMain_([&app = app_] { getAutofocus(app.connectedDeviceDetails.get()); });
        return autofocusChoice(camera_.get());
    }
    void cancelShooting() override
    {
        if (c_)
            c_->cancelShooting(true);
    }
    bool setLiveViewSelector(camera::CameraWriter* writer, std::int32_t index) override
    {
        // The answer is written by the switch itself.
        const bool accepted
            = c_ && writer && camera::writeValue(*writer, bridge::setting::LiveViewSelector, camera::ValueKind::enumIndex, index);
        if (accepted)
            c_->setMovieMode(c_->checkCameraMode());
        return accepted;
    }
    std::int32_t liveViewSelectorIndex() override
    {
        return c_ ? c_->liveViewSelector() : -1;
    }
    std::int32_t startRecording() override { return c_ ? c_->StartRecording() : -1; }
    void stopRecording() override
    {
        if (c_)
            c_->StopRecording();
    }

private:
    // A main thread that answers nothing this long is taken as no camera.
    static constexpr std::chrono::seconds kMainAnswerWait {30};
    camera::ShutterCamera* c_;
    utilities::AppState& app_;
    std::shared_ptr<DeviceDetails> camera_;
    std::function<void(std::function<void()>)> toMain_;
};

} // namespace

std::shared_ptr<ShootingCamera> ShutterPaneController::shootingCamera()
{
    return std::make_shared<FacadeCamera>(controller_, app_, life_.handOff());
}

void ShutterPaneController::postToBackground(std::function<void()> task) { life_.onBackground(std::move(task)); }

void ShutterPaneController::postCameraWrite(std::int32_t setting, std::function<bool(camera::CameraWriter*)> write)
{
    if (controller_
        && camera_.submit(camera::callAsWrite(setting, [alive = life_.watch(), write](camera::CameraWriter& w) {
               return alive() && write(&w);
           })))
        return;
    // No camera's road: the write's own answer without a camera, in its turn off the main thread.
    postToBackground([write = std::move(write)] { write(nullptr); });
}

void ShutterPaneController::postAfter(std::chrono::milliseconds delay, std::function<void()> task)
{
    life_.after(delay, std::move(task));
}

void ShutterPaneController::postNotification(const std::string& name)
{
    platform::NotificationCenter::defaultCenter().post(name);
}

void ShutterPaneController::postTimerShooting()
{
    // Observers redraw views: they run on the main thread whoever posts.
    if (&platform::RunLoop::current() == &platform::RunLoop::main())
        postNotification(std::string(Constants::timerShootingNotif));
    else
        postToMain([this] { postNotification(std::string(Constants::timerShootingNotif)); });
}

void ShutterPaneController::updateBarUI()
{
    postToMain([this] {
        // Without a camera the page and the close button stay.
        const bool camera = app_.connectedDeviceDetails != nullptr;
        if (camera) {
            view_.refreshButtonLayout();
            view_.refreshCloseButton();
            const auto page = refreshStatusPage(
                app_.connectedDeviceDetails.get(), videoDataPCTransfer(), utilities::checkisCardSlotEmpty(app_));
            if (page)
                view_.loadStatusPage(*page);
        }
        view_.refreshTopButtons();
        // The information pass the controls queue has the last word on the page.
        if (camera)
            disableAllControls();
    });
}

void ShutterPaneController::updateUI()
{
    const auto d = app_.connectedDeviceDetails;
    // The focus-shift mode keeps the main window's interval icons.
    if (d && d->specialShooting().specialShootingModeCurrentIndex == 2)
        checkIntervalTimeShooting();
    view_.refreshCloseButton();
    // With no camera nothing holds the application modal as far as the pane
    // knows, and the shooting buttons stand where a timed shooting's strip was.
    if (!d) {
        host_.setModalWindowOpen(false);
        view_.showShootingButtons();
    }
    disableAllControls();
    host_.setMenuItemListBasedOnDeviceConnection();
    view_.refreshForUpdateUI();
}

void ShutterPaneController::batteryUI()
{
    // The icon on the main queue's turn, the low-battery warning first.
    // Nothing records that the warning was shown: each report in the band shows it.
    postToMain([this] {
        const auto look = batteryLook(app_.connectedDeviceDetails.get());
        if (look.warn)
            showWarning("IDS_WARNING_Camera_BATTERY_LEVEL");
        if (!look.outsideTable) {
            view_.refreshBattery();
            return;
        }
        postToMain([this, image = look.image] { view_.showBatteryImage(image); });
    });
    if (app_.connectedDeviceDetails)
        return;
    // The camera has gone: what ran for it ends, and its warnings can start nothing.
    app_.isCompProcShootingFailedAlertShowing = false;
    timer_.stop();
    postNotification(std::string(Constants::liveViewRecInfoUINotif));
    updateUI();
    closeBlubIntervalShootingWaringAlert();
    host_.closeAlertWithAutoCLose();
}

void ShutterPaneController::checkIntervalTimeShooting()
{
    // Both tasks are chosen by the flags as they stand now; each reads them
    // again for what it shows when it runs.
    const auto camera = app_.connectedDeviceDetails;
    const auto display = timedDisplayTask(camera.get());
    const auto title = specialTitleTask(camera.get());
    postToMain([this, display] {
        switch (display) {
        case TimedDisplayTask::TimedShooting: {
            const auto look = timedShootingLook(app_.connectedDeviceDetails.get());
            view_.showTimedShooting(look);
            if (look.intervalIcons)
                postNotification(std::string(Constants::iconIntervalNotif));
            return;
        }
        case TimedDisplayTask::IntervalIcons: postNotification(std::string(Constants::iconIntervalNotif)); return;
        case TimedDisplayTask::Idle:
            view_.showShootingButtons();
            postNotification(std::string(Constants::iconConnectionNotif));
            return;
        }
    });
    postToMain([this, title] { view_.setSpecialTitle(specialTitleKey(title, app_.connectedDeviceDetails.get())); });
}

void ShutterPaneController::updateInfoLabel()
{
    postToMain([this] { view_.refreshInfoLines(); });
}

void ShutterPaneController::disableAllControls()
{
    // The task is chosen by whether a camera is connected now; it reads the
    // camera's state when it runs.
    postToMain([this, cameraAtCall = app_.connectedDeviceDetails != nullptr] { view_.refreshControls(cameraAtCall); });
    updateInfoLabel();
}

void ShutterPaneController::updateImageCounter()
{
    const auto d = app_.connectedDeviceDetails;
    if (!d)
        return;
    if (const auto text = imageCounterText(
            *d, app_, ErrorContants::continousTransferFileStatusBar(), ErrorContants::continousTransferRemaning()))
        view_.showImageCounter(*text);
}

void ShutterPaneController::showNormalStatus()
{
    postToMain([this] { view_.loadStatusPage(StatusPage::Normal); });
}

void ShutterPaneController::showTransferStatus() { view_.loadStatusPage(StatusPage::Transfer); }

void ShutterPaneController::showIntervalWarning(bool bulbInterval, std::function<void()> confirm)
{
    auto& kept = bulbInterval ? blubIntervalShootingWaringAlert_ : intervalShootingWaringAlert_;
    kept = warningSheet("IDS_WARNING_SHOOTING_INTERVAL_SHUTTER_TIMER_ERROR",
        [confirm = std::move(confirm)](int answer) {
            if (answer == platform::ui::Alert::kFirstButtonReturn)
                confirm();
        });
    playSound(std::to_string(notificationSound()) + utilities::kWarningSound);
}

void ShutterPaneController::closeBlubIntervalShootingWaringAlert()
{
    for (auto* kept : {&blubIntervalShootingWaringAlert_, &intervalShootingWaringAlert_}) {
        if (*kept && !(*kept)->alertButtons().empty())
            (*kept)->alertButtons().front()->click();
        *kept = nullptr;
    }
    postClosePopUp();
}

void ShutterPaneController::showWarning(const std::string& messageKey)
{
    app_.services().showWarning(messageKey);
}

void ShutterPaneController::showShootingFailedAlert(const std::string& messageKey)
{
    host_.alert(messageKey, view_.window());
}

void ShutterPaneController::setRestoreBulbSecond(std::int64_t seconds)
{
    if (app_.restoreSetting)
        app_.restoreSetting->bulbSecond = seconds;
}

bool ShutterPaneController::transferDestinationOK()
{
    return destinationOK([this](const std::function<std::string()>& folder) {
        return transferDestinationProblem(app_.connectedDeviceDetails.get(), folder, [this] { return nextFileName(); });
    });
}

bool ShutterPaneController::checkVideoFileTransferDestination()
{
    return destinationOK([this](const std::function<std::string()>& folder) {
        return videoTransferDestinationProblem(app_.connectedDeviceDetails.get(), videoDataPCTransfer(), folder());
    });
}

bool ShutterPaneController::destinationOK(
    const std::function<std::optional<std::string>(const std::function<std::string()>& folder)>& problemOf)
{
    // The facade's folder, read when a test asks for it.
    const auto problem = problemOf([this] {
        auto* c = controller_;
        return c ? c->transferLocation().value_or("") : std::string();
    });
    if (!problem)
        return true;
    fallBackToPictures(*problem);
    // The check's callers are about to shoot: the panes re-read the state.
    postTimerShooting();
    return false;
}

void ShutterPaneController::fallBackToPictures(const std::string& messageKey)
{
    auto* c = controller_;
    if (c)
        c->setTransferLocation(app_.picturesFolder);
    if (app_.restoreSetting)
        app_.restoreSetting->saveFolderPath = c ? c->transferLocation() : std::nullopt;
    if (c) {
        // The module's save folder, on the camera's road behind the writes on it.
        auto savePath = [location = c->transferLocation().value_or(""), movies = videoDataPCTransfer()](
                            camera::CameraWriter& w) { return camera::writeSaveFolder(w, location, movies); };
        camera_.submit(camera::callAsWrite(camera::kNoSetting, savePath));
    }
    showWarning(messageKey);
}

// A refused spot white-balance measurement comes back as a failed call too;
// the live-view screen shows its outcome, so the pane stays quiet.
bool ShutterPaneController::liveViewSpotWBGoing() { return utilities::checkisLiveViewSpotWBGoing(app_); }

std::string ShutterPaneController::transferFolder() { return utilities::Utilities::transferFolder(app_); }

std::string ShutterPaneController::transferLocation() { return app_.services().transferLocation().value_or(""); }

std::string ShutterPaneController::nextFileName() { return utilities::Utilities::createImageFileName(app_); }

std::uint64_t ShutterPaneController::freeBytes()
{
    return host_.freeSpace();
}

void ShutterPaneController::playSound(const std::string& file)
{
    host_.sound(file);
}

int ShutterPaneController::notificationSound()
{
    if (app_.OptionObj && app_.OptionObj->Enviormental.Notification_Sound)
        return static_cast<int>(*app_.OptionObj->Enviormental.Notification_Sound);
    return 1;
}

void ShutterPaneController::moveReceivedFile(
    const std::string& fromFolder, const std::string& toFolder, const std::string& name)
{
    // A name from the camera stays a name inside the folders.
    if (utilities::Utilities::safeBaseName(name) != name)
        return;
    // A file of that name in the new folder stays: the move never replaces.
    std::string error;
    if (!utilities::Utilities::moveNoReplace(
            (std::filesystem::path(fromFolder) / name).string(), (std::filesystem::path(toFolder) / name).string(), error))
        *app_.console << "Ooops! Something went wrong: " << error << "\n";
}

std::string ShutterPaneController::saveImageOnPC(const std::string& moduleName, bool isPathFound)
{
    return utilities::Utilities::saveImageOnPC(app_, moduleName, isPathFound);
}

void ShutterPaneController::checkDateRule()
{
    const auto& options = app_.OptionObj;
    if (options && options->Transfer.name_convention
        && options->Transfer.name_convention->type == static_cast<std::int64_t>(utilities::NamingRuleType::date))
        utilities::Utilities::checkdate(app_);
}

void ShutterPaneController::viewWillDisappear()
{
    setIntervalTimerToDefault();
    utilities::Utilities::stampDateRuleLastUse(app_);
}

void ShutterPaneController::setIntervalTimerToDefault()
{
    if (!app_.restoreSetting)
        return;
    // A fresh record's: two shots a second apart, not until cancelled, no
    // focusing, timer off. The bulb time stays as it is.
    using R = settings::RestoreModal;
    static constexpr std::int64_t R::*kInterval[] = {&R::intervalNoOfShoot, &R::intervalHours, &R::intervalMinute,
        &R::intervalSecond, &R::isIntervalUntilCancel, &R::isIntervalPerformFocus, &R::isIntervalOnOFF};
    const R fresh {};
    for (auto field : kInterval)
        (*app_.restoreSetting).*field = fresh.*field;
}

bool ShutterPaneController::isPairHalf(const std::string& moduleName)
{
    return utilities::Utilities::checkFileTypeByFileName(app_, moduleName);
}


} // namespace solvane::panes

namespace solvane::panes {

bool ShutterPaneController::videoDataPCTransfer()
{
    return app_.restoreSetting && app_.restoreSetting->isVideoSettingVideoDataPCtransfer;
}

} // namespace solvane::panes

namespace solvane::panes {

void ShutterPaneController::refreshAfterModeSwitch(std::shared_ptr<DeviceDetails> camera, std::function<void()> then)
{
    host_.refreshSelectorCapabilities(std::move(camera), std::move(then));
}

void ShutterPaneController::afterMovieFolderSet(std::function<void()> then)
{
    host_.afterMovieFolderSet([toMain = life_.handOff(), then = std::move(then)] { toMain(then); });
}

} // namespace solvane::panes

namespace solvane::panes {

platform::ui::Alert* ShutterPaneController::warningSheet(
    const std::string& messageKey, std::function<void(int answer)> done)
{
    QWidget* window = view_.window();
    if (!window)
        return nullptr;
    auto* alert = new platform::ui::Alert(window);
    alert->setAlertStyle(platform::ui::Alert::Critical);
    alert->setMessageText("Warning");
    alert->setInformativeText(view_.localized(messageKey));
    alert->addButtonWithTitle("OK");
    alert->beginSheetModalForWindow(*window, std::move(done));
    return alert;
}

void ShutterPaneController::showStorageFullAlert(std::function<void()> closed)
{
    storageFullAlert_ = warningSheet("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC",
        [closed = std::move(closed)](int) { closed(); });
}

void ShutterPaneController::closeStorageFullAlert()
{
    if (storageFullAlert_ && !storageFullAlert_->alertButtons().empty())
        storageFullAlert_->alertButtons().front()->click();
}

} // namespace solvane::panes
