// What the exported SDK functions share: the interface claim, the guard
// every call passes, and the running or queueing of one command.
#include <string_view>

#include "CHVCommandExecutionThread.h"
#include "CHVControlService.h"
#include "CHVInputQueue.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLog.h"
#include "ComponentRegistry.h"
#include "HvTROVSdk.h"
#include "SdkCall.h"
#include "SdkInternal.h"
#include "SdkLock.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileEntry;

} // namespace

namespace sdk {

const char* exportedName(const char* function)
{
    static constexpr struct {
        std::string_view handler;
        const char* exported;
    } kNames[] = {
        {"initialize", "InitializeSDK"},
        {"freeSdk", "FreeSDK"},
        {"enumDevices", "EnumDevices"},
        {"connectDevice", "ConnectDevice"},
        {"disconnectDevice", "DisconnectDevice"},
        {"setLoggingLevel", "SetLoggingLevel"},
        {"getCapability", "GetCapability"},
        {"getGeneric", "GetCapability"},
        {"getList", "GetCapability"},
        {"setCapability", "SetCapability"},
        {"enumCapabilities", "EnumCapabilities"},
        {"startOperation", "StartOperation"},
        {"startShooting", "StartShooting"},
        {"prepareCamera", "StartShooting"},
        {"cancelShooting", "CancelShooting"},
        {"shootingStatus", "GetShootingStatus"},
        {"remainingShootCount", "GetRemainingShootCount"},
        {"liveViewStatus", "GetLiveViewStatus"},
        {"startLiveView", "StartLiveView"},
        {"stopLiveView", "StopLiveView"},
        {"startMovieRecording", "StartMovieRecording"},
        {"stopMovieRecording", "StopMovieRecording"},
        {"setSaveFolders", "SetImageVideoSavePath"},
    };
    for (const auto& name : kNames)
        if (name.handler == function)
            return name.exported;
    return function;
}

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


bool claimSdk()
{
    int32_t expected = kClaimNone;
    return claim().compare_exchange_strong(expected, kClaimSdk) || expected != kClaimEntryPoint;
}

int32_t runSync(CHVControlService* service, int32_t callId, uint32_t kind, uint32_t command, uint32_t capability,
                uint32_t dataType, void* data, bool* fetched)
{
    CSCommandRecord record;
    const bool found = sdk::fetchObject(service, kind, record);
    if (fetched != nullptr) {
        *fetched = found;
    }
    if (!found) {
        if (callId == kCallGetCapability) {
            cslog::failure(kFile, "GetCapability", __LINE__, "GetCapability fail InvalidState");
        }
        return kHvTROVResult_InvalidState;
    }
    record.ulCommand = command;
    record.ulCapability = capability;
    record.ullDataType = dataType;
    record.pData = data;
    int32_t result = service->executeSyncCommand(callId, &record);
    sdk::giveBack(service, record);
    return result;
}

// A set of a capability to a value passed by value (data type 3).
CSCommandRecord setValueRecord(uint32_t capability, uint32_t value)
{
    CSCommandRecord record;
    record.ulCommand = kTrovCommand_Set;
    record.ulCapability = capability;
    record.ullDataType = kHvTROVDataType_UnsignedInteger;
    record.pData = reinterpret_cast<void*>(static_cast<uintptr_t>(value));
    return record;
}

int32_t queueOrRun(CHVControlService* service, int32_t callId, CSCommandRecord& record,
                   HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    if (pfnCompletion != nullptr) {
        record.pfnClientCompletion = pfnCompletion;
        record.ullReference = reinterpret_cast<uint64_t>(pReference);
        record.lQueuedFlag = 1;
        sdk::queueCall(service, callId, record);
        return 0;
    }
    int32_t result = service->executeSyncCommand(callId, &record);
    sdk::giveBack(service, record);
    return result;
}


} // namespace sdk
