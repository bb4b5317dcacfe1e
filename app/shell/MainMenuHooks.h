#pragma once

#include "app/shell/MainMenuModel.h"

// The main menu's commands that windows and controllers outside the shell
// answer, one per row of MainMenuHooks.def. Every command is required: an
// implementation that leaves one out does not compile. The menu bar's handler
// runs the shell's own items itself and hands every other item here.
namespace solvane::shell {

class MenuCommands {
public:
    virtual ~MenuCommands() = default;
#define MENU_HOOK(hook, outlet) virtual void hook() = 0;
#include "app/shell/MainMenuHooks.def"
#undef MENU_HOOK
};

// Runs the command of `item`; false when the item has none.
bool runMenuCommand(MenuCommands& commands, MenuOutlet item);

} // namespace solvane::shell
