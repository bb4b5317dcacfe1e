#pragma once

#include "platform/PlatformExport.h"

#include <filesystem>
#include <optional>
#include <string_view>

// Where our files are: the installed tree (or build/stage after a build)
//   bin/                 the application
//   lib/solvane/         Frameworks: the module bundle and our libraries
//   share/solvane/       Resources
//   libexec/solvane/     helper programs
// found from the running program, or from $SOLVANE_STAGE_DIR when that holds
// an absolute path.
namespace platform::bundle {

inline constexpr std::string_view kModuleBundleName = "Tavmod.so";
// A bundle describes itself in a property-list dictionary at its root
// ("CFBundleIdentifier", "CFBundleSignature", ...).
inline constexpr std::string_view kInfoDictionaryName = "Info.plist";

// /proc/self/exe.
SLV_PLATFORM_API std::optional<std::filesystem::path> executablePath();
// The tree's root; also found from this library's own place in lib/solvane
// when the program lives outside the tree (a test, a tool).
SLV_PLATFORM_API std::optional<std::filesystem::path> stageRoot();
// The bundle of any program: the root of its tree, found the same way as
// ours, when that root holds an information dictionary; none otherwise.
SLV_PLATFORM_API std::optional<std::filesystem::path> bundleOfProgram(const std::filesystem::path& program);

SLV_PLATFORM_API std::optional<std::filesystem::path> resourcesFolder();
SLV_PLATFORM_API std::optional<std::filesystem::path> frameworksFolder();
SLV_PLATFORM_API std::optional<std::filesystem::path> moduleBundlePath();
// libexec/solvane/<name>; `name` must be a plain file name.
SLV_PLATFORM_API std::optional<std::filesystem::path> helperProgramPath(std::string_view name);

} // namespace platform::bundle
