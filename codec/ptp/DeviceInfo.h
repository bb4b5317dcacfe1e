#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ptp/PtpError.h"

namespace solvane::ptp {

// The DeviceInfo dataset (answer of GetDeviceInfo), fields in wire order.
struct DeviceInfo {
  std::uint16_t standardVersion = 100;
  std::uint32_t vendorExtensionID = 0;
  std::uint16_t vendorExtensionVersion = 0;
  std::string vendorExtensionDesc;
  std::uint16_t functionalMode = 0;
  std::vector<std::uint16_t> operationsSupported;
  std::vector<std::uint16_t> eventsSupported;
  std::vector<std::uint16_t> devicePropertiesSupported;
  std::vector<std::uint16_t> captureFormats;
  std::vector<std::uint16_t> imageFormats;
  std::string manufacturer;
  std::string model;
  std::string deviceVersion;
  std::string serialNumber;

  bool supportsOperation(std::uint16_t code) const;
  friend bool operator==(const DeviceInfo&, const DeviceInfo&) = default;
};

// On failure the value holds every field read before the one that did not
// fit (a reader that only needs the model can still use a cut dataset).
// Bytes after SerialNumber are ignored. `fieldsRead` (when given) receives
// how many fields, in wire order, were read whole: 14 for a whole dataset, so
// a caller can tell an empty list it read from one the cut never reached.
PtpResult<DeviceInfo> decodeDeviceInfo(std::span<const std::uint8_t> bytes, std::size_t* fieldsRead = nullptr);
// The same, with each string's terminator kept as its last character.
PtpResult<DeviceInfo> decodeDeviceInfoKeepingTerminators(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> encodeDeviceInfo(const DeviceInfo& info);

}  // namespace solvane::ptp
