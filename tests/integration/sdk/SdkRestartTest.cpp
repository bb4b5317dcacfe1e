// The SDK started and freed again and again by a client that keeps asking
// while it frees, as an application does when it quits or when its camera
// comes and goes: every free succeeds and lets the camera go, nothing of the
// close reaches the client as an event, a listing without a camera is an
// empty list, and the shared segments of one start are the segments of the
// next.
#include <gtest/gtest.h>

#include "SdkClient.h"
#include "SimulatedCamera.h"
#include "simulator/core/PtpCodes.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

using namespace sdkclient;

namespace {

constexpr int kCycles = 20;
constexpr key_t kClientListKey = 0x8e3;
constexpr key_t kCameraListKey = 0x8e6;
constexpr key_t kDeviceListKey = 0x64;

// The identifier of the segment under a key; -1 when there is none.
int segmentOf(key_t key)
{
    return ::shmget(key, 0, 0);
}

// How many segments the test's IPC namespace holds.
size_t segmentCount()
{
    std::ifstream in("/proc/sysvipc/shm");
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) {
        ++lines;
    }
    return lines > 0 ? lines - 1 : 0; // the first line names the columns
}

size_t deviceInfoEvents()
{
    std::lock_guard lock(log().mutex);
    return static_cast<size_t>(std::count(log().events.begin(), log().events.end(),
                                          static_cast<uint32_t>(kHvTROVEvent_DeviceInfoChanged)));
}

// The camera answers an operation of a session only while one is open.
bool sessionOpen(SimulatedCamera& camera)
{
    sim::Command probe;
    probe.code = sim::code::kGetStorageIDs;
    return camera.core()->handle(probe, nullptr).code != sim::code::kSessionNotOpen;
}

// Makes a segment under each key as another user would: owned by that
// user, or ours but open to everybody.
bool plantAsNobody(const std::vector<std::pair<key_t, size_t>>& segments)
{
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(2);
        }
        for (const auto& [key, size] : segments) {
            if (::shmget(key, size, IPC_CREAT | IPC_EXCL | 0666) < 0) {
                ::_exit(3);
            }
        }
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool plantOpenToAll(const std::vector<std::pair<key_t, size_t>>& segments)
{
    for (const auto& [key, size] : segments) {
        if (::shmget(key, size, IPC_CREAT | IPC_EXCL | 0666) < 0) {
            return false;
        }
    }
    return true;
}

// Nobody attached the segment, and it holds only zeros.
bool untouched(key_t key)
{
    const int id = ::shmget(key, 0, 0);
    shmid_ds info{};
    if (id < 0 || ::shmctl(id, IPC_STAT, &info) != 0 || info.shm_nattch != 0 || info.shm_lpid != 0) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(::shmat(id, nullptr, SHM_RDONLY));
    if (bytes == reinterpret_cast<const unsigned char*>(-1)) {
        return false;
    }
    const bool zero = std::all_of(bytes, bytes + info.shm_segsz, [](unsigned char b) { return b == 0; });
    ::shmdt(bytes);
    return zero;
}

class SdkRestart : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        ASSERT_TRUE(sdk.load(error)) << error;
    }
    void TearDown() override { log().onEvent = nullptr; }

    SimulatedCamera camera{GetParam()};
    SdkClient sdk;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Roads, SdkRestart, ::testing::Values(Road::PtpIp, Road::Usb), &roadName);

// The client lists the cameras from another thread all the time, and answers
// each device-information event with a listing of its own, as the
// application's camera chooser does; meanwhile it frees the SDK with the
// camera connected.
TEST_P(SdkRestart, FreeWhileTheClientListsReleasesTheCameraEachTime)
{
    std::atomic<bool> freeing{false};
    std::atomic<int> eventsDuringFree{0};
    log().onEvent = [&](uint32_t event) {
        if (freeing) {
            ++eventsDuringFree;
        }
        if (event == kHvTROVEvent_DeviceInfoChanged) {
            sdk.enumerate();
        }
    };
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        ASSERT_EQ(sdk.initialize(), kHvTROVResult_OK);
        const uint32_t device = sdk.firstDevice(std::chrono::seconds(20));
        ASSERT_NE(device, 0u);
        std::vector<tagHvTROVCapInfo> caps;
        ASSERT_EQ(sdk.connect(device, &caps), kHvTROVResult_OK);
        ASSERT_TRUE(sessionOpen(camera));
        // The connection's own event has arrived before the free begins.
        ASSERT_TRUE(sdk.waitUntil(
            [](ClientLog& l) {
                return std::count(l.events.begin(), l.events.end(),
                                  static_cast<uint32_t>(kHvTROVEvent_DeviceInfoChanged)) > 0;
            },
            std::chrono::seconds(10)));

        std::atomic<bool> stop{false};
        std::thread lister([&] {
            while (!stop) {
                sdk.enumerate();
            }
        });
        const size_t before = deviceInfoEvents();
        freeing = true;
        const int32_t freed = sdk.free();
        freeing = false;
        stop = true;
        lister.join();

        EXPECT_EQ(freed, kHvTROVResult_OK);
        EXPECT_FALSE(sessionOpen(camera)) << "the camera is let go";
        EXPECT_EQ(deviceInfoEvents(), before) << "the close is not an event for the client";
        EXPECT_EQ(eventsDuringFree.exchange(0), 0);
        if (freed != kHvTROVResult_OK || sessionOpen(camera)) {
            break;
        }
    }
}

// Starting and freeing the SDK, listing in between, leaves one segment per
// key: the segments a start finds are the ones it uses.
TEST_P(SdkRestart, RestartsReuseTheSegmentsThatAreThere)
{
    ASSERT_EQ(sdk.initialize(), kHvTROVResult_OK);
    ASSERT_NE(sdk.firstDevice(std::chrono::seconds(20)), 0u);
    ASSERT_EQ(sdk.free(), kHvTROVResult_OK);
    const int clientList = segmentOf(kClientListKey);
    const int cameraList = segmentOf(kCameraListKey);
    const int deviceList = segmentOf(kDeviceListKey);
    ASSERT_GE(clientList, 0);
    ASSERT_GE(cameraList, 0);
    ASSERT_GE(deviceList, 0);
    const size_t segments = segmentCount();
    for (int cycle = 0; cycle < 5; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        ASSERT_EQ(sdk.initialize(), kHvTROVResult_OK);
        ASSERT_NE(sdk.firstDevice(std::chrono::seconds(20)), 0u);
        for (int poll = 0; poll < 3; ++poll) {
            EXPECT_EQ(sdk.enumerate().first, kHvTROVResult_OK);
        }
        ASSERT_EQ(sdk.free(), kHvTROVResult_OK);
        EXPECT_EQ(segmentOf(kClientListKey), clientList);
        EXPECT_EQ(segmentOf(kCameraListKey), cameraList);
        EXPECT_EQ(segmentOf(kDeviceListKey), deviceList);
        EXPECT_EQ(segmentCount(), segments);
    }
}

// With the camera gone, a listing is a success with no entry, from a fresh
// start as from a start that had found it.
TEST_P(SdkRestart, ListingWithoutACameraIsAnEmptySuccess)
{
    ASSERT_EQ(sdk.initialize(), kHvTROVResult_OK);
    ASSERT_NE(sdk.firstDevice(std::chrono::seconds(20)), 0u);
    camera.pull();
    // The driver may still list the camera for a moment after it went.
    std::pair<int32_t, uint32_t> listed{kHvTROVResult_OK, 1};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (listed.second != 0 && std::chrono::steady_clock::now() < deadline) {
        listed = sdk.enumerate();
        ASSERT_EQ(listed.first, kHvTROVResult_OK);
    }
    EXPECT_EQ(listed.second, 0u);
    ASSERT_EQ(sdk.free(), kHvTROVResult_OK);
    ASSERT_EQ(sdk.initialize(), kHvTROVResult_OK);
    const std::pair<int32_t, uint32_t> fresh = sdk.enumerate();
    EXPECT_EQ(fresh.first, kHvTROVResult_OK);
    EXPECT_EQ(fresh.second, 0u);
    EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
}

// Segments planted under the module's keys before it starts (by another
// user, or open to everybody) are not used and keep no camera from the
// module: it works on lists of its own and leaves the planted ones alone.
TEST_P(SdkRestart, ForeignSegmentsLeaveTheModuleWorkingOnListsOfItsOwn)
{
    struct Case {
        const char* name;
        std::function<bool(const std::vector<std::pair<key_t, size_t>>&)> plant;
        key_t firstKey;
    };
    const Case cases[] = {
        {"another user's", &plantAsNobody, 0x7e10},
        {"ours but open to all", &plantOpenToAll, 0x7e20},
    };
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs to plant segments as another user";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys of this case and road alone: the roads share the test's IPC namespace.
        const key_t first = c.firstKey + (GetParam() == Road::Usb ? 0x100 : 0);
        const key_t clientList = first;
        const key_t cameraList = first + 1;
        const key_t deviceList = first + 2;
        ASSERT_TRUE(c.plant({{clientList, 25604}, {cameraList, 10248}, {deviceList, 10248}}));
        ::setenv("SOLVANE_CLIENT_LIST_KEY", std::to_string(clientList).c_str(), 1);
        ::setenv("SOLVANE_CAMERA_LIST_KEY", std::to_string(cameraList).c_str(), 1);
        ::setenv("SOLVANE_CAMERA_LIST2_KEY", std::to_string(deviceList).c_str(), 1);
        const int32_t started = sdk.initialize();
        uint32_t device = 0;
        if (started == kHvTROVResult_OK) {
            device = sdk.firstDevice(std::chrono::seconds(20));
            std::vector<tagHvTROVCapInfo> caps;
            EXPECT_NE(device, 0u);
            if (device != 0) {
                EXPECT_EQ(sdk.connect(device, &caps), kHvTROVResult_OK);
                EXPECT_TRUE(sessionOpen(camera));
            }
            EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
        }
        ::unsetenv("SOLVANE_CLIENT_LIST_KEY");
        ::unsetenv("SOLVANE_CAMERA_LIST_KEY");
        ::unsetenv("SOLVANE_CAMERA_LIST2_KEY");
        EXPECT_EQ(started, kHvTROVResult_OK);
        for (key_t key : {clientList, cameraList, deviceList}) {
            EXPECT_TRUE(untouched(key)) << "segment " << key;
            ::shmctl(segmentOf(key), IPC_RMID, nullptr);
        }
    }
}

// A log that cannot be opened (a link planted at its path) does not keep
// the module from starting; the link is not followed.
TEST_P(SdkRestart, StartsWithoutItsLogWhenTheLogCannotBeOpened)
{
    namespace fs = std::filesystem;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    const fs::path folder = fs::path(config) / "Halvo" / "Solvane";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    const fs::path log = folder / ("Log_" + std::to_string(local.tm_year + 1900) + "_" +
                                   std::to_string(local.tm_mon + 1) + "_" + std::to_string(local.tm_mday) + ".log");
    fs::create_directories(folder);
    fs::create_symlink(folder / "planted", log);
    EXPECT_EQ(sdk.initialize(), kHvTROVResult_OK);
    EXPECT_NE(sdk.firstDevice(std::chrono::seconds(20)), 0u);
    EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
    EXPECT_FALSE(fs::exists(folder / "planted"));
    fs::remove_all(folder);
}
