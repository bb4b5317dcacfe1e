#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/usbcamera/UsbCameraExport.h"
#include "platform/usbcamera/UsbTransfer.h"

namespace platform::usbcamera {

struct LinkSettings {
    std::chrono::milliseconds transferTimeout{5000};
    // Largest data phase accepted from a camera; a longer one is an error.
    std::size_t maxDataPhase = std::size_t{1} << 30;
};

enum class LinkError { none, timeout, stall, disconnected, protocol };

struct LinkOutcome {
    LinkError error = LinkError::none;
    std::vector<std::uint8_t> response; // USB response container
    std::vector<std::uint8_t> dataIn;
    bool hasDataIn = false;
};

// A caller's buffer that a data-in phase is read straight into; bytes past its
// capacity are read and counted, not kept. The link writes into it with `mutex`
// held; whoever owns the memory calls release() before letting it go, so an
// answer that comes too late writes nothing.
struct DataInBuffer {
    std::uint8_t* data = nullptr;
    std::size_t capacity = 0;
    std::size_t written = 0;    // bytes stored
    std::uint64_t received = 0; // bytes of the phase, stored or dropped
    std::mutex mutex;

    void release()
    {
        std::lock_guard lock(mutex);
        data = nullptr;
        capacity = written = 0;
    }
};

// Runs PTP transactions over one still-image interface: command, optional data
// phase either way (with a zero-length packet after a transfer that ends on a
// packet boundary), response. Numbers transactions itself: OpenSession carries 0,
// every other operation the next number from 1.
class SLV_USBCAMERA_API PtpUsbLink {
public:
    explicit PtpUsbLink(UsbTransfer& transfer, LinkSettings settings = {});

    // command: a USB command container (12 to 32 bytes); its transaction id is replaced.
    // With `into`, a data-in phase goes there and the outcome's dataIn stays empty.
    LinkOutcome transact(std::span<const std::uint8_t> command, const std::vector<std::uint8_t>* dataOut,
                         DataInBuffer* into = nullptr);
    // One event container from the interrupt pipe, or none when nothing came in time.
    std::optional<std::vector<std::uint8_t>> pollEvent(std::chrono::milliseconds timeout, LinkError& error);

    std::uint32_t lastTransactionId() const { return lastTransactionId_; }

private:
    LinkError send(std::span<const std::uint8_t> bytes);
    LinkError fail(TransferStatus status);
    LinkError readAt(std::span<std::uint8_t> into, std::size_t& filled, std::size_t want, bool zeroLengthEnds);
    std::size_t packetSize() const;
    LinkError readRest(std::vector<std::uint8_t>& into, std::size_t filled, std::size_t total);
    LinkError readInto(DataInBuffer& into, std::span<const std::uint8_t> head, std::size_t total);

    UsbTransfer& transfer_;
    LinkSettings settings_;
    std::uint32_t nextTransactionId_ = 1;
    std::uint32_t lastTransactionId_ = 0;
    std::vector<std::uint8_t> pending_; // bytes read past the end of a container
};

} // namespace platform::usbcamera
