#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ptp/PtpError.h"

namespace solvane::ptp {

// u32 count and u32 values: ObjectHandles, StorageIDs, the vendor-code list.
PtpResult<std::vector<std::uint32_t>> decodeUint32List(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> encodeUint32List(std::span<const std::uint32_t> values);

// The vendor event list: a count, then per event u16 code, u16 parameter
// count and that many u32 parameters. The event poll's answer counts its
// events in a u16; the driver's event objects read a u32 count.
enum class EventCountWidth { U16, U32 };

struct VendorEvent {
  std::uint16_t code = 0;
  std::vector<std::uint32_t> parameters;
  friend bool operator==(const VendorEvent&, const VendorEvent&) = default;
};

// Bytes after the last event are ignored (the poll answers into a zeroed
// buffer larger than its list). A failed decode keeps the whole events read.
PtpResult<std::vector<VendorEvent>> decodeVendorEventList(std::span<const std::uint8_t> bytes,
                                                          EventCountWidth width = EventCountWidth::U16);
// Refuses (BadValue) more events or parameters than the count fields hold.
PtpResult<std::vector<std::uint8_t>> encodeVendorEventList(const std::vector<VendorEvent>& events,
                                                           EventCountWidth width = EventCountWidth::U16);

}  // namespace solvane::ptp
