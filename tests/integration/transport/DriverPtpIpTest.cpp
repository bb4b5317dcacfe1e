// The driver's commands end to end against the camera simulator over PTP-IP,
// discovered through the static DNS-SD list. Runs in a network namespace of its own.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "BGLTypes.h"
#include "ResponderSupport.h"
#include "TransportTestSupport.h"
#include "simulator/core/CameraCore.h"
#include "simulator/core/PtpCodes.h"
#include "simulator/ptpip/PtpIpResponder.h"

using namespace transporttest;

namespace {

// The result expected once a transaction has broken the link, whether the camera hung up, answered
// nonsense or fell silent.
constexpr HVD_RESULT kNoDevice = 0x21008;

// A test first calls serve(), which starts and announces the camera, then connect(), which opens
// the driver and a session. The order matters because the static list announces a camera only
// once, at the start.
class DriverPtpIpTest : public ::testing::Test {
protected:
    void serve(sim::FaultOptions faults = {})
    {
        responder = startResponder(core, faults);
        ASSERT_TRUE(responder);
        announceCamera("5AF0A1B2");
        pairCamera({"5AF0A1B2"});
    }
    // The driver closes while the responder still runs, so the camera is there to the end. A test
    // that closes the driver itself must set the context to null, or it would be closed a second
    // time here.
    void TearDown() override
    {
        if (driver.context)
            driver.close();
        if (responder)
            responder->stop();
    }
    // Open the driver, wait for the camera and open a session on it.
    std::uint64_t connect()
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. Callers
        // test for 0 instead, which is no valid session: the numbers start at 1.
        EXPECT_EQ(driver.open(), 0u);
        EXPECT_TRUE(driver.waitForCameras(1));
        const auto handles = driver.handles();
        if (handles.size() != 1)
            return 0;
        std::uint64_t session = 0;
        EXPECT_EQ(driver.openDevice(handles[0], session), 0u);
        return session;
    }

    // Declared before the responder and the driver, and therefore destroyed after both.
    sim::CameraCore core{sim::CameraModel::load(sourceDir() + "/simulator/models/Y20.json")};
    std::unique_ptr<sim::PtpIpResponder> responder;
    Driver driver;
};

TEST_F(DriverPtpIpTest, OpenListIdentifyAndCarryTransactions)
{
    serve();
    HVD_REQUEST bad{};
    // The version text goes into the first four bytes of the request. With the wrong one the open
    // is refused and word 4 stays 0, so no context is handed out.
    std::memcpy(&bad, "1201", 4);
    EXPECT_EQ(HvDriverMacOSXEntry(HVD_SEL_OPEN_DRIVER, &bad, nullptr), 0x11006u);
    EXPECT_EQ(bad.Word[4], 0u);

    HVD_REQUEST r{};
    std::memcpy(&r, HVD_VERSION_TEXT, 4);
    // Filled with 7 so that the zeros checked below can only have been written by the driver.
    r.Word[2] = r.Word[3] = 7;
    ASSERT_EQ(HvDriverMacOSXEntry(HVD_SEL_OPEN_DRIVER, &r, nullptr), 0u);
    EXPECT_EQ(r.Word[1], HVD_INTERFACE_LEVEL);
    EXPECT_EQ(r.Word[2], 0u); // the command's own table: 0 in words 3 and 4
    EXPECT_EQ(r.Word[3], 0u);
    // Word 4 returns the context as a number. Storing it in the helper lets the later calls use it
    // and TearDown close it.
    driver.context = reinterpret_cast<HVD_CONTEXT*>(r.Word[4]);
    ASSERT_NE(driver.context, nullptr);
    EXPECT_EQ(driver.context->Started, 1);
    HVD_REQUEST again{};
    std::memcpy(&again, HVD_VERSION_TEXT, 4);
    ASSERT_EQ(HvDriverMacOSXEntry(HVD_SEL_OPEN_DRIVER, &again, nullptr), 0u);
    // A second open returns the same context and does not create another.
    EXPECT_EQ(again.Word[4], r.Word[4]);
    driver.close(); // the second open only counts

    ASSERT_TRUE(driver.waitForCameras(1));
    EXPECT_EQ(driver.context->ListValid, 1);
    HVD_REQUEST list{};
    list.Word[0] = HVD_INTERFACE_LEVEL;
    std::uint64_t two[2];
    // Word 1 states the room in the array and word 2 its address. One camera is listed, and room
    // for two is expected to be refused, not filled in part.
    list.Word[1] = 2;
    list.Word[2] = reinterpret_cast<std::uintptr_t>(two);
    EXPECT_EQ(HvDriverMacOSXEntry(HVD_SEL_GET_DEVICELIST, &list, driver.context), 0x11004u);
    const auto handles = driver.handles();
    ASSERT_EQ(handles.size(), 1u);

    EXPECT_EQ(driver.identity(handles[0], 0), "Halvo Corporation");
    EXPECT_EQ(driver.identity(handles[0], 1), "Y 20");
    EXPECT_EQ(driver.identity(handles[0], 2), "V1.10");
    EXPECT_EQ(driver.identity(handles[0], 3), "00000000000000000000000020200001");
    HVD_REQUEST info{};
    info.Word[0] = handles[0];
    ASSERT_EQ(HvDriverMacOSXEntry(HVD_SEL_GET_DEVICEINFO, &info, driver.context), 0u);
    // With no buffer given, the call succeeds and only tells the size needed, 256 bytes.
    EXPECT_EQ(info.Word[1], 256u);
    char small[100];
    info.Word[1] = sizeof small;
    info.Word[3] = reinterpret_cast<std::uintptr_t>(small);
    // A buffer of 100 bytes is too small and gets its own result, but what fits is still written.
    // The model starts at offset 64 and ends, with its terminator, at 68, well inside the 100
    // bytes.
    EXPECT_EQ(HvDriverMacOSXEntry(HVD_SEL_GET_DEVICEINFO, &info, driver.context), 0x10002u);
    EXPECT_STREQ(small, "Halvo Corporation");
    EXPECT_STREQ(small + 64, "Y 20");

    std::uint64_t first = 0, second = 0;
    ASSERT_EQ(driver.openDevice(handles[0], first), 0u);
    // A second session on the same camera gets its own number and leaves the first one usable.
    ASSERT_EQ(driver.openDevice(handles[0], second), 0u);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);

    // Data in, with the response block.
    auto deviceInfo = driver.execute(first, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096);
    EXPECT_EQ(deviceInfo.result, 0u);
    EXPECT_EQ(deviceInfo.response.Code, 0x2001);
    EXPECT_GT(deviceInfo.data.size(), 200u);

    // Data out, then read back.
    auto set = driver.execute(second, sim::code::kSetDevicePropValue, {0x5007}, HVD_DATA_OUT, 0, {0x20, 0x03});
    EXPECT_EQ(set.result, 0u);
    EXPECT_EQ(set.response.Code, 0x2001);
    auto get = driver.execute(second, sim::code::kGetDevicePropValue, {0x5007}, HVD_DATA_IN, 16);
    EXPECT_EQ(get.result, 0u);
    ASSERT_EQ(get.data.size(), 2u);
    // The value went out low byte first as 0x20 0x03, and 0x20 | 0x03 << 8 = 0x320 = 800. The size
    // is 2 although there was room for 16: it is the length that arrived.
    EXPECT_EQ(get.data[0] | get.data[1] << 8, 800);

    // A failed transaction leaves the camera absent until the next refresh.
    auto cut = driver.execute(first, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 16);
    // The answer is longer than 200 bytes, as seen above, but the room is 16. The caller gets the
    // first 16 bytes and an error.
    EXPECT_EQ(cut.result, 0x11007u);
    EXPECT_EQ(cut.data.size(), 16u);
    // Counting the cameras is the refresh that brings this one back for the next call.
    EXPECT_EQ(driver.count(), 1u);
    // The last argument is the size stated for the response block, here 20 instead of the 28
    // passed further down, and the call is refused.
    auto shortBlock = driver.execute(first, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096, {}, 20);
    EXPECT_EQ(shortBlock.result, 0x11004u);
    // No count was taken in between, so the camera is still absent. After the count below, the
    // same session number works again without being reopened.
    EXPECT_EQ(driver.execute(first, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096).result, 0x21008u);
    EXPECT_EQ(driver.count(), 1u);
    EXPECT_EQ(driver.execute(first, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096).result, 0u);
    EXPECT_EQ(driver.execute(first, sim::code::kGetDeviceInfo, {}, 0, 0, {}, 28, 1).result, 0x11001u);
    // A response code other than OK is no driver failure.
    auto refused = driver.execute(first, sim::code::kGetDevicePropValue, {0xFFFF}, HVD_DATA_IN, 16);
    EXPECT_EQ(refused.result, 0u);
    EXPECT_NE(refused.response.Code, 0x2001);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(driver.closeDevice(second), 0u);
    // Closing one of two sessions already holds the caller for at least half a second.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 500ms);
    std::uint64_t reopened = 0;
    ASSERT_EQ(driver.openDevice(handles[0], reopened), 0u);
    // Number 2 is free again while session 1 is still open, so the new session takes it.
    EXPECT_EQ(reopened, 2u);
    EXPECT_EQ(driver.closeDevice(reopened), 0u);
    EXPECT_EQ(driver.closeDevice(first), 0u);
    // A session that is already closed is refused, not passed over silently.
    EXPECT_EQ(driver.closeDevice(first), 0x11004u);

    HVD_REQUEST cmd11{};
    EXPECT_EQ(HvDriverMacOSXEntry(11, &cmd11, driver.context), 0x11001u);
    EXPECT_EQ(driver.close(), 0u);
    // Tells TearDown that the driver is closed already.
    driver.context = nullptr;
    HVD_REQUEST late{};
    EXPECT_EQ(HvDriverMacOSXEntry(HVD_SEL_CLOSE_DRIVER, &late, nullptr), 0x11003u);
}

TEST_F(DriverPtpIpTest, DataOutPhasesOfEverySizeArrive)
{
    serve();
    const std::uint64_t session = connect();
    ASSERT_NE(session, 0u);
    // Start Data and End Data only, one Data packet of 65,535 bytes and more, several.
    for (std::size_t size : {std::size_t(0), std::size_t(65535), std::size_t(65536), std::size_t(131071),
                             std::size_t(1) << 20}) {
        // 65,535 bytes fill one packet and 65,536 need a second for a single byte. 131,071 is two
        // full packets and one byte, and 1 << 20 is sixteen full packets and 16 bytes.
        SCOPED_TRACE(size);
        auto set = driver.execute(session, sim::code::kSetDevicePropValue, {0x5007}, HVD_DATA_OUT, 0,
                                  std::vector<std::uint8_t>(size, 0x11));
        EXPECT_EQ(set.result, 0u);
        // The camera may refuse a value of such a size, so any response code will do. What counts
        // is that one arrived.
        EXPECT_NE(set.response.Code, 0);
        // The link is still in step: the next transaction answers normally.
        EXPECT_EQ(driver.execute(session, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096).response.Code, 0x2001);
    }
}

TEST_F(DriverPtpIpTest, CommandsFromAnotherThreadRunOnTheOpenersLoop)
{
    serve();
    const std::uint64_t session = connect();
    ASSERT_NE(session, 0u);
    // Atomic because the worker sets it while this thread polls it. The answer and the time are
    // plain variables, written before the flag and read only after the join.
    std::atomic<bool> done{false};
    Driver::Io answer;
    std::chrono::steady_clock::duration took{};
    // Forty turns in 2 s means 50 ms a turn. The limit of 1000 ms leaves 25 ms per command, so
    // waiting a turn for each one would fail the test.
    constexpr int kCommands = 40;
    std::thread worker([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCommands; ++i)
            answer = driver.execute(session, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096);
        took = std::chrono::steady_clock::now() - start;
        done = true;
    });
    // The opener's thread keeps its loop turning, as the application's main loop does.
    EXPECT_TRUE(pumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(answer.result, 0u);
    EXPECT_EQ(answer.response.Code, 0x2001);
    // The waiting thread wakes when its answer arrives, not at its loop's next
    // turn: forty round trips on loopback stay far below forty turns (2 s).
    EXPECT_LT(took, std::chrono::milliseconds(1000));
}

// Each injected fault ends in an error within the waits, never in a hang.
TEST_F(DriverPtpIpTest, DroppedConnectionMidTransferIsAnError)
{
    sim::FaultOptions faults;
    // Enough for opening the session, whose answers are short, so the connection breaks in the
    // middle of the picture.
    faults.dropAfterBytes = 100000;
    serve(faults);
    const std::uint64_t session = connect();
    ASSERT_NE(session, 0u);
    const auto started = std::chrono::steady_clock::now();
    // Room for 64 MiB, so the error cannot come from a buffer that is too small.
    auto object = driver.execute(session, sim::code::kGetObject, {0x60000001}, HVD_DATA_IN, 64 << 20);
    EXPECT_EQ(object.result, kNoDevice);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    // Without a refresh in between the camera stays absent, and the next command fails as well.
    EXPECT_EQ(driver.execute(session, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096).result, kNoDevice);
}

TEST_F(DriverPtpIpTest, MalformedAnswerIsAnError)
{
    sim::FaultOptions faults;
    // Only this operation is answered wrongly, so connect() still succeeds.
    faults.malformedOperation = sim::code::kGetStorageIDs;
    serve(faults);
    const std::uint64_t session = connect();
    ASSERT_NE(session, 0u);
    EXPECT_EQ(driver.execute(session, sim::code::kGetStorageIDs, {}, HVD_DATA_IN, 256).result, kNoDevice);
}

TEST_F(DriverPtpIpTest, BusyCameraAnswersThroughTheResponseBlock)
{
    serve();
    const std::uint64_t session = connect();
    ASSERT_NE(session, 0u);
    // One busy answer is queued after the session is open, so it meets the next command and not
    // the opening.
    core.answerBusy(1);
    auto busy = driver.execute(session, sim::code::kGetStorageIDs, {}, HVD_DATA_IN, 256);
    EXPECT_EQ(busy.result, 0u);
    EXPECT_EQ(busy.response.Code, 0x2019);
    // Being busy is the camera's answer and not a broken link, so the next command works without a
    // refresh.
    EXPECT_EQ(driver.execute(session, sim::code::kGetStorageIDs, {}, HVD_DATA_IN, 256).response.Code, 0x2001);
}

TEST_F(DriverPtpIpTest, SilentCameraEndsWithinTheResponseWait)
{
    // Shortened before the driver is opened. The test then allows 10 s, well above the 1.5 s wait,
    // to leave room on a slow machine.
    bellgate::bglSettings().responseTimeout = 1500ms;
    sim::FaultOptions faults;
    // Only this operation gets no answer, so the session still opens normally.
    faults.stallOperation = sim::code::kGetStorageIDs;
    serve(faults);
    const std::uint64_t session = connect();
    ASSERT_NE(session, 0u);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(driver.execute(session, sim::code::kGetStorageIDs, {}, HVD_DATA_IN, 256).result, kNoDevice);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

// The static list announces a camera once, at the start: a camera switched
// off and on again is never announced anew. The browser's reconnection is
// what lists it again.
TEST_F(DriverPtpIpTest, ACameraStoppedAndStartedAgainIsListedAgainUnderTheStaticList)
{
    // Shortens the first wait before a reconnection, so that the camera can return well within the
    // 15 s allowed below.
    bellgate::bglSettings().reconnectFirst = 200ms;
    serve();
    ASSERT_NE(connect(), 0u);
    const std::uint64_t before = driver.handles().at(0);
    responder->stop();
    ASSERT_TRUE(pumpUntil([&] { return driver.count() == 0; }, 15s));
    // Started directly and not through serve(), so nothing is announced or paired a second time.
    responder = startResponder(core);
    ASSERT_TRUE(responder);
    // The camera must come back under a new handle. Finding the old one again would not show that
    // it was listed anew.
    EXPECT_TRUE(pumpUntil(
        [&] {
            const auto now = driver.handles();
            return now.size() == 1 && now[0] != before;
        },
        15s));
}

} // namespace

