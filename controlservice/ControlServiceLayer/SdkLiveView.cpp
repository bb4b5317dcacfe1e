// The work of the SDK's live-view and movie functions.
#include <cstdlib>
#include <cstring>
#include <string>

#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVPrefetchLiveviewThread.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLog.h"
#include "ComponentRegistry.h"
#include "HvTROVSdk.h"
#include "SdkInternal.h"
#include "SdkLock.h"

using namespace csl;

namespace {

// 0 when live view may run; the prohibit read's failure otherwise.
int32_t liveViewProhibitCheck(CHVControlService& service)
{
    void* value = nullptr;
    uint32_t dataType = 0;
    int32_t read = sdk::getCapability(service, kHvTROVCapability_LiveViewProhibit, kHvSDKGetSetting_Current, &value, &dataType);
    if (read != 0) {
        return read;
    }
    // A truth value is one byte: read no further than the value itself.
    bool nonZero = value != nullptr && (dataType == kHvTROVDataType_BooleanPtr ? *static_cast<uint8_t*>(value) != 0
                                                                                : *static_cast<uint32_t*>(value) != 0);
    bool unexpected = dataType != kHvTROVDataType_UnsignedIntegerPtr && nonZero;
    FreeValue(value, dataType);
    return unexpected ? 1 : 0;
}

// True when live view may not change: the prohibit read failed, or answered
// a value of an unexpected type (logged with `typeText`).
bool liveViewRefused(CHVControlService& service, const char* typeText, const char* function)
{
    const int32_t prohibit = liveViewProhibitCheck(service);
    if (prohibit == 1) {
        cslog::failure(cslog::kFileEntry, function, __LINE__, typeText);
    }
    return prohibit != 0;
}

} // namespace

namespace sdk {

int32_t liveViewStatus(CHVControlService& service, int32_t* plStatus)
{
    CHVPrefetchLiveviewThread* prefetch = service.prefetchThread();
    if (prefetch != nullptr && prefetch->IsRunning()) {
        *plStatus = service.session().liveViewStatus();
        return 0;
    }
    uint32_t status = 0;
    if (readUnsignedCapability(kHvTROVCapability_LiveViewStatus, &status) != 0) {
        SDK_FAIL("data type mismatch");
        return kHvTROVResult_InvalidState;
    }
    *plStatus = static_cast<int32_t>(status);
    return 0;
}

int32_t startLiveView(CHVControlService& service, HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    int32_t status = 0;
    if (liveViewStatus(service, &status) == 0 && status == kHvTROVLiveViewStatus_Running) {
        SDK_FAIL("Already in live view state");
        return kHvTROVResult_BatteryExhausted;
    }
    if (liveViewRefused(service, "datatype:Error", SDK_FUNCTION)) {
        return kHvTROVResult_BatteryExhausted;
    }
    CSCommandRecord record = setValueRecord(kHvTROVCapability_LiveViewStatus, kHvTROVLiveViewStatus_Running);
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        // Only the queued form names the fetch; the synchronous one just gives up.
        if (pfnCompletion != nullptr) {
            SDK_FAIL("Unable to get Source object:Error");
        }
        return kHvTROVResult_ServiceUnavailable;
    }
    int32_t result = queueOrRun(&service, kCallStartLiveView, record, pfnCompletion, pReference);
    if (result != 0) {
        SDK_FAIL("executeSyncCommand:Error");
        return kHvTROVResult_ServiceUnavailable;
    }
    return 0;
}

int32_t stopLiveView(CHVControlService& service, HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    int32_t status = 0;
    if (liveViewStatus(service, &status) != 0 || status != kHvTROVLiveViewStatus_Running) {
        SDK_FAIL("Live view not started");
        return kHvTROVResult_InvalidState;
    }
    if (liveViewRefused(service, "Wrong data type", SDK_FUNCTION)) {
        return kHvTROVResult_InvalidState;
    }
    CSCommandRecord record = setValueRecord(kHvTROVCapability_LiveViewStatus, 0);
    if (pfnCompletion == nullptr) {
        // The prefetch thread may be inside the client's live-view procedure,
        // which may call the SDK: stop it without the SDK lock. The source is
        // taken only afterwards: a use held through this wait would keep a
        // disconnection that takes the lock meanwhile from freeing it.
        SdkLockReleased unlocked;
        if (CHVPrefetchLiveviewThread* prefetch = service.prefetchThread()) {
            prefetch->Stop();
        }
    }
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        if (pfnCompletion != nullptr) {
            SDK_FAIL("Unable to get source object:Error");
        }
        return kHvTROVResult_Unexpected;
    }
    if (pfnCompletion != nullptr) {
        return queueOrRun(&service, kCallStopLiveView, record, pfnCompletion, pReference);
    }
    int32_t result = queueOrRun(&service, kCallStopLiveView, record, nullptr, nullptr);
    if (result != 0) {
        SDK_FAIL("executeSyncCommand:Error");
        return kHvTROVResult_Unexpected;
    }
    return 0;
}

int32_t startMovieRecording(CHVControlService& service, const char* pszMovieFolder,
                            HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    int32_t state = service.stateMachine()->GetState();
    if (state == kStateMovie || state == kStateShootingInMovie) {
        SDK_FAIL("State mismatch");
        return kHvTROVResult_InvalidState;
    }
    if (!service.stateMachine()->IsCallAllowed(kCallStartMovieRecording)) {
        SDK_FAIL("Validate state error");
        return kHvTROVResult_InvalidState;
    }
    size_t length = pszMovieFolder != nullptr ? strnlen(pszMovieFolder, 1008) : 0;
    if (length > 1006) {
        SDK_FAIL("Path error");
        return kHvTROVResult_InvalidArgument;
    }
    int32_t status = 0;
    if (sdk::liveViewStatus(service, &status) != 0 || status != kHvTROVLiveViewStatus_Running) {
        // The SDK's own functions, as a client calls them (the lock is recursive).
        int32_t lvError = StartLiveView(nullptr, nullptr);
        SDK_INFO_V("lvError = %d", lvError);
        if (lvError == 0) {
            service.session().setLiveViewStarted(true);
        }
    }
    auto refuse = [&](int32_t result) {
        if (service.session().takeLiveViewStarted()) {
            int32_t lvError = StopLiveView(nullptr, nullptr);
            SDK_INFO_V("StopLiveView lvError = %d", lvError);
        }
        return result;
    };
    void* value = nullptr;
    uint32_t dataType = 0;
    if (sdk::getCapability(service, kHvTROVCapability_MovRecInCardProhibit, kHvSDKGetSetting_Current, &value, &dataType) != 0 ||
        value == nullptr) {
        SDK_FAIL("kHvTROVCapability_MovRecInCardProhibit :Error");
        return refuse(kHvTROVResult_InvalidArgument);
    }
    if (dataType != kHvTROVDataType_UnsignedIntegerPtr) {
        FreeValue(value, dataType);
        SDK_FAIL("datatype:Error");
        return refuse(kHvTROVResult_InvalidArgument);
    }
    uint32_t prohibit = *static_cast<uint32_t*>(value);
    FreeValue(value, dataType);
    if (prohibit != 0) {
        SDK_FAIL("Recording prohobit:Error");
        SDK_FAIL_V("uiMovieRecProhibit = %d", prohibit);
        switch (prohibit) {
        case 1: return refuse(kHvTROVResult_NoCard);
        case 2: return refuse(kHvTROVResult_CardError);
        case 4: return refuse(kHvTROVResult_CardNotFormatted);
        case 8: return refuse(kHvTROVResult_CardFull);
        case 512: return refuse(kHvTROVResult_MovieInBuffer);
        case 1024: return refuse(0);
        case 2048: return refuse(kHvTROVResult_CardProtected);
        case 4096: return refuse(kHvTROVResult_LiveViewImageZoomed);
        case 8192: return refuse(kHvTROVResult_LiveViewPhotoMode);
        default: return refuse(kHvTROVResult_Unexpected);
        }
    }
    service.session().setStorageFull(false);
    CSCommandRecord record = setValueRecord(kHvTROVCapability_MovRecInCardStatus, 1);
    std::string folder(pszMovieFolder != nullptr ? pszMovieFolder : "", length);
    if (pfnCompletion != nullptr) {
        record.pExtra = static_cast<char*>(std::malloc(length + 1));
        if (record.pExtra == nullptr) {
            SDK_FAIL("Unable to get memory");
            return refuse(kHvTROVResult_OutOfMemory);
        }
        std::memcpy(record.pExtra, folder.c_str(), length + 1);
        if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
            std::free(record.pExtra);
            SDK_FAIL("Unable to get source");
            return refuse(kHvTROVResult_Unexpected);
        }
        return queueOrRun(&service, kCallStartMovieRecording, record, pfnCompletion, pReference);
    }
    record.pExtra = folder.data();
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        SDK_FAIL("Unable to get source:Async:Error");
        return refuse(kHvTROVResult_Unexpected);
    }
    int32_t result = queueOrRun(&service, kCallStartMovieRecording, record, nullptr, nullptr);
    if (result != 0) {
        SDK_FAIL_V("lerror = %d", result);
    }
    return result;
}

int32_t stopMovieRecording(CHVControlService& service, HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    CSCommandRecord record = setValueRecord(kHvTROVCapability_MovRecInCardStatus, 0);
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        if (pfnCompletion != nullptr) {
            SDK_FAIL("Unable to get source object");
        }
        return kHvTROVResult_Unexpected;
    }
    int32_t result = queueOrRun(&service, kCallStopMovieRecording, record, pfnCompletion, pReference);
    if (result != 0) {
        SDK_FAIL("executeSyncCommand:Error");
        SDK_FAIL_V("lerror = %d", result);
    }
    return result;
}

} // namespace sdk
