// Automatic ISO: the shutter-time adjustment's range with and without the
// model layer's record, and movie automatic ISO's camera value and its
// read-only states.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;

class IsoControl : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                            kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
        vendortest::useModelEntries({{kHvTROVCapability_ISOAutoShutterTimeAutoValue, 0x06}});
    }
};

TEST_F(IsoControl, ShutterTimeAdjustmentRange)
{
    auto* c = make(kHvClassCHvCapISOAutoShutterTimeAutoValue);
    tagHvTROVRange range{};
    // Without the model layer's record the range is built in, but a read
    // cannot name the default.
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrConfig);
    world.releaseAll();

    vendortest::useConfiguredRange(3, -3, 1);
    c = make(kHvClassCHvCapISOAutoShutterTimeAutoValue);
    world.facade.properties["DeviceISOAutoShutterTimeAutoValue"].value = -3;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_EQ(range.ulSteps, 7u);
    EXPECT_EQ(range.ulValueIndex, 0u);
    EXPECT_EQ(range.ulDefaultIndex, 4u);
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{6}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceISOAutoShutterTimeAutoValue"].value, 3);
}

// Bounds the wrong way round would make the step count wrap to billions: the
// adjustment takes its built-in range, -2 to 2 in 5 steps, instead.
TEST_F(IsoControl, ShutterTimeAdjustmentRefusesAReversedRange)
{
    vendortest::useConfiguredRange(-3, 3, 0);
    auto* c = make(kHvClassCHvCapISOAutoShutterTimeAutoValue);
    world.facade.properties["DeviceISOAutoShutterTimeAutoValue"].value = 2;
    tagHvTROVRange range{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_EQ(range.ulSteps, 5u);
    EXPECT_EQ(range.lfLower, -2.0);
    EXPECT_EQ(range.lfUpper, 2.0);
    EXPECT_EQ(range.ulValueIndex, 4u);
}

TEST_F(IsoControl, MovieAutoIsoWhileRecordingOnlyInManual)
{
    world.facade.properties["DeviceMovieISOControl"].value = 2;
    auto* c = make(kHvClassCHvCapMovieISOControl);
    uint8_t on = 9;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataBoolPtr, &on, nullptr), hv::kOpDone);
    EXPECT_EQ(on, 0) << "only the camera's 1 is on";
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceMovieISOControl"].value, 1);

    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
    world.sibling(kHvTROVCapability_ExposureMode).change(3);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, nullptr, nullptr), hv::kOpDone);
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpFailed);
}

// On W 71 the movie switch watches the effect mode itself as well as through
// its exposure-mode part.
TEST_F(IsoControl, MovieSwitchWatchesTheEffectModeTwiceOnWSeventyOne)
{
    for (int32_t modelBit : {1, 256}) {
        SCOPED_TRACE(modelBit);
        world.modelBit = modelBit;
        world.sibling(kHvTROVCapability_EffectMode, 0);
        auto* c = make(kHvClassCHvCapMovieISOControl);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(world.sibling(kHvTROVCapability_EffectMode).subject.count(), modelBit == 256 ? 2u : 1u);
        world.releaseAll();
    }
}

// The shutter-time adjustment tells its own watchers of its first value, and a
// watcher's refusal fails its start.
TEST_F(IsoControl, ShutterTimeAdjustmentStartTellsItsWatchers)
{
    vendortest::useConfiguredRange(3, -3, 1);
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        IHvCapability* c = world.create(kHvClassCHvCapISOAutoShutterTimeAutoValue.classId);
        ASSERT_NE(c, nullptr);
        if (refuse) {
            vendortest::RefusingObserver refusing(c);
            EXPECT_FALSE(world.initialize(c));
        } else {
            vendortest::CountingObserver watcher(c);
            EXPECT_TRUE(world.initialize(c));
            EXPECT_EQ(watcher.calls, 1);
        }
        world.releaseAll();
    }
}

} // namespace
