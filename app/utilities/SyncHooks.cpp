#include "app/utilities/SyncHooks.h"

#include "app/utilities/LookProfileLists.h"
#include "app/utilities/Sounds.h"
#include "app/utilities/Utilities.h"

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
