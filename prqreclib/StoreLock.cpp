/*
 * Takes an exclusive flock by retrying a non-blocking one every 10 ms until a deadline, and keeps
 * the descriptor, whose closing in the destructor gives the lock up.
 */
#include "StoreLock.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace PRQRecStore {
namespace {

constexpr std::chrono::milliseconds kRetryInterval{10};

}  // namespace

StoreLock::~StoreLock()
{
    if (fd_ >= 0)
        ::close(fd_);  // releases the flock
}

bool StoreLock::acquire(const std::string& lockPath, std::chrono::milliseconds timeout)
{
    if (fd_ >= 0)
        return true;
    std::filesystem::path path(lockPath);
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);  // failure shows at open
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // flock needs no write access
    if (fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The descriptor is kept only once the lock is taken, so held() stays false after a
            // failed attempt.
            fd_ = fd;
            return true;
        }
        // Another holder or an interrupting signal leads to a retry; any other error ends the wait
        // at once.
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        // Checked after a try, so a zero timeout still makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kRetryInterval);
    }
    ::close(fd);
    return false;
}

}  // namespace PRQRecStore
