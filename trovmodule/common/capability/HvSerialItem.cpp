/*
 * Reads and writes a capability value as a small byte record: two bytes of version, two of tag,
 * then a value of four or eight bytes from byte 4 on. Bytes are shifted one at a time, so the
 * host's byte order and alignment do not matter. Doubles travel as their raw 64-bit pattern.
 */
#include "HvSerialItem.h"

#include <cstring>

namespace hvserial {
namespace {

uint64_t readBig(const uint8_t* p, int bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | p[i];
    }
    return v;
}

uint64_t readLittle(const uint8_t* p, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

void writeBig(uint8_t* p, uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        p[i] = static_cast<uint8_t>(v & 0xFF);
        v >>= 8;
    }
}

double toDouble(uint64_t bits)
{
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

} // namespace

ReadResult read(const uint8_t* data, uint32_t size, uint32_t itemSize, uint16_t expectedTag, Item* item)
{
    // The version is read first, but never from a buffer too short to hold it.
    if (data == nullptr || size < 2) {
        return ReadResult::badSizeOrTag;
    }
    uint16_t first = static_cast<uint16_t>(readBig(data, 2));
    // Stored before the checks, so the caller can see the version even when badVersion comes back.
    item->version = first;
    // Bytes 00 82 read as 0x82, which is 130, and serve as the tag; bytes 2 and 3 are then
    // ignored.
    bool headerless = first >= 0x80 && first <= 0x8F;
    bool littleEndian = first == 0;
    if (!headerless && first != 1 && first != 0) {
        return ReadResult::badVersion;
    }
    // Tested after the version, so an unknown version with a wrong size gives badVersion.
    if (size != itemSize) {
        return ReadResult::badSizeOrTag;
    }
    uint16_t tag = headerless ? first : static_cast<uint16_t>(littleEndian ? readLittle(data + 2, 2) : readBig(data + 2, 2));
    if (tag != expectedTag) {
        return ReadResult::badSizeOrTag;
    }
    item->tag = tag;
    if (itemSize == 12) {
        item->number = toDouble(littleEndian ? readLittle(data + 4, 8) : readBig(data + 4, 8));
    } else {
        item->value = static_cast<uint32_t>(littleEndian ? readLittle(data + 4, 4) : readBig(data + 4, 4));
    }
    return ReadResult::ok;
}

bool write32(uint8_t* data, uint32_t size, uint16_t tag, uint32_t value)
{
    if (data == nullptr || size != 8) {
        return false;
    }
    // Value 5 with tag 130 becomes 00 01 00 82 00 00 00 05.
    writeBig(data, 1, 2);
    writeBig(data + 2, tag, 2);
    writeBig(data + 4, value, 4);
    return true;
}

bool writeDouble(uint8_t* data, uint32_t size, uint16_t tag, double value)
{
    if (data == nullptr || size != 12) {
        return false;
    }
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    writeBig(data, 1, 2);
    writeBig(data + 2, tag, 2);
    writeBig(data + 4, bits, 8);
    return true;
}

} // namespace hvserial
