// InitializeSDK to FreeSDK over the fake camera: devices, connection,
// capabilities, the state machine's refusals and queued calls.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <regex>
#include <string>
#include <thread>

#include "CHVCommandExecutionThread.h"
#include "CHVControlService.h"
#include "CHVStateMachine.h"
#include "CSLSettings.h"
#include "CHVTROVInterface.h"
#include "CSLPeripherals.h"
#include "ComponentRegistry.h"
#include "SdkTestSupport.h"

namespace csltest {
namespace {

class SdkLifecycle : public SdkTest {
protected:
    static int32_t state() { return controlService()->stateMachine()->GetState(); }
};

TEST_F(SdkLifecycle, InitializeListsDevicesAndFreeReleasesEverything)
{
    tagHvTROVEnumDevices* devices = nullptr;
    tagHvTROVEnumCapInfo* moduleCaps = nullptr;
    ASSERT_EQ(initialize(&devices, &moduleCaps), 0);
    ASSERT_NE(devices, nullptr);
    ASSERT_EQ(devices->ulCount, 2u);
    // Sorted by the full names, then the two-character prefix is gone.
    EXPECT_STREQ(devices->pDevices[0].szDeviceName, "Cam B");
    EXPECT_STREQ(devices->pDevices[1].szDeviceName, "Y40");
    EXPECT_EQ(devices->ulConnectedDeviceID, kHvTROVNoConnectedDevice);
    if (moduleCaps != nullptr) {
        for (uint32_t i = 0; i < moduleCaps->ulCapCount; ++i) {
            EXPECT_FALSE(IsHiddenCapability(1, moduleCaps->pCapInfo[i].ulID)) << moduleCaps->pCapInfo[i].ulID;
        }
        clientFree(moduleCaps->pCapInfo, 0);
        clientFree(moduleCaps, 0);
    }
    clientFree(devices->pDevices, 0);
    clientFree(devices, 0);

    // The older entry point is refused while the SDK is in use.
    tagHvTROVObject module{};
    EXPECT_EQ(TROVEntryPoint(nullptr, kTrovCommand_Open, 0, kHvTROVDataType_Object, &module, nullptr, 0),
              kHvTROVResult_Unexpected);
    // A second InitializeSDK is refused by the state machine.
    EXPECT_EQ(initialize(), kHvTROVResult_InvalidState);
    EXPECT_EQ(MarkAsynCallSequence(), 0);
    EXPECT_EQ(AbortAsynCallOrSequence(), 0);
    EXPECT_EQ(FreeSDK(), 0);
    EXPECT_EQ(MarkAsynCallSequence(), kHvTROVResult_Unexpected);
    EXPECT_EQ(client().blocksAlive, 0);
}

TEST_F(SdkLifecycle, ArgumentChecksLeaveTheSdkClaimedForALaterValidCall)
{
    tagHvTROVCSCallback procedures = callbacks();
    EXPECT_EQ(InitializeSDK(nullptr, &clientFree, &procedures, nullptr, nullptr), kHvTROVResult_InvalidArgument);
    procedures.pfnEventProc = nullptr;
    EXPECT_EQ(InitializeSDK(&clientAlloc, &clientFree, &procedures, nullptr, nullptr), kHvTROVResult_InvalidArgument);
    EXPECT_TRUE(logContains("Callback initialization failed"));
    EXPECT_EQ(initialize(), 0);
}

TEST_F(SdkLifecycle, CallsBeforeInitializeAreRefused)
{
    int32_t level = 0;
    EXPECT_EQ(GetLoggingLevel(&level), 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(MarkAsynCallSequence(), kHvTROVResult_Unexpected);
    tagHvTROVEnumDevices* devices = nullptr;
    EXPECT_EQ(EnumDevices(&devices, nullptr, nullptr), kHvTROVResult_Unexpected);
    EXPECT_EQ(ConnectDevice(static_cast<int32_t>(kCameraId), nullptr), kHvTROVResult_Unexpected);
    void* value = nullptr;
    uint32_t type = 0;
    EXPECT_EQ(GetCapability(kSaveMedia, 0, &value, &type), kHvTROVResult_Unexpected);
    // GetLoggingLevel claimed the SDK, but there is no control service to free.
    EXPECT_EQ(FreeSDK(), kHvTROVResult_Failed);
}

TEST_F(SdkLifecycle, LoggingLevelAcceptsUpToTwo)
{
    EXPECT_EQ(SetLoggingLevel(3), kHvTROVResult_OutOfRange);
    int32_t seen = 0;
    csl::peripherals().setLogLevel = [&seen](int32_t level) { seen = level; };
    EXPECT_EQ(SetLoggingLevel(-1), 0);
    EXPECT_EQ(seen, -1);
    int32_t level = 0;
    EXPECT_EQ(GetLoggingLevel(&level), 0);
    EXPECT_EQ(level, -1);
    EXPECT_EQ(SetLoggingLevel(1), 0);
    // SetLoggingLevel created the control service; InitializeSDK uses it.
    EXPECT_EQ(initialize(), 0);
    EXPECT_EQ(FreeSDK(), 0);
}

// Mended: with no module open (state 0) FreeSDK refuses and changes
// nothing, so a service made by SetLoggingLevel alone stays for the
// InitializeSDK that follows.
TEST_F(SdkLifecycle, FreeWithoutAnOpenModuleIsRefusedAndChangesNothing)
{
    ASSERT_EQ(SetLoggingLevel(2), 0);
    EXPECT_EQ(FreeSDK(), kHvTROVResult_Failed);
    EXPECT_TRUE(logContains("Invalid state"));
    ASSERT_NE(controlService(), nullptr) << "the service stays";
    EXPECT_EQ(initialize(), 0);
    EXPECT_EQ(FreeSDK(), 0);
    EXPECT_EQ(FreeSDK(), kHvTROVResult_Unexpected) << "no longer claimed";
}

// A module close that fails still lets the SDK go: the service is released
// and destroyed, the claim ends, and FreeSDK answers 1. The close is made to
// fail by taking the module object from behind its record; the test closes
// that object itself afterwards.
TEST_F(SdkLifecycle, FailedModuleCloseStillReleasesTheServiceAndAnswersOne)
{
    ASSERT_EQ(initialize(), 0);
    CHVControlService* service = controlService();
    tagHvTROVObject* record = nullptr;
    ASSERT_EQ(service->gateway()->getModuleObject(&record), kGwOk);
    ASSERT_EQ(service->gateway()->releaseModuleObject(), kGwOk);
    // Its procedures leave first, so the object closed below calls no dead service.
    EXPECT_EQ(service->setProcedure(record, csl::kCapUIRequestProc, nullptr, nullptr), 0);
    EXPECT_EQ(service->setProcedure(record, kHvTROVCapability_EventProc, nullptr, nullptr), 0);
    tagHvTROVObject module = *record;
    record->pObject = nullptr;

    EXPECT_EQ(FreeSDK(), kHvTROVResult_Failed);
    EXPECT_TRUE(logContains("Unexpected Error in closing module object. "));
    EXPECT_FALSE(logContains("Unable to close module")) << "the close answers for itself";
    EXPECT_FALSE(logContains("Unable realease SDK"));
    for (uint32_t id = 0; id < csl::kComponentCount; ++id) {
        IHVRefrenceObj* component = nullptr;
        EXPECT_NE(GetComponent(id, &component), 0) << "component " << id << " outlived FreeSDK";
    }
    EXPECT_EQ(FreeSDK(), kHvTROVResult_Unexpected) << "no longer claimed";

    tagHvTROVCloseInput close{&module};
    EXPECT_EQ(TrovCloseObjectEntryPoint(&close), 0);
    EXPECT_EQ(initialize(), 0) << "the SDK starts again";
    // The close stopped before this process left the shared client list;
    // it leaves here, so later tests find the list as they expect.
    csl::peripherals().removeClient();
}

TEST_F(SdkLifecycle, ConnectReadsTheCameraAndRegistersItsEvents)
{
    ASSERT_EQ(initialize(), 0);
    EXPECT_EQ(ConnectDevice(0, nullptr), kHvTROVResult_InvalidDeviceId);
    tagHvTROVEnumCapInfo* caps = nullptr;
    ASSERT_EQ(connect(&caps), 0);
    ASSERT_NE(caps, nullptr);
    bool listsShootingMode = false;
    for (uint32_t i = 0; i < caps->ulCapCount; ++i) {
        uint32_t id = caps->pCapInfo[i].ulID;
        listsShootingMode = listsShootingMode || id == kShootingMode;
        EXPECT_NE(id, kCapture) << "hidden capabilities stay out of the list";
        EXPECT_NE(id, kMovieRecording);
    }
    EXPECT_TRUE(listsShootingMode);
    EXPECT_EQ(caps->ulAllocationSize, caps->ulCapCount * sizeof(tagHvTROVCapInfo));
    clientFree(caps->pCapInfo, 0);
    clientFree(caps, 0);
    EXPECT_EQ(controlService()->session().cameraType(), 7);
    // In state 2 a second connection is refused before the device id is looked at.
    EXPECT_EQ(ConnectDevice(0, nullptr), kHvTROVResult_InvalidState);

    // The list is read in state 2 too. The command thread's event checks take
    // the command mutex without waiting, as the list does: the list answers
    // -108 while one holds it, so the checks are paused around it.
    CHVCommandExecutionThread* commands = controlService()->commandThread();
    commands->Stop();
    tagHvTROVEnumDevices* devices = nullptr;
    CHVTROVInterface* gateway = controlService()->gateway();
    gateway->lockCommand();
    EXPECT_EQ(EnumDevices(&devices, nullptr, nullptr), kHvTROVResult_InterfaceBusy);
    EXPECT_EQ(devices, nullptr);
    gateway->unlockCommand();
    ASSERT_EQ(EnumDevices(&devices, nullptr, nullptr), 0);
    ASSERT_NE(devices, nullptr);
    clientFree(devices->pDevices, 0);
    clientFree(devices, 0);
    commands->ensureRunning();

    EXPECT_EQ(DisconnectDevice(), 0);
    EXPECT_EQ(controlService()->session().cameraType(), 89);
    EXPECT_EQ(DisconnectDevice(), kHvTROVResult_Failed);
    EXPECT_TRUE(logContains("Invalid state"));
    // Connect again after a disconnection.
    ASSERT_EQ(connect(), 0);
}

TEST_F(SdkLifecycle, GetAndSetCapabilitiesByTheirDataTypes)
{
    // A capability without a value type that also offers a write.
    for (auto& [classId, capability] : fakemodule::world().sourceCapabilities) {
        if (capability.capabilityId == kPreCapture) {
            capability.operations = 0x05;
        }
    }
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    setProperty(kSaveMedia, 2);
    void* value = nullptr;
    uint32_t type = 0;
    ASSERT_EQ(GetCapability(kSaveMedia, kHvSDKGetSetting_Current, &value, &type), 0);
    EXPECT_EQ(type, static_cast<uint32_t>(kHvTROVDataType_UnsignedIntegerPtr));
    EXPECT_EQ(*static_cast<uint32_t*>(value), 2u);
    freeValue(value, type);

    // An enumeration read as a list carries its values.
    setProperty(kShootingMode, 4);
    ASSERT_EQ(GetCapability(kShootingMode, kHvSDKGetSetting_List, &value, &type), 0);
    auto* list = static_cast<tagHvTROVEnum*>(value);
    ASSERT_EQ(list->ulCount, 4u);
    ASSERT_NE(list->pData, nullptr);
    EXPECT_EQ(static_cast<uint32_t*>(list->pData)[list->ulIndex], 4u);
    freeValue(value, type);

    // A scalar cannot be read as a list; unknown and absent capabilities fail.
    EXPECT_EQ(GetCapability(kSaveMedia, kHvSDKGetSetting_List, &value, &type), kHvTROVResult_OperationNotAllowed);
    EXPECT_EQ(GetCapability(0x1234, 0, &value, &type), kHvTROVResult_CapabilityNotListed);
    EXPECT_TRUE(logContains("GetCapabilityInfo fail -106"));
    EXPECT_TRUE(logContains("GetCapabilityInfo fail -107"));
    EXPECT_EQ(GetCapability(0, 0, &value, &type), kHvTROVResult_InvalidArgument);
    EXPECT_EQ(GetCapability(kSaveMedia, 3, &value, &type), kHvTROVResult_InvalidArgument);

    // An unsigned capability takes its value itself with data type 3, or a pointer with 6.
    EXPECT_EQ(SetCapability(kContinuousNum, reinterpret_cast<void*>(uintptr_t{9}), kHvTROVDataType_UnsignedInteger), 0);
    EXPECT_EQ(property(kContinuousNum), 9u);
    uint32_t seven = 7;
    EXPECT_EQ(SetCapability(kContinuousNum, &seven, kHvTROVDataType_UnsignedIntegerPtr), 0);
    EXPECT_EQ(property(kContinuousNum), 7u);
    EXPECT_EQ(
        SetCapability(kContinuousNum, nullptr, kHvTROVDataType_UnsignedIntegerPtr), kHvTROVResult_InvalidArgument);
    // Only data types 1 to 3 carry their value in place of a pointer.
    EXPECT_EQ(SetCapability(kPreCapture, nullptr, kHvTROVDataType_None), kHvTROVResult_InvalidArgument);
    // A boolean takes type 1 by value, never type 3.
    EXPECT_EQ(SetCapability(kLockCamera, reinterpret_cast<void*>(uintptr_t{1}), kHvTROVDataType_Boolean), 0);
    EXPECT_EQ(property(kLockCamera), 1u);
    EXPECT_EQ(SetCapability(kLockCamera, reinterpret_cast<void*>(uintptr_t{1}), kHvTROVDataType_UnsignedInteger),
              kHvTROVResult_DataTypeMismatch);
    // A failed camera write comes back as a failure, never as done, also for
    // error kinds that the plain table maps to 0.
    uint32_t eight = 8;
    for (int32_t kind : {5, 33, 100}) {
        failStart(kContinuousNum, kind);
        EXPECT_NE(SetCapability(kContinuousNum, &eight, kHvTROVDataType_UnsignedIntegerPtr), 0) << kind;
    }
    // Raw-plus-JPEG transfer is refused on a camera that is not fully supported.
    EXPECT_EQ(SetCapability(0x8454, reinterpret_cast<void*>(uintptr_t{1}), kHvTROVDataType_Boolean),
              kHvTROVResult_OperationNotAllowed);
}

// A list asked of a capability that is no list: the caller's pointer is
// cleared and the camera read first, so a failed read answers its own code.
TEST_F(SdkLifecycle, AListAskedOfANumberReadsTheCameraBeforeItIsRefused)
{
    constexpr uint32_t kNumber = 0x8999;
    fakemodule::world().sourceCapabilities[0x15998] = {kNumber, fakemodule::FakeValueKind::unsignedValue, 0x0E, {}, 0, 0,
                                                       0, -1};
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    int marker = 0;
    void* value = &marker;
    uint32_t type = 0;
    EXPECT_EQ(GetCapability(kNumber, kHvSDKGetSetting_List, &value, &type), kHvTROVResult_DataTypeMismatch);
    EXPECT_EQ(value, nullptr);
    fakemodule::world().failNextRead[kNumber] = {5, 0};
    value = &marker;
    EXPECT_EQ(GetCapability(kNumber, kHvSDKGetSetting_List, &value, &type), kHvTROVResult_Unexpected)
        << "the camera's read fails before the type is looked at";
    EXPECT_EQ(value, nullptr);
}

TEST_F(SdkLifecycle, AListThatGrowsBetweenItsTwoReadsIsReadAgain)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().arrays[kLiveViewImage] = std::vector<uint8_t>(10, 1);
        fakemodule::world().arrayGrowths[kLiveViewImage] = 2;
    }
    void* value = nullptr;
    uint32_t type = 0;
    ASSERT_EQ(GetCapability(kLiveViewImage, kHvSDKGetSetting_List, &value, &type), 0);
    ASSERT_EQ(type, static_cast<uint32_t>(kHvTROVDataType_Array));
    auto* array = static_cast<tagHvTROVArray*>(value);
    EXPECT_EQ(array->ulCount, 12u) << "the longer list";
    ASSERT_NE(array->pData, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(array->pData)[11], 0xEE);
    freeValue(value, type);
    // Its current value is the header alone.
    EXPECT_EQ(GetCapability(kLiveViewImage, kHvSDKGetSetting_Current, &value, &type), 0);
    freeValue(value, type);
}

// Generic-data records whose length comes first: the SDK asks for the
// length, hangs in a buffer of the client's and asks again.
class SdkGenericData : public SdkLifecycle {
protected:
    struct Record {
        uint32_t length;
        uint32_t reserved;
        void* buffer;
        uint64_t reserved2;
    };
    static constexpr uint32_t kBufferKinds[] = {0x84CE, 0x84CF, 0x84D0, 0x84D1}; // kinds 10 to 13
    static constexpr uint32_t kTrackingArea = 0x8519;                         // kind 19
    static constexpr uint32_t kNotInTable = 0x8600;

    void SetUp() override
    {
        SdkLifecycle::SetUp();
        auto& world = fakemodule::world();
        int32_t classId = 0x7F200;
        uint8_t fill = 1;
        for (uint32_t id : {kBufferKinds[0], kBufferKinds[1], kBufferKinds[2], kBufferKinds[3], kTrackingArea,
                            kNotInTable}) {
            fakemodule::FakeCapabilityConfig c;
            c.capabilityId = id;
            c.kind = fakemodule::FakeValueKind::genericBuffer;
            c.operations = 0x12; // get and default
            world.sourceCapabilities[classId++] = c;
            world.arrays[id] = std::vector<uint8_t>(3 + fill * 5u, fill);
            ++fill;
        }
        ASSERT_EQ(initialize(), 0);
        ASSERT_EQ(connect(), 0);
    }
    static int32_t get(uint32_t capability, Record* record, uint32_t type = kHvTROVDataType_Generic,
                       uint32_t request = kHvSDKGetSetting_Current)
    {
        void* value = record;
        return GetCapability(capability, request, &value, &type);
    }
};

TEST_F(SdkGenericData, KindsTenToThirteenFillABufferOfTheReportedLength)
{
    for (uint32_t id : kBufferKinds) {
        std::vector<uint8_t> expected;
        {
            std::lock_guard lock(CHVTROVInterface::entryMutex());
            expected = fakemodule::world().arrays[id];
        }
        Record record{};
        ASSERT_EQ(get(id, &record), 0) << std::hex << id;
        EXPECT_EQ(record.length, expected.size()) << std::hex << id;
        ASSERT_NE(record.buffer, nullptr) << std::hex << id;
        auto* bytes = static_cast<uint8_t*>(record.buffer);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + record.length), expected) << std::hex << id;
        clientFree(record.buffer, kHvTROVDataType_Generic);
    }
    EXPECT_EQ(client().blocksAlive.load(), 0);
}

TEST_F(SdkGenericData, ARecordUsedBeforeIsNotWrittenThroughItsOldBuffer)
{
    // The client reads again with the record of an earlier read, whose
    // buffer it has given back (here: memory it still watches).
    std::vector<uint8_t> old(64, 0x5A);
    Record record{};
    record.length = static_cast<uint32_t>(old.size());
    record.buffer = old.data();
    ASSERT_EQ(get(kBufferKinds[0], &record), 0);
    EXPECT_EQ(old, std::vector<uint8_t>(64, 0x5A)) << "the old buffer is left alone";
    ASSERT_NE(record.buffer, static_cast<void*>(old.data()));
    EXPECT_EQ(static_cast<uint8_t*>(record.buffer)[0], 1);
    clientFree(record.buffer, kHvTROVDataType_Generic);
}

// The owner object is fetched before the request is looked at: with the
// source gone a default asked of a data set is the state's refusal (-92).
TEST_F(SdkGenericData, AGoneSourceRefusesBeforeTheRequestIsLookedAt)
{
    TrovObjectNode* source = controlService()->gateway()->sourceNodeUnlocked();
    ASSERT_NE(source, nullptr);
    Record record{};
    EXPECT_EQ(get(kBufferKinds[1], &record, kHvTROVDataType_Generic, kHvSDKGetSetting_Default),
              kHvTROVResult_OperationNotAllowed);
    source->closing = true;
    EXPECT_EQ(get(kBufferKinds[1], &record, kHvTROVDataType_Generic, kHvSDKGetSetting_Default),
              kHvTROVResult_InvalidState);
    EXPECT_TRUE(logContains("GetCapability fail InvalidState"));
    source->closing = false;
    EXPECT_EQ(record.buffer, nullptr);
}

// A set whose owner has gone since the list was read is the state's
// refusal, written as no failed run: the run never started.
TEST_F(SdkGenericData, AGoneSourceRefusesASetWithoutTheRunsLine)
{
    TrovObjectNode* source = controlService()->gateway()->sourceNodeUnlocked();
    ASSERT_NE(source, nullptr);
    source->closing = true;
    EXPECT_EQ(SetCapability(kContinuousNum, reinterpret_cast<void*>(uintptr_t{9}), kHvTROVDataType_UnsignedInteger),
              kHvTROVResult_InvalidState);
    source->closing = false;
    EXPECT_FALSE(logContains("ulCapabilityId"));
}

// A value record is made for the caller only once its owner is there: with
// the source gone the caller's pointer is left as it was given.
TEST_F(SdkGenericData, AGoneSourceLeavesTheCallersValuePointerAlone)
{
    TrovObjectNode* source = controlService()->gateway()->sourceNodeUnlocked();
    ASSERT_NE(source, nullptr);
    int mark = 0;
    void* value = &mark;
    uint32_t type = 0;
    source->closing = true;
    EXPECT_EQ(GetCapability(kShutterSpeed, kHvSDKGetSetting_Current, &value, &type), kHvTROVResult_InvalidState);
    source->closing = false;
    EXPECT_EQ(value, static_cast<void*>(&mark));
    EXPECT_EQ(client().blocksAlive.load(), 0);
    ASSERT_EQ(GetCapability(kShutterSpeed, kHvSDKGetSetting_Current, &value, &type), 0);
    EXPECT_NE(value, static_cast<void*>(&mark));
    clientFree(value, type);
}

// A value record the client's allocator refuses is told as any other failure.
TEST_F(SdkGenericData, ARefusedValueRecordIsLoggedWithItsCode)
{
    void* value = nullptr;
    uint32_t type = 0;
    client().refuseBlocks = true;
    const int32_t result = GetCapability(kShutterSpeed, kHvSDKGetSetting_Current, &value, &type);
    client().refuseBlocks = false;
    EXPECT_EQ(result, kHvTROVResult_OutOfMemory);
    EXPECT_EQ(value, nullptr);
    EXPECT_TRUE(logContains("GetCapability fail result " + std::to_string(kHvTROVResult_OutOfMemory)));
}

// A read of a data set that fails after the owner was found is told with
// its code, as on the value road.
TEST_F(SdkGenericData, AFailedDataSetReadIsLoggedWithItsCode)
{
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().failNextRead[kBufferKinds[2]] = {5, 0, 0};
    }
    Record record{};
    const int32_t failed = get(kBufferKinds[2], &record);
    ASSERT_NE(failed, 0);
    EXPECT_TRUE(logContains("GetCapability fail result " + std::to_string(failed)));
    EXPECT_EQ(get(kBufferKinds[1], &record, kHvTROVDataType_Generic, kHvSDKGetSetting_Default),
              kHvTROVResult_OperationNotAllowed);
    EXPECT_TRUE(logContains("GetCapability fail result " + std::to_string(kHvTROVResult_OperationNotAllowed)));
}

TEST_F(SdkGenericData, RefusalsAndFailuresLeaveNoBuffer)
{
    struct Case {
        const char* label;
        uint32_t capability;
        uint32_t type;
        uint32_t request;
        bool nullRecord;
        int succeedingReads; // -1: the camera answers every read
        int32_t expected;
    };
    const Case cases[] = {
        {"data type not preset", kBufferKinds[0], 0, kHvSDKGetSetting_Current, false, -1,
         kHvTROVResult_DataTypeMismatch},
        {"no record", kBufferKinds[0], kHvTROVDataType_Generic, kHvSDKGetSetting_Current, true, -1,
         kHvTROVResult_InvalidArgument},
        {"default asked", kBufferKinds[1], kHvTROVDataType_Generic, kHvSDKGetSetting_Default, false, -1,
         kHvTROVResult_OperationNotAllowed},
        {"kind 19", kTrackingArea, kHvTROVDataType_Generic, kHvSDKGetSetting_Current, false, -1,
         kHvTROVResult_DataTypeMismatch},
        {"not in the table", kNotInTable, kHvTROVDataType_Generic, kHvSDKGetSetting_Current, false, -1,
         kHvTROVResult_NotSupported},
        {"length read fails", kBufferKinds[2], kHvTROVDataType_Generic, kHvSDKGetSetting_Current, false, 0,
         kHvTROVResult_Unexpected},
        {"data read fails", kBufferKinds[3], kHvTROVDataType_Generic, kHvSDKGetSetting_Current, false, 1,
         kHvTROVResult_Unexpected},
    };
    for (const Case& c : cases) {
        if (c.succeedingReads >= 0) {
            std::lock_guard lock(CHVTROVInterface::entryMutex());
            fakemodule::world().failNextRead[c.capability] = {5, 0, c.succeedingReads};
        }
        Record record{};
        EXPECT_EQ(get(c.capability, c.nullRecord ? nullptr : &record, c.type, c.request), c.expected) << c.label;
        EXPECT_EQ(record.buffer, nullptr) << c.label;
        EXPECT_EQ(client().blocksAlive.load(), 0) << c.label << ": the client's memory is given back";
    }
}

// A queued enumeration whose second run fails tells so with a bare line
// before it completes with the failure.
TEST_F(SdkLifecycle, AQueuedEnumerationWhoseSecondRunFailsIsLogged)
{
    ASSERT_EQ(initialize(), 0);
    const auto bareLines = [] {
        const std::regex bare(R"(^\d+ \d+ CSLayer\.cpp \S+ \d+$)");
        std::lock_guard lock(client().logMutex);
        return std::count_if(client().logLines.begin(), client().logLines.end(),
                             [&bare](const std::string& line) { return std::regex_search(line, bare); });
    };
    const auto before = bareLines();
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().failNext["GetSourceInfo"] = {5, 0};
    }
    tagHvTROVEnumDevices* devices = nullptr;
    ASSERT_EQ(EnumDevices(&devices, &completion, reinterpret_cast<void*>(uintptr_t{14})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_NE(client().completions[0].second, 0);
    EXPECT_EQ(devices, nullptr);
    EXPECT_EQ(bareLines(), before + 1);
    EXPECT_EQ(client().blocksAlive.load(), 0);
}

TEST_F(SdkLifecycle, QueuedCallsCompleteThroughTheResponseThread)
{
    ASSERT_EQ(initialize(), 0);
    tagHvTROVEnumDevices* devices = nullptr;
    ASSERT_EQ(EnumDevices(&devices, &completion, reinterpret_cast<void*>(uintptr_t{11})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{11}, 0));
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->ulCount, 2u);
    clientFree(devices->pDevices, 0);
    clientFree(devices, 0);

    ASSERT_EQ(connect(), 0);
    tagHvTROVEnumCapInfo* caps = nullptr;
    ASSERT_EQ(EnumCapabilities(&caps, &completion, reinterpret_cast<void*>(uintptr_t{12})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return log.completions.size() == 2; }));
    EXPECT_EQ(client().completions[1], std::make_pair(uintptr_t{12}, 0));
    ASSERT_NE(caps, nullptr);
    clientFree(caps->pCapInfo, 0);
    clientFree(caps, 0);

    ASSERT_EQ(StartOperation(kPreCapture, &completion, reinterpret_cast<void*>(uintptr_t{13})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return log.completions.size() == 3; }));
    EXPECT_EQ(client().completions[2], std::make_pair(uintptr_t{13}, 0));
    EXPECT_EQ(startsOf(kPreCapture), 1u);
    // Not an operation of the list.
    EXPECT_EQ(StartOperation(kCapture, nullptr, nullptr), kHvTROVResult_Unexpected);
}

TEST_F(SdkLifecycle, StateMachineRefusesCallsOutOfOrder)
{
    ASSERT_EQ(initialize(), 0);
    // No camera yet: camera calls are refused.
    EXPECT_EQ(StartLiveView(nullptr, nullptr), 164);
    EXPECT_EQ(StopLiveView(nullptr, nullptr), kHvTROVResult_InvalidState);
    tagHvTROVShootingParam param{};
    param.lShootingType = kHvTROVShootingType_Single;
    EXPECT_EQ(StartShooting(&param, &completion, nullptr), kHvTROVResult_InvalidState);
    EXPECT_TRUE(client().completions.empty()) << "the first refusals do not call the completion";
    EXPECT_EQ(StartMovieRecording("/tmp", nullptr, nullptr), kHvTROVResult_InvalidState);
    EXPECT_EQ(IsDeviceFullSupport(), 0);
    EXPECT_EQ(CancelShooting(&completion, nullptr), kHvTROVResult_NothingToCancel);
    ASSERT_EQ(client().completions.size(), 1u);
    EXPECT_EQ(client().completions[0].second, kHvTROVResult_NothingToCancel);
}

TEST_F(SdkLifecycle, SaveFoldersAreSetTogetherWithinTheirLimit)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(SetImageVideoSavePath("/pictures", "/movies"), 0);
    std::string tooLong(1009, 'p');
    EXPECT_EQ(SetImageVideoSavePath(tooLong.c_str(), "/other"), kHvTROVResult_InvalidArgument);
    EXPECT_EQ(controlService()->imageFolder(), "/pictures");
    EXPECT_EQ(controlService()->movieFolder(), "/movies");
    EXPECT_EQ(SetImageVideoSavePath(nullptr, "/other"), kHvTROVResult_InvalidArgument);
}

TEST_F(SdkLifecycle, FullSupportFollowsTheConnectedModelName)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    // The names go to the model layer; the range-value file knows none of them.
    struct Case {
        const char* name;
        int32_t supportLevel;
        int32_t expected;
    };
    for (const Case& c : {Case{"y40", 0, 1}, Case{"Y 40", 0, 1}, Case{"y40 ", 0, 0}, Case{"Y41", 1, 1},
                          Case{"Y41", 0, 0}}) {
        csl::peripherals().supportLevel = [&c] { return c.supportLevel; };
        controlService()->setConnectedCameraDetails(kCameraId, c.name, "1.00");
        EXPECT_EQ(IsDeviceFullSupport(), c.expected) << c.name;
    }
}

std::atomic<int32_t> g_freeFromCallback{0};
void freeingCompletion(void*, int32_t)
{
    g_freeFromCallback = FreeSDK();
    completion(nullptr, 0);
}

TEST_F(SdkLifecycle, FreeFromAClientProcedureIsRefused)
{
    ASSERT_EQ(initialize(), 0);
    tagHvTROVEnumDevices* devices = nullptr;
    ASSERT_EQ(EnumDevices(&devices, &freeingCompletion, nullptr), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(g_freeFromCallback.load(), kHvTROVResult_Failed);
    clientFree(devices->pDevices, 0);
    clientFree(devices, 0);
    EXPECT_EQ(FreeSDK(), 0);
}

// A module another thread still holds is not closed under it: FreeSDK
// gives up with 1 after its wait and the SDK goes on; a second FreeSDK
// meeting the first under way is refused without disturbing it.
TEST_F(SdkLifecycle, AModuleStillInUseOrACloseUnderWayRefusesFreeAndTheSdkGoesOn)
{
    ASSERT_EQ(initialize(), 0);
    CHVTROVInterface* gateway = controlService()->gateway();
    tagHvTROVObject* module = nullptr;
    ASSERT_EQ(gateway->getModuleObject(&module), 0);
    EXPECT_EQ(FreeSDK(), kHvTROVResult_Failed);
    EXPECT_TRUE(logContains("Module object still in use"));
    tagHvTROVEnumDevices* devices = nullptr;
    ASSERT_EQ(EnumDevices(&devices, nullptr, nullptr), 0) << "the SDK goes on";
    clientFree(devices->pDevices, 0);
    clientFree(devices, 0);

    // The first close waits for the module (long enough here for the test
    // to act); the second meets it under way.
    csl::settings().sourceFreeWaitMs = 2000;
    std::atomic<int32_t> first{-1};
    std::thread closer([&] { first = FreeSDK(); });
    const bool underWay = waitFor([gateway](ClientLog&) { return gateway->closingModuleNode() != nullptr; });
    EXPECT_TRUE(underWay);
    if (underWay) {
        EXPECT_EQ(FreeSDK(), kHvTROVResult_Failed);
        EXPECT_TRUE(logContains("FreeSDK already in progress"));
    }
    gateway->releaseModuleObject();
    closer.join();
    EXPECT_EQ(first.load(), 0) << "the first close finishes once the module is let go";
}

TEST_F(SdkLifecycle, FreeWhileConnectedDisconnectsFirst)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    EXPECT_EQ(FreeSDK(), 0);
    EXPECT_TRUE(logContains("  CommandExecutionThread Thread Killed"));
    EXPECT_EQ(EnumDevices(nullptr, nullptr, nullptr), kHvTROVResult_Unexpected);
    // The process may start again.
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
}

} // namespace
} // namespace csltest
