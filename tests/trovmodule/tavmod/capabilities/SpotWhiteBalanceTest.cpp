// Spot white balance on the configuration's rules: the mode tells the camera
// on every set, counts as off when a rule takes its set away, and the
// measuring command follows the mode through its own configured rule.
#include <gtest/gtest.h>

#include "ConfiguredEntry.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;
using vendortest::entryWatching;

constexpr uint32_t kMode = kHvTROVCapability_SpotWBMode;
constexpr uint32_t kMeasure = kHvTROVCapability_SpotWBMeasure;
constexpr uint32_t kMovRec = kHvTROVCapability_MovRecInCardStatus;

int32_t setMode(IHvCapability* c, uint32_t v)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {v}), nullptr);
}

class SpotWhiteBalance : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.sibling(kMovRec, 0);
        // The mode loses its set while a movie records; the measure needs the mode on.
        vendortest::useModelEntries(
            {entryWatching(kMode, 0x16, kMovRec, {{1, false}}), entryWatching(kMeasure, 0x01, kMode, {{0, false}}),
                entryWatching(kHvTROVCapability_SaveCameraSetting, 0x01, kMovRec, {{1, false}})});
        mode = world.create(kHvClassCHvCapSpotWBMode.classId);
        measure = world.create(kHvClassCHvCapSpotWBMeasure.classId);
        save = world.create(kHvClassCHvCapSaveCameraSetting.classId);
        ASSERT_TRUE(world.initialize(mode));
        ASSERT_TRUE(world.initialize(measure));
        ASSERT_TRUE(world.initialize(save));
        world.sink.events.clear();
    }

    FakeSource world;
    IHvCapability* mode = nullptr;
    IHvCapability* measure = nullptr;
    IHvCapability* save = nullptr;
};

TEST_F(SpotWhiteBalance, MeasureFollowsTheMode)
{
    EXPECT_EQ(measure->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpFailed);
    EXPECT_FALSE(world.facade.called("MeasureSpotWB"));
    EXPECT_EQ(setMode(mode, 1), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("StartSpotWB"));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kMeasure}}));
    EXPECT_EQ(measure->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("MeasureSpotWB"));

    // Setting 1 again reaches the camera again.
    world.facade.calls.clear();
    EXPECT_EQ(setMode(mode, 1), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("StartSpotWB"));
    EXPECT_EQ(setMode(mode, 0), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("EndSpotWB"));
}

TEST_F(SpotWhiteBalance, LosingTheSetTurnsTheModeOffWithoutTellingTheCamera)
{
    ASSERT_EQ(setMode(mode, 1), hv::kOpDone);
    world.sink.events.clear();
    world.facade.calls.clear();
    world.sibling(kMovRec).change(1);
    uint32_t value = 9;
    EXPECT_EQ(mode->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
    EXPECT_EQ(value, 0u);
    EXPECT_FALSE(world.facade.called("EndSpotWB"));
    EXPECT_NE(std::find(world.sink.events.begin(), world.sink.events.end(), Event {6, kMode}), world.sink.events.end());
    EXPECT_NE(
        std::find(world.sink.events.begin(), world.sink.events.end(), Event {267, kMode}), world.sink.events.end());
    EXPECT_EQ(setMode(mode, 1), hv::kOpFailed);
    // The measure lost its start with the mode.
    EXPECT_EQ(measure->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpFailed);
}

TEST_F(SpotWhiteBalance, SaveCameraSettingSendsTheSpareIdentifier)
{
    EXPECT_EQ(save->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SaveCameraSetting"].lSourceID, 0x10001);
    world.facade.failures["SaveCameraSetting"] = 9;
    EXPECT_EQ(save->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpFailed);
    world.sibling(kMovRec).change(1);
    world.facade.calls.clear();
    EXPECT_EQ(save->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpFailed);
    EXPECT_TRUE(world.facade.calls.empty());
    // A start not allowed and a command that is no start share the class's code.
    EXPECT_EQ(vendortest::errorOf(save), (std::pair<int32_t, uint32_t> {hv::kErrNotSupported, 0x17078B}));
    uint32_t value = 0;
    EXPECT_EQ(save->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorOf(save), (std::pair<int32_t, uint32_t> {hv::kErrNotSupported, 0x17078B}));
}

// Each refusal of the mode, the area and the two starts carries the code
// its class fixes.
TEST_F(SpotWhiteBalance, RefusalsCarryTheirClassCodes)
{
    world.releaseAll();
    vendortest::useModelEntries({entryWatching(kMode, 0x16, kMovRec, {{1, false}}),
        vendortest::modelEntry(kHvTROVCapability_SpotWBChangeArea), entryWatching(kMeasure, 0x01, kMode, {{0, false}}),
        entryWatching(kHvTROVCapability_SpotWBResultDispEnd, 0x01, kMode, {{0, false}})});
    IHvCapability* spot = world.ready(kHvClassCHvCapSpotWBMode);
    IHvCapability* area = world.ready(kHvClassCHvCapSpotWBChangeArea);
    IHvCapability* start = world.ready(kHvClassCHvCapSpotWBMeasure);
    IHvCapability* end = world.ready(kHvClassCHvCapSpotWBResultDispEnd);
    ASSERT_TRUE(spot != nullptr && area != nullptr && start != nullptr && end != nullptr);
    uint32_t value = 0;
    tagHvTROVPoint point {};
    vendortest::expectRefused({
        {spot, {hv::kCmdGet, hv::kDataUInt32Value, &value, hv::kErrDataType, 0x153239}},
        {spot, {hv::kCmdSet, hv::kDataPoint, &point, hv::kErrDataType, 0x153239}},
        {spot, {hv::kCmdGetDefault, hv::kDataPoint, &point, hv::kErrDataType, 0x153239}},
        {spot, {hv::kCmdStart, hv::kDataUInt32Ptr, &value, hv::kErrNotSupported, 0x153236}},
        {area, {hv::kCmdGet, hv::kDataPoint, &point, hv::kErrNotSupported, 0x153415}},
        {area, {hv::kCmdSet, hv::kDataUInt32Ptr, &value, hv::kErrDataType, 0x153418}},
        {start, {hv::kCmdStart, 0, nullptr, hv::kErrNotSupported, 0x1532BF}},
        {end, {hv::kCmdGet, hv::kDataUInt32Ptr, &value, hv::kErrNotSupported, 0x15349E}},
    });
    // A recording takes the mode's set away; an entry without get or set
    // leaves their refusals.
    world.sibling(kMovRec).change(1);
    vendortest::expectRefused(
        spot, {hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {1}), hv::kErrNotSupported, 0x153211});
    world.releaseAll();
    vendortest::useModelEntries({{kMode, hv::kOpSet}, {kHvTROVCapability_SpotWBChangeArea, hv::kOpGet}});
    spot = world.ready(kHvClassCHvCapSpotWBMode);
    area = world.ready(kHvClassCHvCapSpotWBChangeArea);
    ASSERT_TRUE(spot != nullptr && area != nullptr);
    vendortest::expectRefused(spot, {hv::kCmdGet, hv::kDataUInt32Ptr, &value, hv::kErrNotSupported, 0x1531FA});
    vendortest::expectRefused(spot, {hv::kCmdGetDefault, hv::kDataUInt32Ptr, &value, hv::kErrNotSupported, 0x15322E});
    vendortest::expectRefused(area, {hv::kCmdSet, hv::kDataPoint, &point, hv::kErrNotSupported, 0x1533FB});
}

// On the W 71 a warning read that fails with bit 0x200 set is the spot
// warning, not an error of the mode: its rules run, its error stays clear.
TEST(SpotWhiteBalanceAlone, TheSpotWarningIsNoErrorOfTheMode)
{
    FakeSource world;
    world.modelBit = 256;
    world.sibling(kHvTROVCapability_FlexibleProgram, 0);
    vendortest::useModelEntries({entryWatching(kMode, 0x16, kHvTROVCapability_FlexibleProgram, {{1, false}})});
    IHvCapability* spot = world.ready(kHvClassCHvCapSpotWBMode);
    ASSERT_NE(spot, nullptr);
    world.facade.warning = 0x200;
    world.facade.warningFails = true;
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_FlexibleProgram).change(1);
    EXPECT_TRUE(world.facade.called("GetWarningStatus"));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kMode}})) << "the rule ran";
    EXPECT_EQ(vendortest::errorOf(spot), (std::pair<int32_t, uint32_t> {hv::kErrNone, 0}));
    vendortest::clearModelEntries();
}

TEST(SpotWhiteBalanceAlone, NoConfigurationEntryFailsInitialise)
{
    FakeSource world;
    vendortest::useModelEntries({});
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapSpotWBMode.classId)));
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapSpotWBMeasure.classId)));
}

} // namespace
