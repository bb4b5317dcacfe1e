#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ptp/PtpError.h"

namespace solvane::ptp {

// The ObjectInfo dataset (answer of GetObjectInfo), fields in wire order.
struct ObjectInfo {
  std::uint32_t storageID = 0;
  std::uint16_t objectFormat = 0;
  std::uint16_t protectionStatus = 0;
  std::uint32_t objectCompressedSize = 0;
  std::uint16_t thumbFormat = 0;
  std::uint32_t thumbCompressedSize = 0;
  std::uint32_t thumbPixWidth = 0;
  std::uint32_t thumbPixHeight = 0;
  std::uint32_t imagePixWidth = 0;
  std::uint32_t imagePixHeight = 0;
  std::uint32_t imageBitDepth = 0;
  std::uint32_t parentObject = 0;
  std::uint16_t associationType = 0;
  std::uint32_t associationDesc = 0;
  std::uint32_t sequenceNumber = 0;
  std::string filename;
  std::string captureDate;       // "YYYYMMDDThhmmss[.s][Z|+hhmm]" as the camera sends it
  std::string modificationDate;
  std::string keywords;

  friend bool operator==(const ObjectInfo&, const ObjectInfo&) = default;
};

// The dataset's fields before the first string.
inline constexpr std::size_t kObjectInfoFixedSize = 52;

// A failed decode keeps the fields read before the cut.
PtpResult<ObjectInfo> decodeObjectInfo(std::span<const std::uint8_t> bytes);
// The same with every string's units as sent, terminator included.
PtpResult<ObjectInfo> decodeObjectInfoKeepingTerminators(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> encodeObjectInfo(const ObjectInfo& info);

}  // namespace solvane::ptp
