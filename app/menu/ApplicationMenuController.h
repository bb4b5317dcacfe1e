#pragma once

#include "app/camera/CameraLink.h"
#include "app/menu/SettingsFileRows.h"
#include "app/menu/UndoRedo.h"
#include "app/panes/common/GlobalEventMonitor.h"

#include "app/utilities/AppState.h"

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

// What the menu's commands ask of the application. Every member but post()
// is required: a host that leaves one out does not compile.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    // The check mark an item shows now, and its setting (main thread).
    virtual bool isChecked(CameraItem item) = 0;
    virtual void setChecked(CameraItem item, bool on) = 0;
    virtual void countUsage(std::int32_t feature) = 0;
    // The default centre's post.
    virtual void post(std::string_view name);
    // The live-view screen is shown; the system alert sound.
    virtual bool liveViewShown() = 0;
    virtual void beep() = 0;
    // Whether a modal window runs now; the About window run modally (returns when it closes).
    virtual bool modalWindowOpen() = 0;
    virtual void runAboutPanel() = 0;
    // Keep in front: the item's mark now, and setting it with the main
    // window's level (the pop-up-menu level while on, the normal one off).
    virtual bool frontScreenChecked() = 0;
    virtual void setFrontScreen(bool on) = 0;
    // The mute item's mark now, and setting it.
    virtual bool muteChecked() = 0;
    virtual void setMuteChecked(bool on) = 0;
    // Every window of the program out of sight, as the desktop allows
    // (minimised: the task bar brings each back as it was).
    virtual void hideAllWindows() = 0;
    // The help page's parts: the camera facade's language key (none without
    // a facade), the resources folder, and a page opened with the desktop's
    // default handler (true when it opened).
    virtual std::optional<std::string> facadeLanguage() = 0;
    virtual std::optional<std::string> resourcesFolder() = 0;
    virtual bool openWithDefaultHandler(const std::string& page) = 0;
    // Standard output.
    virtual std::ostream& console();
};

// A menu item that stands for a button elsewhere: the notification its
// button's owner observes, and whether it needs the live-view screen.
struct ShortcutCommand {
    std::string_view command;
    std::string_view notification;
    bool liveViewOnly;
};
std::span<const ShortcutCommand> shortcutCommands();
// The key of a setting shortcut's menu item by its command: the one the
// shooting-settings grid names in the cell's tooltip. None for other items.
std::optional<panes::KeyEquivalent> settingShortcutKey(std::string_view command);

// The check mark of a camera item from the model; none: leave it as it is.
std::optional<bool> checkMarkFor(CameraItem item, const bridge::DeviceDetails* model);

// The help page of an interface language: "<resources>/Helps/<code>/Index.html"
// for a two-letter code, none for anything else.
std::optional<std::string> helpPagePath(const std::string& resources, std::string_view languageKey);
// Opens the language's help page when it exists; a page the handler opened
// is told on the console, where a user at a terminal sees it.
void openHelpPage(const std::string& resources, std::string_view languageKey,
    const std::function<bool(const std::string&)>& open, std::ostream& console);

class ApplicationMenuController {
public:
    // `host` outlives the controller and the camera steps it queued.
    // `camera`: the menu's link to the connected camera's road, for its
    // commands and for Undo and Redo; it outlives the controller.
    ApplicationMenuController(utilities::AppState& app, MenuHost& host, UndoHost& undo, camera::CameraLink& camera);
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
    // The help page of the facade's language ("JP" without a facade), when
    // there is one; counted either way.
    void help();
    // Keep in front toggled, kept in the restore record when there is one;
    // the windows that follow the main window's level are told.
    void frontScreenAlwayson();
    // Mute toggled, kept in the restore record when there is one; the
    // main window and the panes whose buttons sound take it from the record.
    void muteSoundAction();
    // Hides the program's windows; nothing is closed or stopped.
    void QuitAppMasterview();

    // Runs the shortcut that `command` names (a menu row's command); false
    // when it names none. A live-view one without the screen only beeps.
    bool runShortcut(std::string_view command);

    // The lock item's mark from the connected camera's model; the lock
    // command's last step.
    void setpcHostCameraMenuItemButton();

private:
    void toggleEnum(CameraItem item, std::int32_t setting);
    utilities::AppState& app_;
    MenuHost& host_;
    camera::CameraLink& camera_;
    UndoRedo undo_;
    std::unique_ptr<SettingsFileRows> settingsFile_;
};

} // namespace solvane::menu
