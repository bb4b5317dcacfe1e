#include "platform/folders/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace platform::folders {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absoluteFromEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return std::nullopt;
    return fs::path(value);
}

fs::path underHome(const char* variable, std::string_view fallback)
{
    if (auto set = absoluteFromEnv(variable))
        return *set;
    const fs::path home = homeFolder();
    return home.empty() ? fs::path() : home / fallback;
}

// One value of user-dirs.dirs: "$HOME/rel" or "/abs", double-quoted,
// backslash escapes the next character. Anything else is ignored.
std::optional<fs::path> parseUserDirValue(std::string_view raw)
{
    if (raw.size() < 2 || raw.front() != '"')
        return std::nullopt;
    std::string value;
    bool closed = false;
    for (std::size_t i = 1; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\\' && i + 1 < raw.size()) {
            value.push_back(raw[++i]);
        } else if (c == '"') {
            closed = true;
            break;
        } else {
            value.push_back(c);
        }
    }
    if (!closed)
        return std::nullopt;
    constexpr std::string_view kHome = "$HOME";
    if (value.compare(0, kHome.size(), kHome) == 0) {
        const std::string rest = value.substr(kHome.size());
        if (!rest.empty() && rest.front() != '/')
            return std::nullopt;
        const fs::path home = homeFolder();
        if (home.empty())
            return std::nullopt;
        return rest.empty() ? home : home / fs::path(rest).relative_path();
    }
    if (!value.empty() && value.front() == '/')
        return fs::path(value);
    return std::nullopt;
}

fs::path userDir(std::string_view key, std::string_view fallback)
{
    const fs::path config = configHome();
    if (!config.empty()) {
        std::ifstream in(config / "user-dirs.dirs");
        std::string line;
        while (std::getline(in, line)) {
            std::string_view text(line);
            while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
                text.remove_prefix(1);
            if (text.empty() || text.front() == '#')
                continue;
            const auto eq = text.find('=');
            if (eq == std::string_view::npos || text.substr(0, eq) != key)
                continue;
            if (auto found = parseUserDirValue(text.substr(eq + 1)))
                return *found;
        }
    }
    const fs::path home = homeFolder();
    return home.empty() ? fs::path() : home / fallback;
}

std::error_code lastError() { return {errno, std::generic_category()}; }

} // namespace

fs::path homeFolder()
{
    if (auto home = absoluteFromEnv("HOME"))
        return *home;
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir && result->pw_dir[0] == '/')
        return fs::path(result->pw_dir);
    return {};
}

fs::path configHome() { return underHome("XDG_CONFIG_HOME", ".config"); }
fs::path dataHome() { return underHome("XDG_DATA_HOME", ".local/share"); }
fs::path stateHome() { return underHome("XDG_STATE_HOME", ".local/state"); }
fs::path cacheHome() { return underHome("XDG_CACHE_HOME", ".cache"); }

std::optional<fs::path> runtimeFolder()
{
    if (auto set = absoluteFromEnv("XDG_RUNTIME_DIR"))
        return set;
    const fs::path fallback = "/tmp/solvane-" + std::to_string(::getuid());
    std::error_code error;
    if (!makePrivateFolder(fallback, error))
        return std::nullopt;
    return fallback;
}

fs::path productPreferencesFolder(std::string_view product)
{
    const fs::path config = configHome();
    return config.empty() ? fs::path() : config / kMakerFolder / product;
}

fs::path systemPreferencesFolder()
{
    // The first absolute entry of $XDG_CONFIG_DIRS is the one that matters most.
    if (const char* dirs = std::getenv("XDG_CONFIG_DIRS")) {
        std::string_view list(dirs);
        while (!list.empty()) {
            const auto colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            if (!entry.empty() && entry.front() == '/')
                return fs::path(entry) / kMakerFolder;
            if (colon == std::string_view::npos)
                break;
            list.remove_prefix(colon + 1);
        }
    }
    return fs::path("/etc/xdg") / kMakerFolder;
}

fs::path picturesFolder() { return userDir("XDG_PICTURES_DIR", "Pictures"); }
fs::path documentsFolder() { return userDir("XDG_DOCUMENTS_DIR", "Documents"); }

bool createFolders(const fs::path& folder, mode_t mode, std::error_code& error)
{
    error.clear();
    if (!folder.is_absolute()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    // Missing parents are made on the way; the last mkdir failure explains a missing result.
    std::error_code mkdirError;
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST)
            mkdirError = lastError();
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        error = mkdirError ? mkdirError : lastError();
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

bool makePrivateFolder(const fs::path& folder, std::error_code& error)
{
    error.clear();
    if (!folder.is_absolute()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = lastError();
        return false;
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        error = lastError();
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    }
    return true;
}

} // namespace platform::folders
