/*
 * Passes each hook of the capability sync on to the matching utility, with the held application
 * state as its subject.
 */
#include "app/utilities/SyncHooks.h"

#include "app/utilities/LookProfileLists.h"
#include "app/utilities/Sounds.h"
#include "app/utilities/StateChecks.h"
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
    // The returned answer is dropped; what counts is the isFileTypeRAWJPEG flag the call updates
    // in the state.
    Utilities::checkCompressionLevelFileType(app_);
}

std::int32_t SyncHooks::exposureUserModeValue(const std::function<std::int32_t(std::int32_t)>& readUserMode)
{
    return static_cast<std::int32_t>(getExposureUserModeValue(app_, readUserMode));
}

} // namespace solvane::utilities
