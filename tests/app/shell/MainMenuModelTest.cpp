/*
 * Drives the menu model through the connection rule, the master switch and the hiding, font and
 * shortcut-key functions, then reads flags and keys back by outlet. Several tests call these in
 * turn on one model, so what an earlier call left behind is part of what a later check sees, and
 * the order of calls matters. The last test checks runMenuCommand instead, with a recorder and a
 * table both generated from MainMenuHooks.def.
 */
#include "app/shell/MainMenuModel.h"
#include "app/menu/ApplicationMenuController.h"
#include "app/shell/MainMenuHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace solvane::shell;
using O = MenuOutlet;

namespace {

// Expected enabled flags; file stands for the open and the save item together.
struct Expected {
    bool file, live, camera, monitor, hdmi, align;
};

void expect(const MainMenuModel& m, Expected e, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(m[O::fileOpenMenuItem].enabled, e.file);
    EXPECT_EQ(m[O::fileSaveMenuItem].enabled, e.file);
    EXPECT_EQ(m[O::liveItem].enabled, e.live);
    EXPECT_EQ(m[O::cameraMenuItem].enabled, e.camera);
    EXPECT_EQ(m[O::turnOFFCameraImageMonitorMenuItem].enabled, e.monitor);
    EXPECT_EQ(m[O::ControlHDMIExternalRecordingMenuItem].enabled, e.hdmi);
    EXPECT_EQ(m[O::alignMenuItemList].enabled, e.align);
}

// Returns whether the whole group is enabled and fails the test when its items differ. A group
// without rows fails too, since any stays false while all stays true.
bool groupEnabled(const MainMenuModel& m, MenuGroup g)
{
    bool any = false, all = true;
    for (const auto& row : menuItemRows())
        if (row.group == g) {
            any = any || m[row.outlet].enabled;
            all = all && m[row.outlet].enabled;
        }
    EXPECT_EQ(any, all) << "group changed in part";
    return all;
}

TEST(MainMenuModel, TableHoldsEveryOutletOnceInItsGroup)
{
    std::set<std::string_view> names;
    std::map<MenuGroup, int> counts;
    for (std::size_t i = 0; i < kMenuOutletCount; ++i) {
        const auto& row = menuItemRows()[i];
        // A row's position must equal its outlet's value, which lets the loop index stand for the
        // outlet.
        EXPECT_EQ(std::size_t(row.outlet), i);
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(menuOutletNamed(row.name), row.outlet);
        ++counts[row.group];
    }
    EXPECT_EQ(kMenuOutletCount, 65u); // with the menu itself, 66 outlets
    // Fixed totals per group catch a row put into the wrong one of these groups, which the overall
    // count of 65 would not show.
    EXPECT_EQ(counts[MenuGroup::Shortcut], 36); // undo, redo, 20 setting and 14 live-view items
    EXPECT_EQ(counts[MenuGroup::Application], 6);
    EXPECT_EQ(counts[MenuGroup::Bar], 6);
    EXPECT_EQ(counts[MenuGroup::Tool], 3); // front screen, mute, options
    EXPECT_TRUE(menuOutletNamed("lVFoucsPointLetfButton_MenuItem"));
    EXPECT_FALSE(menuOutletNamed("mainMenu"));
}

TEST(MainMenuModel, ConnectionRuleByCameraState)
{
    MainMenuModel m;
    MenuInputs in;
    setMenuItemListBasedOnDeviceConnection(m, in);
    expect(m, {false, false, false, false, false, false}, "no camera");
    EXPECT_TRUE(groupEnabled(m, MenuGroup::Application)); // untouched without a camera
    EXPECT_TRUE(groupEnabled(m, MenuGroup::Tool));

    in.cameraConnected = true;
    in.liveViewDisplayed = true;
    in.movieRecording = true;
    setMenuItemListBasedOnDeviceConnection(m, in);
    // While recording, the file and monitor items are on, but the live, camera and HDMI items are
    // off; the align menu is on because live view is displayed.
    expect(m, {true, false, false, true, false, true}, "recording");

    in.movieRecording = false;
    in.shootingGoing = true;
    setMenuItemListBasedOnDeviceConnection(m, in);
    expect(m, {false, false, false, false, false, true}, "shooting");
    for (auto g : {MenuGroup::Application, MenuGroup::Tool, MenuGroup::Help})
        EXPECT_FALSE(groupEnabled(m, g));

    // The shooting ends: the file items come back with the rule, the
    // application, tool and help items only with the blanket switch.
    in.shootingGoing = false;
    in.fullySupported = false;
    in.monitorOffSettable = true;
    in.liveViewDisplayed = false;
    setMenuItemListBasedOnDeviceConnection(m, in);
    // The camera item comes back once neither recording nor shooting is going on, the align menu
    // goes off with live view, and the live item stays off.
    expect(m, {true, false, true, true, false, false}, "idle");
    EXPECT_TRUE(groupEnabled(m, MenuGroup::File));
    for (auto g : {MenuGroup::Application, MenuGroup::Tool, MenuGroup::Help})
        EXPECT_FALSE(groupEnabled(m, g));
    setMenuMainItemListEnable(m, true, in);
    for (auto g : {MenuGroup::Application, MenuGroup::Tool, MenuGroup::Help})
        EXPECT_TRUE(groupEnabled(m, g));
}

TEST(MainMenuModel, MasterSwitch)
{
    MainMenuModel m;
    MenuInputs in;
    in.cameraConnected = true;
    in.movieRecording = true;
    // Switching everything on during a recording still leaves the camera-related items off, so
    // true does not simply enable the whole menu.
    setMenuMainItemListEnable(m, true, in);
    for (O o : {O::cameraMenuItemList, O::cameraMenuItem, O::liveItem, O::turnOFFCameraImageMonitorMenuItem,
             O::ControlHDMIExternalRecordingMenuItem})
        EXPECT_FALSE(m[o].enabled) << menuItemRow(o).name;
    EXPECT_FALSE(m[O::alignMenuItemList].enabled); // live view not shown
    // Run after the switch, the connection rule turns the monitor item on for a recording; of the
    // two calls the later one decides this flag.
    setMenuItemListBasedOnDeviceConnection(m, in);
    EXPECT_TRUE(m[O::turnOFFCameraImageMonitorMenuItem].enabled);

    // Without a camera the camera menu keeps its flag either way.
    MainMenuModel n;
    // The flag is set opposite to the switch's argument both times, false before true and true
    // before false, so a switch that wrote it would be noticed.
    n[O::cameraMenuItemList].enabled = false;
    setMenuMainItemListEnable(n, true, MenuInputs {});
    EXPECT_FALSE(n[O::cameraMenuItemList].enabled);
    n[O::cameraMenuItemList].enabled = true;
    setMenuMainItemListEnable(n, false, MenuInputs {});
    EXPECT_TRUE(n[O::cameraMenuItemList].enabled);
    EXPECT_FALSE(n[O::fileMenuItemList].enabled);
    EXPECT_FALSE(groupEnabled(n, MenuGroup::Shortcut));
    EXPECT_FALSE(groupEnabled(n, MenuGroup::Application));
    // Not the master switch's: shooting, transfer and the alignment items.
    EXPECT_TRUE(groupEnabled(n, MenuGroup::Shooting));
    EXPECT_TRUE(n[O::transferMenuItemList].enabled);
    EXPECT_TRUE(n[O::lvOptionMenuItem].enabled);
    EXPECT_TRUE(n[O::alignLeftMenuItem].enabled);

    MenuInputs live;
    live.cameraConnected = true;
    live.liveViewDisplayed = true;
    setMenuMainItemListEnable(n, true, live);
    EXPECT_TRUE(n[O::alignMenuItemList].enabled);
}

TEST(MainMenuModel, HidingFontAndKeys)
{
    MainMenuModel m;
    showHideMainMenu(m, true);
    for (O o : {O::fileMenuItemList, O::cameraMenuItemList, O::enviMemuItemList, O::helpMenuItemList})
        EXPECT_TRUE(m[o].hidden);
    // The application and align menus are outside the hiding, so they stay visible while the
    // others go.
    EXPECT_FALSE(m[O::appMenuItemList].hidden);
    EXPECT_FALSE(m[O::alignMenuItemList].hidden);
    showHideMainMenu(m, false);
    EXPECT_FALSE(m[O::helpMenuItemList].hidden);

    checkView150(m, true);
    EXPECT_EQ(m.fontSize, 19);
    checkView150(m, false);
    EXPECT_EQ(m.fontSize, 14);

    using solvane::panes::KeyEquivalent;
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(m[O::redoMenuItem].key, (KeyEquivalent {"z", K_SHIFT | K_COMMAND}));
    EXPECT_EQ(m[O::hideOtherMenuItem].key, (KeyEquivalent {"h", K_OPTION | K_COMMAND}));

    // A photo shortcut of Command-O takes the open item's combination.
    auto keys = solvane::settings::ShortcutKeyModal::defaults();
    keys.Photography = solvane::settings::PhotographyModal {};
    keys.Photography->photography_check = 1;
    keys.Photography->cmd_check = 1;
    keys.Photography->alt_range = "O";
    applyShortcutKeys(m, keys);
    EXPECT_TRUE(m[O::fileOpenMenuItem].key.key.empty());
    EXPECT_EQ(m[O::photoMenuItemList].key, KeyEquivalent {}); // the hot key alone takes it
    // Moving the shortcut to Command-P gives Command-O back to the open item, so applying the keys
    // also restores a combination that an earlier call took away.
    keys.Photography->alt_range = "P";
    applyShortcutKeys(m, keys);
    EXPECT_EQ(m[O::fileOpenMenuItem].key, (KeyEquivalent {"o", K_COMMAND}));
    applyShortcutKeys(m, std::nullopt);
    EXPECT_EQ(m[O::movieMenuItemList].key, KeyEquivalent {});
}

} // namespace

// Each command the shell hands on reaches its own member of the commands,
// named after the command the item sends; every other item is the shell's
// own or one of the menu's shortcuts.
TEST(MenuCommands, EveryOtherCommandReachesItsNamedMember)
{
    // Records the name of each hook called. The definition file is expanded inside the class to
    // override one member per entry, so a hook added there is picked up here without an edit.
    struct Heard : MenuCommands {
#define MENU_HOOK(hook, outlet) \
    void hook() override { calls.push_back(#hook); }
#include "app/shell/MainMenuHooks.def"
#undef MENU_HOOK
        std::vector<std::string> calls;
    };
    const std::pair<const char*, MenuOutlet> rows[] = {
#define MENU_HOOK(hook, outlet) {#hook, MenuOutlet::outlet},
#include "app/shell/MainMenuHooks.def"
#undef MENU_HOOK
    };
    std::set<MenuOutlet> hooked;
    for (const auto& [hook, outlet] : rows) {
        EXPECT_EQ(menuItemRow(outlet).command, std::string(hook) + ":");
        // A fresh recorder for each outlet means the comparison with one name also proves that no
        // other hook ran.
        Heard commands;
        EXPECT_TRUE(runMenuCommand(commands, outlet)) << hook;
        EXPECT_EQ(commands.calls, std::vector<std::string> {hook});
        hooked.insert(outlet);
    }
    std::set<std::string_view> shortcuts;
    for (const auto& s : solvane::menu::shortcutCommands())
        shortcuts.insert(s.command);
    const std::set<std::string_view> shellCommands {
        "versionInfo:", "QuitAppMasterview:", "terminate:", "frontScreenAlwayson:", "muteSoundAction:", "LiveViewAction:"};
    for (const MenuItemRow& entry : menuItemRows()) {
        const bool elsewhere = entry.command.empty() || shellCommands.count(entry.command) || shortcuts.count(entry.command);
        // Two unequal bools mean exactly one holds: an item is either hooked or handled elsewhere.
        // An item that is neither, or both, fails.
        EXPECT_NE(elsewhere, hooked.count(entry.outlet) == 1) << entry.name;
    }
    Heard none;
    EXPECT_FALSE(runMenuCommand(none, O::quitMenuItem));
    EXPECT_TRUE(none.calls.empty());
}
