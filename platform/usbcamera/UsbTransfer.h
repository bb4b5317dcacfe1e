#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/usbcamera/UsbCameraExport.h"

namespace platform::usbcamera {

enum class TransferStatus { ok, timeout, stall, noDevice, error };

struct TransferResult {
    TransferStatus status = TransferStatus::ok;
    std::size_t length = 0;
};

// The seam below libusb: one claimed still-image interface with its three pipes.
// Every call blocks for at most its timeout and reports a timeout as an error
// status, never as an empty success. Implementations: libusb, the in-process
// camera, and the scripted fake of the tests.
class SLV_USBCAMERA_API UsbTransfer {
public:
    virtual ~UsbTransfer() = default;
    // One bulk-out transfer; an empty span sends a zero-length packet.
    virtual TransferResult bulkOut(std::span<const std::uint8_t> data, std::chrono::milliseconds timeout) = 0;
    // One bulk-in transfer into buffer; length 0 with ok is a zero-length packet.
    virtual TransferResult bulkIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) = 0;
    virtual TransferResult interruptIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) = 0;
    // Clears a halt on both bulk pipes after a stall; false when that failed.
    virtual bool clearHalt() = 0;
    virtual std::size_t maxPacketSize() const = 0;
};

} // namespace platform::usbcamera
