#include "SyncHooks.h"

#include "LookProfileLists.h"
#include "Sounds.h"
#include "Utilities.h"

namespace solvane::utilities {

void SyncHooks::playConnectionSound()
{
    playSound(app_, soundFileName(app_, kConnectionSound));
}

void SyncHooks::setLookProfileDefault(std::optional<bool> movieMode, const bridge::DeviceDetails& device)
{
    setLookProfileDefaultDropdown(app_, movieMode, device);
}

void SyncHooks::checkCompressionLevel()
{
    Utilities::checkCompressionLevelFileType(app_);
}

} // namespace solvane::utilities
