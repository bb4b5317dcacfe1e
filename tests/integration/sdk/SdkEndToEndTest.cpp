// The SDK as an independent client sees it: the staged Tavmod.so loaded with
// dlopen, its functions bound by name, against the simulated camera over
// PTP-IP (static DNS-SD list, own network namespace) and over the in-process
// USB bus. Opens the SDK, finds and connects the camera, reads every listed
// capability, changes a setting, takes a picture into a folder, receives
// live-view frames, disconnects and frees the SDK; then the connect and full
// read over every simulated model.
#include <gtest/gtest.h>

#include "SdkClient.h"
#include "SimulatedCamera.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace transporttest;
using namespace sdkclient;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kWBMode = 0x8118;
constexpr uint32_t kLiveViewStatus = 0x8517;

class SdkEndToEnd : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        ASSERT_TRUE(sdk.load(error)) << error;
    }
    // Opens the SDK and connects the simulated camera, keeping what it lists.
    void connectCamera(std::vector<tagHvTROVCapInfo>* caps = nullptr)
    {
        ASSERT_EQ(sdk.initialize(), kHvTROVResult_OK);
        const uint32_t device = sdk.firstDevice(std::chrono::seconds(20));
        ASSERT_NE(device, 0u) << "the simulated camera is listed";
        std::vector<tagHvTROVCapInfo> listed;
        ASSERT_EQ(sdk.connect(device, &listed), kHvTROVResult_OK);
        ASSERT_FALSE(listed.empty());
        if (caps != nullptr) {
            *caps = std::move(listed);
        }
    }
    void letGo()
    {
        EXPECT_EQ(sdk.disconnect(), kHvTROVResult_OK);
        EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
    }

    SimulatedCamera camera{GetParam()};
    SdkClient sdk;
};

std::vector<uint8_t> fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Roads, SdkEndToEnd, ::testing::Values(Road::PtpIp, Road::Usb), &roadName);

TEST_P(SdkEndToEnd, ConnectsReadsChangesShootsShowsLiveViewAndLetsGo)
{
    std::vector<tagHvTROVCapInfo> caps;
    ASSERT_NO_FATAL_FAILURE(connectCamera(&caps));

    // Every listed capability answers its information and, where it can be
    // read, its current value.
    const ReadSweep sweep = sdk.readAll(caps);
    EXPECT_GT(sweep.read, 10u);
    EXPECT_TRUE(sweep.failures.empty()) << sweep.describe();

    // A setting written is what the camera then reports.
    const auto balance = sdk.enumIndex(kWBMode);
    ASSERT_TRUE(balance.has_value());
    ASSERT_GT(balance->count, 1u);
    const uint32_t other = balance->index == 0 ? 1 : 0;
    ASSERT_EQ(sdk.setEnumIndex(kWBMode, other), kHvTROVResult_OK);
    EXPECT_EQ(sdk.enumIndex(kWBMode)->index, other);

    // One release: the camera's files land complete in the folder.
    const fs::path folder = freshFolder("sdk-shots");
    ASSERT_EQ(sdk.shootSingle(folder), kHvTROVResult_OK);
    ASSERT_TRUE(sdk.waitForCompletion(std::chrono::seconds(30))) << "the release completes";
    ASSERT_TRUE(sdk.waitUntil([&](ClientLog& log) { return !log.savedImages.empty(); }, std::chrono::seconds(30)))
        << "an image is saved";
    EXPECT_EQ(sdk.completionResult(), kHvTROVResult_OK);
    bool jpeg = false;
    for (const std::string& name : sdk.savedImages()) {
        const fs::path file = folder / fs::path(name).filename();
        ASSERT_TRUE(fs::exists(file)) << name;
        const std::vector<uint8_t> bytes = fileBytes(file);
        ASSERT_GT(bytes.size(), 4u) << name;
        if (file.extension() == ".jpg") {
            jpeg = true;
            EXPECT_EQ(bytes[0], 0xFF);
            EXPECT_EQ(bytes[1], 0xD8);
            EXPECT_EQ(bytes[bytes.size() - 2], 0xFF) << "complete to the end marker";
            EXPECT_EQ(bytes.back(), 0xD9);
        }
    }
    EXPECT_TRUE(jpeg);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no partial file is left";
    }

    // Live view frames reach the client's procedure, then stop.
    ASSERT_EQ(sdk.startLiveView(), kHvTROVResult_OK);
    EXPECT_TRUE(sdk.waitUntil([](ClientLog& log) { return log.frames >= 5; }, std::chrono::seconds(20)))
        << sdk.frameCount() << " frames";
    EXPECT_EQ(sdk.stopLiveView(), kHvTROVResult_OK);
    const FrameFacts frame = sdk.lastFrame();
    EXPECT_GT(frame.bytes, 1000u);
    EXPECT_TRUE(frame.jpeg);

    letGo();
}

// Releases made one after another, each as soon as the last one completed:
// the camera may still be busy with the last picture (the release then
// completes with "busy" and is made again), but no release is refused for
// the layer's own state, and live view starts after them.
TEST_P(SdkEndToEnd, ReleasesBackToBackEachCompleteAndLiveViewStarts)
{
    ASSERT_NO_FATAL_FAILURE(connectCamera());
    const fs::path folder = freshFolder("sdk-rapid");
    constexpr size_t kReleases = 25;
    for (size_t i = 0; i < kReleases; ++i) {
        int32_t result = kHvTROVResult_CameraBusy;
        for (int attempt = 0; attempt < 100 && result == kHvTROVResult_CameraBusy; ++attempt) {
            const size_t before = sdk.completionCount();
            ASSERT_EQ(sdk.shootSingle(folder), kHvTROVResult_OK) << "release " << i;
            ASSERT_TRUE(sdk.waitUntil([&](ClientLog& log) { return log.completions.size() > before; },
                                      std::chrono::seconds(20)))
                << "release " << i << " completes";
            result = sdk.completionResult();
        }
        EXPECT_EQ(result, kHvTROVResult_OK) << "release " << i;
    }
    EXPECT_EQ(sdk.startLiveView(), kHvTROVResult_OK);
    EXPECT_EQ(sdk.stopLiveView(), kHvTROVResult_OK);
    letGo();
}

// The application's main thread may sit in a synchronous call, waiting for
// the SDK's lock, while another thread's call holds that lock and waits for
// the camera: the camera is served without the main thread's loop turning,
// so every call finishes, and soon.
TEST_P(SdkEndToEnd, MainThreadWaitingInTheSdkDoesNotStallAnotherThreadsTransaction)
{
    ASSERT_NO_FATAL_FAILURE(connectCamera());
    const auto balance = sdk.enumIndex(kWBMode);
    ASSERT_TRUE(balance.has_value());
    ASSERT_GT(balance->count, 1u);

    // A stalled transaction gives up after 2 s instead of a minute.
    ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "2000", 1);
    constexpr int kRounds = 30;
    std::atomic<int> workerFailures{0};
    const auto began = std::chrono::steady_clock::now();
    std::thread worker([&] {
        for (int i = 0; i < kRounds; ++i) {
            if (sdk.setEnumIndexHere(kWBMode, static_cast<uint32_t>(i % 2)) != kHvTROVResult_OK) {
                ++workerFailures;
            }
        }
    });
    int mainFailures = 0;
    for (int i = 0; i < kRounds; ++i) {
        if (sdk.readHere(kWBMode) != kHvTROVResult_OK) {
            ++mainFailures;
        }
    }
    worker.join();
    const auto took = std::chrono::steady_clock::now() - began;
    ::unsetenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS");
    EXPECT_EQ(workerFailures.load(), 0);
    EXPECT_EQ(mainFailures, 0);
    EXPECT_LT(took, std::chrono::seconds(10));

    letGo();
}

// A camera pulled while a bulb exposure runs ends the shooting with an error
// soon, never after the driver's whole wait; the client can then let go.
TEST_P(SdkEndToEnd, CameraPulledDuringBulbEndsTheShootingPromptly)
{
    ASSERT_NO_FATAL_FAILURE(connectCamera());
    ASSERT_EQ(sdk.startBulb(freshFolder("sdk-bulb"), 4), kHvTROVResult_OK);
    sdk.waitUntil([](ClientLog&) { return false; }, std::chrono::milliseconds(500));
    const auto pulled = std::chrono::steady_clock::now();
    camera.pull();
    ASSERT_TRUE(sdk.waitForCompletion(std::chrono::seconds(20))) << "the shooting ends";
    EXPECT_NE(sdk.completionResult(), kHvTROVResult_OK);
    EXPECT_LT(std::chrono::steady_clock::now() - pulled, std::chrono::seconds(12));
    const auto leaving = std::chrono::steady_clock::now();
    sdk.disconnect();
    EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
    EXPECT_LT(std::chrono::steady_clock::now() - leaving, std::chrono::seconds(10));
}

// Every simulated model connects and reads every capability it lists.
TEST(SdkModels, EachSimulatedModelConnectsAndReadsEveryListedCapability)
{
    for (const char* model : {"Y20", "Y5", "Q700"}) {
        SCOPED_TRACE(model);
        SimulatedCamera camera(Road::PtpIp, model);
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        SdkClient sdk;
        ASSERT_TRUE(sdk.load(error)) << error;
        ASSERT_EQ(sdk.initialize(), kHvTROVResult_OK);
        const uint32_t device = sdk.firstDevice(std::chrono::seconds(20));
        ASSERT_NE(device, 0u);
        std::vector<tagHvTROVCapInfo> caps;
        ASSERT_EQ(sdk.connect(device, &caps), kHvTROVResult_OK);
        // Every entry says which capability it is: the client cannot ask for capability 0.
        EXPECT_TRUE(std::none_of(caps.begin(), caps.end(), [](const tagHvTROVCapInfo& c) { return c.ulID == 0; }));
        const ReadSweep sweep = sdk.readAll(caps);
        EXPECT_GT(sweep.read, 10u);
        EXPECT_TRUE(sweep.failures.empty()) << sweep.describe();
        EXPECT_EQ(sdk.disconnect(), kHvTROVResult_OK);
        EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
    }
}
