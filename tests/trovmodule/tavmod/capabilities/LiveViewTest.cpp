// Remote live view: writes start and stop it, reads combine the camera's
// and the remote state, a changed state reaches observers and the client,
// and the live-view compression follows the connection and the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// The frame capability: its size learnt on the largest setting with the
// camera's own setting restored, offered only while remote live view runs
// and a frame is available, and copied whole into a big enough record.
class LiveViewImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.facade.properties["DeviceProp_D1BC"].value = 1; // compression
        world.facade.properties["DeviceLiveViewImageSize"].value = 2;
        world.facade.properties["DeviceProp_D12E"].value = 1; // connection path
        world.facade.properties["DeviceGetLiveViewSize"].value = 8;
        world.facade.liveViewFrame = {1, 2, 3, 4, 5, 6, 7, 8};
        status = &world.sibling(kStatus, 0);
        frames = &world.sibling(kHvTROVCapability_LiveViewImageStatus, 1);
        image = world.create(kHvClassCHvCapGetLiveViewImage.classId);
        ASSERT_TRUE(world.initialize(image));
    }
    int32_t getArray(std::vector<uint8_t>& buffer, uint32_t* count = nullptr)
    {
        tagHvTROVArray record {};
        record.ulCount = static_cast<uint32_t>(buffer.size());
        record.wPhysicalBytes = 1;
        record.pData = buffer.data();
        const int32_t result = image->Operation(hv::kCmdGetArray, hv::kDataArray, &record, nullptr);
        if (count != nullptr) {
            *count = record.ulCount;
        }
        return result;
    }

    FakeSource world;
    vendortest::FakeSibling* status = nullptr;
    vendortest::FakeSibling* frames = nullptr;
    IHvCapability* image = nullptr;
};

TEST_F(LiveViewImage, SizeIsLearntAndTheCameraSettingRestored)
{
    tagHvTROVArray header {};
    ASSERT_EQ(image->Operation(hv::kCmdGet, hv::kDataArray, &header, nullptr), hv::kOpDone);
    EXPECT_EQ(header.ulType, 2u);
    EXPECT_EQ(header.ulCount, 8u);
    EXPECT_EQ(header.ulDimension1, 8u);
    EXPECT_EQ(header.wPhysicalBytes, 1);
    EXPECT_EQ(header.wLogicalBits, 8);
    EXPECT_EQ(world.facade.properties["DeviceProp_D1BC"].value, 1);
    EXPECT_EQ(world.facade.properties["DeviceLiveViewImageSize"].value, 2);
    // The largest setting was in place when the size was asked for.
    const auto& calls = world.facade.calls;
    auto at = [&](const char* op) { return std::find(calls.begin(), calls.end(), op) - calls.begin(); };
    EXPECT_LT(at("SetLiveViewImageSize"), at("GetLiveViewCompressedSize"));
}

TEST_F(LiveViewImage, OfferedOnlyWhileFramesCanBeAcquired)
{
    std::vector<uint8_t> buffer(8);
    EXPECT_EQ(getArray(buffer), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(image), hv::kErrNotSupported);
    status->change(3);
    EXPECT_EQ(world.sink.events.back(), (Event {267, kHvTROVCapability_GetLiveViewImage}));
    EXPECT_EQ(getArray(buffer), hv::kOpDone);
    EXPECT_EQ(buffer, world.facade.liveViewFrame);
    EXPECT_EQ(world.facade.reads.back().lDataType, 2);
    EXPECT_EQ(world.facade.reads.back().lByteCount, 8);
    frames->change(0);
    EXPECT_EQ(getArray(buffer), hv::kOpFailed);
    EXPECT_EQ(world.sink.events.size(), 2u);
}

TEST_F(LiveViewImage, RecordSizesAndBusyCamera)
{
    status->change(3);
    std::vector<uint8_t> small(7, 0xEE);
    EXPECT_EQ(getArray(small), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(image), hv::kErrBufferSize);
    EXPECT_EQ(small, std::vector<uint8_t>(7, 0xEE));
    std::vector<uint8_t> large(12, 0xEE);
    ASSERT_EQ(getArray(large), hv::kOpDone);
    EXPECT_EQ(large, (std::vector<uint8_t> {1, 2, 3, 4, 5, 6, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE}));
    // A busy camera: the previous frame again; any other failure fails.
    world.facade.liveViewFrame = {9, 9, 9, 9, 9, 9, 9, 9};
    world.facade.failures["ReadLiveViewImage"] = hv::kErrBusy;
    std::vector<uint8_t> buffer(8);
    EXPECT_EQ(getArray(buffer), hv::kOpDone);
    EXPECT_EQ(buffer, (std::vector<uint8_t> {1, 2, 3, 4, 5, 6, 7, 8}));
    world.facade.failures["ReadLiveViewImage"] = hv::kErrDeviceLost;
    EXPECT_EQ(getArray(buffer), hv::kOpFailed);
}

TEST_F(LiveViewImage, AFrameCountsOnlyTheBytesTheCameraSent)
{
    // The block is sized for the largest frame (8 bytes); this one is shorter,
    // and what lies behind it in the block is not handed on as picture.
    status->change(3);
    world.facade.liveViewFrame = {0xFF, 0xD8, 3, 0xFF, 0xD9};
    std::vector<uint8_t> buffer(8, 0xEE);
    uint32_t count = 0;
    ASSERT_EQ(getArray(buffer, &count), hv::kOpDone);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(buffer, (std::vector<uint8_t> {0xFF, 0xD8, 3, 0xFF, 0xD9, 0xEE, 0xEE, 0xEE}));
    // A busy camera repeats the previous frame with its own length.
    world.facade.failures["ReadLiveViewImage"] = hv::kErrBusy;
    std::vector<uint8_t> again(8, 0);
    ASSERT_EQ(getArray(again, &count), hv::kOpDone);
    EXPECT_EQ(count, 5u);
    // Busy before any frame was read: an empty frame, not the block's zeros.
    FakeSource fresh;
    fresh.facade.properties["DeviceGetLiveViewSize"].value = 8;
    fresh.sibling(kStatus, 3);
    fresh.sibling(kHvTROVCapability_LiveViewImageStatus, 1);
    fresh.facade.liveViewFrame = std::vector<uint8_t>(8, 1);
    fresh.facade.failures["ReadLiveViewImage"] = hv::kErrBusy;
    IHvCapability* other = fresh.create(kHvClassCHvCapGetLiveViewImage.classId);
    ASSERT_TRUE(fresh.initialize(other));
    tagHvTROVArray record {};
    record.ulCount = 8;
    record.wPhysicalBytes = 1;
    record.pData = again.data();
    EXPECT_EQ(other->Operation(hv::kCmdGetArray, hv::kDataArray, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 0u);
}

TEST(LiveViewImageAlone, MissingSiblingOrSizeFailsSafely)
{
    {
        FakeSource world;
        world.sibling(kStatus, 3);
        EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapGetLiveViewImage.classId)));
    }
    // No size from the camera: an empty frame, never a read past it.
    FakeSource world;
    world.sibling(kStatus, 3);
    world.sibling(kHvTROVCapability_LiveViewImageStatus, 1);
    world.facade.failures["GetLiveViewCompressedSize"] = hv::kErrDeviceLost;
    world.facade.liveViewFrame = {1, 2, 3};
    IHvCapability* image = world.create(kHvClassCHvCapGetLiveViewImage.classId);
    ASSERT_TRUE(world.initialize(image));
    tagHvTROVArray record {};
    uint8_t byte = 0xEE;
    record.ulCount = 1;
    record.wPhysicalBytes = 1;
    record.pData = &byte;
    EXPECT_EQ(image->Operation(hv::kCmdGetArray, hv::kDataArray, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(byte, 0xEE);
}

} // namespace
