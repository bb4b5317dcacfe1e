#include "CFileIO.h"

#include "UlixTypes.h"

#include "platform/folders/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

int existence(const char* path)
{
    struct stat info {};
    if (::stat(path, &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? kUlixNothing : kUlixPlatform1;
    if (S_ISREG(info.st_mode))
        return kUlixIsFile;
    if (S_ISDIR(info.st_mode))
        return kUlixIsFolder;
    return kUlixPlatform1;
}

bool writeFully(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes `data` to a fresh file beside `path` and renames it over `path`.
int replaceWhole(const char* path, const char* data, std::size_t length)
{
    std::random_device random;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(random()));
    const std::string temporary = std::string(path) + suffix;
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, CFileIO::kFileMode));
    if (fd.get() < 0)
        return 305;
    const bool written = writeFully(fd.get(), data, length) && ::fsync(fd.get()) == 0;
    const bool closed = ::close(fd.release()) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path) != 0) {
        ::unlink(temporary.c_str());
        return 308;
    }
    return 0;
}

// 0, 327 when the folder cannot be made, 328 when it cannot be made private.
int makeFolders(const fs::path& folder)
{
    std::error_code error;
    if (!platform::folders::createFolders(folder, CFileIO::kFolderMode, error))
        return 327;
    return ::chmod(folder.c_str(), CFileIO::kFolderMode) == 0 ? 0 : 328;
}

} // namespace

void CFileIO::GetFileExist(int* status, const char* path)
{
    if (!status)
        return;
    *status = path ? existence(path) : kUlixNoRecord;
}

void CFileIO::ReadAll(int* status, const char* path, int* size, char* buffer)
{
    if (!status)
        return;
    *status = 0;
    if (!path) {
        *status = kUlixNoRecord;
        return;
    }
    if (!size) {
        *status = kUlixNoValue;
        return;
    }
    Descriptor fd(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        *status = 304;
        return;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        *status = 302;
        return;
    }
    if (!buffer) {
        if (info.st_size > INT_MAX) {
            *status = 352;
            return;
        }
        *size = static_cast<int>(info.st_size);
        return;
    }
    int done = 0;
    while (done < *size) {
        const ssize_t got = ::read(fd.get(), buffer + done, static_cast<std::size_t>(*size - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            *status = 307;
            return;
        }
        if (got == 0)
            break;
        done += static_cast<int>(got);
    }
    *size = done;
}

void CFileIO::WriteAll(int* status, const char* path, int length, const char* data)
{
    WriteAllOrAppend(status, path, length, data, "wb");
}

void CFileIO::Append(int* status, const char* path, int length, const char* data)
{
    WriteAllOrAppend(status, path, length, data, "ab");
}

void CFileIO::WriteAllOrAppend(int* status, const char* path, int length, const char* data, const char* mode)
{
    if (!status)
        return;
    *status = 0;
    if (!path) {
        *status = kUlixNoRecord;
        return;
    }
    if (length < 1) {
        *status = kUlixNoValue;
        return;
    }
    if (!data) {
        *status = kUlixNoArg374;
        return;
    }
    if (!mode || !*mode) {
        *status = 352;
        return;
    }
    const bool whole = std::strcmp(mode, "wb") == 0;
    const bool append = std::strcmp(mode, "ab") == 0;
    if (existence(path) != kUlixIsFile) {
        *status = whole ? 305 : append ? 306 : 353;
        return;
    }
    if (!whole && !append) {
        *status = 353;
        return;
    }
    if (::access(path, R_OK | W_OK) != 0) {
        *status = 305;
        return;
    }
    if (whole) {
        *status = replaceWhole(path, data, static_cast<std::size_t>(length));
        return;
    }
    Descriptor fd(::open(path, O_WRONLY | O_APPEND | O_CLOEXEC));
    if (fd.get() < 0) {
        *status = 305;
        return;
    }
    if (!writeFully(fd.get(), data, static_cast<std::size_t>(length)) || ::close(fd.release()) != 0)
        *status = 308;
}

int CFileIO::PathParentFolderValidateAndNormalize(const char* path)
{
    if (!path)
        return kUlixNoRecord;
    try {
        const fs::path parent = fs::path(path).parent_path();
        if (parent.empty())
            return 352;
        switch (existence(parent.c_str())) {
        case kUlixIsFolder:
            // Only folders made here are made private; a folder that was
            // there before (a home, /tmp) keeps its permissions.
            return 0;
        case kUlixIsFile:
            if (!RenameFile(parent.c_str()))
                return kUlixWriteFailed;
            [[fallthrough]];
        case kUlixNothing:
            return makeFolders(parent);
        default:
            return 353;
        }
    } catch (const std::bad_alloc&) {
        return kUlixNoMemory;
    } catch (...) {
        return 329;
    }
}

bool CFileIO::RenameFile(const char* path)
{
    if (!path)
        return false;
    const int state = existence(path);
    if (state != kUlixIsFile && state != kUlixIsFolder)
        return false;
    for (int number = 0; number < 100; ++number) {
        char aside[16];
        std::snprintf(aside, sizeof aside, "_%02d", number);
        const std::string target = std::string(path) + aside;
        if (::renameat2(AT_FDCWD, path, AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return true;
    }
    return false;
}

void CFileIO::Create(int* status, const char* path)
{
    if (!status)
        return;
    *status = 0;
    if (!path) {
        *status = kUlixNoRecord;
        return;
    }
    const int parent = PathParentFolderValidateAndNormalize(path);
    if (parent != 0) {
        *status = parent;
        return;
    }
    auto makeFile = [&]() {
        Descriptor fd(::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kFileMode));
        if (fd.get() < 0)
            return 323;
        return ::fchmod(fd.get(), kFileMode) == 0 ? 0 : 322;
    };
    switch (existence(path)) {
    case kUlixNothing:
        *status = makeFile();
        break;
    case kUlixIsFile:
        *status = ::chmod(path, kFileMode) == 0 ? 0 : 322;
        break;
    case kUlixIsFolder:
        *status = RenameFile(path) ? makeFile() : kUlixWriteFailed;
        break;
    default:
        *status = 352;
        break;
    }
}

void CFileIO::GetTempDir(int* status, int* size, char* buffer)
{
    if (!status)
        return;
    *status = 0;
    if (!size) {
        *status = kUlixNoRecord;
        return;
    }
    try {
        const fs::path folder = platform::folders::stateHome();
        if (folder.empty()) {
            *status = 322;
            return;
        }
        std::string text = folder.string();
        if (text.back() != '/')
            text.push_back('/');
        *status = UpdateSizeOrValueFromNSString(size, buffer, &text);
    } catch (...) {
        *status = 361;
    }
}

int CFileIO::UpdateSizeOrValueFromNSString(int* size, char* buffer, const std::string* text)
{
    return copySizedText(size, buffer, text, 1);
}

int CFileIO::copySizedText(int* size, char* buffer, const std::string* text, int smallestSize)
{
    if (!size)
        return 360;
    if (!text)
        return 361;
    if (!buffer) {
        if (text->size() >= INT_MAX)
            return kUlixOutOfRange;
        *size = static_cast<int>(text->size()) + 1;
        return 0;
    }
    if (*size < smallestSize)
        return kUlixOutOfRange;
    if (*size == 0)
        return 0;
    const std::size_t copied = std::min(text->size(), static_cast<std::size_t>(*size) - 1);
    std::memcpy(buffer, text->data(), copied);
    buffer[copied] = '\0';
    return 0;
}
