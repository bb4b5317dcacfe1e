// Still white-balance preset tuning: the built-in range without a
// configured one, the camera's value and default, reported values taken at
// once, and a set bit that only the model layer's rules switch.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

class WBTunePresets : public vendortest::WorldTest {};

TEST_F(WBTunePresets, BuiltInRangeCameraValueAndReports)
{
    const uint32_t id = kHvTROVCapability_WBTunePreset6;
    vendortest::useModelEntries({{id, 0x16}});
    auto& spot = world.sibling(kHvTROVCapability_SpotWBMode, 0);
    world.facade.properties["DeviceWBTunePreset6"] = {700, 650, 0, 1224, {}, true};
    auto* c = make(kHvClassCHvCapWBTunePreset6);
    ASSERT_NE(c, nullptr);
    tagHvTROVRange range {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_EQ(range.lfLower, 0.0);
    EXPECT_EQ(range.lfUpper, 1224.0);
    EXPECT_EQ(range.ulSteps, 1225u);
    EXPECT_EQ(range.ulValueIndex, 700u);
    EXPECT_EQ(range.ulDefaultIndex, 650u);

    // A reported value is taken and told; a spot measurement changes nothing.
    auto* value = vendortest::faceOf<IHvTransFloat>(c, hv::kIID_TransFloat);
    vendortest::CountingObserver watcher(c);
    EXPECT_TRUE(value->SetDeviceValue(710));
    EXPECT_EQ(value->GetValue(), 710.0);
    EXPECT_EQ(watcher.calls, 1);
    spot.change(1);
    EXPECT_NE(vendortest::operationsOf(c) & hv::kOpSet, 0u);

    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(100), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceWBTunePreset6"].value, 100);
}

TEST_F(WBTunePresets, ConfiguredRangeAndFailedFirstRead)
{
    const uint32_t id = kHvTROVCapability_WBTunePreset2;
    vendortest::useModelEntries({{id, 0x16}});
    vendortest::useConfiguredRange(20, -20, 0);
    auto* c = make(kHvClassCHvCapWBTunePreset2);
    ASSERT_NE(c, nullptr);
    tagHvTROVRange range {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_EQ(range.lfLower, -20.0);
    EXPECT_EQ(range.ulSteps, 41u);
    world.releaseAll();

    world.facade.failures["GetWBTunePreset3"] = hv::kErrDeviceGone;
    vendortest::useModelEntries({{kHvTROVCapability_WBTunePreset3, 0x16}});
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapWBTunePreset3.classId)));
}

} // namespace
