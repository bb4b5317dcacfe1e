#pragma once

#include "CameraRoad.h"
#include "SettingsFileRows.h"
#include "UndoRedo.h"

#include "AppState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

// The targets of the main menu's application commands, without widgets.
// The camera commands write the opposite of the check mark the item shows
// down the camera's write road and set the mark again from what the camera
// reports afterwards, never from the toggled guess.
namespace solvane::menu {

enum class CameraItem { pcModeLock, imageMonitorOff, hdmiRecording };

// The usage-log features of locking the camera and of the help command.
inline constexpr std::int32_t kPcLockUsageFeature = 12318;
inline constexpr std::int32_t kHelpUsageFeature = 12701;
inline constexpr std::int32_t kVersionInfoUsageFeature = 12703;

struct MenuControllerHost {
    utilities::AppState& app;
    std::function<CameraRoad*()> road {};
    // The check mark an item shows now, and its setting (main thread).
    std::function<bool(CameraItem)> isChecked {};
    std::function<void(CameraItem, bool on)> setChecked {};
    std::function<void(std::int32_t feature)> countUsage {};
    // Unset: the default centre.
    std::function<void(std::string_view name)> post {};
    // The live-view screen is shown; the system alert sound.
    std::function<bool()> liveViewShown {};
    std::function<void()> beep {};
    // Whether a modal window runs now; the About window run modally (returns when it closes).
    std::function<bool()> modalWindowOpen {};
    std::function<void()> runAboutPanel {};
    // Keep in front: the item's mark now, and setting it with the main
    // window's level (the pop-up-menu level while on, the normal one off).
    std::function<bool()> frontScreenChecked {};
    std::function<void(bool on)> setFrontScreen {};
    // Every window of the program out of sight, as the desktop allows
    // (minimised: the task bar brings each back as it was).
    std::function<void()> hideAllWindows {};
    // Standard output; unset: std::cout.
    std::ostream* console = nullptr;
};

// A menu item that stands for a button elsewhere: the notification its
// button's owner observes, and whether it needs the live-view screen.
struct ShortcutCommand {
    std::string_view command;
    std::string_view notification;
    bool liveViewOnly;
};
std::span<const ShortcutCommand> shortcutCommands();

// The check mark of a camera item from the model; none: leave it as it is.
std::optional<bool> checkMarkFor(CameraItem item, const bridge::DeviceDetails* model);

// The help page of an interface language: "<resources>/Helps/<code>/Index.html"
// for a two-letter code, none for anything else.
std::optional<std::string> helpPagePath(const std::string& resources, std::string_view languageKey);

class ApplicationMenuController {
public:
    ApplicationMenuController(MenuControllerHost host, UndoHost undo);
    ~ApplicationMenuController();

    // The camera-settings file rows run what is bound here; before, they do nothing.
    void bindSettingsFile(std::unique_ptr<SettingsFileRows> rows);
    void readtheConfigurationFile();
    void savetheConfigurationFile();

    void Undoview() { undo_.undo(); }
    void Redoview() { undo_.redo(); }
    void pcHostEnableAction();
    void turnOFFtheCameraImageMonitorAction();
    void controlHDMIExternalRecordingAction();
    // The About window, unless a modal window runs; counted either way.
    void versionInfo();
    // Keep in front toggled, kept in the restore record when there is one;
    // the windows that follow the main window's level are told.
    void frontScreenAlwayson();
    // Hides the program's windows; nothing is closed or stopped.
    void QuitAppMasterview();

    // Runs the shortcut that `command` names (a menu row's command); false
    // when it names none. A live-view one without the screen only beeps.
    bool runShortcut(std::string_view command);

    // The lock item's mark from the model; the lock command's last step.
    void setpcHostCameraMenuItemButton();

private:
    void toggleEnum(CameraItem item, std::int32_t setting);
    std::shared_ptr<MenuControllerHost> host_;
    UndoRedo undo_;
    std::unique_ptr<SettingsFileRows> settingsFile_;
};

} // namespace solvane::menu
