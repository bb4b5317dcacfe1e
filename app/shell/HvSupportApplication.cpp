#include "app/shell/HvSupportApplication.h"

#include "app/options/TransferEntries.h"

namespace solvane::shell {

void HvSupportApplication::HvLaunchApplicationWitAppName(
    const std::string& appName, const std::string& filePath, const options::DesktopApps& apps)
{
    if (filePath.empty())
        return;
    // Launching the program and opening the file with it are one start here;
    // no browser title is given, so the entry is taken as it is.
    options::handOffSavedFile(appName, filePath, apps, std::string());
}

} // namespace solvane::shell
