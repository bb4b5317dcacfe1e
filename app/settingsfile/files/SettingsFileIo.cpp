/*
 * Reads and writes a settings file with POSIX calls and works out the paths the panels use. A save
 * goes to a temporary file beside the target, which is synced and only then given the target's
 * name, so a save that fails on the way leaves an existing file as it was. When nothing may be
 * replaced, the final rename itself refuses an existing name, with placeNew as the way out where
 * that kind of rename is not supported.
 */
#include "app/settingsfile/files/SettingsFileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace solvane::settingsfile {
namespace {

// Reads errno, so it must run before any call that can change it, such as unlink.
std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The file a save lands in: the chosen path, or the file its links lead to
// (a link relative to its own folder); none for a loop of links.
std::optional<std::string> pathThroughLinks(const std::string& chosen)
{
    std::filesystem::path p(chosen);
    // At most 40 links are followed, which ends a loop. A link /a/x.hsf to ../b/y.hsf gives
    // /a/../b/y.hsf. A name that does not exist is no link and comes back as it is, so a new file
    // passes through.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(p, ec))
            return p.string();
        const std::filesystem::path to = std::filesystem::read_symlink(p, ec);
        if (ec)
            return std::nullopt;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return std::nullopt;
}

// Some network and user-space file systems have no rename that refuses to
// replace. A hard link refuses an existing name as well; without hard links
// the plain rename is taken only when nothing is at the name.
FileWrite placeNew(const std::string& temporary, const std::string& path)
{
    FileWrite out {WriteResult::written, {}};
    if (::link(temporary.c_str(), path.c_str()) != 0) {
        if (errno == EEXIST) {
            out = {WriteResult::exists, "the file exists"};
        } else if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) {
            out = {WriteResult::failed, systemError("cannot put the file in place")};
        } else {
            struct stat there {};
            // Here errno must be ENOENT, meaning nothing is at the name; any other lstat error
            // counts as a failure. After the rename the temporary name is gone, hence the early
            // return.
            if (::lstat(path.c_str(), &there) == 0)
                out = {WriteResult::exists, "the file exists"};
            else if (errno != ENOENT || ::rename(temporary.c_str(), path.c_str()) != 0)
                out = {WriteResult::failed, systemError("cannot put the file in place")};
            else
                return out;
        }
    }
    ::unlink(temporary.c_str());
    return out;
}

} // namespace

std::string correctedHsfPath(const std::string& chosen)
{
    std::filesystem::path p(chosen);
    // The comparison is case-sensitive: "Evening.HSF" becomes "Evening.hsf".
    if (p.extension() == ".hsf")
        return chosen;
    p.replace_extension(".hsf");
    return p.string();
}

std::string folderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

std::string panelStartFolder(const std::optional<std::string>& remembered, const std::string& documents)
{
    std::error_code ec;
    if (remembered && !remembered->empty() && remembered->front() == '/'
        && std::filesystem::is_directory(*remembered, ec))
        return *remembered;
    return documents;
}

std::string nearestExistingFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::path p(folder);
    // The walk stops at the root, which has no relative part. With /home/u/Documents missing and
    // /home/u present, the result is /home/u.
    while (!p.empty() && !std::filesystem::is_directory(p, ec) && p.has_relative_path())
        p = p.parent_path();
    return p.string();
}

FileBytes readWholeFile(const std::string& path, std::size_t limit)
{
    // Without O_NONBLOCK a pipe chosen in the panel would hold the open until a writer came.
    Fd f {::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0)
        return {std::nullopt, systemError("cannot open the file")};
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {std::nullopt, "not a plain file"};
    // The size is checked before reading, and a file of exactly `limit` bytes passes. The second
    // check in the loop covers a file that grows while it is read.
    if (static_cast<std::uint64_t>(st.st_size) > limit)
        return {std::nullopt, "the file is too large for a settings file"};
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {std::nullopt, systemError("cannot read the file")};
        if (n == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > limit)
            return {std::nullopt, "the file is too large for a settings file"};
    }
    return {std::move(bytes), {}};
}

FileWrite writeFileReplacing(const std::string& chosen, const std::vector<std::uint8_t>& bytes, bool replace)
{
    // Anything at the chosen name, a link too, is replaced only when asked.
    struct stat there {};
    // An early answer that spares the work; a file that appears after this check is still caught
    // when the new one is put in place.
    if (!replace && ::lstat(chosen.c_str(), &there) == 0)
        return {WriteResult::exists, "the file exists"};
    // A link is saved through: its target is the file replaced.
    const std::optional<std::string> resolved = pathThroughLinks(chosen);
    if (!resolved) {
        // No system call has set a fitting errno here, so it is set by hand for systemError to
        // have a text.
        errno = ELOOP;
        return {WriteResult::failed, systemError("cannot follow the link " + chosen)};
    }
    const std::string& path = *resolved;
    const std::string folder = folderOf(path);
    struct stat old {};
    const bool keepMode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::random_device random;
    std::string temporary;
    Fd f;
    // Only a name already taken leads to another try, up to 8; O_EXCL makes sure the file is new.
    // Using the target's folder keeps the later rename within one file system.
    for (int attempt = 0; attempt < 8 && f.fd < 0; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "/.hsf-%08x.tmp", static_cast<unsigned>(random()));
        temporary = folder + name;
        f.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (f.fd < 0 && errno != EEXIST)
            return {WriteResult::failed, systemError("cannot create a file in " + folder)};
    }
    if (f.fd < 0)
        return {WriteResult::failed, "cannot create a temporary file in " + folder};
    auto fail = [&](const std::string& what) {
        // The text is made first because unlink can change errno.
        const FileWrite out {WriteResult::failed, systemError(what)};
        ::unlink(temporary.c_str());
        return out;
    };
    // The new file takes the old one's permissions before it holds anything.
    if (keepMode && ::fchmod(f.fd, old.st_mode & 07777) != 0)
        return fail("cannot keep the permissions of " + path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("cannot write the file");
        done += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so that the target's name does not come to stand for data that has
    // not reached the disk.
    if (::fsync(f.fd) != 0)
        return fail("cannot write the file");
    if (replace) {
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            return fail("cannot put the file in place");
        return {WriteResult::written, {}};
    }
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return {WriteResult::written, {}};
    // These two mean that the file system or the kernel does not support RENAME_NOREPLACE.
    if (errno == EINVAL || errno == ENOSYS)
        return placeNew(temporary, path);
    // Kept before fail(), whose unlink can change errno.
    const bool exists = errno == EEXIST;
    FileWrite out = fail("cannot put the file in place");
    if (exists)
        out = {WriteResult::exists, "the file exists"};
    return out;
}

} // namespace solvane::settingsfile
