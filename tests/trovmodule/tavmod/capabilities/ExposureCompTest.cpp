// The exposure compensation: EV in sixths, steps from the interval
// settings, and the modes and states that hold it.
#include <gtest/gtest.h>

#include "ConfiguredEntry.h"
#include "ExposureComp.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

constexpr uint32_t kComp = kHvTROVCapability_ExposureComp;

class ExposureComp : public ::testing::Test {
protected:
    void SetUp() override { vendortest::useConfiguredRange(5, -5, 0); }
    void TearDown() override { vendortest::clearConfiguredRange(); }
    IHvCapability* start(int32_t modelBit = 1, int32_t code = 0)
    {
        world.modelBit = modelBit;
        mode = &world.sibling(kHvTROVCapability_ExposureMode, 0);
        world.facade.properties["DeviceExposureComp"].value = code;
        IHvCapability* c = world.create(kHvClassCHvCapExposureComp.classId);
        EXPECT_TRUE(world.initialize(c));
        return c;
    }
    static tagHvTROVRange range(IHvCapability* c)
    {
        tagHvTROVRange r {};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpDone);
        return r;
    }
    // A configured compensation that steps by the entry's interval pairs
    // (thirds, halves, whole steps), started at thirds with no event kept.
    IHvCapability* startWithPairs(TrovCapabilityEntry entry)
    {
        entry.interval = kHvTROVCapability_ExpCompInterval;
        entry.intervalPairs = {{0, 3}, {1, 2}, {2, 1}};
        vendortest::useModelEntries({entry});
        IHvCapability* c = start(64);
        EXPECT_EQ(range(c).ulSteps, 31u);
        world.sink.events.clear();
        return c;
    }
    static bool settable(IHvCapability* c)
    {
        tagHvTROVCapInfo info {};
        c->GetInfo(&info);
        return (info.ulOperations & hv::kOpSet) != 0;
    }

    FakeSource world;
    vendortest::FakeSibling* mode = nullptr;
};

TEST_F(ExposureComp, SixthsOfAnEvBothWays)
{
    EXPECT_EQ(CHvCapExposureComp::codeOfValue(-1.0 / 3), -2);
    EXPECT_EQ(CHvCapExposureComp::codeOfValue(0.5), 3);
    EXPECT_EQ(CHvCapExposureComp::codeOfValue(5), 30);
    IHvCapability* c = start(1, 36);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    EXPECT_DOUBLE_EQ(static_cast<IHvTransFloat*>(face)->GetValue(), 6.0) << "kept outside the bounds";
    static_cast<IHvTransFloat*>(face)->Release();
    EXPECT_EQ(range(c).ulSteps, 31u);
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(16), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceExposureComp"].value, 2) << "step 16 of thirds is +1/3 EV";
}

TEST_F(ExposureComp, IntervalSettingsDecideTheSteps)
{
    auto& interval = world.sibling(kHvTROVCapability_ExpCompInterval, 2);
    IHvCapability* c = start();
    EXPECT_EQ(range(c).ulSteps, 11u);
    interval.change(1);
    EXPECT_EQ(range(c).ulSteps, 21u);
    EXPECT_EQ(world.sink.events.back(), (Event {4, kComp}));
    interval.change(7);
    EXPECT_EQ(range(c).ulSteps, 21u) << "an unknown setting changes nothing";
}

// A configured camera steps as its entry's interval pairs say, and a new
// count is a new range for the client (event 4).
TEST_F(ExposureComp, ConfiguredIntervalPairsDecideTheSteps)
{
    auto& interval = world.sibling(kHvTROVCapability_ExpCompInterval, 0);
    TrovCapabilityEntry entry = vendortest::modelEntry(kComp);
    entry.defaultOperation = 0x16;
    TrovObserverRule watch;
    watch.observedCapId = kHvTROVCapability_ExpCompInterval;
    watch.applicable = true;
    entry.observerRules.push_back(watch);
    IHvCapability* c = startWithPairs(entry);
    interval.change(1);
    EXPECT_EQ(range(c).ulSteps, 21u) << "halves";
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kComp}}));
    interval.change(2);
    EXPECT_EQ(range(c).ulSteps, 11u) << "whole steps";
    // A value the pairs do not name fails the update and keeps the count.
    interval.value = 7;
    EXPECT_FALSE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_ExpCompInterval, 1));
    EXPECT_EQ(range(c).ulSteps, 11u);
    world.releaseAll();
    vendortest::clearModelEntries();
}

// The pairs give the steps at every update the entry hears, also when the
// interval itself is only read, not watched; a value they do not name fails
// whichever update it is.
TEST_F(ExposureComp, ConfiguredPairsApplyAtEveryUpdate)
{
    auto& interval = world.sibling(kHvTROVCapability_ExpCompInterval, 0);
    TrovCapabilityEntry entry = vendortest::entryWatching(kComp, 0x16, kHvTROVCapability_ExposureMode, {});
    entry.observerRules.push_back(vendortest::observing(kHvTROVCapability_ExpCompInterval));
    IHvCapability* c = startWithPairs(entry);
    interval.change(1);
    EXPECT_EQ(range(c).ulSteps, 31u) << "not watched: nothing heard yet";
    mode->change(1);
    EXPECT_EQ(range(c).ulSteps, 21u) << "halves, at the next update heard";
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kComp}}));
    interval.value = 7;
    EXPECT_FALSE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_ExposureMode, 1));
    EXPECT_EQ(range(c).ulSteps, 21u);
    world.releaseAll();
    vendortest::clearModelEntries();
}

// A new scene or effect is told to the client as a change (event 4).
TEST_F(ExposureComp, SceneAndEffectChangesAreEvent4)
{
    IHvCapability* c = start();
    for (uint32_t id : {kHvTROVCapability_SceneMode, kHvTROVCapability_EffectMode}) {
        world.sink.events.clear();
        EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(id, 1));
        EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kComp}})) << id;
        world.sink.events.clear();
        EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(id, 0));
        EXPECT_TRUE(world.sink.events.empty()) << "no event when none is to be sent";
    }
}

// W 71 too hears a new effect through the exposure-mode binding.
TEST_F(ExposureComp, W71HearsTheEffectMode)
{
    auto& effect = world.sibling(kHvTROVCapability_EffectMode, 0);
    start(256);
    world.sink.events.clear();
    effect.change(3);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kComp}}));
}

TEST_F(ExposureComp, Y40KeepsThirdsForTheWholeEvInterval)
{
    world.sibling(kHvTROVCapability_EVInterval, 2);
    EXPECT_EQ(range(start(8192)).ulSteps, 31u);
}

TEST_F(ExposureComp, AutomaticModesAndSiblingsHoldIt)
{
    auto& spot = world.sibling(kHvTROVCapability_SpotWBMode, 0);
    IHvCapability* c = start();
    EXPECT_TRUE(settable(c));
    mode->change(5);
    EXPECT_FALSE(settable(c)) << "automatic";
    EXPECT_EQ(world.sink.events.back(), (Event {4, kComp}));
    mode->change(3);
    EXPECT_TRUE(settable(c));
    spot.change(1);
    EXPECT_FALSE(settable(c));
}

TEST_F(ExposureComp, W80IsSettableInAutomatic)
{
    IHvCapability* c = start(512);
    mode->change(13);
    EXPECT_TRUE(settable(c));
}

TEST_F(ExposureComp, MissingOrInvertedBoundsFailInitialise)
{
    vendortest::useConfiguredRange(-5, 5, 0);
    IHvCapability* c = world.create(kHvClassCHvCapExposureComp.classId);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), 6);
}

// The camera's get/set byte does not withdraw the set at the built-in start.
TEST_F(ExposureComp, BuiltInStartLeavesTheCamerasFlagAlone)
{
    world.facade.getSetBytes["DeviceExposureComp"] = 0;
    EXPECT_TRUE(settable(start()));
}

// Configured: only a rule that matched reads the camera again, not every
// operation rule that applied.
TEST_F(ExposureComp, ConfiguredRereadFollowsAMatchedRule)
{
    struct Case {
        std::vector<TrovValueFlag> setMap;
        std::vector<TrovValueFlag> listMap;
        bool reads;
    };
    for (const Case& k : {Case{{{1, false}}, {}, false}, Case{{}, {{1, true}}, true}}) {
        FakeSource w;
        w.modelBit = 64;
        vendortest::useConfiguredRange(5, -5, 0);
        auto& watched = w.sibling(kHvTROVCapability_ExposureMode, 0);
        vendortest::useModelEntries(
            {vendortest::entryWatching(kComp, 0x16, kHvTROVCapability_ExposureMode, k.setMap, k.listMap)});
        IHvCapability* c = w.create(kHvClassCHvCapExposureComp.classId);
        ASSERT_TRUE(w.initialize(c));
        w.facade.calls.clear();
        watched.change(1);
        EXPECT_EQ(w.facade.called("GetExposureComp"), k.reads) << k.reads;
        w.releaseAll();
        vendortest::clearModelEntries();
    }
}

// The program shift: fixed bounds, a clamped read, steps from the EV
// interval, settable only in P and withdrawn on the camera's warning.
TEST(FlexibleProgram, BoundsStepsAndSettability)
{
    FakeSource world;
    auto& mode = world.sibling(kHvTROVCapability_ExposureMode, 0);
    auto& interval = world.sibling(kHvTROVCapability_EVInterval, 0);
    world.sibling(kHvTROVCapability_ShootingMode, 0);
    world.facade.properties["DeviceFlexibleProgram"].value = 36;
    IHvCapability* c = world.create(kHvClassCHvCapFlexibleProgram.classId);
    ASSERT_TRUE(world.initialize(c));
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransFloat*>(face);
    EXPECT_DOUBLE_EQ(value->GetValue(), 5.0) << "clamped to the upper bound";
    tagHvTROVCapInfo info {};
    c->GetInfo(&info);
    EXPECT_TRUE(info.ulOperations & hv::kOpSet);
    interval.change(1);
    tagHvTROVRange r {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpDone);
    EXPECT_EQ(r.ulSteps, 21u);
    mode.change(1);
    c->GetInfo(&info);
    EXPECT_FALSE(info.ulOperations & hv::kOpSet) << "A";
    EXPECT_TRUE(info.ulVisibility & 0x20);
    mode.change(0);
    // The camera's warning word changed and now carries bit 0x1.
    const int32_t kindBefore = vendortest::errorKind(c);
    world.facade.warningFails = true;
    world.facade.warning = 0x1;
    EXPECT_TRUE(value->SetDeviceValue(0x7F000000));
    c->GetInfo(&info);
    EXPECT_FALSE(info.ulOperations & hv::kOpSet);
    EXPECT_EQ(vendortest::errorKind(c), kindBefore) << "the warning only sets a flag";
    EXPECT_EQ(world.sink.events.back(), (Event {4, kHvTROVCapability_FlexibleProgram}));
    value->Release();
}

// A watcher that refuses a new shift fails the update that read it.
TEST(FlexibleProgram, ARefusedNotificationFailsTheUpdate)
{
    FakeSource world;
    for (uint32_t id : {kHvTROVCapability_ExposureMode, kHvTROVCapability_EVInterval, kHvTROVCapability_ShootingMode}) {
        world.sibling(id, 0);
    }
    world.facade.properties["DeviceFlexibleProgram"].value = 6;
    IHvCapability* c = world.create(kHvClassCHvCapFlexibleProgram.classId);
    ASSERT_TRUE(world.initialize(c));
    vendortest::RefusingObserver refusing(c);
    EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_EVInterval, 1)) << "no new code";
    world.facade.properties["DeviceFlexibleProgram"].value = 12;
    world.sink.events.clear();
    EXPECT_FALSE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_EVInterval, 1));
    EXPECT_TRUE(world.sink.events.empty()) << "no event after the refusal";
}

// Configured: no operation rule leaves the shift settable, and a list rule
// that matched takes the steps from the EV interval again.
TEST(FlexibleProgram, ConfiguredRulesGrantTheSetAndRestep)
{
    FakeSource world;
    world.modelBit = 64;
    auto& interval = world.sibling(kHvTROVCapability_EVInterval, 0);
    vendortest::useModelEntries({vendortest::entryWatching(
        kHvTROVCapability_FlexibleProgram, hv::kOpGet, kHvTROVCapability_EVInterval, {}, {{1, true}})});
    IHvCapability* c = world.create(kHvClassCHvCapFlexibleProgram.classId);
    ASSERT_TRUE(world.initialize(c));
    tagHvTROVCapInfo info {};
    c->GetInfo(&info);
    EXPECT_TRUE(info.ulOperations & hv::kOpSet);
    interval.change(2);
    tagHvTROVRange r {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpDone);
    EXPECT_EQ(r.ulSteps, 11u);
}

// A saved shift brings the steps up to date from the EV interval and is
// written to the camera only while the shift is settable.
TEST(FlexibleProgram, LoadedShiftFollowsTheIntervalAndTheSetting)
{
    FakeSource world;
    auto& mode = world.sibling(kHvTROVCapability_ExposureMode, 0);
    auto& interval = world.sibling(kHvTROVCapability_EVInterval, 0);
    world.sibling(kHvTROVCapability_ShootingMode, 0);
    IHvCapability* c = world.create(kHvClassCHvCapFlexibleProgram.classId);
    ASSERT_TRUE(world.initialize(c));
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_Serialize, &face), hv::kHvOk);
    auto* serial = static_cast<IHvSerialize*>(face);
    void* floatFace = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransFloat, &floatFace), hv::kHvOk);
    auto* value = static_cast<IHvTransFloat*>(floatFace);
    ASSERT_TRUE(value->SetDeviceValue(12));
    std::vector<uint8_t> saved(serial->GetItemSize());
    ASSERT_TRUE(serial->SaveData(saved.data(), static_cast<uint32_t>(saved.size())));
    ASSERT_TRUE(value->SetDeviceValue(0));

    mode.change(1);
    world.facade.calls.clear();
    EXPECT_TRUE(serial->LoadData(saved.data(), static_cast<uint32_t>(saved.size())));
    EXPECT_FALSE(world.facade.called("SetFlexibleProgram")) << "read-only in A";

    mode.change(0);
    interval.value = 1; // changed without a word to its observers
    EXPECT_TRUE(serial->LoadData(saved.data(), static_cast<uint32_t>(saved.size())));
    EXPECT_EQ(world.facade.lastCommands["SetFlexibleProgram"].lValue, 12);
    tagHvTROVRange r {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpDone);
    EXPECT_EQ(r.ulSteps, 21u);

    // A whole-step interval has no steps for a saved shift.
    interval.value = 2;
    EXPECT_FALSE(serial->LoadData(saved.data(), static_cast<uint32_t>(saved.size())));
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrUnexpected);
    serial->Release();
    value->Release();
}

TEST(FlexibleProgram, ShootingModeIsRequired)
{
    FakeSource world;
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapFlexibleProgram.classId)));
}

} // namespace
