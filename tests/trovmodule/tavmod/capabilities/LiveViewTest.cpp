// Remote live view: writes start and stop it, reads combine the camera's
// and the remote state, a changed state reaches observers and the client,
// and the live-view compression follows the connection and the model.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

constexpr uint32_t kStatus = kHvTROVCapability_LiveViewStatus;

uint32_t get(IHvCapability* c)
{
    uint32_t v = 0xDEAD;
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    return v;
}

class LiveView : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.facade.properties["DeviceLiveViewStatus_D1A2"].value = 0; // remote
        world.facade.properties["DeviceLiveViewStatus_D1B8"].value = 0; // camera
        status = world.create(kHvClassCHvCapLiveViewStatus.classId);
        ASSERT_TRUE(world.initialize(status));
    }
    void camera(int32_t remote, int32_t own)
    {
        world.facade.properties["DeviceLiveViewStatus_D1A2"].value = remote;
        world.facade.properties["DeviceLiveViewStatus_D1B8"].value = own;
    }

    FakeSource world;
    IHvCapability* status = nullptr;
};

TEST_F(LiveView, StatesCombineAndChangesAreReported)
{
    EXPECT_TRUE(world.sink.events.empty()) << "the first read establishes the value silently";
    const struct {
        int32_t remote, own;
        uint32_t expected;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 3}, {0, 1, 4}, {1, 2, 3}};
    for (const auto& c : cases) {
        camera(c.remote, c.own);
        EXPECT_EQ(get(status), c.expected) << c.remote << "/" << c.own;
    }
    // 0 -> 3 -> 4 -> 3: one value event per change.
    EXPECT_EQ(std::count(world.sink.events.begin(), world.sink.events.end(), Event {6, kStatus}), 3);
}

TEST_F(LiveView, StartStopAndRefusedValues)
{
    camera(1, 1);
    EXPECT_EQ(status->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(3), nullptr), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("StartLiveView"));
    EXPECT_EQ(get(status), 3u);
    camera(0, 0);
    EXPECT_EQ(status->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("EndLiveView"));
    EXPECT_EQ(status->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(4), nullptr), hv::kOpFailed);
    EXPECT_EQ(get(status), 0u);
    // The camera's report is a refresh: the given value is ignored.
    camera(0, 1);
    void* face = nullptr;
    ASSERT_EQ(status->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_TRUE(static_cast<IHvTransInteger*>(face)->SetValue(77));
    EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(), 4u);
    static_cast<IHvTransInteger*>(face)->Release();
}

TEST(LiveViewAlone, CompressionFollowsConnectionAndModel)
{
    const struct {
        int32_t modelBit;
        int32_t path;
        int32_t compression;
    } cases[] = {{1, 2, 0}, {1, 1, 5}, {128, 1, 4}, {128, 2, 0}};
    for (const auto& c : cases) {
        FakeSource world;
        world.modelBit = c.modelBit;
        world.facade.properties["DeviceProp_D12E"].value = c.path;
        ASSERT_TRUE(world.initialize(world.create(kHvClassCHvCapLiveViewStatus.classId)));
        EXPECT_EQ(world.facade.lastCommands["SetLiveViewImageCompression"].lValue, c.compression)
            << c.modelBit << "/" << c.path;
    }
}

} // namespace
