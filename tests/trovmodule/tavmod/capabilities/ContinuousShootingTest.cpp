// The burst count: capped by its limit on read and write, read back after a
// write, and read-only during spot white balance or with the mirror up.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

constexpr uint32_t kCount = kHvTROVCapability_ContinuousShootingNum;

int32_t set(IHvCapability* c, uint32_t v)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{v}), nullptr);
}

uint32_t get(IHvCapability* c)
{
    uint32_t v = 0;
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    return v;
}

TEST(ContinuousShooting, ConfiguredLimitCapsReadsAndRefusesLargerWrites)
{
    FakeSource world;
    world.modelBit = 64;
    TrovCapabilityEntry entry;
    entry.capId = kCount;
    entry.defaultOperation = 0x16;
    vendortest::useModelEntries({entry});
    vendortest::useConfiguredRange(9, 1, 3);
    auto* count = world.create(kHvClassCHvCapContinuousShootingNum.classId);
    ASSERT_TRUE(world.initialize(count));
    world.facade.properties["DeviceContinuousShootingNum"].value = 50;
    EXPECT_EQ(get(count), 9u);
    world.facade.calls.clear();
    EXPECT_EQ(set(count, 10), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(count), hv::kErrRange);
    EXPECT_FALSE(world.facade.called("SetContinuousShootingNum"));
}

TEST(ContinuousShooting, CameraTakingAnotherCountIsReported)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    auto* count = world.create(kHvClassCHvCapContinuousShootingNum.classId);
    ASSERT_TRUE(world.initialize(count));
    EXPECT_EQ(set(count, 5), hv::kOpDone);
    EXPECT_TRUE(world.sink.events.empty());
    // A camera that keeps its own count: the count read back wins.
    world.facade.effects["SetContinuousShootingNum"] = {"DeviceContinuousShootingNum", 4};
    EXPECT_EQ(set(count, 8), hv::kOpDone);
    EXPECT_EQ(get(count), 4u);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kCount}}));

    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(set(count, 2), hv::kOpFailed);
    EXPECT_EQ(world.sink.events.back(), (Event{4, kCount}));
}

} // namespace
