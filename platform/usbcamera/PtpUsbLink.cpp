#include "platform/usbcamera/PtpUsbLink.h"

#include <algorithm>
#include <cstring>

namespace platform::usbcamera {

namespace {
constexpr std::size_t kHeader = 12;
constexpr std::size_t kMaxCommand = 32;
// Responses may carry more than five parameters; read them rather than fail.
constexpr std::size_t kMaxResponse = kHeader + 4 * 13;
constexpr std::uint16_t kTypeCommand = 1;
constexpr std::uint16_t kTypeData = 2;
constexpr std::uint16_t kTypeResponse = 3;
constexpr std::uint16_t kOpenSession = 0x1002;
constexpr std::size_t kReadChunk = 1 << 20;

std::uint32_t get32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t get16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
void put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
} // namespace

PtpUsbLink::PtpUsbLink(UsbTransfer& transfer, LinkSettings settings) : transfer_(transfer), settings_(settings) {}

LinkError PtpUsbLink::fail(TransferStatus status)
{
    switch (status) {
    case TransferStatus::ok:
        return LinkError::none;
    case TransferStatus::timeout:
        return LinkError::timeout;
    case TransferStatus::stall:
        transfer_.clearHalt();
        return LinkError::stall;
    case TransferStatus::noDevice:
        return LinkError::disconnected;
    case TransferStatus::error:
        break;
    }
    return LinkError::disconnected;
}

LinkError PtpUsbLink::send(std::span<const std::uint8_t> bytes)
{
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const TransferResult r = transfer_.bulkOut(bytes.subspan(offset), settings_.transferTimeout);
        if (r.status != TransferStatus::ok)
            return fail(r.status);
        if (r.length == 0)
            return LinkError::protocol;
        offset += r.length;
    }
    const std::size_t mps = transfer_.maxPacketSize();
    if (mps != 0 && bytes.size() % mps == 0) {
        const TransferResult r = transfer_.bulkOut({}, settings_.transferTimeout);
        if (r.status != TransferStatus::ok)
            return fail(r.status);
    }
    return LinkError::none;
}

LinkOutcome PtpUsbLink::transact(std::span<const std::uint8_t> command, const std::vector<std::uint8_t>* dataOut)
{
    LinkOutcome out;
    if (command.size() < kHeader || command.size() > kMaxCommand) {
        out.error = LinkError::protocol;
        return out;
    }
    std::vector<std::uint8_t> cmd(command.begin(), command.end());
    const std::uint16_t code = get16(&cmd[6]);
    std::uint32_t tid = 0;
    if (code == kOpenSession) {
        nextTransactionId_ = 1;
    } else {
        tid = nextTransactionId_++;
        if (nextTransactionId_ == 0xFFFFFFFFu)
            nextTransactionId_ = 1;
    }
    lastTransactionId_ = tid;
    put32(&cmd[0], std::uint32_t(cmd.size()));
    put16(&cmd[4], kTypeCommand);
    put32(&cmd[8], tid);
    pending_.clear();

    if ((out.error = send(cmd)) != LinkError::none)
        return out;
    if (dataOut) {
        std::vector<std::uint8_t> data(kHeader + dataOut->size());
        put32(&data[0], data.size() > 0xFFFFFFFFu ? 0xFFFFFFFFu : std::uint32_t(data.size()));
        put16(&data[4], kTypeData);
        put16(&data[6], code);
        put32(&data[8], tid);
        std::copy(dataOut->begin(), dataOut->end(), data.begin() + kHeader);
        if ((out.error = send(data)) != LinkError::none)
            return out;
    }

    std::vector<std::uint8_t> chunk(kReadChunk);
    for (;;) {
        // Gather at least a header; zero-length packets between containers are skipped.
        std::vector<std::uint8_t> container = std::move(pending_);
        pending_.clear();
        while (container.size() < kHeader) {
            const TransferResult r = transfer_.bulkIn(chunk, settings_.transferTimeout);
            if (r.status != TransferStatus::ok) {
                out.error = fail(r.status);
                return out;
            }
            container.insert(container.end(), chunk.begin(), chunk.begin() + r.length);
        }
        const std::uint32_t length = get32(&container[0]);
        const std::uint16_t type = get16(&container[4]);
        if (length < kHeader || (type != kTypeData && type != kTypeResponse) ||
            (type == kTypeResponse && length > kMaxResponse) ||
            (type == kTypeData && length - kHeader > settings_.maxDataPhase)) {
            out.error = LinkError::protocol;
            return out;
        }
        while (container.size() < length) {
            const std::size_t mps = std::max<std::size_t>(1, transfer_.maxPacketSize());
            std::size_t want = length - container.size();
            want = std::min(kReadChunk, (want + mps - 1) / mps * mps);
            const TransferResult r = transfer_.bulkIn(std::span(chunk).first(want), settings_.transferTimeout);
            if (r.status != TransferStatus::ok) {
                out.error = fail(r.status);
                return out;
            }
            if (r.length == 0) { // a short container: the camera ended it early
                out.error = LinkError::protocol;
                return out;
            }
            container.insert(container.end(), chunk.begin(), chunk.begin() + r.length);
        }
        if (container.size() > length)
            pending_.assign(container.begin() + length, container.end());
        container.resize(length);
        if (type == kTypeData) {
            out.dataIn.assign(container.begin() + kHeader, container.end());
            out.hasDataIn = true;
            continue;
        }
        out.response = std::move(container);
        return out;
    }
}

std::optional<std::vector<std::uint8_t>> PtpUsbLink::pollEvent(std::chrono::milliseconds timeout, LinkError& error)
{
    error = LinkError::none;
    std::vector<std::uint8_t> buffer(64);
    const TransferResult r = transfer_.interruptIn(buffer, timeout);
    if (r.status == TransferStatus::timeout)
        return std::nullopt;
    if (r.status != TransferStatus::ok) {
        error = fail(r.status);
        return std::nullopt;
    }
    // A length field under the header cannot describe an event.
    if (r.length < kHeader || get32(&buffer[0]) < kHeader)
        return std::nullopt;
    buffer.resize(std::min<std::size_t>(r.length, get32(&buffer[0])));
    return buffer;
}

} // namespace platform::usbcamera
