// The bracketing programs: which property the type reads, the type shown
// while bracketing is off, the large-step filter, the AE step's EV masks,
// the twins' unlisted values, refreshes and empty or missing lists.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::listOf;

constexpr uint32_t kType = kHvTROVCapability_BracketingType;
constexpr uint32_t kAEStep = kHvTROVCapability_AEBracketingStep;

uint32_t valueOf(IHvCapability* c)
{
    return vendortest::integerOf(c)->GetValue();
}

// A camera report: the argument is not used.
bool refresh(IHvCapability* c)
{
    return vendortest::integerOf(c)->SetValue(0);
}

// Builds a model entry whose observer rules name the given capabilities, each marked applicable.
// An empty list gives an entry without added rules, which the tests use for a capability that is
// to ignore its siblings.
TrovCapabilityEntry entryObserving(uint32_t capabilityId, std::initializer_list<uint32_t> observed)
{
    TrovCapabilityEntry entry = vendortest::modelEntry(capabilityId);
    entry.defaultOperation = 0x1E;
    for (uint32_t id : observed) {
        TrovObserverRule rule;
        rule.observedCapId = id;
        rule.applicable = true;
        entry.observerRules.push_back(rule);
    }
    return entry;
}

class BracketingPrograms : public vendortest::WorldTest {
protected:
    vendortest::Property& camera(const char* property) { return world.facade.properties[property]; }
};

TEST_F(BracketingPrograms, TheTypeReadsTheWhiteBalanceProgramApart)
{
    struct Case {
        bool observed;
        uint32_t vary;
        const char* property;
    };
    // The first two cases differ in the variation alone: 3 reads D0C5 and 1 reads D0C2. The third
    // has variation 1 as well but no rule for it, and then D0C5 is read, so a sibling that is not
    // observed does not count.
    for (const Case& k : {Case{true, 3, "DeviceBracketingType_D0C5"}, Case{true, 1, "DeviceBracketingType_D0C2"},
                          Case{false, 1, "DeviceBracketingType_D0C5"}}) {
        world.sibling(kHvTROVCapability_BracketingVary, k.vary);
        vendortest::useModelEntries(
            {k.observed ? entryObserving(kType, {kHvTROVCapability_BracketingVary}) : entryObserving(kType, {})});
        vendortest::useConfiguredPairs(kType, {{0, 0}, {2, 0}, {4, 0}}, 0);
        // Properties left from the case before would hide a mistake: a read of the wrong one could
        // still find an old 4 or 2 there.
        world.facade.properties.clear();
        camera(k.property).value = 4;
        auto* c = make(kHvClassCHvCapBracketingType);
        ASSERT_NE(c, nullptr);
        uint32_t index = 9;
        listOf(c, &index);
        // The camera's 4 is the third of {0, 2, 4}. The write below picks index 1, so the code 2
        // must arrive at the same property the value was read from.
        EXPECT_EQ(index, 2u) << k.property;
        EXPECT_EQ(valueOf(c), 4u) << "the value read is the value shown";
        ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
                  hv::kOpDone);
        EXPECT_EQ(camera(k.property).value, 2) << k.property;
        world.releaseAll();
    }
}

TEST_F(BracketingPrograms, TheTypeShowsItsOffEntryWhileBracketingIsOff)
{
    world.modelBit = 64;
    vendortest::useModelEntries({entryObserving(kHvTROVCapability_EnableBracketing, {}),
                                 entryObserving(kType, {kHvTROVCapability_EnableBracketing})});
    camera("DeviceEnableBracketing").value = 0;
    camera("DeviceBracketingType_D0C5").value = 2;
    // The real switch is made before the type, which observes it and needs its state when it
    // starts.
    auto* bracketing = make(kHvClassCHvCapEnableBracketing);
    ASSERT_NE(bracketing, nullptr);

    // The off entry is 8. The camera holds type 2, yet 8 is shown until the switch is set, and
    // then the list gives index 1, the position of 2.
    vendortest::useConfiguredPairs(kType, {{0, 0}, {2, 0}, {8, 0}}, 0);
    auto* c = make(kHvClassCHvCapBracketingType);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(valueOf(c), 8u);
    ASSERT_EQ(bracketing->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    uint32_t index = 9;
    listOf(c, &index);
    EXPECT_EQ(index, 1u) << "bracketing on: the camera's type";

    // Without an off entry the camera's type shows while off too.
    world.releaseAll();
    vendortest::useConfiguredPairs(kType, {{0, 0}, {2, 0}}, 0);
    // The write above left the camera's switch on, so it has to be turned off again before the
    // second half. Both capabilities were released, so the switch is also made anew and again
    // before the type.
    camera("DeviceEnableBracketing").value = 0;
    ASSERT_NE(make(kHvClassCHvCapEnableBracketing), nullptr);
    c = make(kHvClassCHvCapBracketingType);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(valueOf(c), 2u);
}

TEST_F(BracketingPrograms, ALargeAEStepDropsTheFlaggedTypes)
{
    auto& vary = world.sibling(kHvTROVCapability_BracketingVary, 1);
    auto& step = world.sibling(kAEStep, 3);
    vendortest::useModelEntries({entryObserving(kType, {kHvTROVCapability_BracketingVary, kAEStep})});
    // The second number of each pair is the flag: types 1 and 3 carry it. With variation 1 and
    // step 3 the full list is still offered.
    vendortest::useConfiguredPairs(kType, {{0, 0}, {1, 1}, {2, 0}, {3, 1}}, 0);
    auto* c = make(kHvClassCHvCapBracketingType);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t>{0, 1, 2, 3}));

    world.sink.events.clear();
    // Step 7 counts as large, so the flagged 1 and 3 go and {0, 2} remains. The list changed,
    // hence event 4.
    step.change(7);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kType}}));

    world.sink.events.clear();
    // The step is still 7 here. The flagged types return because the filter depends on the
    // variation as well, and with 3 it does not apply.
    vary.change(3);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kType}}));
}

TEST_F(BracketingPrograms, AEStepMasksFollowTheEVInterval)
{
    world.sibling(kHvTROVCapability_EVInterval, 1);
    vendortest::useModelEntries({entryObserving(kAEStep, {kHvTROVCapability_EVInterval})});
    // Value i carries mask i: admitted at a half step are 11, 111, 110 and 10.
    vendortest::useConfiguredSteps(
        kAEStep, {{11, 11}, {111, 111}, {110, 110}, {10, 10}, {1, 1}, {100, 100}, {101, 101}, {1010, 1010}}, 11);
    // Four of the eight steps are admitted at interval 1, in their configured order; 110 is the
    // third of them, so the index is 2.
    camera("DeviceAEBracketingStep_D0C1").value = 110;
    auto* c = make(kHvClassCHvCapAEBracketingStep);
    ASSERT_NE(c, nullptr);
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{11, 111, 110, 10}));
    EXPECT_EQ(index, 2u);
    world.releaseAll();

    world.modelBit = 0x4000; // Y rt takes every step
    world.sibling(kHvTROVCapability_EVInterval, 1);
    c = make(kHvClassCHvCapAEBracketingStep);
    ASSERT_NE(c, nullptr);
    // The steps and the interval are the same as before. All eight are offered because of the
    // model bit, which has to be set before make.
    EXPECT_EQ(listOf(c).size(), 8u);
}

TEST_F(BracketingPrograms, AnEmptyStepListStartsButRefusesAGet)
{
    world.sibling(kHvTROVCapability_EVInterval, 2);
    vendortest::useModelEntries({entryObserving(kAEStep, {kHvTROVCapability_EVInterval})});
    // Masks 10 and 110 are both among those admitted at interval 1, but at interval 2 neither is,
    // so the filter leaves nothing.
    vendortest::useConfiguredSteps(kAEStep, {{3, 10}, {6, 110}}, 3);
    auto* c = make(kHvClassCHvCapAEBracketingStep);
    // An empty list does not stop the start; it shows at the first get, which fails with the range
    // error because there is no entry to point at.
    ASSERT_NE(c, nullptr);
    tagHvTROVEnum record{};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrRange);
    EXPECT_EQ(valueOf(c), 3u) << "the value stays";
    // The null pointer is index 0, the lowest there is, and even that is refused while the list
    // has no entries.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
}

TEST_F(BracketingPrograms, TwinsShowAnUnlistedValueDifferently)
{
    struct Case {
        const HvCapabilityIdentity& row;
        const char* property;
        uint32_t index;
        uint32_t defaultIndex;
    };
    // The WB step takes the last entry and the camera's default (clamped);
    // the Shadow Boost type the camera's default and the configured default.
    const Case cases[] = {{kHvClassCHvCapWBBracketingStep, "DeviceWBBracketingStep_D0C4", 3, 3},
                          {kHvClassCHvCapSHBBracketingType, "DeviceSHBBracketingType_D0C6", 1, 2}};
    for (const Case& k : cases) {
        vendortest::useModelEntries({entryObserving(k.row.capabilityId, {})});
        // With {0, 1, 2, 3} each value equals its position, so the indexes in the case table can
        // be read as values too. The configured default is 2 for both rows.
        vendortest::useConfiguredList(k.row.capabilityId, {0, 1, 2, 3}, 2);
        // 9 is in neither list. The WB step then shows its last entry, index 3, and the Shadow
        // Boost type the camera's default, index 1.
        camera(k.property).value = 9;
        camera(k.property).defaultValue = 1;
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr);
        tagHvTROVEnum record{};
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        EXPECT_EQ(record.ulIndex, k.index) << k.property;
        // A camera default of 7 is outside the list as well. The WB step clamps it to 3, the last
        // entry; the Shadow Boost type turns to the configured 2. No refresh comes in between, so
        // the get itself must read the default again.
        camera(k.property).defaultValue = 7;
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        EXPECT_EQ(record.ulDefaultIndex, k.defaultIndex) << k.property;
        world.releaseAll();
    }
}

TEST_F(BracketingPrograms, ARefreshReportsOnlyWhatChanged)
{
    vendortest::useModelEntries({entryObserving(kHvTROVCapability_WBBracketingStep, {})});
    vendortest::useConfiguredList(kHvTROVCapability_WBBracketingStep, {0, 1, 2}, 0);
    auto& step = camera("DeviceWBBracketingStep_D0C4");
    step.value = 1;
    auto* c = make(kHvClassCHvCapWBBracketingStep);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    world.sink.events.clear();
    // Neither the list nor the camera's 1 has changed since the start, so the refresh succeeds in
    // silence: no event for the client and no call to the watcher.
    EXPECT_TRUE(refresh(c));
    EXPECT_TRUE(world.sink.events.empty());
    EXPECT_EQ(watcher.calls, 0);

    step.value = 2;
    EXPECT_TRUE(refresh(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kHvTROVCapability_WBBracketingStep}}));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(valueOf(c), 2u);

    world.sink.events.clear();
    // The list loses its 1 while the camera stays on 2, which moves from index 2 to index 1. The
    // client hears of the list with event 4, and no event 6 comes with it.
    vendortest::useConfiguredList(kHvTROVCapability_WBBracketingStep, {0, 2}, 0);
    EXPECT_TRUE(refresh(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_WBBracketingStep}}));
}

TEST_F(BracketingPrograms, WithoutARecordNoneStarts)
{
    for (const HvCapabilityIdentity* row : {&kHvClassCHvCapBracketingType, &kHvClassCHvCapAEBracketingStep,
                                            &kHvClassCHvCapWBBracketingStep, &kHvClassCHvCapSHBBracketingType}) {
        // Each row gets its model entry but no configured list, so the failure with error 6 comes
        // from the list and not from an unknown capability.
        vendortest::useModelEntries({entryObserving(row->capabilityId, {})});
        auto* c = world.create(row->classId);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(world.initialize(c));
        EXPECT_EQ(vendortest::errorKind(c), 6) << row->classId;
        world.releaseAll();
    }
}

} // namespace
