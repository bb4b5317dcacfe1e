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

TEST(SpotWhiteBalanceAlone, NoConfigurationEntryFailsInitialise)
{
    FakeSource world;
    vendortest::useModelEntries({});
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapSpotWBMode.classId)));
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapSpotWBMeasure.classId)));
}

} // namespace
