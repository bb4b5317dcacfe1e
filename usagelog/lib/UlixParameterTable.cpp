#include "UlixParameterTable.h"

#include "CFileIO.h"
#include "Ulix.h"
#include "UlixStrings.h"

#include "platform/crypto/Crypto.h"
#include "platform/folders/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

using Table = std::array<std::uint8_t, kUlixParameterTableSize>;

bool readTable(const std::filesystem::path& path, Table& table)
{
    CFileIO files;
    int status = 0;
    int size = 0;
    files.ReadAll(&status, path.c_str(), &size, nullptr);
    if (status != 0 || size != kUlixParameterTableSize)
        return false;
    files.ReadAll(&status, path.c_str(), &size, reinterpret_cast<char*>(table.data()));
    return status == 0 && size == kUlixParameterTableSize;
}

// Makes a random table at `path` unless one is there; a racing program that
// makes its own at the same moment loses and reads the winner's.
bool makeTable(const std::filesystem::path& path)
{
    std::error_code error;
    if (!platform::folders::createFolders(path.parent_path(), CFileIO::kFolderMode, error))
        return false;
    Table fresh;
    if (!platform::crypto::randomBytes(fresh))
        return false;
    const std::string temporary = path.string() + ".new-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < fresh.size()) {
        const ssize_t put = ::write(fd, fresh.data() + done, fresh.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(put);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // link() never replaces: the first table made stays the table.
    const bool linked = ok && (::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temporary.c_str());
    return linked;
}

struct Cache {
    std::filesystem::path path;
    Table table;
    bool loaded = false;
};

} // namespace

std::optional<std::filesystem::path> ulixParameterTablePath()
{
    if (const char* configured = std::getenv("SOLVANE_ULOG_KEY_FILE"); configured && *configured) {
        const std::filesystem::path path(configured);
        if (!path.is_absolute())
            return std::nullopt;
        return path;
    }
    const auto folder = ulixString(UlixString::DataFolder);
    const std::filesystem::path data = platform::folders::dataHome();
    if (!folder || data.empty())
        return std::nullopt;
    return data / *folder / "parameter.key";
}

std::optional<std::span<const std::uint8_t>> ulixParameterBytes(int offset, int length)
{
    if (offset < 0 || length < 0 || offset > kUlixParameterTableSize - length)
        return std::nullopt;
    static Cache cache;
    const auto path = ulixParameterTablePath();
    if (!path)
        return std::nullopt;
    if (!cache.loaded || cache.path != *path) {
        cache.loaded = false;
        const bool configured = std::getenv("SOLVANE_ULOG_KEY_FILE") && *std::getenv("SOLVANE_ULOG_KEY_FILE");
        if (!readTable(*path, cache.table)) {
            // A configured table is never made up: a missing one is an error.
            if (configured || !makeTable(*path) || !readTable(*path, cache.table))
                return std::nullopt;
        }
        cache.path = *path;
        cache.loaded = true;
    }
    return std::span<const std::uint8_t>(cache.table.data() + offset, static_cast<std::size_t>(length));
}
