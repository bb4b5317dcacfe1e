#pragma once

#include "platform/launch/LaunchExport.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The programs running on this system, as far as we may see them: each
// process whose executable we can read from /proc, with the bundle it belongs
// to (platform/bundle). Nothing is cached: every call reads /proc again.
namespace platform::launch {

struct RunningApplication {
    pid_t pid = 0;
    std::filesystem::path executable;
    // Empty when the program belongs to no bundle.
    std::filesystem::path bundle;
};

// In process-id order. Processes of other users, and those gone while being
// read, are left out.
SLV_LAUNCH_API std::vector<RunningApplication> runningApplications();

// A text entry ("CFBundleIdentifier", "CFBundleSignature") of a bundle's
// information dictionary; none when the bundle, its dictionary or a text
// under `key` is missing.
SLV_LAUNCH_API std::optional<std::string> bundleInfoString(const std::filesystem::path& bundle, std::string_view key);

} // namespace platform::launch
