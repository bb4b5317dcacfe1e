#include "ptp/StorageInfo.h"

#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"

namespace solvane::ptp {

PtpResult<StorageInfo> decodeStorageInfo(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  StorageInfo info;
  r.read(info.storageType);
  r.read(info.filesystemType);
  r.read(info.accessCapability);
  r.read(info.maxCapacity);
  r.read(info.freeSpaceInBytes);
  r.read(info.freeSpaceInImages);
  r.readString(info.storageDescription);
  r.readString(info.volumeLabel);
  return {std::move(info), r.error()};
}

std::vector<std::uint8_t> encodeStorageInfo(const StorageInfo& info) {
  ByteWriter w;
  w.write(info.storageType)
      .write(info.filesystemType)
      .write(info.accessCapability)
      .write(info.maxCapacity)
      .write(info.freeSpaceInBytes)
      .write(info.freeSpaceInImages)
      .writeString(info.storageDescription)
      .writeString(info.volumeLabel);
  return w.take();
}

}  // namespace solvane::ptp
