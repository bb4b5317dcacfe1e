// The SDK's lifecycle and device functions, and the older single entry point.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "CHVCommandExecutionThread.h"
#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVInputQueue.h"
#include "CHVObjectProcs.h"
#include "CHVOutputQueue.h"
#include "CHVPrefetchLiveviewThread.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "CSLSettings.h"
#include "CSLog.h"
#include "IHVThread.h"
#include "ComponentRegistry.h"
#include "HvTROVSdk.h"
#include "SdkCall.h"
#include "SdkInternal.h"
#include "SdkLock.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileEntry;

void fail(const char* function, int line, const char* message)
{
    cslog::failure(kFile, function, line, message);
}
#define SDK_FAIL(message) fail(__func__, __LINE__, message)

// A counted hold on the control service for one call.
using ServiceRef = ComponentRef<CHVControlService>;

int32_t registerProcedure(CHVControlService* service, tagHvTROVObject* object, uint32_t capability,
                          HvTROVGenericProc proc, bool moduleObject)
{
    tagHvTROVCallback callback{proc, service};
    CSCommandRecord record;
    record.pObject = object;
    record.ulCommand = kTrovCommand_Set;
    record.ulCapability = capability;
    record.ullDataType = kHvTROVDataType_Callback;
    record.pData = &callback;
    int32_t result = service->executeSyncCommand(kCallSetCapability, &record);
    if (result == 0) {
        if (moduleObject) {
            service->moduleProcedureReferences(true);
        } else {
            service->sourceProcedureReferences(true);
        }
    }
    return result;
}

int32_t enumerateDevicesSync(CHVControlService* service, tagHvTROVEnumDevices** out)
{
    CSCommandRecord record;
    if (!sdk::fetchObject(service, kHvTROVObjectKind_Module, record)) {
        return kHvTROVResult_Unexpected;
    }
    record.pData = out;
    int32_t result = service->executeSyncCommand(kCallEnumDevices, &record);
    sdk::giveBack(service, record);
    return result;
}

int32_t enumerateCapabilitiesSync(CHVControlService* service, uint32_t kind, tagHvTROVEnumCapInfo** out)
{
    CSCommandRecord record;
    if (!sdk::fetchObject(service, kind, record)) {
        return kHvTROVResult_Unexpected;
    }
    record.pData = out;
    int32_t result = service->executeSyncCommand(kCallEnumCapabilities, &record);
    sdk::giveBack(service, record);
    return result;
}

// Steps 2 and 4 to 6 of a disconnection; the threads are the caller's business.
int32_t disconnectCamera(CHVControlService* service, bool stopThreads)
{
    service->restoreCameraPreparation();
    {
        // The threads may be inside the client's procedures, which may call
        // the SDK: wait for them without the SDK lock. Live view always
        // stops: its thread holds the source, which could not be freed.
        SdkLockReleased unlocked;
        if (CHVPrefetchLiveviewThread* prefetch = service->prefetchThread()) {
            prefetch->Stop();
        }
        if (stopThreads) {
            service->commandThread()->Stop();
        }
    }
    StopAllShootingTimers();
    service->drainQueues();
    CSCommandRecord record;
    int32_t result = service->executeSyncCommand(kCallDisconnectDevice, &record);
    if (result == 0) {
        service->stateMachine()->SetState(kStateModuleOpen);
    }
    service->session().setCameraType(kCameraTypeNone);
    service->removeSourceCapabilities();
    service->session().setLiveViewStatus(0);
    return result == 0 ? 0 : kHvTROVResult_Failed;
}

} // namespace

namespace sdk {

std::atomic<int32_t>& claim()
{
    static std::atomic<int32_t> value{kClaimNone};
    return value;
}

std::atomic<bool>& ready()
{
    static std::atomic<bool> value{false};
    return value;
}

std::atomic<int32_t>& loggingLevel()
{
    static std::atomic<int32_t> value{1};
    return value;
}

bool interfaceReady()
{
    return claim().load() == kClaimSdk && ready().load();
}

int32_t precheck(bool argumentsPresent)
{
    if (!interfaceReady()) {
        return kHvTROVResult_Unexpected;
    }
    return argumentsPresent ? 0 : kHvTROVResult_InvalidArgument;
}

bool ensureControlService()
{
    if (ready().load()) {
        return true;
    }
    CHVControlService* service = acquireComponentAs<CHVControlService>(kCidControlService);
    if (service == nullptr) {
        return false;
    }
    if (service->Initialize() != 0) {
        ReleaseComponent(kCidControlService);
        return false;
    }
    ready() = true;
    return true;
}

void queueCall(CHVControlService* service, int32_t callId, const CSCommandRecord& record)
{
    service->inputQueue()->PushCommand(callId, record);
    service->commandThread()->ensureRunning();
}

bool fetchObject(CHVControlService* service, uint32_t kind, CSCommandRecord& record)
{
    CHVTROVInterface* gateway = service->gateway();
    if (gateway == nullptr) {
        return false;
    }
    tagHvTROVObject* object = nullptr;
    int32_t result = kind == kHvTROVObjectKind_Source ? gateway->getSourceObject(&object, false)
                                                       : gateway->getModuleObject(&object);
    if (result != kGwOk) {
        return false;
    }
    record.pObject = object;
    return true;
}

void giveBack(CHVControlService* service, CSCommandRecord& record)
{
    if (record.pObject != nullptr && service->gateway() != nullptr) {
        service->gateway()->releaseByRecord(record.pObject);
        record.pObject = nullptr;
    }
}

int32_t admit(bool haveService, Refusal noService, const char* function)
{
    if (haveService) {
        return 0;
    }
    if (noService.text != nullptr) {
        cslog::failure(kFile, function, __LINE__, noService.text);
    }
    return noService.code;
}

int32_t admit(CHVControlService* service, Refusal noService, int32_t callId, Refusal refused, const char* function)
{
    if (int32_t missing = admit(service != nullptr, noService, function); missing != 0) {
        return missing;
    }
    if (service->stateMachine()->IsCallAllowed(callId)) {
        return 0;
    }
    if (refused.text != nullptr) {
        cslog::failure(kFile, function, __LINE__, refused.text);
    }
    return refused.code;
}

bool Call::enter(bool argumentsPresent, Locking locking)
{
    m_refusal = precheck(argumentsPresent);
    if (m_refusal != 0) {
        return false;
    }
    if (locking == Locking::Locks) {
        m_lock.emplace();
    }
    m_service.hold(kCidControlService);
    return true;
}

Call::Call(const char* function, bool argumentsPresent, Locking locking, Refusal noService)
{
    if (enter(argumentsPresent, locking)) {
        m_refusal = admit(static_cast<bool>(m_service), noService, function);
    }
}

Call::Call(const char* function, bool argumentsPresent, Locking locking, Refusal noService, int32_t callId,
           Refusal refused)
{
    if (enter(argumentsPresent, locking)) {
        m_refusal = admit(m_service.get(), noService, callId, refused, function);
    }
}

void completeNow(HvTROVCSCompletionProc completion, void* reference, int32_t result)
{
    if (completion != nullptr) {
        completion(reference, result);
    }
}

} // namespace sdk

extern "C" HVTROV_API int32_t InitializeSDK(HvTROVAllocProc pfnAlloc, HvTROVFreeProc pfnFree,
                                            const tagHvTROVCSCallback* pCallbacks, tagHvTROVEnumDevices** ppDevices,
                                            tagHvTROVEnumCapInfo** ppModuleCapList)
{
    int32_t expected = sdk::kClaimNone;
    if (!sdk::claim().compare_exchange_strong(expected, sdk::kClaimSdk) && expected == sdk::kClaimEntryPoint) {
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
    ScopedSdkLock lock;
    if (!sdk::ensureControlService()) {
        SDK_FAIL("ControlService Initialization failed");
        return kHvTROVResult_Unexpected;
    }
    ServiceRef service(kCidControlService);
    if (int32_t refused = sdk::admit(
            static_cast<bool>(service), {kHvTROVResult_Unexpected, "Unable to get  CSLayer Reference"}, __func__);
        refused != 0) {
        return refused;
    }
    service->clearCapabilityList();
    if (!service->stateMachine()->IsCallAllowed(kCallInitializeSDK)) {
        SDK_FAIL("CSLayer: State invalid");
        return kHvTROVResult_InvalidState;
    }
    setClientMemoryFunctions(pfnAlloc, pfnFree);
    auto node = TrovObjectNode::make(kHvTROVObjectKind_Module, 1, nullptr);
    CSCommandRecord open;
    open.pData = &node;
    int32_t result = service->executeSyncCommand(kCallInitializeSDK, &open);
    if (result != 0) {
        SDK_FAIL("SDK initialixation execute command failed");
        return result;
    }
    CHVObjectGUIProc* gui = service->funProc()->gui();
    gui->clearAll();
    gui->data.set(pCallbacks->pfnDataProc);
    gui->event.set(pCallbacks->pfnEventProc);
    gui->progress.set(pCallbacks->pfnProgressProc);
    gui->uiRequest.set(pCallbacks->pfnUIRequestProc);
    gui->liveView.set(pCallbacks->pfnLiveViewDataProc);

    tagHvTROVEnumCapInfo* moduleCaps = nullptr;
    enumerateCapabilitiesSync(service.get(), kHvTROVObjectKind_Module, &moduleCaps);
    if (ppModuleCapList != nullptr) {
        *ppModuleCapList = moduleCaps;
    } else if (moduleCaps != nullptr) {
        mem_free(moduleCaps->pCapInfo);
        mem_free(moduleCaps);
    }
    tagHvTROVObject* module = nullptr;
    service->gateway()->getModuleObject(&module);
    CHVObjectModuleProc* procs = service->funProc()->module();
    if (registerProcedure(service.get(), module, kCapUIRequestProc,
                          reinterpret_cast<HvTROVGenericProc>(procs->uiRequest.get()), true) != 0) {
        SDK_FAIL("Unable register UI callback");
    }
    result = registerProcedure(service.get(), module, kHvTROVCapability_EventProc,
                               reinterpret_cast<HvTROVGenericProc>(procs->event.get()), true);
    if (result != 0) {
        SDK_FAIL("Unable register event proc callback");
    }
    service->gateway()->releaseModuleObject();
    if (ppDevices != nullptr) {
        result = enumerateDevicesSync(service.get(), ppDevices);
    }
    return result;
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
    int32_t result = 0;
    {
        ScopedSdkLock lock;
        ServiceRef service(kCidControlService);
        if (!service) {
            SDK_FAIL("Unable to get CS layer refrence");
            return kHvTROVResult_Failed;
        }
        CHVStateMachine* machine = service->stateMachine();
        bool moduleOpen = machine->GetState() != kStateUninitialised;
        if (moduleOpen && !machine->IsCallAllowed(kCallFreeSDK)) {
            if (!machine->IsCallAllowed(kCallDisconnectDevice)) {
                SDK_FAIL("Invalid state");
                return kHvTROVResult_Failed;
            }
            if (disconnectCamera(service.get(), false) != 0) {
                SDK_FAIL("Unable to disconnect device");
                return kHvTROVResult_Failed;
            }
            if (!machine->IsCallAllowed(kCallFreeSDK)) {
                SDK_FAIL("State invalid");
                return kHvTROVResult_Failed;
            }
        }
        // Without a module (only SetLoggingLevel made the service) there is
        // nothing to close, but the service and its threads still go.
        if (moduleOpen) {
            CSCommandRecord record;
            result = service->executeSyncCommand(kCallFreeSDK, &record) == 0 ? 0 : kHvTROVResult_Failed;
            if (result == 0) {
                machine->SetState(kStateUninitialised);
            }
        }
        // Nothing reaches the service from here on.
        sdk::ready() = false;
    }
    // The threads stop while the service is destroyed; they may be inside the
    // client's procedures, so this runs without the SDK lock.
    StopAllShootingTimers();
    // A thread finishing its pass (a completion being delivered, an event
    // being handled) may still hold the service for a moment: give it the
    // thread-stop bound to let go before refusing.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(settings().threadStopMs);
    while (ReleaseComponent(kCidControlService) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            SDK_FAIL("Unable realease SDK");
            sdk::ready() = true;
            return kHvTROVResult_ServiceUnavailable;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    setClientMemoryFunctions(nullptr, nullptr);
    sdk::claim() = sdk::kClaimNone;
    return result;
}

extern "C" HVTROV_API int32_t EnumDevices(tagHvTROVEnumDevices** ppDevices, HvTROVCSCompletionProc pfnCompletion,
                                          void* pReference)
{
    sdk::Call call(__func__, true, sdk::Locking::Unlocked, {kHvTROVResult_Unexpected, nullptr}, kCallEnumDevices,
        {kHvTROVResult_InvalidState, "Invalid state"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    if (pfnCompletion == nullptr) {
        return enumerateDevicesSync(service, ppDevices);
    }
    CSCommandRecord record;
    if (!sdk::fetchObject(service, kHvTROVObjectKind_Module, record)) {
        return kHvTROVResult_Unexpected;
    }
    record.pData = ppDevices;
    record.pfnClientCompletion = pfnCompletion;
    record.ullReference = reinterpret_cast<uint64_t>(pReference);
    record.lQueuedFlag = 1;
    sdk::queueCall(service, kCallEnumDevices, record);
    return 0;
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
    CHVControlService* service = call.service();
    CHVStateMachine* machine = service->stateMachine();
    if (!machine->IsCallAllowed(kCallConnectDevice)) {
        SDK_FAIL("Invalid state");
        return kHvTROVResult_InvalidState;
    }
    if (lDeviceID == 0) {
        SDK_FAIL("Invalid device Id");
        return kHvTROVResult_InvalidDeviceId;
    }
    auto node = TrovObjectNode::make(kHvTROVObjectKind_Source, static_cast<uint32_t>(lDeviceID), nullptr);
    CSCommandRecord open;
    open.pData = &node;
    int32_t result = service->executeSyncCommand(kCallConnectDevice, &open);
    if (result != 0) {
        CSL_FAIL_V(kFile, "Connect device command failed %d", result);
        peripherals().markConnectionFailed();
        return result;
    }
    tagHvTROVEnumCapInfo* caps = nullptr;
    enumerateCapabilitiesSync(service, kHvTROVObjectKind_Source, &caps);
    if (ppCapList != nullptr) {
        *ppCapList = caps;
    } else if (caps != nullptr) {
        mem_free(caps->pCapInfo);
        mem_free(caps);
    }
    uint32_t cameraType = 0;
    if (readUnsignedCapability(kHvTROVCapability_CameraType, &cameraType) == 0) {
        service->session().setCameraType(static_cast<int32_t>(cameraType));
    }
    tagHvTROVObject* source = nullptr;
    service->gateway()->getSourceObject(&source, false);
    CHVObjectSourceProc* procs = service->funProc()->source();
    if (registerProcedure(service, source, kHvTROVCapability_EventProc, reinterpret_cast<HvTROVGenericProc>(procs->event.get()),
                          false) != 0) {
        SDK_FAIL("Event proc callback registration failed");
    }
    result = registerProcedure(service, source, kHvTROVCapability_ProgressProc,
                               reinterpret_cast<HvTROVGenericProc>(procs->progress.get()), false);
    if (result != 0) {
        SDK_FAIL("Progress proc callback registration failed");
    }
    service->gateway()->releaseSourceObject();
    service->session().setWaiting2ndRelease(false);
    service->session().setDeviceBusyCount(0);
    EnumValue special;
    if (readEnumCapability(kCapSpecialShootingMode, &special) == 0 && special.current() == 2) {
        int32_t state = machine->GetState();
        if (state != kStateShooting && state != kStateShootingInMovie) {
            tagHvTROVShootingParam param{};
            param.lShootingType = kHvTROVShootingType_FocusShift;
            service->saveShootingParam(param);
            machine->SetCurrentStateOnly(kStateShooting);
            service->outputQueue()->PushEvent(kHvTROVEvent_FocusShiftShootingStarted, 2);
        }
    }
    return result;
}

extern "C" HVTROV_API int32_t DisconnectDevice(void)
{
    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__, __LINE__, "DisconnectDevice called");
    sdk::Call call(__func__, true, sdk::Locking::Locks, {kHvTROVResult_Failed, "Get CS layer refrence failed "},
        kCallDisconnectDevice, {kHvTROVResult_Failed, "Invalid state"});
    if (call.refusal() != 0) {
        return call.refusal();
    }
    CHVControlService* service = call.service();
    int32_t result = disconnectCamera(service, true);
    service->commandThread()->Start();
    return result;
}

extern "C" HVTROV_API int32_t GetLoggingLevel(int32_t* plLevel)
{
    int32_t expected = sdk::kClaimNone;
    if (!sdk::claim().compare_exchange_strong(expected, sdk::kClaimSdk) && expected == sdk::kClaimEntryPoint) {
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
    int32_t expected = sdk::kClaimNone;
    if (!sdk::claim().compare_exchange_strong(expected, sdk::kClaimSdk) && expected == sdk::kClaimEntryPoint) {
        return kHvTROVResult_Unexpected;
    }
    if (lLevel > 2) {
        return kHvTROVResult_OutOfRange;
    }
    ScopedSdkLock lock;
    if (!sdk::ensureControlService()) {
        SDK_FAIL("CSlayer initialization:Error");
        return kHvTROVResult_Unexpected;
    }
    ServiceRef service(kCidControlService);
    if (int32_t refused =
            sdk::admit(static_cast<bool>(service), {kHvTROVResult_Unexpected, "CS layer ref:Error"}, __func__);
        refused != 0) {
        return refused;
    }
    CSCommandRecord record;
    record.ulCapability = static_cast<uint32_t>(lLevel);
    int32_t result = service->executeSyncCommand(kCallSetLoggingLevel, &record);
    if (result != 0) {
        SDK_FAIL("executeSyncCommand:Error");
        return result;
    }
    sdk::loggingLevel() = lLevel;
    peripherals().setLogLevel(lLevel);
    return 0;
}

extern "C" HVTROV_API int32_t IsDeviceFullSupport(void)
{
    ScopedSdkLock lock;
    ServiceRef service(kCidControlService);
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
            TROVRegisterConfigCallbackEntryPoint(peripherals().rangeValueProc);
        }
        IHVRefrenceObj* log = nullptr;
        if (GetComponent(kCidLogFileReadWrite, &log) != 0) {
            if (AcquireComponent(kCidLogFileReadWrite, &log) != 0 || log->Initialize() != 0) {
                ReleaseComponent(kCidLogFileReadWrite);
                return kHvTROVResult_Unexpected;
            }
            TROVRegisterLogCallbackEntryPoint(&cslog::flush, &cslog::writer);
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
