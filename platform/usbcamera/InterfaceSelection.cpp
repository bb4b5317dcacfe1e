/*
 * Chooses the interface and endpoints for a still-image camera: it takes the interfaces in the
 * order given, gathers the first endpoint of each kind and returns the first interface that can
 * carry bulk traffic both ways.
 */
#include "platform/usbcamera/InterfaceSelection.h"

namespace platform::usbcamera {

namespace {
constexpr std::uint8_t kTransferTypeMask = 0x03;
constexpr std::uint8_t kBulk = 0x02;
constexpr std::uint8_t kInterrupt = 0x03;
constexpr std::uint8_t kDirectionIn = 0x80;
} // namespace

std::optional<StillImageInterface> selectStillImageInterface(std::span<const InterfaceInfo> interfaces)
{
    for (const InterfaceInfo& info : interfaces) {
        if (info.interfaceClass != kStillImageClass)
            continue;
        StillImageInterface found;
        found.number = info.number;
        found.altSetting = info.altSetting;
        for (const EndpointInfo& ep : info.endpoints) {
            // The other attribute bits are masked off so they cannot disturb the comparison.
            const std::uint8_t type = ep.attributes & kTransferTypeMask;
            const bool in = (ep.address & kDirectionIn) != 0;
            // Zero stands for "not found yet", as endpoint 0 is the control endpoint; later
            // endpoints of the same kind are ignored.
            if (type == kBulk && in && found.bulkIn == 0) {
                found.bulkIn = ep.address;
                found.maxPacketSize = ep.maxPacketSize;
            } else if (type == kBulk && !in && found.bulkOut == 0) {
                found.bulkOut = ep.address;
            } else if (type == kInterrupt && in && found.interruptIn == 0) {
                found.interruptIn = ep.address;
            }
        }
        // The interrupt endpoint may be absent, but a bulk-in packet size of 0 rules the interface
        // out.
        if (found.bulkIn != 0 && found.bulkOut != 0 && found.maxPacketSize != 0)
            return found;
    }
    return std::nullopt;
}

} // namespace platform::usbcamera
