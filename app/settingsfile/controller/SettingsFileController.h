#pragma once

#include "app/camera/work/SettingsFileCamera.h"
#include "app/model/DeviceDetailsTypes.h"
#include "app/bridge/ExternalPrograms.h"
#include "app/camera/CameraLink.h"
#include "app/settings/RestoreModal.h"
#include "app/settingsfile/apply/RoadApplyPort.h"
#include "app/settingsfile/codec/HsfCodec.h"
#include "app/shared/AppLog.h"
#include "app/shared/PaneLife.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/WorkQueue.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

class QFileDialog;
class QWidget;

// The camera-settings file commands of the main menu: the open and save
// panels (Qt's own, not the system's, filtered to ".hsf"), starting in the
// folder last used by either; saving the connected camera's setup; opening
// a file and applying it in the background while the controls are blocked,
// whether it is this application's file or the older application's
// settings state. Main thread only.
namespace solvane::settingsfile {

// What the settings-file commands ask of the application beyond what an
// apply does. Main thread.
class SettingsFileHost : public ApplyHost {
public:
    // Whether the shutter pane's timed bulb is chosen; a saved file carries it.
    virtual bool isBulbShoot() = 0;
    // The modal flag with the main menu's items, around a panel or an apply.
    virtual void setModal(bool open) = 0;
    // The main window's level around a panel, when it is kept in front:
    // floating while the panel is up, back at the pop-up-menu level after.
    virtual void setMainWindowLevel(bool panelUp) = 0;
    // The panels' parent, or null.
    virtual QWidget* mainWindow() = 0;
    // The settings-file warning; `reason` says what was wrong (may be empty).
    virtual void warn(const std::string& reason) = 0;
    // A save that did not reach the disk: its own alert, so that it never
    // looks like a saved file.
    virtual void warnNotSaved(const std::string& reason) = 0;
    // Asked before a save replaces a file the panel did not confirm.
    virtual bool confirmReplace(const std::string& path) = 0;
    virtual void countUsage(std::int32_t feature) = 0;

protected:
    ~SettingsFileHost() = default;
};

struct SettingsFileContext {
    camera::SettingsFileCamera* controller = nullptr;
    std::string documentsFolder;
    std::string picturesFolder;
    // The program's console: the lines a save prints for a user at a terminal.
    std::ostream* console = &applog::output();
};

class SettingsFileController final : ApplyOwner {
public:
    // `host` outlives the controller.
    // `camera`: the link to the connected camera's road the files' writes
    // take; it outlives the controller, as `host` does.
    SettingsFileController(SettingsFileHost& host, camera::CameraLink& camera, SettingsFileContext context);
    ~SettingsFileController();
    SettingsFileController(const SettingsFileController&) = delete;
    SettingsFileController& operator=(const SettingsFileController&) = delete;

    // The menu rows "readtheConfigurationFile:" and "savetheConfigurationFile:".
    void readtheConfigurationFile();
    void savetheConfigurationFile();
    // Cancels whichever panel is up ("close_NSOpenSavePanel_DisplayNotif").
    void closeReadConfigFilePanel();

    // What the panels do with a confirmed path; `panelConfirmed` is whether
    // the save panel already asked before replacing that very path.
    void openChosen(const std::string& path);
    void saveChosen(const std::string& path, bool panelConfirmed);

    // The controls blocked around an apply, and shown again (main thread).
    void hideAllControlWhileReadingHsf();
    void showAllControlAfterReadingHsf();
    // Starts the apply of a file read whole, in the background.
    void updateDeviceDetailsWithHSFFile(HsfFile file);
    // The older application's settings as the bridge's importer posts them.
    void setSHD2CameraData(const bridge::ImportedSettings& settings);

    // True while a file is being applied; and how many applies have ended
    // (on the main thread), which is what a caller waits on for an apply it
    // started.
    bool applying() const { return applying_; }
    int appliesEnded() const { return appliesEnded_; }

private:
    void rememberFolder(const std::string& path);
    void startPanel(QFileDialog* panel);
    // The main window's level, the modal flag and the menu as they were before a panel.
    void panelClosed();
    void runApply(std::function<void(class ApplyPort&)> pass);
    // What a running apply tells the controller.
    void blockControls(bool blocked) override;
    void warnInvalidSetting() override;

    SettingsFileHost& host_;
    camera::CameraLink& camera_;
    SettingsFileContext c_;
    QPointer<QFileDialog> dialog_;
    QPointer<QFileDialog> savePanel_;
    platform::NotificationCenter::ObserverId closeObserver_ = 0;
    platform::NotificationCenter::ObserverId olderObserver_ = 0;
    bool applying_ = false;
    int appliesEnded_ = 0;
    // What queued callbacks and observers ask before they reach this controller.
    panes::PaneLife life_;
    // Ends a running apply's reach into the application when the controller goes.
    std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);
    platform::WorkQueue applyQueue_ {"settings file apply"};
};

} // namespace solvane::settingsfile
