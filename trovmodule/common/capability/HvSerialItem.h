#pragma once
// The serialised item of a capability value: a version, a tag and the value.
// Three forms are read: version 1 (big-endian), version 0 (tag and value
// little-endian) and the older headerless form whose first two bytes hold the
// tag (0x80 to 0x8F). Writing always uses version 1.
#include <cstdint>

namespace hvserial {

inline constexpr uint16_t kTagUnsigned = 130;
inline constexpr uint16_t kTagBoolean = 132;
inline constexpr uint16_t kTagDouble = 137;

enum class ReadResult { ok, badVersion, badSizeOrTag };

struct Item {
    uint16_t version = 0; // as read from bytes 0-1
    uint16_t tag = 0;
    uint32_t value = 0;   // 8-byte items
    double number = 0.0;  // 12-byte items
};

// size: the caller's byte count; itemSize: 8 (32-bit value) or 12 (double).
ReadResult read(const uint8_t* data, uint32_t size, uint32_t itemSize, uint16_t expectedTag, Item* item);

// Writes version 1; false when size differs from the item size.
bool write32(uint8_t* data, uint32_t size, uint16_t tag, uint32_t value);
bool writeDouble(uint8_t* data, uint32_t size, uint16_t tag, double value);

} // namespace hvserial
