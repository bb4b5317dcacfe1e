// The bracketing families. The switch: hidden in movie live view, its
// availability rule on the built-in models, a set of the shown value. The
// factor's start and labels; the shot count's zero rule against a real
// switch. The programs: which property the type reads, the type shown
// while bracketing is off, the large-step filter, the AE step's EV masks,
// the twins' unlisted values, refreshes and empty or missing lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::listOf;

constexpr uint32_t kType = kHvTROVCapability_BracketingType;
constexpr uint32_t kAEStep = kHvTROVCapability_AEBracketingStep;

// Asks the integer interface, not an Operation get, and the two can disagree. After a list get
// that selects index 2 of a type list, this still gives 0xFFFFFFFF until a type has been written.
uint32_t valueOf(IHvCapability* c)
{
    return vendortest::integerOf(c)->GetValue();
}

// A camera report: the argument is not used.
bool refresh(IHvCapability* c)
{
    return vendortest::integerOf(c)->SetValue(0);
}

// Starts from the stock model entry for the capability and appends one applicable rule per
// observed id. An empty list adds no rule, and the capability then does not take that sibling into
// account: the bracketing type without a rule for the vary setting ignores it.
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

constexpr uint32_t kSwitch = kHvTROVCapability_EnableBracketing;

// The value a client sees, fetched by a get. The 9 is neither true nor false, so a get that writes
// nothing cannot pass for a switched-on bracketing. A refused get fails the running test but does
// not stop it.
bool shown(IHvCapability* c)
{
    uint8_t value = 9;
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataBoolPtr, &value, nullptr), hv::kOpDone);
    return value == 1;
}

// What the camera itself holds, whatever the switch shows. Movie live view is where the two part:
// shown() is false while this stays true.
bool cameraFlag(IHvCapability* c)
{
    return vendortest::faceOf<IHvTransBooleanEx>(c, hv::kIID_TransBooleanEx)->GetDeviceFlag();
}

// Looks at the operations the capability offers at this moment and writes nothing, so it can be
// asked between two changes without disturbing the events under test.
bool settable(IHvCapability* c)
{
    return (vendortest::operationsOf(c) & hv::kOpSet) != 0;
}

// Visibility bit 0x20: the switch does not apply now.
bool withdrawn(IHvCapability* c)
{
    // Zeroed first, so no visibility bit is set by chance. A refused GetInfo counts as not
    // withdrawn.
    tagHvTROVCapInfo info{};
    return c->GetInfo(&info) && (info.ulVisibility & 0x20u) != 0;
}

class BracketingSwitch : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        // Each sibling that the tests below move starts at 0, a state in which the switch is
        // settable. A test therefore names just the conditions it wants to hold.
        for (uint32_t id :
             {kHvTROVCapability_BracketingVary, kHvTROVCapability_CompressionLevel, kHvTROVCapability_HDRMode,
              kHvTROVCapability_LiveViewSelector, kHvTROVCapability_SpotWBMode,
              kHvTROVCapability_LiveViewPhotoShootingMode, kHvTROVCapability_MovRecInCardStatus,
              kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_LiveViewStatus, kHvTROVCapability_ShootingMode,
              kHvTROVCapability_FlashMode, kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
    }
    // Returned by reference: assigning to its value changes what the camera answers at the next
    // read, and after a set the same field shows what was written.
    vendortest::Property& camera() { return world.facade.properties["DeviceEnableBracketing"]; }
};

// Hiding takes two siblings together, the live view status and the selector. The shown value and
// the right to set go away, but nothing is written to the camera, which is why the old state can
// come back by itself.
TEST_F(BracketingSwitch, MovieLiveViewHidesASwitchedOnBracketing)
{
    camera().value = 1;
    auto* c = make(kHvClassCHvCapEnableBracketing);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(shown(c));
    EXPECT_TRUE(settable(c));

    // The status is put in place by plain assignment and the events are cleared after it. The
    // single event expected below then belongs to the selector's change.
    world.sibling(kHvTROVCapability_LiveViewStatus).value = 2;
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_LiveViewSelector).change(1);
    EXPECT_FALSE(shown(c));
    EXPECT_TRUE(cameraFlag(c)) << "the camera keeps bracketing on";
    EXPECT_FALSE(settable(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kSwitch}}));

    // Leaving movie live view shows the camera's state again.
    world.sibling(kHvTROVCapability_LiveViewSelector).change(0);
    // The selector alone brings it back; the live view status is still 2 here.
    EXPECT_TRUE(shown(c));
    EXPECT_TRUE(settable(c));
}

// Vary 3 together with compression level 7 both blocks the set and withdraws the switch. Moving
// the compression to 6 lifts the two at once, with one event for both.
TEST_F(BracketingSwitch, WhiteBalanceBracketingDoesNotApplyToRaw)
{
    world.sibling(kHvTROVCapability_BracketingVary).value = 3;
    world.sibling(kHvTROVCapability_CompressionLevel).value = 7;
    auto* c = make(kHvClassCHvCapEnableBracketing);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(settable(c));
    EXPECT_TRUE(withdrawn(c));

    world.sink.events.clear();
    world.sibling(kHvTROVCapability_CompressionLevel).change(6);
    EXPECT_TRUE(settable(c));
    EXPECT_FALSE(withdrawn(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kSwitch}}));

    // An earlier condition holds: read only, but not withdrawn.
    world.sibling(kHvTROVCapability_CompressionLevel).value = 7;
    // The level is back at 7, so the white balance condition holds again, yet the HDR condition
    // decides. The conditions are taken in order and the first that holds settles the outcome;
    // swapping them would make this case withdrawn.
    world.sibling(kHvTROVCapability_HDRMode).change(1);
    EXPECT_FALSE(settable(c));
    EXPECT_FALSE(withdrawn(c));
}

// Each row puts one sibling in a blocking or a neutral state and starts a new switch on it.
// Several rows come in pairs that differ in one figure: flash mode 262 on model 8192 holds the
// switch with vary 2 but not with vary 1.
TEST_F(BracketingSwitch, WhatHoldsTheSwitch)
{
    struct Case {
        int32_t model;
        uint32_t sibling;
        uint32_t value;
        // The bracketing program that goes with the row. It matters for the flash and live view
        // photo rows: live view photo mode 1 blocks with vary 2 and lets the set through with vary
        // 0.
        uint32_t vary;
        bool settable;
    };
    const Case cases[] = {
        {8192, kHvTROVCapability_FlashMode, 262, 2, false},
        {4096, kHvTROVCapability_FlashMode, 262, 2, true}, // not bound there
        {8192, kHvTROVCapability_FlashMode, 262, 1, true},
        {1, kHvTROVCapability_LiveViewPhotoShootingMode, 1, 2, false},
        {1, kHvTROVCapability_LiveViewPhotoShootingMode, 1, 0, true},
        {1, kHvTROVCapability_ShootingMode, 242, 0, false},
        {1, kHvTROVCapability_ShootingMode, 245, 0, true},
        {1, kHvTROVCapability_MirrorUpStatus, 1, 0, false},
        {1, kHvTROVCapability_SpotWBMode, 1, 0, false},
        {1, kHvTROVCapability_MovRecInCardStatus, 1, 0, false},
        {1, kHvTROVCapability_ExposureMode, 5, 0, false},
    };
    for (const Case& k : cases) {
        // Model, vary and sibling are all set before the switch is made, so the row checks the
        // state found at the start and not the reaction to a change.
        world.modelBit = k.model;
        world.sibling(kHvTROVCapability_BracketingVary).value = k.vary;
        world.sibling(k.sibling).value = k.value;
        auto* c = make(kHvClassCHvCapEnableBracketing);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(settable(c), k.settable)
            << "model " << k.model << " sibling " << k.sibling << " = " << k.value << " vary " << k.vary;
        world.releaseAll();
        // Put back after the release, so the next row begins with this sibling neutral again. Vary
        // needs no reset, since each row writes its own.
        world.sibling(k.sibling).value = 0;
    }
}

// A set is compared with the shown value first. Setting 1 over a shown 1 reports success without a
// camera call; setting 0 differs, so it reaches the camera, and the camera flag follows.
TEST_F(BracketingSwitch, SetOfTheShownValueWritesNothing)
{
    camera().value = 1;
    auto* c = make(kHvClassCHvCapEnableBracketing);
    ASSERT_NE(c, nullptr);
    // For this data kind the pointer argument carries the number itself. It is not an address, and
    // must not be read through.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    EXPECT_FALSE(world.facade.called("SetEnableBracketing"));
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t{0}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(camera().value, 0);
    EXPECT_FALSE(cameraFlag(c));
}

// The test creates and initializes in two steps in order to see the failure. The camera's own
// code, 9 here, comes out unchanged as the error kind.
TEST_F(BracketingSwitch, ARefusedReadFailsTheStart)
{
    world.facade.failures["GetEnableBracketing"] = 9;
    auto* c = world.create(kHvClassCHvCapEnableBracketing.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), 9);
}

// On the configuration path the shown value still follows movie live view, but the right to set
// comes from the configured entry. So the switch is hidden and settable at the same time, unlike
// on the built-in models.
TEST_F(BracketingSwitch, ConfiguredModelsHideItInMovieLiveViewToo)
{
    world.modelBit = 64;
    vendortest::useModelEntries(
        {entryObserving(kSwitch, {kHvTROVCapability_LiveViewSelector, kHvTROVCapability_LiveViewStatus})});
    camera().value = 1;
    auto* c = make(kHvClassCHvCapEnableBracketing);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(shown(c));

    world.sink.events.clear();
    // The status alone changes nothing a client sees, hence no event. The selector then completes
    // the condition and brings the one event.
    world.sibling(kHvTROVCapability_LiveViewStatus).change(1);
    EXPECT_TRUE(world.sink.events.empty()) << "live view, but not for movies";
    world.sibling(kHvTROVCapability_LiveViewSelector).change(1);
    EXPECT_FALSE(shown(c));
    EXPECT_TRUE(cameraFlag(c));
    EXPECT_TRUE(settable(c)) << "the configured rules decide the set";
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kSwitch}}));
}

// ---- the factor ----

class BracketingFactor : public vendortest::WorldTest {
protected:
    // The name table is loaded for the tests that compare label texts. The four siblings at 0
    // leave the factor free, so a test that wants it held moves one of them.
    void SetUp() override
    {
        vendortest::loadNameTable();
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                            kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
    }
    vendortest::Property& camera() { return world.facade.properties["DeviceBracketingFactor"]; }
};

// On model 128 the start makes no camera call: the value is 0 although the camera holds 2. The
// first list get does the read and then selects index 2, the third of four labels.
TEST_F(BracketingFactor, SomeModelsStartWithoutReadingTheCamera)
{
    camera().value = 2;
    world.modelBit = 128;
    auto* c = make(kHvClassCHvCapBracketingFactor);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(world.facade.called("GetBracketingFactor"));
    EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 0u);
    uint32_t index = 9;
    EXPECT_EQ(vendortest::packedTexts(c, &index),
              (std::vector<std::string>{"ExposureTime + TTL control", "Exposure time + Aperture + TTL control",
                                        "Aperture + TTL control", "TTL control"}));
    EXPECT_EQ(index, 2u) << "the first get reads the camera";
}

// Camera value 7 is outside the five entries, so the camera's default 3 is selected instead. The
// second half covers a default that is itself unlisted.
TEST_F(BracketingFactor, OnlyY40OffersIsoAndAnUnlistedValueTakesTheCameraDefault)
{
    camera().value = 7;
    camera().defaultValue = 3;
    world.modelBit = 8192;
    auto* c = make(kHvClassCHvCapBracketingFactor);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(world.facade.called("GetBracketingFactor"));
    uint32_t index = 9;
    EXPECT_EQ(vendortest::packedTexts(c, &index).size(), 5u);
    EXPECT_EQ(index, 3u);

    // A recording to the card holds it; the value is not read again.
    world.sink.events.clear();
    // The camera now holds a listed value, 1, so a read caused by the recording change would show
    // up as 1. The value stays 3, which proves that only the availability was worked out again.
    camera().value = 1;
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(vendortest::operationsOf(c), 0xAu);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_BracketingFactor}}));
    EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 3u);

    // The camera's default unlisted too: the index is the list's length, not
    // an entry the camera does not hold.
    world.releaseAll();
    // Value 7 and default 99 are both outside the list of five, so the index becomes 5, one past
    // the last entry. Code that uses this index must compare it with the list's length first.
    camera() = {7, 99, 0, 0, {}};
    c = make(kHvClassCHvCapBracketingFactor);
    ASSERT_NE(c, nullptr);
    vendortest::packedTexts(c, &index);
    EXPECT_EQ(index, 5u);
}

// On the configuration path a default the list lacks has no entry: the
// default index is the list's length.
TEST_F(BracketingFactor, ConfiguredDefaultOutsideTheListHasNoEntry)
{
    world.modelBit = 64;
    vendortest::useModelEntries({vendortest::modelEntry(kHvTROVCapability_BracketingFactor)});
    // The list has three entries and the default 7 is none of them, so the default index is 3. The
    // camera's 1 is listed and keeps its own index 1; a missing default does not touch the
    // selection.
    vendortest::useConfiguredList(kHvTROVCapability_BracketingFactor, {0, 1, 2}, 7);
    camera().value = 1;
    auto* c = make(kHvClassCHvCapBracketingFactor);
    ASSERT_NE(c, nullptr);
    const tagHvTROVEnum record = vendortest::selectionOf(c);
    EXPECT_EQ(record.ulDefaultIndex, 3u);
    EXPECT_EQ(record.ulIndex, 1u);
}

// ---- the shot count, observing a real switch on the configuration path ----

class BracketingCount : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        world.modelBit = 64;
        // The switch entry observes nothing, so only a set moves it. The count observes both the
        // switch and the vary setting, the two inputs of its zero rule.
        vendortest::useModelEntries({entryObserving(kSwitch, {}),
                                     entryObserving(kHvTROVCapability_BracketingCount,
                                                    {kSwitch, kHvTROVCapability_BracketingVary})});
        world.sibling(kHvTROVCapability_BracketingVary, 1);
        world.facade.properties["DeviceBracketingCount"].value = 5;
    }
    // Gets the count the way a client does, with the zero rule applied. The 99 stands out if the
    // get leaves the value untouched.
    uint32_t count(IHvCapability* c)
    {
        uint32_t value = 99;
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
        return value;
    }
    // The order matters. The camera's flag is set before the switch starts, because the switch
    // reads it then, and the switch exists before the count that observes it.
    IHvCapability* makeBoth(bool enabled)
    {
        world.facade.properties["DeviceEnableBracketing"].value = enabled ? 1 : 0;
        m_switch = make(kHvClassCHvCapEnableBracketing);
        return make(kHvClassCHvCapBracketingCount);
    }
    // Kept so that a test can turn bracketing on through the real switch after the count has
    // started.
    IHvCapability* m_switch = nullptr;
};

// The camera says 5 throughout. The count is 0 while the switch is off, 5 once it is set on, and 0
// again with vary 3. That last step is a plain assignment without a change report, so the rule is
// applied at the get.
TEST_F(BracketingCount, NoShotsWhileOffOrVaryingWhiteBalance)
{
    auto* c = makeBoth(false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(count(c), 0u) << "whatever the camera says";
    EXPECT_FALSE(settable(c)) << "the count is never written";

    ASSERT_EQ(m_switch->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(count(c), 5u);
    world.sibling(kHvTROVCapability_BracketingVary).value = 3;
    EXPECT_EQ(count(c), 0u);
}

// Separates the count that is held from the count that is shown. The camera moves to 7
// unannounced, and the held 5 tells whether a vary change caused a new read.
TEST_F(BracketingCount, AChangeReadsAgainOnlyForExposureAndShadowBoostPrograms)
{
    auto* c = makeBoth(true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(count(c), 5u);
    auto& vary = world.sibling(kHvTROVCapability_BracketingVary);
    world.facade.properties["DeviceBracketingCount"].value = 7;
    for (uint32_t kept : {3u, 5u}) {
        vary.change(kept);
        // Asked through the integer interface on purpose: with vary 3 an Operation get gives 0
        // under the zero rule and would hide whether the held count is still 5.
        EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 5u) << "vary " << kept;
    }
    world.sink.events.clear();
    vary.change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kHvTROVCapability_BracketingCount}}));
    EXPECT_EQ(count(c), 7u);
}

// ---- the programs ----

class BracketingPrograms : public vendortest::WorldTest {
protected:
    // Takes the property by name because the bracketing type has more than one. The reference
    // serves both to prepare a read and to check a write.
    vendortest::Property& camera(const char* property) { return world.facade.properties[property]; }
};

// With vary observed, 3 leads to D0C5 and 1 to D0C2. Without the observer rule the type stays with
// D0C5 even though the sibling says 1. The write must go to the same property as the read.
TEST_F(BracketingPrograms, TheTypeReadsTheWhiteBalanceProgramApart)
{
    struct Case {
        bool observed;
        uint32_t vary;
        const char* property;
    };
    for (const Case& k : {Case{true, 3, "DeviceBracketingType_D0C5"}, Case{true, 1, "DeviceBracketingType_D0C2"},
                          Case{false, 1, "DeviceBracketingType_D0C5"}}) {
        world.sibling(kHvTROVCapability_BracketingVary, k.vary);
        vendortest::useModelEntries(
            {k.observed ? entryObserving(kType, {kHvTROVCapability_BracketingVary}) : entryObserving(kType, {})});
        vendortest::useConfiguredPairs(kType, {{0, 0}, {2, 0}, {4, 0}}, 0);
        // Emptied for each case, so that the 4 sits in the expected property alone. A read of the
        // wrong one would not select index 2.
        world.facade.properties.clear();
        camera(k.property).value = 4;
        auto* c = make(kHvClassCHvCapBracketingType);
        ASSERT_NE(c, nullptr);
        uint32_t index = 9;
        listOf(c, &index);
        EXPECT_EQ(index, 2u) << k.property;
        // A set takes an index into the list, not a type. Index 1 of 0, 2, 4 is the type 2, which
        // is what the camera must then hold.
        ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
                  hv::kOpDone);
        EXPECT_EQ(camera(k.property).value, 2) << k.property;
        world.releaseAll();
    }
}

// The read traces the program it chose; a write chooses the same way
// without a line of its own.
TEST_F(BracketingPrograms, OnlyTheTypesReadTracesItsProgram)
{
    world.sibling(kHvTROVCapability_BracketingVary, 3);
    vendortest::useModelEntries({entryObserving(kType, {kHvTROVCapability_BracketingVary})});
    vendortest::useConfiguredPairs(kType, {{0, 0}, {2, 0}, {4, 0}}, 0);
    camera("DeviceBracketingType_D0C5").value = 4;
    auto* c = make(kHvClassCHvCapBracketingType);
    ASSERT_NE(c, nullptr);
    // Counts over everything captured so far. The figure after the read includes the write's
    // lines, so 0 followed by 1 means that the read alone added one.
    const auto traces = [] {
        return std::count_if(logcapture::lines().begin(), logcapture::lines().end(),
            [](const std::string& line) { return line.find("BracketingType ulType = 3, bType = 1") != std::string::npos; });
    };
    // Cleared after the start, which may trace lines of its own. The write goes first so that its
    // count is taken before any read can add to it.
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    const auto afterWrite = traces();
    listOf(c);
    const auto afterRead = traces();
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(camera("DeviceBracketingType_D0C5").value, 2);
    EXPECT_EQ(afterWrite, 0) << "the write";
    EXPECT_EQ(afterRead, 1) << "the read";
}

// Type 8 is the off entry: with 0, 2, 8 configured it is index 2 and is selected while bracketing
// is off, although the camera holds type 2. Turning the switch on selects index 1, the camera's
// own type.
TEST_F(BracketingPrograms, TheTypeShowsItsOffEntryWhileBracketingIsOff)
{
    world.modelBit = 64;
    vendortest::useModelEntries({entryObserving(kHvTROVCapability_EnableBracketing, {}),
                                 entryObserving(kType, {kHvTROVCapability_EnableBracketing})});
    camera("DeviceEnableBracketing").value = 0;
    camera("DeviceBracketingType_D0C5").value = 2;
    auto* bracketing = make(kHvClassCHvCapEnableBracketing);
    ASSERT_NE(bracketing, nullptr);

    vendortest::useConfiguredPairs(kType, {{0, 0}, {2, 0}, {8, 0}}, 0);
    // The trace of the off entry names the camera's default, listed or not.
    camera("DeviceBracketingType_D0C5").defaultValue = 99;
    logcapture::lines().clear();
    // Capturing covers the start alone, so the traced line must come from the read made there and
    // not from the later gets.
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapBracketingType);
    hvlog::setOutput(nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    uint32_t index = 9;
    listOf(c, &index);
    EXPECT_EQ(index, 2u) << "the off entry";
    EXPECT_EQ(valueOf(c), 0xFFFFFFFFu) << "nothing written yet";
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "m_ulCurrentIndex = 2, m_vectorValuesize = 3, lDefault = 99"));
    ASSERT_EQ(bracketing->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    listOf(c, &index);
    EXPECT_EQ(index, 1u) << "bracketing on: the camera's type";

    // Without an off entry the camera's type shows while off too.
    world.releaseAll();
    vendortest::useConfiguredPairs(kType, {{0, 0}, {2, 0}}, 0);
    // The set above wrote 1 to the camera, so it is turned off again before the new switch reads
    // it.
    camera("DeviceEnableBracketing").value = 0;
    ASSERT_NE(make(kHvClassCHvCapEnableBracketing), nullptr);
    c = make(kHvClassCHvCapBracketingType);
    ASSERT_NE(c, nullptr);
    listOf(c, &index);
    EXPECT_EQ(index, 1u);
}

// The flags count only when both conditions meet: vary 1 with step 7 leaves 0 and 2, while vary 1
// with step 3 keeps all four types. Each crossing changes the list and is reported once.
TEST_F(BracketingPrograms, ALargeAEStepDropsTheFlaggedTypes)
{
    auto& vary = world.sibling(kHvTROVCapability_BracketingVary, 1);
    auto& step = world.sibling(kAEStep, 3);
    vendortest::useModelEntries({entryObserving(kType, {kHvTROVCapability_BracketingVary, kAEStep})});
    // The second number of a pair is the flag that a large step filters on; here types 1 and 3
    // carry it.
    vendortest::useConfiguredPairs(kType, {{0, 0}, {1, 1}, {2, 0}, {3, 1}}, 0);
    auto* c = make(kHvClassCHvCapBracketingType);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t>{0, 1, 2, 3}));

    world.sink.events.clear();
    step.change(7);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kType}}));

    world.sink.events.clear();
    // The step is still 7 at this point. Moving to another program is enough to bring the flagged
    // types back.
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
    // 110 is the third entry admitted, so the index expected below is 2, counted in the filtered
    // list that the client gets.
    camera("DeviceAEBracketingStep_D0C1").value = 110;
    auto* c = make(kHvClassCHvCapAEBracketingStep);
    ASSERT_NE(c, nullptr);
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{11, 111, 110, 10}));
    EXPECT_EQ(index, 2u);
    world.releaseAll();

    // The interval is again 1, so the model is the sole reason that the four other masks now pass.
    world.modelBit = 0x4000; // Y rt takes every step
    world.sibling(kHvTROVCapability_EVInterval, 1);
    c = make(kHvClassCHvCapAEBracketingStep);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(listOf(c).size(), 8u);
}

// With interval 2 neither mask 10 nor mask 110 is admitted, so no step is left. The start accepts
// that, but a get has no entry to select and fails with a range error, leaving the value alone.
TEST_F(BracketingPrograms, AnEmptyStepListStartsButRefusesAGet)
{
    world.sibling(kHvTROVCapability_EVInterval, 2);
    vendortest::useModelEntries({entryObserving(kAEStep, {kHvTROVCapability_EVInterval})});
    vendortest::useConfiguredSteps(kAEStep, {{3, 10}, {6, 110}}, 3);
    auto* c = make(kHvClassCHvCapAEBracketingStep);
    ASSERT_NE(c, nullptr);
    tagHvTROVEnum record{};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrRange);
    EXPECT_EQ(valueOf(c), 3u) << "the value stays";
    // The null argument stands for index 0 here. Even that index has no entry in an empty list, so
    // the set is refused.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
}

// A class of the four, its camera property and two figures a test expects of it.
struct ProgramCase {
    const HvCapabilityIdentity& row;
    // Must begin with the six letters "Device": a test skips them to build the setter's name, so
    // "DeviceWBBracketingStep_D0C4" gives "SetWBBracketingStep_D0C4".
    const char* property;
    // The meaning of this and the next figure belongs to the test using them: selected and default
    // index in one, values after a listed and an unlisted read in the other.
    uint32_t first;
    uint32_t second;
};

TEST_F(BracketingPrograms, TwinsShowAnUnlistedValueDifferently)
{
    using Case = ProgramCase;
    // The WB step takes the last entry and the camera's default (clamped);
    // the Shadow Boost type the camera's default and the configured default.
    const Case cases[] = {{kHvClassCHvCapWBBracketingStep, "DeviceWBBracketingStep_D0C4", 3, 3},
                          {kHvClassCHvCapSHBBracketingType, "DeviceSHBBracketingType_D0C6", 1, 2}};
    for (const Case& k : cases) {
        vendortest::useModelEntries({entryObserving(k.row.capabilityId, {})});
        vendortest::useConfiguredList(k.row.capabilityId, {0, 1, 2, 3}, 2);
        camera(k.property).value = 9;
        camera(k.property).defaultValue = 1;
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr);
        tagHvTROVEnum record{};
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        EXPECT_EQ(record.ulIndex, k.first) << k.property;
        // Changed between two gets on the same object. The second get must show the effect, so the
        // default is asked of the camera anew and not kept from the start.
        camera(k.property).defaultValue = 7;
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        EXPECT_EQ(record.ulDefaultIndex, k.second) << k.property;
        world.releaseAll();
    }
}

// The type's default entry is the camera's, and none where its list lacks
// it; unlike the WB step it is not held to the last entry.
TEST_F(BracketingPrograms, TheTypeHasNoDefaultEntryForAnUnlistedCameraDefault)
{
    struct Case {
        int32_t cameraDefault;
        uint32_t defaultIndex;
        uint32_t defaultValue;
    };
    // With the list 0, 2, 4 a camera default of 4 is index 2. A default of 9 gives index 3, the
    // list's length, and the value 0xFFFFFFFF in place of a type. The selected entry is index 1 in
    // all three cases.
    for (const Case& k : {Case{4, 2, 4}, Case{2, 1, 2}, Case{9, 3, 0xFFFFFFFFu}}) {
        vendortest::useModelEntries({entryObserving(kType, {})});
        vendortest::useConfiguredPairs(kType, {{0, 0}, {2, 0}, {4, 0}}, 0);
        camera("DeviceBracketingType_D0C5").value = 2;
        camera("DeviceBracketingType_D0C5").defaultValue = k.cameraDefault;
        auto* c = make(kHvClassCHvCapBracketingType);
        ASSERT_NE(c, nullptr);
        tagHvTROVEnum record{};
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        EXPECT_EQ(record.ulIndex, 1u) << "camera default " << k.cameraDefault;
        EXPECT_EQ(record.ulDefaultIndex, k.defaultIndex) << "camera default " << k.cameraDefault;
        EXPECT_EQ(vendortest::integerOf(c)->GetDefaultValue(), k.defaultValue) << "camera default " << k.cameraDefault;
        world.releaseAll();
    }
}

// The AE step keeps every value a read finds, so a camera change shows.
TEST_F(BracketingPrograms, ARefreshReportsOnlyWhatChanged)
{
    vendortest::useModelEntries({entryObserving(kAEStep, {})});
    vendortest::useConfiguredSteps(kAEStep, {{0, 111}, {1, 111}, {2, 111}}, 0);
    auto& step = camera("DeviceAEBracketingStep_D0C1");
    step.value = 1;
    auto* c = make(kHvClassCHvCapAEBracketingStep);
    ASSERT_NE(c, nullptr);
    // Attached after the start, so its count begins with the first refresh.
    vendortest::CountingObserver watcher(c);
    world.sink.events.clear();
    EXPECT_TRUE(refresh(c));
    EXPECT_TRUE(world.sink.events.empty());
    EXPECT_EQ(watcher.calls, 0);

    step.value = 2;
    EXPECT_TRUE(refresh(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kAEStep}}));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(valueOf(c), 2u);

    world.sink.events.clear();
    // The value 2 is still listed but moves from index 2 to index 1. The changed list is what gets
    // reported, in one event and without a separate one for the value.
    vendortest::useConfiguredSteps(kAEStep, {{0, 111}, {2, 111}}, 0);
    EXPECT_TRUE(refresh(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kAEStep}}));
}

// The type and the WB step show the value last written, not what a read
// found (the type: the camera's default a read fell back to); the Shadow
// Boost type shows its selected entry.
TEST_F(BracketingPrograms, TheValueIsTheOneLastWritten)
{
    // first: the value after a listed read; second: after an unlisted one.
    using Case = ProgramCase;
    const Case cases[] = {{kHvClassCHvCapBracketingType, "DeviceBracketingType_D0C5", 0xFFFFFFFFu, 7},
                          {kHvClassCHvCapWBBracketingStep, "DeviceWBBracketingStep_D0C4", 0, 0},
                          {kHvClassCHvCapSHBBracketingType, "DeviceSHBBracketingType_D0C6", 1, 2}};
    for (const Case& k : cases) {
        const uint32_t id = k.row.capabilityId;
        vendortest::useModelEntries({entryObserving(id, {})});
        // The type is configured with value and flag pairs, the other two with plain values. The
        // values are the same, so one set of expectations serves the three.
        if (id == kType) {
            vendortest::useConfiguredPairs(kType, {{0, 0}, {1, 0}, {2, 0}, {7, 0}}, 0);
        } else {
            vendortest::useConfiguredList(id, {0, 1, 2, 7}, 0);
        }
        camera(k.property).value = 1;
        camera(k.property).defaultValue = 2;
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(valueOf(c), k.first) << k.property;
        ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2}), nullptr),
                  hv::kOpDone);
        EXPECT_EQ(valueOf(c), 2u) << k.property;
        // Makes the camera refuse the next write. Index 0 would select the value 0, so a value
        // that followed a refused write would be seen below.
        world.facade.failures[std::string("Set") + (k.property + 6)] = hv::kErrDeviceLost;
        EXPECT_NE(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{0}), nullptr),
                  hv::kOpDone);
        EXPECT_EQ(valueOf(c), 2u) << k.property << ": a refused write keeps it";
        world.facade.failures.clear();
        world.releaseAll();

        camera(k.property).value = 9;
        // The type gets a default, 7, that differs from the 2 written earlier, so the figure can
        // only come from the new read's fallback. For the Shadow Boost type the default 2 is also
        // the entry selected.
        camera(k.property).defaultValue = id == kType ? 7 : 2;
        c = make(k.row);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(valueOf(c), k.second) << k.property;
        world.releaseAll();
    }
}

// The model entry alone is not enough: no list is configured for these four. Creating the object
// still works, and it is the initialization that fails, with error kind 6 for each class.
TEST_F(BracketingPrograms, WithoutARecordNoneStarts)
{
    for (const HvCapabilityIdentity* row : {&kHvClassCHvCapBracketingType, &kHvClassCHvCapAEBracketingStep,
                                            &kHvClassCHvCapWBBracketingStep, &kHvClassCHvCapSHBBracketingType}) {
        vendortest::useModelEntries({entryObserving(row->capabilityId, {})});
        auto* c = world.create(row->classId);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(world.initialize(c));
        EXPECT_EQ(vendortest::errorKind(c), 6) << row->classId;
        world.releaseAll();
    }
}

} // namespace
