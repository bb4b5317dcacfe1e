// The standard object capabilities: procedures, alive flag, children, data
// kinds, and the exports of the module library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FakeModule.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvTROVSdk.h"
#include "HvTrovConstants.h"

namespace {

using fakemodule::world;

// The flag is sampled while the event is being delivered, because IsModuleChildEventActive is back
// to false once FireEvent has returned.
struct Seen {
    uint32_t event;
    uint64_t datum;
    bool childEventActive;
};
std::vector<Seen> g_seen;
// Borrowed from the test's own HvComPtr without taking a reference. While it is null, onEvent
// records the flag as false; TearDown resets it so that a later test cannot reach a closed module
// through it.
IHvEventProc* g_probe = nullptr;
void onEvent(void*, uint32_t event, uint64_t datum)
{
    g_seen.push_back({event, datum, g_probe != nullptr && g_probe->IsModuleChildEventActive()});
}

tagHvTROVUIRequestInfo g_request{};
// The copied structure keeps only the pointers, so the two texts are copied here during the call.
// Building a std::string needs a non-null pointer, so the request must carry real strings even
// when the sender gave none.
std::string g_prompt;
std::string g_detail;
uint32_t onRequest(void*, tagHvTROVUIRequestInfo* info)
{
    g_request = *info;
    g_prompt = info->pszPrompt;
    g_detail = info->pszDetail;
    return 3;
}

// Preset to 0, so the 8 that the test expects can only come from a call to onData.
uint32_t g_dataKind = 0;
uint32_t g_firstWord = 0;
int32_t onData(void*, void* info, void*, uint32_t kind, uint32_t, uint32_t)
{
    g_dataKind = kind;
    g_firstWord = *static_cast<uint32_t*>(info);
    return 0;
}

// Opens a module on a fake world with one camera, 0x10. Tests open source, item and data as they
// need them; a record left unopened keeps a null pObject.
class StandardCapabilities : public ::testing::Test {
protected:
    void SetUp() override
    {
        world().cameras = {{0x10, "Cam", "1.00", 1, 0}};
        ASSERT_EQ(TROVEntryPointE(nullptr, 1, 0, 17, &module, nullptr, 0), 0);
    }
    void TearDown() override
    {
        // Children are closed before their parents: data, item, source, then module. Records
        // without an object are skipped, which also covers a test that stopped early at a failed
        // ASSERT.
        for (tagHvTROVObject* record : {&data, &item, &source, &module}) {
            if (record->pObject != nullptr) {
                EXPECT_EQ(TROVEntryPointE(record, 2, 0, 0, nullptr, nullptr, 0), 0);
            }
        }
        g_probe = nullptr;
    }
    IHvUnknown* capability(tagHvTROVObject& record, uint32_t id)
    {
        // The cast from the record's raw pointer is unchecked, so the record must be open when
        // this is called.
        return static_cast<IHvCapabilityManager*>(record.pObject)->FindCapability(id);
    }
    // TearDown runs before the members are destroyed, so the objects are closed while the fakes
    // are still in place.
    fakemodule::ScopedFakeModule fakes;
    tagHvTROVObject module{};
    tagHvTROVObject source{};
    tagHvTROVObject item{};
    tagHvTROVObject data{};
};

} // namespace

TEST_F(StandardCapabilities, EventProcedureSetClearAndChildEventFlag)
{
    auto events = hvQuery<IHvEventProc>(capability(module, 3), hv::kIID_EventProc);
    ASSERT_TRUE(events);
    g_probe = events.get();
    tagHvTROVCallback callback{reinterpret_cast<HvTROVGenericProc>(&onEvent), reinterpret_cast<void*>(0x55)};
    ASSERT_EQ(TROVEntryPointE(&module, 6, 3, 13, &callback, nullptr, 0), 0);
    // The list is global and keeps events from earlier tests, so it is emptied right before the
    // events that are counted.
    g_seen.clear();
    events->FireEvent(0, 0x10);
    events->FireEvent(4, 0x8112);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_TRUE(g_seen[0].childEventActive); // a module's child-added event
    EXPECT_FALSE(g_seen[1].childEventActive);
    EXPECT_FALSE(events->IsModuleChildEventActive());
    // While events are disabled the fired event does not reach the procedure and the count stays
    // at 2. They are enabled again so that the next silence can only come from clearing the
    // procedure.
    events->SetEventEnabled(0);
    events->FireEvent(4, 1);
    EXPECT_EQ(g_seen.size(), 2u);
    events->SetEventEnabled(1);
    // Data type 0 clears the procedure and keeps the reference.
    ASSERT_EQ(TROVEntryPointE(&module, 6, 3, 0, nullptr, nullptr, 0), 0);
    events->FireEvent(4, 1);
    EXPECT_EQ(g_seen.size(), 2u);
    tagHvTROVCallback out{};
    ASSERT_EQ(TROVEntryPointE(&module, 7, 3, 13, &out, nullptr, 0), 0);
    EXPECT_EQ(out.pfnProc, nullptr);
    EXPECT_EQ(out.pReference, reinterpret_cast<void*>(0x55));
    // The procedure is data type 13; asking for it as type 6 is refused with -126.
    uint32_t wrong = 0;
    EXPECT_EQ(TROVEntryPointE(&module, 7, 3, 6, &wrong, nullptr, 0), -126);
    // A source's child-added event does not raise the module flag.
    ASSERT_EQ(TROVEntryPointE(&module, 1, 0x10, 17, &source, nullptr, 0), 0);
    ASSERT_EQ(TROVEntryPointE(&source, 6, 3, 13, &callback, nullptr, 0), 0);
    auto sourceEvents = hvQuery<IHvEventProc>(capability(source, 3), hv::kIID_EventProc);
    // g_probe still points at the module's event interface, so onEvent samples the module's flag
    // while the source fires.
    g_seen.clear();
    sourceEvents->FireEvent(0, 5);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_FALSE(g_seen[0].childEventActive);
}

TEST_F(StandardCapabilities, UIRequestsReachTheClientOnce)
{
    tagHvTROVCallback callback{reinterpret_cast<HvTROVGenericProc>(&onRequest), nullptr};
    ASSERT_EQ(TROVEntryPointE(&module, 6, 5, 13, &callback, nullptr, 0), 0);
    auto proc = hvQuery<IHvUIRequestProc>(capability(module, 5), hv::kIID_UIRequestProc);
    ASSERT_TRUE(proc);
    // The 3 is onRequest's own return value passed back through the call. Both texts are given as
    // null and arrive as empty strings.
    EXPECT_EQ(proc->CallUIRequest(nullptr, nullptr, 2, 1, 1), 3u);
    EXPECT_EQ(g_prompt, "");
    EXPECT_EQ(g_detail, "");
    EXPECT_EQ(g_request.ulRequestKind, 2u);
    EXPECT_EQ(g_request.bFlag, 1);
    EXPECT_EQ(g_request.pReserved1, nullptr);
    // The module instance has its one UI-request procedure already.
    HvComPtr<IHvInitialize> second;
    ASSERT_EQ(HvCoCreateInstance(0x5005, 3, second.out()), 0);
    auto link = hvQuery<IHvParent>(second.get(), 2);
    // The parent is linked before Initialize, because the refusal depends on what that module
    // already holds. The failure is then read from the second object's own error part as kind 5.
    link->SetParent(static_cast<IHvCapabilityManager*>(module.pObject));
    EXPECT_FALSE(second->Initialize());
    auto error = hvQuery<IHvError>(second.get(), 1);
    EXPECT_EQ(error->GetErrorKind(), 5);
    second->Uninitialize();
}

TEST_F(StandardCapabilities, ChildrenCountMismatchFillsNothing)
{
    // This camera raises the count to 2, and its 70-character name serves the refusal further
    // down.
    world().cameras.push_back({0x11, std::string(70, 'n'), "1", 1, 0});
    tagHvTROVEnumDevices list{};
    // Command 7 reports the count while pDevices is still null; command 9 then fills an array the
    // caller has sized from it.
    ASSERT_EQ(TROVEntryPointE(&module, 7, 7, 19, &list, nullptr, 0), 0);
    ASSERT_EQ(list.ulCount, 2u);
    std::vector<tagHvTROVDeviceInfo> entries(3);
    // A marker: if it survives the call with count 3 against 2 cameras, the mismatch was found
    // before the first entry was written.
    entries[0].ulDeviceID = 0xABCD;
    list.pDevices = entries.data();
    list.ulCount = 3;
    EXPECT_EQ(TROVEntryPointE(&module, 9, 7, 19, &list, nullptr, 0), -124);
    EXPECT_EQ(entries[0].ulDeviceID, 0xABCDu);
    list.ulCount = 2;
    // A name of 64 characters or more cannot be handed out.
    EXPECT_EQ(TROVEntryPointE(&module, 9, 7, 19, &list, nullptr, 0), -117);
    // With no array to fill the answer is -126, not the -117 that the long name gave.
    list.pDevices = nullptr;
    EXPECT_EQ(TROVEntryPointE(&module, 9, 7, 19, &list, nullptr, 0), -126);
}

TEST_F(StandardCapabilities, DataProcedureKindFollowsTheOwner)
{
    fakemodule::FakeItem file;
    file.fileName = "A.JPG";
    file.dataSize = 10;
    file.thumbnailSize = 5;
    // Items are keyed by camera and item number, so the opens below must go through source 0x10
    // and then item 3 to reach this file.
    world().items[{0x10, 3}] = file;
    ASSERT_EQ(TROVEntryPointE(&module, 1, 0x10, 17, &source, nullptr, 0), 0);
    ASSERT_EQ(TROVEntryPointE(&source, 1, 3, 17, &item, nullptr, 0), 0);
    ASSERT_EQ(TROVEntryPointE(&item, 1, 8, 17, &data, nullptr, 0), 0);
    tagHvTROVCallback callback{reinterpret_cast<HvTROVGenericProc>(&onData), nullptr};
    ASSERT_EQ(TROVEntryPointE(&data, 6, 4, 13, &callback, nullptr, 0), 0);
    auto proc = hvQuery<IHvDataProc>(capability(data, 4), hv::kIID_DataProc);
    ASSERT_TRUE(proc);
    // The first word starts as 0xFFFF to show that CallData overwrites it with the kind before the
    // procedure runs. The 8 comes from the identifier the data object was opened with, as the
    // numbers passed to CallData are all 0.
    uint32_t info[4] = {0xFFFF, 0, 0, 0};
    proc->CallData(info, nullptr, 0, 0, 0);
    EXPECT_EQ(g_dataKind, 8u);
    EXPECT_EQ(g_firstWord, 8u);
    uint8_t alive = 0;
    ASSERT_EQ(TROVEntryPointE(&data, 7, 6, 4, &alive, nullptr, 0), 0);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(TROVEntryPointE(&data, 6, 6, 4, &alive, nullptr, 0), -127); // get only
}

TEST(TavmodLibrary, ExportsTheEntryPoints)
{
    // Must name the staged installation; without it the test fails instead of being skipped.
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    std::string path = std::string(stage) + "/lib/solvane/Tavmod.so";
    // RTLD_NOW resolves the library's functions at load, so an unresolved one fails here and not
    // at a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* name :
         {"TROVEntryPointE", "TrovOpenCommandEntryPoint", "TrovCloseObjectEntryPoint", "TrovExecuteEntryPoint",
          "TrovEnumCapabilitiesEntryPoint", "TROVEnumDevicesEntryPoint", "TrovDoEventCheck",
          "TrovExecuteAsyncCommand", "TROVSetlogginglevelEntryPoint", "TROVRegisterConfigCallbackEntryPoint",
          "TROVRegisterTrovConfigCallbackEntryPoint", "TROVRegisterLogCallbackEntryPoint", "SetHinstance"}) {
        EXPECT_NE(dlsym(module, name), nullptr) << name;
    }
    // The lookup goes through the library's handle, so the copy of this function that the test
    // program itself calls does not count.
    EXPECT_EQ(dlsym(module, "HvCoCreateInstance"), nullptr); // internal
    auto setHinstance = reinterpret_cast<SetHinstanceFn>(dlsym(module, "SetHinstance"));
    ASSERT_NE(setHinstance, nullptr);
    EXPECT_EQ(setHinstance(1, 1, nullptr), 1);
    dlclose(module);
}
