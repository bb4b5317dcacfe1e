#include "CLock.h"

#include "CFileIO.h"
#include "UlixExitGate.h"
#include "UlixTypes.h"

#include "platform/folders/Folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

CLock::~CLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void CLock::Lock(int* status, const char* path)
{
    if (!status)
        return;
    *status = 0;
    if (!path) {
        *status = kUlixNoRecord;
        return;
    }
    if (fd_ >= 0) {
        *status = kUlixLockHeld;
        return;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    int state = 0;
    CFileIO().GetFileExist(&state, folder.c_str());
    if (state == kUlixIsFile || (state != kUlixIsFolder && state != kUlixNothing)) {
        *status = 352;
        return;
    }
    std::error_code error;
    if (state == kUlixNothing && !platform::folders::createFolders(folder, CFileIO::kFolderMode, error)) {
        *status = 322;
        return;
    }
    const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, CFileIO::kFileMode);
    if (fd < 0) {
        *status = 323;
        return;
    }
    int taken = 0;
    do
        taken = ::flock(fd, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        const int reason = errno;
        ::close(fd);
        *status = reason == EWOULDBLOCK ? kUlixLockHeld : 323;
        return;
    }
    fd_ = fd;
}

void CLock::UnLock(int* status)
{
    if (!status)
        return;
    if (fd_ < 0) {
        *status = kUlixStep1;
        return;
    }
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    *status = 0;
}

void CLock::Wait(int* status, int milliseconds)
{
    // Ends at once when the process exits: the waiter must not outlive the library.
    if (milliseconds > 0)
        UlixExitGate::sleepFor(milliseconds);
    if (status)
        *status = 0;
}
