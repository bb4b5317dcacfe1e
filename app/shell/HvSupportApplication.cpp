#include "app/shell/HvSupportApplication.h"

#include "app/bridge/ExternalPrograms.h"

namespace solvane::shell {

void HvSupportApplication::HvLaunchApplicationWitAppName(const std::string& appName, const std::string& filePath)
{
    if (filePath.empty() || !bridge::HvLSIsPlainFileAtPath(appName))
        return;
    // Launching the program and opening the file with it are one start here.
    bridge::sendItemToImageBrowser(appName, filePath);
}

} // namespace solvane::shell
