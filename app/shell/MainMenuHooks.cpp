/*
 * Dispatches a menu outlet to its MenuCommands method through generated cases; two rows naming one
 * outlet would not compile.
 */
#include "app/shell/MainMenuHooks.h"

namespace solvane::shell {

bool runMenuCommand(MenuCommands& commands, MenuOutlet item)
{
    switch (item) {
#define MENU_HOOK(hook, outlet)  \
    case MenuOutlet::outlet:     \
        commands.hook();         \
        return true;
#include "app/shell/MainMenuHooks.def"
#undef MENU_HOOK
    default:
        return false;
    }
}

} // namespace solvane::shell
