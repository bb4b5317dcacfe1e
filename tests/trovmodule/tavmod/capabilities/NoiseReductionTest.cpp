// Noise reduction: start values that hold until the first get, only
// camera value 1 as on, the high-ISO number passed through, and the states
// that hold them.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

class NoiseReduction : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                 kHvTROVCapability_LiveViewPhotoShootingMode}) {
            world.sibling(id, 0);
        }
        world.facade.properties["DeviceNoiseReduction"].value = 2;
        world.facade.properties["DeviceNoiseReductionHighISO"].value = 3;
    }
};

TEST_F(NoiseReduction, StartValuesHoldUntilTheFirstGet)
{
    auto* nr = make(kHvClassCHvCapNoiseReduction);
    auto* high = make(kHvClassCHvCapNoiseReductionHighISO);
    ASSERT_NE(nr, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_FALSE(world.facade.called("GetNoiseReduction"));
    EXPECT_FALSE(world.facade.called("GetNoiseReductionHighISO"));
    void* face = nullptr;
    ASSERT_EQ(high->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(), 1u);
    static_cast<IHvTransInteger*>(face)->Release();

    uint8_t on = 9;
    ASSERT_EQ(nr->Operation(hv::kCmdGet, hv::kDataBoolPtr, &on, nullptr), hv::kOpDone);
    EXPECT_EQ(on, 0) << "only 1 is on";
    uint32_t number = 0;
    ASSERT_EQ(high->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &number, nullptr), hv::kOpDone);
    EXPECT_EQ(number, 3u);
    EXPECT_EQ(high->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(77), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceNoiseReductionHighISO"].value, 77);
}

TEST_F(NoiseReduction, RecordingAndLiveViewPhotosHoldThem)
{
    auto* nr = make(kHvClassCHvCapNoiseReduction);
    auto* high = make(kHvClassCHvCapNoiseReductionHighISO);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_LiveViewPhotoShootingMode).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kHvTROVCapability_NoiseReduction}}));
    EXPECT_EQ(nr->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(1), nullptr), hv::kOpFailed);
    EXPECT_EQ(high->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpDone);
    world.sibling(kHvTROVCapability_LiveViewPhotoShootingMode).change(0);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(world.sink.events.size(), 2u);
    EXPECT_EQ(high->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(4), nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(high), hv::kErrNotSupported);
}

} // namespace
