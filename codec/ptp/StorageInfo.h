/*
 * Holds one storage's description as plain values and declares its two conversions: decoding
 * returns a result that can carry an error, encoding returns the bytes directly.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ptp/PtpError.h"

namespace solvane::ptp {

// The StorageInfo dataset (answer of GetStorageInfo), fields in wire order.
struct StorageInfo {
  std::uint16_t storageType = 0;
  std::uint16_t filesystemType = 0;
  std::uint16_t accessCapability = 0;
  std::uint64_t maxCapacity = 0;
  std::uint64_t freeSpaceInBytes = 0;
  std::uint32_t freeSpaceInImages = 0;
  std::string storageDescription;
  std::string volumeLabel;

  // Compares member by member, strings included; the dataset fuzzer needs it to compare two
  // decodes.
  friend bool operator==(const StorageInfo&, const StorageInfo&) = default;
};

PtpResult<StorageInfo> decodeStorageInfo(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> encodeStorageInfo(const StorageInfo& info);

}  // namespace solvane::ptp
