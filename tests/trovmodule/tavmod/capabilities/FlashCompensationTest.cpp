// Flash status and flash compensations: the status mapping, bounds with and
// without the model layer, clamping, sixths of an EV both ways, the step
// count from the exposure-step setting and the built-in flash's set rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

IHvTransFloat* floatOf(IHvCapability* c)
{
    return vendortest::faceOf<IHvTransFloat>(c, hv::kIID_TransFloat);
}

tagHvTROVRange rangeOf(IHvCapability* c)
{
    tagHvTROVRange range {};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    return range;
}

class FlashCompensation : public vendortest::WorldTest {};

TEST_F(FlashCompensation, FlashStatusMapsTheFacadeNumbers)
{
    auto& camera = world.facade.properties["DeviceExtFlashStatus"];
    auto* c = make(kHvClassCHvCapExternalFlashStatus);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    const uint32_t expected[] = {2, 1, 0, 2, 1, 0};
    for (int32_t status = 0; status < 6; ++status) {
        camera.value = status;
        EXPECT_TRUE(vendortest::integerOf(c)->SetValue(99)) << status;
        EXPECT_EQ(vendortest::integerOf(c)->GetValue(), expected[status]) << status;
    }
    EXPECT_EQ(watcher.calls, 6) << "every refresh tells the watchers";
    camera.value = 6;
    EXPECT_FALSE(vendortest::integerOf(c)->SetValue(0));
    EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 0u);
}

TEST_F(FlashCompensation, ExternalCompensationBoundsAndClamping)
{
    const uint32_t id = kHvTROVCapability_ExternalFlashComp;
    vendortest::useModelEntries({{id, 0x16}});
    vendortest::useConfiguredRange(1, -3, 0, {id});
    auto* plain = make(kHvClassCHvCapExternalFlashComp);
    ASSERT_NE(plain, nullptr);
    tagHvTROVRange range = rangeOf(plain);
    EXPECT_EQ(range.lfUpper, 3.0);
    EXPECT_EQ(range.lfLower, -3.0);
    EXPECT_EQ(range.ulSteps, 0u);
    world.releaseAll();

    vendortest::useConfiguredRange(1, -3, 0);
    auto* c = make(kHvClassCHvCapExternalFlashComp);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(rangeOf(c).ulSteps, 13u);
    // A read is kept inside the bounds; a sibling's report is taken as it is.
    world.facade.properties["DeviceExternalFlashComp"].value = -24;
    EXPECT_EQ(rangeOf(c).ulValueIndex, 0u);
    EXPECT_EQ(floatOf(c)->GetValue(), -3.0);
    EXPECT_TRUE(floatOf(c)->SetDeviceValue(static_cast<uint32_t>(-27)));
    EXPECT_EQ(floatOf(c)->GetValue(), -4.5);
    EXPECT_FALSE(world.facade.called("SetExtFlashComp"));
}

// The configured operations offer the set: it changes the module's value
// and tells the watchers, and nothing reaches the camera.
TEST_F(FlashCompensation, ExternalCompensationIsSetInTheModuleOnly)
{
    const uint32_t id = kHvTROVCapability_ExternalFlashComp;
    vendortest::useModelEntries({{id, 0x16}});
    vendortest::useConfiguredRange(1, -3, 0);
    auto* c = make(kHvClassCHvCapExternalFlashComp);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(vendortest::operationsOf(c) & hv::kOpSet, hv::kOpSet);
    vendortest::CountingObserver watcher(c);
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {12}), nullptr),
        hv::kOpDone);
    EXPECT_EQ(floatOf(c)->GetValue(), 1.0);
    EXPECT_GE(watcher.calls, 1);
    EXPECT_FALSE(world.facade.called("SetExtFlashComp"));
}

// A configured entry with these operations whose one rule withholds the
// tested bit while the watched state is 1.
void useEntryHeldBy(uint32_t capabilityId, uint32_t operations, uint32_t watched)
{
    TrovCapabilityEntry entry = vendortest::modelEntry(capabilityId);
    entry.defaultOperation = operations;
    entry.observerRules = {{watched, true, false, true, {{1, false}}, {}}};
    vendortest::useModelEntries({entry});
}

// A change of the visibility alone is event 4 for the external compensation
// and no event for the internal one's get: event 267 tells of operations.
TEST_F(FlashCompensation, AVisibilityChangeAloneIsNoOperationsEvent)
{
    world.modelBit = 64;
    vendortest::useConfiguredRange(1, -3, 0);
    auto& held = world.sibling(kHvTROVCapability_SpotWBMode, 0);
    // Without the get bit its rule, which tests that bit, turns the visibility alone.
    useEntryHeldBy(kHvTROVCapability_ExternalFlashComp, 0x14, kHvTROVCapability_SpotWBMode);
    auto* external = make(kHvClassCHvCapExternalFlashComp);
    ASSERT_NE(external, nullptr);
    world.sink.events.clear();
    held.change(1);
    EXPECT_EQ(vendortest::operationsOf(external), 0x14u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_ExternalFlashComp}}));
    world.releaseAll();

    held.value = 1;
    useEntryHeldBy(kHvTROVCapability_InternalFlashComp, 0x16, kHvTROVCapability_SpotWBMode);
    auto& camera = world.facade.properties["DeviceInternalFlashComp"];
    camera.settable = false;
    auto* internal = make(kHvClassCHvCapInternalFlashComp);
    ASSERT_NE(internal, nullptr);
    rangeOf(internal);
    // Settable again: the rule still withholds the set, only the visibility turns.
    camera.settable = true;
    world.sink.events.clear();
    rangeOf(internal);
    EXPECT_EQ(vendortest::operationsOf(internal) & hv::kOpSet, 0u);
    EXPECT_TRUE(world.sink.events.empty());
}

TEST_F(FlashCompensation, InternalCompensationStepsAndCodes)
{
    vendortest::useConfiguredRange(1, -3, 0, {}, 3);
    auto& interval = world.sibling(kHvTROVCapability_ExpCompInterval, 0);
    auto& camera = world.facade.properties["DeviceInternalFlashComp"];
    camera.value = -20;
    auto* c = make(kHvClassCHvCapInternalFlashComp);
    ASSERT_NE(c, nullptr);
    tagHvTROVRange range = rangeOf(c);
    EXPECT_EQ(range.ulValueIndex, 0u);
    EXPECT_EQ(floatOf(c)->GetValue(), -3.0) << "clamped to the lower bound";
    EXPECT_EQ(range.ulSteps, 13u);

    // Index 9 of 13 thirds is 0 EV, index 1 is -2 2/3 EV (-16 sixths).
    for (auto [index, code] : {std::pair {9u, 0}, std::pair {1u, -16}}) {
        ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr),
            hv::kOpDone);
        EXPECT_EQ(camera.value, code) << index;
    }

    // Halves and whole steps; the client hears of a new count (4) only when asked.
    world.sink.events.clear();
    interval.change(1);
    EXPECT_EQ(rangeOf(c).ulSteps, 9u);
    interval.change(2);
    EXPECT_EQ(rangeOf(c).ulSteps, 5u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_InternalFlashComp},
                                     {4, kHvTROVCapability_InternalFlashComp}}));
    void* p = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_IDObserver, &p), hv::kHvOk);
    auto* observer = static_cast<IHvIDObserver*>(p);
    interval.value = 0;
    world.sink.events.clear();
    EXPECT_TRUE(observer->UpdateObserver(kHvTROVCapability_ExpCompInterval, 0));
    EXPECT_EQ(rangeOf(c).ulSteps, 13u);
    EXPECT_TRUE(world.sink.events.empty());
    observer->Release();
}

TEST_F(FlashCompensation, BuiltInFlashSetFollowsTheCameraState)
{
    vendortest::useConfiguredRange(1, -3, 0, {}, 3);
    struct Case {
        uint32_t sibling;
        uint32_t value;
        bool blocks;
    };
    const Case cases[] = {
        {kHvTROVCapability_HDRMode, 1, true},
        {kHvTROVCapability_SpotWBMode, 1, true},
        {kHvTROVCapability_ShootingMode, 241, true},
        {kHvTROVCapability_ShootingMode, 240, false},
        {kHvTROVCapability_LiveViewSelector, 1, false}, // live view off
        {kHvTROVCapability_MirrorUpStatus, 1, true},
    };
    auto& status = world.sibling(kHvTROVCapability_LiveViewStatus, 0);
    for (const Case& k : cases) {
        world.sibling(k.sibling, 0);
    }
    auto* c = make(kHvClassCHvCapInternalFlashComp);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    for (const Case& k : cases) {
        world.sibling(k.sibling).change(k.value);
        EXPECT_EQ((vendortest::operationsOf(c) & hv::kOpSet) == 0, k.blocks) << k.sibling << " = " << k.value;
        world.sibling(k.sibling).change(0);
    }
    world.sibling(kHvTROVCapability_LiveViewSelector).change(1);
    status.change(1);
    EXPECT_EQ(vendortest::operationsOf(c) & hv::kOpSet, 0u) << "the selector counts while live view runs";
    status.change(0);

    // The camera's flag alone takes it away, at the next get, with event 4.
    world.facade.properties["DeviceInternalFlashComp"].settable = false;
    world.sink.events.clear();
    rangeOf(c);
    EXPECT_EQ(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_InternalFlashComp}}));
}

// On a configured camera the built-in flash traces the interval value it
// read and the steps each matching pair gives, or that no pair matched.
TEST_F(FlashCompensation, ConfiguredIntervalTracesItsValueAndSteps)
{
    auto& interval = world.sibling(kHvTROVCapability_ExpCompInterval, 0);
    world.modelBit = 64;
    TrovCapabilityEntry entry = vendortest::modelEntry(kHvTROVCapability_InternalFlashComp);
    entry.interval = kHvTROVCapability_ExpCompInterval;
    entry.intervalPairs = {{0, 3}, {1, 2}};
    TrovObserverRule watch;
    watch.observedCapId = kHvTROVCapability_ExpCompInterval;
    watch.applicable = true;
    entry.observerRules.push_back(watch);
    vendortest::useModelEntries({entry});
    vendortest::useConfiguredRange(1, -3, 0);
    auto* c = make(kHvClassCHvCapInternalFlashComp);
    ASSERT_NE(c, nullptr);
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    interval.change(1);
    const uint32_t halves = rangeOf(c).ulSteps;
    interval.change(7);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(halves, 9u);
    const std::string text = " CHvCapInternalFlashComp UpdateObserver.";
    for (const std::string& line : {text + " ulVal = 1 pThisCap.stVIntervalCap.ulCapId = 33152",
             text + " m_ulSteps = 9 m_dbMax = 1.000000 m_dbMin = -3.000000 it->step = 2 ulVal = 1",
             text + " ulVal = 7 pThisCap.stVIntervalCap.ulCapId = 33152", text + " bFound false ulVal = 7"}) {
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", line)) << line;
    }
}

} // namespace

namespace {

// The internal compensation's get is its own: a wrong data type is refused
// in its unit, without the range base's line.
TEST_F(FlashCompensation, InternalGetRefusalsAreItsOwn)
{
    vendortest::useConfiguredRange(1, -3, 0, {}, 3);
    world.sibling(kHvTROVCapability_ExpCompInterval, 0);
    auto* c = make(kHvClassCHvCapInternalFlashComp);
    ASSERT_NE(c, nullptr);
    vendortest::expectOwnGetRefusal(c, hv::kDataUInt32Ptr, 0x14);
}

} // namespace
