/*
 * Runs a simulated camera behind a PTP-IP responder inside the test process and talks to it over
 * loopback TCP. Each test first calls serve(), with or without a fault to inject, and then
 * connects as a host would. Without faults, the bytes that arrive over the network are compared
 * with what the same camera core gives when asked directly. With a fault, the tests check how it
 * looks from the host: no answer, a busy code, a framing error or a closed connection. A host's
 * closed() is meaningful only after a read, so it is checked after one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../simulator/SimTestSupport.h"
#include "TestInitiator.h"
#include "simulator/core/PtpCodes.h"
#include "simulator/ptpip/PtpIpResponder.h"

namespace {

namespace code = sim::code;
using namespace std::chrono_literals;
using simtest::TestInitiator;

// The core is declared before the responder that is started on it. Members are destroyed in
// reverse order, so the responder goes first.
class PtpIpResponderTest : public ::testing::Test {
protected:
    void serve(sim::FaultOptions faults = {})
    {
        sim::ResponderOptions options;
        options.faults = faults;
        options.ioTimeoutMs = 2000;
        responder = std::make_unique<sim::PtpIpResponder>(core, options);
        std::string error;
        ASSERT_TRUE(responder->start(error)) << error;
        // TestConnection::connect() dials 15740 by default, so a responder on another port would
        // not be found by the hosts.
        ASSERT_EQ(responder->port(), 15740);
    }
    void openSession(TestInitiator& host)
    {
        ASSERT_TRUE(host.connect());
        ASSERT_EQ(host.transact(code::kOpenSession, {1}).code, code::kOk);
    }
    sim::CameraCore core{simtest::y20()};
    std::unique_ptr<sim::PtpIpResponder> responder;
};

TEST_F(PtpIpResponderTest, HandshakeDataPhasesEventsAndProbes)
{
    serve();
    TestInitiator host;
    std::uint32_t number = 0;
    ASSERT_TRUE(host.connect(&number));
    EXPECT_EQ(number, 1u);

    // Device information is available before a session is open, while the storage list a few lines
    // below is refused until OpenSession.
    const simtest::Outcome info = host.transact(code::kGetDeviceInfo);
    ASSERT_TRUE(info.answered);
    EXPECT_EQ(info.code, code::kOk);
    // The length promised in Start Data must equal the bytes that the data packets then bring.
    EXPECT_EQ(info.announced, info.data.size());
    EXPECT_EQ(info.data, simtest::run(core, code::kGetDeviceInfo).data);
    EXPECT_EQ(host.transact(code::kGetStorageIDs).code, code::kSessionNotOpen);
    ASSERT_EQ(host.transact(code::kOpenSession, {1}).code, code::kOk);

    // A large object comes as Start Data, several Data packets and End Data.
    const simtest::Outcome raw = host.transact(code::kGetObject, {0x60000001});
    ASSERT_EQ(raw.code, code::kOk);
    // The count covers Data and End Data packets alike, so a value above 2 means that the object
    // did not travel in one or two pieces.
    EXPECT_GT(raw.dataPackets, 2);
    EXPECT_EQ(raw.announced, raw.data.size());
    EXPECT_EQ(raw.data, simtest::run(core, code::kGetObject, {0x60000001}).data);

    // A data-out phase reaches the camera, and the change comes back as an event.
    const std::vector<std::uint8_t> f8{0x20, 0x03};
    EXPECT_EQ(host.transact(code::kSetDevicePropValue, {0x5007}, &f8).code, code::kOk);
    const auto event = host.event.packet(5s);
    // The optional is tested first, because looking into an empty one after a timeout would be
    // undefined.
    ASSERT_TRUE(event && std::holds_alternative<simtest::ptp::EventPacket>(*event));
    EXPECT_EQ(std::get<simtest::ptp::EventPacket>(*event).code, 0x4006);
    // The event names the property that changed, not its new value; a host has to read that
    // separately.
    EXPECT_EQ(std::get<simtest::ptp::EventPacket>(*event).parameters, std::vector<std::uint32_t>{0x5007});

    EXPECT_EQ(host.transact(0x9999).code, code::kOperationNotSupported);

    // The probe travels on the event connection and is answered there, so it does not mix with a
    // transaction on the command connection.
    ASSERT_TRUE(host.event.send(simtest::ptp::ProbeRequest{}));
    const auto probe = host.event.packet(5s);
    EXPECT_TRUE(probe && std::holds_alternative<simtest::ptp::ProbeResponse>(*probe));
}

TEST_F(PtpIpResponderTest, RefusesStrangeEventConnectionsAndBadFraming)
{
    serve();
    simtest::TestConnection stray;
    ASSERT_TRUE(stray.connect());
    // No command connection exists yet, so no connection number has been handed out and 42 cannot
    // match one.
    ASSERT_TRUE(stray.send(simtest::ptp::InitEventRequest{42}));
    const auto fail = stray.packet(5s);
    EXPECT_TRUE(fail && std::holds_alternative<simtest::ptp::InitFail>(*fail));

    TestInitiator host;
    openSession(host);
    // A packet whose length field cannot frame anything ends the connection.
    ASSERT_TRUE(host.command.send(std::vector<std::uint8_t>{4, 0, 0, 0, 6, 0, 0, 0}));
    EXPECT_FALSE(host.command.raw(5s));
    EXPECT_TRUE(host.command.closed());

    // While an initiator is served, another one is told that the camera is busy.
    TestInitiator second;
    // This connect succeeds only if the responder has let go of the first host, whose connection
    // it just ended.
    openSession(second);
    simtest::TestConnection third;
    ASSERT_TRUE(third.connect());
    // The third connection sends nothing: the refusal arrives on connecting, without an init
    // request.
    const auto busy = third.packet(5s);
    ASSERT_TRUE(busy && std::holds_alternative<simtest::ptp::InitFail>(*busy));
    EXPECT_EQ(std::get<simtest::ptp::InitFail>(*busy).reason, 2u);
    // Both connections are closed from the host's side, which is how the initiator leaves here; no
    // CloseSession is sent.
    second.command.close();
    second.event.close();

    // The camera is free again for the next initiator, with its session closed.
    TestInitiator next;
    openSession(next);
    EXPECT_EQ(next.transact(code::kGetStorageIDs).code, code::kOk);
}

TEST_F(PtpIpResponderTest, DropsTheConnectionMidTransfer)
{
    sim::FaultOptions faults;
    faults.dropAfterBytes = 1000;
    serve(faults);
    TestInitiator host;
    openSession(host);
    // transact() keeps what arrived before the cut: Start Data with the full length, then exactly
    // 1000 payload bytes, and no response.
    const simtest::Outcome o = host.transact(code::kGetObject, {0x58000001});
    EXPECT_FALSE(o.answered);
    EXPECT_TRUE(o.hasData);
    EXPECT_EQ(o.data.size(), 1000u);
    EXPECT_GT(o.announced, 1000u);
    EXPECT_TRUE(host.command.closed());
}

TEST_F(PtpIpResponderTest, GoesAwayInTheMiddleOfLiveView)
{
    serve(sim::FaultOptions{.liveViewDropAfterFrames = 2});
    TestInitiator host;
    openSession(host);
    ASSERT_EQ(host.transact(code::kStartLiveView).code, code::kOk);
    // Starting live view takes a while, so the host polls until the camera is no longer busy. The
    // limit of 10 tries keeps a camera that never gets ready from hanging the test; the frame
    // requests below would then fail.
    for (int i = 0; i < 10 && host.transact(code::kDeviceReady).code == code::kDeviceBusy; ++i) {
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(host.transact(code::kGetLiveViewImageEx).code, code::kOk);
    const simtest::Outcome o = host.transact(code::kGetLiveViewImageEx);
    EXPECT_FALSE(o.answered);
    // The announced length starts at 0, so this can hold only if Start Data arrived before the
    // connection was cut.
    EXPECT_LT(o.data.size(), o.announced);
    EXPECT_TRUE(host.command.closed());
}

TEST_F(PtpIpResponderTest, AnswersBusy)
{
    sim::FaultOptions faults;
    faults.busyOperations = 2;
    serve(faults);
    TestInitiator host;
    // OpenSession answers OK although the fault is set, so it does not use up one of the two busy
    // answers.
    openSession(host);
    EXPECT_EQ(host.transact(code::kGetStorageIDs).code, code::kDeviceBusy);
    EXPECT_EQ(host.transact(code::kGetStorageIDs).code, code::kDeviceBusy);
    EXPECT_EQ(host.transact(code::kGetStorageIDs).code, code::kOk);
}

TEST_F(PtpIpResponderTest, SendsAMalformedPacket)
{
    sim::FaultOptions faults;
    faults.malformedOperation = code::kGetStorageIDs;
    serve(faults);
    TestInitiator host;
    openSession(host);
    // Sent without transact(), so that the framing result can be seen directly through raw().
    ASSERT_TRUE(host.command.send(simtest::ptp::OperationRequest{1, code::kGetStorageIDs, 7, {}}));
    EXPECT_FALSE(host.command.raw(5s)); // the framing refuses a length field of 4
    // Bad framing and a lost connection both give an empty result; closed() tells them apart.
    EXPECT_FALSE(host.command.closed());
}

TEST_F(PtpIpResponderTest, StallsAndStillStopsInTime)
{
    sim::FaultOptions faults;
    faults.stallOperation = code::kGetStorageIDs;
    serve(faults);
    TestInitiator host;
    openSession(host);
    // The short limit keeps the test quick. The connection stays open, which makes this a stall
    // and not a drop.
    const simtest::Outcome o = host.transact(code::kGetStorageIDs, {}, nullptr, 1500ms);
    EXPECT_FALSE(o.answered);
    EXPECT_FALSE(host.command.closed());
    const auto start = std::chrono::steady_clock::now();
    // The responder still has the stalled operation in hand here, and stop() must not wait for it
    // indefinitely.
    responder->stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // This read is what notices the end of the stream; closed() would stay false without it.
    EXPECT_FALSE(host.command.raw(2s));
    EXPECT_TRUE(host.command.closed());
}

} // namespace
