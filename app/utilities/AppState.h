#pragma once

#include "app/bridge/CameraSyncState.h"
#include "app/model/DeviceDetailsTypes.h"
#include "app/settings/OptionsModal.h"
#include "app/settings/RestoreModal.h"
#include "app/shared/AppLog.h"
#include "app/utilities/AppServices.h"
#include "app/utilities/UndoRedoStacks.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The parts of the application's state that the utilities read and change,
// with the services they call back (AppServices, given as it is made). No
// toolkit type: the windows and alerts are controls::AppWindows. The shell
// owns the one instance; all of it is used on the main thread. The camera's
// part, which the capability sync keeps, is the bridge's CameraSyncState.
namespace solvane::utilities {

struct AppState : bridge::CameraSyncState {
    explicit AppState(AppServices& services) : services_(&services) { }

    AppServices& services() const { return *services_; }

    std::optional<settings::OptionsModal> OptionObj;
    std::string cameraImageName;
    bool isFileTypeRAWJPEG = false;
    bool isFileTypeRAWJPEGByName = false;
    std::string picturesFolder;
    // A listed camera refused the connection for now (busy) and the attempts go on.
    bool isCameraBusy = false;
    // The main window is rebuilding its shooting-settings pane: the pane it
    // replaces finds the mark as it stops observing, and lowers it.
    bool reloadMainWindowcalled = false;

    // A release pressed whose kind and start flags the shutter pane has not
    // put in the model yet: until then the press itself is the shooting.
    bool isReleaseQueued = false;
    // How many shooting-failure alerts run, one on top of the other.
    int shootingFailedAlertsRunning = 0;
    // The undo and redo lists of setting changes.
    UndoRedoStacks undoRedo;
    // The local clock: the system's, which tests fix.
    std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
    std::ostream* console = &applog::output();

    std::optional<std::int32_t> saveMediaIndex() const;

private:
    AppServices* services_;
};

} // namespace solvane::utilities
