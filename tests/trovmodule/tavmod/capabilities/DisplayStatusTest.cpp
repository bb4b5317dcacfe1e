// Display status: the level angle's packed values, the monitor-off list,
// command and refresh, and the view mode's list changes.
#include <gtest/gtest.h>

#include "DisplayStatus.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

TEST(AngleLevel, DecodesThePackedReading)
{
    const std::pair<uint32_t, double> cases[] = {
        {0x00050005, 5.5},
        {0x000C0019, 12.25},
        {0xFFF40005, -11.5},
        {0x000A0000, 10.0},
        {0x0000000A, 0.1},
        {0xFFFFFFFF, -1.0},
    };
    for (auto [packed, value] : cases) {
        EXPECT_DOUBLE_EQ(CHvCapAngleLevel::decode(packed), value) << std::hex << packed;
    }
}

class DisplayStatus : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvTROVCapability_AngleLevel, 0x12},
            {kHvTROVCapability_ChangeMonitorOffStatus, 0x1E}, {kHvClassCHvCapViewmode.capabilityId, 0x1E}});
    }
};

TEST_F(DisplayStatus, LevelIsReadOnEveryGet)
{
    auto* c = make(kHvClassCHvCapAngleLevel);
    ASSERT_NE(c, nullptr);
    world.facade.properties["DeviceAngleLevel"].value = 0x000C0019;
    double angle = 0;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataDoublePtr, &angle, nullptr), hv::kOpDone);
    EXPECT_DOUBLE_EQ(angle, 12.25);
}

TEST_F(DisplayStatus, MonitorOffListCommandAndRefresh)
{
    const uint32_t id = kHvTROVCapability_ChangeMonitorOffStatus;
    auto& camera = world.facade.properties["DeviceChangeMonitorOffStatus"];
    camera.value = 5;
    auto* c = make(kHvClassCHvCapChangeMonitorOffStatus);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(vendortest::listOf(c), (std::vector<uint32_t> {0, 1}));
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 0u) << "an unknown state reads as not forced off";

    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["ChangeMonitorOff"].dwParam1, 1u);

    vendortest::CountingObserver watcher(c);
    world.sink.events.clear();
    camera.value = 1;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0)) << "unchanged: nothing told";
    camera.value = 0;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, id}}));
    world.facade.failures["GetChangeMonitorOffStatus"] = hv::kErrDeviceGone;
    EXPECT_FALSE(vendortest::enumOf(c)->SetValue(0));
}

TEST_F(DisplayStatus, ViewModeListChangeIsEventFour)
{
    const uint32_t id = kHvClassCHvCapViewmode.capabilityId;
    auto& camera = world.facade.properties["DeviceViewmode"];
    camera.enumValues = {0, 1};
    auto* c = make(kHvClassCHvCapViewmode);
    ASSERT_NE(c, nullptr);
    world.sink.events.clear();
    camera.enumValues = {0, 1, 2};
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, id}}));
}

} // namespace
