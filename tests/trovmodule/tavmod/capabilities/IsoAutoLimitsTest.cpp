// The ISO auto limits: the high limit's availability digits per step
// interval, its camera list, and the shutter time's kept selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../../common/LogCapture.h"
#include "ConfiguredEntry.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "IsoAutoLimits.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

// A high limit created over a camera that lists `values` with `current`.
IHvCapability* startLimit(FakeSource& world, uint32_t capability, uint32_t classId, const char* property,
    std::vector<int32_t> values, int32_t current)
{
    // The property gets its list and value before the limit is created, because the start reads
    // them. A failed start comes back as nullptr, which callers must check before they use the
    // limit.
    vendortest::useModelEntries({vendortest::modelEntry(capability)});
    auto& p = world.facade.properties[property];
    p.enumValues = std::move(values);
    p.value = current;
    IHvCapability* limit = world.create(classId);
    return world.initialize(limit) ? limit : nullptr;
}

TEST(IsoAutoLimits, AvailabilityDigitsPerInterval)
{
    // The availability is read as three decimal digits: hundreds for interval 0, tens for interval
    // 1, ones for interval 2. So 11 stands for 011 and is offered at intervals 1 and 2, while 101
    // is offered at 0 and 2. A number with a fourth digit, such as 1111, or a negative one is
    // offered nowhere.
    const struct {
        int32_t availability;
        bool thirds, halves, full;
    } cases[] = {
        {111, true, true, true},
        {11, false, true, true},
        {1, false, false, true},
        {100, true, false, false},
        {101, true, false, true},
        {1111, false, false, false},
        {-1, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CHvCapISOAutoHiLimit::offeredAt(c.availability, 0), c.thirds) << c.availability;
        EXPECT_EQ(CHvCapISOAutoHiLimit::offeredAt(c.availability, 1), c.halves) << c.availability;
        EXPECT_EQ(CHvCapISOAutoHiLimit::offeredAt(c.availability, 2), c.full) << c.availability;
    }
    // There is no digit for interval 3, so even a step available at the three known intervals is
    // refused.
    EXPECT_FALSE(CHvCapISOAutoHiLimit::offeredAt(111, 3));
}

TEST(IsoAutoLimits, HighLimitTakesTheCameraListAndReportsItsChanges)
{
    FakeSource world;
    IHvCapability* limit = startLimit(world, kHvTROVCapability_ISOAutoHiLimit, kHvClassCHvCapISOAutoHiLimit.classId,
        "DeviceISOAutoHiLimit_D183Enum", {10, 20, 30}, 20);
    ASSERT_NE(limit, nullptr);
    auto& p = world.facade.properties["DeviceISOAutoHiLimit_D183Enum"];
    tagHvTROVEnum record {};
    ASSERT_EQ(limit->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    // The record carries a position in the list, not a value: 20 is the second of 10, 20, 30.
    EXPECT_EQ(record.ulIndex, 1u);
    void* face = nullptr;
    ASSERT_EQ(limit->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* integer = static_cast<IHvTransInteger*>(face);
    p.value = 30;
    // SetValue works as a refresh from the camera here. Its argument 0 is not stored, as the value
    // read back is the camera's 30.
    EXPECT_TRUE(integer->SetValue(0));
    EXPECT_EQ(integer->GetValue(), 30u);
    EXPECT_EQ(world.sink.events.back(), (Event {6, kHvTROVCapability_ISOAutoHiLimit}));
    // The selected 30 is still listed but moves from index 2 to index 1. The list itself changed,
    // so the event is 4 and not the 6 of a change of value alone.
    p.enumValues = {10, 30};
    EXPECT_TRUE(integer->SetValue(0));
    EXPECT_EQ(world.sink.events.back(), (Event {4, kHvTROVCapability_ISOAutoHiLimit}));
    // QueryInterface handed out a reference, which is given back once the last use of the
    // interface is over.
    integer->Release();
}

// The still and flash high limits trace their reads at level 1, category 3:
// the count, each camera value, the current value, and the old value when
// the selection falls past a shorter list.
TEST(IsoAutoLimits, StillAndFlashHighLimitsTraceTheirReads)
{
    // The two limits spell the name in their past-the-end trace differently, with one e or two, so
    // each row carries its own text and the match is exact on it.
    const struct {
        uint32_t classId;
        uint32_t capability;
        const char* property;
        const char* name;
        const char* pastEnd;
    } cases[] = {
        {kHvClassCHvCapISOAutoHiLimit.classId, kHvTROVCapability_ISOAutoHiLimit, "DeviceISOAutoHiLimit_D183Enum",
            "GetISOAutoHiLimit", " m_ulValue=30 "},
        {kHvClassCHvCapFlashISOAutoHighLimit.classId, kHvTROVCapability_FlashISOAutoHighLimit,
            "DeviceFlashISOAutoHighLimit_D199Enum", "GetFlashISOAutoHighLimit", " m_ulValuee=30 "},
    };
    for (const auto& c : cases) {
        FakeSource world;
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        // The start selects 30, the last entry at index 2, so that the shorter list set further
        // down leaves the selection past its end.
        IHvCapability* limit = startLimit(world, c.capability, c.classId, c.property, {10, 20, 30}, 30);
        ASSERT_NE(limit, nullptr) << c.name;
        const std::string name = c.name;
        EXPECT_TRUE(logcapture::loggedAt("1 3 ", " " + name + " vDevCommand.lEnumCount = 3")) << c.name;
        EXPECT_TRUE(logcapture::loggedAt("1 3 ", " " + name + " vDevCommand.alEnumValue = 20")) << c.name;
        // Only the count and the camera's values are traced apart; the selection is a plain value trace.
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", " vDevCommand.lValue=30")) << c.name;
        EXPECT_FALSE(logcapture::loggedAt("1 3 ", " vDevCommand.lValue=")) << c.name;
        // While the selection lies inside the list the old value must not be traced at level 1 in
        // any category. The same text is expected only after the list has shrunk.
        EXPECT_FALSE(logcapture::loggedAt("1 ", c.pastEnd)) << c.name;
        auto& p = world.facade.properties[c.property];
        // The list shrinks to one entry and the camera's 99 is not in it. The old index 2 has no
        // entry any more, so the old value 30 is traced and the limit ends on 10, the one value
        // left.
        p.enumValues = {10};
        p.value = 99;
        tagHvTROVEnum record {};
        ASSERT_EQ(limit->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        void* face = nullptr;
        ASSERT_EQ(limit->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
        auto* integer = static_cast<IHvTransInteger*>(face);
        EXPECT_TRUE(integer->SetValue(0));
        EXPECT_EQ(integer->GetValue(), 10u) << c.name;
        // This is checked after both the enum read and the refresh, so it does not tell which of
        // the two wrote the line.
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", c.pastEnd)) << c.name;
        integer->Release();
        // The capture is switched off before the next row, which clears the collected lines and
        // starts its own.
        hvlog::setOutput(nullptr, nullptr);
    }
}

// A flash high limit that takes the model layer's steps traces each of them
// with the model bit, its value and its availability number.
TEST(IsoAutoLimits, FlashHighLimitTracesEachConfiguredStep)
{
    FakeSource world;
    // The model bit is set before the limit is created, since the lines expected below, written
    // during the start, already show it as 64.
    world.modelBit = 64;
    // Each pair is a step's value and its availability number, and the last argument is the
    // default value. The empty camera list passed to startLimit is what sends the limit to these
    // steps.
    vendortest::useConfiguredSteps(kHvTROVCapability_FlashISOAutoHighLimit, {{200, 111}, {400, 1}}, 200);
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    IHvCapability* limit = startLimit(world, kHvTROVCapability_FlashISOAutoHighLimit,
        kHvClassCHvCapFlashISOAutoHighLimit.classId, "DeviceFlashISOAutoHighLimit_D199Enum", {}, 200);
    hvlog::setOutput(nullptr, nullptr);
    ASSERT_NE(limit, nullptr);
    for (const char* line : {" ISOAutoHI m_ulCameraType = 64 (*it)->eV = 200,(*it)->val = 111",
             " ISOAutoHI m_ulCameraType = 64 (*it)->eV = 400,(*it)->val = 1"}) {
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", line)) << line;
    }
    world.releaseAll();
    // The configured steps and model entries are set through free functions and not through the
    // world, so they are cleared here to keep them from the next test.
    vendortest::clearConfiguredRange();
    vendortest::clearModelEntries();
}

// A flash high limit the camera gives no list and the model layer no steps
// fails with the facade's error, not one of its own.
TEST(IsoAutoLimits, FlashHighLimitWithoutStepsTakesTheFacadesError)
{
    FakeSource world;
    vendortest::useModelEntries({vendortest::modelEntry(kHvTROVCapability_FlashISOAutoHighLimit)});
    // The camera has a current value but no list, and no steps are configured, so the limit has
    // nothing to build its entries from.
    world.facade.properties["DeviceFlashISOAutoHighLimit_D199Enum"].value = 200;
    // The error is placed in the facade before the start. The limit must end up with this same
    // pair, 21 and 0xFF0001, which shows that it was taken over and not made up by the limit.
    world.facade.error.SetError(21, 0xFF0001, 0);
    IHvCapability* limit = world.create(kHvClassCHvCapFlashISOAutoHighLimit.classId);
    // The result of the start is not looked at here; the error left on the limit and the captured
    // trace are what the test checks.
    vendortest::withLogCaptured([&] { return world.initialize(limit); });
    EXPECT_EQ(vendortest::errorOf(limit), (std::pair<int32_t, uint32_t> {21, 0xFF0001}));
    EXPECT_TRUE(logcapture::loggedAt(
        "1 2 ", " Error in getting config file values for kHvTROVCapability_FlashISOAutoHighLimit. "));
    world.releaseAll();
    vendortest::clearModelEntries();
}

TEST(IsoAutoLimits, ShutterTimeKeepsItsSelectionForAnUnlistedValue)
{
    FakeSource world;
    vendortest::useModelEntries({vendortest::modelEntry(kHvTROVCapability_ISOAutoShutterTime)});
    vendortest::useConfiguredList(kHvTROVCapability_ISOAutoShutterTime, {0, 1, 2, 3}, 0);
    world.facade.properties["DeviceISOAutoShutterTime"].value = 2;
    IHvCapability* time = world.create(kHvClassCHvCapISOAutoShutterTime.classId);
    ASSERT_TRUE(world.initialize(time));
    // The start value 9 lies outside the four entries, so an index that was not filled in would
    // show.
    uint32_t index = 9;
    vendortest::listOf(time, &index);
    EXPECT_EQ(index, 2u);
    world.facade.properties["DeviceISOAutoShutterTime"].value = 77;
    tagHvTROVEnum record {};
    ASSERT_EQ(time->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    // The camera now holds 77, which is not among 0 to 3. The read still succeeds and the index
    // stays at 2, where the last listed value had put it.
    EXPECT_EQ(record.ulIndex, 2u);
    // A set takes an index into the list. In this list index and value are equal, so index 3
    // writes 3 to the camera; the test of the movie and flash limits tells the two apart.
    EXPECT_EQ(time->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(3), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceISOAutoShutterTime"].value, 3);
}

TEST(IsoAutoLimits, ShutterTimeWithoutConfiguredListHasNone)
{
    FakeSource world;
    vendortest::useModelEntries({vendortest::modelEntry(kHvTROVCapability_ISOAutoShutterTime)});
    IHvCapability* time = world.create(kHvClassCHvCapISOAutoShutterTime.classId);
    // A missing list does not fail the start. The capability comes up with no entries, and a read
    // then reports a count of 0 instead of an error.
    ASSERT_TRUE(world.initialize(time));
    tagHvTROVEnum record {};
    ASSERT_EQ(time->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 0u);
    // The null pointer is index 0 here. With an empty list even the first index has no entry, so
    // the set must fail.
    EXPECT_EQ(time->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
}

TEST(IsoAutoLimits, MovieAndFlashLimitsReadTheirOwnPropertyAndWriteTheSelection)
{
    const struct {
        uint32_t classId;
        uint32_t capability;
        const char* property;
    } cases[] = {
        {kHvClassCHvCapMovieISOAutoHiLimit.classId, kHvTROVCapability_MovieISOAutoHiLimit,
            "DeviceMovieISOAutoHiLimit_D0AEEnum"},
        {kHvClassCHvCapFlashISOAutoHighLimit.classId, kHvTROVCapability_FlashISOAutoHighLimit,
            "DeviceFlashISOAutoHighLimit_D199Enum"},
    };
    for (const auto& c : cases) {
        FakeSource world;
        // Current value 400 is the last of three entries, which is why index 2 is expected from
        // the read below.
        IHvCapability* limit = startLimit(world, c.capability, c.classId, c.property, {100, 200, 400}, 400);
        ASSERT_NE(limit, nullptr) << c.property;
        auto& p = world.facade.properties[c.property];
        tagHvTROVEnum record {};
        ASSERT_EQ(limit->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        EXPECT_EQ(record.ulIndex, 2u) << c.property;
        // Index 1 is turned into the listed value before it is written, so the camera gets 200 and
        // not 1. The reference p shows the write because it refers to the property the facade
        // changes.
        EXPECT_EQ(
            limit->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpDone);
        EXPECT_EQ(p.value, 200) << c.property;
    }
}

TEST(IsoAutoLimits, MovieLimitFallsBackToTheDefaultForAnUnlistedValue)
{
    FakeSource world;
    IHvCapability* limit = startLimit(world, kHvTROVCapability_MovieISOAutoHiLimit,
        kHvClassCHvCapMovieISOAutoHiLimit.classId, "DeviceMovieISOAutoHiLimit_D0AEEnum", {100, 200, 400}, 200);
    ASSERT_NE(limit, nullptr);
    auto& p = world.facade.properties["DeviceMovieISOAutoHiLimit_D0AEEnum"];
    void* face = nullptr;
    ASSERT_EQ(limit->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* integer = static_cast<IHvTransInteger*>(face);
    // An unlisted camera value keeps the previous selection while it is listed.
    p.value = 999;
    // The list still holds 200, so the refresh succeeds and the limit stays on 200, although the
    // camera holds 999.
    EXPECT_TRUE(integer->SetValue(0));
    EXPECT_EQ(integer->GetValue(), 200u);
    // Neither listed: the default entry, the first here.
    p.enumValues = {800, 1600};
    EXPECT_TRUE(integer->SetValue(0));
    EXPECT_EQ(integer->GetValue(), 800u);
    // The list was replaced as a whole, so the change is reported as event 4 even though the value
    // changed with it.
    EXPECT_EQ(world.sink.events.back(), (Event {4, kHvTROVCapability_MovieISOAutoHiLimit}));
    // A failed read keeps the list it had.
    world.facade.failures["GetMovieISOAutoHiLimit"] = hv::kErrDeviceLost;
    EXPECT_FALSE(integer->SetValue(0));
    // 1600 is still found at index 1 of the list from the last good read, so the failed refresh
    // neither emptied nor replaced it.
    EXPECT_EQ(vendortest::enumOf(limit)->FindValueIndex(1600), 1u);
    integer->Release();
}

// Without a camera list the movie high limit offers the configured steps
// whose availability digit for the step interval is 1; the interval is the
// configured observers' sensitivity interval, else their exposure-step
// interval, on every model, and model bit 0x4000 offers every step.
TEST(IsoAutoLimits, MovieLimitOffersTheConfiguredStepsOfTheInterval)
{
    // Each pair is a value and its availability number, in which leading zeros are dropped: 1 is
    // 001 and 10 is 010. The seven steps cover each mix of the three digits except all zeros, so a
    // wrong digit would give a different set of values.
    const std::vector<std::pair<int32_t, int32_t>> steps
        = {{100, 1}, {200, 10}, {400, 11}, {800, 100}, {1600, 101}, {3200, 110}, {6400, 111}};
    // In the first row sensitivity interval 1 picks the steps with a tens digit of 1: 10, 11, 110
    // and 111, thus 200, 400, 3200 and 6400. Exposure interval 0 would have given 800 and 1600 in
    // place of 200 and 400, so the row proves which interval wins. In the third row the observed
    // interval 0 counts as a real interval and does not fall through to the exposure step.
    const struct {
        int32_t modelBit;
        int32_t sensitivityInterval; // -1: not observed
        int32_t exposureInterval;
        std::vector<uint32_t> offered;
    } cases[] = {
        {1, 1, 0, {200, 400, 3200, 6400}},
        {1, -1, 2, {100, 400, 1600, 6400}},
        {1, 0, 2, {800, 1600, 3200, 6400}},
        {64, -1, 2, {100, 400, 1600, 6400}},
        {0x4000, 0, 2, {100, 200, 400, 800, 1600, 3200, 6400}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("model " + std::to_string(k.modelBit) + ", intervals " + std::to_string(k.sensitivityInterval)
            + "/" + std::to_string(k.exposureInterval));
        FakeSource world;
        world.modelBit = k.modelBit;
        TrovCapabilityEntry entry = vendortest::modelEntry(kHvTROVCapability_MovieISOAutoHiLimit);
        world.sibling(kHvTROVCapability_EVInterval, k.exposureInterval);
        entry.observerRules.push_back(vendortest::observing(kHvTROVCapability_EVInterval));
        // The exposure-step interval is observed in each case, the sensitivity interval only when
        // the row gives one. With -1 it gets neither a sibling value nor an observer rule, which
        // leads to the fallback.
        if (k.sensitivityInterval >= 0) {
            world.sibling(kHvTROVCapability_SensitivityInterval, k.sensitivityInterval);
            entry.observerRules.push_back(vendortest::observing(kHvTROVCapability_SensitivityInterval));
        }
        vendortest::useModelEntries({entry});
        vendortest::useConfiguredSteps(kHvTROVCapability_MovieISOAutoHiLimit, steps, 6400);
        // The camera reports a value but no list, so the limit has to use the configured steps.
        world.facade.properties["DeviceMovieISOAutoHiLimit_D0AEEnum"].value = 400;
        IHvCapability* limit = world.create(kHvClassCHvCapMovieISOAutoHiLimit.classId);
        ASSERT_TRUE(world.initialize(limit));
        const size_t count = vendortest::packedTexts(limit).size();
        EXPECT_EQ(count, k.offered.size());
        for (const auto& [value, availability] : steps) {
            // An index at or past the number of entries means that the value is not listed.
            // Checking the steps one by one also catches a wrong choice that happens to give the
            // right count.
            const bool listed = vendortest::enumOf(limit)->FindValueIndex(static_cast<uint32_t>(value)) < count;
            EXPECT_EQ(listed, std::count(k.offered.begin(), k.offered.end(), value) == 1) << value;
        }
        // The objects are released and the configuration cleared within the loop, so that the next
        // row starts from its own steps and observer rules alone.
        world.releaseAll();
        vendortest::clearConfiguredRange();
        vendortest::clearModelEntries();
    }
}

// The movie high limit's texts are the configured ones for its values,
// whatever condition a text carries; a value without one shows the marker text.
TEST(IsoAutoLimits, MovieLimitTextsIgnoreTheirConditions)
{
    FakeSource world;
    TrovCapabilityEntry entry = vendortest::modelEntry(kHvTROVCapability_MovieISOAutoHiLimit);
    TrovResourceString plain;
    plain.resourceValue = 100;
    plain.text = "ISO 100";
    TrovResourceString conditioned;
    conditioned.resourceValue = 200;
    // This test sets up no exposure mode of 5, yet the text must still be shown for 200.
    conditioned.conditionCapId = kHvTROVCapability_ExposureMode;
    conditioned.conditionValue = 5;
    conditioned.text = "ISO 200";
    entry.resourceStrings = {plain, conditioned};
    vendortest::useModelEntries({entry});
    auto& p = world.facade.properties["DeviceMovieISOAutoHiLimit_D0AEEnum"];
    // The value 400 has no configured text at all, and the expected list shows that it keeps its
    // place with the marker text instead of being dropped.
    p.enumValues = {100, 200, 400};
    p.value = 100;
    IHvCapability* limit = world.create(kHvClassCHvCapMovieISOAutoHiLimit.classId);
    ASSERT_TRUE(world.initialize(limit));
    EXPECT_EQ(
        vendortest::packedTexts(limit), (std::vector<std::string> {"ISO 100", "ISO 200", "Resource String not found"}));
    world.releaseAll();
    vendortest::clearModelEntries();
}

// A refused write leaves the kept camera value as it was: the value the
// limit reports is the one the camera holds.
TEST(IsoAutoLimits, MovieLimitKeepsItsValueWhenTheCameraRefusesAWrite)
{
    FakeSource world;
    IHvCapability* limit = startLimit(world, kHvTROVCapability_MovieISOAutoHiLimit,
        kHvClassCHvCapMovieISOAutoHiLimit.classId, "DeviceMovieISOAutoHiLimit_D0AEEnum", {100, 200, 400}, 200);
    ASSERT_NE(limit, nullptr);
    // The failure is keyed by the name of the write command, which carries the property suffix
    // here, while the read of the same limit is keyed as GetMovieISOAutoHiLimit without it.
    world.facade.failures["SetMovieISOAutoHiLimit_D0AEEnum"] = hv::kErrDeviceLost;
    EXPECT_EQ(limit->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpFailed);
    // No refresh comes before this check, so it sees the value the limit itself keeps. Index 2
    // stood for 400; had the limit stored that before the camera answered, it would report 400
    // here.
    EXPECT_EQ(vendortest::integerOf(limit)->GetValue(), 200u);
    world.facade.failures.clear();
    EXPECT_EQ(limit->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpDone);
    // The same write goes through once the failure is gone, and the kept value follows at once,
    // without a refresh.
    EXPECT_EQ(vendortest::integerOf(limit)->GetValue(), 400u);
    world.releaseAll();
    vendortest::clearModelEntries();
}

} // namespace
