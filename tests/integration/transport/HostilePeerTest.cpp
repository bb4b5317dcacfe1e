// The PTP-IP initiator against a camera that misbehaves on purpose: floods,
// drips, oversized or foreign answers. Each must end in a bounded, reported
// outcome without exhausting memory or pinning the run loop.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <numeric>

#include "BGLDevice.h"
#include "BGLPtpIpService.h"
#include "HostileResponder.h"
#include "platform/runloop/RunLoop.h"
#include "ptp/DeviceInfo.h"
#include "ptp/PtpContainer.h"

using namespace std::chrono_literals;
using transporttest::HostileResponder;
namespace ptp = solvane::ptp;
using bellgate::BGLErrorOpt;
using bellgate::BGLPtpIpService;
using bellgate::Bytes;

namespace {

using Clock = std::chrono::steady_clock;

Bytes deviceInfo(const std::string& model = "Y 20")
{
    ptp::DeviceInfo info;
    info.vendorExtensionDesc = "hostile camera of the transport tests";
    info.operationsSupported = {0x1001, 0x1002, 0x1003, 0x1009};
    info.eventsSupported = {0x4002, 0x4003};
    info.manufacturer = "Halvo";
    info.model = model;
    info.deviceVersion = "1.00";
    info.serialNumber = "0000001";
    return ptp::encodeDeviceInfo(info);
}

Bytes pattern(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = std::uint8_t(i * 131 + (i >> 16));
    return b;
}

std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(::sysconf(_SC_PAGESIZE));
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto until = Clock::now() + limit;
    while (!done() && Clock::now() < until)
        platform::RunLoop::current().runOnce(20ms);
    return done();
}

struct Events : bellgate::BGLPtpIpServiceDelegate {
    void didLostConnectedDevice(BGLPtpIpService&) override { lost = true; }
    void didReceivePTPEvent(const Bytes&) override { ++events; }
    bool lost = false;
    std::size_t events = 0;
};

// Answers GetDeviceInfo like a camera and hands every other request to `rest`.
HostileResponder::Script camera(HostileResponder::Script rest)
{
    return [rest](HostileResponder& r, const ptp::OperationRequest& request) {
        if (request.code == 0x1001) {
            const Bytes info = deviceInfo();
            r.sendDataPhase(request.transactionId, info, 65536);
            r.respond(request.transactionId);
            return;
        }
        if (rest)
            rest(r, request);
    };
}

class HostilePeer : public ::testing::Test {
protected:
    void SetUp() override { saved = bellgate::bglSettings(); }
    void TearDown() override
    {
        service.reset();
        if (responder)
            responder->stop();
        bellgate::bglSettings() = saved;
    }

    // Starts the camera and connects to it (handshakes and GetDeviceInfo);
    // none when the connection sequence did not end.
    std::optional<BGLErrorOpt> tryConnect(HostileResponder::Script script, HostileResponder::Options options = {},
                                          const std::string& pairedGuid = {})
    {
        events = Events{};
        responder = std::make_unique<HostileResponder>(
            [this, script = camera(std::move(script))](HostileResponder& r, const ptp::OperationRequest& q) {
                deviceInfoRequests += q.code == 0x1001;
                script(r, q);
            },
            options);
        EXPECT_NE(responder->port(), 0);
        bellgate::bglSettings().eventPort = responder->port();
        service = std::make_unique<BGLPtpIpService>("127.0.0.1", responder->port(), "127.0.0.1");
        service->setDelegate(&events);
        service->setPairedGuid(pairedGuid);
        std::optional<BGLErrorOpt> outcome;
        service->connectPtpIp([&](std::optional<Bytes>, BGLErrorOpt error) { outcome = error; });
        pumpUntil([&] { return outcome.has_value(); }, 10s);
        return outcome;
    }
    void connect(HostileResponder::Script script)
    {
        const auto outcome = tryConnect(std::move(script));
        ASSERT_TRUE(outcome.has_value());
        ASSERT_FALSE(*outcome);
    }

    struct Answer {
        bool done = false;
        int calls = 0;
        std::optional<Bytes> response, data;
        BGLErrorOpt error;
    };
    // One data-in request through the pass-through road, as the driver sends it.
    std::shared_ptr<Answer> request(std::uint16_t code, std::uint64_t limit = UINT64_MAX,
                                    std::shared_ptr<bellgate::BGLDataSink> sink = nullptr)
    {
        auto answer = std::make_shared<Answer>();
        service->incrementTransactionId();
        const Bytes command = ptp::encodeContainer(ptp::makeCommand(code, 0, {1})).value;
        service->sendGenericPtp(
            command, std::nullopt,
            [answer](std::optional<Bytes> response, std::optional<Bytes> data, BGLErrorOpt error) {
                answer->done = true;
                ++answer->calls;
                answer->response = std::move(response);
                answer->data = std::move(data);
                answer->error = std::move(error);
            },
            limit, std::move(sink));
        return answer;
    }

    bellgate::BGLSettings saved;
    std::atomic<int> deviceInfoRequests{0};
    Events events;
    std::unique_ptr<HostileResponder> responder;
    std::unique_ptr<BGLPtpIpService> service;
};

} // namespace

// A large data phase arrives byte-exact whatever the camera's packet sizes.
TEST_F(HostilePeer, DataPhaseSplitAtAwkwardBoundariesArrivesByteExact)
{
    const Bytes object = pattern(3 * 65537 + 5);
    std::size_t piece = 0;
    connect([&](HostileResponder& r, const ptp::OperationRequest& q) {
        r.sendDataPhase(q.transactionId, object, piece);
        r.respond(q.transactionId);
    });
    for (std::size_t split : {std::size_t(1), std::size_t(65535), std::size_t(65536), std::size_t(65537)}) {
        piece = split;
        auto answer = request(0x1009);
        ASSERT_TRUE(pumpUntil([&] { return answer->done; }, 30s)) << split;
        ASSERT_FALSE(answer->error) << split;
        ASSERT_TRUE(answer->data) << split;
        EXPECT_TRUE(*answer->data == object) << "split at " << split;
    }
}

// An event flood (and unknown packets of 4 MiB each) is read in slices: the
// loop's timers keep running and nothing accumulates.
TEST_F(HostilePeer, EventFloodNeitherPinsTheLoopNorGrowsMemory)
{
    connect({});
    std::thread flood([this] {
        Bytes burst;
        for (int i = 0; i < 2000; ++i) {
            const Bytes e = ptp::encodePtpIpPacket(ptp::EventPacket{0x4002, 0, {std::uint32_t(i)}});
            burst.insert(burst.end(), e.begin(), e.end());
        }
        Bytes unknown(4 << 20, 0xEE);
        const std::uint32_t length = std::uint32_t(unknown.size());
        std::memcpy(unknown.data(), &length, 4);
        unknown[4] = 0x77;
        unknown[5] = unknown[6] = unknown[7] = 0;
        while (!responder->stopping && responder->sendEvent(burst) && responder->sendEvent(unknown)) {
        }
    });
    const std::size_t before = residentBytes();
    Clock::duration longestGap{};
    auto last = Clock::now();
    platform::Timer ticker = platform::RunLoop::current().addRepeatingTimer(10ms, [&] {
        const auto now = Clock::now();
        longestGap = std::max(longestGap, now - last);
        last = now;
    });
    pumpUntil([] { return false; }, 2s);
    ticker.cancel();
    responder->stopping = true;
    flood.join();
    EXPECT_GT(events.events, 1000u);
    EXPECT_LT(longestGap, 500ms);
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer holds freed packets in its quarantine, which grows
    // with the packets handled: the bound is the product allocator's.
    EXPECT_LT(residentBytes(), before + (96u << 20));
#else
    (void)before;
#endif
}

// A camera that asks for probe answers but never reads them is dropped once
// the unread output passes the bound.
TEST_F(HostilePeer, UnreadProbeAnswersDropTheCamera)
{
    connect({});
    responder->deaf = true;
    std::thread flood([this] {
        Bytes burst;
        for (int i = 0; i < 4096; ++i) {
            const Bytes p = ptp::encodePtpIpPacket(ptp::ProbeRequest{});
            burst.insert(burst.end(), p.begin(), p.end());
        }
        while (!responder->stopping && responder->sendEvent(burst)) {
        }
    });
    const bool dropped = pumpUntil([&] { return events.lost; }, 60s);
    responder->stopping = true;
    flood.join();
    EXPECT_TRUE(dropped);
}

// More data than the caller can take is read and dropped: the caller gets what
// fits, and the connection stays in step for the next request.
TEST_F(HostilePeer, DataPhaseIsBoundedByTheCaller)
{
    const Bytes big = pattern(24 << 20);
    connect([&](HostileResponder& r, const ptp::OperationRequest& q) {
        r.sendDataPhase(q.transactionId, big, 65536);
        r.respond(q.transactionId);
    });
    auto answer = request(0x1009, 4097);
    ASSERT_TRUE(pumpUntil([&] { return answer->done; }, 30s));
    ASSERT_FALSE(answer->error);
    ASSERT_TRUE(answer->data);
    EXPECT_EQ(answer->data->size(), 4097u);
    EXPECT_TRUE(std::equal(answer->data->begin(), answer->data->end(), big.begin()));
    auto again = request(0x1009, 10);
    ASSERT_TRUE(pumpUntil([&] { return again->done; }, 30s));
    ASSERT_TRUE(again->data);
    EXPECT_EQ(again->data->size(), 10u);
}

// A caller that gives up takes its buffer back: what the camera sends after
// that is read and dropped, not written where the buffer was.
TEST_F(HostilePeer, ReleasedBufferTakesNoLateData)
{
    const Bytes object = pattern(1 << 20);
    const std::size_t half = object.size() / 2;
    std::atomic<bool> released{false};
    connect([&](HostileResponder& r, const ptp::OperationRequest& q) {
        r.sendCommand(ptp::StartData{q.transactionId, object.size()});
        r.sendCommand(ptp::DataPacket{q.transactionId, Bytes(object.begin(), object.begin() + half)});
        while (!released && !r.stopping)
            std::this_thread::sleep_for(1ms);
        r.sendCommand(ptp::EndData{q.transactionId, Bytes(object.begin() + half, object.end())});
        r.respond(q.transactionId);
    });
    Bytes buffer(object.size(), 0xEE);
    auto sink = std::make_shared<bellgate::BGLDataSink>();
    sink->data = buffer.data();
    sink->capacity = buffer.size();
    auto answer = request(0x1009, UINT64_MAX, sink);
    ASSERT_TRUE(pumpUntil([&] {
        const std::lock_guard guard(sink->mutex);
        return sink->written == half;
    }, 10s));
    sink->release();
    released = true;
    ASSERT_TRUE(pumpUntil([&] { return answer->done; }, 10s));
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + std::ptrdiff_t(half), object.begin()));
    EXPECT_TRUE(
        std::all_of(buffer.begin() + std::ptrdiff_t(half), buffer.end(), [](std::uint8_t b) { return b == 0xEE; }));
    EXPECT_EQ(sink->written, 0u);
}

// Each chunk restarts the response wait, but the whole operation has a deadline.
TEST_F(HostilePeer, DrippingCameraEndsAtTheOperationDeadline)
{
    bellgate::bglSettings().responseTimeout = 1000ms;
    bellgate::bglSettings().operationTimeout = 2000ms;
    connect([](HostileResponder& r, const ptp::OperationRequest& q) {
        r.sendCommand(ptp::StartData{q.transactionId, 1 << 20});
        while (!r.stopping && r.sendCommand(ptp::DataPacket{q.transactionId, {0x42}}))
            std::this_thread::sleep_for(200ms);
    });
    const auto started = Clock::now();
    auto answer = request(0x1009);
    ASSERT_TRUE(pumpUntil([&] { return events.lost; }, 10s));
    EXPECT_GE(Clock::now() - started, 1500ms);
    EXPECT_LT(Clock::now() - started, 5s);
    responder->stopping = true;
}

// Responses and data of another transaction are not taken as the answer.
TEST_F(HostilePeer, ForeignTransactionIdsAreNotTheAnswer)
{
    const Bytes stray = pattern(300), right = Bytes(77, 0x5A);
    connect([&](HostileResponder& r, const ptp::OperationRequest& q) {
        r.sendDataPhase(q.transactionId + 7, stray, 100);
        r.respond(q.transactionId + 7, 0x2002);
        r.sendDataPhase(q.transactionId, right, 65536);
        r.respond(q.transactionId);
    });
    auto answer = request(0x1009);
    ASSERT_TRUE(pumpUntil([&] { return answer->done; }, 10s));
    pumpUntil([] { return false; }, 200ms);
    EXPECT_EQ(answer->calls, 1);
    ASSERT_FALSE(answer->error);
    EXPECT_EQ(BGLPtpIpService::getOperationResponseCode(answer->response), 0x2001);
    ASSERT_TRUE(answer->data);
    EXPECT_TRUE(*answer->data == right);
}

// A camera that answers OpenSession with a refusal has no session open.
TEST_F(HostilePeer, RefusedOpenSessionLeavesNoSession)
{
    struct Delegate : bellgate::BGLDeviceDelegate {
        void deviceDidOpenSession(bellgate::BGLDevice&, const BGLErrorOpt& e) override
        {
            reported = true;
            error = e;
        }
        bool reported = false;
        BGLErrorOpt error;
    } delegate;
    // Long model names (over 127 units) are read whole.
    const std::string model(200, 'M');
    responder = std::make_unique<HostileResponder>([&](HostileResponder& r, const ptp::OperationRequest& q) {
        if (q.code == 0x1001) {
            r.sendDataPhase(q.transactionId, deviceInfo(model), 65536);
            r.respond(q.transactionId);
        } else {
            r.respond(q.transactionId, 0x2019);
        }
    });
    bellgate::bglSettings().eventPort = responder->port();
    auto device = std::make_shared<bellgate::BGLDevice>(
        std::make_unique<BGLPtpIpService>("127.0.0.1", responder->port(), "127.0.0.1"));
    device->setDelegate(&delegate);
    std::optional<BGLErrorOpt> connected;
    device->ptpIpConnection([&](BGLErrorOpt e) { connected = e; });
    ASSERT_TRUE(pumpUntil([&] { return connected.has_value(); }, 10s));
    ASSERT_FALSE(*connected);
    ASSERT_TRUE(device->ptpDeviceInfo());
    EXPECT_EQ(device->ptpDeviceInfo()->Model, model + '\0');
    EXPECT_EQ(device->ptpDeviceInfo()->SerialNumber, std::string("0000001") + '\0');

    bool completed = false;
    device->requestOpenSessionWith([&] { completed = true; });
    ASSERT_TRUE(pumpUntil([&] { return completed; }, 10s));
    EXPECT_FALSE(device->hasOpenSession());
    ASSERT_TRUE(delegate.reported);
    ASSERT_TRUE(delegate.error);
    EXPECT_EQ(delegate.error->responseCode, 0x2019);
}

// A handshake answer that comes after the handshake is a broken camera: it is
// dropped, and the answer starts no handshake step again (no new GetDeviceInfo,
// no new event connection).
TEST_F(HostilePeer, HandshakeMessageAfterTheHandshakeDropsTheCamera)
{
    const struct {
        const char* what;
        bool onEvent;
        ptp::PtpIpPacket packet;
    } cases[] = {
        {"Init Event Ack", true, ptp::InitEventAck{}},
        {"Init Command Ack", false, ptp::InitCommandAck{2, {}, "again", ptp::kPtpIpProtocolVersion}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        connect({});
        const int asked = deviceInfoRequests;
        ASSERT_TRUE(c.onEvent ? responder->sendEvent(c.packet) : responder->sendCommand(c.packet));
        EXPECT_TRUE(pumpUntil([&] { return events.lost; }, 5s));
        pumpUntil([] { return false; }, 200ms);
        EXPECT_EQ(deviceInfoRequests, asked);
        service.reset();
        responder->stop();
    }
}

// An Init Fail on the event connection after the handshake leaves the camera.
TEST_F(HostilePeer, InitFailOnTheEventConnectionLaterLeavesTheCamera)
{
    connect({});
    ASSERT_TRUE(responder->sendEvent(ptp::InitFail{1}));
    EXPECT_FALSE(pumpUntil([&] { return events.lost; }, 1s));
    const auto answer = request(0x1001);
    ASSERT_TRUE(pumpUntil([&] { return answer->done; }, 5s));
    EXPECT_FALSE(answer->error);
}

// The end of the event connection leaves the camera: its commands still go through.
TEST_F(HostilePeer, LosingTheEventConnectionLeavesTheCamera)
{
    connect({});
    responder->dropEvent();
    EXPECT_FALSE(pumpUntil([&] { return events.lost; }, 1s));
    const auto answer = request(0x1001);
    ASSERT_TRUE(pumpUntil([&] { return answer->done; }, 5s));
    EXPECT_FALSE(answer->error);
    EXPECT_FALSE(events.lost);
}

// A response that ends a data phase before its announced total is a failure,
// never a whole answer (the driver's buffer road and the plain one alike).
TEST_F(HostilePeer, DataPhaseShorterThanAnnouncedIsAFailure)
{
    const Bytes object = pattern(1000);
    connect([&](HostileResponder& r, const ptp::OperationRequest& q) {
        r.sendCommand(ptp::StartData{q.transactionId, object.size() + 500});
        r.sendCommand(ptp::DataPacket{q.transactionId, Bytes(object.begin(), object.begin() + 400)});
        r.sendCommand(ptp::EndData{q.transactionId, Bytes(object.begin() + 400, object.end())});
        r.respond(q.transactionId);
    });
    Bytes buffer(4096);
    auto sink = std::make_shared<bellgate::BGLDataSink>();
    sink->data = buffer.data();
    sink->capacity = buffer.size();
    for (const auto& into : {std::shared_ptr<bellgate::BGLDataSink>(), sink}) {
        SCOPED_TRACE(into ? "into the caller's buffer" : "into a buffer of its own");
        auto answer = request(0x1009, UINT64_MAX, into);
        ASSERT_TRUE(pumpUntil([&] { return answer->done; }, 10s));
        EXPECT_TRUE(answer->error);
        EXPECT_FALSE(answer->response);
        EXPECT_FALSE(answer->data);
    }
}

// The Init Command Ack must carry the GUID the camera was paired under.
TEST_F(HostilePeer, CameraWhoseGuidDiffersFromItsPairingIsRefused)
{
    HostileResponder::Options options;
    for (std::uint8_t i = 0; i < 16; ++i)
        options.guid.bytes[i] = std::uint8_t(0x10 + i);
    const struct {
        std::string paired;
        bool admitted;
    } cases[] = {
        {"101112131415161718191A1B1C1D1E1F", true},
        {"101112131415161718191a1b1c1d1e1f", true},
        {options.guid.toBraceString(), true},
        {"101112131415161718191A1B1C1D1E20", false},
        {"{00000000-0000-0000-0000-000000000000}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paired);
        const auto outcome = tryConnect({}, options, c.paired);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(!*outcome, c.admitted);
        EXPECT_EQ(deviceInfoRequests > 0, c.admitted);
        deviceInfoRequests = 0;
        service.reset();
        responder->stop();
    }
}

// An event carries at most three parameters: an event packet longer than
// that is a broken camera, dropped at once instead of being waited for.
TEST_F(HostilePeer, EventLongerThanAnEventHoldsDropsTheCamera)
{
    const struct {
        std::uint32_t length;
        bool dropped;
    } cases[] = {{26, false}, {27, true}, {bellgate::BGLInputStream::kMaxPacketLength, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        connect({});
        Bytes packet(std::min<std::uint32_t>(c.length, 27), 0);
        for (int i = 0; i < 4; ++i)
            packet[std::size_t(i)] = std::uint8_t(c.length >> (8 * i));
        packet[4] = 8;      // Event
        packet[8] = 0x02;   // ObjectAdded
        packet[9] = 0x40;
        ASSERT_TRUE(responder->sendEvent(packet));
        const std::size_t before = events.events;
        EXPECT_EQ(pumpUntil([&] { return events.lost; }, 3s), c.dropped);
        EXPECT_EQ(events.events - before, c.dropped ? 0u : 1u);
        service.reset();
        responder->stop();
    }
}
