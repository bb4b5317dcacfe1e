#pragma once

#include <string>

namespace solvane::options {
class DesktopApps;
}

// Hands a saved image to the image-transfer program named in the options.
namespace solvane::shell {

class HvSupportApplication {
public:
    // Starts the application `appName` names (its desktop entry id or the
    // absolute path of its program, never a name looked up or a shell) with
    // `filePath`. An empty file path or a name that is no such entry starts
    // nothing. A failure is not reported: the shooting goes on either way.
    // The image browser is handed its files by its own road.
    static void HvLaunchApplicationWitAppName(
        const std::string& appName, const std::string& filePath, const options::DesktopApps& apps);
};

} // namespace solvane::shell
