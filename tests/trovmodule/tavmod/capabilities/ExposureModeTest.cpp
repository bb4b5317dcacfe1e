// The exposure mode: its list from the configuration, narrowed during spot
// white balance; A set again goes through M; the lock and the recording
// decide its set; a camera mode outside the list falls back.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;
using vendortest::listOf;

constexpr uint32_t kMode = kHvTROVCapability_ExposureMode;

int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
}

class ExposureMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // P, A, S, M, scene 14 (not offered while spot white balance runs).
        vendortest::useConfiguredPairs(kMode, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {14, 0}}, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_LockCamera, 1);
        world.facade.properties["DeviceExposureMode"].value = 1;
        mode = world.create(kHvClassCHvCapExposureMode.classId);
        ASSERT_TRUE(world.initialize(mode));
        world.sink.events.clear();
    }

    FakeSource world;
    IHvCapability* mode = nullptr;
};

TEST_F(ExposureMode, SettingAAgainGoesThroughM)
{
    uint32_t index = 9;
    EXPECT_EQ(listOf(mode, &index), (std::vector<uint32_t> {0, 1, 2, 3, 14}));
    EXPECT_EQ(index, 1u);
    world.facade.calls.clear();
    EXPECT_EQ(setIndex(mode, 1), hv::kOpDone);
    EXPECT_EQ(std::count(world.facade.calls.begin(), world.facade.calls.end(), "SetExposureMode"), 2);
    EXPECT_EQ(world.facade.properties["DeviceExposureMode"].value, 1);
    EXPECT_EQ(setIndex(mode, 3), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceExposureMode"].value, 3);
}

// The step through M answered with kind 112 counts as done: A is still
// written after it, so the camera does not stay in M.
TEST_F(ExposureMode, ABusyStepThroughMStillWritesA)
{
    world.facade.failOnce["SetExposureMode"] = hv::kErrBusy;
    world.facade.calls.clear();
    EXPECT_EQ(setIndex(mode, 1), hv::kOpDone);
    EXPECT_EQ(std::count(world.facade.calls.begin(), world.facade.calls.end(), "SetExposureMode"), 2);
    EXPECT_EQ(world.facade.lastCommands["SetExposureMode"].lValue, 1);
    uint32_t index = 9;
    listOf(mode, &index);
    EXPECT_EQ(index, 1u);
}

// A new mode answered with kind 112 is taken as set: it stays selected and
// the observers hear of it; any other failure restores the mode.
TEST_F(ExposureMode, ABusyWriteKeepsTheNewMode)
{
    vendortest::CountingObserver watcher(mode);
    world.facade.failOnce["SetExposureMode"] = hv::kErrBusy;
    world.facade.properties["DeviceExposureMode"].value = 7;
    uint32_t index = 9;
    EXPECT_EQ(setIndex(mode, 3), hv::kOpDone);
    EXPECT_EQ(watcher.calls, 1);
    // The camera answers an unlisted mode: the selection kept is the new one.
    listOf(mode, &index);
    EXPECT_EQ(index, 3u);
    world.facade.failOnce["SetExposureMode"] = hv::kErrUnexpected;
    EXPECT_EQ(setIndex(mode, 2), hv::kOpFailed);
    EXPECT_EQ(watcher.calls, 1);
    listOf(mode, &index);
    EXPECT_EQ(index, 3u);
}

TEST_F(ExposureMode, UnlistedCameraModeFallsBack)
{
    world.facade.properties["DeviceExposureMode"].value = 2;
    uint32_t index = 9;
    listOf(mode, &index);
    EXPECT_EQ(index, 2u);
    // Not listed: the previous mode stays.
    world.facade.properties["DeviceExposureMode"].value = 7;
    listOf(mode, &index);
    EXPECT_EQ(index, 2u);
}

TEST_F(ExposureMode, SpotWhiteBalanceNarrowsTheList)
{
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(listOf(mode), (std::vector<uint32_t> {0, 1, 2, 3}));
    EXPECT_NE(std::find(world.sink.events.begin(), world.sink.events.end(), Event {4, kMode}), world.sink.events.end());
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    EXPECT_EQ(listOf(mode).size(), 5u);
}

TEST_F(ExposureMode, LockAndRecordingDecideTheSet)
{
    world.sibling(kHvTROVCapability_LockCamera).change(0);
    EXPECT_EQ(setIndex(mode, 3), hv::kOpFailed);
    world.sibling(kHvTROVCapability_LockCamera).change(1);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(setIndex(mode, 3), hv::kOpFailed);
    EXPECT_NE(
        std::find(world.sink.events.begin(), world.sink.events.end(), Event {267, kMode}), world.sink.events.end());
}

TEST(ExposureModeAlone, UnlockedW80StaysSettable)
{
    FakeSource world;
    world.modelBit = 512;
    vendortest::useConfiguredPairs(kMode, {{0, 1}, {3, 1}}, 0);
    world.sibling(kHvTROVCapability_LockCamera, 0);
    auto* mode = world.create(kHvClassCHvCapExposureMode.classId);
    ASSERT_TRUE(world.initialize(mode));
    EXPECT_EQ(setIndex(mode, 1), hv::kOpDone);
}

// Without a configured list the mode cannot initialise; it stays attached to
// its siblings and must not break their notifications.
TEST(ExposureModeAlone, FailedModeDoesNotBreakItsSiblings)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    auto* mode = world.create(kHvClassCHvCapExposureMode.classId);
    EXPECT_FALSE(world.initialize(mode));
    EXPECT_EQ(vendortest::errorKind(mode), 6);
    EXPECT_TRUE(world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1));
}

} // namespace
