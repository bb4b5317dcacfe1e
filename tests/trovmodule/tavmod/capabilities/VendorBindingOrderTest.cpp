// The order in which capabilities bind their siblings: a capability that
// fails on a missing sibling has not yet watched the ones bound after it.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "VendorProbes.h"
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

TEST_F(VendorBindingOrder, FrontCurtainListWatchesThePhotoShootingModeBeforeItsEventSink)
{
    world.withoutEventSink = true;
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    FakeSibling& photo = world.sibling(kHvTROVCapability_LiveViewPhotoShootingMode, 0);
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapElectronicFrontCurtainShutterEx.classId)));
    EXPECT_EQ(photo.subject.count(), 1u);
}

// The movie colour adjustment binds its sink before the mirror and the
// exposure lock; the still one starts with the spot state and never
// watches the exposure lock.
TEST_F(VendorBindingOrder, ColourAdjustmentsBindTheirOwnSiblingsInTheirOwnOrder)
{
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    FakeSibling& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    FakeSibling& mirror = world.sibling(kHvTROVCapability_MirrorUpStatus, 0);
    FakeSibling& lock = world.sibling(kHvTROVCapability_LockExposureEx, 0);
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapWBTuneColorAdjust.classId)));
    EXPECT_EQ(recording.subject.count(), 0u);

    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    world.withoutEventSink = true;
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapMovieWBTuneColorAdjust.classId)));
    EXPECT_EQ(mirror.subject.count(), 0u);
    EXPECT_EQ(lock.subject.count(), 0u);

    world.withoutEventSink = false;
    EXPECT_TRUE(world.initialize(world.create(kHvClassCHvCapWBTuneColorAdjust.classId)));
    EXPECT_EQ(mirror.subject.count(), 1u);
    EXPECT_EQ(lock.subject.count(), 0u);
}

// Classes that watch a further sibling beside the spot and recording
// states bind it before the event sink.
TEST(VendorBindingOrderRows, FurtherSiblingsAreWatchedBeforeTheEventSink)
{
    struct Case {
        const HvCapabilityIdentity& row;
        uint32_t further;
    };
    const Case cases[] = {
        {kHvClassCHvCapMovieNoiseReductionHighISO, kHvTROVCapability_MovieLogOutput},
        {kHvClassCHvCapMovieAutoDistortion, kHvTROVCapability_LensInfo},
        {kHvClassCHvCapMovieLogSetting, kHvTROVCapability_HDMIOutputDataDepth},
        {kHvClassCHvCapExtendedShutterSpeedsManual, kHvTROVCapability_MirrorUpStatus},
        {kHvClassCHvCapAutoDistortion, kHvTROVCapability_LensInfo},
    };
    for (const Case& c : cases) {
        vendortest::FakeSource source;
        source.withoutEventSink = true;
        source.sibling(kHvTROVCapability_SpotWBMode, 0);
        source.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        FakeSibling& further = source.sibling(c.further, 0);
        EXPECT_FALSE(source.initialize(source.create(c.row.classId)));
        EXPECT_EQ(further.subject.count(), 1u) << c.row.classId;
        source.releaseAll();
    }
}

// The HDR exposure and smoothing take no notice of the shooting mode or
// the mirror, which only the HDR mode's rule reads.
TEST_F(VendorBindingOrder, HdrExposureAndSmoothingIgnoreTheModeOnlyTriggers)
{
    for (uint32_t id : {kHvTROVCapability_CompressionLevel, kHvTROVCapability_EnableBracketing,
             kHvTROVCapability_LiveViewStatus, kHvTROVCapability_LiveViewSelector, kHvTROVCapability_SpotWBMode,
             kHvTROVCapability_ExposureMode}) {
        world.sibling(id, 0);
    }
    for (const HvCapabilityIdentity* row : {&kHvClassCHvCapHDRExposure, &kHvClassCHvCapHDRSmoothing}) {
        IHvCapability* c = make(*row);
        ASSERT_NE(c, nullptr);
        IHvIDObserver* observer = vendortest::observerOf(c);
        ASSERT_NE(observer, nullptr);
        world.siblings[kHvTROVCapability_SpotWBMode]->value = 1; // not told yet
        world.sink.events.clear();
        EXPECT_TRUE(observer->UpdateObserver(kHvTROVCapability_ShootingMode, 1));
        EXPECT_TRUE(observer->UpdateObserver(kHvTROVCapability_MirrorUpStatus, 1));
        EXPECT_TRUE(world.sink.events.empty()) << row->classId;
        EXPECT_TRUE(observer->UpdateObserver(kHvTROVCapability_SpotWBMode, 1));
        EXPECT_EQ(world.sink.events, (std::vector<vendortest::Event>{{267, row->capabilityId}}));
        world.siblings[kHvTROVCapability_SpotWBMode]->value = 0;
    }
}

} // namespace
