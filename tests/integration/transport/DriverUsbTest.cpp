// The driver's commands over the in-process USB bus, with the simulator's camera core.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "SimUsbCamera.h"
#include "TransportTestSupport.h"
#include "simulator/core/PtpCodes.h"

using namespace transporttest;

namespace {

// Notices arrive on a thread of the driver's, not the test's.
struct Notified {
    static inline std::mutex mutex;
    // Static because the driver is handed the plain function record, which has no object to keep
    // its calls in. The list therefore outlives each test, and SetUp empties it.
    static inline std::vector<std::pair<std::uint32_t, HVD_NOTIFY_RECORD>> calls;
    static void record(std::uint32_t code, void* record)
    {
        // The record is copied while the callback runs, so nothing here relies on the driver's
        // pointer after it returns.
        std::lock_guard lock(mutex);
        calls.emplace_back(code, *static_cast<HVD_NOTIFY_RECORD*>(record));
    }
    // Returns a copy taken under the lock, so a test can poll and index it while the driver's
    // thread may still be adding calls.
    static std::vector<std::pair<std::uint32_t, HVD_NOTIFY_RECORD>> seen()
    {
        std::lock_guard lock(mutex);
        return calls;
    }
};

// Each test calls attach, if it wants a camera, before it opens the driver. The static DNS-SD list
// is empty, so no network camera adds to the counts.
class DriverUsbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
        ::setenv("SOLVANE_DNSSD_STATIC", "[]", 1);
        std::lock_guard lock(Notified::mutex);
        Notified::calls.clear();
    }
    void TearDown() override
    {
        // A test that detaches the camera itself must also reset the pointer, or it would be
        // detached a second time here.
        if (camera)
            platform::usbcamera::detachInProcessCamera(camera);
        if (driver.context)
            driver.close();
    }
    // Builds a new core for each call, so property values set by one test do not reach the next.
    void attach(sim::FaultOptions faults = {})
    {
        core = std::make_shared<sim::CameraCore>(sim::CameraModel::load(sourceDir() + "/simulator/models/Y20.json"));
        camera = makeSimUsbCamera(core, faults);
        platform::usbcamera::attachInProcessCamera(camera);
    }

    std::shared_ptr<sim::CameraCore> core;
    std::shared_ptr<SimUsbCamera> camera;
    Driver driver;
};

TEST_F(DriverUsbTest, NoCameraStillEndsTheEnumeration)
{
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(driver.open(), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(driver.count(), 0u);
    // An empty list is still a valid one: the flag is 1 while the table stays null.
    EXPECT_EQ(driver.context->ListValid, 1);
    EXPECT_EQ(driver.context->DeviceTable, nullptr);
}

TEST_F(DriverUsbTest, CommandsAndDeparture)
{
    attach();
    ASSERT_EQ(driver.open(), 0u);
    ASSERT_EQ(driver.count(), 1u); // present at start: listed once the open returns
    const auto handles = driver.handles();
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_EQ(driver.identity(handles[0], 1), "Y 20");

    std::uint64_t session = 0;
    // The last argument is the caller's own value, which comes back as NotifyValue in the
    // departure notice below.
    ASSERT_EQ(driver.openDevice(handles[0], session, &Notified::record, 0xABCD), 0u);
    auto info = driver.execute(session, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096);
    EXPECT_EQ(info.result, 0u);
    EXPECT_EQ(info.response.Code, 0x2001);
    // The value travels low byte first: 0x20, 0x03 is 0x0320, or 800.
    auto set = driver.execute(session, sim::code::kSetDevicePropValue, {0x5007}, HVD_DATA_OUT, 0, {0x20, 0x03});
    EXPECT_EQ(set.result, 0u);
    auto get = driver.execute(session, sim::code::kGetDevicePropValue, {0x5007}, HVD_DATA_IN, 16);
    ASSERT_EQ(get.data.size(), 2u);
    // The shift binds tighter than the or: 0x20 | (0x03 << 8) = 0x320 = 800.
    EXPECT_EQ(get.data[0] | get.data[1] << 8, 800);
    auto object = driver.execute(session, sim::code::kGetObject, {0x60000001}, HVD_DATA_IN, 64 << 20);
    EXPECT_EQ(object.result, 0u);
    EXPECT_GT(object.data.size(), 100000u);

    // A refresh with the camera still there keeps its session.
    EXPECT_EQ(driver.count(), 1u);
    EXPECT_EQ(driver.execute(session, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096).result, 0u);

    platform::usbcamera::detachInProcessCamera(camera);
    camera.reset();
    // The notice comes from another thread some time after the detach, so the test waits for it
    // before it reads calls[0].
    ASSERT_TRUE(pumpUntil([] { return !Notified::seen().empty(); }));
    const auto calls = Notified::seen();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 0x10000004u);
    EXPECT_EQ(calls[0].second.SessionHandle, session);
    EXPECT_EQ(calls[0].second.NotifyValue, 0xABCDu);
    // No refresh has run since the detach, so it is the departure itself that clears the flag.
    EXPECT_EQ(driver.context->ListValid, 0);
    // The session handle outlives its camera: commands on it fail, but it can still be closed, and
    // closing it succeeds.
    EXPECT_EQ(driver.execute(session, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096).result, 0x21008u);
    EXPECT_EQ(driver.closeDevice(session), 0u);
    EXPECT_EQ(driver.count(), 0u);
}

// The thread that opened the driver may block (an application's main thread
// waiting for a lock) while another thread's commands run: the cameras are
// served on the driver's own loop.
TEST_F(DriverUsbTest, CommandsFromAnotherThreadRunWhileTheOpenerBlocks)
{
    attach();
    ASSERT_EQ(driver.open(), 0u);
    ASSERT_EQ(driver.count(), 1u);
    std::uint64_t session = 0;
    ASSERT_EQ(driver.openDevice(driver.handles()[0], session), 0u);
    ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "3000", 1);
    std::atomic<int> answered{0};
    const auto began = std::chrono::steady_clock::now();
    // The wait timeout is set before this thread starts and unset after the join, so the
    // environment does not change while the worker runs commands.
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i)
            if (driver.execute(session, sim::code::kGetDeviceInfo, {}, HVD_DATA_IN, 4096).result == 0)
                ++answered;
    });
    worker.join(); // this thread turns no loop meanwhile
    ::unsetenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS");
    EXPECT_EQ(answered.load(), 5);
    // The bound lies below the 3 s command wait, so even one command that waited out its timeout
    // would fail the test.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
    EXPECT_EQ(driver.closeDevice(session), 0u);
}

TEST_F(DriverUsbTest, TransportFaultsEndInErrors)
{
    sim::FaultOptions faults;
    // The stall is expected to hit this operation once: the same code fails first and succeeds
    // after the refresh.
    faults.stallOperation = sim::code::kGetStorageIDs;
    attach(faults);
    ASSERT_EQ(driver.open(), 0u);
    const auto handles = driver.handles();
    ASSERT_EQ(handles.size(), 1u);
    std::uint64_t session = 0;
    ASSERT_EQ(driver.openDevice(handles[0], session), 0u);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(driver.execute(session, sim::code::kGetStorageIDs, {}, HVD_DATA_IN, 256).result, 0x21008u);
    // No shorter wait is set in this test, so the bound leaves room for the driver's default one.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    // The next refresh finds the camera again and it answers.
    ASSERT_EQ(driver.count(), 1u);
    // This has to follow the count above, since a failed transaction leaves the camera marked
    // absent until a refresh.
    EXPECT_EQ(driver.execute(session, sim::code::kGetStorageIDs, {}, HVD_DATA_IN, 256).result, 0u);
}

} // namespace
