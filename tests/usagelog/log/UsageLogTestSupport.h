#pragma once

// Helpers of the usage-log tests: the product's files as they lie on disk,
// and another party holding one of the library's named locks.
#include "UlixLocks.h"
#include "UsageLogState.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

inline std::string productFilePath(unsigned productId, int kind)
{
    int status = 0;
    return ulixFilePath(&status, productId, kind);
}

inline std::vector<char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The plain content of a product's usage-log store file.
inline std::vector<char> storeContent(unsigned productId)
{
    std::vector<char> plain;
    usagelog::openSealed(fileBytes(productFilePath(productId, 10)), plain);
    return plain;
}

// Holds the lock file of (product, kind) through a descriptor of its own, as
// another process would.
class ForeignLock {
public:
    ForeignLock(unsigned productId, int kind)
    {
        const std::string path = productFilePath(productId, kind);
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~ForeignLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace testsupport
