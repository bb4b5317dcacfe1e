// One handler per SDK call id; the synchronous path (executeSyncCommand)
// and the command-execution thread both run them.
#include "CHVControlService.h"

#include "CHVPrefetchLiveviewThread.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "CSLog.h"
#include "HvTROVSdk.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileService;

// Returned for a call id without a row, so callers test for null before they call.
constexpr CHVControlService::CallHandler kNoHandler = nullptr;

struct CallRow {
    int32_t callId;
    CHVControlService::CallHandler handler;
};

// Calls that the layer runs; any other allowed call does nothing and
// answers 0.
const CallRow kCallHandlers[] = {
    {kCallInitializeSDK, &CHVControlService::openModuleRecord},
    {kCallFreeSDK, &CHVControlService::closeModule},
    {kCallConnectDevice, &CHVControlService::connectSource},
    {kCallDisconnectDevice, &CHVControlService::disconnectSource},
    {kCallStartLiveView, &CHVControlService::startLiveView},
    {kCallStopLiveView, &CHVControlService::stopLiveView},
    {kCallEnumDevices, &CHVControlService::enumDevicesCall},
    {kCallSetLoggingLevel, &CHVControlService::setLoggingLevelCall},
    {kCallStartOperation, &CHVControlService::runStartRecord},
    {kCallGetShootingStatus, &CHVControlService::runStartRecord},
    {kCallGetCapability, &CHVControlService::runStartRecord},
    {kCallSetCapability, &CHVControlService::runStartRecord},
    {kCallStartShooting, &CHVControlService::syncStartShooting},
    {kCallCancelShooting, &CHVControlService::syncCancelShooting},
    {kHVCSAPI_CSLayerInternalShooting, &CHVControlService::syncInternalShooting},
    {kCallStartMovieRecording, &CHVControlService::startMovieRecording},
    {kCallStopMovieRecording, &CHVControlService::stopMovieRecording},
    {kCallEnumCapabilities, &CHVControlService::enumCapabilitiesCall},
};

} // namespace

// Takes the first row that matches. Several ids may share one handler, but an id listed twice
// would only ever reach its first row.
CHVControlService::CallHandler CHVControlService::handlerFor(int32_t callId)
{
    for (const CallRow& row : kCallHandlers) {
        if (row.callId == callId) {
            return row.handler;
        }
    }
    return kNoHandler;
}

// The state machine is asked before the table, so a call that is not allowed answers InvalidState
// even when it has no handler. The handler gets the record unchecked; those that use it run
// checkCommand themselves.
int32_t CHVControlService::executeSyncCommand(int32_t callId, CSCommandRecord* record)
{
    if (!m_stateMachine || !m_stateMachine->IsCallAllowed(callId)) {
        CSL_FAIL_V(kFile, "InvalidState %d", callId);
        return kHvTROVResult_InvalidState;
    }
    CallHandler handler = handlerFor(callId);
    return handler != nullptr ? (this->*handler)(record) : 0;
}

// Turns the result of a successful start into the value kept in the session. A plain 0, like a
// started code not named here, gives 0.
int32_t movieRecordingResultFor(int32_t startResult)
{
    switch (startResult) {
    case kResultMovieStartedTwo:
        return 1;
    case kResultMovieStartedThree:
        return 2;
    default:
        return 0;
    }
}

int32_t CHVControlService::startLiveView(CSCommandRecord* record)
{
    return startLiveViewAndFrames(record, true);
}

// Takes the same steps as startLiveView but leaves the session's live-view status alone.
int32_t CHVControlService::runLiveViewStart(CSCommandRecord* record)
{
    return startLiveViewAndFrames(record, false);
}

// Runs the record first and starts the frame thread only if that succeeded; a failed record leaves
// both thread and status untouched.
int32_t CHVControlService::startLiveViewAndFrames(CSCommandRecord* record, bool setsStatus)
{
    if (int32_t check = checkCommand(record, kGwCmdSet); check != 0) {
        return check;
    }
    int32_t result = runRecord(*record);
    if (result == 0) {
        // The synchronous call sets the status before the frame thread's first
        // pass compares it, or that pass would announce a change the caller made.
        const int32_t before = setsStatus ? session().exchangeLiveViewStatus(kHvTROVLiveViewStatus_Running) : 0;
        CHVPrefetchLiveviewThread* prefetch = prefetchThread();
        if (prefetch == nullptr || !prefetch->Start()) {
            // Puts back the value that the exchange returned, so a start that fails here doesn't
            // leave the status at running.
            if (setsStatus) {
                session().setLiveViewStatus(before);
            }
            return kHvTROVResult_OutOfMemory;
        }
    }
    return result;
}

// Clears the status only after a successful stop; a refused or failed record leaves it as it was.
int32_t CHVControlService::stopLiveView(CSCommandRecord* record)
{
    int32_t result = runLiveViewStop(record);
    if (result == 0) {
        session().setLiveViewStatus(0);
    }
    return result;
}

int32_t CHVControlService::runLiveViewStop(CSCommandRecord* record)
{
    if (int32_t check = checkCommand(record, kGwCmdSet); check != 0) {
        return check;
    }
    // The frame thread is stopped before the record runs, as it works on the live view that the
    // record ends.
    if (CHVPrefetchLiveviewThread* prefetch = prefetchThread()) {
        prefetch->Stop();
    }
    return runRecord(*record);
}

// `pData` holds the address of the caller's list pointer, not a list, hence the pointer-to-pointer
// cast; enumCapabilitiesCall works the same way.
int32_t CHVControlService::enumDevicesCall(CSCommandRecord* record)
{
    if (int32_t check = checkCommand(record, kGwCmdEnumDevices); check != 0) {
        return check;
    }
    return enumerateDevices(record->pObject, static_cast<tagHvTROVEnumDevices**>(record->pData));
}

int32_t CHVControlService::enumCapabilitiesCall(CSCommandRecord* record)
{
    if (int32_t check = checkCommand(record, kGwCmdEnumCapabilities); check != 0) {
        return check;
    }
    return enumerateCapabilities(record->pObject, static_cast<tagHvTROVEnumCapInfo**>(record->pData));
}

int32_t CHVControlService::setLoggingLevelCall(CSCommandRecord* record)
{
    if (int32_t check = checkCommand(record, kGwCmdLoggingLevel); check != 0) {
        return check;
    }
    // The level travels as the pointer's value, not behind it: level 3 is passed as the address 3,
    // so the receiver must convert it back and never dereference it.
    return executeCommand(kGwCmdLoggingLevel, reinterpret_cast<void*>(static_cast<uintptr_t>(record->ulCapability)));
}

// Serves four call ids in the table. It never sees the id, so what runs depends on the record
// alone.
int32_t CHVControlService::runStartRecord(CSCommandRecord* record)
{
    if (int32_t check = checkCommand(record, kGwCmdStart); check != 0) {
        return check;
    }
    return runRecord(*record);
}

int32_t CHVControlService::runMovieRecord(CSCommandRecord* record)
{
    if (int32_t check = checkCommand(record, kGwCmdSet); check != 0) {
        return check;
    }
    // A recording answers through the call's own result, never through a
    // module completion (a queued record carries the client's reference).
    CSCommandRecord run = *record;
    // Only the copy loses its completion and reference. The caller's record stays intact, and
    // startMovieRecording still reads `pExtra` from it.
    run.pfnModuleCompletion = nullptr;
    run.ullReference = 0;
    return runRecord(run);
}

namespace {

// A recording that started may answer with a non-zero code, so testing a start for 0 alone would
// take some successes for failures. Both ends of the range count as started.
bool movieStarted(int32_t result)
{
    return result == 0 || (result >= kHvTROVResult_MovieStartedFirst && result <= kHvTROVResult_MovieStartedLast);
}

} // namespace

// Adds the session's bookkeeping to runMovieStart. The text and the recording result change only
// after a start, so a failed attempt keeps the earlier ones; the start's own code goes back to the
// caller unchanged.
int32_t CHVControlService::startMovieRecording(CSCommandRecord* record)
{
    const int32_t result = runMovieStart(record);
    if (movieStarted(result)) {
        setMovieText(record->pExtra);
        session().setMovieRecordingResult(movieRecordingResultFor(result));
    }
    return result;
}

// Moves the state machine to the movie state when the recording starts. When it doesn't, a live
// view that is marked as started is stopped, and its mark is cleared only if that stop succeeds.
// The caller gets the recording's result in either case, while the stop's result is only logged.
int32_t CHVControlService::runMovieStart(CSCommandRecord* record)
{
    int32_t result = runMovieRecord(record);
    if (movieStarted(result)) {
        m_stateMachine->SetState(kStateMovie);
    } else if (session().liveViewStarted()) {
        // As a client stops it: the frame thread is waited for before the
        // camera's live view ends (the SDK lock is recursive).
        int32_t lvError = StopLiveView(nullptr, nullptr);
        CSL_FAIL_V(kFile, "StopLiveView lvError = %d", lvError);
        if (lvError == 0) {
            session().setLiveViewStarted(false);
        }
    }
    return result;
}

int32_t CHVControlService::stopMovieRecording(CSCommandRecord* record)
{
    int32_t result = runMovieRecord(record);
    if (result == 0) {
        session().setMovieRecordingResult(kMovieRecordingStopped);
    }
    return result;
}

// Opens the module in the caller's node, hands the node to m_interface, then records the new
// state. `pData` points at the caller's unique_ptr, and an empty one is refused before anything is
// changed.
int32_t CHVControlService::openModuleRecord(CSCommandRecord* record)
{
    if (int32_t check = checkCommand(record, kGwCmdOpen); check != 0) {
        return check;
    }
    auto* node = static_cast<std::unique_ptr<TrovObjectNode>*>(record->pData);
    if (node == nullptr || !*node) {
        return kHvTROVResult_InvalidArgument;
    }
    int32_t release = m_interface->releaseModuleObject();
    if (release == kGwUsageZero) {
        return kHvTROVResult_ObjectNotAlive;
    }
    int32_t result = executeCommand(kGwCmdOpen, node->get());
    if (result != 0) {
        return result;
    }
    if (m_interface->setModuleObject(*node) != kGwOk) {
        // The module is open by now but m_interface didn't take it, so it is closed again here;
        // otherwise it would stay open with nobody to close it.
        tagHvTROVCloseInput close{(*node)->pRecord};
        TrovCloseObjectEntryPoint(&close);
        return kHvTROVResult_Unexpected;
    }
    // Set only once the open and the handover have both succeeded. closeModule takes the client
    // off again with removeClient.
    m_stateMachine->SetState(kStateModuleOpen);
    peripherals().addClient();
    return 0;
}

// Undoes openModuleRecord: resets the procedures, closes the module, then destroys the object.
// Failing to reset a procedure is logged and passed over, while a failed close or destroy ends the
// call with the client still counted.
int32_t CHVControlService::closeModule(CSCommandRecord*)
{
    // The module was closed to other users first (closeModuleToUsers), so
    // nobody holds it while it closes: a close never leaves a module that is
    // closed inside the module and still held here.
    TrovObjectNode* node = m_interface->closingModuleNode();
    if (node == nullptr) {
        CSL_FAIL(kFile, "Module object not closed to its users. ");
        return kHvTROVResult_Unexpected;
    }
    tagHvTROVObject* module = node->pRecord;
    if (setProcedure(module, kCapUIRequestProc, nullptr, nullptr) != 0) {
        CSL_FAIL(kFile, "Unexpected Error in reseting UIRequestProc. ");
    }
    if (setProcedure(module, kHvTROVCapability_EventProc, nullptr, nullptr) != 0) {
        CSL_FAIL(kFile, "Unexpected Error in reseting module event proc. ");
    }
    // The procedures are gone from the module either way; so are their holds.
    moduleProcedureReferences(false);
    // The second of two drops, matching the two procedures reset above.
    moduleProcedureReferences(false);
    if (executeCommand(kGwCmdClose, node) != 0) {
        CSL_FAIL(kFile, "Unexpected Error in closing module object. ");
        return kHvTROVResult_Unexpected;
    }
    if (m_interface->destroyModuleObject() != kGwOk) {
        CSL_FAIL(kFile, "Unexpected Error in freeing module object. ");
        return kHvTROVResult_Unexpected;
    }
    peripherals().removeClient();
    return 0;
}

// Opens the source under the current module and hands it to m_interface. The module must be open
// already, since it becomes the node's parent.
int32_t CHVControlService::connectSource(CSCommandRecord* record)
{
    if (int32_t check = checkCommand(record, kGwCmdOpen); check != 0) {
        return check;
    }
    auto* node = static_cast<std::unique_ptr<TrovObjectNode>*>(record->pData);
    if (node == nullptr || !*node) {
        return kHvTROVResult_InvalidArgument;
    }
    // Having no source yet is the normal case for a first connection, so kGwNoSource is let
    // through along with kGwOk.
    int32_t release = m_interface->releaseSourceObject();
    if (release != kGwOk && release != kGwNoSource) {
        CSL_FAIL(kFile, "Unexpected Error in releaseing source object. ");
        return kHvTROVResult_ObjectNotAlive;
    }
    TrovObjectNode* module = m_interface->getModuleNode();
    if (module == nullptr) {
        return kHvTROVResult_ObjectNotAlive;
    }
    (*node)->pParent = module;
    session().setConnectedDeviceId((*node)->ulId);
    int32_t result = executeCommand(kGwCmdOpen, node->get());
    // Gives back the hold that getModuleNode took for the open. It comes before the result is
    // tested, so a failed open doesn't keep the module held.
    m_interface->releaseModuleObject();
    if (result != 0) {
        return result;
    }
    if (m_interface->setSourceObject(*node) != kGwOk) {
        tagHvTROVCloseInput close{(*node)->pRecord};
        TrovCloseObjectEntryPoint(&close);
        return kHvTROVResult_Unexpected;
    }
    m_stateMachine->SetState(kStateConnected);
    peripherals().setClientDevice(session().connectedDeviceId());
    peripherals().signalDeviceInfoChanged(1);
    return 0;
}

// Takes the connection down from the inside out: items, procedures, the source itself, then its
// object and the details kept about it. The record is not used.
int32_t CHVControlService::disconnectSource(CSCommandRecord*)
{
    tagHvTROVObject* module = nullptr;
    // Only tests that the module is there; the hold is returned at once and the pointer isn't used
    // again.
    if (m_interface->getModuleObject(&module) != kGwOk) {
        return kHvTROVResult_Unexpected;
    }
    m_interface->releaseModuleObject();
    if (!m_interface->hasSource()) {
        return kHvTROVResult_Unexpected;
    }
    // An earlier disconnection that gave up waiting for the source's users
    // closed the source already: closing it again can only fail, so a retry
    // goes straight to the wait for them.
    if (!m_interface->sourceBeingFreed()) {
        // Items go before the source they belong to. The first failure ends the call with the
        // source still open, so a later call starts again with the items that remain.
        for (uint32_t itemId : m_interface->itemIds()) {
            // The item's close tells of its own failure; a failed free of its record does not.
            if (int32_t result = closeItemObject(itemId, ItemCloseCause::Disconnect); result != 0) {
                return result;
            }
        }
        tagHvTROVObject* source = nullptr;
        if (m_interface->getSourceObject(&source, false) == kGwOk) {
            setProcedure(source, kHvTROVCapability_EventProc, nullptr, nullptr);
            setProcedure(source, kHvTROVCapability_ProgressProc, nullptr, nullptr);
            m_interface->releaseSourceObject();
        }
        // The procedures go with the source, also from a camera that is gone.
        sourceProcedureReferences(false);
        // One drop each for the event and progress procedures, made even when the source couldn't
        // be fetched.
        sourceProcedureReferences(false);
        int32_t result = executeCommand(kGwCmdClose, m_interface->sourceNodeUnlocked());
        if (result != 0) {
            CSL_FAIL(kFile, "Unexpected Error in closing source object. ");
            return kHvTROVResult_Unexpected;
        }
    }
    // A failure returns before the device id and camera name are cleared. The next call finds the
    // source being freed, skips the block above and comes straight back here.
    if (m_interface->freeSourceObject() != kGwOk) {
        CSL_FAIL(kFile, "Unexpected Error in free source object. ");
        return kHvTROVResult_Unexpected;
    }
    peripherals().setClientDevice(0);
    // connectSource signals 1 at this point, a disconnection 2.
    peripherals().signalDeviceInfoChanged(2);
    session().setConnectedDeviceId(0);
    {
        // Guards the same two strings that setConnectedCameraDetails writes under this mutex.
        std::lock_guard lock(m_deviceMutex);
        m_cameraName.clear();
        m_cameraVersion.clear();
    }
    return 0;
}
