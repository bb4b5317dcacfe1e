// HDR settings lose their set in the camera states that exclude HDR: a
// bracketing the camera runs, RAW quality, spot white balance, an exposure
// mode above M, movie live view; the mode also in special release modes.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

// Reads the set bit from freshly fetched info, so a call before and after a sibling's change shows
// the effect of that change.
bool settable(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    EXPECT_TRUE(c->GetInfo(&info));
    return (info.ulOperations & hv::kOpSet) != 0;
}

TEST(HighDynamicRange, StatesThatExcludeHdrTakeTheSetAway)
{
    FakeSource world;
    // The siblings are in place before the two capabilities initialise. Compression starts at 2,
    // which permits the set, and the others start at zero.
    world.sibling(kHvTROVCapability_CompressionLevel, 2);
    world.sibling(kHvTROVCapability_EnableBracketing, 0);
    world.sibling(kHvTROVCapability_LiveViewStatus, 0);
    world.sibling(kHvTROVCapability_LiveViewSelector, 0);
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    world.sibling(kHvTROVCapability_ShootingMode, 0);
    world.sibling(kHvTROVCapability_ExposureMode, 0);
    world.facade.properties["DeviceHDRMode"].value = 1;
    auto* mode = world.create(kHvClassCHvCapHDRMode.classId);
    auto* smoothing = world.create(kHvClassCHvCapHDRSmoothing.classId);
    ASSERT_TRUE(world.initialize(mode));
    ASSERT_TRUE(world.initialize(smoothing));
    // 9 differs from the camera's 1, so the get must really have written the value.
    uint32_t value = 9;
    EXPECT_EQ(mode->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(settable(mode));
    EXPECT_TRUE(settable(smoothing));

    struct Case {
        uint32_t capabilityId;
        uint32_t value;
        // Tells whether the state also takes the set from the smoothing. It is false for shooting
        // mode 242 alone, where the mode loses its set and the smoothing keeps it.
        bool smoothingToo;
    };
    const Case cases[] = {
        {kHvTROVCapability_CompressionLevel, 7, true},
        {kHvTROVCapability_CompressionLevel, 13, true},
        {kHvTROVCapability_SpotWBMode, 1, true},
        {kHvTROVCapability_ExposureMode, 5, true},
        {kHvTROVCapability_ShootingMode, 242, false},
    };
    for (const Case& c : cases) {
        auto& sibling = world.sibling(c.capabilityId);
        // The old value is put back at the end of each round, so no two excluding states overlap.
        // Compression, for example, goes 2, 7, 2 and then 2, 13, 2.
        const uint32_t before = sibling.value;
        // Without this, an event from an earlier round could satisfy the search below. The search
        // looks for one event and lets others come along, since both capabilities live in the same
        // world.
        world.sink.events.clear();
        sibling.change(c.value);
        EXPECT_FALSE(settable(mode)) << std::hex << c.capabilityId << " " << c.value;
        EXPECT_EQ(settable(smoothing), !c.smoothingToo) << std::hex << c.capabilityId << " " << c.value;
        EXPECT_NE(std::find(world.sink.events.begin(), world.sink.events.end(), Event {267, kHvTROVCapability_HDRMode}),
            world.sink.events.end());
        sibling.change(before);
        EXPECT_TRUE(settable(mode));
    }
    // The camera's own bracketing flag, not the setting's value, counts.
    auto& bracketing = world.sibling(kHvTROVCapability_EnableBracketing);
    bracketing.change(1);
    EXPECT_TRUE(settable(mode));
    // The value is already 1 and is sent as 1 again, so the flag is the sole difference between
    // the step that keeps the set and the one that loses it.
    bracketing.deviceFlag = true;
    bracketing.change(1);
    EXPECT_FALSE(settable(mode));
    EXPECT_FALSE(settable(smoothing));
}

} // namespace
