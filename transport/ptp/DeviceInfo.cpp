#include "ptp/DeviceInfo.h"

#include <algorithm>

#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"

namespace solvane::ptp {

bool DeviceInfo::supportsOperation(std::uint16_t code) const {
  return std::find(operationsSupported.begin(), operationsSupported.end(), code) !=
         operationsSupported.end();
}

PtpResult<DeviceInfo> decodeDeviceInfo(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  DeviceInfo info;
  // Each read is skipped once one has failed, so `info` stops at the cut.
  r.read(info.standardVersion);
  r.read(info.vendorExtensionID);
  r.read(info.vendorExtensionVersion);
  r.readString(info.vendorExtensionDesc);
  r.read(info.functionalMode);
  r.readArray(info.operationsSupported);
  r.readArray(info.eventsSupported);
  r.readArray(info.devicePropertiesSupported);
  r.readArray(info.captureFormats);
  r.readArray(info.imageFormats);
  r.readString(info.manufacturer);
  r.readString(info.model);
  r.readString(info.deviceVersion);
  r.readString(info.serialNumber);
  return {std::move(info), r.error()};
}

std::vector<std::uint8_t> encodeDeviceInfo(const DeviceInfo& info) {
  ByteWriter w;
  w.write(info.standardVersion)
      .write(info.vendorExtensionID)
      .write(info.vendorExtensionVersion)
      .writeString(info.vendorExtensionDesc)
      .write(info.functionalMode)
      .writeArray(info.operationsSupported)
      .writeArray(info.eventsSupported)
      .writeArray(info.devicePropertiesSupported)
      .writeArray(info.captureFormats)
      .writeArray(info.imageFormats)
      .writeString(info.manufacturer)
      .writeString(info.model)
      .writeString(info.deviceVersion)
      .writeString(info.serialNumber);
  return w.take();
}

}  // namespace solvane::ptp
