#include "ptp/DeviceInfo.h"

#include <algorithm>

#include "ptp/DatasetFields.h"

namespace solvane::ptp {
namespace {

constexpr auto kFields = [](auto& io, auto& d) {
  io(d.standardVersion)(d.vendorExtensionID)(d.vendorExtensionVersion)(d.vendorExtensionDesc)(
      d.functionalMode)(d.operationsSupported)(d.eventsSupported)(d.devicePropertiesSupported)(
      d.captureFormats)(d.imageFormats)(d.manufacturer)(d.model)(d.deviceVersion)(d.serialNumber);
};

}  // namespace

bool DeviceInfo::supportsOperation(std::uint16_t code) const {
  return std::find(operationsSupported.begin(), operationsSupported.end(), code) !=
         operationsSupported.end();
}

PtpResult<DeviceInfo> decodeDeviceInfo(std::span<const std::uint8_t> bytes, std::size_t* fieldsRead) {
  return detail::decodeFields<DeviceInfo>(bytes, kFields, false, fieldsRead);
}

PtpResult<DeviceInfo> decodeDeviceInfoKeepingTerminators(std::span<const std::uint8_t> bytes) {
  return detail::decodeFields<DeviceInfo>(bytes, kFields, true);
}

std::vector<std::uint8_t> encodeDeviceInfo(const DeviceInfo& info) { return detail::encodeFields(info, kFields); }

}  // namespace solvane::ptp
