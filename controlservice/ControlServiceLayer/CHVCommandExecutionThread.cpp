/*
 * Runs the worker loop that polls the camera for events and then takes one queued call, checks it
 * against the state machine, runs it and posts the result to the output queue. A shooting usually
 * outlives its call: its completion is queued as pending, and the handle travels in the saved
 * shooting parameters, so that timers, events, cancel or a lost camera can finish it later. Timed
 * shootings come back through the input queue as internal shooting calls. When the camera
 * disappears, the same thread cleans up timers, queues and the source. Initialize has to succeed
 * before the loop starts.
 */
#include "CHVCommandExecutionThread.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVInputQueue.h"
#include "CHVOutputQueue.h"
#include "CHVPrefetchLiveviewThread.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "CSLSettings.h"
#include "CSLog.h"
#include "ComponentRegistry.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileThreads;

} // namespace

CHVCommandExecutionThread::CHVCommandExecutionThread() : m_prefetch(kCidPrefetchLiveviewThread)
{
    // A constructor cannot return the failure, so it is only logged here; Initialize tests the
    // reference again and reports it.
    if (!m_prefetch) {
        CSL_FAIL(kFile, "CHVCommandExecutionThread:Unable to create instance");
    }
}

CHVCommandExecutionThread::~CHVCommandExecutionThread()
{
    // Stopping comes first because the loop works with the components whose references are dropped
    // next.
    Stop();
    m_prefetch.reset();
    for (auto& use : m_uses)
        use.reset();
}

// Can be repeated after a failure: references already held are skipped, so a second call goes on
// where the first one stopped.
int32_t CHVCommandExecutionThread::Initialize()
{
    if (CHVCommandControl::InitializeAllReferences() != 0) {
        return 1;
    }
    if (!m_prefetch || m_prefetch->Initialize() != 0) {
        CSL_FAIL(kFile, "CHVCommandExecutionThread");
        return 1;
    }
    const uint32_t uses[] = {kCidSharedMemoryAccess, kCidOutputQueue, kCidInputQueue, kCidFunProc, kCidStateMachine};
    // Ties the list of ids to the size of m_uses at compile time; adding a component to only one
    // of them does not build.
    static_assert(std::size(uses) == std::tuple_size_v<decltype(m_uses)>);
    for (size_t i = 0; i < m_uses.size(); ++i) {
        if (!m_uses[i] && !m_uses[i].hold(uses[i])) {
            CSL_FAIL(kFile, "CHVCommandExecutionThread:Unable to create instance");
            return 1;
        }
    }
    // Started last, so the loop does not run with part of its references unbound.
    Start();
    return 0;
}

void CHVCommandExecutionThread::Wake()
{
    {
        // Setting the flag under the mutex keeps a wake-up from being lost between the loop's test
        // of m_wake and its sleep. If the thread is busy, the flag stays set and the next wait
        // returns at once.
        std::lock_guard lock(m_wakeMutex);
        m_wake = true;
    }
    m_wakeSignal.notify_all();
}

void CHVCommandExecutionThread::stopping()
{
    cslog::writer("%d %d %s %s %d  CommandExecutionThread Thread Killed", csl::kLogLevelInfo, csl::kLogCategoryInfo,
                  kFile, "killThread", __LINE__);
}

// exchange returns the previous value, so the first caller gets true and a second one gets false
// until resumeAfterClose clears the hold.
bool CHVCommandExecutionThread::holdForClose()
{
    return !m_held.exchange(true);
}

void CHVCommandExecutionThread::resumeAfterClose()
{
    // Cleared before the start, so calls to ensureRunning take effect again.
    m_held = false;
    Start();
}

void CHVCommandExecutionThread::ensureRunning()
{
    // While a close holds the thread, a newly queued call must not start it again.
    if (m_held) {
        return;
    }
    if (!IsRunning()) {
        Start();
    }
    Wake();
}

void CHVCommandExecutionThread::Run()
{
    while (keepRunning()) {
        CHVControlService* service = controlService();
        if (service == nullptr) {
            std::unique_lock lock(m_wakeMutex);
            // Without a service there is neither a queue nor a state machine to work with, so the
            // loop sleeps for the idle time or until a wake, then looks again.
            m_wakeSignal.wait_for(lock, std::chrono::milliseconds(settings().idleMs), [this] { return m_wake; });
            m_wake = false;
            continue;
        }
        // The camera is polled before each command, so events still get through while the input
        // queue is full of work.
        pollOnce(service);
        int32_t callId = 0;
        CSCommandRecord record;
        service->inputQueue()->PopCommand(&callId, &record);
        // Call id 0 means the queue was empty. The wait below then sets the longest pause between
        // two event checks, unless Wake ends it earlier.
        if (callId == 0) {
            m_currentCall = 0;
            std::unique_lock lock(m_wakeMutex);
            m_wakeSignal.wait_for(lock, std::chrono::milliseconds(settings().idleMs), [this] { return m_wake; });
            m_wake = false;
            continue;
        }
        m_currentCall = callId;
        processCommand(callId, record);
        m_currentCall = 0;
    }
}

// Does one event check and reacts to its result. A check without an open source is normal and
// stays silent; other failures are logged, and only a camera that is not found starts the
// clean-up.
void CHVCommandExecutionThread::pollOnce(CHVControlService* service)
{
    int32_t check = eventCheck();
    CHVStateMachine* machine = service->stateMachine();
    if (check == kHvTROVResult_BatteryExhausted) {
        CSL_FAIL(kFile, "CHVCommandExecutionThread:Battery exhausted");
    } else if (check == kHvTROVResult_CameraNotFound) {
        cslog::writer("%d %d %s %s %d %s, getState = %d", csl::kLogLevelError, csl::kLogCategoryError, kFile, __func__,
                      __LINE__, "CHVCommandExecutionThread:kHvTROVResult_CameraNotFound", machine->GetState());
        // The state is the only sign that a movie was being recorded, so it is tested before
        // SetState replaces it.
        if (machine->GetState() == kStateMovie) {
            service->outputQueue()->PushEvent(kHvTROVEvent_RecordingInterrupted, 1);
        }
        // The state is camera-lost for the length of the clean-up and module-open afterwards,
        // whether or not the source could be closed.
        machine->SetState(kStateCameraLost);
        // Remembers a source only if the clean-up failed and the gateway still has it. With no
        // source left there is nothing to retry.
        m_lostSourceLeft = ClearDeviceInfo() != 0 && gateway() != nullptr && gateway()->hasSource();
        machine->SetState(kStateModuleOpen);
    } else if (check != 0 && check != kResultCameraGone) {
        cslog::writer("%d %d %s %s %d %s %d", csl::kLogLevelError, csl::kLogCategoryError, kFile, __func__, __LINE__,
                      "CHVCommandExecutionThread:Unable to get event Error = ", check);
    }
    // Skipped in the poll that has just tried the disconnect itself; later polls repeat it until
    // the source is gone.
    if (m_lostSourceLeft && check != kHvTROVResult_CameraNotFound) {
        finishLostDisconnection(service);
    }
    uint32_t factor = 0;
    if (peripherals().takeDeviceInfoChanged(&factor)) {
        cslog::writer("%d %d %s %s %d %s eFactor = %d", csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, __func__,
                      __LINE__, "kHvTROVEvent_DeviceInfoChanged inserted", factor);
        // Factors 1 to 3 are passed on and others become 0: 2 stays 2, while 7 is sent as 0.
        service->outputQueue()->PushEvent(kHvTROVEvent_DeviceInfoChanged, factor >= 1 && factor <= 3 ? factor : 0);
    }
}

void CHVCommandExecutionThread::complete(CHVControlService* service, int32_t callId, CSCommandRecord& record,
                                         int32_t result)
{
    // The result travels in lQueuedFlag, the same field that marks an entry as pending elsewhere.
    record.lQueuedFlag = result;
    service->outputQueue()->PushCompletion(callId, record);
}

void CHVCommandExecutionThread::processCommand(int32_t callId, CSCommandRecord& record)
{
    CHVControlService* service = controlService();
    if (service == nullptr) {
        return;
    }
    // Tested when the call is run and not when it was queued, because earlier calls or a lost
    // camera may have changed the state meanwhile.
    if (!service->stateMachine()->IsCallAllowed(callId)) {
        // These two have no client waiting for an answer, so a refusal posts nothing for them.
        if (callId != kCallDropped && callId != kHVCSAPI_CSLayerInternalShooting) {
            complete(service, callId, record, kHvTROVResult_InvalidState);
        }
        return;
    }
    switch (callId) {
    case kCallStartOperation: {
        int32_t result = checkCommand(&record, kGwCmdStart);
        if (result != 0) {
            complete(service, callId, record, result);
            break;
        }
        // The entry is queued before the run because the module's completion needs its handle, and
        // that completion may come before runRecord returns.
        record.lQueuedFlag = kCompletionPending;
        CompletionHandle handle = service->outputQueue()->PushCompletion(callId, record);
        // The queued entry keeps the client's record as it is; only this copy carries the layer's
        // completion procedure and the handle.
        CSCommandRecord run = record;
        run.pfnModuleCompletion = &CSLayerCompletetionProc;
        run.ullReference = handle;
        result = runRecord(run);
        // A run that failed has already reported through the module's
        // completion; finishing again only guards a module that did not.
        if (!releaseAccepted(result)) {
            service->outputQueue()->FinishCompletion(handle, result);
        }
        break;
    }
    case kCallStartShooting:
        service->session().setShootingStatus(1);
        if (int32_t result = checkCommand(&record, kGwCmdStart); result != 0) {
            complete(service, callId, record, result);
            break;
        }
        shoot(service, record);
        break;
    case kCallCancelShooting:
        cancel(service, record);
        break;
    case kHVCSAPI_CSLayerInternalShooting:
        internalShooting(service, record);
        break;
    case kCallStartMovieRecording:
    case kCallStopMovieRecording:
    case kCallStartLiveView:
    case kCallStopLiveView: {
        // The queued forms leave out what only the synchronous calls keep.
        using Run = int32_t (CHVControlService::*)(CSCommandRecord*);
        // Chooses a member function by call id; the four calls then share one line that runs it
        // and posts its result.
        const Run run = callId == kCallStartMovieRecording ? &CHVControlService::runMovieStart
                        : callId == kCallStopMovieRecording ? &CHVControlService::runMovieRecord
                        : callId == kCallStartLiveView     ? &CHVControlService::runLiveViewStart
                                                           : &CHVControlService::runLiveViewStop;
        complete(service, callId, record, (service->*run)(&record));
        break;
    }
    case kCallEnumDevices:
    case kCallEnumCapabilities:
        // The calls that complete with their own result.
        if (CHVControlService::CallHandler handler = CHVControlService::handlerFor(callId)) {
            complete(service, callId, record, (service->*handler)(&record));
        }
        break;
    default:
        // The SDK never queues the others: they do nothing and post nothing.
        break;
    }
}

// --- queued shooting --------------------------------------------------------

CompletionHandle CHVCommandExecutionThread::pushShooting(CHVControlService* service, CSCommandRecord& record,
                                                         int32_t result)
{
    // The entry's handle goes with the saved parameters, so that later
    // steps (events, timers, cancel) can finish it.
    auto* param = static_cast<tagHvTROVShootingParam*>(record.pData);
    // The earlier shooting's readiness poll ends here; the new one starts its own.
    StopShootingTimer(kTimerDeviceReady);
    // Pushed as pending: a finished entry goes to the response thread, which
    // frees the parameters, so they are saved before the result is set.
    record.lQueuedFlag = kCompletionPending;
    CHVOutputQueue* output = service->outputQueue();
    CompletionHandle handle = output->PushCompletion(kCallStartShooting, record);
    // The handle is written into the parameters before they are saved, so the session's copy
    // carries it too. In the other order a later timer or cancel would find no entry to finish.
    setPendingShootingHandle(*param, handle);
    service->saveShootingParam(*param);
    // Another value than pending comes from a step that failed before the release. The entry is
    // still queued first, so the client gets its completion in the usual way.
    if (result != kCompletionPending) {
        output->FinishCompletion(handle, result);
    }
    return handle;
}

void CHVCommandExecutionThread::shoot(CHVControlService* service, CSCommandRecord& record)
{
    // pData has to point to shooting parameters here; the type in them, not the call id, selects
    // the procedure.
    switch (static_cast<tagHvTROVShootingParam*>(record.pData)->lShootingType) {
    case kHvTROVShootingType_Interval:
    case kHvTROVShootingType_SelfTimer:
    case kHvTROVShootingType_IntervalBulb:
        shootOnTimer(service, record);
        break;
    case kHvTROVShootingType_FocusShift:
    case kHvTROVShootingType_PixelShift:
        shootUntilCameraEnds(service, record);
        break;
    case kHvTROVShootingType_Continuous:
        shootContinuous(service, record);
        break;
    default:
        shootInReleaseMode(service, record);
        break;
    }
}

// Releases nothing itself. It prepares the counters, queues the pending entry and starts a timer;
// the shots are then taken by internalShooting.
void CHVCommandExecutionThread::shootOnTimer(CHVControlService* service, CSCommandRecord& record)
{
    auto* param = static_cast<tagHvTROVShootingParam*>(record.pData);
    const int32_t type = param->lShootingType;
    CHVShootingSession& session = service->session();
    service->saveShootingParam(*param);
    uint32_t inMedia = 0;
    uint32_t medium = 0;
    // Both reads come before the state changes, so a failure can be completed directly and leaves
    // the state machine alone.
    int32_t read = readUnsignedCapability(kHvTROVCapability_RemainCountInMedia, &inMedia);
    if (read == 0) {
        read = readUnsignedCapability(kHvTROVCapability_SaveMedia, &medium);
    }
    if (read != 0) {
        CSL_FAIL(kFile, "RemainContinuousShooting command failed");
        complete(service, kCallStartShooting, record, read);
        return;
    }
    session.setSaveMedium(medium);
    if (type != kHvTROVShootingType_IntervalBulb) {
        // Medium 0 sets the image count to 0. Otherwise it starts at the number of shots, so 5
        // shots start with 5 images outstanding.
        session.setRemainingImageCount(medium == 0 ? 0 : static_cast<int32_t>(param->ulNumberOfShots));
    }
    session.setRemainingShootingCount(param->ulNumberOfShots);
    service->stateMachine()->SetState(kStateShooting);
    if (type == kHvTROVShootingType_IntervalBulb) {
        session.setShootingStartTime(nowMilliseconds());
        record.pfnModuleCompletion = nullptr;
    }
    pushShooting(service, record, kCompletionPending);
    // Delay and interval are multiplied by 1000 for the timer: a delay of 2 and an interval of 10
    // become 2000 and 10000.
    uint32_t timer = type == kHvTROVShootingType_Interval    ? kTimerInterval
                     : type == kHvTROVShootingType_SelfTimer ? kTimerSelfTimer
                                                             : kTimerBulbInterval;
    // The self-timer's tick stops its own timer after the one release.
    StartShootingTimer(timer, param->ulDelay * 1000, param->ulInterval * 1000);
}

void CHVCommandExecutionThread::shootUntilCameraEnds(CHVControlService* service, CSCommandRecord& record)
{
    CompletionHandle handle = pushShooting(service, record, kCompletionPending);
    CSCommandRecord run = record;
    // The record's own completion is replaced for this run, because accepting the release does not
    // end the shooting; the entry stays open for the camera's end report.
    run.pfnModuleCompletion = &EmptyCompletionProc;
    run.ullReference = handle;
    int32_t result = runRecord(run);
    if (releaseAccepted(result)) {
        service->stateMachine()->SetState(kStateShooting);
        // Pending until the camera reports the end.
        service->outputQueue()->FinishCompletion(handle, kCompletionPending);
    } else {
        service->outputQueue()->FinishCompletion(handle, result);
    }
}

void CHVCommandExecutionThread::shootContinuous(CHVControlService* service, CSCommandRecord& record)
{
    uint32_t count = 0;
    // A failed read still queues an entry, finished at once with the read's code, so the client
    // hears about it.
    if (int32_t read = readContinuousShotCount(&count, "error in getting ContinuousShootingNum", __func__); read != 0) {
        pushShooting(service, record, read);
        return;
    }
    service->session().setRemainingShootingCount(count);
    release(service, record, false);
}

void CHVCommandExecutionThread::shootInReleaseMode(CHVControlService* service, CSCommandRecord& record)
{
    // The start time is taken before the release, and the module gets no completion procedure for
    // a bulb shooting.
    if (static_cast<tagHvTROVShootingParam*>(record.pData)->lShootingType == kHvTROVShootingType_Bulb) {
        service->session().setShootingStartTime(nowMilliseconds());
        record.pfnModuleCompletion = nullptr;
    }
    const ReleaseStage stage = readReleaseStage(__func__);
    if (int32_t failed = stage.result; failed != 0) {
        pushShooting(service, record, failed);
        return;
    }
    // Only the later release of a mirror-up shooting with live view off gets here with the flag
    // set; it uses the asynchronous capture whatever capability the record asked for.
    if (stage.liveViewOff) {
        record.ulCapability = kHvTROVCapability_CaptureAsync;
    }
    release(service, record, stage.firstStage);
}

// Runs the release with its pending entry. An accepted release leaves the entry pending, a first
// mirror-up stage finishes it with 0, and a refusal finishes it with the error.
void CHVCommandExecutionThread::release(CHVControlService* service, CSCommandRecord& record, bool firstStage)
{
    CompletionHandle handle = pushShooting(service, record, kCompletionPending);
    CSCommandRecord run = record;
    run.ullReference = handle;
    int32_t result = runRecord(run);
    CSL_INFO_V(kFile, "shooting lError = %d", result);
    if (releaseAccepted(result)) {
        // The first stage only raises the mirror, so the state does not become shooting and no
        // timers are started. The flag makes later calls expect the second release.
        if (firstStage) {
            SetIsWaiting2ndRelease(true);
            service->outputQueue()->FinishCompletion(handle, 0);
            return;
        }
        SetIsWaiting2ndRelease(false);
        service->stateMachine()->SetState(kStateShooting);
    } else if (result == kHvTROVResult_Waiting_2ndRelease) {
        CSL_INFO_V(kFile, "%s", "kHvTROVResult_Waiting_2ndRelease");
        // The camera itself reports that it waits for the second release. The entry stays pending
        // and the readiness poll still starts below.
        SetIsWaiting2ndRelease(true);
    } else {
        SetIsWaiting2ndRelease(false);
        service->outputQueue()->FinishCompletion(handle, result);
        return;
    }
    // Uses the saved copy, because the record's parameters may already have been freed along with
    // a finished entry.
    timersAfterRelease(service, service->shootingParam(), firstStage);
}

void CHVCommandExecutionThread::timersAfterRelease(CHVControlService* service, const tagHvTROVShootingParam& param,
                                                   bool firstStage)
{
    service->session().setDeviceReadyTimerCount(0);
    // A first stage that waits for the second release has no exposure to end yet.
    if (param.lShootingType == kHvTROVShootingType_Bulb && !firstStage) {
        // The bulb time is scaled by a setting and not by a fixed 1000, unlike the other times in
        // this class.
        StartShootingTimer(kTimerBulbEnd, param.ulBulbTime * settings().bulbSecondMs, 0);
        StartReadinessPoll(1000, 1000);
        return;
    }
    StartReadinessPoll(param.ulDelay * 1000, 100);
}

void CHVCommandExecutionThread::cancel(CHVControlService* service, CSCommandRecord& record)
{
    service->session().setDeviceBusyCount(0);
    int32_t type = service->shootingParam().lShootingType;
    // Relies on the numeric order of the shooting types: everything from Continuous to PixelShift
    // can be cancelled, and values on either side cannot.
    if (type < kHvTROVShootingType_Continuous || type > kHvTROVShootingType_PixelShift) {
        // A single shooting cannot be cancelled; no completion is posted.
        return;
    }
    // The result goes to the client through the queue.
    int32_t result = service->queuedCancelShooting(&record);
    complete(service, kCallCancelShooting, record, result);
}

// Takes one shot of a timed shooting. Type, flags and handle come from the saved parameters; the
// queued record only supplies the object and the data pointer.
void CHVCommandExecutionThread::internalShooting(CHVControlService* service, CSCommandRecord& record)
{
    tagHvTROVShootingParam saved = service->shootingParam();
    uint64_t pending = pendingShootingHandle(saved);
    CHVOutputQueue* output = service->outputQueue();
    CHVStateMachine* machine = service->stateMachine();
    int32_t type = saved.lShootingType;
    // A tick can still be in the queue after the last shot was counted. It is dropped here, so no
    // extra picture is taken.
    if ((type == kHvTROVShootingType_Interval || type == kHvTROVShootingType_IntervalBulb) &&
        service->session().remainingShootingCount() == 0) {
        CSL_INFO_V(kFile, "%s", " Extra kHVCSAPI_CSLayerInternalShooting received");
        return;
    }
    CSCommandRecord run;
    run.pObject = record.pObject;
    run.ulCommand = kTrovCommand_Start;
    run.pData = record.pData;
    if (type == kHvTROVShootingType_IntervalBulb) {
        run.ulCapability = kHvTROVCapability_Capture;
        // Ticks that piled up during a long exposure are removed, otherwise they would be run one
        // after another without the interval between them.
        service->inputQueue()->RemoveInternalShootingCommands();
        // The previous exposure has not ended yet, so this tick is put off by restarting the
        // interval timer with a short first delay of 10.
        if (IsShootingTimerRunning(kTimerBulbIntervalEnd)) {
            StartShootingTimer(kTimerBulbInterval, 10, saved.ulInterval * 1000);
            return;
        }
        int32_t result = runRecord(run);
        CSL_INFO_V(kFile, " kHVCSAPI_CSLayerInternalShooting lError = %d", result);
        // Not-ready and still-busy are taken as a started exposure, so the timer that ends it is
        // started for them as well.
        if (result == 0 || result == kResultNotReadyYet || result == kResultStillBusy) {
            StartShootingTimer(kTimerBulbIntervalEnd, saved.ulBulbTime * 1000, 0);
            service->session().setDeviceReadyTimerCount(0);
            StopShootingTimer(kTimerDeviceReady);
            StartReadinessPoll(1000, 1000);
        } else if (result != kHvTROVResult_CameraBusy) {
            StopShootingTimer(kTimerBulbInterval);
            service->inputQueue()->RemoveInternalShootingCommands();
            machine->SetState(kStateConnected);
            output->FinishCompletion(pending, result);
        }
        return;
    }
    run.ulCapability = saved.bAFFlag != 0 ? kHvTROVCapability_AFCapture : kHvTROVCapability_Capture;
    if (type == kHvTROVShootingType_Interval) {
        service->inputQueue()->RemoveInternalShootingCommands();
    }
    int32_t result = runRecord(run);
    CSL_INFO_V(kFile, " kHVCSAPI_CSLayerInternalShooting lError = %d", result);
    if (result == 0 || result == kResultStillBusy) {
        service->session().setDeviceBusyCount(0);
        // The same record is used again to ask for readiness, with only its capability changed.
        run.ulCapability = kHvTROVCapability_DeviceReady;
        AskReadyWhileStillBusy(result, [&] { return runRecord(run); });
        // The interval shooting ends with the camera's capture completion
        // (event 264), not here.
        if (type == kHvTROVShootingType_Interval) {
            // Counted only after an accepted release, so a tick refused by a busy camera does not
            // use up a shot.
            service->session().takeShot();
            if (service->session().saveMedium() == 0) {
                output->PushEvent(kHvTROVEvent_ImageSavedInCard, 0);
            }
        }
        return;
    }
    if (result == kHvTROVResult_CameraBusy) {
        if (type == kHvTROVShootingType_Interval && service->session().remainingShootingCount() != 0) {
            if (!IsShootingTimerRunning(kTimerInterval)) {
                StartShootingTimer(kTimerInterval, saved.ulInterval * 1000, saved.ulInterval * 1000);
            }
            // Busy answers are tolerated until the count reaches 3; then the shooting ends with
            // the busy code. An accepted release sets the count back to 0, so only answers in a
            // row add up.
            if (service->session().countDeviceBusy() >= 3) {
                service->session().setDeviceBusyCount(0);
                StopShootingTimer(kTimerInterval);
                service->inputQueue()->RemoveInternalShootingCommands();
                machine->SetState(kStateConnected);
                output->FinishCompletion(pending, result);
            }
        }
        return;
    }
    // Another error ends the whole shooting: timer and waiting ticks go first, so that nothing
    // releases again after the entry is finished.
    service->session().setDeviceBusyCount(0);
    if (type == kHvTROVShootingType_Interval) {
        StopShootingTimer(kTimerInterval);
        service->inputQueue()->RemoveInternalShootingCommands();
    }
    machine->SetState(kStateConnected);
    output->FinishCompletion(pending, result);
}

// Repeats the disconnect that failed while the camera was being lost. It runs once per poll and
// gives up without waiting if the source is still in use.
void CHVCommandExecutionThread::finishLostDisconnection(CHVControlService* service)
{
    CHVTROVInterface* objects = gateway();
    CHVStateMachine* machine = service->stateMachine();
    if (objects == nullptr || !objects->hasSource() || machine->GetState() != kStateModuleOpen) {
        // Gone meanwhile, or a new connection took its place.
        m_lostSourceLeft = objects != nullptr && objects->hasSource() && machine->GetState() == kStateModuleOpen;
        return;
    }
    // A transfer still reading an item keeps it, and with it the source.
    if (objects->anyItemInUse()) {
        return;
    }
    // Puts the state back to camera-lost for the disconnect, as in the first attempt, and to
    // module-open afterwards.
    machine->SetState(kStateCameraLost);
    CSCommandRecord disconnect;
    // The flag is cleared only by a disconnect that returned 0; otherwise the next poll tries
    // again.
    m_lostSourceLeft = service->executeSyncCommand(kCallDisconnectDevice, &disconnect) != 0;
    machine->SetState(kStateModuleOpen);
}

// Ends everything that depended on the lost camera. Timers stop first, then completions are
// finished, then the input queue is emptied, and the source is closed last. It returns 1 also when
// there was no source to close.
int32_t CHVCommandExecutionThread::ClearDeviceInfo()
{
    // The reference is held for the whole clean-up, so the service cannot go away in the middle of
    // it.
    ComponentRef<CHVControlService> holder(kCidControlService);
    CHVControlService* service = holder.get();
    if (service == nullptr) {
        return 1;
    }
    service->session().setDeviceBusyCount(0);
    SetIsWaiting2ndRelease(false);
    for (uint32_t timer : {kTimerInterval, kTimerSelfTimer, kTimerDeviceReady, kTimerBulbInterval,
                           kTimerBulbIntervalEnd}) {
        StopShootingTimer(timer);
    }
    // Kept out of the list above because a running bulb-end timer shows that an exposure was still
    // open, and its entry needs a result of its own.
    if (IsShootingTimerRunning(kTimerBulbEnd)) {
        StopShootingTimer(kTimerBulbEnd);
        tagHvTROVShootingParam saved = service->shootingParam();
        if (saved.lShootingType == kHvTROVShootingType_Bulb) {
            // Has to come before FailPendingCompletions, which would otherwise finish this entry
            // as camera-gone.
            service->outputQueue()->FinishCompletion(pendingShootingHandle(saved), kResultBulbEnded);
        }
    }
    service->clearCameraPreparationFlags();
    if (m_prefetch) {
        m_prefetch->Stop();
    }
    service->outputQueue()->RemoveAllCapEvents();
    service->outputQueue()->FailPendingCompletions(kResultCameraGone);
    int32_t callId = 0;
    CSCommandRecord queued;
    // Empties the queue. Client calls are answered as dropped, so nobody waits for them, while
    // internal shooting calls simply disappear.
    for (service->inputQueue()->PopCommand(&callId, &queued); callId != 0;
         service->inputQueue()->PopCommand(&callId, &queued)) {
        if (callId != kHVCSAPI_CSLayerInternalShooting) {
            queued.lQueuedFlag = kHvTROVResult_CommandDropped;
            service->outputQueue()->PushCompletion(callId, queued);
        }
    }
    // Module capabilities stay listed, since the module remains open after the camera is gone.
    service->removeSourceCapabilities();
    int32_t result = 0;
    if (gateway() == nullptr || !gateway()->hasSource()) {
        result = 1;
    } else {
        CSCommandRecord disconnect;
        // Run directly and not through the input queue: this is the thread that empties the queue,
        // so it would wait for itself.
        if (service->executeSyncCommand(kCallDisconnectDevice, &disconnect) != 0) {
            CSL_FAIL(kFile, "CHVCommandExecutionThread:Error in clearing device info");
            result = 1;
        }
    }
    // The client device is reset before the change is raised, so whoever reacts to it already
    // finds the new value.
    peripherals().setClientDevice(0);
    peripherals().raiseDeviceInfoChangedForAll();
    return result;
}
