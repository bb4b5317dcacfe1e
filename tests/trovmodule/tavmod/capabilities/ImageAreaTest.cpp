// The image area: the configured list less the areas a combination
// condition rules out, the camera value or the default, events sent also
// while initialising, and a missing list.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

constexpr uint32_t kId = kHvTROVCapability_CCDDataMode;

class ImageArea : public vendortest::WorldTest {
protected:
    // Area 2 is ruled out while the lens type is 1; a change of the lens
    // type rebuilds the list.
    void useEntry()
    {
        TrovCapabilityEntry entry = vendortest::modelEntry(kId);
        entry.defaultOperation = 0x1E;
        TrovCombineRule rule;
        rule.capIds = {kHvTROVCapability_LensType, kId};
        rule.applicable = true;
        rule.enumChange = true;
        rule.enumChangeMap = {{{1, 2}, false}};
        entry.combineRules = {rule};
        entry.observerRules = {{kHvTROVCapability_LensType, true, true, false, {}, {}}};
        vendortest::useModelEntries({entry});
    }
    vendortest::Property& camera() { return world.facade.properties["DeviceCCDDataMode"]; }
};

TEST_F(ImageArea, RuledOutAreasLeaveTheListAndTheDefaultStaysInside)
{
    useEntry();
    vendortest::useConfiguredList(kId, {0, 1, 2, 3}, 2);
    auto& lens = world.sibling(kHvTROVCapability_LensType, 1);
    camera().value = 2; // an area the list no longer has
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapCCDDataMode);
    hvlog::setOutput(nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    // Each configured area is traced, a ruled-out one once more.
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " CCDD Data Mode val = 3"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Removed CCDD Data Mode val = 2"));
    EXPECT_FALSE(logcapture::loggedAt("1 2 ", " Removed CCDD Data Mode val = 3"));
    uint32_t index = 9;
    EXPECT_EQ(vendortest::listOf(c, &index), (std::vector<uint32_t> {0, 1, 3}));
    EXPECT_EQ(index, 0u) << "the default was ruled out: the first area";

    camera().value = 3;
    world.sink.events.clear();
    lens.change(0);
    EXPECT_EQ(vendortest::listOf(c, &index), (std::vector<uint32_t> {0, 1, 2, 3}));
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kId}}));

    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {2}), nullptr),
        hv::kOpDone);
    EXPECT_EQ(camera().value, 2);
}

TEST_F(ImageArea, UnlistedCameraValueTakesTheDefault)
{
    useEntry();
    vendortest::useConfiguredList(kId, {0, 1, 2, 3}, 1);
    world.sibling(kHvTROVCapability_LensType, 0);
    camera().value = 7;
    auto* c = make(kHvClassCHvCapCCDDataMode);
    ASSERT_NE(c, nullptr);
    uint32_t index = 9;
    vendortest::listOf(c, &index);
    EXPECT_EQ(index, 1u);
}

TEST_F(ImageArea, WithoutAConfiguredListItDoesNotInitialise)
{
    useEntry();
    world.sibling(kHvTROVCapability_LensType, 0);
    auto* c = world.create(kHvClassCHvCapCCDDataMode.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), 6);
}

} // namespace
