// Display status: the level angle's packed values, the monitor-off list,
// command and refresh, and the view mode's list changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "../../common/LogCapture.h"
#include "DisplayStatus.h"
#include "HvModuleLog.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "ConfiguredEntry.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// The upper half is a signed whole number and the lower half holds the decimal digits after the
// point. 0x000C0019 is 12 and 25, hence 12.25, and 0x0000000A is 0 and 10, hence 0.1. The fraction
// is added even below zero: 0xFFF40005 is -12 plus 0.5, or -11.5. With all bits set the result is
// exactly -1.0, so there the lower half adds nothing.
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

// Installs entries for the three capabilities before any of them is made. The last test replaces
// them with one entry of its own that carries rules.
class DisplayStatus : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvTROVCapability_AngleLevel, 0x12},
            {kHvTROVCapability_ChangeMonitorOffStatus, 0x1E}, {kHvClassCHvCapViewmode.capabilityId, 0x1E}});
    }
};

// The camera value is put in after the capability has started, so 12.25 can only come from a read
// made by the get itself.
TEST_F(DisplayStatus, LevelIsReadOnEveryGet)
{
    auto* c = make(kHvClassCHvCapAngleLevel);
    ASSERT_NE(c, nullptr);
    world.facade.properties["DeviceAngleLevel"].value = 0x000C0019;
    double angle = 0;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataDoublePtr, &angle, nullptr), hv::kOpDone);
    EXPECT_DOUBLE_EQ(angle, 12.25);
}

// The camera starts in state 5, which is not in the list of 0 and 1, so the value falls back to 0.
// SetValue then acts as a refresh: it reads the camera again and tells of a change only if the
// state differs from the one held.
TEST_F(DisplayStatus, MonitorOffListCommandAndRefresh)
{
    const uint32_t id = kHvTROVCapability_ChangeMonitorOffStatus;
    auto& camera = world.facade.properties["DeviceChangeMonitorOffStatus"];
    camera.value = 5;
    auto* c = make(kHvClassCHvCapChangeMonitorOffStatus);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(vendortest::listOf(c), (std::vector<uint32_t> {0, 1}));
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 0u) << "an unknown state reads as not forced off";

    // Changed after the start and still found in the command, so the identifier is fetched when
    // the command is sent and not kept from the start.
    world.spareId = 9;
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["ChangeMonitorOff"].dwParam1, 1u);
    EXPECT_EQ(world.facade.lastCommands["ChangeMonitorOff"].ulItemID, 9u) << "the owner's third identifier";

    // Attached after the set, with the events cleared, so that the counts below cover the
    // refreshes alone.
    vendortest::CountingObserver watcher(c);
    world.sink.events.clear();
    // The accepted set left 1 as the held state, so a camera that reports 1 is no change. The
    // watcher count of 1 further down also proves that this refresh stayed silent.
    camera.value = 1;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0)) << "unchanged: nothing told";
    camera.value = 0;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, id}}));
    // A refresh that cannot read the camera returns false.
    world.facade.failures["GetChangeMonitorOffStatus"] = hv::kErrDeviceGone;
    EXPECT_FALSE(vendortest::enumOf(c)->SetValue(0));
}

// The monitor-off state traces its read, its command and its refresh, and
// the view mode its value.
TEST_F(DisplayStatus, MonitorOffAndViewModeTraceTheirValues)
{
    auto& camera = world.facade.properties["DeviceChangeMonitorOffStatus"];
    camera.value = 5;
    // With 5 as the third of three entries the trace shows index 2 and count 3.
    camera.enumValues = {0, 1, 5};
    world.facade.properties["DeviceViewmode"] = {1, 0, 0, 0, {0, 1}, true};
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapChangeMonitorOffStatus);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " GetMonitorOffStatus m_ulValue = 5, m_ulCurrentIndex = 2, lEnumCount = 3"))
        << "the index before the fallback to 0";
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpDone);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " ChangeMonitorOff m_ulSetValue = 1"));
    // The failed command for 0 must leave the held state at 1, which the refresh below confirms by
    // tracing ulOldValue = 1.
    world.facade.failures["ChangeMonitorOff"] = hv::kErrDeviceGone;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(0), nullptr), hv::kOpFailed);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " ChangeMonitorOff error = " + std::to_string(hv::kErrDeviceGone)));
    camera.value = 1;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " GetMonitorOffStatus m_ulValue = 1, ulOldValue = 1"));
    ASSERT_NE(make(kHvClassCHvCapViewmode), nullptr);
    hvlog::setOutput(nullptr, nullptr);
    // The class name and the number after SetupEnumData are matched by pattern, so only the level,
    // the wording and the value are fixed.
    const std::regex viewmodeTrace("^1 2 \\S+ SetupEnumData [0-9]+ m_ulValue = 1$");
    EXPECT_TRUE(std::any_of(logcapture::lines().begin(), logcapture::lines().end(),
        [&](const std::string& line) { return std::regex_match(line, viewmodeTrace); }));
}

// The list grows from two entries to three between the start and the refresh, and this is told
// once, as event 4 and not as the 6 of a changed value.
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

// The view mode reads the camera again only for a rule that changes its
// list: a value naming no new list leaves it be until one did, and a
// change that no list rule watches never rereads it.
TEST_F(DisplayStatus, ViewModeRereadsForAListRuleOnly)
{
    const uint32_t id = kHvClassCHvCapViewmode.capabilityId;
    auto& watched = world.sibling(kHvTROVCapability_LiveViewStatus, 0);
    auto& spot = world.sibling(kHvTROVCapability_SpotWBMode, 0);
    TrovCapabilityEntry entry
        = vendortest::entryWatching(id, 0x0E, kHvTROVCapability_LiveViewStatus, {}, {{3, true}});
    // A second rule that only withdraws the set, to show that a rule without a list causes no
    // reread.
    entry.observerRules.push_back(vendortest::setRule(kHvTROVCapability_SpotWBMode, {{1, false}}));
    vendortest::useModelEntries({entry});
    world.facade.properties["DeviceViewmode"].enumValues = {0, 1};
    auto* c = make(kHvClassCHvCapViewmode);
    ASSERT_NE(c, nullptr);
    const struct {
        vendortest::FakeSibling* sibling;
        uint32_t value;
        // The order of the steps matters, as each builds on the one before. Value 4 names no list
        // and none was in force, so nothing is read. Value 3 names one and the camera is read. The
        // last step, 0, names none again but follows the 3, so one more read is due to leave that
        // list. Both spot white balance steps, 1 and 0, read nothing.
        bool reread;
    } cases[] = {{&watched, 4, false}, {&spot, 1, false}, {&watched, 3, true}, {&spot, 0, false},
        {&watched, 0, true}};
    for (const auto& each : cases) {
        // Cleared at each step, or a read from an earlier one would count for all that follow.
        world.facade.calls.clear();
        each.sibling->change(each.value);
        EXPECT_EQ(world.facade.called("GetViewmode"), each.reread) << each.value;
    }
}

} // namespace
