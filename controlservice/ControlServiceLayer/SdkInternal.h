#pragma once
// What the exported SDK functions share: the interface claim, the ready flag,
// the logging level and the queueing of a call; and the handlers that do the
// work of each exported function once its guard has let the call in.
#include <atomic>
#include <cstdint>

#include "CSCommandRecord.h"
#include "CSLog.h"
#include "HvTROVSdk.h"

// The name a failure line of the function it stands in carries: a handler's
// lines name the exported function it works for.
#define SDK_FUNCTION sdk::exportedName(__func__)
// Logs a failure of the SDK function or handler it stands in.
#define SDK_FAIL(message) cslog::failure(cslog::kFileEntry, SDK_FUNCTION, __LINE__, message)
// The same with one more conversion after the text.
#define SDK_FAIL_V(format, ...)                                                                                \
    cslog::writer("%d %d %s %s %d " format, csl::kLogLevelError, csl::kLogCategoryError, cslog::kFileEntry,    \
                  SDK_FUNCTION, __LINE__, __VA_ARGS__)
#define SDK_INFO_V(format, ...)                                                                                \
    cslog::writer("%d %d %s %s %d " format, csl::kLogLevelInfo, csl::kLogCategoryInfo, cslog::kFileEntry,      \
                  SDK_FUNCTION, __LINE__, __VA_ARGS__)

class CHVControlService;

namespace sdk {

enum Claim : int32_t { kClaimNone = 0, kClaimEntryPoint = 1, kClaimSdk = 2 };

// The exported function whose work the handler (or a step only it takes)
// does; any other name as it is.
const char* exportedName(const char* function);

std::atomic<int32_t>& claim();
std::atomic<bool>& ready();
std::atomic<int32_t>& loggingLevel();
// Claims the interface for the SDK; false when the older single entry point
// holds it.
bool claimSdk();

// Claim 2 and the control service ready.
bool interfaceReady();
// The checks before the lock: -117 unless the interface is ready, -93
// when a required argument is missing; else 0.
int32_t precheck(bool argumentsPresent);
// Creates and initialises the control service when it is not ready.
bool ensureControlService();
// Queues a call for the command thread (and makes sure that thread runs).
void queueCall(CHVControlService* service, int32_t callId, const CSCommandRecord& record);
// Fills the record's object: the source (kind 2) or the module (kind 1); true
// when one was taken (given back by the response thread or by giveBack).
bool fetchObject(CHVControlService* service, uint32_t kind, CSCommandRecord& record);
void giveBack(CHVControlService* service, CSCommandRecord& record);
// Why a call is refused: its result code and the log text (none: no line).
struct Refusal {
    int32_t code;
    const char* text;
};
// The start of a call once it holds its reference on the control service:
// 0, or the refusal's code (logged) when the service is missing or, with a
// call id, when the state machine does not allow the call.
int32_t admit(bool haveService, Refusal noService, const char* function);
int32_t admit(CHVControlService* service, Refusal noService, int32_t callId, Refusal refused, const char* function);

// The work of GetCapability and SetCapability on a service the caller
// holds, for the layer's own reads and writes.
int32_t getCapability(CHVControlService& service, uint32_t capabilityId, uint32_t request, void** value,
                      uint32_t* dataType);
int32_t setCapability(CHVControlService& service, uint32_t capabilityId, void* value, uint32_t dataType);

// The work of GetLiveViewStatus, StartLiveView and StopLiveView, for the
// layer's own use under the SDK lock it already holds.
int32_t liveViewStatus(CHVControlService& service, int32_t* status);
int32_t startLiveView(CHVControlService& service, HvTROVCSCompletionProc completion, void* reference);
int32_t stopLiveView(CHVControlService& service, HvTROVCSCompletionProc completion, void* reference);

// Calls a completion procedure when one is given.
void completeNow(HvTROVCSCompletionProc completion, void* reference, int32_t result);

// Runs one command on the object of `kind` (taken and given back here) at
// once; -92 when the object cannot be had (`fetched`, when given, tells
// that case from a run that answered the same).
int32_t runSync(CHVControlService* service, int32_t callId, uint32_t kind, uint32_t command, uint32_t capability,
                uint32_t dataType, void* data, bool* fetched = nullptr);
// A set of a capability to a value passed by value (data type 3).
CSCommandRecord setValueRecord(uint32_t capability, uint32_t value);
// Queues the record for the command thread when a completion is given, else
// runs it at once and gives its object back.
int32_t queueOrRun(CHVControlService* service, int32_t callId, CSCommandRecord& record,
                   HvTROVCSCompletionProc completion, void* reference);

// The handlers of the exported functions, one each, called with the guard's
// lock and service held (those without a service take their own).
int32_t initialize(HvTROVAllocProc alloc, HvTROVFreeProc free, const tagHvTROVCSCallback* callbacks,
                   tagHvTROVEnumDevices** devices, tagHvTROVEnumCapInfo** moduleCapabilities);
int32_t freeSdk();
int32_t setLoggingLevel(int32_t level);
int32_t enumDevices(CHVControlService& service, tagHvTROVEnumDevices** devices, HvTROVCSCompletionProc completion,
                    void* reference);
int32_t connectDevice(CHVControlService& service, int32_t deviceId, tagHvTROVEnumCapInfo** capabilities);
int32_t disconnectDevice(CHVControlService& service);
int32_t enumCapabilities(CHVControlService& service, tagHvTROVEnumCapInfo** capabilities,
                         HvTROVCSCompletionProc completion, void* reference);
int32_t startOperation(CHVControlService& service, uint32_t capabilityId, HvTROVCSCompletionProc completion,
                       void* reference);
int32_t startShooting(CHVControlService& service, tagHvTROVShootingParam* param, HvTROVCSCompletionProc completion,
                      void* reference);
int32_t cancelShooting(CHVControlService& service, HvTROVCSCompletionProc completion, void* reference);
int32_t shootingStatus(CHVControlService& service, eHvTROVShootingStatus* status);
int32_t remainingShootCount(CHVControlService& service, int32_t* count);
int32_t startMovieRecording(CHVControlService& service, const char* folder, HvTROVCSCompletionProc completion,
                            void* reference);
int32_t stopMovieRecording(CHVControlService& service, HvTROVCSCompletionProc completion, void* reference);
int32_t setSaveFolders(CHVControlService& service, const char* imageFolder, const char* movieFolder);

} // namespace sdk
