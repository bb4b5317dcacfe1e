// The spot white-balance area: each set sends the point unchanged, only a
// set of a point is served, and the configured rule's change of the set is
// told with event 267.
#include <gtest/gtest.h>

#include "ConfiguredEntry.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

constexpr uint32_t kArea = kHvTROVCapability_SpotWBChangeArea;

class SpotWBArea : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        vendortest::useModelEntries({vendortest::entryWatching(kArea, 0x4, kHvTROVCapability_SpotWBMode, {{0, false}})});
    }
};

TEST_F(SpotWBArea, SendsThePointWhileTheRuleAllows)
{
    auto* area = make(kHvClassCHvCapSpotWBChangeArea);
    tagHvTROVPoint point {-40, 25};
    EXPECT_EQ(area->Operation(hv::kCmdSet, hv::kDataPoint, &point, nullptr), hv::kOpFailed) << "spot mode off";
    EXPECT_EQ(vendortest::errorKind(area), hv::kErrNotSupported);
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kArea}}));
    ASSERT_EQ(area->Operation(hv::kCmdSet, hv::kDataPoint, &point, nullptr), hv::kOpDone);
    const DevCommand& sent = world.facade.lastCommands["ChangeSpotWBArea"];
    EXPECT_EQ(static_cast<int32_t>(sent.dwParam1), -40);
    EXPECT_EQ(static_cast<int32_t>(sent.dwParam2), 25);

    EXPECT_EQ(area->Operation(hv::kCmdGet, hv::kDataPoint, &point, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(area), hv::kErrNotSupported);
    EXPECT_EQ(area->Operation(hv::kCmdSet, hv::kDataUInt32Ptr, &point, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(area), hv::kErrDataType);
}

} // namespace
