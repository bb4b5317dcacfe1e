#pragma once

#include "AppController.h"
#include "DeviceDetailsTypes.h"
#include "ExternalPrograms.h"
#include "HsfCodec.h"
#include "PaneLife.h"
#include "RestoreModal.h"
#include "WriteRoad.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/WorkQueue.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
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

struct SettingsFileContext {
    bridge::AppController* controller = nullptr;
    std::function<std::shared_ptr<bridge::DeviceDetails>()> connected;
    std::function<settings::RestoreModal*()> restore;
    std::function<void()> saveRestore;
    std::function<bool()> isBulbShoot;
    std::string documentsFolder;
    std::string picturesFolder;
    // The modal flag with the main menu's items, around a panel or an apply.
    std::function<void(bool open)> setModal;
    std::function<QWidget*()> mainWindow;
    // The settings-file warning; `reason` says what was wrong (may be empty).
    std::function<void(const std::string& reason)> warn;
    // Asked before a save replaces a file the panel did not confirm.
    std::function<bool(const std::string& path)> confirmReplace;
    // `done` runs on the main thread once the model has what was read.
    std::function<void(const std::shared_ptr<bridge::DeviceDetails>&, std::uint32_t capability, std::function<void()> done)>
        refreshOne;
    std::function<void(const std::shared_ptr<bridge::DeviceDetails>&, std::function<void()> done)> refreshAll;
    std::function<void(std::function<void()> done)> saveMediaChanged;
    std::function<void(std::int32_t feature)> countUsage;
    // The connected camera's one write road (see RoadApplyHooks); unset, the
    // controller makes a road of its own for the camera.
    std::function<bool(settingpane::SettingWrite)> submitWrite;
    std::function<bool(std::int32_t setting, std::function<void()> onQueue, std::function<void()> done)> submitStep;
};

class SettingsFileController {
public:
    explicit SettingsFileController(SettingsFileContext context);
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

    // True while a file is being applied; `applied` runs on the main thread
    // at the end of each apply (tests wait for it).
    bool applying() const { return applying_; }
    std::function<void()> applied;

private:
    void rememberFolder(const std::string& path);
    void startPanel(QFileDialog* panel);
    void runApply(std::function<void(class ApplyPort&)> pass);
    settingpane::WriteRoad* roadFor(const std::shared_ptr<bridge::DeviceDetails>& camera);

    SettingsFileContext c_;
    QPointer<QFileDialog> dialog_;
    QPointer<QFileDialog> savePanel_;
    platform::NotificationCenter::ObserverId closeObserver_ = 0;
    platform::NotificationCenter::ObserverId olderObserver_ = 0;
    std::unique_ptr<settingpane::WriteRoad> road_;
    std::weak_ptr<bridge::DeviceDetails> roadCamera_;
    bool applying_ = false;
    // What queued callbacks and observers ask before they reach this controller.
    panes::PaneLife life_;
    // Ends a running apply's reach into the application when the controller goes.
    std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);
    platform::WorkQueue applyQueue_ {"settings file apply"};
};

} // namespace solvane::settingsfile
