#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/usbcamera/UsbCameraExport.h"

namespace platform::usbcamera {

inline constexpr std::uint8_t kStillImageClass = 6;

struct EndpointInfo {
    std::uint8_t address = 0;    // bit 7 set: device to host
    std::uint8_t attributes = 0; // low two bits: 2 bulk, 3 interrupt
    std::uint16_t maxPacketSize = 0;
};

struct InterfaceInfo {
    std::uint8_t number = 0;
    std::uint8_t altSetting = 0;
    std::uint8_t interfaceClass = 0;
    std::uint8_t subClass = 0;
    std::uint8_t protocol = 0;
    std::vector<EndpointInfo> endpoints;
};

struct StillImageInterface {
    std::uint8_t number = 0;
    std::uint8_t altSetting = 0;
    std::uint8_t bulkIn = 0;
    std::uint8_t bulkOut = 0;
    std::uint8_t interruptIn = 0; // 0: the interface has none
    std::uint16_t maxPacketSize = 0;
};

// The first interface of class 6 that has a bulk-in and a bulk-out endpoint.
SLV_USBCAMERA_API std::optional<StillImageInterface> selectStillImageInterface(std::span<const InterfaceInfo> interfaces);

} // namespace platform::usbcamera
