#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "BGLStreams.h"
#include "MemoryConnection.h"
#include "platform/runloop/RunLoop.h"

using namespace bellgate;

namespace {

Bytes packet(std::uint32_t type, Bytes body, std::optional<std::uint32_t> lengthField = std::nullopt)
{
    Bytes p;
    const std::uint32_t length = lengthField.value_or(std::uint32_t(8 + body.size()));
    for (int i = 0; i < 4; ++i)
        p.push_back(std::uint8_t(length >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        p.push_back(std::uint8_t(type >> (8 * i)));
    p.insert(p.end(), body.begin(), body.end());
    return p;
}

Bytes u32(std::uint32_t v) { return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}; }

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct Recorder : BGLCommandInputStreamDelegate {
    void commandInputDidReceiveError(BGLCommandInputStream&, const BGLError&) override {}
    void commandInputDidReceiveException(BGLCommandInputStream&, const BGLError&) override {}
    void commandInputDidReceiveInitCommandAck(BGLCommandInputStream&, std::int32_t n) override { acks.push_back(n); }
    void commandInputDidReceiveCommandResponse(BGLCommandInputStream&, const Bytes& p,
                                               std::optional<Bytes> data) override
    {
        responses.push_back(p);
        data_.push_back(data);
    }
    void commandInputDidDetectEol(BGLCommandInputStream&) override {}
    void commandInputHasBytesAvailable(BGLCommandInputStream&) override {}
    void commandInputDidReceiveInitFail(BGLCommandInputStream&) override { ++fails; }
    std::vector<std::int32_t> acks;
    std::vector<Bytes> responses;
    std::vector<std::optional<Bytes>> data_;
    int fails = 0;
};

class StreamFraming : public ::testing::Test {
protected:
    Recorder recorder;
    BGLCommandInputStream stream{platform::net::makeStreamPair("127.0.0.1", 9).input, &recorder};
};

} // namespace

TEST_F(StreamFraming, PacketInPiecesIsReportedOnce)
{
    const Bytes ack = packet(2, u32(7)); // 12 bytes
    stream.receive(Bytes(ack.begin(), ack.begin() + 3));
    EXPECT_EQ(stream.dataFragment().size(), 3u);
    stream.receive(Bytes(ack.begin() + 3, ack.begin() + 8));
    EXPECT_EQ(stream.dataFragment().size(), 8u);
    EXPECT_TRUE(recorder.acks.empty());
    stream.receive(Bytes(ack.begin() + 8, ack.end()));
    ASSERT_EQ(recorder.acks.size(), 1u);
    EXPECT_EQ(recorder.acks[0], 7);
    EXPECT_TRUE(stream.dataFragment().empty());
}

TEST_F(StreamFraming, WholePacketsInOneReadKeepTheTailAsFragment)
{
    const Bytes third = packet(5, {});
    stream.receive(join({packet(2, u32(1)), packet(2, u32(2)), Bytes(third.begin(), third.begin() + 5)}));
    EXPECT_EQ(recorder.acks, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(stream.dataFragment().size(), 5u);
    stream.receive(Bytes(third.begin() + 5, third.end()));
    EXPECT_EQ(recorder.fails, 1);
}

TEST_F(StreamFraming, LengthsThatCannotBeFramedAreRefused)
{
    EXPECT_THROW(stream.receive(packet(7, {}, 4)), BGLException);        // under the header: would never advance
    Recorder other;
    BGLCommandInputStream fresh{platform::net::makeStreamPair("127.0.0.1", 9).input, &other};
    EXPECT_NO_THROW(fresh.receive(packet(10, u32(1), 0x400000C)));      // announced, waits for its bytes
    EXPECT_EQ(fresh.dataFragment().size(), 12u);
    BGLCommandInputStream third{platform::net::makeStreamPair("127.0.0.1", 9).input, &other};
    try {
        third.receive(packet(10, u32(1), 0x400000D));
        FAIL() << "no exception";
    } catch (const BGLException& e) {
        EXPECT_EQ(e.name, "IllegalPtpIpLengthException");
    }
}

// The Data packet's bound does not hold for End Data: its payload streams into
// the data phase, whose announced total bounds it.
TEST_F(StreamFraming, EndDataIsBoundByTheAnnouncedPhaseOnly)
{
    const std::uint32_t total = 0x4000001; // one byte more than a Data packet may carry
    stream.resetDataPhase(2);
    stream.receive(packet(9, join({u32(2), u32(total), u32(0)})));
    EXPECT_NO_THROW(stream.receive(join({packet(12, u32(2), 12 + total), Bytes(4096, 0xAB)})));
    Recorder other;
    BGLCommandInputStream data{platform::net::makeStreamPair("127.0.0.1", 9).input, &other};
    data.resetDataPhase(2);
    data.receive(packet(9, join({u32(2), u32(total), u32(0)})));
    EXPECT_THROW(data.receive(packet(10, u32(2), 12 + total)), BGLException);
}

// A camera that announces the largest packet and sends it slowly (or never)
// costs what it sent, not what it announced.
TEST_F(StreamFraming, AnnouncedLengthHoldsOnlyWhatCame)
{
    Bytes response = packet(7, join({u32(0x2001), u32(1)}), BGLInputStream::kMaxPacketLength);
    stream.receive(Bytes(response.begin(), response.begin() + 8));
    for (int piece = 0; piece < 100; ++piece)
        stream.receive(Bytes(10, std::uint8_t(piece)));
    EXPECT_EQ(stream.dataFragment().size(), 8u + 1000u);
    EXPECT_LT(stream.dataFragment().capacity(), std::size_t(1) << 20);
    EXPECT_TRUE(recorder.responses.empty());
}

TEST_F(StreamFraming, DataPhaseIsCollectedAndEndsAtItsAnnouncedLength)
{
    // Operation Response without a data phase carries none, not an empty block.
    const Bytes response = packet(7, join({{0x01, 0x20}, u32(1)}));
    stream.receive(response);
    ASSERT_EQ(recorder.data_.size(), 1u);
    EXPECT_FALSE(recorder.data_[0]);

    // A data packet carrying more than the announced total breaks the
    // framing, whatever its surplus looks like (here an answer of 12 bytes);
    // an announced total of 0 takes no payload at all.
    Bytes surplus = packet(7, join({{0x01, 0x20}, u32(2)}));
    for (const std::uint32_t total : {10u, 0u}) {
        SCOPED_TRACE(total);
        Recorder r;
        BGLCommandInputStream s{platform::net::makeStreamPair("127.0.0.1", 9).input, &r};
        s.resetDataPhase(2);
        s.receive(packet(9, join({u32(2), u32(total), u32(0)})));
        EXPECT_THROW(s.receive(packet(12, join({u32(2), Bytes(total, 0xAB), surplus}))), BGLException);
        EXPECT_TRUE(r.responses.empty());
    }

    // Data without Start Data is kept as it is.
    Recorder r2;
    BGLCommandInputStream s2{platform::net::makeStreamPair("127.0.0.1", 9).input, &r2};
    s2.receive(join({packet(10, join({u32(3), Bytes(5, 1)})), packet(12, join({u32(3), Bytes(3, 2)})),
                     packet(7, join({{0x01, 0x20}, u32(3)}))}));
    ASSERT_EQ(r2.data_.size(), 1u);
    ASSERT_TRUE(r2.data_[0]);
    EXPECT_EQ(r2.data_[0]->size(), 8u);
}

// The response ends the transaction: data that follows it goes nowhere, not
// into the sink its caller has taken back.
TEST_F(StreamFraming, DataAfterTheResponseIsDropped)
{
    Bytes buffer(16, 0xEE);
    auto sink = std::make_shared<BGLDataSink>();
    sink->data = buffer.data();
    sink->capacity = buffer.size();
    stream.resetDataPhase(4, UINT64_MAX, sink);
    stream.receive(packet(7, join({{0x01, 0x20}, u32(4)})));
    ASSERT_EQ(recorder.responses.size(), 1u);
    stream.receive(join({packet(9, join({u32(4), u32(8), u32(0)})), packet(12, join({u32(4), Bytes(8, 1)})),
                         packet(7, join({{0x01, 0x20}, u32(4)}))}));
    EXPECT_EQ(recorder.responses.size(), 1u);
    EXPECT_EQ(sink->written, 0u);
    EXPECT_EQ(buffer, Bytes(16, 0xEE));
}

// A response of 13 bytes holds no whole transaction id: it is handed on as the
// answer of the open transaction, to be refused where it is read.
TEST_F(StreamFraming, AResponseTooShortForItsTransactionIsStillHandedOn)
{
    stream.resetDataPhase(4, UINT64_MAX);
    stream.receive(packet(7, {0x01, 0x20, 4, 0, 0}));
    ASSERT_EQ(recorder.responses.size(), 1u);
    EXPECT_EQ(recorder.responses[0].size(), 13u);
}

// Raw bytes join the data phase as they stand, after what the framing
// collected, and the response hands them on with it.
TEST_F(StreamFraming, RawDataJoinsTheDataPhase)
{
    stream.parseRawData({1, 2});
    ASSERT_TRUE(stream.dataPhaseBuffer());
    EXPECT_EQ(*stream.dataPhaseBuffer(), (Bytes{1, 2}));
    stream.parseRawData(packet(7, join({{0x01, 0x20}, u32(1)}))); // no packet: nothing is reported
    EXPECT_TRUE(recorder.responses.empty());
    EXPECT_EQ(stream.dataPhaseBuffer()->size(), 16u);

    Recorder r;
    BGLCommandInputStream s{platform::net::makeStreamPair("127.0.0.1", 9).input, &r};
    s.resetDataPhase(5);
    s.receive(join({packet(9, join({u32(5), u32(3), u32(0)})), packet(12, join({u32(5), Bytes{7, 8, 9}}))}));
    s.parseRawData({10});
    s.receive(packet(7, join({{0x01, 0x20}, u32(5)})));
    ASSERT_EQ(r.data_.size(), 1u);
    EXPECT_EQ(r.data_[0], (Bytes{7, 8, 9, 10}));
}

// The options go on the socket the handle names; a record too short to hold
// a handle changes nothing.
TEST_F(StreamFraming, SocketOptionsAreSetOnTheHandlesSocket)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    const auto option = [socket](int level, int name) {
        int value = 0;
        socklen_t length = sizeof value;
        EXPECT_EQ(::getsockopt(socket, level, name, &value, &length), 0);
        return value;
    };
    Bytes handle(sizeof socket);
    std::memcpy(handle.data(), &socket, sizeof socket);
    stream.streamManager().setOptionsWith(Bytes(handle.begin(), handle.end() - 1));
    EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 0);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_NODELAY), 0);
    stream.streamManager().setOptionsWith(handle);
    EXPECT_NE(option(SOL_SOCKET, SO_KEEPALIVE), 0);
    EXPECT_NE(option(IPPROTO_TCP, TCP_NODELAY), 0);
    ::close(socket);
}

// A read takes whatever the connection holds, which may be more packets than
// one turn frames; the rest are framed in the same turn, since no report of
// readiness comes for bytes already read. Whole and cut at the end alike.
TEST(StreamReading, PacketsBeyondATurnsBudgetInOneReadAreAllReported)
{
    using namespace std::chrono_literals;
    for (const std::size_t cut : {std::size_t(0), std::size_t(5)}) {
        SCOPED_TRACE(cut);
        auto connection = transporttest::MemoryConnection::make();
        Recorder recorder;
        BGLCommandInputStream stream{connection->streams().input, &recorder};
        bool opened = false;
        stream.openWith([&](BGLErrorOpt error) { opened = !error; });
        const auto turnUntil = [](auto done) {
            const auto limit = std::chrono::steady_clock::now() + 2s;
            while (!done() && std::chrono::steady_clock::now() < limit)
                platform::RunLoop::current().runOnce(10ms);
        };
        turnUntil([&] { return opened; });
        ASSERT_TRUE(opened);
        const int count = BGLInputStream::kReadSlicePackets + 44;
        Bytes all;
        for (int i = 0; i < count; ++i) {
            const Bytes fail = packet(5, u32(std::uint32_t(i)));
            all.insert(all.end(), fail.begin(), fail.end());
        }
        all.resize(all.size() - cut);
        connection->send(all);
        turnUntil([&] { return recorder.fails == count - (cut ? 1 : 0); });
        for (int turn = 0; turn < 5; ++turn)
            platform::RunLoop::current().runOnce(1ms);
        EXPECT_EQ(recorder.fails, count - (cut ? 1 : 0));
        EXPECT_EQ(stream.dataFragment().size(), cut ? 12 - cut : 0);
    }
}
