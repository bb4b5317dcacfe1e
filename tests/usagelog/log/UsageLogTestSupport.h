#pragma once

// Helpers of the usage-log tests: the product's files as they lie on disk,
// and another party holding one of the library's named locks.
#include "CHash.h"
#include "UlixLocks.h"
#include "UsageLogState.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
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

// A text in the library's stored form: each byte one group whose check sum
// (selector 0) holds it first.
inline std::vector<unsigned char> storedText(const std::string& text)
{
    CHashCRC32 crc;
    std::vector<unsigned char> stored;
    for (const char c : text) {
        for (std::uint32_t n = 0;; ++n) {
            const std::uint8_t payload[6] = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16),
                std::uint8_t(n >> 24), 0x5a, 0xa5};
            std::uint8_t sum[4];
            crc.GenerateHash(sum, payload, sizeof payload);
            if (sum[0] == static_cast<std::uint8_t>(c)) {
                stored.insert(stored.end(), {0, 0});
                stored.insert(stored.end(), payload, payload + sizeof payload);
                break;
            }
        }
    }
    return stored;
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
