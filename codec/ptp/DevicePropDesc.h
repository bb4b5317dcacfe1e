#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ptp/PropValue.h"
#include "ptp/PtpError.h"

namespace solvane::ptp {

// Width of the property code at the start of a descriptor: u16 in the
// standard form (GetDevicePropDesc), u32 in the extended form of the vendor
// operation for 32-bit codes; every later field follows it.
enum class PropCodeWidth { Standard, Extended };

inline constexpr std::uint8_t kFormNone = 0;
inline constexpr std::uint8_t kFormRange = 1;
inline constexpr std::uint8_t kFormEnumeration = 2;

struct DevicePropDesc {
  std::uint32_t devicePropertyCode = 0;
  std::uint16_t dataType = 0;
  std::uint8_t getSet = 0;  // 0 read-only, 1 read-write
  PropValue factoryDefaultValue;
  PropValue currentValue;
  std::uint8_t formFlag = kFormNone;
  // Range form.
  PropValue minimumValue;
  PropValue maximumValue;
  PropValue stepSize;
  // Enumeration form (u16 count on the wire).
  std::vector<PropValue> enumerationValues;

  friend bool operator==(const DevicePropDesc&, const DevicePropDesc&) = default;
};

// Values are read by the descriptor's data type; an unknown type is BadType.
// A form flag other than range or enumeration carries no form fields and is
// kept as read. A failed decode keeps the fields read before the cut.
PtpResult<DevicePropDesc> decodeDevicePropDesc(std::span<const std::uint8_t> bytes,
                                               PropCodeWidth width = PropCodeWidth::Standard);

// Refuses a descriptor whose data type has no layout or whose values are
// of another type (BadType), a code above 0xFFFF in the standard form or
// more than 65,535 enumeration values (BadValue).
PtpResult<std::vector<std::uint8_t>> encodeDevicePropDesc(
    const DevicePropDesc& desc, PropCodeWidth width = PropCodeWidth::Standard);

// The data phase of GetDevicePropValue / SetDevicePropValue: the bare value
// of the property's data type. Bytes after the value are ignored.
PtpResult<PropValue> decodeDevicePropValue(std::span<const std::uint8_t> bytes,
                                           std::uint16_t dataType);
PtpResult<std::vector<std::uint8_t>> encodeDevicePropValue(const PropValue& value);

}  // namespace solvane::ptp
