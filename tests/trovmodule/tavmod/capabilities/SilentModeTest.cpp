// Silent mode: the camera's list and its fallbacks, refreshes, the rules of
// the built-in path and a set that tells the watchers twice.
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

constexpr uint32_t kId = kHvTROVCapability_SilentMode;

class SilentMode : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        world.facade.properties["DeviceSilentMode"] = camera;
    }
    vendortest::Property& property() { return world.facade.properties["DeviceSilentMode"]; }
    vendortest::Property camera {1, 0, 0, 0, {0, 1}, true};
};

TEST_F(SilentMode, BuiltInRulesAndRefreshes)
{
    auto& spot = world.sibling(kHvTROVCapability_SpotWBMode, 0);
    auto* c = make(kHvClassCHvCapSilentMode);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 1u);
    EXPECT_EQ(vendortest::operationsOf(c), 0xEu);

    // A spot measurement takes the set away (267); a new live-view
    // shooting mode reads the camera again (6 for a new code).
    world.sink.events.clear();
    spot.change(1);
    EXPECT_EQ(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    spot.change(0);
    property().value = 0;
    EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_LiveViewPhotoShootingMode, 1));
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kId}, {267, kId}, {6, kId}}));

    // Refreshes: a code the list lacks selects 0; a new list is 4; a camera
    // that cannot be read offers 0 alone.
    world.sink.events.clear();
    property().value = 7;
    property().enumValues = {2, 0, 1};
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(5));
    EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), 1u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kId}}));
    world.facade.failures["GetSilentMode"] = hv::kErrDeviceGone;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(vendortest::listOf(c), (std::vector<uint32_t> {0}));
}

TEST_F(SilentMode, SetTellsTheWatchersTwice)
{
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    auto* c = make(kHvClassCHvCapSilentMode);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(0), nullptr), hv::kOpDone);
    EXPECT_EQ(property().value, 0);
    EXPECT_EQ(watcher.calls, 2); // the write's own notification and the set's
    world.facade.failures["SetSilentMode"] = hv::kErrDeviceGone;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 0u);
    EXPECT_EQ(watcher.calls, 2);
}

TEST_F(SilentMode, ConfiguredRuleReadsAgainAndTellsTheWatchers)
{
    world.modelBit = 64;
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    TrovCapabilityEntry entry = vendortest::modelEntry(kId);
    entry.defaultOperation = 0xE;
    entry.observerRules.push_back({kHvTROVCapability_MovRecInCardStatus, true, true, true, {{1, false}}, {{1, true}}});
    vendortest::useModelEntries({entry});
    auto* c = make(kHvClassCHvCapSilentMode);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    property().value = 0;
    world.sink.events.clear();
    recording.change(1);
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 0u);
    EXPECT_EQ(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kId}, {6, kId}}));
}

using vendortest::RefusingObserver;

// Each list read traces the value taken; a built-in start whose watcher
// refuses the first value names the refusal.
TEST_F(SilentMode, TracesItsValueAndARefusedStart)
{
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    IHvCapability* c = world.create(kHvClassCHvCapSilentMode.classId);
    ASSERT_NE(c, nullptr);
    {
        RefusingObserver refusing(c);
        EXPECT_FALSE(world.initialize(c));
    }
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " SetupEnumData ") && logcapture::loggedAt("1 2 ", " m_ulValue = 1"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Initialize ") && logcapture::loggedAt("1 2 ", " Failed in NotifySubject"));
}

} // namespace

namespace {

// On built-in models its binding failures carry the generic capability unit.
TEST(SilentModeAlone, BuiltInBindingFailuresCarryTheGenericUnit)
{
    for (const bool missingSibling : {true, false}) {
        vendortest::FakeSource world;
        if (!missingSibling) {
            world.sibling(kHvTROVCapability_SpotWBMode, 0);
            world.withoutEventSink = true;
        }
        IHvCapability* c = world.create(kHvClassCHvCapSilentMode.classId);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(world.initialize(c));
        const auto [kind, code] = vendortest::errorOf(c);
        EXPECT_EQ(kind, hv::kErrUnexpected) << missingSibling;
        EXPECT_EQ(code >> 16, 0x11u) << std::hex << code;
        world.releaseAll();
    }
}

} // namespace
