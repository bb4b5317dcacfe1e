// ulix_GetPCInfo and ulix_SetPCInfo: values by numeric key.
#include "UlixPCInfo.h"

#include "CDate.h"
#include "CFileIO.h"
#include "CKeyValue.h"
#include "CLock.h"
#include "CRecordInfo.h"
#include "Ulix.h"
#include "UlixFrame.h"
#include "UlixLocks.h"
#include "UlixStrings.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace {

constexpr int kDefaultTimeout = 30000;

int copyText(int* size, void* buffer, const std::string& text)
{
    return CFileIO::UpdateSizeOrValueFromNSString(size, static_cast<char*>(buffer), &text);
}

} // namespace

int ulixLogFilePath(std::string& path)
{
    int status = 0;
    int folderSize = 0;
    CFileIO files;
    files.GetTempDir(&status, &folderSize, nullptr);
    // Quietly: the flush that looks its file up would trace into its own block.
    const auto name = ulixQuietString(UlixString::LogFolder);
    const auto file = ulixQuietString(UlixString::LogFile);
    if (status != 0 || !name || !file)
        return status != 0 ? status : kUlixStep1;
    std::string folder(static_cast<std::size_t>(folderSize), '\0');
    files.GetTempDir(&status, &folderSize, folder.data());
    folder.resize(folder.find('\0'));
    if (status != 0 || folder.empty())
        return kUlixStep1;
    path = folder + *name + folder.back() + *file;
    return 0;
}

namespace {

// A stored text's decoded length, and the text itself, through the library's
// decoder: 0 or the decoder's code.
int decodedLengthOf(UlixString name, int& length)
{
    int status = 0;
    ulix_HashDecrypt(&status, ulixEncodedLength(name), ulixEncodedBytes(name), &length, nullptr, 0);
    return status;
}

int decodeInto(UlixString name, void* out)
{
    int status = 0, length = 0;
    ulix_HashDecrypt(&status, ulixEncodedLength(name), ulixEncodedBytes(name), &length,
        static_cast<unsigned char*>(out), 0);
    return status;
}

// Keys 1140 and 1150: the set address, else the decoded default.
void getServer(UlixCall& call, int which, int* size, void* buffer)
{
    UlixPCInfoSettings& s = ulixPCInfoSettings();
    const UlixString name = which == 0 ? UlixString::Server1 : UlixString::Server2;
    int decodedLength = 0;
    if (const int status = decodedLengthOf(name, decodedLength); status != 0)
        return call.fail(27, status);
    const bool set = s.serverSize[which] != 0 && s.server[which];
    const int whole = set ? static_cast<int>(s.serverSize[which]) : decodedLength + 1;
    const int room = *size;
    *size = whole;
    if (!buffer)
        return;
    std::string address;
    if (!ulixAllocatesAt(call, 26, [&] { address.assign(static_cast<std::size_t>(whole), '\0'); }))
        return;
    if (set) {
        std::memcpy(address.data(), s.server[which], address.size());
    } else if (const int status = decodeInto(name, address.data()); status != 0) {
        return call.fail(26, status);
    }
    address.resize(address.size() - 1);
    // Cut to the caller's size: the buffer may be smaller than the address.
    int copied = room;
    if (const int status = copyText(&copied, buffer, address); status != 0)
        return call.fail(26, status);
}

void getLogFilePath(UlixCall& call, int* size, void* buffer)
{
    std::string path;
    if (const int status = ulixLogFilePath(path); status != 0)
        return call.fail(28, status);
    if (!buffer) {
        *size = static_cast<int>(path.size()) + 1;
        return;
    }
    if (const int copied = copyText(size, buffer, path); copied != 0)
        call.fail(28, copied);
}

void getFilePath(UlixCall& call, unsigned productId, int kind, int* size, void* buffer)
{
    int status = 0;
    const std::string path = ulixFilePath(&status, productId, kind);
    if (status != 0)
        return call.fail(21, status);
    if (const int copied = copyText(size, buffer, path); copied != 0)
        call.fail(21, copied);
}

bool validDate(const void* value)
{
    const auto* d = static_cast<const std::uint8_t*>(value);
    const int year = d[0] << 8 | d[1];
    return year >= 1900 && year <= 9999 && d[2] >= 1 && d[2] <= 12 && d[3] >= 1 && d[3] <= 31 && d[4] <= 23
        && d[5] <= 59 && d[6] <= 59;
}

// Fixed-size values: the size, and the value when a buffer is given.
void fixed(int* size, void* buffer, const void* value, int length)
{
    *size = length;
    if (buffer && value)
        std::memcpy(buffer, value, static_cast<std::size_t>(length));
}

} // namespace

UlixPCInfoSettings& ulixPCInfoSettings()
{
    static UlixPCInfoSettings settings;
    return settings;
}

namespace {
std::atomic<int> refusedKey {0};
}

void ulixRefusePCInfoRead(int key) { refusedKey = key; }

void ulix_GetPCInfo(int* error, int key, int* size, void* buffer)
{
    UlixCall call(error, kFnGetPCInfo);
    if (!call.ok())
        return;
    call.argument(key);
    call.begin();
    if (!size)
        return call.fail(1, kUlixNoValue);
    if (key != 0 && key == refusedKey)
        return call.fail(29, kUlixNoKey);
    UlixObjects& o = ulixObjects();
    UlixPCInfoSettings& s = ulixPCInfoSettings();
    int status = 0;
    switch (key) {
    case 1110:
        o.pcInfo->GetPCInfo(&status, o.pcInfoStore.get(), key, size, nullptr);
        if (status != 0)
            return call.fail(9, status);
        if (buffer) {
            o.pcInfo->GetPCInfo(&status, o.pcInfoStore.get(), key, size, static_cast<char*>(buffer));
            if (status != 0)
                return call.fail(10, status);
        }
        break;
    case 1120:
    case 1130:
    case 1710:
    case 1720:
    case 1730:
    case 1740:
    case 1750:
    case 1760:
    case 1770:
    case 1780:
    case 1790:
    case 1800:
    case 1810:
        ulixGetMachinePCInfo(call, key, size, buffer);
        break;
    case 1140:
    case 1150: getServer(call, key == 1140 ? 0 : 1, size, buffer); break;
    case 1160:
    case 1170: {
        const int value = s.timeout[key == 1160 ? 0 : 1];
        const int effective = value < 0 ? kDefaultTimeout : value;
        fixed(size, buffer, &effective, 4);
        break;
    }
    case 1180: getLogFilePath(call, size, buffer); break;
    case 1190: fixed(size, buffer, &s.requestCallback, 8); break;
    case 1200: fixed(size, buffer, &s.responseCallback, 8); break;
    case 1310: {
        int length = 0;
        if (const int decoded = decodedLengthOf(UlixString::RequestName, length); decoded != 0)
            return call.fail(5, decoded);
        if (!buffer) {
            *size = length + 1;
            break;
        }
        // Decoded aside and cut to the caller's size, as every text key is:
        // the buffer may be smaller than the name.
        std::string name;
        if (!ulixAllocatesAt(call, 4, [&] { name.assign(static_cast<std::size_t>(length) + 1, '\0'); }))
            return;
        if (const int decoded = decodeInto(UlixString::RequestName, name.data()); decoded != 0)
            return call.fail(4, decoded);
        name.resize(static_cast<std::size_t>(length));
        if (const int copied = copyText(size, buffer, name); copied != 0)
            return call.fail(4, copied);
        *size = length + 1;
        break;
    }
    case 1320: fixed(size, buffer, "01.01.00", 8); break;
    case 1330: fixed(size, buffer, "02", 3); break;
    case 1510:
    case 1520:
    case 1670: *size = 7; break;
    case 1540:
    case 1550:
    case 1560:
    case 1570:
    case 1580:
    case 1590: *size = 8; break;
    case 2010: fixed(size, buffer, &s.current, static_cast<int>(sizeof s.current)); break;
    case 2030: fixed(size, buffer, s.local, static_cast<int>(sizeof s.local)); break;
    case 2110: {
        UlixHeldLocks& held = ulixHeldLocks();
        std::lock_guard guard(held.mutex);
        const auto& locks = held.locks;
        *size = static_cast<int>(8 * locks.size());
        if (buffer) {
            auto* out = static_cast<std::int32_t*>(buffer);
            for (const auto& lock : locks) {
                *out++ = lock->productId;
                *out++ = lock->kind;
            }
        }
        break;
    }
    case 2220: {
        o.fileIO->GetTempDir(&status, size, static_cast<char*>(buffer));
        if (status != 0)
            call.fail(21, status);
        break;
    }
    case 2230:
        if (buffer) {
            o.fileIO->GetFileExist(&status, static_cast<const char*>(buffer));
            *error = status;
        }
        break;
    case 2260: {
        o.fileIO->ReadAll(&status, s.outputPath, size, static_cast<char*>(buffer));
        if (status != 0)
            call.fail(21, status);
        break;
    }
    case 2510:
    case 2520: getFilePath(call, s.current.productId, key == 2510 ? 10 : 11, size, buffer); break;
    default:
        if (key >= 2120 && key <= 2210 && key % 10 == 0) {
            const int kind = (key - 2120) / 10;
            getFilePath(call, kind == kKindPCInfoStore ? 0 : s.current.productId, kind, size, buffer);
            break;
        }
        return call.fail(29, kUlixNoKey);
    }
    if (!buffer || !call.ok())
        return;
    CDate& date = *o.date;
    status = 0;
    if (key == 1510) {
        date.GetDate(&status, static_cast<char*>(buffer));
    } else if (key >= 1540 && key <= 1590) {
        s.dateOperation = (key - 1540) / 10 + 1;
        long difference = 0;
        date.DiffDate(&status, s.baseDate, s.secondDate, s.dateOperation, &difference);
        if (status == 0) {
            const std::int64_t value = difference;
            std::memcpy(buffer, &value, sizeof value);
        }
    } else if (key == 1670) {
        date.AddDate(&status, s.baseDate, s.dateOperation, static_cast<long>(s.dateValue), static_cast<char*>(buffer));
    }
    if (status != 0)
        call.fail(30, status);
}

void ulix_SetPCInfo(int* error, int key, unsigned size, const void* value)
{
    UlixCall call(error, kFnSetPCInfo);
    if (!call.ok())
        return;
    call.argument(key);
    call.argument(static_cast<int>(size));
    call.begin();
    if (!value)
        return call.fail(1, kUlixNoValue);
    UlixObjects& o = ulixObjects();
    UlixPCInfoSettings& s = ulixPCInfoSettings();
    int status = 0;
    switch (key) {
    case 1110: {
        int length = 0;
        o.pcInfo->GetPCInfo(&status, o.pcInfoStore.get(), key, &length, nullptr);
        if (status != 0)
            return call.fail(2, status);
        // The identifier is taken whole; a shorter value would be over-read.
        if (size < static_cast<unsigned>(length))
            return call.fail(3, kUlixNoValue);
        o.pcInfo->SetPCInfo(&status, o.pcInfoStore.get(), key, length, static_cast<const char*>(value));
        if (status != 0)
            return call.fail(3, status);
        break;
    }
    case 1140:
    case 1150:
        s.server[key == 1140 ? 0 : 1] = static_cast<const char*>(value);
        s.serverSize[key == 1140 ? 0 : 1] = size;
        break;
    case 1160:
    case 1170: std::memcpy(&s.timeout[key == 1160 ? 0 : 1], value, sizeof(int)); break;
    case 1190: s.requestCallback = value; break;
    case 1200: s.responseCallback = value; break;
    case 1530:
    case 1600:
        if (!validDate(value))
            return call.fail(4, kUlixNoValue);
        std::memcpy(key == 1530 ? s.baseDate : s.secondDate, value, 7);
        break;
    case 1610:
    case 1620:
    case 1630:
    case 1640:
    case 1650:
    case 1660:
        std::memcpy(&s.dateValue, value, sizeof s.dateValue);
        s.dateOperation = (key - 1610) / 10 + 1;
        break;
    case 2010:
    case 2030: {
        // The records are copied whole; a shorter value is refused rather than over-read.
        const unsigned width = key == 2010 ? sizeof s.current : sizeof s.local;
        if (size < width)
            return call.fail(4, kUlixNoValue);
        std::memcpy(key == 2010 ? static_cast<void*>(&s.current) : static_cast<void*>(s.local), value, width);
        break;
    }
    case 2240:
        o.fileIO->Create(&status, static_cast<const char*>(value));
        if (status != 0)
            return call.fail(4, status);
        break;
    case 2250: s.outputPath = static_cast<const char*>(value); break;
    case 2270:
    case 2280:
        if (key == 2270)
            o.fileIO->WriteAll(&status, s.outputPath, static_cast<int>(size), static_cast<const char*>(value));
        else
            o.fileIO->Append(&status, s.outputPath, static_cast<int>(size), static_cast<const char*>(value));
        if (status != 0)
            return call.fail(5, status);
        break;
    default: return call.fail(6, kUlixNoKey);
    }
}
