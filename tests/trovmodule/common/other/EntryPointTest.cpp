// The module entry point on a small tree: module, fake cameras, items and
// data objects behind the fake device-control facade.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CHvCapProcess.h"
#include "CHvCommandControl.h"
#include "CHvObjectBase.h"
#include "FakeModule.h"
#include "HvModuleLog.h"
#include "HvTROVSdk.h"
#include "HvTrovConstants.h"
#include "TrovModelConfig.h"
#include "TrovModuleState.h"

namespace {

using fakemodule::world;

struct Completion {
    uint32_t command;
    int32_t result;
};
std::vector<Completion> g_completions;
void recordCompletion(tagHvTROVObject*, uint32_t command, uint32_t, uint32_t, void*, uint64_t, int32_t result)
{
    g_completions.push_back({command, result});
}

struct Event {
    uint32_t id;
    uint64_t datum;
};
std::vector<Event> g_events;
void recordEvent(void*, uint32_t event, uint64_t datum)
{
    g_events.push_back({event, datum});
}

constexpr int32_t kEnumClass = 0x15018;
constexpr int32_t kSlowClass = 0x15430;
constexpr uint32_t kSlowStart = 0x84D8;

// A start command whose task runs for a few polls.
int g_pollsLeft = 0;
class SlowStart : public CHvCapProcess {
public:
    bool Initialize() override
    {
        setIdentity(kSlowStart, 1, hv::kOpStart, 1009);
        return true;
    }
    int32_t Operation(uint32_t command, uint32_t, void*, IHvUnknown** task) override
    {
        if (int32_t refused = checkStart(command); refused != 0) {
            return refused;
        }
        *task = static_cast<IHvCapability*>(this);
        return 0;
    }
    uint32_t GetTaskProgress(IHvUnknown*) override { return g_pollsLeft-- > 0 ? 0 : 1; }
};
// An item that refuses its client-record control.
class StubbornItem : public CHvObjectBase {
public:
    StubbornItem() : CHvObjectBase(true) { setManagers(&m_capabilities, nullptr); }
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        return iid == hv::kIID_TROVObjectControl ? hvRefuse(out) : CHvObjectBase::QueryInterface(iid, out);
    }
    bool Initialize() override { return true; }
    void Uninitialize() override { m_capabilities.Uninitialize(); }

private:
    CHvTableCapabilityManager m_capabilities{outer(), &m_error, nullptr, 0};
};
IHvUnknown* createStubbornItem()
{
    return static_cast<IHvAsyncHandler*>(new StubbornItem);
}

IHvUnknown* createSlowStart()
{
    return static_cast<IHvCapability*>(new SlowStart);
}
// A capability that hides its capability interface from command 4.
constexpr int32_t kHiddenClass = 0x15319;
class HiddenCapability : public CHvCapProcess {
public:
    bool Initialize() override
    {
        setIdentity(0x8225, 1, hv::kOpStart, 1009);
        return true;
    }
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        return iid == hv::kIID_Capability ? hvRefuse(out) : CHvCapProcess::QueryInterface(iid, out);
    }
    int32_t Operation(uint32_t command, uint32_t, void*, IHvUnknown**) override { return checkStart(command); }
};
IHvUnknown* createHiddenCapability()
{
    return static_cast<IHvCapability*>(new HiddenCapability);
}
constexpr uint32_t kShutterSpeed = 0x8112;

class EntryPoint : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_completions.clear();
        g_events.clear();
        world().cameras = {{0x10, "XXCam A", "1.00", 1, 0},
                           {0x20, "AACam B", "2.00", 1, static_cast<uint32_t>(getpid())}};
        fakemodule::FakeCapabilityConfig shutter;
        shutter.capabilityId = kShutterSpeed;
        shutter.kind = fakemodule::FakeValueKind::enumeration;
        shutter.operations = hv::kOpGet | hv::kOpSet | hv::kOpGetArray;
        shutter.values = {10, 20, 30};
        world().sourceCapabilities[kEnumClass] = shutter;
        world().sourceCapabilities[kSlowClass] = {kSlowStart, fakemodule::FakeValueKind::start, 1, {}, 0, 0, 0, -1};
        fakemodule::registerClass(kSlowClass, &createSlowStart);
        ASSERT_EQ(TROVEntryPointE(nullptr, hv::kCmdOpen, 0, hv::kDataObject, &module, &recordCompletion, 7), 0);
    }
    void TearDown() override
    {
        if (source.pObject != nullptr) {
            EXPECT_EQ(TROVEntryPointE(&source, hv::kCmdClose, 0, 0, nullptr, nullptr, 0), 0);
        }
        EXPECT_EQ(TROVEntryPointE(&module, hv::kCmdClose, 0, 0, nullptr, nullptr, 0), 0);
        EXPECT_EQ(module.pObject, nullptr);
        EXPECT_EQ(world().facadesAlive, 0); // the module context went with the module
        hvSetDriverUnavailable(false);
    }
    int32_t run(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType, void* data)
    {
        return TROVEntryPointE(record, command, parameter, dataType, data, &recordCompletion, 0);
    }
    void setEventProc(tagHvTROVObject* record)
    {
        tagHvTROVCallback callback{reinterpret_cast<HvTROVGenericProc>(&recordEvent), nullptr};
        ASSERT_EQ(run(record, hv::kCmdSet, 3, hv::kDataCallback, &callback), 0);
    }
    void openSource(uint32_t id)
    {
        ASSERT_EQ(run(&module, hv::kCmdOpen, id, hv::kDataObject, &source), 0);
    }
    int32_t listDevices(tagHvTROVEnumDevices& devices)
    {
        tagHvTROVEnumDevicesInput input{};
        input.pObject = &module;
        input.pDeviceList = &devices;
        return TROVEnumDevicesEntryPoint(&input);
    }

    fakemodule::ScopedFakeModule fakes;
    tagHvTROVObject module{};
    tagHvTROVObject source{};
};

TEST_F(EntryPoint, ModuleOpensWithItsCapabilities)
{
    EXPECT_EQ(module.ulKind, kHvTROVObjectKind_Module);
    EXPECT_NE(module.ulID, 0u);
    EXPECT_NE(module.pObject, nullptr);
    EXPECT_EQ(world().openParam, 1);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, 0);

    uint32_t count = 0;
    ASSERT_EQ(run(&module, hv::kCmdCapCount, 0, hv::kDataUInt32Ptr, &count), 0);
    ASSERT_EQ(count, 7u);
    std::vector<tagHvTROVCapInfo> infos(count);
    std::memset(infos.data(), 0x5A, sizeof(tagHvTROVCapInfo) * count);
    EXPECT_EQ(run(&module, hv::kCmdCapInfo, count - 1, 0, infos.data()), -124);
    EXPECT_EQ(infos[0].ulID, 0x5A5A5A5Au); // nothing written on a count mismatch
    ASSERT_EQ(run(&module, hv::kCmdCapInfo, count, 0, infos.data()), 0);
    const uint32_t ids[] = {1, 3, 5, 6, 7, 9, 0x35};
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(infos[i].ulID, ids[i]);
    }
    EXPECT_STREQ(infos[5].szDescription, "Name");

    char name[256] = {};
    EXPECT_EQ(run(&module, hv::kCmdGet, 9, hv::kDataText, name), 0);
    EXPECT_STREQ(name, "Tavmod Module");
    uint32_t value = 0;
    EXPECT_EQ(run(&module, hv::kCmdGet, 0x35, hv::kDataUInt32Ptr, &value), 0);
    EXPECT_EQ(value, 2u);
    EXPECT_EQ(run(&module, hv::kCmdGet, 1, hv::kDataUInt32Ptr, &value), 0);
    EXPECT_EQ(value, 500u);
    uint8_t alive = 0;
    EXPECT_EQ(run(&module, hv::kCmdGet, 6, hv::kDataBoolPtr, &alive), 0);
    EXPECT_EQ(alive, 1);
}

TEST_F(EntryPoint, CommandResultsForBadRequests)
{
    g_completions.clear();
    EXPECT_EQ(run(&module, 15, 0, 0, nullptr), -127);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, -127);
    tagHvTROVObject child{};
    EXPECT_EQ(run(&module, hv::kCmdOpen, 0x10, hv::kDataEnum, &child), -126);
    uint8_t record[24];
    EXPECT_EQ(run(&module, hv::kCmdParentRecord, 0, 0, record), -117); // the module has no parent
    EXPECT_EQ(run(&module, hv::kCmdGet, 0x4242, hv::kDataUInt32Ptr, record), -127); // no such capability
    tagHvTROVObject empty{};
    EXPECT_EQ(run(&empty, hv::kCmdCapCount, 0, 0, record), -117);
    // A get with the wrong data type converts kind 2.
    uint32_t value = 0;
    EXPECT_EQ(run(&module, hv::kCmdGet, 0x35, hv::kDataInt32Ptr, &value), -126);
}

TEST_F(EntryPoint, ChildrenListAndDeviceEnumeration)
{
    tagHvTROVEnumDevices list{};
    ASSERT_EQ(run(&module, hv::kCmdGet, 7, hv::kDataGeneric, &list), 0);
    ASSERT_EQ(list.ulCount, 2u);
    std::vector<tagHvTROVDeviceInfo> entries(3);
    list.pDevices = entries.data();
    list.ulCount = 3;
    EXPECT_EQ(run(&module, hv::kCmdGetArray, 7, hv::kDataGeneric, &list), -124);
    list.ulCount = 2;
    ASSERT_EQ(run(&module, hv::kCmdGetArray, 7, hv::kDataGeneric, &list), 0);
    EXPECT_EQ(entries[0].ulDeviceID, 0x10u);
    EXPECT_STREQ(entries[0].szDeviceName, "XXCam A");
    EXPECT_STREQ(entries[1].szFirmwareVersion, "2.00");

    // Sorted by the full names, then the two-character prefixes dropped.
    tagHvTROVEnumDevices devices{};
    tagHvTROVEnumDevicesInput input{};
    input.pObject = &module;
    input.pDeviceList = &devices;
    ASSERT_EQ(TROVEnumDevicesEntryPoint(&input), 0);
    ASSERT_EQ(devices.ulCount, 2u);
    std::vector<tagHvTROVDeviceInfo> sorted(2);
    devices.pDevices = sorted.data();
    ASSERT_EQ(TROVEnumDevicesEntryPoint(&input), 0);
    EXPECT_STREQ(sorted[0].szDeviceName, "Cam B");
    EXPECT_STREQ(sorted[1].szDeviceName, "Cam A");
    EXPECT_EQ(devices.ulConnectedDeviceID, 0x20u);

    EXPECT_EQ(TROVEnumDevicesEntryPoint(nullptr), -93);
}

TEST_F(EntryPoint, CapabilityInfoStopsAtACapabilityWithoutItsInterface)
{
    world().sourceCapabilities[kHiddenClass] = {0x8225, fakemodule::FakeValueKind::start, 1, {}, 0, 0, 0, -1};
    fakemodule::registerClass(kHiddenClass, &createHiddenCapability);
    openSource(0x10);
    uint32_t count = 0;
    ASSERT_EQ(run(&source, hv::kCmdCapCount, 0, hv::kDataUInt32Ptr, &count), 0);
    std::vector<tagHvTROVCapInfo> infos(count);
    g_completions.clear();
    EXPECT_EQ(run(&source, hv::kCmdCapInfo, count, 0, infos.data()), -117);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, -117);
}

TEST_F(EntryPoint, DeviceEnumerationWithoutCamerasKeepsNoConnectedDevice)
{
    world().cameras.clear();
    tagHvTROVEnumDevices devices{};
    tagHvTROVDeviceInfo unused{};
    devices.pDevices = &unused;
    devices.ulConnectedDeviceID = 0x20;
    ASSERT_EQ(listDevices(devices), 0);
    EXPECT_EQ(devices.ulCount, 0u);
    EXPECT_EQ(devices.ulConnectedDeviceID, 0xFFFFu);
}

TEST_F(EntryPoint, EnumeratingChildrenFiresLargestFirst)
{
    EXPECT_EQ(run(&module, hv::kCmdEnumChildren, 0, 0, nullptr), -121); // no event procedure yet
    setEventProc(&module);
    g_events.clear();
    ASSERT_EQ(run(&module, hv::kCmdEnumChildren, 0, 0, nullptr), 0);
    ASSERT_EQ(g_events.size(), 2u);
    EXPECT_EQ(g_events[0].id, 0u);
    EXPECT_EQ(g_events[0].datum, 0x20u);
    EXPECT_EQ(g_events[1].datum, 0x10u);
}

// While no camera is open each pass announces the cameras the module knows,
// also when the listing that should refresh them fails.
TEST_F(EntryPoint, IdleModuleAnnouncesItsKnownCamerasEvenWhenTheListingFails)
{
    setEventProc(&module);
    auto announcedByAPass = [&] {
        g_events.clear();
        EXPECT_EQ(run(&module, hv::kCmdAsyncWork, 0, 0, nullptr), 0);
        std::vector<uint64_t> found;
        for (const Event& e : g_events) {
            found.push_back(e.id == 0 ? e.datum : ~uint64_t{0});
        }
        return found;
    };
    EXPECT_EQ(announcedByAPass(), (std::vector<uint64_t>{0x10, 0x20}));
    world().failNext["EnumSources"] = {5, 0};
    EXPECT_EQ(announcedByAPass(), (std::vector<uint64_t>{0x10, 0x20}));
}

TEST_F(EntryPoint, SourceCapabilitySetGetAndFailedWrites)
{
    openSource(0x10);
    EXPECT_EQ(source.ulKind, kHvTROVObjectKind_Source);
    EXPECT_EQ(source.ulID, 0x10u);
    tagHvTROVEnum record{};
    ASSERT_EQ(run(&source, hv::kCmdGet, kShutterSpeed, hv::kDataEnum, &record), 0);
    EXPECT_EQ(record.ulCount, 3u);
    EXPECT_EQ(record.wElementBytes, 4);

    g_completions.clear();
    EXPECT_EQ(run(&source, hv::kCmdSet, kShutterSpeed, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2})), 0);
    EXPECT_EQ(world().properties[kShutterSpeed], 30u);
    ASSERT_EQ(g_completions.size(), 1u); // the queue completed it, once
    EXPECT_EQ(g_completions[0].result, 0);

    // Busy camera: done, value kept as before.
    world().failNextWrite[kShutterSpeed] = {112, 0};
    EXPECT_EQ(run(&source, hv::kCmdSet, kShutterSpeed, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{0})), 0);
    EXPECT_EQ(world().properties[kShutterSpeed], 30u);
    // Any other failure reaches the caller and is never reported as done.
    for (int32_t kind : {5, 122, 240}) {
        g_completions.clear();
        world().failNextWrite[kShutterSpeed] = {kind, 0};
        int32_t result =
            run(&source, hv::kCmdSet, kShutterSpeed, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{0}));
        EXPECT_NE(result, 0) << "kind " << kind;
        ASSERT_EQ(g_completions.size(), 1u);
        EXPECT_EQ(g_completions[0].result, result);
    }
    EXPECT_EQ(run(&source, hv::kCmdSet, kShutterSpeed, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{3})),
              -125);
}

TEST_F(EntryPoint, RunningStartWaitsWithoutCompletionOrQueuesWithOne)
{
    openSource(0x10);
    CHvCommandControl::setWaitStepMicroseconds(10);
    g_pollsLeft = 3;
    EXPECT_EQ(TROVEntryPointE(&source, hv::kCmdStart, kSlowStart, 0, nullptr, nullptr, 0), 0); // waited
    EXPECT_LT(g_pollsLeft, 0);
    g_pollsLeft = 2;
    g_completions.clear();
    EXPECT_EQ(run(&source, hv::kCmdStart, kSlowStart, 0, nullptr), 1); // queued
    EXPECT_TRUE(g_completions.empty());
    int passes = 0;
    while (g_completions.empty() && passes++ < 10) {
        TROVEntryPointE(&module, hv::kCmdAsyncWork, 0, 0, nullptr, nullptr, 0);
    }
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].command, hv::kCmdStart);
    EXPECT_EQ(g_completions[0].result, 0);
    CHvCommandControl::setWaitStepMicroseconds(1000);
}

TEST_F(EntryPoint, CloseFailsWhenAChildCannotBeMarkedDead)
{
    fakemodule::registerClass(0x1300, &createStubbornItem);
    world().items[{0x10, 9}] = fakemodule::FakeItem{};
    openSource(0x10);
    tagHvTROVObject item{};
    ASSERT_EQ(run(&source, hv::kCmdOpen, 9, hv::kDataObject, &item), 0);
    EXPECT_EQ(run(&source, hv::kCmdClose, 0, 0, nullptr), -117);
    EXPECT_NE(source.pObject, nullptr); // still open
    EXPECT_EQ(run(&item, hv::kCmdClose, 0, 0, nullptr), 0);
    EXPECT_EQ(run(&source, hv::kCmdClose, 0, 0, nullptr), 0);
}

TEST_F(EntryPoint, SourceLeftOpenWhenItsModuleClosesIsNoLongerAlive)
{
    openSource(0x10);
    ASSERT_EQ(run(&module, hv::kCmdClose, 0, 0, nullptr), 0);
    // The module context and its facade are gone: the source answers -119.
    tagHvTROVEnum record{};
    g_completions.clear();
    EXPECT_EQ(run(&source, hv::kCmdGet, kShutterSpeed, hv::kDataEnum, &record), -119);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, -119);
    uint64_t checked = 0;
    EXPECT_EQ(TrovDoEventCheck(source.pObject, &checked), -119);
    tagHvTROVObject item{};
    EXPECT_EQ(run(&source, hv::kCmdOpen, 5, hv::kDataObject, &item), -119);
    tagHvTROVObject* parent = &source;
    tagHvTROVOpenInput open{};
    open.pNewObject = &item;
    open.ulChildID = 5;
    open.ppParent = &parent;
    EXPECT_EQ(TrovOpenCommandEntryPoint(&open), -119);
    tagHvTROVExecuteInput execute{};
    execute.pObject = &source;
    execute.ulCommand = hv::kCmdGet;
    execute.ulParam = kShutterSpeed;
    execute.ulDataType = hv::kDataEnum;
    execute.pData = &record;
    EXPECT_EQ(TrovExecuteEntryPoint(&execute), -119);
    EXPECT_EQ(run(&source, hv::kCmdClose, 0, 0, nullptr), 0);
    EXPECT_EQ(source.pObject, nullptr);
    ASSERT_EQ(TROVEntryPointE(nullptr, hv::kCmdOpen, 0, hv::kDataObject, &module, nullptr, 0), 0);
}

TEST_F(EntryPoint, ItemsOfCardKindsAreDroppedFromTheCacheOnClose)
{
    const uint32_t cardItem = 11u << 27;
    world().items[{0x10, cardItem}] = fakemodule::FakeItem{};
    world().items[{0x10, 7}] = fakemodule::FakeItem{};
    openSource(0x10);
    for (uint32_t id : {cardItem, 7u}) {
        tagHvTROVObject item{};
        ASSERT_EQ(run(&source, hv::kCmdOpen, id, hv::kDataObject, &item), 0);
        EXPECT_EQ(run(&item, hv::kCmdClose, 0, 0, nullptr), 0);
    }
    EXPECT_EQ(world().items.count({0x10, cardItem}), 0u); // marked for removal, then released
    EXPECT_EQ(world().items.count({0x10, 7}), 1u);
}

TEST_F(EntryPoint, DirectEventCheckStampsTheSourceAndRaisesTheBatteryFlag)
{
    openSource(0x10);
    uint64_t checked = 0;
    EXPECT_EQ(TrovDoEventCheck(source.pObject, &checked), 0);
    EXPECT_NE(checked, 0u);
    world().failNext["CheckEvent"] = {113, 0};
    EXPECT_EQ(TrovDoEventCheck(source.pObject, &checked), 0);
    EXPECT_TRUE(hvBatteryExhausted());
    EXPECT_EQ(TROVEntryPointE(&module, hv::kCmdAsyncWork, 0, 0, nullptr, nullptr, 0), 147);
    EXPECT_FALSE(hvBatteryExhausted());
    EXPECT_EQ(TrovDoEventCheck(module.pObject, &checked), 0); // not a source: nothing to check
    EXPECT_EQ(TrovDoEventCheck(nullptr, &checked), -117);
}

TEST_F(EntryPoint, EventCheckFailingWithoutAnErrorIsNoSuccess)
{
    openSource(0x10);
    uint64_t checked = 0;
    world().failNext["CheckEvent"] = {0, 0};
    EXPECT_EQ(TrovDoEventCheck(source.pObject, &checked), -117);
    world().failNext["CheckEvent"] = {0, 0};
    tagHvTROVEnum record{};
    g_completions.clear();
    EXPECT_EQ(run(&source, hv::kCmdGet, kShutterSpeed, hv::kDataEnum, &record), -117);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, -117);
}

TEST_F(EntryPoint, BatteryExhaustedIsReportedOnceByTheModule)
{
    openSource(0x10);
    world().failNext["CheckEvent"] = {113, 0};
    tagHvTROVEnum record{};
    EXPECT_EQ(run(&source, hv::kCmdGet, kShutterSpeed, hv::kDataEnum, &record), 0); // the command goes on
    EXPECT_EQ(run(&module, hv::kCmdAsyncWork, 0, 0, nullptr), 147);
    EXPECT_NE(run(&module, hv::kCmdAsyncWork, 0, 0, nullptr), 147);
}

TEST_F(EntryPoint, RemovedSourceAnswers134)
{
    openSource(0x10);
    world().cameras.erase(world().cameras.begin());
    world().removedCameras.insert(0x10);
    tagHvTROVEnum record{};
    g_completions.clear();
    EXPECT_EQ(run(&source, hv::kCmdGet, kShutterSpeed, hv::kDataEnum, &record), 134);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, 134);
}

// Without a driver the cameras the facade would list are not asked for, on
// the numbered entry point and on the split ones alike.
TEST_F(EntryPoint, DriverUnavailableAnswersAnEmptyList)
{
    hvSetDriverUnavailable(true);
    tagHvTROVEnumDevices list{};
    list.ulCount = 77;
    EXPECT_EQ(run(&module, hv::kCmdGet, 7, hv::kDataGeneric, &list), 0);
    EXPECT_EQ(list.ulCount, 0u);
    EXPECT_EQ(run(&module, hv::kCmdEnumChildren, 0, 0, nullptr), 0);
    EXPECT_EQ(run(&module, hv::kCmdAsyncWork, 0, 0, nullptr), 0);

    tagHvTROVEnumDevices devices{};
    devices.ulCount = 77;
    EXPECT_EQ(listDevices(devices), 0);
    EXPECT_EQ(devices.ulCount, 0u);
    tagHvTROVExecuteInput execute{};
    execute.pObject = &module;
    execute.ulCommand = hv::kCmdEnumChildren;
    execute.pfnCompletion = &recordCompletion;
    g_completions.clear();
    EXPECT_EQ(TrovExecuteEntryPoint(&execute), 0);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, 0);
}

// An item whose data types cannot be read still opens, with the children
// its bits name (none here).
TEST_F(EntryPoint, ItemOpensWhenItsDataTypesCannotBeRead)
{
    // Read whole, its bits would name an image.
    world().items[{0x10, 6}].dataSize = 1000;
    openSource(0x10);
    world().failNext["GetItemFileInfo"] = {5, 0};
    tagHvTROVObject itemRecord{};
    ASSERT_EQ(run(&source, hv::kCmdOpen, 6, hv::kDataObject, &itemRecord), 0);
    tagHvTROVObject image{};
    EXPECT_NE(run(&itemRecord, hv::kCmdOpen, 1, hv::kDataObject, &image), 0) << "no bit names an image";
    EXPECT_EQ(image.pObject, nullptr);
    EXPECT_EQ(run(&itemRecord, hv::kCmdClose, 0, 0, nullptr), 0);
}

// A camera that reports month 0 (a clock never set) gives January, never a
// month number that wrapped below zero.
TEST_F(EntryPoint, AnItemDatedInMonthZeroReadsJanuary)
{
    fakemodule::FakeItem item;
    item.fileName = "DSC_0002.JPG";
    item.dataSize = 1000;
    item.dateTime = {{2024, 0, 1, 0, 0, 0}};
    world().items[{0x10, 5}] = item;
    openSource(0x10);
    tagHvTROVObject itemRecord{};
    ASSERT_EQ(run(&source, hv::kCmdOpen, 5, hv::kDataObject, &itemRecord), 0);
    tagHvTROVDateTime date{};
    ASSERT_EQ(run(&itemRecord, hv::kCmdGet, 13, hv::kDataDateTime, &date), 0);
    EXPECT_EQ(date.wYear, 2024);
    EXPECT_EQ(date.wMonth, 0);
    EXPECT_EQ(run(&itemRecord, hv::kCmdClose, 0, 0, nullptr), 0);
}

TEST_F(EntryPoint, ItemAndDataObjectsDescribeTheFile)
{
    fakemodule::FakeItem item;
    item.fileName = "DSC_0001.JPG";
    item.dataSize = 1000;
    item.thumbnailSize = 24;
    item.dateTime = {{2024, 1, 15, 10, 20, 30}};
    world().items[{0x10, 5}] = item;
    openSource(0x10);

    tagHvTROVObject itemRecord{};
    ASSERT_EQ(run(&source, hv::kCmdOpen, 5, hv::kDataObject, &itemRecord), 0);
    EXPECT_EQ(itemRecord.ulKind, kHvTROVObjectKind_Item);
    EXPECT_EQ(itemRecord.ulID, 5u);
    uint32_t value = 0;
    ASSERT_EQ(run(&itemRecord, hv::kCmdGet, 12, hv::kDataUInt32Ptr, &value), 0);
    EXPECT_EQ(value, 9u);
    ASSERT_EQ(run(&itemRecord, hv::kCmdGet, 14, hv::kDataUInt32Ptr, &value), 0);
    EXPECT_EQ(value, 1024u);
    char name[256] = {};
    ASSERT_EQ(run(&itemRecord, hv::kCmdGet, 9, hv::kDataText, name), 0);
    EXPECT_STREQ(name, "DSC_0001.JPG");
    ASSERT_EQ(run(&itemRecord, hv::kCmdGet, 9, hv::kDataText, name), 0);
    EXPECT_EQ(world().fileNameRequests, 1); // kept after the first read
    tagHvTROVDateTime date{};
    ASSERT_EQ(run(&itemRecord, hv::kCmdGet, 13, hv::kDataDateTime, &date), 0);
    EXPECT_EQ(date.wYear, 2024);
    EXPECT_EQ(date.wMonth, 0); // January counts from 0

    tagHvTROVObject parentCopy{};
    ASSERT_EQ(run(&itemRecord, hv::kCmdParentRecord, 0, 0, &parentCopy), 0);
    EXPECT_EQ(parentCopy.pObject, source.pObject);

    tagHvTROVObject nothing{};
    EXPECT_EQ(run(&itemRecord, hv::kCmdOpen, 2, hv::kDataObject, &nothing), -125);

    tagHvTROVObject thumbnail{};
    ASSERT_EQ(run(&itemRecord, hv::kCmdOpen, 8, hv::kDataObject, &thumbnail), 0);
    EXPECT_EQ(thumbnail.ulKind, kHvTROVObjectKind_Data);
    tagHvTROVSize size{};
    ASSERT_EQ(run(&thumbnail, hv::kCmdGet, 0x2B, hv::kDataSize, &size), 0);
    EXPECT_EQ(size.ulWidth, 160u);
    EXPECT_EQ(size.ulHeight, 120u);
    EXPECT_EQ(run(&thumbnail, hv::kCmdGet, 0x2B, hv::kDataUInt32Ptr, &value), -126);
    ASSERT_EQ(run(&thumbnail, hv::kCmdGet, 9, hv::kDataText, name), 0);
    EXPECT_STREQ(name, "DSC_0001.DAT");
    ASSERT_EQ(run(&thumbnail, hv::kCmdGet, 14, hv::kDataUInt32Ptr, &value), 0);
    EXPECT_EQ(value, 24u);

    // Closing the source with its tree open marks it dead and closes it all.
    setEventProc(&source);
    g_events.clear();
    ASSERT_EQ(run(&source, hv::kCmdClose, 0, 0, nullptr), 0);
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.back().id, 5u);
    EXPECT_EQ(source.pObject, nullptr);
    EXPECT_FALSE(world().releasedItems.empty());
    // The client still holds its records of the closed tree and closes them.
    uint8_t alive = 1;
    EXPECT_EQ(run(&thumbnail, hv::kCmdGet, 6, hv::kDataBoolPtr, &alive), -119); // no longer alive
    EXPECT_EQ(run(&thumbnail, hv::kCmdParentRecord, 0, 0, &parentCopy), -119);
    EXPECT_EQ(run(&thumbnail, hv::kCmdClose, 0, 0, nullptr), 0);
    EXPECT_EQ(run(&itemRecord, hv::kCmdClose, 0, 0, nullptr), 0);
}

TEST_F(EntryPoint, StoredBytesOfAHugeFileDoNotWrap)
{
    fakemodule::FakeItem item;
    item.dataSize = 0xFFFFFFF0u;
    item.thumbnailSize = 0x20;
    world().items[{0x10, 5}] = item;
    openSource(0x10);
    tagHvTROVObject itemRecord{};
    ASSERT_EQ(run(&source, hv::kCmdOpen, 5, hv::kDataObject, &itemRecord), 0);
    uint32_t value = 0;
    ASSERT_EQ(run(&itemRecord, hv::kCmdGet, 14, hv::kDataUInt32Ptr, &value), 0);
    EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_EQ(run(&itemRecord, hv::kCmdClose, 0, 0, nullptr), 0);
}

TEST_F(EntryPoint, ThumbnailKeepsAStoredBytesCapabilityThatFailedToInitialise)
{
    fakemodule::FakeItem file;
    file.fileName = "B.JPG";
    file.dataSize = 100;
    file.thumbnailSize = 50;
    world().items[{0x10, 4}] = file;
    openSource(0x10);
    tagHvTROVObject itemRecord{};
    ASSERT_EQ(run(&source, hv::kCmdOpen, 4, hv::kDataObject, &itemRecord), 0);
    world().failNext["GetItemFileInfo"] = {5, 0};
    tagHvTROVObject thumbnail{};
    ASSERT_EQ(run(&itemRecord, hv::kCmdOpen, 8, hv::kDataObject, &thumbnail), 0);
    uint32_t count = 0;
    ASSERT_EQ(run(&thumbnail, hv::kCmdCapCount, 0, 0, &count), 0);
    EXPECT_EQ(count, 8u);
    uint32_t value = 77;
    EXPECT_EQ(run(&thumbnail, hv::kCmdGet, 14, hv::kDataUInt32Ptr, &value), 0);
    EXPECT_EQ(value, 0u); // never read: the empty value
    EXPECT_EQ(run(&thumbnail, hv::kCmdClose, 0, 0, nullptr), 0);
    EXPECT_EQ(run(&itemRecord, hv::kCmdClose, 0, 0, nullptr), 0);
}

TEST_F(EntryPoint, MovieItemWithThumbnailHasVideoChild)
{
    fakemodule::FakeItem movie;
    movie.fileName = "MOV_0002.MOV";
    movie.formatCode = 259;
    movie.movieSizeCode = 16;
    movie.dataSize = 4096;
    movie.thumbnailSize = 10;
    world().items[{0x10, 6}] = movie;
    openSource(0x10);
    tagHvTROVObject itemRecord{};
    ASSERT_EQ(run(&source, hv::kCmdOpen, 6, hv::kDataObject, &itemRecord), 0);
    uint32_t value = 0;
    ASSERT_EQ(run(&itemRecord, hv::kCmdGet, 12, hv::kDataUInt32Ptr, &value), 0);
    EXPECT_EQ(value, 12u);
    tagHvTROVObject video{};
    ASSERT_EQ(run(&itemRecord, hv::kCmdOpen, 4, hv::kDataObject, &video), 0);
    tagHvTROVSize size{};
    ASSERT_EQ(run(&video, hv::kCmdGet, 0x2B, hv::kDataSize, &size), 0);
    EXPECT_EQ(size.ulWidth, 1920u);
    EXPECT_EQ(size.ulHeight, 1080u);
    ASSERT_EQ(run(&video, hv::kCmdGet, 14, hv::kDataUInt32Ptr, &value), 0);
    EXPECT_EQ(value, 4096u);
    ASSERT_EQ(run(&video, hv::kCmdClose, 0, 0, nullptr), 0);
    EXPECT_EQ(world().closedData.size(), 1u);
    EXPECT_EQ(run(&itemRecord, hv::kCmdClose, 0, 0, nullptr), 0);
}

TEST_F(EntryPoint, SplitEntryPoints)
{
    EXPECT_EQ(TrovOpenCommandEntryPoint(nullptr), -93);
    tagHvTROVCloseInput badClose{};
    EXPECT_EQ(TrovCloseObjectEntryPoint(&badClose), -117);

    tagHvTROVEnumCapInfo list{};
    tagHvTROVEnumCapInput enumInput{&module, 0, &list};
    ASSERT_EQ(TrovEnumCapabilitiesEntryPoint(&enumInput), 0);
    EXPECT_EQ(list.ulCapCount, 7u);
    EXPECT_EQ(list.ulAllocationSize, 7u * 272u);
    std::vector<tagHvTROVCapInfo> infos(7);
    list.pCapInfo = infos.data();
    ASSERT_EQ(TrovEnumCapabilitiesEntryPoint(&enumInput), 0);
    EXPECT_EQ(infos[6].ulID, 0x35u);

    tagHvTROVCapInfo info{};
    tagHvTROVExecuteInput execute{};
    execute.pObject = &module;
    execute.ulCommand = hv::kCmdCapInfo;
    execute.ulParam = 9;
    execute.pData = &info;
    EXPECT_EQ(TrovExecuteEntryPoint(&execute), 0);
    EXPECT_EQ(info.ulID, 9u);
    execute.ulParam = 0x77;
    EXPECT_EQ(TrovExecuteEntryPoint(&execute), -127);
    EXPECT_EQ(info.ulID, 0u);

    tagHvTROVObject opened{};
    tagHvTROVObject* parent = &module;
    tagHvTROVOpenInput open{};
    open.pNewObject = &opened;
    open.ulChildID = 0x20;
    open.ppParent = &parent;
    ASSERT_EQ(TrovOpenCommandEntryPoint(&open), 0);
    EXPECT_EQ(opened.ulKind, kHvTROVObjectKind_Source);
    tagHvTROVCloseInput close{&opened};
    EXPECT_EQ(TrovCloseObjectEntryPoint(&close), 0);
    EXPECT_EQ(opened.pObject, nullptr);
}

TEST(EntryPointRegistration, CallbacksNeedAllTheirProcedures)
{
    fakemodule::ScopedFakeModule fakes;
    auto list = []() -> void* { return nullptr; };
    auto camera = [](uint32_t, const char*, const char*) {};
    auto variant = []() -> uint64_t { return 42; };
    auto otherVariant = []() -> uint64_t { return 7; };
    ASSERT_EQ(TROVRegisterTrovConfigCallbackEntryPoint(list, camera, variant), 0);
    EXPECT_EQ(TROVRegisterTrovConfigCallbackEntryPoint(list, nullptr, otherVariant), -93);
    EXPECT_EQ(QueryModelVariant(), 42u); // the earlier three stay
    EXPECT_EQ(TROVRegisterConfigCallbackEntryPoint(nullptr), -93);
    EXPECT_EQ(TROVRegisterLogCallbackEntryPoint(nullptr, nullptr), -93);
    EXPECT_EQ(TROVSetlogginglevelEntryPoint(3), 0);
    EXPECT_EQ(world().instanceValue, 3u);
    EXPECT_EQ(SetHinstance(5, 1, nullptr), 1);
    EXPECT_EQ(SetHinstance(5, 0, nullptr), 1);
    EXPECT_EQ(TrovExecuteAsyncCommand(nullptr), 0);
}

std::vector<std::string> g_logLines;
void captureLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_logLines.emplace_back(line);
}

TEST(EntryPointRegistration, LogOutputReachesTheRegisteredWriter)
{
    fakemodule::ScopedFakeModule fakes;
    g_logLines.clear();
    ASSERT_EQ(TROVRegisterLogCallbackEntryPoint(&captureLog, &captureLog), 0);
    EXPECT_EQ(TrovCloseObjectEntryPoint(nullptr), -117);
    ASSERT_FALSE(g_logLines.empty());
    const std::string prefix = "1 2 trovmodule/common/other/Entry TrovCloseObjectEntryPoint ";
    EXPECT_EQ(g_logLines.back().compare(0, prefix.size(), prefix), 0) << g_logLines.back();
    EXPECT_NE(g_logLines.back().find("Unexpacted Error in closing object."), std::string::npos);
    world().failNext["SetCallbacks"] = {5, 0};
    EXPECT_EQ(TROVRegisterLogCallbackEntryPoint(&captureLog, &captureLog), -117);
    hvlog::setOutput(nullptr, nullptr);
}

// Opening the module logs its progress and its failures from the split open
// entry only; the same open through the numbered entry point writes no line.
TEST(EntryPointRegistration, OnlyTheSplitOpenLogsTheModulesOpening)
{
    fakemodule::ScopedFakeModule fakes;
    ASSERT_EQ(TROVRegisterLogCallbackEntryPoint(&captureLog, &captureLog), 0);
    auto linesWith = [](const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& line : g_logLines) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    };
    for (bool split : {false, true}) {
        for (bool fails : {false, true}) {
            SCOPED_TRACE(testing::Message() << (split ? "split open" : "command 1") << (fails ? ", failing" : ""));
            if (fails) {
                world().failNext["Initialize"] = {5, 0};
            }
            g_logLines.clear();
            tagHvTROVObject module{};
            tagHvTROVOpenInput input{};
            input.pNewObject = &module;
            const int32_t result = split ? TrovOpenCommandEntryPoint(&input)
                                         : TROVEntryPointE(nullptr, hv::kCmdOpen, 0, hv::kDataObject, &module,
                                                           nullptr, 0);
            EXPECT_EQ(result == 0, !fails) << result;
            const auto progress = linesWith("Initializing module object.");
            const auto failure = linesWith("Error in Initializing object.");
            ASSERT_EQ(progress.size(), split ? 1u : 0u);
            ASSERT_EQ(failure.size(), split && fails ? 1u : 0u);
            if (split) {
                const std::string prefix = "2 5 trovmodule/common/other/Entry TrovOpenCommandEntryPoint ";
                EXPECT_EQ(progress[0].compare(0, prefix.size(), prefix), 0) << progress[0];
            }
            if (result == 0) {
                EXPECT_EQ(TROVEntryPointE(&module, hv::kCmdClose, 0, 0, nullptr, nullptr, 0), 0);
            }
        }
    }
    hvlog::setOutput(nullptr, nullptr);
}

TEST(EntryPointRegistration, ModelBitChoosesTheConfigurationSection)
{
    struct Row {
        int32_t bit;
        const char* section;
        const char* sub;
    };
    const Row rows[] = {{1, "Type23", "common"}, {32, "Type24", "common"}, {2048, "Type29", "M7307"},
                        {4096, "Type29", "M7306"}, {16384, "Type31", "common"}, {64, "Default", "common"},
                        {0, "Default", "common"}, {-4, "Default", "common"}};
    for (const Row& row : rows) {
        TrovConfigSection section = configSectionForModelBit(row.bit);
        EXPECT_STREQ(section.section, row.section) << row.bit;
        EXPECT_STREQ(section.subSection, row.sub) << row.bit;
    }
}

} // namespace
