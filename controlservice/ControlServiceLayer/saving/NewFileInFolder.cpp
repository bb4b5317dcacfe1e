/*
 * Owns a temporary file from create until commit renames it or discard deletes it. The descriptor
 * and the temporary path together hold the state: a descriptor of -1 means closed, an empty path
 * means there is nothing left to remove. Each is reset as soon as it is given up, so discard,
 * which the destructor also calls, can run at any point and more than once.
 */
#include "NewFileInFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace csl {

namespace fs = std::filesystem;

namespace {

// Moves `from` to `to` unless `to` exists.
bool renameNoReplace(const fs::path& from, const fs::path& to)
{
    // The kernel tests for the target and renames in one step; a separate existence check would
    // let another writer take the name in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Other errors return with errno intact, because commit reads it to decide whether to try the
    // next number.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a hard link fails the same way on an existing name.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

NewFileInFolder::~NewFileInFolder()
{
    discard();
}

// The source gives up descriptor and path, otherwise its destructor would close and delete the
// file now owned here.
NewFileInFolder::NewFileInFolder(NewFileInFolder&& other) noexcept
    : m_folder(std::move(other.m_folder)), m_tempPath(std::move(other.m_tempPath)),
      m_fd(std::exchange(other.m_fd, -1)), m_written(other.m_written)
{
    other.m_tempPath.clear();
}

NewFileInFolder& NewFileInFolder::operator=(NewFileInFolder&& other) noexcept
{
    if (this != &other) {
        discard();
        m_folder = std::move(other.m_folder);
        m_tempPath = std::move(other.m_tempPath);
        other.m_tempPath.clear();
        m_fd = std::exchange(other.m_fd, -1);
        m_written = other.m_written;
    }
    return *this;
}

std::optional<NewFileInFolder> NewFileInFolder::create(const fs::path& folder, int* error)
{
    if (folder.empty() || !folder.is_absolute()) {
        if (error)
            *error = EINVAL;
        return std::nullopt;
    }
    // mkostemp replaces the X's in place, so the pattern becomes the real path. Creating it in the
    // target folder itself lets commit rename instead of copy.
    std::string pattern = (folder / ".solvane-transfer-XXXXXX").string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    ::fchmod(fd, 0644);  // mkostemp makes it 0600; saved pictures are ordinary files
    NewFileInFolder file;
    file.m_folder = folder;
    file.m_tempPath = pattern;
    file.m_fd = fd;
    return file;
}

bool NewFileInFolder::write(const void* data, size_t length)
{
    if (m_fd < 0)
        return false;
    const auto* bytes = static_cast<const char*>(data);
    while (length > 0) {
        // The system may take fewer bytes than asked: if 4 of 10 are written, the next turn offers
        // the remaining 6.
        const ssize_t n = ::write(m_fd, bytes, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        length -= static_cast<size_t>(n);
        m_written += static_cast<uint64_t>(n);
    }
    return true;
}

std::optional<std::string> NewFileInFolder::commit(const NameForNumber& names)
{
    if (m_fd < 0)
        return std::nullopt;
    // EINVAL means that the file cannot be synchronised at all, which is no write error and does
    // not stop the commit.
    const bool flushed = ::fdatasync(m_fd) == 0 || errno == EINVAL;
    const bool closed = ::close(m_fd) == 0;
    // Cleared even when close failed, so that discard does not close the same number again.
    m_fd = -1;
    if (!flushed || !closed) {
        discard();
        return std::nullopt;
    }
    for (uint32_t number = 1; number <= kMaxNumber; ++number) {
        const std::string name = names(number);
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            break;
        if (renameNoReplace(m_tempPath, m_folder / name)) {
            m_tempPath.clear();
            return name;
        }
        // Only a taken name is worth another number; any other error would most likely repeat for
        // up to 99999 tries.
        if (errno != EEXIST)
            break;
    }
    discard();
    return std::nullopt;
}

void NewFileInFolder::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

} // namespace csl
