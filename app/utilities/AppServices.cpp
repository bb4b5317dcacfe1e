/*
 * Lists by name the callbacks that are not set, so that a caller can tell which are absent before
 * the state is put to use.
 */
#include "AppServices.h"

namespace solvane::utilities {

std::vector<std::string_view> missingServices(const AppState& app, bool withFacade)
{
    std::vector<std::string_view> missing;
    const auto need = [&missing](bool set, std::string_view name) {
        if (!set)
            missing.push_back(name);
    };
    need(bool(app.saveOptionJsonFile), "saveOptionJsonFile");
    need(bool(app.showWarning), "showWarning");
    need(bool(app.setMenuMainItemListEnable), "setMenuMainItemListEnable");
    need(bool(app.refreshMainMenu), "refreshMainMenu");
    need(bool(app.localizedString), "localizedString");
    need(bool(app.playSound), "playSound");
    need(bool(app.clock), "clock");
    // The four camera callbacks are asked for only with withFacade; without it their absence goes
    // unreported. Names come out in the order tested, and an empty list means nothing is lacking.
    if (withFacade) {
        need(bool(app.transferLocation), "transferLocation");
        need(bool(app.cancelShooting), "cancelShooting");
        need(bool(app.checkCapability), "checkCapability");
        need(bool(app.mapCapValue), "mapCapValue");
    }
    return missing;
}

} // namespace solvane::utilities
