#include "MainMenuHooks.h"

namespace solvane::shell {

bool MainMenuHooks::run(MenuOutlet item) const
{
    switch (item) {
#define MENU_HOOK(hook, outlet)  \
    case MenuOutlet::outlet:     \
        hook();                  \
        return true;
#include "MainMenuHooks.def"
#undef MENU_HOOK
    default:
        return false;
    }
}

} // namespace solvane::shell
