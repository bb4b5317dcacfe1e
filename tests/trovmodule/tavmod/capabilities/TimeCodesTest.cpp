// Time codes and the external recording control: the lists an empty camera
// list falls back to, the fallback codes, the camera's own get/set flag
// under the model layer's entry, and each class's refresh and rules.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "ConfiguredEntry.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;
using vendortest::listOf;
using vendortest::operationsOf;

IHvTransInteger* integer(IHvCapability* c)
{
    return vendortest::integerOf(c);
}

class TimeCodes : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvTROVCapability_RecordTimeCodes, 0x0E},
                                     {kHvTROVCapability_CountUpMethod, 0x0E},
                                     {kHvTROVCapability_DropFrame, 0x0E},
                                     {kHvTROVCapability_ExternalRecordingControl, 0x0E}});
        world.facade.enumTemplate = {};
    }
};

TEST_F(TimeCodes, EmptyCameraListsFallBack)
{
    world.facade.properties["DeviceCountUpMethod"] = {};
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* countUp = make(kHvClassCHvCapCountUpMethod);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(listOf(countUp), (std::vector<uint32_t>{0, 1})) << "no list from the model layer";
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error getting values from config file.kHvTROVCapability_CountUpMethod  "));
    world.releaseAll();

    vendortest::useConfiguredList(kHvTROVCapability_CountUpMethod, {0, 1, 2}, 2);
    countUp = make(kHvClassCHvCapCountUpMethod);
    uint32_t index = 9;
    EXPECT_EQ(listOf(countUp, &index), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(index, 0u);

    // Recording time codes keeps an empty list; nothing points past it.
    world.facade.properties["DeviceRecordTimeCodes"] = {};
    auto* record = make(kHvClassCHvCapRecordTimeCodes);
    EXPECT_TRUE(listOf(record, &index).empty());
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(record->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(record), hv::kErrRange);
}

TEST_F(TimeCodes, UnlistedValuesTakeTheClassFallback)
{
    auto& drop = world.facade.properties["DeviceDropFrame"];
    drop.enumValues = {0, 1, 2};
    drop.value = 7;
    auto& count = world.facade.properties["DeviceCountUpMethod"];
    count.enumValues = {0, 1, 2};
    count.value = 7;
    uint32_t index = 9;
    listOf(make(kHvClassCHvCapDropFrame), &index);
    EXPECT_EQ(index, 1u);
    listOf(make(kHvClassCHvCapCountUpMethod), &index);
    EXPECT_EQ(index, 0u);

    // A set reaches the camera as its code.
    auto* drops = world.created[kHvTROVCapability_DropFrame];
    ASSERT_EQ(drops->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(drop.value, 2);
}

// A list that holds neither the camera's value nor the class's fallback:
// the current entry, and the default one without a listed default, is none.
TEST_F(TimeCodes, NoEntrySelectedWhenNeitherValueNorFallbackIsListed)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
        std::vector<int32_t> list;
        int32_t defaultValue;
        uint32_t defaultIndex;
    } cases[] = {
        {kHvClassCHvCapRecordTimeCodes, "DeviceRecordTimeCodes", {1, 2}, 9, 2},
        {kHvClassCHvCapCountUpMethod, "DeviceCountUpMethod", {1, 2}, 2, 1},
        {kHvClassCHvCapDropFrame, "DeviceDropFrame", {0, 2}, 9, 2},
    };
    for (const auto& c : cases) {
        auto& property = world.facade.properties[c.property];
        property.enumValues = c.list;
        property.value = 7;
        property.defaultValue = c.defaultValue;
        auto* capability = make(c.row);
        tagHvTROVEnum record {};
        ASSERT_EQ(capability->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone) << c.property;
        EXPECT_EQ(record.ulIndex, 2u) << c.property;
        EXPECT_EQ(record.ulDefaultIndex, c.defaultIndex) << c.property;
        // Nothing to write: the camera keeps its value.
        auto* device = dynamic_cast<IHvDeviceValue*>(capability);
        ASSERT_NE(device, nullptr);
        EXPECT_FALSE(device->WriteValue(nullptr)) << c.property;
        EXPECT_EQ(property.value, 7) << c.property;
    }
}

TEST_F(TimeCodes, CameraFlagKeepsItReadOnly)
{
    auto& record = world.facade.properties["DeviceRecordTimeCodes"];
    record.enumValues = {0, 1};
    record.settable = false;
    auto* c = make(kHvClassCHvCapRecordTimeCodes);
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_EQ(info.ulOperations & hv::kOpSet, 0u);
    EXPECT_NE(info.ulVisibility & 0x20, 0u);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);

    // Once the camera allows it, a refresh gives the set back.
    record.settable = true;
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_TRUE(static_cast<IHvTransInteger*>(face)->SetValue(0));
    static_cast<IHvTransInteger*>(face)->Release();
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_NE(info.ulOperations & hv::kOpSet, 0u);
}

// After a start the camera refused (the set gone, 0x20 marked), a refresh of
// the time-code switch takes the set away only for a flag of 0, and then
// clears the mark; any other flag gives the set back and keeps the mark.
TEST_F(TimeCodes, RecordRefreshWithdrawsTheSetForAFlagOfZeroOnly)
{
    world.facade.properties["DeviceRecordTimeCodes"].enumValues = {0, 1};
    const struct {
        uint8_t flag;
        bool settable;
        bool marked;
    } cases[] = {{0, false, false}, {1, true, true}, {2, true, true}};
    for (const auto& k : cases) {
        world.facade.getSetBytes["DeviceRecordTimeCodes"] = 0;
        auto* c = make(kHvClassCHvCapRecordTimeCodes);
        world.facade.getSetBytes["DeviceRecordTimeCodes"] = k.flag;
        EXPECT_TRUE(integer(c)->SetValue(0)) << int {k.flag};
        tagHvTROVCapInfo info {};
        ASSERT_TRUE(c->GetInfo(&info));
        EXPECT_EQ((info.ulOperations & hv::kOpSet) != 0, k.settable) << int {k.flag};
        EXPECT_EQ((info.ulVisibility & 0x20) != 0, k.marked) << int {k.flag};
        world.releaseAll();
    }
}

// Before its entry is loaded only the time-code switch refuses a change of
// a watched capability.
TEST_F(TimeCodes, OnlyTheSwitchRefusesChangesBeforeItsEntry)
{
    for (const auto* row : {&kHvClassCHvCapRecordTimeCodes, &kHvClassCHvCapCountUpMethod, &kHvClassCHvCapDropFrame}) {
        auto* capability = world.create(row->classId);
        ASSERT_NE(capability, nullptr);
        const bool taken = row != &kHvClassCHvCapRecordTimeCodes;
        EXPECT_EQ(vendortest::observerOf(capability)->UpdateObserver(kHvTROVCapability_MovRecInCardStatus, 0), taken)
            << row->classId;
    }
}

// Each names its own place for an event procedure that is missing or that
// refuses its interface.
TEST_F(TimeCodes, EventProcedureFailuresCarryEachClassPlace)
{
    const struct {
        const HvCapabilityIdentity& row;
        uint32_t missing;
        uint32_t refused;
    } cases[] = {
        {kHvClassCHvCapRecordTimeCodes, 0x1717FD, 0x171802},
        {kHvClassCHvCapCountUpMethod, 0x171984, 0x171989},
        {kHvClassCHvCapDropFrame, 0x171A8A, 0x171A8F},
    };
    for (const auto& c : cases) {
        for (const bool missing : {true, false}) {
            world.withoutEventSink = missing;
            // A plain sibling offers no event interface.
            world.eventSinkStandIn
                = missing ? nullptr : static_cast<IHvCapability*>(&world.sibling(kHvTROVCapability_MovRecInCardStatus));
            auto* capability = world.create(c.row.classId);
            EXPECT_FALSE(world.initialize(capability));
            int32_t kind = 0;
            uint32_t code = 0;
            int32_t sub = 0;
            vendortest::faceOf<IHvError>(capability, hv::kIID_Error)->GetError(&kind, &code, &sub);
            EXPECT_EQ(kind, hv::kErrUnexpected);
            EXPECT_EQ(code, missing ? c.missing : c.refused) << std::hex << c.row.classId << " " << code;
            world.eventSinkStandIn = nullptr;
            world.releaseAll();
        }
    }
}

TEST_F(TimeCodes, ExternalRecordingControlTheCameraRefuses)
{
    auto& recorder = world.facade.properties["DeviceExternalRecordingControl"];
    recorder.enumValues = {0, 1};
    recorder.value = 5;
    recorder.settable = false;
    auto* c = make(kHvClassCHvCapExternalRecordingControl);
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpFailed)
        << "the camera does not take a value";
}

// Each class's own refresh: what a failed read does, and the event an
// unchanged list with changed operations sends.
TEST_F(TimeCodes, RefreshesFollowEachClass)
{
    for (const char* property : {"DeviceRecordTimeCodes", "DeviceCountUpMethod", "DeviceDropFrame",
             "DeviceExternalRecordingControl"}) {
        world.facade.properties[property].enumValues = {0, 1};
    }
    auto* record = make(kHvClassCHvCapRecordTimeCodes);
    auto* countUp = make(kHvClassCHvCapCountUpMethod);
    auto* drop = make(kHvClassCHvCapDropFrame);
    auto* external = make(kHvClassCHvCapExternalRecordingControl);

    // The time code goes on after a failed read; the others fail.
    world.facade.failures["GetRecordTimeCodes"] = hv::kErrDeviceLost;
    world.facade.failures["GetCountUpMethod"] = hv::kErrDeviceLost;
    EXPECT_TRUE(integer(record)->SetValue(0));
    EXPECT_FALSE(integer(countUp)->SetValue(0));
    world.facade.failures.clear();

    // The camera now refuses sets: only the operations change.
    const struct {
        IHvCapability* capability;
        const char* property;
        std::vector<vendortest::Event> events;
    } cases[] = {
        {record, "DeviceRecordTimeCodes", {{267, kHvTROVCapability_RecordTimeCodes}}},
        {countUp, "DeviceCountUpMethod", {}},
        {drop, "DeviceDropFrame", {}},
        {external, "DeviceExternalRecordingControl", {{267, kHvTROVCapability_ExternalRecordingControl}}},
    };
    for (const auto& c : cases) {
        world.facade.properties[c.property].settable = false;
        world.sink.events.clear();
        EXPECT_TRUE(integer(c.capability)->SetValue(0)) << c.property;
        EXPECT_EQ(world.sink.events, c.events) << c.property;
    }
}

// The event of a refresh whose list stays while a configured rule takes the
// set away: with the value unchanged, and with a new value too.
TEST_F(TimeCodes, RefreshEventsOfAConfiguredRule)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
        std::vector<uint32_t> operationsOnly;
        std::vector<uint32_t> withValue;
    } cases[] = {
        {kHvClassCHvCapRecordTimeCodes, "DeviceRecordTimeCodes", {267}, {6}},
        {kHvClassCHvCapCountUpMethod, "DeviceCountUpMethod", {267}, {4}},
        {kHvClassCHvCapDropFrame, "DeviceDropFrame", {}, {6}},
    };
    for (const auto& c : cases) {
        for (const bool newValue : {false, true}) {
            auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
            vendortest::useModelEntries({vendortest::entryWatching(
                c.row.capabilityId, 0x0E, kHvTROVCapability_MovRecInCardStatus, {{0, true}, {1, false}})});
            auto& property = world.facade.properties[c.property];
            property.enumValues = {0, 1};
            property.value = 1;
            auto* capability = make(c.row);
            ASSERT_NE(operationsOf(capability) & hv::kOpSet, 0u);
            recording.value = 1;
            property.value = newValue ? 0 : 1;
            world.sink.events.clear();
            EXPECT_TRUE(integer(capability)->SetValue(0));
            EXPECT_EQ(operationsOf(capability) & hv::kOpSet, 0u);
            std::vector<uint32_t> events;
            for (const auto& e : world.sink.events) {
                events.push_back(e.code);
            }
            EXPECT_EQ(events, newValue ? c.withValue : c.operationsOnly) << c.property << " " << newValue;
            world.releaseAll();
        }
    }
}

// The external recording control needs its first read, takes its default
// for a value its list lacks, and reports its rules whatever the flag.
TEST_F(TimeCodes, ExternalRecordingControlRules)
{
    auto& recorder = world.facade.properties["DeviceExternalRecordingControl"];
    recorder.enumValues = {0, 1, 2};
    recorder.defaultValue = 2;
    world.facade.failures["GetExternalRecordingControl"] = hv::kErrDeviceLost;
    auto* failed = world.create(kHvClassCHvCapExternalRecordingControl.classId);
    EXPECT_FALSE(world.initialize(failed));
    world.releaseAll();
    world.facade.failures.clear();

    recorder.value = 7;
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    vendortest::useModelEntries({vendortest::entryWatching(kHvTROVCapability_ExternalRecordingControl, 0xE,
        kHvTROVCapability_MovRecInCardStatus, {{1, false}}, {{1, true}})});
    auto* c = make(kHvClassCHvCapExternalRecordingControl);
    uint32_t index = 9;
    listOf(c, &index);
    EXPECT_EQ(index, 2u) << "the default entry";
    world.sink.events.clear();
    recording.value = 1;
    EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_MovRecInCardStatus, 0));
    EXPECT_EQ(world.sink.events, (std::vector<vendortest::Event>{{4, kHvTROVCapability_ExternalRecordingControl}}));
}

// Only a camera flag of 0 takes the external recording control's set away
// at a refresh; another flag leaves the configured rules to decide.
TEST_F(TimeCodes, ExternalRecordingControlRefreshesByAFlagOfZero)
{
    auto& recorder = world.facade.properties["DeviceExternalRecordingControl"];
    recorder.enumValues = {0, 1};
    auto* c = make(kHvClassCHvCapExternalRecordingControl);
    const struct {
        uint8_t flag;
        bool settable;
    } cases[] = {{0, false}, {2, true}, {1, true}};
    for (const auto& k : cases) {
        world.facade.getSetBytes["DeviceExternalRecordingControl"] = k.flag;
        EXPECT_TRUE(integer(c)->SetValue(0)) << int {k.flag};
        EXPECT_EQ((vendortest::operationsOf(c) & hv::kOpSet) != 0, k.settable) << int {k.flag};
    }
}

} // namespace
