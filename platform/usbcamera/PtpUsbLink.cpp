#include "platform/usbcamera/PtpUsbLink.h"

#include <algorithm>
#include <cstring>

#include "ptp/PtpCodes.h"
#include "ptp/PtpContainer.h"

namespace platform::usbcamera {

namespace ptp = solvane::ptp;

namespace {
constexpr std::size_t kHeader = ptp::kContainerHeaderSize;
constexpr std::size_t kMaxCommand = 32;
// Responses may carry more than five parameters; read them rather than fail.
constexpr std::size_t kMaxResponse = kHeader + 4 * 13;
constexpr std::size_t kReadChunk = 1 << 20;
// The first read of an answer: its header, and the start of a data phase.
constexpr std::size_t kFirstRead = 64 << 10;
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
        // A pipe that stays halted cannot carry the next transaction.
        return transfer_.clearHalt() ? LinkError::stall : LinkError::disconnected;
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

std::size_t PtpUsbLink::packetSize() const { return std::max<std::size_t>(1, transfer_.maxPacketSize()); }

// One bulk-in transfer of up to `want` bytes (rounded up to whole packets, as
// the device may fill them) into `into` at `filled`, which must have room.
LinkError PtpUsbLink::readAt(std::span<std::uint8_t> into, std::size_t& filled, std::size_t want, bool zeroLengthEnds)
{
    const std::size_t mps = packetSize();
    want = std::min({kReadChunk, (want + mps - 1) / mps * mps, into.size() - filled});
    const TransferResult r = transfer_.bulkIn(into.subspan(filled, want), settings_.transferTimeout);
    if (r.status != TransferStatus::ok)
        return fail(r.status);
    if (r.length == 0 && zeroLengthEnds) // a short container: the camera ended it early
        return LinkError::protocol;
    filled += std::min(r.length, want);
    return LinkError::none;
}

// Reads until `into` holds `total` bytes; bytes past them belong to the next
// container. The buffer is reserved once and grows a chunk ahead of the reads,
// so it is filled while still in cache rather than cleared in one pass first.
LinkError PtpUsbLink::readRest(std::vector<std::uint8_t>& into, std::size_t filled, std::size_t total)
{
    const std::size_t room = total + packetSize();
    into.reserve(std::max(room, into.size()));
    while (filled < total) {
        if (into.size() < std::min(room, filled + kReadChunk))
            into.resize(std::min(room, filled + kReadChunk + packetSize()));
        if (const LinkError error = readAt(into, filled, total - filled, true); error != LinkError::none)
            return error;
    }
    if (filled > total)
        pending_.assign(into.begin() + std::ptrdiff_t(total), into.begin() + std::ptrdiff_t(filled));
    into.resize(total);
    return LinkError::none;
}

// Reads a data phase of `total` bytes, `head` of which came with its header,
// into the caller's buffer: whole transfers go there directly while they fit,
// the rest through a scratch block. Bytes past the phase are kept for the
// next container.
LinkError PtpUsbLink::readInto(DataInBuffer& into, std::span<const std::uint8_t> head, std::size_t total)
{
    std::unique_lock lock(into.mutex);
    into.written = 0;
    into.received = 0;
    std::size_t got = 0;
    std::vector<std::uint8_t> scratch;
    auto take = [&](std::span<const std::uint8_t> bytes, bool inPlace) {
        const std::size_t phase = std::min(bytes.size(), total - got);
        if (!inPlace) {
            const std::size_t kept = into.written == got ? std::min(phase, into.capacity - into.written) : 0;
            std::copy_n(bytes.begin(), kept, into.data + into.written);
            into.written += kept;
        } else {
            into.written += phase;
        }
        got += phase;
        into.received = got;
        if (bytes.size() > phase)
            pending_.assign(bytes.begin() + std::ptrdiff_t(phase), bytes.end());
    };
    take(head, false);
    const std::size_t mps = packetSize();
    while (got < total) {
        // The owner may take its buffer back between transfers (it gave up waiting).
        lock.unlock();
        lock.lock();
        const std::size_t want = std::min(total - got, kReadChunk);
        const std::size_t whole = (want + mps - 1) / mps * mps;
        const bool inPlace = into.data && into.written == got && into.capacity - into.written >= whole;
        std::span<std::uint8_t> target;
        if (inPlace) {
            target = std::span(into.data + into.written, whole);
        } else {
            scratch.resize(whole);
            target = scratch;
        }
        std::size_t filled = 0;
        if (const LinkError error = readAt(target, filled, want, true); error != LinkError::none)
            return error;
        take(target.first(filled), inPlace);
    }
    return LinkError::none;
}

LinkOutcome PtpUsbLink::transact(std::span<const std::uint8_t> command, const std::vector<std::uint8_t>* dataOut,
                                 DataInBuffer* into)
{
    LinkOutcome out;
    const auto header = ptp::decodeContainerHeader(command);
    if (command.size() < kHeader || command.size() > kMaxCommand || !header) {
        out.error = LinkError::protocol;
        return out;
    }
    const std::uint16_t code = header->code;
    std::uint32_t tid = 0;
    if (code == ptp::op::STC_OpenSession) {
        nextTransactionId_ = 1;
    } else {
        tid = nextTransactionId_++;
        if (nextTransactionId_ == 0xFFFFFFFFu)
            nextTransactionId_ = 1;
    }
    lastTransactionId_ = tid;
    pending_.clear();

    if ((out.error = send(ptp::encodeContainerWithBody(ptp::ContainerType::Command, code, tid,
                                                       command.subspan(kHeader)))) != LinkError::none)
        return out;
    if (dataOut && (out.error = send(ptp::encodeContainerWithBody(ptp::ContainerType::Data, code, tid, *dataOut))) !=
                       LinkError::none)
        return out;

    for (;;) {
        // Gather at least a header; zero-length packets between containers are skipped.
        std::vector<std::uint8_t> container = std::move(pending_);
        pending_.clear();
        std::size_t filled = container.size();
        container.resize(std::max(filled, kFirstRead));
        while (filled < kHeader)
            if ((out.error = readAt(container, filled, kFirstRead, false)) != LinkError::none)
                return out;
        container.resize(filled);
        const auto head = ptp::decodeContainerHeader(container);
        const std::size_t length = head ? head->length : 0;
        const bool isData = head && head->type == ptp::ContainerType::Data;
        if (!head || (!isData && head->type != ptp::ContainerType::Response) ||
            (!isData && length > kMaxResponse) || (isData && length - kHeader > settings_.maxDataPhase)) {
            out.error = LinkError::protocol;
            return out;
        }
        if (isData) {
            // The data phase is read straight into the buffer handed up, sized once.
            const std::size_t total = length - kHeader;
            if (into) {
                if ((out.error = readInto(*into, std::span(container).subspan(kHeader), total)) != LinkError::none)
                    return out;
                out.hasDataIn = true;
                continue;
            }
            std::vector<std::uint8_t>& data = out.dataIn;
            data.reserve(std::max(total + packetSize(), container.size() - kHeader));
            data.assign(container.begin() + std::ptrdiff_t(kHeader), container.end());
            if ((out.error = readRest(data, container.size() - kHeader, total)) != LinkError::none)
                return out;
            out.hasDataIn = true;
            continue;
        }
        if ((out.error = readRest(container, filled, length)) == LinkError::none)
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
    const auto header = ptp::decodeContainerHeader(std::span(buffer).first(r.length));
    if (!header)
        return std::nullopt;
    buffer.resize(std::min<std::size_t>(r.length, header->length));
    return buffer;
}

} // namespace platform::usbcamera
