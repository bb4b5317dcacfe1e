#include "FileReadWriteManager.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

uint16_t FileReadWriteManager::checkPath(const char* path)
{
    if (path == nullptr) {
        return kPathTooShort;
    }
    size_t length = strnlen(path, 262);
    if (length < 10) {
        return kPathTooShort;
    }
    if (length > 260) {
        return kPathTooLong;
    }
    return kOk;
}

uint16_t FileReadWriteManager::Open(const char* path, uint32_t accessMode)
{
    // Any failed open leaves no file open, so the earlier file is never read
    // in place of the one asked for.
    Close();
    if (uint16_t check = checkPath(path); check != kOk) {
        return check;
    }
    if (accessMode > kWriteOnly) {
        return kInvalidRequest;
    }
    int flags = O_CLOEXEC;
    switch (accessMode) {
    case kReadWriteCreate:
        flags |= O_RDWR | O_CREAT;
        break;
    case kReadOnly:
        flags |= O_RDONLY;
        break;
    default:
        flags |= O_WRONLY;
        break;
    }
    int fd = ::open(path, flags, 0644);
    if (fd < 0) {
        return kSystemFailure;
    }
    m_fd = fd;
    return kOk;
}

uint16_t FileReadWriteManager::ReadAt(void* buffer, uint32_t size, int32_t offset, int origin)
{
    if (m_fd < 0) {
        return kInvalidRequest;
    }
    if (::lseek(m_fd, offset, origin) < 0) {
        return kReadFailed;
    }
    ssize_t got = 0;
    do {
        got = ::read(m_fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        return kReadFailed;
    }
    return got == 0 ? kNothingRead : kOk;
}

uint32_t FileReadWriteManager::GetSize()
{
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
        return 0;
    }
    return static_cast<uint32_t>(static_cast<uint64_t>(info.st_size) & 0xFFFFFFFFu);
}

uint16_t FileReadWriteManager::Append(const void* data, uint32_t length)
{
    if (m_fd < 0 || ::lseek(m_fd, 0, SEEK_END) < 0) {
        return kWriteFailed;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t written = 0;
    while (written < length) {
        ssize_t n = ::write(m_fd, bytes + written, length - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return kWriteFailed;
        }
        written += static_cast<uint32_t>(n);
    }
    return kOk;
}

void FileReadWriteManager::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

uint16_t FileReadWriteManager::Remove(const char* path)
{
    if (uint16_t check = checkPath(path); check != kOk) {
        return check;
    }
    if (::unlink(path) == 0) {
        return kOk;
    }
    if (errno == ENOENT) {
        return kNotFound;
    }
    if (errno == EACCES || errno == EPERM) {
        return kAccessDenied;
    }
    return kSystemFailure;
}
