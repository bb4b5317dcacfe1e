#include "SyncHooks.h"

#include "LookProfileLists.h"
#include "Sounds.h"
#include "Utilities.h"

namespace solvane::utilities {

bridge::CapabilitySyncHooks capabilitySyncHooks(AppState& app)
{
    bridge::CapabilitySyncHooks hooks;
    hooks.playConnectionSound = [&app] { playSound(app, soundFileName(app, kConnectionSound)); };
    hooks.setLookProfileDefault = [&app](std::optional<bool> movieMode, const bridge::DeviceDetails& device) {
        setLookProfileDefaultDropdown(app, movieMode, device);
    };
    hooks.checkCompressionLevel = [&app] { Utilities::checkCompressionLevelFileType(app); };
    return hooks;
}

} // namespace solvane::utilities
