// The order in which capabilities bind their siblings: a capability that
// fails on a missing sibling has not yet watched the ones bound after it.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "VendorWorldTest.h"

using vendortest::FakeSibling;

namespace {

class VendorBindingOrder : public vendortest::WorldTest {};

TEST_F(VendorBindingOrder, StillPresetProtectionBindsTheSpotStateFirst)
{
    // Without the spot state the still protection stops before it watches
    // the recording state; the movie protection watches recording first.
    FakeSibling& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    world.sibling(kHvTROVCapability_ExposureMode, 0);
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapWBPresetProtect1.classId)));
    EXPECT_EQ(recording.subject.count(), 0u);
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapMovieWBPresetProtect1.classId)));
    EXPECT_EQ(recording.subject.count(), 1u);
}

TEST_F(VendorBindingOrder, MovieShutterSpeedWatchesTheEffectModeAfterItsEventSink)
{
    world.modelBit = 256;
    world.withoutEventSink = true;
    FakeSibling& effect = world.sibling(kHvTROVCapability_EffectMode, 0);
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapMovieShutterSpeed.classId)));
    EXPECT_EQ(effect.subject.count(), 0u);
}

} // namespace
