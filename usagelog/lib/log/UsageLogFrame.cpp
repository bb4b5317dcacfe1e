#include "UsageLogFrame.h"

#include "CDate.h"
#include "CFileIO.h"
#include "CPNG.h"
#include "UlixLocks.h"
#include "UlixPCInfo.h"
#include "UlixStrings.h"
#include "UsageLogState.h"

#include <cstring>

namespace usagelog {

namespace {

constexpr int kStoreLockWaitMs = 500;
constexpr int kSealSlack = 260;

// Holds the product's store lock (kind 8) for one file access.
class StoreLock {
public:
    explicit StoreLock(std::uint16_t productId) : productId_(productId)
    {
        taken_ = ulixTakeStoreLock(productId, kStoreLockWaitMs) == 0;
    }
    // Also drops the lock object of a failed try.
    ~StoreLock() { ulixReleasePair(productId_, kKindStoreLock); }
    bool taken() const { return taken_; }

private:
    std::uint16_t productId_;
    bool taken_ = false;
};

} // namespace

void currentDate(char* date)
{
    int status = 0;
    int size = kUlixDateSize;
    ulix_GetPCInfo(&status, 1510, &size, date);
    if (status != 0)
        CDate::CurrentUlixDate(date);
}

bool readPcIdentifier(std::array<char, 16>& pcId)
{
    int status = 0;
    int size = static_cast<int>(pcId.size());
    pcId.fill(0);
    ulix_GetPCInfo(&status, 1110, &size, pcId.data());
    return status == 0;
}

void sleepMilliseconds(int milliseconds)
{
    int status = 0;
    ulix_Wait(&status, milliseconds);
}

int encodeRowAsPng(const std::vector<std::uint8_t>& pixels, int width, std::vector<std::uint8_t>& image)
{
    CPNG png;
    int status = 0;
    int size = 0;
    png.SavePng(&status, pixels.data(), width, nullptr, &size);
    if (status != 0)
        return status;
    if (size <= 0) {
        image.clear();
        return 0;
    }
    image.assign(static_cast<std::size_t>(size), 0);
    png.SavePng(&status, pixels.data(), width, image.data(), &size);
    if (status != 0)
        return status;
    image.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return 0;
}

bool openSealed(const std::vector<char>& sealed, std::vector<char>& plain)
{
    if (sealed.empty() || sealed.size() % 16 != 0)
        return false;
    int status = 0;
    int length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(sealed.data());
    const int size = static_cast<int>(sealed.size());
    ulix_Decrypt(&status, 6, kUlixKeyOffset, kUlixIvOffset, size, data, &length, nullptr);
    if (status != 0 || length <= 0)
        return false;
    plain.assign(static_cast<std::size_t>(length), 0);
    ulix_Decrypt(&status, 6, kUlixKeyOffset, kUlixIvOffset, size, data, &length,
        reinterpret_cast<unsigned char*>(plain.data()));
    return status == 0;
}

bool readProductFile(std::uint16_t productId, int kind, std::vector<char>& bytes, bool& existed)
{
    bytes.clear();
    existed = false;
    StoreLock lock(productId);
    int status = 0;
    const std::string path = ulixFilePath(&status, productId, kind);
    if (status != 0 || path.empty())
        return false;
    CFileIO files;
    files.GetFileExist(&status, path.c_str());
    if (status == kUlixNothing)
        return true; // nothing stored yet
    existed = true;
    if (status != kUlixIsFile || !lock.taken())
        return false;
    int size = 0;
    status = do_create_lock_read_write(3, kind, productId, &size, nullptr, nullptr);
    if (status != 0 || size < 0)
        return false;
    bytes.assign(static_cast<std::size_t>(size), 0);
    if (size == 0)
        return true;
    status = do_create_lock_read_write(3, kind, productId, &size, bytes.data(), nullptr);
    if (status != 0)
        return false;
    // Read no more than the size first obtained.
    bytes.resize(std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(std::max(size, 0))));
    return true;
}

bool writeProductFile(std::uint16_t productId, int kind, const std::vector<char>& data)
{
    StoreLock lock(productId);
    if (!lock.taken())
        return false;
    // Room for the sealed data (rounded up to 16) and the log frame's length.
    std::vector<char> out(data.size() + kSealSlack + 2, 0);
    int sealedLength = 0;
    if (!data.empty()) {
        int status = 0;
        ulix_Encrypt(&status, 6, kUlixKeyOffset, kUlixIvOffset, static_cast<int>(data.size()),
            reinterpret_cast<const unsigned char*>(data.data()), &sealedLength,
            reinterpret_cast<unsigned char*>(out.data() + 2));
        // A store whose sealing failed is not written: the old file stays.
        if (status != 0 || sealedLength <= 0)
            return false;
    }
    int size = 0;
    const char* bytes = nullptr;
    if (kind == kKindUsageLog) {
        if (sealedLength > 0xFFFF)
            return false;
        out[0] = static_cast<char>((sealedLength >> 8) & 0xFF);
        out[1] = static_cast<char>(sealedLength & 0xFF);
        size = sealedLength + 2;
        bytes = out.data();
    } else {
        if (sealedLength <= 0)
            return false;
        size = sealedLength;
        bytes = out.data() + 2;
    }
    int status = do_create_lock_read_write(1, kind, productId, nullptr, nullptr, nullptr);
    if (status != 0)
        return false;
    status = do_create_lock_read_write(4, kind, productId, &size, const_cast<char*>(bytes), nullptr);
    return status == 0;
}

} // namespace usagelog
