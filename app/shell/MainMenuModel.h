#pragma once

#include "app/bridge/CapabilitySyncHooks.h"
#include "app/panes/common/GlobalEventMonitor.h"
#include "app/settings/ShortcutKeyModal.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The main menu as state: every outlet's enabled flag, check mark, hidden
// flag and key equivalent, and the menu's font. The rules below decide it;
// the menu bar only shows it.
namespace solvane::shell {

enum : unsigned {
    K_CONTROL = panes::kControl,
    K_COMMAND = panes::kCommand,
    K_SHIFT = panes::kShift,
    K_OPTION = panes::kOption,
};

enum class MenuOutlet : std::size_t {
#define MAIN_MENU_ITEM(outlet, parent, titleKey, group, command, key, modifiers, checkable) outlet,
#include "app/shell/MainMenuItems.def"
#undef MAIN_MENU_ITEM
};
inline constexpr std::size_t kMenuOutletCount = 0
#define MAIN_MENU_ITEM(outlet, parent, titleKey, group, command, key, modifiers, checkable) +1
#include "app/shell/MainMenuItems.def"
#undef MAIN_MENU_ITEM
    ;

// The sets of items the rules treat together.
enum class MenuGroup { None, Bar, Application, File, Camera, Tool, Shortcut, Help, Shooting, Align };
// Where an item sits: on the bar, in a bar item's menu, or in one of the
// environment menu's two shortcut submenus.
enum class MenuParent { Bar, appMenuItemList, fileMenuItemList, cameraMenuItemList, enviMemuItemList,
    alignMenuItemList, helpMenuItemList, SettingShortcuts, LiveViewShortcuts };

struct MenuItemRow {
    MenuOutlet outlet;
    std::string_view name;
    MenuParent parent;
    std::string_view titleKey;
    MenuGroup group;
    std::string_view command;
    panes::KeyEquivalent defaultKey;
    bool checkable;
};
const std::array<MenuItemRow, kMenuOutletCount>& menuItemRows();
const MenuItemRow& menuItemRow(MenuOutlet outlet);
std::optional<MenuOutlet> menuOutletNamed(std::string_view name);
// The item whose check mark the capability sync sets.
MenuOutlet menuOutletOf(bridge::SyncMenuItem item);

struct MenuItemState {
    bool enabled = true;
    bool checked = false;
    bool hidden = false;
    panes::KeyEquivalent key;
    bool operator==(const MenuItemState&) const = default;
};

struct MainMenuModel {
    MainMenuModel();
    MenuItemState& operator[](MenuOutlet o) { return items[std::size_t(o)]; }
    const MenuItemState& operator[](MenuOutlet o) const { return items[std::size_t(o)]; }
    std::array<MenuItemState, kMenuOutletCount> items;
    double fontSize = 14;
};

// What the rules read of the application and the connected camera.
struct MenuInputs {
    bool cameraConnected = false;
    bool movieRecording = false;        // isMovieRecordingStart is 1
    bool liveViewDisplayed = false;
    bool shootingGoing = false;         // utilities::shootingGoing()
    bool fullySupported = true;         // checkFullSupported()
    bool monitorOffSettable = false;    // the camera offers ChangeMonitorOffStatus
    bool hdmiRecordingSettable = false; // the camera offers ExternalRecordingControl
};

// The blanket switch while something modal has the user's attention.
void setMenuMainItemListEnable(MainMenuModel& m, bool value, const MenuInputs& in);
// The file and camera items by the camera's state. Items that a shooting
// turned off come back once the camera is idle again.
void setMenuItemListBasedOnDeviceConnection(MainMenuModel& m, const MenuInputs& in);
// Hides or shows the file, camera, environment and help menus.
void showHideMainMenu(MainMenuModel& m, bool hidden);
// 19 points at the 150 % display size, else 14.
void checkView150(MainMenuModel& m, bool view150);
// The nine fixed key equivalents against the shooting shortcuts, and the
// shooting items' own combinations.
void applyShortcutKeys(MainMenuModel& m, const std::optional<settings::ShortcutKeyModal>& keys);

} // namespace solvane::shell
