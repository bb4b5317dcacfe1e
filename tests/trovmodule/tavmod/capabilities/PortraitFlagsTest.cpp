// The portrait settings decide their set bit by the camera's get/set byte
// of the read a list rule has just made, not of the read before it.
#include <gtest/gtest.h>

#include "ConfiguredEntry.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

// Checks that the set bit follows the camera's current get/set byte. Each capability is built
// while the fake camera reports one byte; the byte is then swapped and the live view status moved,
// which makes the list rule read again. The operations are compared before and after.
class PortraitFlags : public vendortest::WorldTest {};

TEST_F(PortraitFlags, AListRuleJudgesTheSetBitByTheNewRead)
{
    struct Case {
        const HvCapabilityIdentity& row;
        const char* property;
        uint8_t before;
        uint8_t after;
        bool settable;
    };
    const Case cases[] = {
        {kHvClassCHvCapSkinToneBalance, "DeviceSkinToneBalance", 1, 0, false},
        {kHvClassCHvCapMovieSkinToneBalance, "DeviceMovieSkinToneBalance", 1, 0, false},
        {kHvClassCHvCapSkinSoftening, "DeviceSkinSoftening", 0, 1, true},
    };
    auto& watched = world.sibling(kHvTROVCapability_LiveViewStatus, 0);
    for (const Case& c : cases) {
        vendortest::useModelEntries(
            {vendortest::entryWatching(c.row.capabilityId, 0x0E, kHvTROVCapability_LiveViewStatus, {}, {{3, true}})});
        world.facade.properties[c.property].enumValues = {0, 2, 3};
        world.facade.getSetBytes[c.property] = c.before;
        IHvCapability* capability = make(c.row);
        ASSERT_NE(capability, nullptr) << c.property;
        EXPECT_EQ((vendortest::operationsOf(capability) & hv::kOpSet) != 0, c.before == 1) << c.property;
        world.facade.getSetBytes[c.property] = c.after;
        watched.change(3);
        // The rule answers true for 3 in every row, so only the byte decides: skin tone went from
        // 1 to 0 and loses its set.
        EXPECT_EQ((vendortest::operationsOf(capability) & hv::kOpSet) != 0, c.settable) << c.property;
        // All rows share this sibling, so it returns to 0 and the next row's 3 is a change again.
        watched.change(0);
    }
}

} // namespace
