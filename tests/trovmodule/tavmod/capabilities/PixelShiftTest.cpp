// Pixel shift: whose list counts (camera, model layer, built in), values
// outside it, the running status's start and end events, and the interval
// between the camera's bounds.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "ConfiguredEntry.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// The cast gives null for a capability that is not a CHvCapEnumeration, and most callers use the
// result unchecked. Pass it list capabilities; the interval is driven through Operation instead.
CHvCapEnumeration* listOf(IHvCapability* c)
{
    return dynamic_cast<CHvCapEnumeration*>(c);
}

class PixelShift : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        // The entries are in place before a test makes its capability. 0xE is the 14 seen in the
        // operation traces further down, and losing bit 4 turns it into 10. These entries bring no
        // value list, so a list has to come from the camera, from useConfiguredList or from the
        // built-in one.
        vendortest::useModelEntries({{kHvClassCHvCapPixelShiftShootingNumberOfShots.capabilityId, 0xE},
                                     {kHvTROVCapability_MovieRecDestination, 0xE},
                                     {kHvClassCHvCapAudioInputSelection.capabilityId, 0xE},
                                     {kHvClassCHvCapPixelShiftShootingStatus.capabilityId, 0xE},
                                     {kHvClassCHvCapPixelShiftShootingInterval.capabilityId, 0x6}});
    }
};

TEST_F(PixelShift, ListsAndFallbacks)
{
    auto& shots = world.facade.properties["DevicePixelShiftShootingNumberOfShots"];
    // 12 is chosen because the built-in list lacks it while both later lists hold it: the same
    // camera value first falls back to 16 and then reads as itself.
    shots.value = 12;
    auto* c = make(kHvClassCHvCapPixelShiftShootingNumberOfShots);
    tagHvTROVEnum record{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 4u) << "built in: the camera and the model layer name none";
    EXPECT_EQ(listOf(c)->GetValue(), 16u) << "a value outside the list";

    // The list is configured after the capability was made, and the next refresh picks it up, so
    // the model layer is consulted again on a refresh and not just at the start.
    vendortest::useConfiguredList(kHvClassCHvCapPixelShiftShootingNumberOfShots.capabilityId, {8, 12}, 8);
    // The argument is not the new value: SetValue(0) makes the list read the camera again, which
    // is why 12 is held afterwards. The other list tests use the same call as their refresh.
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_EQ(listOf(c)->GetValue(), 12u) << "the model layer's list";
    shots.enumValues = {4, 12, 64};
    world.sink.events.clear();
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_EQ(listOf(c)->FindValueIndex(64), 2u) << "the camera's own list first";
    // The list changed, which gives event 4, but 12 is in both the old and the new list, so no
    // event 6 for the value follows.
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvClassCHvCapPixelShiftShootingNumberOfShots.capabilityId}}));
}

TEST_F(PixelShift, RunningStatusEvents)
{
    auto& status = world.facade.properties["DevicePixelShiftShootingStatus"];
    auto* c = make(kHvClassCHvCapPixelShiftShootingStatus);
    const uint64_t id = kHvClassCHvCapPixelShiftShootingStatus.capabilityId;
    vendortest::CountingObserver watcher(c);
    // The capability was made before the camera's status became 1, so the refresh sees a step from
    // 0 to 1. Event 6 comes first and 293 after it; the step back to 0 ends in 294 instead.
    status.value = 1;
    world.sink.events.clear();
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, id}, {293, id}}));
    EXPECT_EQ(watcher.calls, 1);
    world.sink.events.clear();
    // A refresh that finds the same status must stay silent, or a client would take every reread
    // for a new start. The clear above keeps the events of the first refresh out of this check.
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_TRUE(world.sink.events.empty());
    status.value = 0;
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, id}, {294, id}}));
}

// Each list of the family names itself: with neither a camera nor a model
// layer list the built-in one and its text, the camera's count, the value
// selected, what a write sends, a refused read.
TEST_F(PixelShift, EachListNamesItselfInItsLines)
{
    // One row holds a capability, the camera property behind it and the texts expected in the log.
    // A null text means that no such line is looked for.
    struct Case {
        const HvCapabilityIdentity& row;
        const char* property;
        const char* configMissing;
        const char* count;
        const char* value;
        const char* write;
        const char* readFailure;
    };
    // The texts are matched literally, down to spelling and trailing spaces, so a changed log
    // string has to be changed here too. The write texts show that a set takes an index: index 1
    // sends 2 for the destination, whose list is 1, 2, and sends 8 for the number of shots, whose
    // value at rest is 16.
    const Case cases[] = {
        {kHvClassCHvCapPixelShiftShootingMode, "DevicePixelShiftShootingMode",
            " Error getting values from config file.CHvPixelShiftShootingMode  ",
            "PixelShiftShootingMode lEnumCount = 0", "GetPixelShiftShootingMode m_ulValue = 0",
            "CHvCapPixelShiftShootingMode writevalue m_ulValue = 1", " Error in Reading PixelShiftShootingMode."},
        {kHvClassCHvCapPixelShiftShootingNumberOfShots, "DevicePixelShiftShootingNumberOfShots",
            " Error getting values from config file.PixelShiftShootingNumberOfShots  ",
            "PixelShiftShootingNumberOfShots lEnumCount = 0", "GetixelShiftShootingNumberOfShots m_ulValue = 16",
            "CHvCapPixelShiftShootingNumberOfShots writevalue m_ulValue = 8",
            " Error in Reading PixelShiftShootingNumberOfShots"},
        {kHvClassCHvCapPixelShiftShootingDelay, "DevicePixelShiftShootingDelay",
            " Error getting values from config file.CHvCapPixelShiftShootingDelay  ",
            "PixelShiftShootingDelay lEnumCount = 0", "GetixelShiftShootingDelay m_ulValue = 0",
            "CHvCapPixelShiftShootingDelay writevalue m_ulValue = 1", " Error in Reading PixelShiftShootingDelay."},
        {kHvClassCHvCapPixelShiftShootingStatus, "DevicePixelShiftShootingStatus",
            " Error getting values from config file.CHvCapPixelShiftShootingStatus  ",
            "PixelShiftShootingStatus lEnumCount = 0", "GetPixelShiftShootingStatus m_ulValue = 0",
            "CHvCapPixelShiftShootingStatus writevalue m_ulValue = 1", " Error in Reading PixelShiftShootingStatus."},
        // The destination names the camera's value (0) before it falls back to slot 1.
        {kHvClassCHvCapMovieRecordDestination, "DeviceMovieRecDestination",
            " Error getting values from config file.kHvTROVCapability_MovieRecDestination  ", nullptr,
            "GetMovieRecDestination m_ulValue = 0, lEnumCount = 0",
            "CHvCapMovieRecordDestination WriteValue m_ulValue = 2", " Error in Reading MovieRecDestination."},
        {kHvClassCHvCapAudioInputSelection, "DeviceAudioInputSelection",
            " Error getting values from config file.kHvTROVCapability_AudioInputSelection  ",
            "AudioInputSelection lEnumCount = 0", "GetAudioInputSelection m_ulValue = 0",
            "CHvCapAudioInputSelection writevalue m_ulValue = 1", " Error in Reading AudioInputSelection."},
        {kHvClassCHvCapFineResZoom, "DeviceFineResZoom",
            " Error getting values from config file.kHvTROVCapability_FineResZoom  ", "FineResZoom lEnumCount = 0",
            "GetFineResZoom m_ulValue = 0", "CHvCapFineResZoom writevalue m_ulValue = 1",
            " Error in Reading FineResZoom."},
    };
    // The rows need entries of their own because the fixture's set does not cover all of them, the
    // zoom and the delay for example. The entries allow operations but bring no list, which
    // provokes the line about missing config values.
    std::vector<TrovCapabilityEntry> entries;
    for (const Case& k : cases) {
        TrovCapabilityEntry entry = vendortest::modelEntry(k.row.capabilityId);
        entry.defaultOperation = 0xE;
        entries.push_back(entry);
    }
    vendortest::useModelEntries(entries);
    for (const Case& k : cases) {
        logcapture::lines().clear();
        // Logging starts before the capability is made, so the lines written while it is set up
        // and first read are captured too.
        hvlog::setOutput(nullptr, &logcapture::write);
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr) << k.property;
        EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
                  hv::kOpDone)
            << k.property;
        // Replacing the six letters of "Device" with "Get" turns the property name into the name
        // of the read that is to fail: DeviceFineResZoom becomes GetFineResZoom. The failure is
        // set after the write, so the earlier reads succeed and only the refresh below meets it.
        world.facade.failures[std::string(k.property).replace(0, 6, "Get")] = hv::kErrUnexpected;
        listOf(c)->SetValue(0);
        hvlog::setOutput(nullptr, nullptr);
        for (const char* text : {k.configMissing, k.count, k.value, k.write, k.readFailure}) {
            if (text != nullptr) {
                EXPECT_TRUE(logcapture::loggedAt("1 2 ", text)) << k.property << ": " << text;
            }
        }
        // An entry in failures stays until it is cleared, unlike one in failOnce, so it is removed
        // before the next row is made.
        world.facade.failures.clear();
        world.releaseAll();
    }
}

// A refresh without a camera list writes its lines in the order of its
// steps: the count, the model layer's missing list, the camera's value once
// the list is chosen, the value held.
TEST_F(PixelShift, RefreshLinesFollowTheSteps)
{
    // The lines stand in the order in which a refresh must write them; the comparison below
    // depends on that order.
    struct Case {
        const HvCapabilityIdentity& row;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {kHvClassCHvCapMovieRecordDestination,
            {"CHvCapMovieRecordDestination SetValue ulOldValue = ",
                " Error getting values from config file.kHvTROVCapability_MovieRecDestination  ",
                "GetMovieRecDestination m_ulValue = 0, lEnumCount = 0"}},
        {kHvClassCHvCapAudioInputSelection,
            {"AudioInputSelection lEnumCount = 0",
                " Error getting values from config file.kHvTROVCapability_AudioInputSelection  ",
                "GetAudioInputSelection m_ulValue = 0"}},
    };
    std::vector<TrovCapabilityEntry> entries;
    for (const Case& k : cases) {
        entries.push_back(vendortest::modelEntry(k.row.capabilityId));
    }
    vendortest::useModelEntries(entries);
    for (const Case& k : cases) {
        // The capability is made before the log is emptied, so whatever its setup writes is left
        // out and a single refresh is measured.
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr);
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        listOf(c)->SetValue(0);
        hvlog::setOutput(nullptr, nullptr);
        std::vector<std::string> seen;
        // Lines that match no expected text are skipped, so other traces may stand between the
        // steps. Matches are collected in log order, repeats included: a swapped, missing or
        // doubled step makes the two vectors differ.
        for (const std::string& line : logcapture::lines()) {
            for (const std::string& text : k.lines) {
                if (line.find(text) != std::string::npos) {
                    seen.push_back(text);
                }
            }
        }
        EXPECT_EQ(seen, k.lines) << k.row.capabilityId;
        world.releaseAll();
    }
}

// The refresh traces of the running status and the record destination,
// and the interval's read and write.
TEST_F(PixelShift, RefreshesAndTheIntervalTraceTheirValues)
{
    world.facade.properties["DevicePixelShiftShootingStatus"].value = 0;
    world.facade.properties["DeviceMovieRecDestination"].value = 2;
    auto& interval = world.facade.properties["DevicePixelShiftShootingInterval"];
    interval.minimum = 1;
    interval.maximum = 30;
    interval.value = 12;
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    // Made while the status is 0, the object sees 1 and then 0 on its two refreshes, which
    // produces the started and the stopped line in turn.
    auto* status = listOf(make(kHvClassCHvCapPixelShiftShootingStatus));
    world.facade.properties["DevicePixelShiftShootingStatus"].value = 1;
    status->SetValue(0);
    world.facade.properties["DevicePixelShiftShootingStatus"].value = 0;
    status->SetValue(0);
    // The camera's 2 is an entry of the built-in list 1, 2, so it is already held when the refresh
    // begins and appears as the old value.
    listOf(make(kHvClassCHvCapMovieRecordDestination))->SetValue(0);
    auto* c = make(kHvClassCHvCapPixelShiftShootingInterval);
    // The 4 is a position counted from the camera's minimum, not an interval: 1 + 4 gives the 5
    // expected in the write trace.
    const int32_t written =
        c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{4}), nullptr);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(written, hv::kOpDone);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "kHvTROVEvent_PixelShiftShootingStarted"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "kHvTROVEvent_PixelShiftShootingStopped"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "CHvCapMovieRecordDestination SetValue ulOldValue = 2"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "GetPixelShiftShootingInterval lMax = 30, lMin = 1, m_lValue = 12"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "SetPixelShiftShootingInterval m_lValue = 5"));
}

TEST_F(PixelShift, IntervalBetweenTheCamerasBounds)
{
    auto& interval = world.facade.properties["DevicePixelShiftShootingInterval"];
    interval.minimum = 1;
    interval.maximum = 30;
    // 40 lies above the maximum of 30, to show that the value held is limited to the camera's
    // bounds.
    interval.value = 40;
    auto* c = make(kHvClassCHvCapPixelShiftShootingInterval);
    tagHvTROVRange range{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    // Both bounds count as steps: 30 - 1 + 1 = 30. The index is counted from the minimum, so the
    // limited value 30 stands at 30 - 1 = 29.
    EXPECT_EQ(range.ulSteps, 30u);
    EXPECT_EQ(range.ulValueIndex, 29u) << "held at the camera's maximum";
    // Index 4 is turned back into a value before it is sent: minimum 1 plus 4 writes 5 to the
    // camera.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{4}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(interval.value, 5);
}

// The movie record destination and the movie skin softening tell the
// client of a rule's change once started, even when the caller asks for no
// events.
TEST_F(PixelShift, RecordDestinationAndSkinSofteningReportWhateverTheFlag)
{
    const uint32_t watched = kHvTROVCapability_MovRecInCardStatus;
    auto& recording = world.sibling(watched, 0);
    // The sibling is not reset between the rows, so they cover both directions. The first row goes
    // from 0 to 1 and its operations fall from 14 to 10; the second is made at 1 and goes back to
    // 0, rising from 10 to 14.
    for (const HvCapabilityIdentity* row : {&kHvClassCHvCapMovieRecordDestination, &kHvClassCHvCapMovieSkinSoftening}) {
        vendortest::useModelEntries(
            {vendortest::entryWatching(row->capabilityId, 0xE, watched, {{1, false}}, {{1, true}, {0, true}})});
        auto* c = make(*row);
        ASSERT_NE(c, nullptr);
        world.sink.events.clear();
        // The value is assigned directly instead of through change, which leaves the explicit
        // UpdateObserver call below as the update under test.
        recording.value = recording.value == 0 ? 1 : 0;
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        // The second argument, 0, asks for no events, yet the trace must show bEventCall = 1 and
        // both events must arrive, 4 before 267.
        EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(watched, 0));
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, row->capabilityId}, {267, row->capabilityId}}))
            << row->capabilityId;
        // Each traces the operations before and after its rules, and the flag it acts on.
        const char* const rules = recording.value == 1 ? " ulOperations = 14, bEventCall = 1,m_ulOperations = 10"
                                                        : " ulOperations = 10, bEventCall = 1,m_ulOperations = 14";
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", rules)) << row->capabilityId;
    }
}

// The same lists serve the movie record destination and the audio input.
TEST_F(PixelShift, RecordDestinationAndAudioInput)
{
    auto& slot = world.facade.properties["DeviceMovieRecDestination"];
    auto* destination = make(kHvClassCHvCapMovieRecordDestination);
    // The camera's 0 is in neither place of the built-in list, so the first entry is taken. Index
    // and value differ here: slot 2 stands at index 1.
    EXPECT_EQ(listOf(destination)->GetValue(), 1u) << "camera 0 is not a slot of 1, 2";
    EXPECT_EQ(listOf(destination)->FindValueIndex(2), 1u);
    // The camera's value stays 0 while its list appears. Unlike the number of shots above, whose
    // value was in both lists, this refresh reports the value with event 6 as well as the list
    // with event 4.
    slot.enumValues = {1, 2, 3};
    world.sink.events.clear();
    EXPECT_TRUE(listOf(destination)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_MovieRecDestination},
                                                     {6, kHvTROVCapability_MovieRecDestination}}));

    vendortest::useConfiguredList(kHvClassCHvCapAudioInputSelection.capabilityId, {0, 1}, 0);
    auto& audio = world.facade.properties["DeviceAudioInputSelection"];
    // The camera's three values share nothing with the configured 0 and 1, so the count of 3 and
    // the index 1 for value 6 can come only from the camera's list.
    audio.enumValues = {5, 6, 7};
    audio.value = 6;
    auto* input = make(kHvClassCHvCapAudioInputSelection);
    tagHvTROVEnum record{};
    ASSERT_EQ(input->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 3u) << "the camera's own list";
    EXPECT_EQ(record.ulIndex, 1u);
}

// A refresh whose camera read fails leaves the list empty and both indices
// where they were, for the lists that keep no built-in list then.
TEST_F(PixelShift, AFailedRereadKeepsBothIndices)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
    } cases[] = {
        {kHvClassCHvCapMovieRecordDestination, "DeviceMovieRecDestination"},
        {kHvClassCHvCapAudioInputSelection, "DeviceAudioInputSelection"},
        {kHvClassCHvCapPixelShiftShootingNumberOfShots, "DevicePixelShiftShootingNumberOfShots"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.property);
        auto& camera = world.facade.properties[k.property];
        // Value 5 stands at index 2 and default 4 at index 1. Neither index is 0 and they differ,
        // so a reset or a mix-up of the two would show.
        camera.enumValues = {3, 4, 5};
        camera.value = 5;
        camera.defaultValue = 4;
        CHvCapEnumeration* list = listOf(make(k.row));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->currentIndex(), 2u);
        ASSERT_EQ(list->defaultIndex(), 1u);
        // The failure is armed after the capability has read its list once, and it covers a single
        // read, the one made by the refresh below.
        world.facade.failOnce[std::string(k.property).replace(0, 6, "Get")] = hv::kErrDeviceLost;
        list->SetValue(0);
        // With no list GetValue answers 0xFFFFFFFF although currentIndex still says 2. An index
        // kept after a failed read therefore does not prove that an entry exists behind it.
        EXPECT_EQ(list->GetValue(), 0xFFFFFFFFu) << "no list";
        EXPECT_EQ(list->currentIndex(), 2u);
        EXPECT_EQ(list->defaultIndex(), 1u);
    }
}

// A camera that reports a negative count leaves the audio input, the zoom
// and the pixel-shift lists without a list; the record destination then
// takes its built-in one.
TEST_F(PixelShift, ANegativeCountLeavesOnlyTheDestinationAList)
{
    // The last field is the number of entries a get must report once the camera has given its
    // negative count.
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
        size_t entries;
    } cases[] = {
        {kHvClassCHvCapAudioInputSelection, "DeviceAudioInputSelection", 0},
        {kHvClassCHvCapFineResZoom, "DeviceFineResZoom", 0},
        {kHvClassCHvCapMovieRecordDestination, "DeviceMovieRecDestination", 2},
        {kHvClassCHvCapPixelShiftShootingMode, "DevicePixelShiftShootingMode", 0},
        {kHvClassCHvCapPixelShiftShootingNumberOfShots, "DevicePixelShiftShootingNumberOfShots", 0},
        {kHvClassCHvCapPixelShiftShootingDelay, "DevicePixelShiftShootingDelay", 0},
        {kHvClassCHvCapPixelShiftShootingStatus, "DevicePixelShiftShootingStatus", 0},
    };
    // No entry brings a list, so the two entries expected for the destination can come only from
    // its built-in list.
    vendortest::useModelEntries({{kHvTROVCapability_MovieRecDestination, 0xE},
        {kHvClassCHvCapAudioInputSelection.capabilityId, 0xE}, {kHvClassCHvCapFineResZoom.capabilityId, 0xE},
        {kHvClassCHvCapPixelShiftShootingMode.capabilityId, 0xE},
        {kHvClassCHvCapPixelShiftShootingNumberOfShots.capabilityId, 0xE},
        {kHvClassCHvCapPixelShiftShootingDelay.capabilityId, 0xE},
        {kHvClassCHvCapPixelShiftShootingStatus.capabilityId, 0xE}});
    for (const auto& k : cases) {
        // The count has to be in place before the capability is made. -1 is not treated like 0:
        // with a count of 0 the number of shots falls back to its four built-in entries, as in
        // ListsAndFallbacks, while with -1 it stays empty.
        world.facade.reportedCounts[k.property] = -1;
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr) << k.property;
        tagHvTROVEnum record{};
        // The get reports done even for an empty list, so a caller has to look at ulCount before
        // using an index.
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone) << k.property;
        EXPECT_EQ(record.ulCount, k.entries) << k.property;
    }
}

} // namespace
