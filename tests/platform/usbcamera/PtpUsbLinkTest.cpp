/*
 * Tests the link that carries PTP transactions over bulk pipes, along with the choice of USB
 * interface and the conversion of timeouts for libusb. A link test first queues the camera's
 * answers in a FakeUsbTransfer, then calls transact() or pollEvent(), and at the end compares the
 * result with what the fake recorded. The answers have to be queued beforehand, because the fake
 * reports a timeout as soon as it runs out. Container types in these messages are 1 for a command,
 * 2 for data, 3 for a response and 4 for an event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "FakeUsbTransfer.h"
#include "platform/usbcamera/InterfaceSelection.h"
#include "platform/usbcamera/LibusbTimeout.h"
#include "platform/usbcamera/PtpUsbLink.h"

using namespace platform::usbcamera;
using Status = TransferStatus;

namespace {

// Builds a command whose transaction id is a filler: the link puts its own number there, which the
// tests read back at offset 8.
std::vector<std::uint8_t> command(std::uint16_t code, std::vector<std::uint32_t> params = {})
{
    return usbContainer(1, code, 0xAAAAAAAA, std::move(params));
}

} // namespace

TEST(InterfaceSelection, PicksFirstStillImageInterfaceWithBothBulkPipes)
{
    // Each endpoint is address, transfer type and packet size. In USB, bit 7 of the address marks
    // an in pipe, type 2 is bulk and 3 is interrupt. So the second entry has an interrupt-in and a
    // bulk-in pipe, but nothing to write to.
    const std::vector<InterfaceInfo> interfaces = {
        {0, 0, 8, 6, 80, {{0x81, 2, 512}, {0x02, 2, 512}}},       // mass storage
        {1, 0, 6, 1, 1, {{0x83, 3, 8}, {0x84, 2, 512}}},           // still image, no bulk-out
        {2, 0, 6, 1, 1, {{0x85, 2, 512}, {0x06, 2, 512}, {0x87, 3, 8}}},
    };
    const auto chosen = selectStillImageInterface(interfaces);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->number, 2);
    EXPECT_EQ(chosen->bulkIn, 0x85);
    EXPECT_EQ(chosen->bulkOut, 0x06);
    EXPECT_EQ(chosen->interruptIn, 0x87);
    // The size is that of the bulk pipes, not the 8 of the interrupt pipe.
    EXPECT_EQ(chosen->maxPacketSize, 512);
    // Without the third interface neither of the others will do, and the answer is empty rather
    // than a poor match.
    EXPECT_FALSE(selectStillImageInterface(std::span(interfaces).first(2)));
}

TEST(PtpUsbLink, NumbersTransactionsFromOpenSession)
{
    FakeUsbTransfer fake;
    PtpUsbLink link(fake);
    fake.reads.push_back({Status::ok, usbContainer(3, 0x2001, 0)});
    fake.reads.push_back({Status::ok, usbContainer(3, 0x2001, 1)});
    fake.reads.push_back({Status::ok, usbContainer(3, 0x2001, 2)});
    // 0x1002 opens a session and goes out as transaction 0; the commands after it count up from 1.
    link.transact(command(0x1002, {1}), nullptr);
    link.transact(command(0x1001), nullptr);
    link.transact(command(0x1004), nullptr);
    ASSERT_EQ(fake.written.size(), 3u);
    EXPECT_EQ(le32(fake.written[0], 8), 0u);
    EXPECT_EQ(le32(fake.written[1], 8), 1u);
    EXPECT_EQ(le32(fake.written[2], 8), 2u);
    // A new session starts the numbering again.
    fake.reads.push_back({Status::ok, usbContainer(3, 0x2001, 0)});
    fake.reads.push_back({Status::ok, usbContainer(3, 0x2001, 1)});
    link.transact(command(0x1002, {1}), nullptr);
    link.transact(command(0x1001), nullptr);
    // Writes keep adding up in the fake: index 3 is the second open and index 4 the first command
    // after it.
    EXPECT_EQ(le32(fake.written[4], 8), 1u);
}

TEST(PtpUsbLink, SendsZeroLengthPacketAfterDataEndingOnPacketBoundary)
{
    FakeUsbTransfer fake(64);
    PtpUsbLink link(fake);
    fake.reads.push_back({Status::ok, usbContainer(3, 0x2001, 1)});
    // With 64-byte packets a full last packet does not show that the data has ended, so an empty
    // write must follow. That makes three writes: command, data, empty packet.
    const std::vector<std::uint8_t> out(52, 0x5A); // 12 + 52 = one full packet
    const auto r = link.transact(command(0x1016, {0x5011}), &out);
    EXPECT_EQ(r.error, LinkError::none);
    ASSERT_EQ(fake.written.size(), 3u);
    EXPECT_EQ(fake.written[1].size(), 64u);
    EXPECT_EQ(le32(fake.written[1], 0), 64u);
    EXPECT_TRUE(fake.written[2].empty());

    fake.written.clear();
    fake.reads.push_back({Status::ok, usbContainer(3, 0x2001, 2)});
    // 12 + 51 = 63 bytes: the short packet itself ends the data, so only the command and the data
    // are written.
    const std::vector<std::uint8_t> shorter(51, 0);
    link.transact(command(0x1016, {0x5011}), &shorter);
    EXPECT_EQ(fake.written.size(), 2u);
}

TEST(PtpUsbLink, ReadsDataInSkippingZeroLengthPacketAndLongResponse)
{
    FakeUsbTransfer fake(64);
    PtpUsbLink link(fake);
    std::vector<std::uint8_t> payload(116);
    // The values 0 to 115 are all different, so a lost, doubled or shifted piece shows in the
    // comparison.
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = std::uint8_t(i);
    auto data = usbContainer(2, 0x1001, 1, {}, payload); // 128 bytes: two full packets
    fake.reads.push_back({Status::ok, std::vector<std::uint8_t>(data.begin(), data.begin() + 64)});
    fake.reads.push_back({Status::ok, std::vector<std::uint8_t>(data.begin() + 64, data.end())});
    // It stands between the data and the response, and must not be taken for the response.
    fake.reads.push_back({Status::ok, {}}); // the zero-length packet
    fake.reads.push_back({Status::ok, usbContainer(3, 0x2001, 1, {1, 2, 3, 4, 5, 6})});
    const auto r = link.transact(command(0x1001), nullptr);
    EXPECT_EQ(r.error, LinkError::none);
    EXPECT_TRUE(r.hasDataIn);
    // The 12-byte header is stripped from the data, while the response below keeps its own: 12 + 6
    // * 4 = 36 bytes.
    EXPECT_EQ(r.dataIn, payload);
    EXPECT_EQ(r.response.size(), 36u);
}

TEST(PtpUsbLink, TransportFaultsBecomeErrors)
{
    // One scripted fault, the error it must become, and how many times the link must try to clear
    // a halt.
    struct Case {
        const char* name;
        std::deque<FakeUsbTransfer::Read> reads;
        LinkError expected;
        int halts;
        bool haltClears = true;
    };
    // An empty script is a camera that never answers. The length cases state 4 bytes, less than
    // the 12-byte header, and 0x7FFFFFFF, far over the 1 MiB bound set below. The last one
    // announces 100 bytes but delivers 15 and then an empty transfer, which must end as an error
    // and not as short data.
    const std::vector<Case> cases = {
        {"silent camera", {}, LinkError::timeout, 0},
        {"stall", {{Status::stall, {}}}, LinkError::stall, 1},
        // A pipe that stays halted is reported, not taken for a passing stall.
        {"stall that stays", {{Status::stall, {}}}, LinkError::disconnected, 1, false},
        {"unplugged", {{Status::noDevice, {}}}, LinkError::disconnected, 0},
        {"length under header", {{Status::ok, usbContainer(3, 0x2001, 1, {}, {}, 4)}}, LinkError::protocol, 0},
        {"command type answered", {{Status::ok, usbContainer(1, 0x2001, 1)}}, LinkError::protocol, 0},
        {"data beyond bound", {{Status::ok, usbContainer(2, 0x1001, 1, {}, {}, 0x7FFFFFFF)}}, LinkError::protocol, 0},
        {"data cut short", {{Status::ok, usbContainer(2, 0x1001, 1, {}, {1, 2, 3}, 100)}, {Status::ok, {}}},
         LinkError::protocol, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUsbTransfer fake;
        // A fresh fake and link for each case, so no halt count or leftover read carries over. The
        // settings are the 40 ms timeout and the bound on a data phase, 1048576 bytes.
        PtpUsbLink link(fake, LinkSettings{std::chrono::milliseconds(40), 1 << 20});
        fake.reads = c.reads;
        fake.clearHaltWorks = c.haltClears;
        const auto r = link.transact(command(0x1001), nullptr);
        EXPECT_EQ(r.error, c.expected);
        EXPECT_EQ(fake.haltsCleared, c.halts);
        // Only bulkOut() records a timeout, so this shows that the configured wait reached the
        // write of the command.
        EXPECT_EQ(fake.lastTimeout, std::chrono::milliseconds(40));
    }
}

TEST(PtpUsbLink, RefusesMalformedCommandsAndPollsEvents)
{
    FakeUsbTransfer fake;
    PtpUsbLink link(fake);
    // Eight bytes cannot hold the 12-byte header. The command is refused before anything is sent,
    // as the empty write list shows.
    EXPECT_EQ(link.transact(std::vector<std::uint8_t>(8), nullptr).error, LinkError::protocol);
    EXPECT_TRUE(fake.written.empty());

    LinkError error;
    // The fake times out with no event queued. For a poll that is the normal case: no event, and
    // no error either. pollEvent() has to set `error` here too, since it starts without a value.
    EXPECT_FALSE(link.pollEvent(std::chrono::milliseconds(1), error));
    EXPECT_EQ(error, LinkError::none);
    fake.events.push_back(usbContainer(4, 0x4002, 0, {0x42}));
    auto event = link.pollEvent(std::chrono::milliseconds(1), error);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->size(), 16u);
    EXPECT_EQ(le32(*event, 12), 0x42u);

    // An interrupt packet whose length field is under the header is no event.
    auto broken = usbContainer(4, 0x4002, 0, {0x42});
    // The container is 16 bytes long and its length is little-endian, so changing the first byte
    // alone makes it say 6.
    broken[0] = 6;
    fake.events.push_back(broken);
    EXPECT_FALSE(link.pollEvent(std::chrono::milliseconds(1), error));
    EXPECT_EQ(error, LinkError::none);
}

// A large data phase arrives byte-exact whatever the transfers the camera cuts it into.
TEST(PtpUsbLink, DataPhaseSplitAtAwkwardBoundariesArrivesByteExact)
{
    std::vector<std::uint8_t> payload(3 * 65537 + 5);
    // The multiplication alone repeats every 256 bytes. Adding i >> 16 changes the pattern with
    // each 64 KiB, so pieces swapped by that distance show up: byte 0 is 0, byte 65536 is 1.
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = std::uint8_t(i * 131 + (i >> 16));
    const auto data = usbContainer(2, 0x1009, 1, {}, payload);
    // One byte at a time spreads even the header over 12 transfers; the others fall just below, on
    // and just above 64 KiB. With 65537 the 196628 bytes come as three full pieces and one of 17.
    // Pieces that are not whole 512-byte packets must not end the phase early.
    for (std::size_t split : {std::size_t(1), std::size_t(65535), std::size_t(65536), std::size_t(65537)}) {
        SCOPED_TRACE(split);
        FakeUsbTransfer fake(512);
        for (std::size_t at = 0; at < data.size(); at += split)
            fake.reads.push_back({Status::ok, std::vector<std::uint8_t>(data.begin() + std::ptrdiff_t(at),
                                                                        data.begin() + std::ptrdiff_t(std::min(data.size(), at + split)))});
        // No empty packet is queued before the response: 196628 bytes leave 20 over after whole
        // 512-byte packets, so the data already ends on a short one.
        fake.reads.push_back({Status::ok, usbContainer(3, 0x2001, 1)});
        PtpUsbLink link(fake);
        const auto r = link.transact(command(0x1009, {1}), nullptr);
        ASSERT_EQ(r.error, LinkError::none);
        ASSERT_TRUE(r.hasDataIn);
        EXPECT_TRUE(r.dataIn == payload);
        EXPECT_EQ(r.response.size(), 12u);
    }
}

// The same phase read straight into a caller's buffer: exact, roomier, too
// small (the rest is counted, not kept) and released (nothing is written).
TEST(PtpUsbLink, DataPhaseIntoCallersBufferArrivesByteExact)
{
    std::vector<std::uint8_t> payload(3 * 65537 + 5);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = std::uint8_t(i * 131 + (i >> 16));
    const auto data = usbContainer(2, 0x1009, 1, {}, payload);
    struct Case {
        std::size_t capacity;
        bool released;
    };
    // The payload is 196616 bytes. 70000 runs out in the middle of the phase, after the first 64
    // KiB, and 100 runs out near its start.
    for (const Case c : {Case{payload.size(), false}, Case{payload.size() + 4096, false}, Case{70000, false},
                         Case{100, false}, Case{payload.size(), true}})
        for (std::size_t split : {std::size_t(1), std::size_t(65535), std::size_t(65536), std::size_t(65537)}) {
            SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << " released " << c.released << " split "
                                            << split);
            FakeUsbTransfer fake(512);
            for (std::size_t at = 0; at < data.size(); at += split) {
                const std::size_t end = std::min(data.size(), at + split);
                fake.reads.push_back({Status::ok, std::vector<std::uint8_t>(data.begin() + std::ptrdiff_t(at),
                                                                            data.begin() + std::ptrdiff_t(end))});
            }
            fake.reads.push_back({Status::ok, usbContainer(3, 0x2001, 1)});
            // The 64 bytes past the capacity are a guard: the link is told only of `capacity`, so
            // a write beyond it would change the 0xEE filler.
            std::vector<std::uint8_t> buffer(c.capacity + 64, 0xEE);
            DataInBuffer into;
            into.data = buffer.data();
            into.capacity = c.capacity;
            // Released before the transaction starts, so the whole phase has to be read off the
            // pipe with nowhere to put it.
            if (c.released)
                into.release();
            PtpUsbLink link(fake);
            const auto r = link.transact(command(0x1009, {1}), nullptr, &into);
            ASSERT_EQ(r.error, LinkError::none);
            EXPECT_TRUE(r.hasDataIn);
            // With a caller's buffer the result holds no copy of the data; hasDataIn alone tells
            // that a data phase came.
            EXPECT_TRUE(r.dataIn.empty());
            EXPECT_EQ(r.response.size(), 12u);
            // `received` counts the whole phase and `written` only what was stored: with a
            // capacity of 70000 they are 196616 and 70000. The response still has to be found
            // after the part that was dropped.
            EXPECT_EQ(into.received, payload.size());
            const std::size_t kept = c.released ? 0 : std::min(c.capacity, payload.size());
            ASSERT_EQ(into.written, kept);
            EXPECT_TRUE(std::equal(payload.begin(), payload.begin() + std::ptrdiff_t(kept), buffer.begin()));
            // Nothing past what was kept is touched.
            EXPECT_TRUE(std::all_of(buffer.begin() + std::ptrdiff_t(kept), buffer.end(),
                                    [](std::uint8_t b) { return b == 0xEE; }));
        }
}

// libusb reads 0 as "wait forever": no wait we hand it may be 0.
TEST(LibusbTimeout, ZeroAndNegativeWaitsBecomeOneMillisecond)
{
    using std::chrono::milliseconds;
    EXPECT_EQ(libusbTimeoutMs(milliseconds(0)), 1u);
    EXPECT_EQ(libusbTimeoutMs(milliseconds(-5)), 1u);
    EXPECT_EQ(libusbTimeoutMs(milliseconds(1)), 1u);
    EXPECT_EQ(libusbTimeoutMs(milliseconds(5000)), 5000u);
    // 2^40 ms does not fit an unsigned of 32 bits, and its low 32 bits are all zero. Cut down by a
    // plain cast it would become 0, the endless wait, so it is held at the largest value.
    EXPECT_EQ(libusbTimeoutMs(milliseconds(1LL << 40)), std::numeric_limits<unsigned>::max());
}
