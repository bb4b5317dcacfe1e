/*
 * Connects the settings-file controller to the application by filling a context with callbacks,
 * then points two menu hooks at the controller built from it. Most callbacks reach the delegate by
 * reference when they run, so the delegate and the shared state must outlive them. The hooks hold
 * a bare pointer: the caller owns the controller and must keep it while either hook can still be
 * called.
 */
#include "SettingsFileBinding.h"

#include "AppDelegate.h"
#include "AppWindows.h"
#include "ErrorContants.h"
#include "HalvoUIManager.h"
#include "MainMenuHooks.h"
#include "SharedDelegateState.h"

#include "platform/folders/Folders.h"

#include <QMessageBox>

namespace solvane::settingsfile {

std::unique_ptr<SettingsFileController> bindSettingsFileMenu(shell::MainMenuHooks& hooks,
    shell::AppDelegate& delegate, shell::SharedDelegateState& shared, std::function<QWidget*()> mainWindow,
    CameraRoadLinks road, std::function<bool()> isBulbShoot)
{
    SettingsFileContext c;
    c.controller = delegate.appControler();
    c.connected = [&delegate] { return delegate.state().connectedDeviceDetails; };
    // Looked up at each call, so a restore record that appears or goes after binding is noticed;
    // the pointer is borrowed from the delegate's state.
    c.restore = [&delegate]() -> settings::RestoreModal* {
        auto& r = delegate.state().restoreSetting;
        return r ? &*r : nullptr;
    };
    c.saveRestore = [&delegate] { delegate.saveRestoreJsonFile(); };
    c.documentsFolder = platform::folders::documentsFolder().string();
    c.picturesFolder = delegate.state().picturesFolder;
    // Opening sets the shared flag and disables the main menu items; closing must follow to undo
    // both.
    c.setModal = [&delegate, &shared](bool open) {
        shared.modalWindowOpen = open;
        delegate.setMenuMainItemListEnable(!open);
    };
    // Copied, not moved, because the warning and the replace question below capture it too.
    c.mainWindow = mainWindow;
    c.isBulbShoot = std::move(isBulbShoot);
    // A reason goes in brackets on a second line; an empty one leaves the standard text alone.
    c.warn = [&delegate, mainWindow](const std::string& reason) {
        std::string text = ErrorContants::hsfFileReadingError_MID50();
        if (!reason.empty())
            text += "\n(" + reason + ")";
        controls::WindowUtilities::showAlertWithAutoCLose(
            delegate.windows(), text, std::string("Warning"), mainWindow ? mainWindow() : nullptr, 2, false);
    };
    // Waits for the answer; anything but Yes, closing the box included, keeps the existing file.
    c.confirmReplace = [mainWindow](const std::string& path) {
        return QMessageBox::question(mainWindow ? mainWindow() : nullptr, "Solvane",
                   QString::fromStdString("\"" + path + "\" already exists. Replace it?"))
            == QMessageBox::Yes;
    };
    // The manager is fetched at each call, and with none nothing is requested.
    c.refreshOne = [&delegate](const std::shared_ptr<bridge::DeviceDetails>& d, std::uint32_t capability) {
        if (auto* ui = delegate.uiManager())
            ui->getSingleEnumCapabilityForCurrentDevice(d, capability);
    };
    c.refreshAll = [&delegate](const std::shared_ptr<bridge::DeviceDetails>& d) {
        if (auto* ui = delegate.uiManager())
            ui->getEnumCapabilityForCurrentDevice(d);
    };
    c.saveMediaChanged = [&delegate] {
        if (auto* ui = delegate.uiManager())
            ui->setSaveMediaInVideo();
    };
    c.countUsage = [&delegate](std::int32_t feature) {
        if (delegate.hVGlog)
            delegate.hVGlog->GlogCountUp(feature, "", 1);
    };
    c.submitWrite = std::move(road.submitWrite);
    c.submitStep = std::move(road.submitStep);
    auto controller = std::make_unique<SettingsFileController>(std::move(c));
    // Here c is the controller's raw pointer, not the context moved from above. Returning the
    // unique_ptr leaves the controller's address unchanged.
    hooks.readtheConfigurationFile = [c = controller.get()] { c->readtheConfigurationFile(); };
    hooks.savetheConfigurationFile = [c = controller.get()] { c->savetheConfigurationFile(); };
    return controller;
}

} // namespace solvane::settingsfile
