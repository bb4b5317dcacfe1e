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

#include <filesystem>
#include <fstream>

using namespace transporttest;
using namespace sdkclient;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kWBMode = 0x8118;

class SdkEndToEnd : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        ASSERT_TRUE(sdk.load(error)) << error;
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
    ASSERT_EQ(sdk.initialize(), kHvTROVResult_OK);
    const uint32_t device = sdk.firstDevice(std::chrono::seconds(20));
    ASSERT_NE(device, 0u) << "the simulated camera is listed";
    std::vector<tagHvTROVCapInfo> caps;
    ASSERT_EQ(sdk.connect(device, &caps), kHvTROVResult_OK);
    ASSERT_FALSE(caps.empty());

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

    EXPECT_EQ(sdk.disconnect(), kHvTROVResult_OK);
    EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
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
        const ReadSweep sweep = sdk.readAll(caps);
        EXPECT_GT(sweep.read, 10u);
        EXPECT_TRUE(sweep.failures.empty()) << sweep.describe();
        EXPECT_EQ(sdk.disconnect(), kHvTROVResult_OK);
        EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
    }
}
