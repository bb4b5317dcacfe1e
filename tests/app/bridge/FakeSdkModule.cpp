// A stand-in for the camera module's SDK, loaded by the bridge tests through
// the same by-name binding as the real module. It keeps the client's
// procedures and lets the test drive them (FakeSdk_* functions).
#include "HvTROVSdk.h"

#include <cstring>
#include <string>

namespace {
HvTROVAllocProc gAlloc = nullptr;
HvTROVFreeProc gFree = nullptr;
tagHvTROVCSCallback gCallbacks{};
int gCalls = 0;
int32_t gConnectResult = 0;
int32_t gLevel = 2;

template <typename T>
T* allocate()
{
    auto* p = static_cast<T*>(gAlloc(sizeof(T)));
    std::memset(p, 0, sizeof(T));
    return p;
}

tagHvTROVEnumDevices* deviceList()
{
    auto* list = allocate<tagHvTROVEnumDevices>();
    list->ulCount = 1;
    list->ulConnectedDeviceID = 0;
    list->pDevices = allocate<tagHvTROVDeviceInfo>();
    list->pDevices->ulDeviceID = 7;
    std::strcpy(list->pDevices->szDeviceName, "Fake Camera");
    list->pDevices->ulAvailability = 1;
    return list;
}
} // namespace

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
    if (devices)
        *devices = deviceList();
    return 0;
}
#ifndef FAKE_SDK_WITHOUT_FREESDK
HVTROV_API int32_t FreeSDK(void) { ++gCalls; return 0; }
#endif
HVTROV_API int32_t EnumDevices(tagHvTROVEnumDevices** d, HvTROVCSCompletionProc, void*) { ++gCalls; *d = deviceList(); return 0; }
HVTROV_API int32_t ConnectDevice(int32_t id, tagHvTROVEnumCapInfo** caps)
{
    ++gCalls;
    if (gConnectResult != 0)
        return gConnectResult;
    if (id != 7)
        return kHvTROVResult_InvalidDeviceId;
    auto* list = allocate<tagHvTROVEnumCapInfo>();
    list->ulCapCount = 1;
    list->ulAllocationSize = sizeof(tagHvTROVCapInfo);
    list->pCapInfo = allocate<tagHvTROVCapInfo>();
    list->pCapInfo->ulID = 0x100;
    list->pCapInfo->ulOperations = 6;
    *caps = list;
    return 0;
}
HVTROV_API int32_t DisconnectDevice(void) { ++gCalls; return 0; }
HVTROV_API int32_t GetLoggingLevel(int32_t* l) { *l = gLevel; return 0; }
HVTROV_API int32_t SetLoggingLevel(int32_t l) { gLevel = l; return l > 3 ? kHvTROVResult_InvalidArgument : 0; }
HVTROV_API int32_t IsDeviceFullSupport(void) { return 0x101; }
HVTROV_API int32_t GetCapability(uint32_t, uint32_t, void**, uint32_t*) { return kHvTROVResult_NotSupported; }
HVTROV_API int32_t SetCapability(uint32_t, void*, uint32_t) { return kHvTROVResult_NotSupported; }
HVTROV_API int32_t EnumCapabilities(tagHvTROVEnumCapInfo**, HvTROVCSCompletionProc, void*) { return 0; }
HVTROV_API int32_t StartOperation(uint32_t, HvTROVCSCompletionProc, void*) { return 0; }
HVTROV_API int32_t StartShooting(tagHvTROVShootingParam*, HvTROVCSCompletionProc p, void* r)
{
    if (p)
        p(r, kHvTROVResult_CameraBusy);
    return 0;
}
HVTROV_API int32_t CancelShooting(HvTROVCSCompletionProc, void*) { return 0; }
HVTROV_API int32_t GetShootingStatus(eHvTROVShootingStatus*) { return 0; }
HVTROV_API int32_t GetRemainingShootCount(int32_t* c) { *c = 99; return 0; }
HVTROV_API int32_t StartLiveView(HvTROVCSCompletionProc, void*) { return 0; }
HVTROV_API int32_t StopLiveView(HvTROVCSCompletionProc, void*) { return 0; }
HVTROV_API int32_t GetLiveViewStatus(int32_t* s) { *s = 1; return 0; }
HVTROV_API int32_t StartMovieRecording(const char*, HvTROVCSCompletionProc, void*) { return 0; }
HVTROV_API int32_t StopMovieRecording(HvTROVCSCompletionProc, void*) { return 0; }
HVTROV_API int32_t SetImageVideoSavePath(const char*, const char*) { return 0; }

// Test controls.
HVTROV_API int FakeSdk_calls() { return gCalls; }
HVTROV_API void FakeSdk_setConnectResult(int32_t r) { gConnectResult = r; }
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
