// Movie tone modes and Shadow Boost: built-in and configured lists, camera
// codes the list lacks, the read-only rules after a get and a refresh, and
// the events of refreshes and rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// Read-only while a movie records to the card.
TrovCapabilityEntry readOnlyWhileRecording(uint32_t capabilityId)
{
    TrovCapabilityEntry entry = vendortest::modelEntry(capabilityId);
    entry.defaultOperation = 0x1E;
    entry.observerRules.push_back({kHvTROVCapability_MovRecInCardStatus, true, false, true, {{1, false}}, {}});
    return entry;
}

class ToneModes : public vendortest::WorldTest {
protected:
    void SetUp() override { world.sibling(kHvTROVCapability_MovRecInCardStatus, 0); }
};

TEST_F(ToneModes, MovieToneListsAndUnlistedCameraCodes)
{
    vendortest::useModelEntries({readOnlyWhileRecording(kHvClassCHvCapMovieH265ToneMode.capabilityId),
        readOnlyWhileRecording(kHvClassCHvCapMovieProResToneMode.capabilityId)});
    vendortest::useConfiguredList(kHvClassCHvCapMovieProResToneMode.capabilityId, {2, 1}, 1);
    auto& h265 = world.facade.properties["DeviceMovieH265ToneMode"];
    h265.value = 5;
    h265.defaultValue = 9;
    auto& proRes = world.facade.properties["DeviceMovieProResToneMode"];
    proRes.value = 2;
    proRes.defaultValue = 7;

    // No list configured: SDR, H-Log, HLG; the unknown code 5 selects SDR.
    auto* plain = make(kHvClassCHvCapMovieH265ToneMode);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(vendortest::listOf(plain), (std::vector<uint32_t> {0, 1, 2}));
    EXPECT_EQ(vendortest::enumOf(plain)->GetValue(), 0u);
    EXPECT_EQ(vendortest::enumOf(plain)->defaultIndex(), 0u);

    // A configured list without code 0: values stay inside it.
    auto* configured = make(kHvClassCHvCapMovieProResToneMode);
    ASSERT_NE(configured, nullptr);
    EXPECT_EQ(vendortest::listOf(configured), (std::vector<uint32_t> {2, 1}));
    EXPECT_EQ(vendortest::enumOf(configured)->GetValue(), 2u);
    EXPECT_EQ(vendortest::enumOf(configured)->defaultIndex(), 0u);
    proRes.value = 4;
    EXPECT_TRUE(vendortest::enumOf(configured)->SetValue(0));
    EXPECT_LT(vendortest::enumOf(configured)->currentIndex(), 2u);

    // A refused write keeps the code the camera has.
    world.facade.failures["SetMovieProResToneMode"] = hv::kErrDeviceGone;
    const uint32_t before = vendortest::enumOf(configured)->GetValue();
    EXPECT_EQ(configured->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr),
        hv::kOpFailed);
    EXPECT_EQ(vendortest::enumOf(configured)->GetValue(), before);
}

// An observer that refuses every change.
struct RefusingObserver : vendortest::CountingObserver {
    using CountingObserver::CountingObserver;
    bool UpdateObserver(uint32_t, int32_t) override { return false; }
};

// The still and movie tone modes trace the value each read takes, and name
// a watcher that refuses a new one.
TEST_F(ToneModes, TonesTraceTheirValueAndARefusedNotification)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
        const char* trace;
    } cases[] = {
        {kHvClassCHvCapMovieH265ToneMode, "DeviceMovieH265ToneMode", " MovieH265ToneMode m_ulValue = 1"},
        {kHvClassCHvCapToneMode, "DeviceToneMode", " CHvCapToneMode::ReadValue m_ulValue = 1"},
    };
    for (const auto& c : cases) {
        vendortest::useModelEntries({readOnlyWhileRecording(c.row.capabilityId)});
        world.facade.properties[c.property].value = 1;
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        auto* tone = make(c.row);
        ASSERT_NE(tone, nullptr) << c.property;
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", c.trace)) << c.property;
        world.facade.properties[c.property].value = 2;
        {
            RefusingObserver refusing(tone);
            EXPECT_FALSE(vendortest::integerOf(tone)->SetValue(0)) << c.property;
        }
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", " SetValue ") && logcapture::loggedAt("1 2 ", "NotifySubject failed"))
            << c.property;
        world.releaseAll();
    }
}

TEST_F(ToneModes, MovieToneRulesAfterGetAndRefresh)
{
    vendortest::useModelEntries({readOnlyWhileRecording(kHvClassCHvCapMovieHRaw12bitToneMode.capabilityId)});
    auto& camera = world.facade.properties["DeviceMovieHRaw12bitToneMode"];
    camera.value = 1;
    auto* c = make(kHvClassCHvCapMovieHRaw12bitToneMode);
    ASSERT_NE(c, nullptr);
    const uint32_t id = kHvClassCHvCapMovieHRaw12bitToneMode.capabilityId;
    EXPECT_NE(vendortest::operationsOf(c) & hv::kOpSet, 0u);

    // Recording starts: the next get withdraws the set with event 4.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).value = 1;
    world.sink.events.clear();
    tagHvTROVEnum record {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, id}}));

    // Refreshes: nothing new, then the rule lifts (267), then a new code (6),
    // then both (4).
    world.sink.events.clear();
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    world.sibling(kHvTROVCapability_MovRecInCardStatus).value = 0;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    camera.value = 2;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    world.sibling(kHvTROVCapability_MovRecInCardStatus).value = 1;
    camera.value = 0;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, id}, {6, id}, {4, id}}));
}

TEST_F(ToneModes, ShadowBoostNeedsItsListAndFallsBackToTheDefault)
{
    const uint32_t id = kHvTROVCapability_Shadow_Boost;
    vendortest::useModelEntries({readOnlyWhileRecording(id)});
    auto* missing = world.create(kHvClassCHvCapShadow_Boost.classId);
    EXPECT_FALSE(world.initialize(missing)) << "no built-in list";
    EXPECT_EQ(vendortest::errorKind(missing), 6);
    world.releaseAll();

    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    vendortest::useConfiguredList(id, {3, 1, 5}, 1);
    auto& camera = world.facade.properties["DeviceShadow_Boost"];
    camera.value = 8;
    world.facade.calls.clear();
    auto* c = make(kHvClassCHvCapShadow_Boost);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(std::count(world.facade.calls.begin(), world.facade.calls.end(), "GetShadow_Boost"), 2)
        << "the list's read, then the start's own";
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 1u) << "a code outside the list selects the default";
    EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), 1u);

    // Refreshes: a new code is 6, a new list 4.
    world.sink.events.clear();
    camera.value = 5;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    vendortest::useConfiguredList(id, {3, 5}, 3);
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 5u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, id}, {4, id}}));

    // A rule that withdraws the set is told even to a caller that asks for
    // no events.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).value = 1;
    world.sink.events.clear();
    EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_MovRecInCardStatus, 0));
    EXPECT_EQ(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, id}}));
}

} // namespace
