#include "ApplicationMenuController.h"

#include "Constants.h"

#include "platform/notify/NotificationCenter.h"

#include <cctype>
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
        return model->isPCModeLockCamera != 1;
    case CameraItem::imageMonitorOff:
        return model && model->changeMonitorOffStatusCurrentIndex == 1;
    case CameraItem::hdmiRecording:
        if (!model)
            return std::nullopt;
        return model->externalRecordingControlStatusCurrentIndex != 0;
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
#include "ShortcutCommands.def"
    };
    return kCommands;
}

bool ApplicationMenuController::runShortcut(std::string_view command)
{
    for (const ShortcutCommand& s : shortcutCommands()) {
        if (s.command != command)
            continue;
        if (s.liveViewOnly && !(host_->liveViewShown && host_->liveViewShown())) {
            if (host_->beep)
                host_->beep();
            return true;
        }
        host_->post(s.notification);
        return true;
    }
    return false;
}

ApplicationMenuController::ApplicationMenuController(MenuControllerHost host, UndoHost undo)
    : host_(std::make_shared<MenuControllerHost>(std::move(host)))
    , undo_(std::move(undo))
{
    if (!host_->post)
        host_->post = [](std::string_view name) { platform::NotificationCenter::defaultCenter().post(std::string(name)); };
}

void ApplicationMenuController::setpcHostCameraMenuItemButton()
{
    const auto mark = checkMarkFor(CameraItem::pcModeLock, host_->app.connectedDeviceDetails.get());
    if (mark && host_->setChecked)
        host_->setChecked(CameraItem::pcModeLock, *mark);
}

void ApplicationMenuController::versionInfo()
{
    // The detached setting dialogs close first.
    host_->post(Constants::closePopUpNotify);
    if (!(host_->modalWindowOpen && host_->modalWindowOpen()) && host_->runAboutPanel)
        host_->runAboutPanel();
    if (host_->countUsage)
        host_->countUsage(kVersionInfoUsageFeature);
}

void ApplicationMenuController::frontScreenAlwayson()
{
    const bool on = !(host_->frontScreenChecked && host_->frontScreenChecked());
    // The main window's level first: the others copy it when told.
    if (host_->setFrontScreen)
        host_->setFrontScreen(on);
    if (host_->app.restoreSetting)
        host_->app.restoreSetting->isFrontScreen = on;
    host_->post(Constants::windowLevelNotifcation);
}

void ApplicationMenuController::QuitAppMasterview()
{
    if (host_->hideAllWindows)
        host_->hideAllWindows();
    (host_->console ? *host_->console : std::cout) << "Close the App" << std::endl;
}

void ApplicationMenuController::pcHostEnableAction()
{
    host_->post(Constants::expourseReleaseCloseNotif);
    if (!host_->app.connectedDeviceDetails)
        return;
    const bool lock = host_->isChecked && host_->isChecked(CameraItem::pcModeLock);
    if (lock && host_->countUsage)
        host_->countUsage(kPcLockUsageFeature);
    if (CameraRoad* road = host_->road ? host_->road() : nullptr) {
        std::weak_ptr<bridge::DeviceDetails> target = host_->app.connectedDeviceDetails;
        road->submitStep(setting::LockCamera, [host = host_, lock, target](MenuCamera& camera) -> std::function<void()> {
            camera.setBoolCapability(setting::LockCamera, lock);
            const std::int32_t read = camera.getBoolCapability(setting::LockCamera);
            return [host, read, target] {
                const auto model = target.lock();
                if (!model || model != host->app.connectedDeviceDetails)
                    return;
                model->edit().isPCModeLockCamera = read;
                if (host->setChecked)
                    host->setChecked(CameraItem::pcModeLock, *checkMarkFor(CameraItem::pcModeLock, model.get()));
            };
        });
    }
    host_->post(Constants::updateUINotif);
}

void ApplicationMenuController::toggleEnum(CameraItem item, std::int32_t number)
{
    if (!host_->app.connectedDeviceDetails)
        return;
    const std::int32_t position = host_->isChecked && host_->isChecked(item) ? 0 : 1;
    if (CameraRoad* road = host_->road ? host_->road() : nullptr) {
        std::weak_ptr<bridge::DeviceDetails> target = host_->app.connectedDeviceDetails;
        road->submitStep(number, [host = host_, item, number, position, target](MenuCamera& camera) -> std::function<void()> {
            camera.setEnumCapability(number, position);
            auto titles = std::make_shared<bridge::TitleList>();
            const std::int32_t read = camera.getEnumCapability(number, titles.get());
            return [host, item, number, read, titles, target] {
                auto model = target.lock();
                if (model != host->app.connectedDeviceDetails)
                    model = nullptr;
                if (model) {
                    const bridge::SettingRow* row = bridge::findSetting(number);
                    auto& m = model->edit();
                    m.*(row->value) = read;
                    m.*(row->list) = titles;
                }
                if (const auto mark = checkMarkFor(item, model.get()); mark && host->setChecked)
                    host->setChecked(item, *mark);
            };
        });
    }
    host_->post(Constants::updateUINotif);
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
