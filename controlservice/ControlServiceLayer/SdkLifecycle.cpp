// The work of the SDK's lifecycle and device functions: initialising and
// freeing the SDK, listing, connecting and disconnecting cameras, the
// logging level.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "CHVCommandExecutionThread.h"
#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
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
#include "SdkInternal.h"
#include "SdkLock.h"

using namespace csl;

namespace {

// A counted hold on the control service for one call.
using ServiceRef = ComponentRef<CHVControlService>;

int32_t registerProcedure(CHVControlService* service, tagHvTROVObject* object, uint32_t capability,
                          HvTROVGenericProc proc, bool moduleObject)
{
    tagHvTROVCallback callback{proc, service};
    CSCommandRecord record{.pObject = object, .ulCommand = kTrovCommand_Set, .ulCapability = capability,
                           .ullDataType = kHvTROVDataType_Callback, .pData = &callback};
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

// Lists the devices (on the module) or the capabilities of an object at once.
int32_t listSync(CHVControlService* service, uint32_t kind, int32_t callId, void* out)
{
    CSCommandRecord record;
    if (!sdk::fetchObject(service, kind, record)) {
        return kHvTROVResult_Unexpected;
    }
    record.pData = out;
    int32_t result = service->executeSyncCommand(callId, &record);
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

constexpr const char* kMovieStillSaved = "Movie still being saved";

// A movie being saved holds its item and writes its file: it lands before the
// camera and the module go. The command thread is stopped first, so no new
// movie is announced meanwhile. Runs without the SDK lock: the movie's thread
// calls the client's progress procedure, which may call the SDK.
bool waitForMovies()
{
    return peripherals().finishMovies(settings().threadStopMs);
}

// A process may end with the SDK still open: a client that never frees it,
// or whose free was refused (a movie or a shooting under way). Exit destroys
// the module's objects then, so the threads that reach the camera stop first
// (bounded, as any stop), and what the module keeps for the process is
// released, as a free would. Registered after each open and connection: exit
// runs it before the objects those made. After a free that succeeded there
// is no service and nothing to do.
void releaseModuleAtExit()
{
    ServiceRef service(kCidControlService);
    if (!service) {
        return;
    }
    sdk::ready() = false;
    if (CHVPrefetchLiveviewThread* prefetch = service->prefetchThread()) {
        prefetch->Stop();
    }
    service->commandThread()->Stop();
    StopAllShootingTimers();
    if (!waitForMovies()) {
        CSL_FAIL(cslog::kFileEntry, kMovieStillSaved);
        return;
    }
    CHVStateMachine* machine = service->stateMachine();
    if (machine->GetState() != kStateUninitialised) {
        // The client is gone: a movie or shooting under way ends with it and
        // the camera is let go as a lost one is (its disconnection is allowed).
        if (machine->GetState() != kStateModuleOpen) {
            machine->SetCurrentStateOnly(kStateCameraLost);
            if (disconnectCamera(service.get(), false) != 0) {
                CSL_FAIL(cslog::kFileEntry, "Unable to disconnect device");
                return;
            }
        }
        service->drainQueues();
        if (service->gateway()->closeModuleToUsers([&] { service->drainQueues(); }) != kGwOk) {
            CSL_FAIL(cslog::kFileEntry, "Module object still in use");
            return;
        }
        CSCommandRecord record;
        if (service->executeSyncCommand(kCallFreeSDK, &record) == 0) {
            machine->SetState(kStateUninitialised);
        }
    }
    service.reset();
    ReleaseComponent(kCidControlService);
}

void releaseModuleAtExitFromHere()
{
    std::atexit(&releaseModuleAtExit);
}

} // namespace

namespace sdk {

int32_t initialize(HvTROVAllocProc pfnAlloc, HvTROVFreeProc pfnFree, const tagHvTROVCSCallback* pCallbacks,
                   tagHvTROVEnumDevices** ppDevices, tagHvTROVEnumCapInfo** ppModuleCapList)
{
    ScopedSdkLock lock;
    if (!sdk::ensureControlService()) {
        SDK_FAIL("ControlService Initialization failed");
        return kHvTROVResult_Unexpected;
    }
    ServiceRef service(kCidControlService);
    if (int32_t refused = sdk::admit(
            static_cast<bool>(service), {kHvTROVResult_Unexpected, "Unable to get  CSLayer Reference"}, SDK_FUNCTION);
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
    listSync(service.get(), kHvTROVObjectKind_Module, kCallEnumCapabilities, &moduleCaps);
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
    releaseModuleAtExitFromHere();
    if (ppDevices != nullptr) {
        result = listSync(service.get(), kHvTROVObjectKind_Module, kCallEnumDevices, ppDevices);
    }
    return result;
}

int32_t freeSdk()
{
    CHVCommandExecutionThread* held = nullptr;
    int32_t result = 0;
    {
        ScopedSdkLock lock;
        ServiceRef service(kCidControlService);
        if (!service) {
            SDK_FAIL("Unable to get CS layer refrence");
            return kHvTROVResult_Failed;
        }
        CHVStateMachine* machine = service->stateMachine();
        // Only an open module or a connected camera can be let go: in any
        // other state (none opened yet, a shooting, a movie) nothing changes.
        if (!machine->IsCallAllowed(kCallFreeSDK) && !machine->IsCallAllowed(kCallDisconnectDevice)) {
            SDK_FAIL("Invalid state");
            return kHvTROVResult_Failed;
        }
        // From here the close is under way: the command thread polls no
        // more, so the disconnection and the close are no event for the
        // client. A close that cannot finish gives it back.
        CHVCommandExecutionThread* thread = service->commandThread();
        if (!thread->holdForClose()) {
            SDK_FAIL("FreeSDK already in progress");
            return kHvTROVResult_Failed;
        }
        bool moviesSaved = true;
        {
            SdkLockReleased unlocked;
            thread->Stop();
            moviesSaved = waitForMovies();
        }
        const auto giveUp = [&](const char* why) {
            cslog::failure(cslog::kFileEntry, "FreeSDK", __LINE__, why);
            SdkLockReleased unlocked;
            thread->resumeAfterClose();
            return kHvTROVResult_Failed;
        };
        if (!moviesSaved) {
            return giveUp(kMovieStillSaved);
        }
        // The state is read again: another thread's call may have run while the thread stopped.
        if (!machine->IsCallAllowed(kCallFreeSDK)) {
            if (!machine->IsCallAllowed(kCallDisconnectDevice)) {
                return giveUp("Invalid state");
            }
            if (disconnectCamera(service.get(), false) != 0) {
                return giveUp("Unable to disconnect device");
            }
            if (!machine->IsCallAllowed(kCallFreeSDK)) {
                return giveUp("State invalid");
            }
        }
        // Calls still queued hold the module: they complete as dropped,
        // and a listing of another thread gives it back, before it closes.
        service->drainQueues();
        int32_t closed = kGwOk;
        {
            SdkLockReleased unlocked;
            closed = service->gateway()->closeModuleToUsers([&] { service->drainQueues(); });
        }
        if (closed != kGwOk) {
            return giveUp("Module object still in use");
        }
        CSCommandRecord record;
        if (service->executeSyncCommand(kCallFreeSDK, &record) != 0) {
            // The close logs its own failure; the service still goes.
            result = kHvTROVResult_Failed;
        } else {
            machine->SetState(kStateUninitialised);
        }
        // Nothing reaches the service from here on.
        sdk::ready() = false;
        held = thread;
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
            // The service stays, so does its thread for the next start.
            held->resumeAfterClose();
            sdk::ready() = true;
            return kHvTROVResult_ServiceUnavailable;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    setClientMemoryFunctions(nullptr, nullptr);
    sdk::claim() = sdk::kClaimNone;
    return result;
}

int32_t enumDevices(CHVControlService& service, tagHvTROVEnumDevices** ppDevices, HvTROVCSCompletionProc pfnCompletion,
                    void* pReference)
{
    if (pfnCompletion == nullptr) {
        return listSync(&service, kHvTROVObjectKind_Module, kCallEnumDevices, ppDevices);
    }
    CSCommandRecord record;
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Module, record)) {
        return kHvTROVResult_Unexpected;
    }
    record.pData = ppDevices;
    record.pfnClientCompletion = pfnCompletion;
    record.ullReference = reinterpret_cast<uint64_t>(pReference);
    record.lQueuedFlag = 1;
    sdk::queueCall(&service, kCallEnumDevices, record);
    return 0;
}

int32_t connectDevice(CHVControlService& service, int32_t lDeviceID, tagHvTROVEnumCapInfo** ppCapList)
{
    CHVStateMachine* machine = service.stateMachine();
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
    int32_t result = service.executeSyncCommand(kCallConnectDevice, &open);
    if (result != 0) {
        SDK_FAIL_V("Connect device command failed %d", result);
        peripherals().markConnectionFailed();
        return result;
    }
    releaseModuleAtExitFromHere();
    tagHvTROVEnumCapInfo* caps = nullptr;
    listSync(&service, kHvTROVObjectKind_Source, kCallEnumCapabilities, &caps);
    if (ppCapList != nullptr) {
        *ppCapList = caps;
    } else if (caps != nullptr) {
        mem_free(caps->pCapInfo);
        mem_free(caps);
    }
    uint32_t cameraType = 0;
    if (readUnsignedCapability(kHvTROVCapability_CameraType, &cameraType) == 0) {
        service.session().setCameraType(static_cast<int32_t>(cameraType));
    }
    tagHvTROVObject* source = nullptr;
    service.gateway()->getSourceObject(&source, false);
    CHVObjectSourceProc* procs = service.funProc()->source();
    if (registerProcedure(&service, source, kHvTROVCapability_EventProc, reinterpret_cast<HvTROVGenericProc>(procs->event.get()),
                          false) != 0) {
        SDK_FAIL("Event proc callback registration failed");
    }
    result = registerProcedure(&service, source, kHvTROVCapability_ProgressProc,
                               reinterpret_cast<HvTROVGenericProc>(procs->progress.get()), false);
    if (result != 0) {
        SDK_FAIL("Progress proc callback registration failed");
    }
    service.gateway()->releaseSourceObject();
    SetIsWaiting2ndRelease(false);
    service.session().setDeviceBusyCount(0);
    EnumValue special;
    if (readEnumCapability(kCapSpecialShootingMode, &special) == 0 && special.current() == 2) {
        int32_t state = machine->GetState();
        if (state != kStateShooting && state != kStateShootingInMovie) {
            tagHvTROVShootingParam param{};
            param.lShootingType = kHvTROVShootingType_FocusShift;
            service.saveShootingParam(param);
            machine->SetCurrentStateOnly(kStateShooting);
            service.outputQueue()->PushEvent(kHvTROVEvent_FocusShiftShootingStarted, 2);
        }
    }
    return result;
}

int32_t disconnectDevice(CHVControlService& service)
{
    int32_t result = disconnectCamera(&service, true);
    service.commandThread()->Start();
    return result;
}

int32_t setLoggingLevel(int32_t lLevel)
{
    ScopedSdkLock lock;
    if (!sdk::ensureControlService()) {
        SDK_FAIL("CSlayer initialization:Error");
        return kHvTROVResult_Unexpected;
    }
    ServiceRef service(kCidControlService);
    if (int32_t refused =
            sdk::admit(static_cast<bool>(service), {kHvTROVResult_Unexpected, "CS layer ref:Error"}, SDK_FUNCTION);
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

} // namespace sdk
