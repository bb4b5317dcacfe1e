#pragma once

#include "AppLog.h"
#include "CameraSyncState.h"
#include "DeviceDetailsTypes.h"
#include "OptionsModal.h"
#include "RestoreModal.h"
#include "UndoRedoStacks.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The parts of the application's state that the utilities read and change,
// with the few services they call back. No toolkit type: the windows and
// alerts are controls::AppWindows. The shell owns the one instance; all of
// it is used on the main thread. The camera's part, which the capability sync
// keeps, is the bridge's CameraSyncState.
namespace solvane::utilities {

struct AppState : bridge::CameraSyncState {
    std::optional<settings::OptionsModal> OptionObj;
    std::string cameraImageName;
    bool isFileTypeRAWJPEG = false;
    bool isFileTypeRAWJPEGByName = false;
    std::string picturesFolder;

    // The camera facade's transfer location; unset while there is no facade.
    std::function<std::optional<std::string>()> transferLocation;
    // Rewrites "options.json" from OptionObj.
    std::function<void()> saveOptionJsonFile;
    // A critical "Warning" alert with an "OK" button on the main window,
    // showing the text of a message key.
    std::function<void(const std::string& messageKey)> showWarning;
    // A release pressed whose kind and start flags the shutter pane has not
    // put in the model yet: until then the press itself is the shooting.
    bool isReleaseQueued = false;
    // How many shooting-failure alerts run, one on top of the other.
    int shootingFailedAlertsRunning = 0;
    // Enables or disables the main menu's command items.
    std::function<void(bool value)> setMenuMainItemListEnable;
    // Sets the main menu anew from the shooting state; the failure alert
    // calls it once answered.
    std::function<void()> refreshMainMenu;
    // The language file's text for a key; unset (tests): no texts.
    std::function<std::string(std::string_view key)> localizedString;
    // Plays a sound resource by name; unset where there is no audio.
    std::function<void(const std::string& file)> playSound;
    // Cancels the shooting in progress on the camera facade, when there is one.
    std::function<void()> cancelShooting;
    // The camera facade's check of a capability against the connected
    // camera's list (identifier, operation bit); unset while there is no facade.
    std::function<bool(std::int32_t capability, std::uint32_t operation)> checkCapability;
    // The facade's map from an application setting number to the module's
    // capability (-1 when it has none); unset while there is no facade.
    std::function<std::int32_t(std::int32_t number)> mapCapValue;
    // The undo and redo lists of setting changes.
    UndoRedoStacks undoRedo;
    // The local clock; tests fix it.
    std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
    std::ostream* console = &applog::stream();

    std::optional<std::int32_t> saveMediaIndex() const;
};

} // namespace solvane::utilities
