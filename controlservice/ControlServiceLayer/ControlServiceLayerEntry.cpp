// The SDK's lifecycle and device functions, and the older single entry
// point: each checks its arguments and the interface, then hands the call to
// its handler (SdkLifecycle.cpp).
#include <mutex>

#include "CHVControlService.h"
#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "CSLog.h"
#include "ComponentRegistry.h"
#include "HvTROVSdk.h"
#include "IHVThread.h"
#include "SdkCall.h"
#include "SdkInternal.h"
#include "SdkLock.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileEntry;

} // namespace

extern "C" HVTROV_API int32_t InitializeSDK(HvTROVAllocProc pfnAlloc, HvTROVFreeProc pfnFree,
                                            const tagHvTROVCSCallback* pCallbacks, tagHvTROVEnumDevices** ppDevices,
                                            tagHvTROVEnumCapInfo** ppModuleCapList)
{
    if (!sdk::claimSdk()) {
        SDK_FAIL("Old API used");
        return kHvTROVResult_Unexpected;
    }
    if (pfnAlloc == nullptr || pfnFree == nullptr) {
        return kHvTROVResult_InvalidArgument;
    }
    if (pCallbacks == nullptr || pCallbacks->pfnUIRequestProc == nullptr || pCallbacks->pfnEventProc == nullptr ||
        pCallbacks->pfnProgressProc == nullptr || pCallbacks->pfnDataProc == nullptr ||
        pCallbacks->pfnLiveViewDataProc == nullptr) {
        SDK_FAIL("Callback initialization failed");
        return kHvTROVResult_InvalidArgument;
    }
    return sdk::initialize(pfnAlloc, pfnFree, pCallbacks, ppDevices, ppModuleCapList);
}

extern "C" HVTROV_API int32_t FreeSDK(void)
{
    if (sdk::claim().load() != sdk::kClaimSdk) {
        return kHvTROVResult_Unexpected;
    }
    if (onLayerThread()) {
        // From a client procedure: the thread that runs it would be
        // destroyed under it.
        SDK_FAIL("FreeSDK called from a callback");
        return kHvTROVResult_Failed;
    }
    return sdk::freeSdk();
}

extern "C" HVTROV_API int32_t EnumDevices(tagHvTROVEnumDevices** ppDevices, HvTROVCSCompletionProc pfnCompletion,
                                          void* pReference)
{
    sdk::Call call(__func__, true, sdk::Locking::Unlocked, {kHvTROVResult_Unexpected, nullptr}, kCallEnumDevices,
        {kHvTROVResult_InvalidState, "Invalid state"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::enumDevices(*call.service(), ppDevices, pfnCompletion, pReference);
}

extern "C" HVTROV_API int32_t ConnectDevice(int32_t lDeviceID, tagHvTROVEnumCapInfo** ppCapList)
{
    CSL_INFO_V(kFile, "ConnectDevice called %d", lDeviceID);
    if (!sdk::interfaceReady()) {
        SDK_FAIL("SDK not initialized");
    }
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_Unexpected, "Unable to get CS layer refrence"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::connectDevice(*call.service(), lDeviceID, ppCapList);
}

extern "C" HVTROV_API int32_t DisconnectDevice(void)
{
    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__, __LINE__, "DisconnectDevice called");
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_Failed, "Get CS layer refrence failed "},
        kCallDisconnectDevice, {kHvTROVResult_Failed, "Invalid state"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    return sdk::disconnectDevice(*call.service());
}

extern "C" HVTROV_API int32_t GetLoggingLevel(int32_t* plLevel)
{
    if (!sdk::claimSdk()) {
        return kHvTROVResult_Unexpected;
    }
    if (plLevel == nullptr) {
        return kHvTROVResult_InvalidArgument;
    }
    *plLevel = sdk::loggingLevel().load();
    return 0;
}

extern "C" HVTROV_API int32_t SetLoggingLevel(int32_t lLevel)
{
    if (!sdk::claimSdk()) {
        return kHvTROVResult_Unexpected;
    }
    if (lLevel > 2) {
        return kHvTROVResult_OutOfRange;
    }
    return sdk::setLoggingLevel(lLevel);
}

extern "C" HVTROV_API int32_t IsDeviceFullSupport(void)
{
    ScopedSdkLock lock;
    ComponentRef<CHVControlService> service(kCidControlService);
    if (int32_t refused = sdk::admit(service.get(), {0, "Get CS layer refrence failed "}, kCallIsDeviceFullSupport,
            {0, "Invalid state"}, __func__);
        refused != 0) {
        return refused;
    }
    return service->IsDeviceFullySupported() ? 1 : 0;
}

extern "C" HVTROV_API int32_t MarkAsynCallSequence(void)
{
    return sdk::interfaceReady() ? 0 : kHvTROVResult_Unexpected;
}

extern "C" HVTROV_API int32_t AbortAsynCallOrSequence(void)
{
    return sdk::interfaceReady() ? 0 : kHvTROVResult_Unexpected;
}

extern "C" HVTROV_API int32_t TROVEntryPoint(tagHvTROVObject* pObject, uint32_t ulCommand, uint32_t ulParam,
                                             uint32_t ulDataType, void* pData, HvTROVCompletionProc pfnCompletion,
                                             uint64_t ullReference)
{
    int32_t expected = sdk::kClaimNone;
    if (!sdk::claim().compare_exchange_strong(expected, sdk::kClaimEntryPoint) && expected == sdk::kClaimSdk) {
        return kHvTROVResult_Unexpected;
    }
    static std::mutex registration;
    {
        std::lock_guard lock(registration);
        IHVRefrenceObj* config = nullptr;
        if (GetComponent(kCidConfigFileReadWrite, &config) != 0) {
            if (AcquireComponent(kCidConfigFileReadWrite, &config) != 0 || config->Initialize() != 0) {
                ReleaseComponent(kCidConfigFileReadWrite);
                return kHvTROVResult_Unexpected;
            }
            // A refused registration goes with its component, so the next call tries again.
            if (int32_t refused = TROVRegisterConfigCallbackEntryPoint(peripherals().rangeValueProc); refused != 0) {
                ReleaseComponent(kCidConfigFileReadWrite);
                return refused;
            }
        }
        IHVRefrenceObj* log = nullptr;
        if (GetComponent(kCidLogFileReadWrite, &log) != 0) {
            if (AcquireComponent(kCidLogFileReadWrite, &log) != 0 || log->Initialize() != 0) {
                ReleaseComponent(kCidLogFileReadWrite);
                return kHvTROVResult_Unexpected;
            }
            if (int32_t refused = TROVRegisterLogCallbackEntryPoint(&cslog::flush, &cslog::writer); refused != 0) {
                ReleaseComponent(kCidLogFileReadWrite);
                return refused;
            }
        }
    }
    bool closesModule = ulCommand == kTrovCommand_Close && pObject != nullptr &&
                        pObject->ulKind == kHvTROVObjectKind_Module;
    int32_t result = TROVEntryPointE(pObject, ulCommand, ulParam, ulDataType, pData, pfnCompletion, ullReference);
    if (closesModule && result == 0) {
        ReleaseComponent(kCidLogFileReadWrite);
        ReleaseComponent(kCidConfigFileReadWrite);
    }
    return result;
}
