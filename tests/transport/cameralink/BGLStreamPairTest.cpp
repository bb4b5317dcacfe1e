#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BGLCameraDevice.h"
#include "BGLPtpIpService.h"
#include "MemoryConnection.h"
#include "platform/runloop/RunLoop.h"
#include "ptp/PtpIpFramer.h"
#include "ptp/PtpIpPacket.h"

using namespace bellgate;
using transporttest::MemoryConnection;
namespace ptp = solvane::ptp;
using namespace std::chrono_literals;

namespace {

// A camera in the process behind the maker: it acknowledges both handshakes
// and answers GetDeviceInfo with a data phase, unless told to stay silent.
struct MemoryCamera {
    std::vector<std::pair<std::string, std::uint16_t>> asked;
    std::vector<std::shared_ptr<MemoryConnection>> connections;
    // Every packet the initiator wrote, in order.
    std::vector<Bytes> received;
    Bytes info{1, 2, 3, 4, 5};
    bool answers = true;
    // Sent as the whole answer to an operation instead of the data and the response.
    std::optional<Bytes> reply;
    // When not 0: the data phase comes as this many pieces of 4 bytes, one
    // every `pause`, then the response.
    int pieces = 0;
    std::chrono::milliseconds pause{0};

    // The slow answer: each piece keeps the response timer alive.
    void answerSlowly(const std::shared_ptr<MemoryConnection>& connection, std::uint32_t transaction)
    {
        connection->send(ptp::encodePtpIpPacket(ptp::StartData{transaction, std::uint64_t(4 * pieces)}));
        std::weak_ptr<MemoryConnection> weak = connection;
        for (int i = 1; i <= pieces; ++i) {
            platform::RunLoop::current().postAfter(pause * i, [weak, transaction, last = i == pieces] {
                auto c = weak.lock();
                if (!c)
                    return;
                const Bytes piece{1, 2, 3, 4};
                if (!last) {
                    c->send(ptp::encodePtpIpPacket(ptp::DataPacket{transaction, piece}));
                    return;
                }
                c->send(ptp::encodePtpIpPacket(ptp::EndData{transaction, piece}));
                c->send(ptp::encodePtpIpPacket(ptp::OperationResponse{0x2001, transaction, {}}));
            });
        }
    }

    BGLStreamPair connect(const std::string& host, std::uint16_t port)
    {
        asked.emplace_back(host, port);
        auto connection = MemoryConnection::make();
        auto framer = std::make_shared<ptp::PtpIpFramer>();
        MemoryConnection* raw = connection.get();
        connection->setReceiver([this, raw, framer](std::span<const std::uint8_t> bytes) {
            framer->append(bytes);
            Bytes packet;
            while (framer->next(packet) == ptp::PtpIpFramer::Status::Packet) {
                received.push_back(packet);
                const auto decoded = ptp::decodePtpIpPacket(packet);
                if (!decoded.ok())
                    continue;
                if (std::holds_alternative<ptp::InitCommandRequest>(decoded.value)) {
                    ptp::InitCommandAck ack;
                    ack.connectionNumber = 7;
                    raw->send(ptp::encodePtpIpPacket(ack));
                } else if (std::holds_alternative<ptp::InitEventRequest>(decoded.value)) {
                    raw->send(ptp::encodePtpIpPacket(ptp::InitEventAck{}));
                } else if (std::holds_alternative<ptp::OperationRequest>(decoded.value) && reply) {
                    raw->send(*reply);
                } else if (const auto* slow = std::get_if<ptp::OperationRequest>(&decoded.value); slow && pieces) {
                    answerSlowly(raw->shared_from_this(), slow->transactionId);
                } else if (const auto* q = std::get_if<ptp::OperationRequest>(&decoded.value); q && answers) {
                    raw->send(ptp::encodePtpIpPacket(ptp::StartData{q->transactionId, info.size()}));
                    raw->send(ptp::encodePtpIpPacket(ptp::EndData{q->transactionId, info}));
                    raw->send(ptp::encodePtpIpPacket(ptp::OperationResponse{0x2001, q->transactionId, {}}));
                }
            }
        });
        connections.push_back(connection);
        return connection->streams();
    }
};

// The maker and the settings a test changes, set back when it ends.
struct MakerScope {
    explicit MakerScope(MemoryCamera& camera)
    {
        setBGLStreamPairMaker([&camera](const std::string& host, std::uint16_t port) {
            return camera.connect(host, port);
        });
    }
    ~MakerScope()
    {
        setBGLStreamPairMaker(nullptr);
        bglSettings() = saved;
    }
    BGLSettings saved = bglSettings();
};

template <class Done>
bool pump(Done done)
{
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < until)
        platform::RunLoop::current().runOnce(50ms);
    return done();
}

// Opens the command and event connections; true when both opened.
bool openConnections(BGLPtpIpService& service)
{
    std::optional<BGLErrorOpt> connected;
    service.connectPtpIpCheck([&](BGLErrorOpt error) { connected = error; });
    return pump([&] { return connected.has_value(); }) && !*connected;
}

// Lets the loop run the reports that are due.
void settle()
{
    for (int turn = 0; turn < 5; ++turn)
        platform::RunLoop::current().runOnce(10ms);
}

} // namespace

TEST(BGLStreamPair, ConnectionsGoThroughTheMakerWhileOneIsSet)
{
    MemoryCamera camera;
    std::optional<std::pair<std::optional<Bytes>, BGLErrorOpt>> outcome;
    {
        const MakerScope scope(camera);
        bglSettings().eventPort = 41002;
        BGLPtpIpService service("camera.local", 41001, "camera.local");
        service.connectPtpIp([&](std::optional<Bytes> data, BGLErrorOpt error) { outcome.emplace(data, error); });
        ASSERT_TRUE(pump([&] { return outcome.has_value(); }));
        EXPECT_TRUE(service.isConnected());
        EXPECT_EQ(service.connectionId(), 7);
    }
    EXPECT_FALSE(outcome->second);
    EXPECT_EQ(outcome->first, camera.info);
    const std::vector<std::pair<std::string, std::uint16_t>> asked{{"camera.local", 41001}, {"camera.local", 41002}};
    EXPECT_EQ(camera.asked, asked);

    // Without a maker the pair is TCP's again: the camera is not asked.
    const BGLStreamPair tcp = makeBGLStreamPair("127.0.0.1", 9);
    ASSERT_TRUE(tcp.input && tcp.output);
    EXPECT_TRUE(tcp.input->isInput());
    EXPECT_TRUE(tcp.output->isOutput());
    EXPECT_EQ(camera.asked.size(), 2u);
}

// A camera that takes both handshakes but never answers the connection's
// GetDeviceInfo: the connection fails when the response time runs out, so
// that its caller can try the camera again, instead of waiting for ever.
TEST(BGLPtpIpService, ConnectionFailsWhenItsDeviceInfoIsNotAnswered)
{
    MemoryCamera camera;
    camera.answers = false;
    const MakerScope scope(camera);
    bglSettings().responseTimeout = 20ms;
    BGLPtpIpService service("camera.local", 41001, "camera.local");
    std::optional<BGLErrorOpt> outcome;
    service.connectPtpIp([&](std::optional<Bytes>, BGLErrorOpt error) { outcome = error; });
    ASSERT_TRUE(pump([&] { return outcome.has_value(); }));
    ASSERT_TRUE(*outcome);
    EXPECT_EQ((*outcome)->userInfo["description"], "The camera did not answer in time.");
    EXPECT_FALSE(service.isConnected());
}

// An Operation Response too short to hold its transaction id cannot be read:
// the request fails at once with an error of code -1 and no user information,
// and the connection stays.
TEST(BGLPtpIpService, AResponseTooShortToReadFailsItsRequestAtOnce)
{
    MemoryCamera camera;
    camera.reply = Bytes{13, 0, 0, 0, 7, 0, 0, 0, 0x01, 0x20, 1, 0, 0};
    const MakerScope scope(camera);
    bglSettings().eventPort = 41002;
    BGLPtpIpService service("camera.local", 41001, "camera.local");
    ASSERT_TRUE(openConnections(service));
    struct Outcome {
        std::optional<Bytes> response, data;
        BGLErrorOpt error;
    };
    std::optional<Outcome> outcome;
    service.incrementTransactionId();
    service.sendGenericPtp(Bytes{12, 0, 0, 0, 1, 0, 0x15, 0x10, 0, 0, 0, 0}, std::nullopt,
                           [&](std::optional<Bytes> response, std::optional<Bytes> data, BGLErrorOpt error) {
                               outcome = Outcome{std::move(response), std::move(data), std::move(error)};
                           });
    ASSERT_TRUE(pump([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->response);
    EXPECT_FALSE(outcome->data);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, -1);
    EXPECT_TRUE(outcome->error->userInfo.empty());
    EXPECT_FALSE(outcome->error->responseCode);
    EXPECT_TRUE(service.isConnected());
}

// A request that waits returns once its answer has been delivered, however
// long a data phase that keeps arriving takes: the response timer, not a
// bound of the wait's own, decides when a camera is gone.
TEST(BGLCameraDevice, AWaitingRequestReturnsOnlyWithItsAnswer)
{
    MemoryCamera camera;
    camera.pieces = 25;
    camera.pause = 100ms;
    const MakerScope scope(camera);
    bglSettings().eventPort = 41002;
    bglSettings().responseTimeout = 1000ms;
    auto device = std::make_shared<BGLCameraDevice>(
        std::make_unique<BGLPtpIpService>("camera.local", 41001, "camera.local"));
    std::optional<BGLErrorOpt> connected;
    device->ptpIpService()->connectPtpIpCheck([&](BGLErrorOpt error) { connected = error; });
    ASSERT_TRUE(pump([&] { return connected.has_value(); }));
    ASSERT_FALSE(*connected);
    std::optional<std::optional<Bytes>> answered;
    const auto started = std::chrono::steady_clock::now();
    device->requestSendPTPCommandEx(Bytes{12, 0, 0, 0, 1, 0, 0x15, 0x10, 0, 0, 0, 0}, std::nullopt,
                                    [&](const Bytes&, std::optional<Bytes>& data, const std::optional<Bytes>&,
                                        const BGLErrorOpt& error) {
                                        EXPECT_FALSE(error);
                                        answered = data;
                                    },
                                    true);
    ASSERT_TRUE(answered) << "returned after "
                          << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                   started)
                                 .count()
                          << " ms without its answer";
    ASSERT_TRUE(*answered);
    EXPECT_EQ((*answered)->size(), 100u);
}

// A bulk packet is on the wire when the call returns; its completion runs
// once the write has completed, and may send the next packet with a
// completion of its own. Once cleared, later writes run nothing, and a
// data-out phase clears it when it starts.
TEST(BGLPtpIpService, ABulkPacketsCompletionRunsWhenItsWriteHasCompleted)
{
    MemoryCamera camera;
    const MakerScope scope(camera);
    bglSettings().eventPort = 41002;
    BGLPtpIpService service("camera.local", 41001, "camera.local");
    ASSERT_TRUE(openConnections(service));
    settle();
    camera.received.clear();

    service.incrementTransactionId();
    const Bytes start = service.buildStartDataPacket(2);
    const Bytes end = service.buildDataPacket({5, 6}, 0, 2, std::uint32_t(ptp::PtpIpPacketType::EndData));
    std::vector<std::string> log;
    service.sendBulkPtp(start, [&] {
        log.push_back("start");
        service.sendBulkPtp(end, [&] {
            log.push_back("end");
            service.setBulkDataSentBlock(nullptr);
        });
    });
    EXPECT_EQ(camera.received, std::vector<Bytes>{start});
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(pump([&] { return log.size() == 2; }));
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(camera.received, (std::vector<Bytes>{start, end}));

    std::optional<std::optional<Bytes>> answered;
    service.sendRequestPtpCommand(0x1001, {}, [&](std::optional<Bytes> data, BGLErrorOpt) { answered = data; });
    ASSERT_TRUE(pump([&] { return answered.has_value(); }));
    settle();
    EXPECT_EQ(log.size(), 2u);

    // A data-out phase starts without the completion of an earlier packet.
    service.sendBulkPtp(BGLPtpIpService::buildProbeResponsePacket(), [&] { log.push_back("stale"); });
    std::optional<BGLErrorOpt> sent;
    service.incrementTransactionId();
    service.sendGenericPtp(Bytes{12, 0, 0, 0, 1, 0, 0x16, 0x10, 0, 0, 0, 0}, Bytes{1, 2, 3},
                           [&](std::optional<Bytes>, std::optional<Bytes>, BGLErrorOpt error) { sent = error; });
    ASSERT_TRUE(pump([&] { return sent.has_value(); }));
    EXPECT_FALSE(*sent);
    EXPECT_EQ(log.size(), 2u);

    // The write's exception reaches the caller.
    service.closeStreams();
    EXPECT_THROW(service.sendBulkPtp(start, [&] { log.push_back("closed"); }), BGLException);
}
