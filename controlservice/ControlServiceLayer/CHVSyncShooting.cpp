// The shooting cases of executeSyncCommand: StartShooting and CancelShooting
// without a completion procedure, and the internal shooting step.
#include <chrono>
#include <thread>

#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVInputQueue.h"
#include "CHVOutputQueue.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLog.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileService;
// A synchronous call's failure lines are the synchronous command's.
constexpr const char* kSyncCall = "executeSyncCommand";

// Sleeps until `seconds` have passed since `since`.
void sleepUntil(std::chrono::steady_clock::time_point since, uint32_t seconds)
{
    // The deadline counts from the start of the shot, so time already spent is included: after 2 s
    // of work, a 5 s interval sleeps 3 s. A deadline that has passed returns at once.
    std::this_thread::sleep_until(since + std::chrono::seconds(seconds));
}

} // namespace

// Runs the whole shooting on the caller's thread, sleeping through delays, exposures and
// intervals. Failed checks and capability reads return directly, while the outcome of a release
// also goes into lQueuedFlag through `store`.
int32_t CHVControlService::syncStartShooting(CSCommandRecord* record)
{
    session().setShootingStatus(1);
    if (int32_t check = checkCommand(record, kGwCmdStart); check != 0) {
        return check;
    }
    if (record->pData == nullptr) {
        return kHvTROVResult_InvalidArgument;
    }
    auto* param = static_cast<tagHvTROVShootingParam*>(record->pData);
    CHVStateMachine* machine = stateMachine();
    int32_t type = param->lShootingType;
    auto store = [record](int32_t result) {
        record->lQueuedFlag = result;
        return result;
    };
    // One release through the internal shooting step.
    auto internalStep = [&]() {
        // Works on a copy, so the caller's record gets its result through `store` alone.
        CSCommandRecord step = *record;
        return syncInternalShooting(&step);
    };

    if (type == kHvTROVShootingType_Continuous) {
        uint32_t count = 0;
        if (int32_t read = readContinuousShotCount(&count, "error in getting ContinuousShootingNum ", kSyncCall); read != 0) {
            return read;
        }
        // cancelShooting treats a continuous shooting with a count of 0 as nothing to cancel, so
        // the count is set before the release.
        session().setRemainingShootingCount(count);
    } else if (type == kHvTROVShootingType_Interval || type == kHvTROVShootingType_SelfTimer ||
               type == kHvTROVShootingType_IntervalBulb) {
        // Must precede internalStep(): syncInternalShooting takes the autofocus flag and the
        // shooting type from the saved parameters, not from the record.
        saveShootingParam(*param);
        uint32_t inMedia = 0;
        if (int32_t read = readUnsignedCapability(kHvTROVCapability_RemainCountInMedia, &inMedia); read != 0) {
            cslog::failure(kFile, kSyncCall, __LINE__, "RemainCountInMedia command failed");
            return read;
        }
        uint32_t medium = 1;
        if (int32_t read = readUnsignedCapability(kHvTROVCapability_SaveMedia, &medium); read != 0) {
            cslog::failure(kFile, kSyncCall, __LINE__, "Error in getting kHvTROVCapability_SaveMedia.");
            return read;
        }
        session().setSaveMedium(medium);
        // With medium 0 no image is waited for; the loop below raises the saved-in-card event
        // itself after each shot.
        if (medium == 0 && type != kHvTROVShootingType_IntervalBulb) {
            session().setRemainingImageCount(0);
        }
        session().setRemainingShootingCount(param->ulNumberOfShots);
        // The timed types enter the shooting state before the delay, so the waiting time already
        // counts as shooting. The other types move once the camera has accepted the release.
        machine->SetState(kStateShooting);
        std::this_thread::sleep_for(std::chrono::seconds(param->ulDelay));
        if (type == kHvTROVShootingType_SelfTimer) {
            return store(internalStep());
        }
        int32_t result = 0;
        // The count goes down inside syncInternalShooting, by one for each accepted release, so 3
        // shots run 3, 2, 1, 0. A requested number of 0 skips the loop and returns 0.
        while (session().remainingShootingCount() > 0) {
            auto shot = std::chrono::steady_clock::now();
            if (type == kHvTROVShootingType_IntervalBulb) {
                session().setShootingStartTime(nowMilliseconds());
                result = internalStep();
                // kResultNotReadyYet does not end the series. That release was not counted, so the
                // loop makes another pass for it.
                if (result != 0 && result != kResultNotReadyYet) {
                    return store(result);
                }
                // Measured from before the release, so the time the release command took is part
                // of the bulb time.
                sleepUntil(shot, param->ulBulbTime);
                // The end-capture record is two words, the second 0 as the timed interval bulb gives it.
                int32_t bulb[2] = {static_cast<int32_t>(param->ulBulbTime), 0};
                result = runOnSource(kTrovCommand_Start, kHvTROVCapability_TerminateCapture, kHvTROVDataType_Generic, bulb);
                if (result != 0) {
                    return store(result);
                }
            } else {
                result = internalStep();
                if (result != 0) {
                    // Leaves the loop with the failure still in `result`, which is stored after
                    // it.
                    break;
                }
            }
            if (medium == 0) {
                outputQueue()->PushEvent(kHvTROVEvent_ImageSavedInCard, 0);
            }
            // Also runs after the last shot: 3 shots at an interval of 5 s keep the caller for at
            // least 15 s on top of the delay.
            sleepUntil(shot, param->ulInterval);
        }
        return store(type == kHvTROVShootingType_IntervalBulb ? 0 : result);
    } else if (type == kHvTROVShootingType_PixelShift) {
        // Pixel shift needs one release and no stage check. A busy answer counts as accepted and
        // is reported as 0; a refusal sets the shooting status back to 0 and leaves the state
        // alone.
        int32_t result = runRecord(*record);
        if (releaseAccepted(result)) {
            saveShootingParam(*param);
            machine->SetState(kStateShooting);
            if (result == kResultStillBusy) {
                result = 0;
            }
            session().setShootingStatus(2);
        } else {
            session().setShootingStatus(0);
        }
        return store(result);
    } else if (type == kHvTROVShootingType_Bulb) {
        // Taken before the release; cancelShooting subtracts it from the current time to get the
        // length of the exposure.
        session().setShootingStartTime(nowMilliseconds());
    }

    bool firstStage = false;
    // The stage can change what is sent: with live view off, the record's capability is replaced
    // by a plain capture. Continuous shooting keeps the capability it came with.
    if (type != kHvTROVShootingType_Continuous) {
        const ReleaseStage stage = readReleaseStage(kSyncCall);
        if (int32_t failed = stage.result; failed != 0) {
            return failed;
        }
        firstStage = stage.firstStage;
        if (stage.liveViewOff) {
            record->ulCapability = kHvTROVCapability_Capture;
        }
    }
    int32_t result = runRecord(*record);
    // An accepted release ends the wait for a second release, and kHvTROVResult_Waiting_2ndRelease
    // begins one. In that second case neither the saved parameters nor the state change.
    if (releaseAccepted(result)) {
        SetIsWaiting2ndRelease(false);
        saveShootingParam(*param);
        // A first-stage release leaves the state as it is, and the bulb wait further down is
        // skipped for it too.
        if (!firstStage) {
            machine->SetState(kStateShooting);
        }
        if (result == kResultStillBusy) {
            result = 0;
        }
    } else if (result == kHvTROVResult_Waiting_2ndRelease) {
        SetIsWaiting2ndRelease(true);
    }
    store(result);
    // `result` may have been turned from busy into 0 above, and 0 still counts as accepted.
    if (type == kHvTROVShootingType_Bulb && !firstStage && releaseAccepted(result)) {
        std::this_thread::sleep_for(std::chrono::seconds(param->ulBulbTime));
        // The end-capture record is two words, as the timed bulb end gives them.
        int32_t bulb[2] = {static_cast<int32_t>(param->ulBulbTime), static_cast<int32_t>(param->ulBulbTime * 10)};
        // The result of ending the exposure replaces the one stored for the release. A bulb time
        // of 30 sends the words 30 and 300.
        result = store(runOnSource(kTrovCommand_Start, kHvTROVCapability_TerminateCapture, kHvTROVDataType_Generic, bulb));
    }
    return result;
}

int32_t CHVControlService::syncCancelShooting(CSCommandRecord* record)
{
    return cancelShooting(record, true);
}

int32_t CHVControlService::queuedCancelShooting(CSCommandRecord* record)
{
    return cancelShooting(record, false);
}

// Cancels the shooting described by the saved parameters, whatever the record itself says. Where a
// start is pending, its completion is finished here as well, apart from the cancel's own result.
// `synchronous` decides whether a failed capability read reaches the caller, which value ends a
// bulb exposure, and whether an interval or self-timer cancel first sends a device-ready command.
int32_t CHVControlService::cancelShooting(CSCommandRecord* record, bool synchronous)
{
    tagHvTROVShootingParam saved = shootingParam();
    uint64_t pending = pendingShootingHandle(saved);
    CHVStateMachine* machine = stateMachine();
    // The end-capture record is two words, as the timed ends give it; the
    // cancel's second word is 0.
    int32_t value[2] = {0, 0};
    // Sends a copy without the client's procedure and reference, so this inner command cannot
    // report to the client itself. Its data points to the local `value`, which is valid until
    // cancelShooting returns.
    auto runCancel = [&](int32_t data) {
        value[0] = data;
        CSCommandRecord run = *record;
        run.pData = value;
        run.pfnClientCompletion = nullptr;
        run.ullReference = 0;
        return runRecord(run);
    };
    auto store = [record](int32_t result) {
        record->lQueuedFlag = result;
        return result;
    };
    switch (saved.lShootingType) {
    case kHvTROVShootingType_Interval:
    case kHvTROVShootingType_SelfTimer: {
        uint32_t timer = saved.lShootingType == kHvTROVShootingType_Interval ? kTimerInterval : kTimerSelfTimer;
        bool ran = IsShootingTimerRunning(timer);
        // The timer is stopped before the queue is cleared, so it cannot fire after the removal.
        // Either one, a running timer or a queued step, is enough for the cancel to count.
        if (ran) {
            StopShootingTimer(timer);
        }
        bool removed = inputQueue()->RemoveInternalShootingCommands();
        if (!ran && !removed) {
            return store(kHvTROVResult_NothingToCancel);
        }
        int32_t readFailure = 0;
        if (synchronous) {
            runOnSource(kTrovCommand_Start, kHvTROVCapability_DeviceReady, kHvTROVDataType_None, nullptr);
        }
        session().setShootingStatus(3);
        if (saved.lShootingType == kHvTROVShootingType_Interval) {
            uint32_t medium = 1;
            if (readFailure = readUnsignedCapability(kHvTROVCapability_SaveMedia, &medium); readFailure != 0) {
                cslog::failure(kFile, synchronous ? kSyncCall : __func__, __LINE__,
                               "Error in getting kHvTROVCapability_SaveMedia.");
                // The shooting still ends as for a card: stopping here would leave
                // the layer shooting with nothing to end it and the start never
                // completed. Only the synchronous caller hears of the failure.
                medium = 1;
            }
            auto shots = static_cast<int32_t>(session().remainingShootingCount());
            int32_t images = session().remainingImageCount();
            CSL_INFO_V(kFile, "Interval  shootCount = %d imageCount = %d", shots, images);
            // Equal counts mean that every shot taken has delivered its image. With 6 shots and 8
            // images left, 2 images are still to come: the image count becomes 2, the shot count
            // 0, and the state stays as it is. With medium 0 there is nothing to wait for.
            if (shots == images || medium == 0) {
                machine->SetState(kStateConnected);
            } else {
                if (images > shots) {
                    session().setRemainingImageCount(images - shots);
                }
                session().setRemainingShootingCount(0);
            }
        } else {
            machine->SetState(kStateConnected);
        }
        // Completes the original start with 0, even when the save medium could not be read.
        outputQueue()->FinishCompletion(pending, 0);
        return store(synchronous ? readFailure : 0);
    }
    case kHvTROVShootingType_Bulb: {
        // The exposure can be cancelled as long as its end timer runs. Both timers stop before the
        // end command goes out, so the timer does not end the same exposure again.
        if (!IsShootingTimerRunning(kTimerBulbEnd)) {
            return store(kHvTROVResult_NothingToCancel);
        }
        StopShootingTimer(kTimerDeviceReady);
        StopShootingTimer(kTimerBulbEnd);
        // The queued end tells the camera how long the exposure ran.
        const auto elapsed = static_cast<int32_t>(nowMilliseconds() - session().shootingStartTime());
        // A queued cancel sends the elapsed milliseconds, for example 2500 when the start was at
        // 10000 and it is now 12500; a synchronous one sends 0. The start is completed with the
        // same result.
        int32_t result = runCancel(synchronous ? 0 : elapsed);
        outputQueue()->FinishCompletion(pending, result);
        session().setShootingStatus(3);
        return store(result);
    }
    case kHvTROVShootingType_IntervalBulb: {
        bool ran = IsShootingTimerRunning(kTimerBulbInterval);
        if (ran) {
            StopShootingTimer(kTimerBulbInterval);
        }
        bool removed = inputQueue()->RemoveInternalShootingCommands();
        bool ending = IsShootingTimerRunning(kTimerBulbIntervalEnd);
        int32_t result = 0;
        // An exposure is open just while its end timer runs, so the end command is sent in this
        // case alone. Between exposures, stopping the interval timer and clearing the queue is
        // enough.
        if (ending) {
            StopShootingTimer(kTimerBulbIntervalEnd);
            result = runCancel(0);
        }
        if (!ran && !removed && !ending) {
            return store(kHvTROVResult_NothingToCancel);
        }
        runOnSource(kTrovCommand_Start, kHvTROVCapability_DeviceReady, kHvTROVDataType_None, nullptr);
        session().setShootingStatus(3);
        machine->SetState(kStateConnected);
        // A failed end command is reported to the start's completion, while the cancel itself
        // answers 0.
        outputQueue()->FinishCompletion(pending, result);
        return store(0);
    }
    case kHvTROVShootingType_FocusShift: {
        int32_t result = runCancel(0);
        session().setShootingStatus(3);
        EnumValue mode;
        // Read after the cancel was sent, to learn whether the camera still reports mode 2. When
        // the read fails, a synchronous call returns that failure; a queued one skips the clean-up
        // and returns the cancel's result.
        int32_t read = readEnumCapability(kCapSpecialShootingMode, &mode);
        CSL_INFO_V(kFile, "ulSpecialShootingMode = %d", mode.current());
        if (read != 0 && synchronous) {
            return store(read);
        }
        int32_t state = machine->GetState();
        // Ends the shooting here once the mode is no longer 2 and the layer is still in a shooting
        // state. Otherwise the state and the pending completion are left untouched.
        if (read == 0 && mode.current() != 2 && (state == kStateShooting || state == kStateShootingInMovie)) {
            machine->SetState(kStateConnected);
            // The completion may have been finished already, so it is checked first.
            if (outputQueue()->HasPendingCompletion(pending)) {
                outputQueue()->FinishCompletion(pending, 0);
            }
            outputQueue()->PushEvent(kHvTROVEvent_CapChangeValueOnly, kCapSpecialShootingMode);
            outputQueue()->PushEvent(kHvTROVEvent_FocusShiftShootingStopped, kCapSpecialShootingMode);
            resetShootingModeLockCamera();
        }
        return store(result);
    }
    case kHvTROVShootingType_Continuous:
        // Returns without sending anything to the camera when no shots are left.
        if (session().remainingShootingCount() == 0) {
            return store(kHvTROVResult_NothingToCancel);
        }
        [[fallthrough]];
    default: {
        // Just sends the cancel and sets the status; neither the state nor the start's completion
        // is changed here.
        int32_t result = runCancel(0);
        session().setShootingStatus(3);
        return store(result);
    }
    }
}

// Performs one release with a fresh record that takes the object and data from the caller's, and
// returns the result without storing it.
int32_t CHVControlService::syncInternalShooting(CSCommandRecord* record)
{
    tagHvTROVShootingParam saved = shootingParam();
    CSCommandRecord run;
    run.pObject = record->pObject;
    run.ulCommand = kTrovCommand_Start;
    run.ulCapability = saved.bAFFlag != 0 ? kHvTROVCapability_AFCapture : kHvTROVCapability_Capture;
    run.pData = record->pData;
    int32_t result = runRecord(run);
    // A real failure ends the shooting state; during a movie the state machine turns this request
    // into kStateMovie.
    if (result != 0 && result != kResultStillBusy) {
        stateMachine()->SetState(kStateConnected);
        return result;
    }
    // Only the two interval types count down, as syncStartShooting loops on that count. A
    // self-timer takes one shot and leaves the count alone.
    if (saved.lShootingType == kHvTROVShootingType_Interval ||
        saved.lShootingType == kHvTROVShootingType_IntervalBulb) {
        session().takeShot();
    }
    // A busy answer also ends here, so callers see it as success.
    return 0;
}
