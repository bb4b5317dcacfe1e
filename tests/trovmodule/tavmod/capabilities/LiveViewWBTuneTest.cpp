// Live-view white-balance tuning: built-in and configured ranges, the
// colour temperature's truncated indexes, and the colour adjustment's
// packed camera codes.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;

int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

class LiveViewWBTune : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvTROVCapability_LiveViewWBTuneColorTemp, 0x06},
                                     {kHvTROVCapability_LiveViewWBTuneColorAdjust, 0x06}});
    }
};

TEST_F(LiveViewWBTune, BuiltInColourTemperature)
{
    vendortest::useConfiguredRange(0, 0, 0, {kHvTROVCapability_LiveViewWBTuneColorTemp});
    auto& camera = world.facade.properties["DeviceLiveViewWBTuneColorTemp"];
    camera.value = 5005;
    camera.defaultValue = 5000;
    auto* c = make(kHvClassCHvCapLiveViewWBTuneColorTemp);
    tagHvTROVRange range{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_DOUBLE_EQ(range.lfLower, 2500.0);
    EXPECT_DOUBLE_EQ(range.lfUpper, 10000.0);
    EXPECT_EQ(range.ulSteps, 751u);
    EXPECT_EQ(range.ulValueIndex, 250u) << "truncated, not rounded";
    ASSERT_EQ(setIndex(c, 750), hv::kOpDone);
    EXPECT_EQ(camera.value, 10000);
    EXPECT_EQ(setIndex(c, 751), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrRange);
}

TEST_F(LiveViewWBTune, ConfiguredStepWidth)
{
    vendortest::useConfiguredRange(10000, 2500, 5000, {}, 50);
    auto* c = make(kHvClassCHvCapLiveViewWBTuneColorTemp);
    tagHvTROVRange range{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_EQ(range.ulSteps, 151u);
}

TEST_F(LiveViewWBTune, PackedColourAdjustment)
{
    vendortest::useConfiguredRange(48, 0, 24);
    auto& camera = world.facade.properties["DeviceLiveViewWBTuneColorAdjust"];
    camera.value = 37;
    auto* c = make(kHvClassCHvCapLiveViewWBTuneColorAdjust);
    tagHvTROVRange range{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_DOUBLE_EQ(range.lfUpper, 3.0);
    EXPECT_EQ(range.ulSteps, 4u);
    EXPECT_EQ(range.ulValueIndex, 2u);
    ASSERT_EQ(setIndex(c, 1), hv::kOpDone);
    EXPECT_EQ(camera.value, 22) << "the remainder 7 goes back unchanged";

    // A reported code is split and told once.
    vendortest::CountingObserver watcher(c);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransFloat*>(face);
    EXPECT_TRUE(value->SetDeviceValue(22));
    EXPECT_EQ(watcher.calls, 0);
    EXPECT_TRUE(value->SetDeviceValue(45));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_DOUBLE_EQ(value->GetValue(), 3.0);
    value->Release();
}

} // namespace
