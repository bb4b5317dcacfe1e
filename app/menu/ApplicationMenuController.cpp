#include "app/menu/ApplicationMenuController.h"
#include "app/camera/CameraWriter.h"
#include "app/model/AppSettings.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/panes/shootingsettings/MenuSteps.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"

#include <cctype>
#include <filesystem>
#include <iostream>

namespace solvane::menu {

namespace setting = bridge::setting;

std::optional<bool> checkMarkFor(CameraItem item, const bridge::DeviceDetails* model)
{
    switch (item) {
    case CameraItem::pcModeLock:
        // Checked offers the lock: the camera is not locked now.
        if (!model)
            return std::nullopt;
        return model->release().isPCModeLockCamera != 1;
    case CameraItem::imageMonitorOff:
        return model && model->movie().changeMonitorOffStatusCurrentIndex == 1;
    case CameraItem::hdmiRecording:
        if (!model)
            return std::nullopt;
        return model->movie().externalRecordingControlStatusCurrentIndex != 0;
    }
    return std::nullopt;
}

std::optional<std::string> helpPagePath(const std::string& resources, std::string_view languageKey)
{
    // The code becomes a path component: only two letters may pass.
    if (languageKey.size() != 2 || !std::isalpha(static_cast<unsigned char>(languageKey[0]))
        || !std::isalpha(static_cast<unsigned char>(languageKey[1])))
        return std::nullopt;
    std::string code;
    for (char c : languageKey)
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return resources + "/Helps/" + code + "/Index.html";
}

void openHelpPage(const std::string& resources, std::string_view languageKey,
    const std::function<bool(const std::string&)>& open, std::ostream& console)
{
    const auto page = helpPagePath(resources, languageKey);
    if (page && std::filesystem::is_regular_file(*page) && open(*page))
        console << "default browser was successfully opened" << std::endl;
}

ApplicationMenuController::~ApplicationMenuController() = default;

void ApplicationMenuController::bindSettingsFile(std::unique_ptr<SettingsFileRows> rows)
{
    settingsFile_ = std::move(rows);
}

void ApplicationMenuController::readtheConfigurationFile()
{
    if (settingsFile_)
        settingsFile_->readtheConfigurationFile();
}

void ApplicationMenuController::savetheConfigurationFile()
{
    if (settingsFile_)
        settingsFile_->savetheConfigurationFile();
}

std::span<const ShortcutCommand> shortcutCommands()
{
    static constexpr ShortcutCommand kCommands[] = {
#define SHORTCUT(command, notification, liveViewOnly) {command, Constants::notification, liveViewOnly},
#include "app/menu/ShortcutCommands.def"
    };
    return kCommands;
}

std::optional<panes::KeyEquivalent> settingShortcutKey(std::string_view command)
{
    for (const ShortcutCommand& s : shortcutCommands())
        if (s.command == command)
            return shootingsettings::menuShortcutKey(s.notification);
    return std::nullopt;
}

bool ApplicationMenuController::runShortcut(std::string_view command)
{
    for (const ShortcutCommand& s : shortcutCommands()) {
        if (s.command != command)
            continue;
        if (s.liveViewOnly && !host_.liveViewShown()) {
            host_.beep();
            return true;
        }
        host_.post(s.notification);
        return true;
    }
    return false;
}

void MenuHost::post(std::string_view name)
{
    platform::NotificationCenter::defaultCenter().post(std::string(name));
}

std::ostream& MenuHost::console()
{
    return std::cout;
}

ApplicationMenuController::ApplicationMenuController(
    utilities::AppState& app, MenuHost& host, UndoHost& undo, camera::CameraLink& camera)
    : app_(app)
    , host_(host)
    , camera_(camera)
    , undo_(app, undo, camera)
{
}

namespace {

// An item's mark from the camera connected now, whichever was written.
void markFromConnected(utilities::AppState& app, MenuHost& host, CameraItem item)
{
    if (const auto mark = checkMarkFor(item, app.connectedDeviceDetails.get()))
        host.setChecked(item, *mark);
}

} // namespace

void ApplicationMenuController::setpcHostCameraMenuItemButton()
{
    markFromConnected(app_, host_, CameraItem::pcModeLock);
}

void ApplicationMenuController::versionInfo()
{
    // The detached setting dialogs close first.
    host_.post(Constants::closePopUpNotify);
    if (!host_.modalWindowOpen())
        host_.runAboutPanel();
    host_.countUsage(kVersionInfoUsageFeature);
}

void ApplicationMenuController::help()
{
    const std::string language = host_.facadeLanguage().value_or("JP");
    if (const auto resources = host_.resourcesFolder())
        openHelpPage(*resources, language,
            [this](const std::string& page) { return host_.openWithDefaultHandler(page); }, host_.console());
    // Counted once the page opened, or when there was none to open.
    host_.countUsage(kHelpUsageFeature);
}

namespace {

// A checkable item of the application: its mark toggled, the record's flag
// following it when there is a record, then the one post that tells the rest.
void toggleItem(utilities::AppState& app, MenuHost& host, bool (MenuHost::*checked)(),
    void (MenuHost::*setChecked)(bool), bool settings::RestoreModal::*kept, std::string_view notification)
{
    const bool on = !(host.*checked)();
    (host.*setChecked)(on);
    if (app.restoreSetting)
        (*app.restoreSetting).*kept = on;
    host.post(notification);
}

} // namespace

void ApplicationMenuController::frontScreenAlwayson()
{
    // The main window's level goes with the mark: the others copy it when told.
    toggleItem(app_, host_, &MenuHost::frontScreenChecked, &MenuHost::setFrontScreen,
        &settings::RestoreModal::isFrontScreen, Constants::windowLevelNotifcation);
}

void ApplicationMenuController::muteSoundAction()
{
    toggleItem(app_, host_, &MenuHost::muteChecked, &MenuHost::setMuteChecked, &settings::RestoreModal::isMute,
        Constants::muteSoundNotification);
}

void ApplicationMenuController::QuitAppMasterview()
{
    host_.hideAllWindows();
    host_.console() << "Close the App" << std::endl;
}

void ApplicationMenuController::pcHostEnableAction()
{
    host_.post(Constants::expourseReleaseCloseNotif);
    if (!app_.connectedDeviceDetails)
        return;
    const bool lock = host_.isChecked(CameraItem::pcModeLock);
    if (lock)
        host_.countUsage(kPcLockUsageFeature);
    // A camera command of the menu on the road: written and read back in its
    // turn, no undo entry, and no "UpdateUINotif" after it: the command posts
    // its one at once.
    camera::SettingWrite w = camera::plainWrite(setting::LockCamera, camera::ValueKind::boolean, lock);
    w.readAfter = [](camera::CameraWriter& camera, const std::vector<camera::ReadValue>&) {
        const std::int32_t read = camera.getBoolCapability(setting::LockCamera);
        return std::function<void(bridge::DeviceDetails&)>(
            [read](bridge::DeviceDetails& d) { d.release().isPCModeLockCamera = read; });
    };
    // The road keeps the value read in the written camera's model only; the
    // mark shows whichever camera is connected when the answer comes.
    w.refresh = [&app = app_, &host = host_] { markFromConnected(app, host, CameraItem::pcModeLock); };
    camera_.submit(std::move(w));
    host_.post(Constants::updateUINotif);
}

void ApplicationMenuController::toggleEnum(CameraItem item, std::int32_t number)
{
    if (!app_.connectedDeviceDetails)
        return;
    const std::int32_t position = host_.isChecked(item) ? 0 : 1;
    camera::SettingWrite w = camera::plainWrite(number, camera::ValueKind::enumIndex, position);
    w.readAfter = [number](camera::CameraWriter& camera, const std::vector<camera::ReadValue>&) {
        auto titles = std::make_shared<bridge::TitleList>();
        const std::int32_t read = camera.getEnumCapability(number, titles.get());
        return std::function<void(bridge::DeviceDetails&)>([number, read, titles](bridge::DeviceDetails& d) {
            const bridge::SettingRow* row = bridge::findSetting(number);
            row->value(d) = read;
            row->list(d) = titles;
        });
    };
    w.refresh = [&app = app_, &host = host_, item] { markFromConnected(app, host, item); };
    camera_.submit(std::move(w));
    host_.post(Constants::updateUINotif);
}

void ApplicationMenuController::turnOFFtheCameraImageMonitorAction()
{
    toggleEnum(CameraItem::imageMonitorOff, setting::ChangeMonitorOffStatus);
}

void ApplicationMenuController::controlHDMIExternalRecordingAction()
{
    toggleEnum(CameraItem::hdmiRecording, setting::ExternalRecordingControl);
}

} // namespace solvane::menu
