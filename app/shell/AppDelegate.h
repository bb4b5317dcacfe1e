#pragma once

#include "AppController.h"
#include "AppState.h"
#include "HalvoUIManager.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The application's delegate without its windows: the launch sequence up to a
// connected camera, the settings files, camera arrival and removal, and
// termination with the camera handed back. Lives on the main thread.
namespace solvane::shell {

class AppDelegate {
public:
    AppDelegate();
    ~AppDelegate();

    utilities::AppState& state() { return app_; }
    bridge::AppController* appControler() { return appControler_.get(); }

    // Launch: options and restore records, the preferences folder with the
    // module's configuration copies, the module and its SDK, the save path.
    void applicationWillFinishLaunching();
    // Launch completion: the first available camera is connected and read.
    void applicationDidFinishLaunching();

    // Camera arrival and removal as the browsers report them.
    void cameraDetected();
    void cameraRemoved();

    // Termination: unlocks the camera, stops live view and frees the SDK;
    // waits up to `bound` for the camera to be released. True when it was.
    bool applicationWillTerminate(std::chrono::milliseconds bound = std::chrono::seconds(10));

    // Settings files.
    static bool directoryExistsAtPath(const std::filesystem::path& path);
    void createFolder();
    void copyFileFromFolderToFolder(const std::string& nameForFile, const std::string& extForFile);
    void getOptionData();
    void getRestoreData();
    bool saveOptionJsonFile();
    bool saveRestoreJsonFile();
    void checkdate();

    bool isSDKIntialize = false;
    bool isApplicationWillTerminate = false;
    bool isApplicationLaunch = true;
    bool isDisconnectedCalled = false;

    // A module at another absolute path (tests); empty uses the installed bundle.
    std::string modulePath;

private:
    settings::RestoreContext restoreContext() const;
    void connectDefaultCamera();

    utilities::AppState app_;
    std::unique_ptr<bridge::AppController> appControler_;
    std::unique_ptr<HalvoUIManager> uiManager_;
    platform::NotificationCenter::ObserverId capabilityObserver_ = 0;
};

} // namespace solvane::shell
