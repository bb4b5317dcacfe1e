#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solvane::ptp {

// A 128-bit two's-complement integer as two halves; signed values are
// sign-extended into `high`, so `low` read as int64 is the value for all
// types up to 64 bits.
struct WideInt {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  friend bool operator==(const WideInt&, const WideInt&) = default;
};

// PTP data type codes: scalars 0x0001..0x000A, arrays 0x4001..0x400A, string 0xFFFF.
bool isScalarDataType(std::uint16_t dataType);
bool isArrayDataType(std::uint16_t dataType);
bool isSignedDataType(std::uint16_t dataType);  // scalar or element type
// Byte width of a scalar type or of an array's element type; 0 for others.
std::size_t dataTypeWidth(std::uint16_t dataType);

// One typed value of a property (current value, default, range bound or
// enumeration entry), as the property's data type lays it out on the wire.
struct PropValue {
  std::uint16_t dataType = 0;
  WideInt integer;                // scalar types
  std::vector<WideInt> elements;  // array types
  std::u16string text;            // STR

  static PropValue fromInt(std::uint16_t dataType, std::int64_t value);
  static PropValue fromUnsigned(std::uint16_t dataType, std::uint64_t value);
  static PropValue fromString(std::string_view utf8);
  static PropValue fromArray(std::uint16_t arrayType, const std::vector<std::int64_t>& values);

  std::int64_t toInt64() const { return static_cast<std::int64_t>(integer.low); }
  std::uint64_t toUint64() const { return integer.low; }
  std::string toUtf8() const;

  friend bool operator==(const PropValue&, const PropValue&) = default;
};

}  // namespace solvane::ptp
