// A refresh of the wireless mode judges the spot measurement and the movie
// live view as its last notification left them; the multiple-flash mode
// reads them again.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

class WirelessRefresh : public vendortest::WorldTest {};

TEST_F(WirelessRefresh, OnlyTheMultipleFlashModeReadsItsWatchesAgain)
{
    for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_LiveViewStatus,
             kHvTROVCapability_LiveViewSelector}) {
        world.sibling(id, 0);
    }
    world.facade.properties["DeviceXFWirelessMode"].enumValues = {0, 1, 2};
    world.facade.properties["DeviceXFWirelessMode"].value = 1;
    world.facade.properties["DeviceXFWirelessMultipleFlashMode"].enumValues = {0, 1};
    world.facade.properties["DeviceXFWirelessMultipleFlashMode"].value = 1;
    IHvCapability* mode = make(kHvClassCHvCapXFWirelessMode);
    IHvCapability* flashes = make(kHvClassCHvCapXFWirelessMultipleFlashMode);
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(flashes, nullptr);
    ASSERT_NE(vendortest::operationsOf(mode) & hv::kOpSet, 0u);
    ASSERT_NE(vendortest::operationsOf(flashes) & hv::kOpSet, 0u);

    world.siblings[kHvTROVCapability_SpotWBMode]->value = 1; // not told yet
    EXPECT_TRUE(vendortest::integerOf(mode)->SetValue(0));
    EXPECT_TRUE(vendortest::integerOf(flashes)->SetValue(0));
    EXPECT_NE(vendortest::operationsOf(mode) & hv::kOpSet, 0u);
    EXPECT_EQ(vendortest::operationsOf(flashes) & hv::kOpSet, 0u);
}

} // namespace
