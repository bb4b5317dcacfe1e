/*
 * Decodes and encodes the storage record through one shared field list.
 */
#include "ptp/StorageInfo.h"

#include "ptp/DatasetFields.h"

namespace solvane::ptp {
namespace {

// The order of this chain is the byte order in both directions, so moving or adding a field here
// changes decoding and encoding together.
constexpr auto kFields = [](auto& io, auto& d) {
  io(d.storageType)(d.filesystemType)(d.accessCapability)(d.maxCapacity)(d.freeSpaceInBytes)(
      d.freeSpaceInImages)(d.storageDescription)(d.volumeLabel);
};

}  // namespace

PtpResult<StorageInfo> decodeStorageInfo(std::span<const std::uint8_t> bytes) {
  return detail::decodeFields<StorageInfo>(bytes, kFields);
}

std::vector<std::uint8_t> encodeStorageInfo(const StorageInfo& info) { return detail::encodeFields(info, kFields); }

}  // namespace solvane::ptp
