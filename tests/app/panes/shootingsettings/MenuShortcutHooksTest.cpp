// The main menu's twenty setting items post the notifications the
// shooting-settings pane answers, each its own.
#include "../../menu/MenuDoubles.h"
#include "app/menu/ApplicationMenuController.h"
#include "app/panes/shootingsettings/MenuSteps.h"
#include "app/shell/MainMenuModel.h"

#include "platform/notify/NotificationCenter.h"
#include "../../utilities/AppServicesDouble.h"

#include <gtest/gtest.h>

#include <set>

using solvane::shell::MenuOutlet;

// Ties the two ends of a menu shortcut together by name: the command behind each menu item and the
// list of shortcuts the pane answers. The test listens on the default notification centre for all
// twenty names, then runs each item's command through an ApplicationMenuController and compares
// what was heard. No pane is built; menuShortcuts stands for it.
TEST(MenuShortcutHooks, EachSettingItemPostsItsShortcut)
{
    // The names are compared letter for letter with both the pane's list and the menu's posts, so
    // a renamed notification has to change in all three places.
    const std::pair<MenuOutlet, const char*> items[] = {
        {MenuOutlet::exposureMode_PopUp_MenuItem, "exposurePopUp_MenuShrotcutNotif"},
        {MenuOutlet::shutterSpeed_PopUp_MenuItem, "shutterSpeedPopUp_MenuShrotcutNotif"},
        {MenuOutlet::shutterSpeed_Forward_MenuItem, "shutterSpeedForward_MenuShrotcutNotif"},
        {MenuOutlet::shutterSpeed_backWard_MenuItem, "shutterSpeedBack_MenuShrotcutNotif"},
        {MenuOutlet::aperture_PopUp_MenuItem, "aperturePopUp_MenuShrotcutNotif"},
        {MenuOutlet::aperture_Forward_MenuItem, "apertureForward_MenuShrotcutNotif"},
        {MenuOutlet::aperture_backWard_MenuItem, "apertureBack_MenuShrotcutNotif"},
        {MenuOutlet::iso_PopUp_MenuItem, "isoPopUp_MenuShrotcutNotif"},
        {MenuOutlet::iso_Forward_MenuItem, "isoForward_MenuShrotcutNotif"},
        {MenuOutlet::iso_backWard_MenuItem, "isoBack_MenuShrotcutNotif"},
        {MenuOutlet::exposureCompensation_PopUp_MenuItem, "exposureCompensationPopUp_MenuShrotcutNotif"},
        {MenuOutlet::exposureCompensation_Forward_MenuItem, "exposureCompensationForward_MenuShrotcutNotif"},
        {MenuOutlet::exposureCompensation_backWard_MenuItem, "exposureCompensationBack_MenuShrotcutNotif"},
        {MenuOutlet::aELock_PopUp_MenuItem, "aELockPopUp_MenuShrotcutNotif"},
        {MenuOutlet::aELock_Forward_MenuItem, "aELockForward_MenuShrotcutNotif"},
        {MenuOutlet::aELock_backWard_MenuItem, "aELockBack_MenuShrotcutNotif"},
        {MenuOutlet::releaseMode_PopUp_MenuItem, "releaseModePopUp_MenuShrotcutNotif"},
        {MenuOutlet::flashCompensation_PopUp_MenuItem, "flashCompensationPopUp_MenuShrotcutNotif"},
        {MenuOutlet::flashCompensation_Forward_MenuItem, "flashCompensationForward_MenuShrotcutNotif"},
        {MenuOutlet::flashCompensation_backWard_MenuItem, "flashCompensationBack_MenuShrotcutNotif"},
    };
    auto& centre = platform::NotificationCenter::defaultCenter();
    std::vector<std::string> heard;
    std::vector<platform::NotificationCenter::ObserverId> ids;
    std::set<std::string> answered;
    for (const auto& m : solvane::shootingsettings::menuShortcuts())
        answered.insert(std::string(m.notification));
    for (const auto& [item, name] : items) {
        EXPECT_TRUE(answered.count(name)) << name << " is not one the pane answers";
        // Each observer records the name it was registered for, from its own copy, while heard is
        // shared by reference.
        ids.push_back(centre.addObserver(name, nullptr, [&heard, n = std::string(name)](const platform::Notification&) { heard.push_back(n); }));
    }
    // The menu as the program runs it: its shortcut table, nothing else wired.
    MenuHostDouble host;
    host.toCentre = true;
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    UndoHostDouble undoHost;
    // The controller is declared after the objects it is given, so it is destroyed before them.
    solvane::menu::ApplicationMenuController menu(app, host, undoHost, host);
    for (const auto& [item, name] : items) {
        // Without this, the second item would be compared with two names.
        heard.clear();
        EXPECT_TRUE(menu.runShortcut(solvane::shell::menuItemRow(item).command));
        // Comparing the whole list rejects silence, a repeated post and another item's name alike.
        // No run loop turns in between, so the post must arrive before runShortcut returns.
        EXPECT_EQ(heard, std::vector<std::string> {name});
    }
    // The centre outlives this test and the observers refer to the local heard, so they must go
    // before it does. An ASSERT failing above would return early and skip this.
    for (auto id : ids)
        centre.removeObserver(id);
}
