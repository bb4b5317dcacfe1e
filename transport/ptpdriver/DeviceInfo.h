#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bellgate {
class BGLCameraDevice;
}

namespace hvdriver {

using Bytes = std::vector<std::uint8_t>;

// Posted (no object) for each empty code list of a DeviceInfo dataset: the
// application warns the user and ends.
inline constexpr const char* kPtpCrash = "PTPCRASH";

// The PTP DeviceInfo dataset as the driver reads it. A dataset that ends early
// leaves the fields behind its end empty.
class DeviceInfo {
public:
    static std::shared_ptr<DeviceInfo> deviceInfoWithData(const Bytes& data);

    std::uint16_t standardVersion = 0;
    std::uint32_t vendorExtensionID = 0;
    std::uint16_t vendorExtensionVersion = 0;
    std::string vendorExtensionDesc;
    std::uint16_t functionalMode = 0;
    std::vector<std::uint32_t> operationsSupported, eventsSupported, devicePropertiesSupported, captureFormats,
        imageFormats;
    std::string manufacturer, model, deviceVersion, serialNumber;
    bool complete = false;

    bool isGetVendorCodesSupported() const;
};

// u32 count and that many u32 codes (the answer of the vendor-code operation).
std::vector<std::uint32_t> readVendorCodes(const Bytes& data);

class HalvoCameraDeviceInfo {
public:
    static std::shared_ptr<HalvoCameraDeviceInfo> infoWithDevice(std::shared_ptr<bellgate::BGLCameraDevice> device,
                                                                 std::shared_ptr<DeviceInfo> info,
                                                                 std::optional<std::vector<std::uint32_t>> codes);
    std::shared_ptr<bellgate::BGLCameraDevice> device;
    std::shared_ptr<DeviceInfo> deviceInfo;
    std::optional<std::vector<std::uint32_t>> vendorCodes;

    bool isChangeCameraModeSupported() const;
};

class HalvoEvent {
public:
    std::uint16_t code = 0;
    std::vector<std::uint32_t> parameters;

    // The vendor event list: u32 count, then per event u16 code, u16 count and
    // that many u32 parameters. Reading stops at the end of the data.
    static std::vector<HalvoEvent> eventsWithBytes(const Bytes* data);
    std::string description() const;
};

bool containsEventWithCode(const std::vector<HalvoEvent>& events, std::uint16_t code);

} // namespace hvdriver
