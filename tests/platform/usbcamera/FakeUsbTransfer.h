/*
 * Stands in for a camera's USB pipes, so that link code can be tested without a device. A test
 * queues reads and events and sets the failure switches, runs the code, then looks at what was
 * written and counted. Reads and events are played back in the order queued, and an empty queue
 * answers with a timeout. usbContainer() builds the messages to queue or send, and le32() reads
 * fields back out of them.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "platform/usbcamera/UsbTransfer.h"

// Scripted pipes: records what the host writes, plays back queued reads.
class FakeUsbTransfer final : public platform::usbcamera::UsbTransfer {
public:
    using Status = platform::usbcamera::TransferStatus;
    // One scripted answer. With a status other than ok the bytes are ignored; ok with no bytes
    // plays a zero-length packet.
    struct Read {
        Status status = Status::ok;
        std::vector<std::uint8_t> bytes;
    };

    // The packet size is only reported to the caller: no read or write is cut to it.
    explicit FakeUsbTransfer(std::size_t mps = 64) : mps_(mps) {}

    platform::usbcamera::TransferResult bulkOut(std::span<const std::uint8_t> data,
                                                std::chrono::milliseconds timeout) override
    {
        // Noted before the status check, so a failed write leaves its timeout too. Reads do not
        // record theirs.
        lastTimeout = timeout;
        if (outStatus != Status::ok)
            return {outStatus, 0};
        written.emplace_back(data.begin(), data.end());
        return {Status::ok, data.size()};
    }
    platform::usbcamera::TransferResult bulkIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds) override
    {
        if (reads.empty())
            return {Status::timeout, 0};
        Read& r = reads.front();
        if (r.status != Status::ok) {
            const Status s = r.status;
            reads.pop_front();
            return {s, 0};
        }
        // A read longer than the buffer stays in front with its rest: 128 bytes read into 100 give
        // 100, then 28.
        const std::size_t n = std::min(buffer.size(), r.bytes.size());
        std::copy_n(r.bytes.begin(), n, buffer.begin());
        r.bytes.erase(r.bytes.begin(), r.bytes.begin() + n);
        if (r.bytes.empty())
            reads.pop_front();
        return {Status::ok, n};
    }
    platform::usbcamera::TransferResult interruptIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds) override
    {
        if (events.empty())
            return {Status::timeout, 0};
        auto e = events.front();
        events.pop_front();
        // Unlike in bulkIn(), what does not fit the buffer is lost, as the event has already been
        // popped.
        const std::size_t n = std::min(buffer.size(), e.size());
        std::copy_n(e.begin(), n, buffer.begin());
        return {Status::ok, n};
    }
    bool clearHalt() override
    {
        // Counts the calls, including those that fail.
        ++haltsCleared;
        return clearHaltWorks;
    }
    std::size_t maxPacketSize() const override { return mps_; }

    std::vector<std::vector<std::uint8_t>> written;
    std::deque<Read> reads;
    std::deque<std::vector<std::uint8_t>> events;
    Status outStatus = Status::ok;
    int haltsCleared = 0;
    bool clearHaltWorks = true;
    std::chrono::milliseconds lastTimeout{0};

private:
    std::size_t mps_;
};

// Builds a little-endian container: length, type, code and transaction id in 12 bytes, then the
// parameters, then the payload. Six parameters and no payload make 36 bytes. `lengthField`
// replaces only the stated length, for messages that lie about their size.
inline std::vector<std::uint8_t> usbContainer(std::uint16_t type, std::uint16_t code, std::uint32_t tid,
                                              std::vector<std::uint32_t> params = {},
                                              std::vector<std::uint8_t> payload = {},
                                              std::optional<std::uint32_t> lengthField = std::nullopt)
{
    std::vector<std::uint8_t> c;
    auto put = [&c](std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            c.push_back(std::uint8_t(v >> (8 * i)));
    };
    const std::size_t length = 12 + params.size() * 4 + payload.size();
    put(lengthField.value_or(std::uint32_t(length)), 4);
    put(type, 2);
    put(code, 2);
    put(tid, 4);
    for (auto p : params)
        put(p, 4);
    c.insert(c.end(), payload.begin(), payload.end());
    return c;
}

// The caller must make sure that four bytes exist from `at` on. The top byte is widened before its
// shift, since 0x80 or more moved up by 24 would not fit an int.
inline std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
