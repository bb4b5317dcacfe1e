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

// Shared by both tests as the capability id: it goes into the model-layer entry and is the second
// half of the events they expect.
constexpr uint32_t kCount = kHvTROVCapability_ContinuousShootingNum;

// The number itself travels in the pointer argument, not the address of a variable, because
// kDataUInt32Value carries its value inline. The result is handed back unchecked, so a test can
// expect either kOpDone or kOpFailed.
int32_t set(IHvCapability* c, uint32_t v)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {v}), nullptr);
}

// Unlike the set, a read needs the address of a variable to fill. A read that fails is reported
// here and the test goes on, with 0 as the result unless the capability wrote something.
uint32_t get(IHvCapability* c)
{
    uint32_t v = 0;
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    return v;
}

// The camera holds 50 while the configured range ends at 9, so the read shows 9. A write of 10 is
// one past that limit and has to fail with a range error before any camera command goes out.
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
    // Emptied after the read, so that the check for SetContinuousShootingNum covers the refused
    // write alone.
    world.facade.calls.clear();
    EXPECT_EQ(set(count, 10), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(count), hv::kErrRange);
    EXPECT_FALSE(world.facade.called("SetContinuousShootingNum"));
}

// An event is due only when the count read back differs from the one asked for: 5 stays 5 and
// tells nothing, while 8 comes back as 4 and raises event 6.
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
    // The whole list is compared, so a second event for the same write would fail here too.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kCount}}));

    // Spot white balance going to 1 withdraws the set. Even 2, a count well below those accepted
    // above, is now refused, and the last event is the 4 that announces the change.
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(set(count, 2), hv::kOpFailed);
    EXPECT_EQ(world.sink.events.back(), (Event {4, kCount}));
}

} // namespace

namespace {

// Reads the limit as a range record, whose value and default are indexes and not shot counts. The
// record starts zeroed, so a failed read does not leave stray numbers in it.
tagHvTROVRange limitOf(IHvCapability* c)
{
    tagHvTROVRange r {};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpDone);
    return r;
}

// Starts the limit with its three siblings in place, a configured bound of 100 and a camera at 40
// whose default of 250 lies beyond that bound. Events raised by the start are dropped, so each
// test sees only what it causes itself.
class ShootingLimit : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_CompressionLevel, 2);
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        vendortest::useConfiguredRange(100, 1, 250);
        world.facade.properties["DeviceShootingLimit"].value = 40;
        world.facade.properties["DeviceShootingLimit"].defaultValue = 250;
        limit = world.create(kHvClassCHvCapShootingLimit.classId);
        ASSERT_TRUE(world.initialize(limit));
        world.sink.events.clear();
    }

    FakeSource world;
    IHvCapability* limit = nullptr;
};

// Indexes count from a lowest value of 1 in steps of 1, so the bound of 100 is index 99. The
// default of 250 and a camera value of 500 are both cut to 100 and show as 99.
TEST_F(ShootingLimit, ValuesAndDefaultStayWithinTheConfiguredBound)
{
    tagHvTROVRange r = limitOf(limit);
    EXPECT_EQ(r.ulSteps, 100u);
    EXPECT_DOUBLE_EQ(r.lfUpper, 100.0);
    EXPECT_EQ(r.ulDefaultIndex, 99u) << "a default of 250 shows as the bound";
    world.facade.properties["DeviceShootingLimit"].value = 500;
    EXPECT_EQ(limitOf(limit).ulValueIndex, 99u);
}

// The first quality change finds the camera still at 40 and stays silent. Before the second the
// camera drops to 20, and that change raises event 4.
TEST_F(ShootingLimit, ImageQualityChangesAreReportedOnlyWhenTheyMatter)
{
    world.sibling(kHvTROVCapability_CompressionLevel).change(3);
    EXPECT_TRUE(world.sink.events.empty());
    world.facade.properties["DeviceShootingLimit"].value = 20;
    world.sibling(kHvTROVCapability_CompressionLevel).change(7);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_ShootingLimit}}));
}

TEST_F(ShootingLimit, RecordingOrSpotWhiteBalanceMakeItReadOnly)
{
    const uint32_t step = 5;
    // The set takes an index into the range: 5 stands for 1 + 5 * 1, so the camera receives 6.
    EXPECT_EQ(limit->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {step}), nullptr),
        hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceShootingLimit"].value, 6);
    for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode}) {
        world.sibling(id).change(1);
        EXPECT_EQ(
            limit->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {step}), nullptr),
            hv::kOpFailed)
            << std::hex << id;
        // Back to 0 before the next pass, so that the second refusal comes from spot white balance
        // alone and not from recording left on.
        world.sibling(id).change(0);
    }
}

} // namespace
