// The driver against a scripted PTP-IP camera that is slow, late, restarting
// or refused: every command ends within the driver's wait, and a camera that
// can be reached is listed (again) without the caller doing anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "BGLTypes.h"
#include "HostileResponder.h"
#include "TransportTestSupport.h"
#include "ptp/DeviceInfo.h"

using namespace transporttest;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kGuid = "7E570001";

using Bytes = std::vector<std::uint8_t>;
// Answers the request and returns true, or leaves it to the camera's default.
using Answer = std::function<bool(HostileResponder&, const ptp::OperationRequest&)>;

Bytes deviceInfo(const std::string& maker, const std::string& model)
{
    ptp::DeviceInfo info;
    info.vendorExtensionDesc = "scripted camera of the driver's hostile-peer tests";
    info.operationsSupported = {0x1001, 0x1002, 0x1003, 0x90C2};
    info.manufacturer = maker;
    info.model = model;
    info.deviceVersion = "1.00";
    info.serialNumber = "0000001";
    return ptp::encodeDeviceInfo(info);
}

void sendDeviceInfo(HostileResponder& r, std::uint32_t transaction, const std::string& maker = "Halvo",
                    const std::string& model = "Y 20")
{
    r.sendDataPhase(transaction, deviceInfo(maker, model), 65536);
    r.respond(transaction);
}

// One camera-control entry of the static DNS-SD list.
std::string staticEntry(const std::string& host, int port, const std::string& guid)
{
    return R"({"name": ")" + guid + R"(", "host": ")" + host + R"(", "port": )" + std::to_string(port) +
           R"(, "txt": {"guid": ")" + guid +
           R"(", "vid": "04b0", "pid": "0001", "seq": "1", "ver": "1.0", "apps": "$DSC"}})";
}

// Open sockets of this process connected to the port: the driver's side of a
// camera's connections (the camera's own side has the port as its local one).
int socketsTo(std::uint16_t port)
{
    std::set<std::string> inodes;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        if (!error && target.starts_with("socket:["))
            inodes.insert(target.substr(8, target.size() - 9));
    }
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    int count = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        const auto colon = remote.find(':');
        if (colon != std::string::npos && std::stoul(remote.substr(colon + 1), nullptr, 16) == port &&
            inodes.count(inode))
            ++count;
    }
    return count;
}

std::size_t threadCount()
{
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return std::size_t(std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks)));
}

class HostileDriver : public ::testing::Test {
protected:
    void SetUp() override { saved = bellgate::bglSettings(); }
    void TearDown() override
    {
        if (driver.context)
            driver.close();
        if (responder)
            responder->stop();
        bellgate::bglSettings() = saved;
        ::unsetenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS");
    }

    // A camera of the maker that the driver lists, unless `answer` says otherwise.
    void serve(Answer answer = {}, HostileResponder::Options options = {})
    {
        responder = std::make_unique<HostileResponder>(
            [answer](HostileResponder& r, const ptp::OperationRequest& q) {
                if (answer && answer(r, q))
                    return;
                if (q.code == 0x1001)
                    sendDeviceInfo(r, q.transactionId);
                else
                    r.respond(q.transactionId);
            },
            options);
        ASSERT_NE(responder->port(), 0);
        bellgate::bglSettings().eventPort = responder->port();
        announceCamera(kGuid, responder->port());
        pairCamera({kGuid});
    }

    // The same, by a camera that waits for the next connection when one ends.
    void serveAgain(Answer answer = {})
    {
        HostileResponder::Options options;
        options.again = true;
        serve(std::move(answer), options);
    }

    // Runs the command and says how long it took.
    static Clock::duration timed(const std::function<void()>& command)
    {
        const auto started = Clock::now();
        command();
        return Clock::now() - started;
    }

    bellgate::BGLSettings saved;
    std::unique_ptr<HostileResponder> responder;
    Driver driver;
};

// A camera that drips its DeviceInfo holds the list refresh no longer than the
// driver's wait; it is dropped then, so the last close does not wait for it.
TEST_F(HostileDriver, DrippingCameraHoldsNoCommandBeyondTheWait)
{
    ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "2000", 1);
    std::atomic<int> infos{0};
    serve([&](HostileResponder& r, const ptp::OperationRequest& q) {
        if (q.code != 0x1001 || infos++ == 0) // the connection's own DeviceInfo comes whole
            return false;
        r.sendCommand(ptp::StartData{q.transactionId, 1 << 20});
        while (!r.stopping && r.sendCommand(ptp::DataPacket{q.transactionId, {0x42}}))
            std::this_thread::sleep_for(50ms);
        return true;
    });
    ASSERT_EQ(driver.open(), 0u);
    ASSERT_TRUE(pumpUntil([&] { return infos > 0; }));
    pumpUntil([] { return false; }, 300ms); // the camera joins the browser's list

    std::uint64_t count = 99;
    const auto listing = timed([&] { count = driver.count(); });
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(infos, 2);
    EXPECT_GE(listing, 1500ms);
    EXPECT_LT(listing, 3000ms);
    const auto closing = timed([&] { EXPECT_EQ(driver.close(), 0u); });
    driver.context = nullptr;
    EXPECT_LT(closing, 1000ms);
}

// A long transfer that keeps coming is no camera that never answers: with the
// waits cut to half a second, a data phase of 3 MiB sent over about 1.5 s
// arrives whole, while the dripping camera above still ends at its bound.
TEST_F(HostileDriver, SteadyTransferLongerThanTheWaitArrivesWhole)
{
    ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "500", 1);
    bellgate::bglSettings().responseTimeout = 500ms;
    bellgate::bglSettings().operationTimeout = 500ms;
    constexpr std::size_t kBytes = 3u << 20, kPiece = 64u << 10;
    serve([&](HostileResponder& r, const ptp::OperationRequest& q) {
        if (q.code != 0x101B)
            return false;
        r.sendCommand(ptp::StartData{q.transactionId, kBytes});
        for (std::size_t at = 0; at < kBytes; at += kPiece) {
            Bytes piece(std::min(kPiece, kBytes - at), std::uint8_t(at / kPiece));
            if (at + kPiece >= kBytes) {
                r.sendCommand(ptp::EndData{q.transactionId, piece});
                break;
            }
            r.sendCommand(ptp::DataPacket{q.transactionId, piece});
            std::this_thread::sleep_for(30ms); // about 2 MiB a second
        }
        r.respond(q.transactionId);
        return true;
    });
    ASSERT_EQ(driver.open(), 0u);
    ASSERT_TRUE(driver.waitForCameras(1));
    std::uint64_t session = 0;
    ASSERT_EQ(driver.openDevice(driver.handles().at(0), session), 0u);
    Driver::Io io;
    const auto took = timed([&] { io = driver.execute(session, 0x101B, {1, 0, kBytes}, HVD_DATA_IN, kBytes); });
    EXPECT_GT(took, 1000ms);
    EXPECT_EQ(io.result, 0u);
    EXPECT_EQ(io.response.Code, 0x2001);
    ASSERT_EQ(io.data.size(), kBytes);
    EXPECT_EQ(io.data[kBytes - 1], std::uint8_t((kBytes - 1) / kPiece));
}

// A camera that starts listening after the driver opened is reached by the
// retries (1 s, growing).
TEST_F(HostileDriver, CameraThatListensLateIsListed)
{
    HostileResponder::Options options;
    options.listenAfter = 3s;
    serve({}, options);
    ASSERT_EQ(driver.open(), 0u);
    EXPECT_TRUE(driver.waitForCameras(1, 15s));
}

// A camera that hangs up before it can be listed is tried again after a
// pause that doubles up to its limit, not at once and not ever more rarely:
// with 50 ms doubling to 200 ms, about 16 tries in 3 s (5 if the pause kept
// doubling, hundreds without one).
TEST_F(HostileDriver, UnreachableCameraIsTriedAgainWithACappedBackoff)
{
    bellgate::bglSettings().reconnectFirst = 50ms;
    bellgate::bglSettings().reconnectLimit = 200ms;
    serveAgain([](HostileResponder& r, const ptp::OperationRequest& q) {
        if (q.code != 0x1001)
            return false;
        r.hangUp();
        return true;
    });
    ASSERT_EQ(driver.open(), 0u);
    ASSERT_TRUE(pumpUntil([&] { return responder->sessions > 0; }));
    const int first = responder->sessions;
    pumpUntil([] { return false; }, 3s);
    const int again = responder->sessions - first;
    EXPECT_GE(again, 10);
    EXPECT_LE(again, 25);
    EXPECT_EQ(driver.count(), 0u);
}

// After a drop, a camera that answers again is listed again, under a new handle.
TEST_F(HostileDriver, DroppedCameraIsListedAgainWhenItAnswers)
{
    ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "1500", 1);
    bellgate::bglSettings().reconnectFirst = 200ms;
    const struct {
        const char* what;
        bool lateAnswer;
    } cases[] = {{"the camera restarts", false}, {"the camera answers late", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> late{false};
        HostileResponder::Options options;
        options.again = true;
        serve(
            [&](HostileResponder& r, const ptp::OperationRequest& q) {
                if (q.code != 0x9001 || !late.exchange(false))
                    return false;
                std::this_thread::sleep_for(2500ms); // past the driver's wait
                r.respond(q.transactionId);
                return true;
            },
            options);
        ASSERT_EQ(driver.open(), 0u);
        ASSERT_TRUE(driver.waitForCameras(1));
        const std::uint64_t before = driver.handles().at(0);
        if (c.lateAnswer) {
            std::uint64_t session = 0;
            ASSERT_EQ(driver.openDevice(before, session), 0u);
            late = true;
            EXPECT_EQ(driver.execute(session, 0x9001, {}).result, 0x21008u);
        } else {
            responder->hangUp();
        }
        EXPECT_TRUE(pumpUntil(
            [&] {
                const auto now = driver.handles();
                return now.size() == 1 && now[0] != before;
            },
            10s));
        EXPECT_EQ(responder->sessions, 2);
        EXPECT_EQ(driver.close(), 0u);
        driver.context = nullptr;
        responder->stop();
    }
}

// A camera whose connection fails takes down only itself, not another camera
// that was detected while it was connecting.
TEST_F(HostileDriver, FailedConnectionLeavesTheOtherCameraAlone)
{
    bellgate::bglSettings().handshakeTimeout = 1000ms;
    serve();
    // The first camera accepts the connection but never answers the handshake.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(0x7F000002); // 127.0.0.2
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string list = "[" + staticEntry("127.0.0.2", ntohs(address.sin_port), "7E570002") + ", " +
                             staticEntry("127.0.0.1", responder->port(), kGuid) + "]";
    ::setenv("SOLVANE_DNSSD_STATIC", list.c_str(), 1);
    pairCamera({"7E570002", kGuid});

    ASSERT_EQ(driver.open(), 0u);
    ASSERT_TRUE(driver.waitForCameras(1));
    const auto listed = driver.handles();
    pumpUntil([] { return false; }, 2000ms); // past the first camera's handshake wait
    EXPECT_EQ(driver.handles(), listed);
    EXPECT_EQ(responder->sessions, 1);
    ::close(silent);
}

// Another maker's camera is not opened at every refresh: it is asked again
// after a pause that doubles each time. The maker's camera that refuses the
// session is asked again at every refresh.
TEST_F(HostileDriver, ACameraTheListLeavesOutIsAskedAgainAtEveryRefresh)
{
    bellgate::bglSettings().reconnectFirst = 300ms;
    for (const bool foreign : {true, false}) {
        SCOPED_TRACE(foreign ? "another maker's camera" : "a camera that refuses the session");
        std::atomic<int> opens{0}, infos{0};
        // Another maker's camera keeps its connection after the close and is
        // opened, asked and closed again at every refresh, as is one that
        // refuses the session.
        HostileResponder::Options options;
        options.again = foreign;
        serve([&](HostileResponder& r, const ptp::OperationRequest& q) {
            if (q.code == 0x1002) {
                ++opens;
                r.respond(q.transactionId, foreign ? 0x2001 : 0x2019);
                return true;
            }
            if (q.code != 0x1001)
                return false;
            ++infos;
            if (foreign)
                sendDeviceInfo(r, q.transactionId, "Other maker");
            return foreign;
        }, options);
        ASSERT_EQ(driver.open(), 0u);
        ASSERT_TRUE(pumpUntil([&] { return infos > 0; }));
        pumpUntil([] { return false; }, 300ms);
        // The application reads the list about four times a second.
        int refreshes = 0;
        const int opensBefore = opens;
        const auto until = Clock::now() + 3s;
        while (Clock::now() < until) {
            EXPECT_EQ(driver.count(), 0u);
            ++refreshes;
            pumpUntil([] { return false; }, 50ms);
        }
        EXPECT_EQ(opens - opensBefore, refreshes);
        EXPECT_EQ(driver.close(), 0u);
        driver.context = nullptr;
        responder->stop();
    }
}

// A camera that drops its command connection right after every OpenSession
// is dropped whole, both connections at once, and tried again after a pause
// that keeps doubling to its limit: with the waits at a tenth (first pause
// 100 ms, limit 1 s, steady after 0.5 s), 6 s of it see at most 12
// reconnects and never more than its 2 sockets.
TEST_F(HostileDriver, CameraDroppingAfterEachSessionBacksOffAndLeavesNoSocket)
{
    bellgate::bglSettings().reconnectFirst = 100ms;
    bellgate::bglSettings().reconnectLimit = 1000ms;
    bellgate::bglSettings().steadyConnection = 500ms;
    serveAgain([](HostileResponder& r, const ptp::OperationRequest& q) {
        if (q.code != 0x1002)
            return false;
        r.respond(q.transactionId);
        r.dropCommand();
        return true;
    });
    ASSERT_EQ(driver.open(), 0u);
    ASSERT_TRUE(pumpUntil([&] { return responder->sessions > 0; }));
    int most = 0;
    const auto until = Clock::now() + 6s;
    while (Clock::now() < until) {
        driver.count(); // each refresh opens the session that the camera drops
        most = std::max(most, socketsTo(responder->port()));
        pumpUntil([] { return false; }, 50ms);
    }
    const int reconnects = responder->sessions - 1;
    EXPECT_GE(reconnects, 3);
    EXPECT_LE(reconnects, 12);
    EXPECT_LE(most, 2);
}

// A camera that the list refresh refuses as another maker's gets a close of
// its session and nothing more: its two connections stay.
TEST_F(HostileDriver, ForeignCameraKeepsItsConnectionsAfterTheClose)
{
    bellgate::bglSettings().reconnectFirst = 5s; // not back before the check
    std::atomic<int> opens{0}, closes{0};
    serve([&](HostileResponder& r, const ptp::OperationRequest& q) {
        if (q.code == 0x1002)
            ++opens;
        if (q.code == 0x1003)
            ++closes;
        if (q.code != 0x1001)
            return false;
        sendDeviceInfo(r, q.transactionId, "Other maker");
        return true;
    });
    ASSERT_EQ(driver.open(), 0u);
    ASSERT_TRUE(pumpUntil([&] { return driver.count() == 0 && opens > 0 && closes > 0; }));
    pumpUntil([] { return false; }, 500ms);
    EXPECT_EQ(socketsTo(responder->port()), 2);
    EXPECT_EQ(driver.count(), 0u);
}

// Ten thousand announced cameras, all paired and none listening, neither hide
// the one camera that answers nor hold the driver's last close, which ends the
// driver's thread.
TEST_F(HostileDriver, CrowdOfUnreachableCamerasHidesNoCameraAndHoldsNoClose)
{
    serveAgain(); // its thread outlives the driver's close
    const int closed = ::socket(AF_INET, SOCK_STREAM, 0); // bound, never listening: connections are refused
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(closed, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::vector<std::string> guids;
    std::string list = "[";
    for (int i = 0; i < 10000; ++i) {
        guids.push_back("C" + std::to_string(1000000 + i));
        list += staticEntry("127.0.0.1", ntohs(address.sin_port), guids.back()) + ", ";
    }
    list += staticEntry("127.0.0.1", responder->port(), kGuid) + "]";
    ::setenv("SOLVANE_DNSSD_STATIC", list.c_str(), 1);
    guids.push_back(kGuid);
    pairCamera(guids);

    // The sanitizer build runs the driver's loop three to fifteen times
    // slower, the more so on a loaded machine (2 to 12 s seen, 0.9 s plain);
    // a hidden camera is never listed, so a wide bound still tells.
#ifdef __SANITIZE_ADDRESS__
    constexpr auto listedWithin = 45s;
    constexpr auto closedWithin = 15s;
#else
    constexpr auto listedWithin = 5s;
    constexpr auto closedWithin = 5s;
#endif
    const std::size_t threads = threadCount();
    ASSERT_EQ(driver.open(), 0u);
    EXPECT_TRUE(driver.waitForCameras(1, listedWithin));
    const auto closing = timed([&] { EXPECT_EQ(driver.close(), 0u); });
    driver.context = nullptr;
    EXPECT_LT(closing, closedWithin);
    // Threads of the close (a notice's, the bus's) may take a moment to go.
    EXPECT_TRUE(pumpUntil([&] { return threadCount() <= threads; }, 1s));
    ::close(closed);
}

// Identity texts reach the caller as ASCII without control characters, one
// '?' for each character that is not printable ASCII; a text longer than its
// slot is cut to it, and the four slots fit the caller's buffer all the same.
TEST_F(HostileDriver, IdentityTextsAreCleanAndCutToTheirSlots)
{
    const struct {
        std::string model;
        HVD_RESULT result;
        std::string slot;
    } cases[] = {
        {std::string(63, 'M'), 0, std::string(63, 'M')},
        {std::string("Y\t2\x01") + "0 \xC3\xA9" + std::string(56, 'M'), 0, "Y?2?0 ?" + std::string(56, 'M')},
        {std::string("Y\t2\x01") + "0 \xC3\xA9" + std::string(80, 'M'), 0, "Y?2?0 ?" + std::string(56, 'M')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        serve([&](HostileResponder& r, const ptp::OperationRequest& q) {
            if (q.code != 0x1001)
                return false;
            sendDeviceInfo(r, q.transactionId, "Halvo", c.model);
            return true;
        });
        ASSERT_EQ(driver.open(), 0u);
        ASSERT_TRUE(driver.waitForCameras(1));
        HVD_REQUEST r{};
        char texts[HVD_DEVICEINFO_SIZE];
        r.Word[0] = driver.handles().at(0);
        r.Word[1] = sizeof texts;
        r.Word[3] = reinterpret_cast<std::uintptr_t>(texts);
        EXPECT_EQ(Driver::call(HVD_SEL_GET_DEVICEINFO, r, driver.context), c.result);
        EXPECT_STREQ(texts, "Halvo");
        EXPECT_EQ(std::string(texts + 64), c.slot);
        EXPECT_STREQ(texts + 192, "0000001");
        EXPECT_EQ(driver.close(), 0u);
        driver.context = nullptr;
        responder->stop();
    }
}

} // namespace

namespace {

Bytes pattern(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = std::uint8_t(i * 131 + 7);
    return b;
}

// One data-in transaction into a buffer of the test's own.
HVD_RESULT readInto(Driver& driver, std::uint64_t session, std::uint16_t code, std::uint8_t* buffer,
                    std::size_t& size, HVD_PTP_BLOCK& response)
{
    HVD_PTP_BLOCK command{};
    command.Code = code;
    command.Count = 1;
    command.Param[0] = 1;
    response = {};
    response.Count = 5;
    HVD_REQUEST r = executeIoRequest(session, HVD_DATA_IN, command, sizeof command, buffer, size, response);
    const HVD_RESULT result = Driver::call(HVD_SEL_EXECUTE_IO, r, driver.context);
    size = r.Word[7];
    return result;
}

} // namespace

// A camera that answers before its data phase is over has ended the
// transaction: the call has returned and its buffer is the caller's again, so
// what the camera sends after its answer is dropped, never written there.
// An answer that cuts an announced phase short fails the call.
TEST_F(HostileDriver, DataAfterTheAnswerNeverReachesTheCallersBuffer)
{
    const Bytes object = pattern(300000);
    const std::size_t half = object.size() / 2;
    const struct {
        const char* what;
        bool midPhase;
        HVD_RESULT result;
    } cases[] = {
        {"the answer comes before the data phase", false, 0},
        {"the answer comes in the middle of the data phase", true, 0x21008},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> hostile{true}, strayed{false};
        serve([&](HostileResponder& r, const ptp::OperationRequest& q) {
            if (q.code != 0x1009)
                return false;
            if (!hostile.exchange(false)) {
                r.sendDataPhase(q.transactionId, object, 65536);
                r.respond(q.transactionId);
                return true;
            }
            if (c.midPhase) {
                r.sendCommand(ptp::StartData{q.transactionId, object.size()});
                r.sendCommand(ptp::DataPacket{q.transactionId, Bytes(object.begin(), object.begin() + half)});
            }
            r.respond(q.transactionId);
            std::this_thread::sleep_for(300ms); // the call has returned by now
            if (c.midPhase)
                r.sendCommand(ptp::EndData{q.transactionId, Bytes(object.begin() + half, object.end())});
            else
                r.sendDataPhase(q.transactionId, object, 65536);
            strayed = true;
            return true;
        });
        ASSERT_EQ(driver.open(), 0u);
        ASSERT_TRUE(driver.waitForCameras(1));
        std::uint64_t session = 0;
        ASSERT_EQ(driver.openDevice(driver.handles().at(0), session), 0u);

        Bytes buffer(object.size());
        std::size_t size = buffer.size();
        HVD_PTP_BLOCK response{};
        EXPECT_EQ(readInto(driver, session, 0x1009, buffer.data(), size, response), c.result);
        if (c.result == 0) {
            EXPECT_EQ(size, 0u);
            EXPECT_EQ(response.Code, 0x2001);
        }
        // The buffer is the caller's now.
        std::fill(buffer.begin(), buffer.end(), 0xEE);
        ASSERT_TRUE(pumpUntil([&] { return strayed.load(); }));
        // A list refresh asks the camera again on the same connection, behind the stray data.
        EXPECT_EQ(driver.count(), 1u);
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0xEE; }));

        // The connection is still in step: the next object comes whole.
        size = buffer.size();
        EXPECT_EQ(readInto(driver, session, 0x1009, buffer.data(), size, response), 0u);
        EXPECT_EQ(size, object.size());
        EXPECT_TRUE(buffer == object);
        EXPECT_EQ(driver.close(), 0u);
        driver.context = nullptr;
        responder->stop();
    }
}

// The data phase ends at its announced length: a data packet that carries an
// answer behind the announced bytes has broken the framing, and that hidden
// answer is never taken for the camera's.
TEST_F(HostileDriver, AnswerHiddenPastTheAnnouncedDataIsNotTheAnswer)
{
    const Bytes object = pattern(1000);
    serve([&](HostileResponder& r, const ptp::OperationRequest& q) {
        if (q.code != 0x1009)
            return false;
        Bytes payload = object;
        const Bytes forged = ptp::encodePtpIpPacket(ptp::OperationResponse{0x2001, q.transactionId, {}});
        payload.insert(payload.end(), forged.begin(), forged.end());
        r.sendCommand(ptp::StartData{q.transactionId, object.size()});
        r.sendCommand(ptp::EndData{q.transactionId, payload});
        std::this_thread::sleep_for(200ms);
        r.respond(q.transactionId, 0x2002);
        return true;
    });
    ASSERT_EQ(driver.open(), 0u);
    ASSERT_TRUE(driver.waitForCameras(1));
    std::uint64_t session = 0;
    ASSERT_EQ(driver.openDevice(driver.handles().at(0), session), 0u);
    const Driver::Io io = driver.execute(session, 0x1009, {1}, HVD_DATA_IN, 4096);
    EXPECT_EQ(io.result, 0x21008u);
    EXPECT_NE(io.response.Code, 0x2001);
}
