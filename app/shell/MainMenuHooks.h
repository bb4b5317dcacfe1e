#pragma once

#include "MainMenuModel.h"

#include <functional>

// The main menu's calls into the application menu's controller, the Options
// window and the camera-settings file, which a later issue builds: one hook
// per command, each doing nothing until then. The menu bar's handler runs
// the commands of what exists itself and hands every other item here.
namespace solvane::shell {

struct MainMenuHooks {
#define MENU_HOOK(hook, outlet) std::function<void()> hook = [] { };
#include "MainMenuHooks.def"
#undef MENU_HOOK

    // Runs the hook of `item`; false when the item has none.
    bool run(MenuOutlet item) const;
    // The twenty setting shortcuts post their notification (with no object)
    // for the shooting-settings pane to answer.
    void postSettingShortcuts();
};

} // namespace solvane::shell
