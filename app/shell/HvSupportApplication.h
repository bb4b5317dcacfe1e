#pragma once

#include <string>

// Hands a saved image to the image-transfer program named in the options.
namespace solvane::shell {

class HvSupportApplication {
public:
    // Starts `appName` with `filePath` as its one argument. The program must
    // be an absolute path to an executable (never a name looked up or a
    // shell); anything else, or an empty file path, starts nothing. A
    // failure is not reported: the shooting goes on either way.
    static void HvLaunchApplicationWitAppName(const std::string& appName, const std::string& filePath);
};

} // namespace solvane::shell
