#pragma once

#include "platform/PlatformExport.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

// The user's folders, after the XDG base-directory and user-dirs rules. A
// variable counts only when it holds an absolute path; otherwise the default
// under the home folder applies. Paths are not created unless said so.
namespace platform::folders {

inline constexpr std::string_view kMakerFolder = "Halvo";
inline constexpr std::string_view kProductFolder = "Solvane";

// $HOME, else the password database; empty when the user has neither.
SLV_PLATFORM_API std::filesystem::path homeFolder();

// $XDG_CONFIG_HOME or ~/.config: the user's preferences.
SLV_PLATFORM_API std::filesystem::path configHome();
// $XDG_DATA_HOME or ~/.local/share: application support files.
SLV_PLATFORM_API std::filesystem::path dataHome();
// $XDG_STATE_HOME or ~/.local/state: logs.
SLV_PLATFORM_API std::filesystem::path stateHome();
// $XDG_CACHE_HOME or ~/.cache.
SLV_PLATFORM_API std::filesystem::path cacheHome();

// $XDG_RUNTIME_DIR; where it is unset, /tmp/solvane-<uid>, created 0700 and
// accepted only when it is our own private folder. Empty when neither works.
SLV_PLATFORM_API std::optional<std::filesystem::path> runtimeFolder();

// configHome()/Halvo/<product>: the product's preferences ("options.json" etc.).
SLV_PLATFORM_API std::filesystem::path productPreferencesFolder(std::string_view product = kProductFolder);
// <first of $XDG_CONFIG_DIRS, or /etc/xdg>/Halvo: preferences for all users (read only).
SLV_PLATFORM_API std::filesystem::path systemPreferencesFolder();

// From configHome()/user-dirs.dirs, else ~/Pictures and ~/Documents.
SLV_PLATFORM_API std::filesystem::path picturesFolder();
SLV_PLATFORM_API std::filesystem::path documentsFolder();

// Paths must be absolute: nothing is made relative to the working folder.

// Creates `folder` and its missing parents with `mode` (less the umask).
// True when it exists as a folder afterwards.
SLV_PLATFORM_API bool createFolders(const std::filesystem::path& folder, mode_t mode, std::error_code& error);

// Creates `folder` (parent must exist) with mode 0700, or accepts an existing
// one only when it is a real folder (no symbolic link), owned by us and closed
// to group and others.
SLV_PLATFORM_API bool makePrivateFolder(const std::filesystem::path& folder, std::error_code& error);

} // namespace platform::folders
