// The PC-information keys answered from the machine information.
#include "UlixPCInfo.h"

#include "CEnvironment.h"
#include "CHash.h"
#include "UlixFrame.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Address = std::array<std::uint8_t, 6>;

CEnvironment& environment()
{
    return *ulixObjects().environment;
}

// The last valid index of a kind: 0, or the platform's failure.
int lastIndexOf(int kind, int& last)
{
    int error = 0;
    environment().GetEnvironment(&error, kind, &last, nullptr, nullptr);
    return error;
}

bool lastIndex(int kind, int& last)
{
    return lastIndexOf(kind, last) == 0;
}

// The size of the entry at `index`.
int entrySize(int kind, int index, int& size)
{
    int error = 0;
    environment().GetEnvironment(&error, kind, &index, &size, nullptr);
    return error;
}

int entry(int kind, int index, int size, void* out)
{
    int error = 0;
    environment().GetEnvironment(&error, kind, &index, &size, out);
    return error;
}

std::string hexText(const std::uint8_t* bytes, std::size_t length, bool upper)
{
    std::string out;
    char two[3];
    for (std::size_t i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, upper ? "%02X" : "%02x", bytes[i]);
        out += two;
    }
    return out;
}

std::string sha256Hex(const void* data, std::size_t length)
{
    std::uint8_t digest[32];
    ulixObjects().sha256->GenerateHash(digest, static_cast<const std::uint8_t*>(data), length);
    return hexText(digest, sizeof digest, false);
}

bool allZero(const Address& a)
{
    return a == Address{};
}

// The hardware addresses that are not all zero, in index order. A read
// failure gives its code; an all-zero address is skipped.
int nonZeroAddresses(std::vector<Address>& out, int limit = 255)
{
    int last = -1;
    if (!lastIndex(5, last))
        return 0;
    for (int i = 0; i <= last && static_cast<int>(out.size()) < limit; ++i) {
        Address a{};
        const int read = entry(5, i, 6, a.data());
        if (read == 352)
            continue;
        if (read != 0)
            return read;
        if (!allZero(a))
            out.push_back(a);
    }
    return 0;
}

void machineIdentifier1(UlixCall& call, int* size, void* buffer)
{
    *size = 33;
    int last = -1, width = 0;
    if (!lastIndex(5, last) || last < 0 || entrySize(5, 0, width) != 0 || width < 1) {
        if (buffer)
            std::memcpy(buffer, "0000000000000000", 17);
        return;
    }
    std::vector<Address> addresses;
    if (const int read = nonZeroAddresses(addresses, 1); read != 0)
        return call.fail(23, read);
    if (!buffer || addresses.empty())
        return;
    const std::string text = hexText(addresses.front().data(), 6, true);
    std::uint8_t digest[16];
    ulixObjects().md5->GenerateHash(digest, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::memcpy(buffer, hexText(digest, sizeof digest, false).c_str(), 33);
}

void machineIdentifiers2(UlixCall& call, int* size, void* buffer)
{
    std::vector<std::pair<std::uint8_t, std::string>> entries;
    int idSize = 0;
    // No size for the identifier means no type-1 entry; a failed read is a failure.
    if (entrySize(10, 0, idSize) == 0 && idSize > 0) {
        std::string id(static_cast<std::size_t>(idSize), '\0');
        if (const int read = entry(10, 0, idSize, id.data()); read != 0)
            return call.fail(25, read);
        entries.emplace_back(1, sha256Hex(id.data(), static_cast<std::size_t>(idSize)));
    }
    std::vector<Address> addresses;
    if (const int read = nonZeroAddresses(addresses, 3); read != 0)
        return call.fail(25, read);
    for (const Address& a : addresses)
        entries.emplace_back(2, sha256Hex(a.data(), a.size()));
    if (entries.size() > 3)
        entries.resize(3);
    *size = static_cast<int>(entries.size()) * 65 + 1;
    if (!buffer)
        return;
    auto* out = static_cast<std::uint8_t*>(buffer);
    *out++ = static_cast<std::uint8_t>(entries.size());
    for (const auto& [type, hex] : entries) {
        *out++ = type;
        std::memcpy(out, hex.data(), 64);
        out += 64;
    }
}

void textKey(UlixCall& call, int kind, int* size, void* buffer)
{
    int last = -1;
    if (!lastIndex(kind, last))
        return call.fail(6, kUlixStep1);
    if (last < 0) {
        *size = 0;
        return;
    }
    if (entrySize(kind, 0, *size) != 0)
        return call.fail(7, 352);
    if (buffer)
        if (const int read = entry(kind, 0, *size, buffer); read != 0)
            call.fail(8, read);
}

void addressList(UlixCall& call, int* size, void* buffer)
{
    std::vector<Address> addresses;
    if (const int read = nonZeroAddresses(addresses); read != 0)
        return call.fail(14, read);
    *size = 6 * static_cast<int>(addresses.size()) + 1;
    if (!buffer)
        return;
    auto* out = static_cast<std::uint8_t*>(buffer);
    *out++ = static_cast<std::uint8_t>(addresses.size());
    for (const Address& a : addresses) {
        std::memcpy(out, a.data(), 6);
        out += 6;
    }
}

// Keys 1780 (names with a length byte each) and 1800 (16-byte resolutions).
void countedList(UlixCall& call, int kind, int* size, void* buffer)
{
    const bool names = kind == 7;
    int last = -1;
    if (const int asked = lastIndexOf(kind, last); asked != 0)
        return call.fail(names ? 18 : 15, asked);
    const int count = std::min(last + 1, 255);
    std::array<int, 255> sizes{};
    int total = 1;
    for (int i = 0; i < count; ++i) {
        int entryBytes = 0;
        if (const int asked = entrySize(kind, i, entryBytes); asked != 0)
            return call.fail(names ? 19 : 16, asked);
        if (names)
            entryBytes = std::min(entryBytes, 255);
        sizes[static_cast<std::size_t>(i)] = entryBytes;
        total += entryBytes + (names ? 1 : 0);
    }
    *size = total;
    if (!buffer)
        return;
    auto* out = static_cast<std::uint8_t*>(buffer);
    *out++ = static_cast<std::uint8_t>(count);
    for (int i = 0; i < count; ++i) {
        const int entryBytes = sizes[static_cast<std::size_t>(i)];
        if (names)
            *out++ = static_cast<std::uint8_t>(entryBytes);
        if (const int read = entry(kind, i, entryBytes, out); read != 0)
            return call.fail(names ? 20 : 17, read);
        out += entryBytes;
    }
}

} // namespace

void ulixGetMachinePCInfo(UlixCall& call, int key, int* size, void* buffer)
{
    switch (key) {
    case 1120: ulixAllocatesAt(call, 22, [&] { machineIdentifier1(call, size, buffer); });
        return;
    case 1130: ulixAllocatesAt(call, 24, [&] { machineIdentifiers2(call, size, buffer); });
        return;
    case 1710: return textKey(call, 1, size, buffer);
    case 1720: return textKey(call, 2, size, buffer);
    case 1730: return textKey(call, 4, size, buffer);
    case 1740: return textKey(call, 3, size, buffer);
    case 1770: return textKey(call, 6, size, buffer);
    case 1790: return textKey(call, 8, size, buffer);
    case 1750: {
        int status = entrySize(10, 0, *size);
        if (status != 0) {
            if (status == kUlixNothing)
                *size = 0;
            return call.fail(11, status);
        }
        if (buffer && (status = entry(10, 0, *size, buffer)) != 0)
            call.fail(12, status);
        return;
    }
    case 1760: ulixAllocatesAt(call, 13, [&] { addressList(call, size, buffer); });
        return;
    case 1780: return countedList(call, 7, size, buffer);
    case 1800: return countedList(call, 9, size, buffer);
    case 1810:
        if (buffer)
            if (const int read = entry(11, 0, *size, buffer); read != 0)
                call.fail(31, read);
        return;
    default: return call.fail(29, kUlixNoKey);
    }
}
