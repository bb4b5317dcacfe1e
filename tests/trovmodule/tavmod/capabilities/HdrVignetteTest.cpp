// HDR individual shots and movie vignette control: fallback codes and the
// read-only states each waits out.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// Asks for the capability info anew on each call, so the answer follows the sibling states at that
// moment. The set bit alone decides; the other operations are ignored.
bool settable(IHvCapability* c)
{
    tagHvTROVCapInfo info{};
    EXPECT_TRUE(c->GetInfo(&info));
    return (info.ulOperations & hv::kOpSet) != 0;
}

class HdrVignette : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                            kHvTROVCapability_LiveViewSelector, kHvTROVCapability_LiveViewStatus,
                            kHvTROVCapability_EnableBracketing, kHvTROVCapability_CompressionLevel,
                            kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
    }
};

TEST_F(HdrVignette, UnlistedValuesTakeTheClassFallback)
{
    for (const char* property : {"DeviceMovieVignetteControl", "DeviceHDRSaveIndividualImages"}) {
        auto& p = world.facade.properties[property];
        // Value 9 is in neither list, so both capabilities have to use their fallback. Since the
        // list is 0, 1, 2, an index equals the value it stands for.
        p.enumValues = {0, 1, 2};
        p.value = 9;
    }
    // Starting at 9, outside the list, shows that listOf filled the index in. The vignette falls
    // back to 2 and the individual shots to 0.
    uint32_t index = 9;
    vendortest::listOf(make(kHvClassCHvCapMovieVignetteControl), &index);
    EXPECT_EQ(index, 2u);
    vendortest::listOf(make(kHvClassCHvCapHDRSaveIndividualImages), &index);
    EXPECT_EQ(index, 0u);
    EXPECT_TRUE(world.sink.events.empty()) << "nothing to report at the start";
}

TEST_F(HdrVignette, IndividualShotsWaitForTheirStates)
{
    auto* c = make(kHvClassCHvCapHDRSaveIndividualImages);
    EXPECT_TRUE(settable(c));
    struct Case {
        uint32_t compression;
        bool settable;
    };
    // 7 and 13 are blocked, while their outer neighbours 6 and 14 are not, which pins both ends.
    // The last case leaves compression at 14, so it does not disturb the steps below.
    for (const Case& each : {Case{6, true}, Case{7, false}, Case{13, false}, Case{14, true}}) {
        world.sibling(kHvTROVCapability_CompressionLevel).change(each.compression);
        EXPECT_EQ(settable(c), each.settable) << "compression " << each.compression;
    }
    // Status and selector have to be 1 together to take the set away. Status 1 with selector 0
    // leaves it, and so does status 0 with selector 1, the pair that stays in place for the later
    // steps.
    world.sibling(kHvTROVCapability_LiveViewStatus).change(1);
    EXPECT_TRUE(settable(c)) << "a live view that is not the photo one";
    world.sibling(kHvTROVCapability_LiveViewSelector).change(1);
    EXPECT_FALSE(settable(c));
    world.sibling(kHvTROVCapability_LiveViewStatus).change(0);
    EXPECT_TRUE(settable(c));
    // The flag is in place before change() runs, so whatever the change sets off already finds it.
    world.sibling(kHvTROVCapability_EnableBracketing).deviceFlag = true;
    world.sibling(kHvTROVCapability_EnableBracketing).change(1);
    EXPECT_FALSE(settable(c));
    // Bracketing is undone first; otherwise it would still block the set and the exposure mode
    // check would prove nothing.
    world.sibling(kHvTROVCapability_EnableBracketing).deviceFlag = false;
    world.sibling(kHvTROVCapability_EnableBracketing).change(0);
    world.sibling(kHvTROVCapability_ExposureMode).change(4);
    EXPECT_FALSE(settable(c)) << "an exposure mode above M";
}

TEST_F(HdrVignette, VignetteWaitsForSpotAndRecording)
{
    auto* c = make(kHvClassCHvCapMovieVignetteControl);
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_FALSE(settable(c));
    // Dropping the events of the change to 1 leaves those of the return to 0, which must be
    // exactly one event for this capability.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    EXPECT_TRUE(settable(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_MovieVignetteControl}}));
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_FALSE(settable(c));
}

} // namespace
