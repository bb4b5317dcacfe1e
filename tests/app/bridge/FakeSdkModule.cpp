// A stand-in for the camera module's SDK, loaded by the bridge tests through
// the same by-name binding as the real module. It keeps the client's
// procedures and lets the test drive them (FakeSdk_* functions).
#include "HvTROVSdk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
HvTROVAllocProc gAlloc = nullptr;
HvTROVFreeProc gFree = nullptr;
tagHvTROVCSCallback gCallbacks{};
// Counted from whichever thread calls: the application lists and connects at once.
std::atomic<int> gCalls {0};
int32_t gConnectResult = kHvTROVResult_DeviceError;
int32_t gLevel = 2;

template <typename T>
T* allocate()
{
    auto* p = static_cast<T*>(gAlloc(sizeof(T)));
    std::memset(p, 0, sizeof(T));
    return p;
}

int gCameras = 1;
int gBusyListings = 0; // listings answered busy (-108) before one is given
// A camera listed as taken by another program; -1: none.
int gUnavailable = -1;
int gConnectFailures = 0;
std::atomic<int> gConnectAttempts {0}; // read by tests while a connection runs
uint32_t gLastSetId = 0;
uint32_t gLastSetType = 0;
uint32_t gLastSetIndex = 0;

tagHvTROVEnumDevices* deviceList()
{
    auto* list = allocate<tagHvTROVEnumDevices>();
    list->ulCount = static_cast<uint32_t>(gCameras);
    list->ulConnectedDeviceID = 0;
    list->pDevices = static_cast<tagHvTROVDeviceInfo*>(gAlloc(sizeof(tagHvTROVDeviceInfo) * (gCameras ? gCameras : 1)));
    std::memset(list->pDevices, 0, sizeof(tagHvTROVDeviceInfo) * (gCameras ? gCameras : 1));
    for (int i = 0; i < gCameras; ++i) {
        list->pDevices[i].ulDeviceID = static_cast<uint32_t>(7 + i);
        std::strcpy(list->pDevices[i].szDeviceName, "Fake Camera");
        list->pDevices[i].ulAvailability = i == gUnavailable ? 0 : 1;
        list->pDevices[i].ulProcessID = 4242;
    }
    return list;
}

// The camera's capabilities: identifier and allowed operations.
constexpr tagHvTROVCapInfo kCaps[] = {
    {0x100, 0, 0, 6, {}},
    {0x8111, 0, 0, 0x0E, {}},
    {0x8112, 0, 0, 0x0E, {}},
    {0x8334, 0, 0, 0x0A, {}},
    {0x8115, 0, 0, 0x06, {}},
    {0x8141, 0, 0, 0x06, {}},
    {0x8305, 0, 0, 0x02, {}},
    {0x8191, 0, 0, 0x0E, {}},
    {0x8545, 0, 0, 0x06, {}},
    {0x8551, 0, 0, 0x06, {}},
};
// Capabilities a test adds (FakeSdk_setEnum and its kin), listed after
// kCaps at the next connection; read from the module's threads.
struct ExtraValue {
    uint32_t dataType = 0;
    uint32_t enumType = 0;
    uint32_t index = 0;
    std::vector<uint8_t> data;
    uint32_t count = 0;
    uint16_t element = 0;
};
std::mutex gExtraLock;
// Hands out what a list gathered (at most `max`, oldest first) and empties it.
uint32_t takeAll(std::mutex& lock, std::vector<uint32_t>& from, uint32_t* out, uint32_t max)
{
    std::lock_guard hold(lock);
    const auto n = static_cast<uint32_t>(std::min<size_t>(max, from.size()));
    std::copy_n(from.begin(), n, out);
    from.clear();
    return n;
}
std::vector<uint32_t> gLookProfileItems; // the custom profiles asked for, in order
std::vector<tagHvTROVCapInfo> gExtraCaps;
std::map<uint32_t, ExtraValue> gExtra;
void addExtra(uint32_t id, uint32_t operations, ExtraValue value)
{
    std::lock_guard hold(gExtraLock);
    bool listed = false;
    for (auto& c : gExtraCaps)
        if (c.ulID == id) {
            c.ulOperations = operations;
            listed = true;
        }
    if (!listed)
        gExtraCaps.push_back({id, 0, 0, operations, {}});
    gExtra[id] = std::move(value);
}
uint8_t gLocked = 1;
uint32_t gExposureUser = 0; // 0: the exposure mode stands on S; 1 to 3: on U1 to U3
bool gCancelCompletes = true;
uint32_t gSelector = 1; // the live-view selector: 1 movie, 0 photo
uint32_t gPresetNameType = kHvTROVEnumType_String; // the element type of the preset names' array
int gFreed = 0;

tagHvTROVEnum* enumRecord(uint32_t type, uint32_t count, uint32_t index, const void* data, size_t bytes, uint16_t element)
{
    auto* e = allocate<tagHvTROVEnum>();
    e->ulType = type;
    e->ulCount = count;
    e->ulIndex = index;
    e->wElementBytes = element;
    e->pData = gAlloc(bytes);
    std::memcpy(e->pData, data, bytes);
    return e;
}
} // namespace

namespace {
void (*gDuringEnumerate)(void*) = nullptr;
void* gDuringEnumerateContext = nullptr;
void (*gDuringConnect)(void*) = nullptr;
void* gDuringConnectContext = nullptr;
}

extern "C" {
HVTROV_API int32_t InitializeSDK(HvTROVAllocProc a, HvTROVFreeProc f, const tagHvTROVCSCallback* c,
    tagHvTROVEnumDevices** devices, tagHvTROVEnumCapInfo**)
{
    ++gCalls;
    if (!a || !f || !c || !c->pfnEventProc || !c->pfnLiveViewDataProc || !c->pfnUIRequestProc)
        return kHvTROVResult_InvalidArgument;
    gAlloc = a;
    gFree = f;
    gCallbacks = *c;
    // The real module lists the cameras here too.
    if (gDuringEnumerate)
        gDuringEnumerate(gDuringEnumerateContext);
    if (devices)
        *devices = deviceList();
    return 0;
}
#ifndef FAKE_SDK_WITHOUT_FREESDK
namespace {
int gFreeRefusals = 0;
std::atomic<int> gFreeRefusalMs{0}; // how long a refusal takes: a camera slow to answer
}
HVTROV_API int32_t FreeSDK(void)
{
    ++gCalls;
    // A refusal, as while a shooting's files still arrive; negative: always.
    if (gFreeRefusals != 0) {
        if (gFreeRefusals > 0)
            --gFreeRefusals;
        std::this_thread::sleep_for(std::chrono::milliseconds(gFreeRefusalMs.load()));
        return kHvTROVResult_Failed;
    }
    ++gFreed;
    return 0;
}
HVTROV_API void FakeSdk_setFreeRefusals(int refusals) { gFreeRefusals = refusals; }
HVTROV_API void FakeSdk_setFreeRefusalTime(int milliseconds) { gFreeRefusalMs = milliseconds; }
#endif
HVTROV_API int32_t EnumDevices(tagHvTROVEnumDevices** d, HvTROVCSCompletionProc, void*)
{
    ++gCalls;
    // What the caller's loop may run while the real module lists cameras.
    if (gDuringEnumerate)
        gDuringEnumerate(gDuringEnumerateContext);
    if (gBusyListings > 0) {
        --gBusyListings;
        return -108;
    }
    *d = deviceList();
    return 0;
}
HVTROV_API void FakeSdk_setBusyListings(int n) { gBusyListings = n; }
HVTROV_API void FakeSdk_setDuringEnumerate(void (*during)(void*), void* context)
{
    gDuringEnumerate = during;
    gDuringEnumerateContext = context;
}
HVTROV_API void FakeSdk_setDuringConnect(void (*during)(void*), void* context)
{
    gDuringConnect = during;
    gDuringConnectContext = context;
}
HVTROV_API int32_t ConnectDevice(int32_t id, tagHvTROVEnumCapInfo** caps)
{
    ++gCalls;
    ++gConnectAttempts;
    if (gDuringConnect)
        gDuringConnect(gDuringConnectContext);
    if (gConnectFailures > 0) {
        --gConnectFailures;
        return gConnectResult;
    }
    if (id < 7 || id >= 7 + gCameras) // only listed cameras connect
        return kHvTROVResult_InvalidDeviceId;
    std::vector<tagHvTROVCapInfo> all(std::begin(kCaps), std::end(kCaps));
    {
        std::lock_guard hold(gExtraLock);
        all.insert(all.end(), gExtraCaps.begin(), gExtraCaps.end());
    }
    const auto bytes = static_cast<uint32_t>(all.size() * sizeof(tagHvTROVCapInfo));
    auto* list = allocate<tagHvTROVEnumCapInfo>();
    list->ulCapCount = static_cast<uint32_t>(all.size());
    list->ulAllocationSize = bytes;
    list->pCapInfo = static_cast<tagHvTROVCapInfo*>(gAlloc(bytes));
    std::memcpy(list->pCapInfo, all.data(), bytes);
    *caps = list;
    return 0;
}
HVTROV_API int32_t DisconnectDevice(void) { ++gCalls; return 0; }
HVTROV_API int32_t GetLoggingLevel(int32_t* l) { *l = gLevel; return 0; }
HVTROV_API int32_t SetLoggingLevel(int32_t l) { gLevel = l; return l > 3 ? kHvTROVResult_InvalidArgument : 0; }
HVTROV_API int32_t IsDeviceFullSupport(void) { return 0x101; }
namespace {
void (*gDuringGetCapability)(void*) = nullptr;
void* gDuringGetCapabilityContext = nullptr;
}
HVTROV_API void FakeSdk_setDuringGetCapability(void (*during)(void*), void* context)
{
    gDuringGetCapability = during;
    gDuringGetCapabilityContext = context;
}
} // extern "C"
namespace {
// The camera calls a test follows: each capability read's id, and
// kLiveStatusCall for a live-view status read, in the order they came.
constexpr uint32_t kLiveStatusCall = 0xFFFFFFFF;
std::mutex gJournalLock;
std::vector<uint32_t> gJournal;
void journal(uint32_t call)
{
    std::lock_guard hold(gJournalLock);
    gJournal.push_back(call);
}
} // namespace
extern "C" {
HVTROV_API uint32_t FakeSdk_takeJournal(uint32_t* out, uint32_t max) { return takeAll(gJournalLock, gJournal, out, max); }
uint32_t gFailedCurrentRead = 0;
// A capability whose current-value reads fail from now on (0: none); its list reads still answer.
HVTROV_API void FakeSdk_setFailedCurrentRead(uint32_t id) { gFailedCurrentRead = id; }
HVTROV_API int32_t GetCapability(uint32_t id, uint32_t request, void** value, uint32_t* type)
{
    journal(id);
    if (gFailedCurrentRead != 0 && id == gFailedCurrentRead && request == kHvSDKGetSetting_Current)
        return kHvTROVResult_NotSupported;
    // What the caller's loop may run while the real module waits for the camera.
    if (gDuringGetCapability)
        gDuringGetCapability(gDuringGetCapabilityContext);
    switch (id) {
    case 0x8111: {
        // P, A, S, M and, when a test stands the camera on one, a user setting (15, 16, 18: U1 to U3).
        const uint32_t user[] = {19, 15, 16, 18};
        const uint32_t values[] = {0, 1, 2, 3, user[gExposureUser]};
        *value = enumRecord(2, 5, gExposureUser ? 4 : 2, values, sizeof values, 4);
        *type = kHvTROVDataType_Enum;
        return 0;
    }
    case 0x8112: {
        const char packed[] = "1/250\0" "1/125\0" "1/60";
        *value = enumRecord(7, sizeof packed, 1, packed, sizeof packed, 1);
        *type = kHvTROVDataType_Enum;
        return 0;
    }
    case 0x8334: {
        const uint32_t values[] = {0, 1};
        *value = enumRecord(2, 2, gSelector, values, sizeof values, 4);
        *type = kHvTROVDataType_Enum;
        return 0;
    }
    case 0x8115: {
        auto* r = allocate<tagHvTROVRange>();
        r->lfLower = -3;
        r->lfUpper = 3;
        r->ulSteps = 19;
        r->ulValueIndex = 9;
        *value = r;
        *type = kHvTROVDataType_Range;
        return 0;
    }
    case 0x8141: {
        auto* b = allocate<uint8_t>();
        *b = gLocked;
        *value = b;
        *type = kHvTROVDataType_BooleanPtr;
        return 0;
    }
    case 0x8191: {
        char names[3][20] = {"Studio", "", "Outdoor"};
        auto* a = allocate<tagHvTROVArray>();
        a->ulType = gPresetNameType;
        a->ulCount = 3;
        a->wPhysicalBytes = 20;
        a->pData = gAlloc(sizeof names);
        std::memcpy(a->pData, names, sizeof names);
        *value = a;
        *type = kHvTROVDataType_Array;
        return 0;
    }
    case 0x8545: {
        auto* st = allocate<tagHvTROVStringSteps>();
        std::strcpy(st->szCurrent, "1/100");
        st->ulStepValue = 10;
        st->ulSetValue1 = 2;
        *value = st;
        *type = kHvTROVDataType_StringSteps;
        return 0;
    }
    case 0x8551: {
        // The caller's own record (data type 19): two entries.
        auto* rec = static_cast<uint32_t*>(*value);
        rec[5] = 2;
        const uint32_t entries[] = {1, 5, static_cast<uint32_t>(-3), 2, 7, 9};
        std::memcpy(rec + 6, entries, sizeof entries);
        return 0;
    }
    case 0x8305: {
        auto* u = allocate<uint32_t>();
        *u = 2;
        *value = u;
        *type = kHvTROVDataType_UnsignedIntegerPtr;
        return 0;
    }
    default: {
        std::lock_guard hold(gExtraLock);
        const auto found = gExtra.find(id);
        if (found == gExtra.end() || found->second.dataType == 0)
            return kHvTROVResult_NotSupported;
        const ExtraValue& v = found->second;
        *type = v.dataType;
        if (v.dataType == kHvTROVDataType_Enum) {
            *value = enumRecord(v.enumType, v.count, v.index, v.data.data(), v.data.size(), v.element);
        } else if (v.dataType == kHvTROVDataType_Generic && (id == 0x8501 || id == 0x8502)) {
            // A custom look profile: the request names the profile and holds the buffer to fill.
            struct Request {
                uint32_t item;
                uint32_t size;
                uint8_t reserved;
                uint8_t* buffer;
            };
            auto* request = static_cast<Request*>(*value);
            gLookProfileItems.push_back(request->item);
            std::memcpy(request->buffer, v.data.data(), std::min<size_t>(v.data.size(), request->size));
        } else if (v.dataType == kHvTROVDataType_Generic) {
            // The caller's own record.
            std::memcpy(*value, v.data.data(), v.data.size());
        } else if (v.dataType == kHvTROVDataType_Array) {
            auto* a = allocate<tagHvTROVArray>();
            a->ulType = kHvTROVEnumType_String;
            a->ulCount = v.count;
            a->wPhysicalBytes = v.element;
            a->pData = gAlloc(v.data.size());
            std::memcpy(a->pData, v.data.data(), v.data.size());
            *value = a;
        } else {
            auto* u = allocate<uint32_t>();
            *u = v.index;
            *value = u;
        }
        return 0;
    }
    }
}
uint32_t gRefusedSet = 0;
// A capability whose writes the camera refuses from now on (0: none).
HVTROV_API void FakeSdk_setRefusedSet(uint32_t id) { gRefusedSet = id; }
HVTROV_API int32_t SetCapability(uint32_t id, void* value, uint32_t type)
{
    if (gRefusedSet != 0 && id == gRefusedSet)
        return kHvTROVResult_NotSupported;
    gLastSetId = id;
    gLastSetType = type;
    if (type == kHvTROVDataType_Enum)
        gLastSetIndex = static_cast<tagHvTROVEnum*>(value)->ulIndex;
    if (type == kHvTROVDataType_BooleanPtr && id == 0x8141)
        gLocked = *static_cast<uint8_t*>(value);
    if (type == kHvTROVDataType_StringSteps)
        gLastSetIndex = static_cast<tagHvTROVStringSteps*>(value)->ulSetValue1;
    if (type == kHvTROVDataType_Range)
        gLastSetIndex = static_cast<tagHvTROVRange*>(value)->ulValueIndex;
    return 0;
}
HVTROV_API int32_t EnumCapabilities(tagHvTROVEnumCapInfo**, HvTROVCSCompletionProc, void*) { return 0; }
HVTROV_API int32_t StartOperation(uint32_t, HvTROVCSCompletionProc, void*) { return 0; }
tagHvTROVShootingParam gLastShooting{};
// The result slots the last start and cancel were handed.
void* gShootingSlot = nullptr;
void* gCancelSlot = nullptr;
HVTROV_API int32_t StartShooting(tagHvTROVShootingParam* param, HvTROVCSCompletionProc p, void* r)
{
    gLastShooting = *param;
    gShootingSlot = r;
    if (p)
        p(r, kHvTROVResult_CameraBusy);
    return 0;
}
// What the last cancel found in its slot, its completion (kept while the
// fake does not complete at once) and the number of cancels so far.
int32_t gCancelSlotValue = 0;
HvTROVCSCompletionProc gCancelCompletion = nullptr;
std::atomic<int> gCancels {0};
HVTROV_API int32_t CancelShooting(HvTROVCSCompletionProc p, void* r)
{
    gCancelSlot = r;
    gCancelSlotValue = r ? *static_cast<int32_t*>(r) : 0;
    gCancelCompletion = gCancelCompletes ? nullptr : p;
    ++gCancels;
    if (p && gCancelCompletes)
        p(r, 0);
    return 0;
}
// No shooting outlasts its start here: the module's answer outside one.
HVTROV_API int32_t GetShootingStatus(eHvTROVShootingStatus* s)
{
    *s = 0;
    return 1;
}
HVTROV_API int32_t GetRemainingShootCount(int32_t* c) { *c = 99; return 0; }
HVTROV_API int32_t StartLiveView(HvTROVCSCompletionProc, void*) { return 0; }
HVTROV_API int32_t StopLiveView(HvTROVCSCompletionProc, void*) { return 0; }
std::atomic<int32_t> gLiveStatus {1};
HVTROV_API int32_t GetLiveViewStatus(int32_t* s)
{
    journal(kLiveStatusCall);
    *s = gLiveStatus;
    return 0;
}
HVTROV_API void FakeSdk_setLiveStatus(int32_t s) { gLiveStatus = s; }
HVTROV_API int32_t StartMovieRecording(const char*, HvTROVCSCompletionProc, void*) { return 0; }
HVTROV_API int32_t StopMovieRecording(HvTROVCSCompletionProc, void*) { return 0; }
std::atomic<int> gSavePaths {0};
std::string gImageFolder, gMovieFolder; // the folders of the last save-path call
HVTROV_API int32_t SetImageVideoSavePath(const char* image, const char* movie)
{
    ++gSavePaths;
    gImageFolder = image ? image : "(none)";
    gMovieFolder = movie ? movie : "(none)";
    return 0;
}
HVTROV_API const char* FakeSdk_imageFolder() { return gImageFolder.c_str(); }
HVTROV_API const char* FakeSdk_movieFolder() { return gMovieFolder.c_str(); }
HVTROV_API int FakeSdk_savePaths() { return gSavePaths; }

// Test controls.
// An enumeration of 32-bit values (get, set and list).
HVTROV_API void FakeSdk_setEnum(uint32_t id, uint32_t index, const uint32_t* values, uint32_t count)
{
    ExtraValue v {kHvTROVDataType_Enum, 2, index, {}, count, 4};
    v.data.assign(reinterpret_cast<const uint8_t*>(values), reinterpret_cast<const uint8_t*>(values + count));
    addExtra(id, 0x0E, std::move(v));
}
// An enumeration given as packed texts, each ended by its NUL.
HVTROV_API void FakeSdk_setPackedEnum(uint32_t id, uint32_t index, const char* packed, uint32_t bytes)
{
    ExtraValue v {kHvTROVDataType_Enum, 7, index, {}, bytes, 1};
    v.data.assign(packed, packed + bytes);
    addExtra(id, 0x0E, std::move(v));
}
HVTROV_API void FakeSdk_setUnsigned(uint32_t id, uint32_t value)
{
    addExtra(id, 0x06, ExtraValue {kHvTROVDataType_UnsignedIntegerPtr, 0, value, {}, 0, 0});
}
// Names of 20 bytes each.
HVTROV_API void FakeSdk_setNames(uint32_t id, const char* const* names, uint32_t count)
{
    ExtraValue v {kHvTROVDataType_Array, 0, 0, std::vector<uint8_t>(count * 20u, 0), count, 20};
    for (uint32_t i = 0; i < count; ++i)
        std::strncpy(reinterpret_cast<char*>(v.data.data()) + i * 20u, names[i], 19);
    addExtra(id, 0x0E, std::move(v));
}
// A record the caller passes in for the module to fill (data type 19).
HVTROV_API void FakeSdk_setRecord(uint32_t id, const void* bytes, uint32_t size)
{
    ExtraValue v {kHvTROVDataType_Generic, 0, 0, {}, 0, 0};
    v.data.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
    addExtra(id, 0x06, std::move(v));
}
// Every custom look profile's data: the profile it is based on and its name.
HVTROV_API void FakeSdk_setLookProfileData(uint32_t id, int8_t base, const char* name)
{
    ExtraValue v {kHvTROVDataType_Generic, 0, 0, std::vector<uint8_t>(22, 0), 0, 0};
    v.data[0] = static_cast<uint8_t>(base);
    std::memcpy(v.data.data() + 2, name, std::min<size_t>(std::strlen(name), 20));
    addExtra(id, 0x06, std::move(v));
}
// The custom profiles asked for since the last call, oldest first (at most `max`).
HVTROV_API uint32_t FakeSdk_lookProfileItems(uint32_t* out, uint32_t max)
{
    return takeAll(gExtraLock, gLookProfileItems, out, max);
}
// A capability that only starts an operation.
HVTROV_API void FakeSdk_setStartOnly(uint32_t id) { addExtra(id, 0x01, ExtraValue {}); }
HVTROV_API void FakeSdk_setExposureUser(uint32_t slot) { gExposureUser = slot <= 3 ? slot : 0; }
HVTROV_API void FakeSdk_clearExtras()
{
    gExposureUser = 0;
    std::lock_guard hold(gExtraLock);
    gExtraCaps.clear();
    gExtra.clear();
}
HVTROV_API void FakeSdk_lastShooting(tagHvTROVShootingParam* out) { *out = gLastShooting; }
HVTROV_API void* FakeSdk_shootingSlot() { return gShootingSlot; }
HVTROV_API void* FakeSdk_cancelSlot() { return gCancelSlot; }
HVTROV_API int32_t FakeSdk_cancelSlotValue() { return gCancelSlotValue; }
HVTROV_API int FakeSdk_cancels() { return gCancels; }
// The kept completion of the last cancel, answered now from the caller's thread.
HVTROV_API void FakeSdk_completeCancel(int32_t result)
{
    if (HvTROVCSCompletionProc p = std::exchange(gCancelCompletion, nullptr))
        p(gCancelSlot, result);
}
HVTROV_API void FakeSdk_setPresetNameType(uint32_t type) { gPresetNameType = type; }
HVTROV_API int FakeSdk_calls() { return gCalls; }
HVTROV_API void FakeSdk_setCancelCompletes(bool c) { gCancelCompletes = c; }
HVTROV_API void FakeSdk_setSelector(uint32_t s) { gSelector = s; }
HVTROV_API int FakeSdk_freed() { return gFreed; }
HVTROV_API int FakeSdk_locked() { return gLocked; }
HVTROV_API void FakeSdk_setConnectFailures(int n, int32_t r) { gConnectFailures = n; gConnectResult = r; gConnectAttempts = 0; }
HVTROV_API int FakeSdk_connectAttempts() { return gConnectAttempts; }
HVTROV_API void FakeSdk_setCameras(int n) { gCameras = n; gUnavailable = -1; }
HVTROV_API void FakeSdk_setUnavailable(int index) { gUnavailable = index; }
HVTROV_API void FakeSdk_lastSet(uint32_t* id, uint32_t* type, uint32_t* index) { *id = gLastSetId; *type = gLastSetType; *index = gLastSetIndex; }
HVTROV_API void FakeSdk_event(uint32_t code, uint64_t datum) { gCallbacks.pfnEventProc(nullptr, code, datum); }
// Events whose datum is a block the client takes over.
HVTROV_API void FakeSdk_capChange(uint32_t code, uint32_t id)
{
    auto* info = allocate<tagHvTROVCapInfo>();
    info->ulID = id;
    info->ulOperations = 2;
    std::strcpy(info->szDescription, "Fake capability");
    gCallbacks.pfnEventProc(nullptr, code, reinterpret_cast<uint64_t>(info));
}
HVTROV_API void FakeSdk_imageSaved(const char* path)
{
    auto* block = static_cast<char*>(gAlloc(std::strlen(path) + 1));
    std::strcpy(block, path);
    gCallbacks.pfnEventProc(nullptr, kHvTROVEvent_ImageSaved, reinterpret_cast<uint64_t>(block));
}
HVTROV_API void FakeSdk_frame(uint8_t fill, uint32_t size)
{
    auto* record = allocate<tagHvTROVLiveViewData>();
    record->ulLvImageSize = size;
    record->pImageData = static_cast<uint8_t*>(gAlloc(size));
    std::memset(record->pImageData, fill, size);
    gCallbacks.pfnLiveViewDataProc(nullptr, record);
}
HVTROV_API uint32_t FakeSdk_ui(uint32_t kind, uint32_t defaultAnswer)
{
    tagHvTROVUIRequestInfo info{};
    info.ulRequestKind = kind;
    info.ulDefaultAnswer = defaultAnswer;
    info.pszPrompt = "Prompt";
    info.pszDetail = "Detail";
    return gCallbacks.pfnUIRequestProc(nullptr, &info);
}
} // extern "C"
