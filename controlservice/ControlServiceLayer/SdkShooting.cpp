// The work of the SDK's shooting functions: starting a shooting (with the
// camera preparation it needs), cancelling it, its status and count, and the
// save folders.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CHVCommandExecutionThread.h"
#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVInputQueue.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLog.h"
#include "ComponentRegistry.h"
#include "HvTROVSdk.h"
#include "SdkInternal.h"
#include "SdkLock.h"
#include "ShootingRules.h"

using namespace csl;

namespace {

// Picks the module completion of a queued start: these four types get EmptyCompletionProc, the
// other types that pass the request check get CSLayerCompletetionProc.
bool isQueuedStartType(int32_t type)
{
    return type == kHvTROVShootingType_Single || type == kHvTROVShootingType_Continuous ||
           type == kHvTROVShootingType_FocusShift || type == kHvTROVShootingType_PixelShift;
}

// Camera preparation for the types that need a locked camera in single release.
int32_t prepareCamera(CHVControlService* service, const EnumValue& mode)
{
    // Preparation still in force from an earlier shooting is undone before the lock is read and a
    // new mode saved. Otherwise setSavedShootingMode below could replace the mode that is still to
    // be restored.
    service->restoreCameraPreparation();
    bool locked = false;
    if (int32_t read = readBooleanCapability(kHvTROVCapability_LockCamera, &locked); read != 0) {
        SDK_FAIL("Unable to get LockCamera value");
        return read;
    }
    if (!locked) {
        // The session flag goes up before the camera is asked and comes down again if the camera
        // refuses. A camera that was locked already leaves the flag alone.
        service->session().setCameraLocked(true);
        // For a boolean capability the value itself travels in the pointer argument; 1 is not an
        // address.
        if (int32_t set = sdk::setCapability(*service, kHvTROVCapability_LockCamera, reinterpret_cast<void*>(1), kHvTROVDataType_Boolean);
            set != 0) {
            service->session().setCameraLocked(false);
            SDK_FAIL("Unable to set Lock camera true");
            return set;
        }
    }
    if (mode.current() != 0) {
        uint32_t single = 0;
        for (uint32_t i = 0; i < mode.values.size(); ++i) {
            if (mode.values[i] == 0) {
                single = i;
                break;
            }
        }
        // The whole enumeration is saved before the camera is changed, so the restore on the
        // failure path has the old mode at hand. The changed flag follows only once the camera has
        // accepted single release.
        service->setSavedShootingMode(mode);
        // The mode is const here while the record wants a writable pointer, so it gets its own
        // copy. The copy lives until the end of this block, past the set call that reads it.
        std::vector<uint32_t> values = mode.values;
        tagHvTROVEnum record{};
        record.ulType = mode.elementType;
        record.ulCount = static_cast<uint32_t>(values.size());
        record.ulIndex = single;
        record.wElementBytes = sizeof(uint32_t);
        record.pData = values.empty() ? nullptr : values.data();
        if (int32_t set = sdk::setCapability(*service, kHvTROVCapability_ShootingMode, &record, kHvTROVDataType_Enum); set != 0) {
            service->restoreCameraPreparation();
            SDK_FAIL("Unable to change shooting mode to single.");
            return set;
        }
        service->session().setShootingModeChanged(true);
    }
    return 0;
}

} // namespace

namespace sdk {

// Runs in a fixed order: take the readings, let checkShootingRequest judge them, store the counts,
// prepare the camera, choose the capability, then start. Without a completion procedure the
// command runs here and its result is returned; with one it is queued. Refusals before preparation
// go through failWith, later ones through undoAndFail, because by then the camera may be locked or
// switched to single release.
int32_t startShooting(CHVControlService& service, tagHvTROVShootingParam* pParam, HvTROVCSCompletionProc pfnCompletion,
                      void* pReference)
{
    // The search stops at the end of the field, so a folder without a terminator is not read past
    // it. Such a folder gives a length equal to the field size.
    size_t folderLength = strnlen(pParam->szSaveFolder, sizeof pParam->szSaveFolder);
    if (folderLength > kHvTROVShootingFolderMaxChars) {
        return kHvTROVResult_InvalidArgument;
    }
    // Work goes on in a private copy. Of the caller's structure only the interval and the shot
    // count are updated on the way; the synchronous form writes the whole copy back at the end.
    tagHvTROVShootingParam request = *pParam;
    request.szSaveFolder[folderLength] = '\0';
    request.pReserved = nullptr;
    // From here on a failure also reaches the completion procedure.
    auto failWith = [&](int32_t result) {
        sdk::completeNow(pfnCompletion, pReference, result);
        return result;
    };
    // Undoes the camera preparation, then fails.
    auto undoAndFail = [&](int32_t result) {
        service.restoreCameraPreparation();
        return failWith(result);
    };
    // An empty folder keeps the image folder that was set before.
    if (folderLength != 0) {
        service.setImageFolder(request.szSaveFolder);
        SDK_INFO_V("ImageSavePath = %s", request.szSaveFolder);
    }
    EnumValue shutter;
    if (int32_t read = readEnumCapability(kHvTROVCapability_ShutterSpeed, &shutter); read != 0) {
        SDK_FAIL("Get shutter speed failed ");
        return failWith(read);
    }
    // An index beyond the texts gives an empty string, which counts as no bulb setting instead of
    // reading outside the vector.
    std::string current = shutter.index < shutter.texts.size() ? shutter.texts[shutter.index] : std::string();
    // Upper case lets "Bulb" and "bulb" match as well. The lambda takes unsigned char because
    // toupper is undefined for negative values other than EOF.
    std::transform(current.begin(), current.end(), current.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    ShootingReadings readings;
    readings.bulbSetting = current == "BULB" || current == "TIME";
    int32_t type = request.lShootingType;
    EnumValue mode;
    // With the shutter at bulb or time, other types are refused before the mode is looked at, so
    // the read is spared and the readings keep their passing defaults. A single shooting at BULB,
    // for example, is refused without this read.
    if (!readings.bulbSetting || type == kHvTROVShootingType_Bulb || type == kHvTROVShootingType_IntervalBulb) {
        readings.modeRead = readEnumCapability(kHvTROVCapability_ShootingMode, &mode);
        // A failed read is only logged and recorded here. The check returns it at its place in the
        // order, after the bulb conflict.
        if (readings.modeRead != 0) {
            SDK_FAIL("Invalid shooting mode");
        }
        readings.modeUnsigned = mode.elementType == kHvTROVEnumType_Unsigned;
        readings.releaseMode = mode.current();
    }
    // Skipped when the mode reading is bad, since the check then refuses before it reaches the
    // pixel-shift rules.
    if (type == kHvTROVShootingType_PixelShift && readings.modeRead == 0 && readings.modeUnsigned) {
        EnumValue pixelShift;
        readings.pixelShiftRead = readEnumCapability(kCapPixelShiftShootingMode, &pixelShift);
        readings.pixelShiftUnsigned = pixelShift.elementType == kHvTROVEnumType_Unsigned;
        readings.pixelShiftMode = pixelShift.current();
        if (readings.pixelShiftRead != 0) {
            SDK_FAIL("Invalid PixelShiftShootingMode mode");
        } else if (readings.pixelShiftUnsigned && readings.pixelShiftMode == 0) {
            SDK_FAIL("PixelShiftShootingMode is Off");
        }
    }
    if (type == kHvTROVShootingType_Bulb || type == kHvTROVShootingType_IntervalBulb) {
        // Only the listing counts: whether it may start now follows the
        // camera's settings, whose change may still be on its way here.
        CapabilityListEntry end;
        // Whether the entry was found is all that is used; its content is ignored. For other types
        // exposureEnds keeps its default of true.
        readings.exposureEnds = service.findCapability(kHvTROVCapability_TerminateCapture, &end);
        if (!readings.exposureEnds) {
            SDK_FAIL("TerminateCapture not listed: a bulb exposure could not be ended");
        }
    }
    const ShootingRequestCheck check = checkShootingRequest(request, readings);
    if (check.unknownType) {
        SDK_FAIL("Invalid shooting type");
        return check.result;
    }
    if (check.result != 0) {
        return failWith(check.result);
    }
    const uint32_t release = readings.releaseMode;
    const bool prepare = check.preparesCamera;
    // The raised interval and the lowered burst count are the caller's, in both forms.
    request.ulInterval = check.interval;
    pParam->ulInterval = request.ulInterval;
    if (type == kHvTROVShootingType_Continuous) {
        // The session and the saved parameters take the number as requested, before it is replaced
        // by the camera's count. If 50 are asked for and continuousCountFromCamera gives 20, the
        // session holds 50, while the command and the caller's structure carry 20.
        service.session().setRemainingShootingCount(request.ulNumberOfShots);
        service.saveShootingParam(request);
        service.session().setRemainingImageCount(0);
        uint32_t count = continuousCountFromCamera(request.ulNumberOfShots);
        request.ulNumberOfShots = count;
        pParam->ulNumberOfShots = count;
        SDK_INFO_V("ContinuousShootingNum = %d", count);
        // The count is widened to pointer size and passed as the argument's value, not by address.
        if (int32_t set = sdk::setCapability(service, kHvTROVCapability_ContinuousShootingNum,
                                             reinterpret_cast<void*>(uintptr_t{count}), kHvTROVDataType_UnsignedInteger);
            set != 0) {
            SDK_FAIL("Error in setting ContinuousShootingNum.");
            // Nothing has to be undone yet: the check never asks for preparation with a continuous
            // shooting.
            return failWith(set);
        }
    } else if (check.keepsCounts) {
        // Both interval kinds save their parameters here. The image count starts at the number of
        // shots for a plain interval shooting and at 0 for an interval bulb one;
        // remainingShootCount later answers from that count.
        service.session().setRemainingShootingCount(request.ulNumberOfShots);
        service.saveShootingParam(request);
        service.session().setRemainingImageCount(
            type == kHvTROVShootingType_Interval ? static_cast<int32_t>(request.ulNumberOfShots) : 0);
    }
    if (prepare) {
        if (int32_t prepared = prepareCamera(&service, mode); prepared != 0) {
            return undoAndFail(prepared);
        }
    }
    // The busy count and the storage-full mark belong to one shooting, so what the last one left
    // is cleared before the command goes out.
    service.session().setDeviceBusyCount(0);
    uint32_t medium = 0;
    if (int32_t read = readUnsignedCapability(kHvTROVCapability_SaveMedia, &medium); read != 0) {
        SDK_FAIL_V("SaveMedia Error %d", read);
        return undoAndFail(read);
    }
    service.session().setSaveMedium(medium);
    service.session().setStorageFull(false);

    bool liveViewOn = false;
    if (releasesWithoutWaiting(type, release)) {
        uint32_t liveView = 0;
        // A failed live view read counts as live view off and does not stop the shooting.
        liveViewOn = readUnsignedCapability(kHvTROVCapability_LiveViewStatus, &liveView) == 0 && liveView != 0;
    }
    // The release mode is the one read before preparation, even if the camera has since been
    // switched to single. That is harmless to the choice: the mode matters only for single and
    // bulb shootings, and those prepare nothing.
    const uint32_t capability = captureCapability(type, release, pfnCompletion != nullptr, request.bAFFlag != 0,
                                                  liveViewOn, service.session().waiting2ndRelease());
    // Reached by a focus shift without a completion procedure. The camera was already prepared for
    // it, hence the undo.
    if (capability == 0) {
        return undoAndFail(kHvTROVResult_NotSupported);
    }
    CSCommandRecord record;
    record.ulCommand = kTrovCommand_Start;
    record.ulCapability = capability;
    if (pfnCompletion == nullptr) {
        if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
            service.restoreCameraPreparation();
            return kHvTROVResult_Unexpected;
        }
        // The record may point at the local copy because this call ends before the function
        // returns. Preparation is undone whatever the result, and the source object is given back.
        record.pData = &request;
        int32_t result = service.executeSyncCommand(kCallStartShooting, &record);
        service.restoreCameraPreparation();
        sdk::giveBack(&service, record);
        *pParam = request;
        pParam->pReserved = nullptr;
        return result;
    }
    // A queued command outlives this function, so it needs its own copy on the heap. Until it is
    // queued the copy belongs to this function, which frees it if no source can be fetched; malloc
    // is matched by that free.
    auto* copy = static_cast<tagHvTROVShootingParam*>(std::malloc(sizeof(tagHvTROVShootingParam)));
    if (copy == nullptr) {
        return undoAndFail(kHvTROVResult_OutOfMemory);
    }
    *copy = request;
    record.pData = copy;
    record.pfnClientCompletion = pfnCompletion;
    record.ullReference = reinterpret_cast<uint64_t>(pReference);
    record.lQueuedFlag = 1;
    record.pfnModuleCompletion = isQueuedStartType(type) ? &EmptyCompletionProc : &CSLayerCompletetionProc;
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        std::free(copy);
        return undoAndFail(kHvTROVResult_Unexpected);
    }
    // From here the record, its source object and the copy travel with the queue and must not be
    // touched or released here. The 0 says only that the start was queued, and the camera stays
    // prepared on return.
    sdk::queueCall(&service, kCallStartShooting, record);
    return 0;
}

int32_t cancelShooting(CHVControlService& service, HvTROVCSCompletionProc pfnCompletion, void* pReference)
{
    int32_t state = service.stateMachine()->GetState();
    // A start that is queued or just being executed counts as running too. Between startShooting
    // returning 0 and the state changing, the state alone would answer that there is nothing to
    // cancel.
    bool shootingRuns = state == kStateShooting || state == kStateShootingInMovie ||
                        service.commandThread()->GetCurrentCommand() == kCallStartShooting ||
                        service.inputQueue()->ContainsCommand(kCallStartShooting);
    if (!shootingRuns) {
        sdk::completeNow(pfnCompletion, pReference, kHvTROVResult_NothingToCancel);
        SDK_FAIL("Invalid state");
        return kHvTROVResult_NothingToCancel;
    }
    // The type comes from the service's stored parameters, as the cancel call has none of its own.
    // A focus shift is ended by its own capability and without data, the others by
    // TerminateCapture.
    int32_t type = service.shootingParam().lShootingType;
    CSCommandRecord record;
    record.ulCommand = kTrovCommand_Start;
    record.ulCapability = type == kHvTROVShootingType_FocusShift ? kCapTerminateOpenCapture : kHvTROVCapability_TerminateCapture;
    record.ullDataType = type == kHvTROVShootingType_FocusShift ? kHvTROVDataType_None : kHvTROVDataType_Generic;
    record.pfnClientCompletion = pfnCompletion;
    record.ullReference = reinterpret_cast<uint64_t>(pReference);
    SDK_INFO_V("eShootingType = %d", type);
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        sdk::completeNow(pfnCompletion, pReference, kHvTROVResult_Unexpected);
        SDK_FAIL("Unable to start capture");
        return kHvTROVResult_Unexpected;
    }
    // The comparison relies on the numeric order of the types: Continuous to PixelShift, both
    // included, can be cancelled. The source has been fetched by now, so this refusal has to give
    // it back.
    if (type < kHvTROVShootingType_Continuous || type > kHvTROVShootingType_PixelShift) {
        sdk::giveBack(&service, record);
        int32_t result =
            type == kHvTROVShootingType_Single ? kHvTROVResult_NothingToCancel : kHvTROVResult_CannotCancel;
        sdk::completeNow(pfnCompletion, pReference, result);
        return result;
    }
    if (pfnCompletion != nullptr) {
        // The queued record takes the source object along; only the synchronous path below gives
        // it back itself.
        sdk::queueCall(&service, kCallCancelShooting, record);
        return 0;
    }
    int32_t result = service.executeSyncCommand(kCallCancelShooting, &record);
    sdk::giveBack(&service, record);
    SDK_INFO_V("lerror = %d", result);
    return result;
}

// Answers from the session where it can and asks the camera only for the remaining types, and only
// when the session's status is 1. Outside the two shooting states it stores 0 and fails.
int32_t shootingStatus(CHVControlService& service, eHvTROVShootingStatus* plStatus)
{
    int32_t state = service.stateMachine()->GetState();
    if (state != kStateShooting && state != kStateShootingInMovie) {
        *plStatus = 0;
        SDK_FAIL("Invalid state");
        return kHvTROVResult_Failed;
    }
    int32_t status = service.session().shootingStatus();
    switch (service.shootingParam().lShootingType) {
    case kHvTROVShootingType_Single:
    case kHvTROVShootingType_Continuous:
        *plStatus = status;
        return 0;
    // An interval shooting shows only two values: 3 is passed on and everything else becomes 2, so
    // a session status of 1 reads as 2.
    case kHvTROVShootingType_Interval:
        *plStatus = status == 3 ? 3 : 2;
        return 0;
    case kHvTROVShootingType_SelfTimer:
    case kHvTROVShootingType_IntervalBulb:
        *plStatus = 2;
        return 0;
    default:
        break;
    }
    *plStatus = status;
    // The session's status is already stored here, so it remains the caller's value if the source
    // cannot be fetched below.
    if (status != 1) {
        return 0;
    }
    // Only a missing source fails the call: a refused question (the state
    // does not allow it) is an answer like any other.
    CSCommandRecord record;
    if (!sdk::fetchObject(&service, kHvTROVObjectKind_Source, record)) {
        SDK_FAIL("Unable to start capture");
        return kHvTROVResult_Failed;
    }
    record.ulCommand = kTrovCommand_Start;
    record.ulCapability = kHvTROVCapability_DeviceReady;
    record.ullDataType = kHvTROVDataType_None;
    const int32_t answer = service.executeSyncCommand(kCallGetShootingStatus, &record);
    // The source goes back before the answer is examined, so no later return can keep it. Answers
    // 0 and 1 are statuses already; others are translated from result codes.
    sdk::giveBack(&service, record);
    *plStatus = answer == 0 || answer == 1 ? answer : ShootingStatusFromResult(answer);
    if (answer == kHvTROVResult_Unexpected) {
        SDK_FAIL("Unable to get shooting status");
        return kHvTROVResult_Failed;
    }
    return 0;
}

// Also answers in the connected state, so the count can be read when no shooting is running. On
// failure the caller's variable is left untouched.
int32_t remainingShootCount(CHVControlService& service, int32_t* plCount)
{
    int32_t state = service.stateMachine()->GetState();
    if (state != kStateConnected && state != kStateShooting && state != kStateShootingInMovie) {
        SDK_FAIL("Invalid shooting state");
        return kHvTROVResult_Failed;
    }
    switch (service.shootingParam().lShootingType) {
    case kHvTROVShootingType_Interval:
    case kHvTROVShootingType_IntervalBulb:
        *plCount = service.session().remainingImageCount();
        return 0;
    case kHvTROVShootingType_Continuous: {
        uint32_t medium = 0;
        if (readUnsignedCapability(kHvTROVCapability_SaveMedia, &medium) != 0) {
            SDK_FAIL("SaveMedia Error");
            return kHvTROVResult_Failed;
        }
        // The medium decides only whether there is an answer: a reading of 0 fails like a failed
        // read, though without a log entry. The count itself comes from the session.
        if (medium == 0) {
            return kHvTROVResult_Failed;
        }
        *plCount = service.session().remainingImageCount();
        return 0;
    }
    default:
        return kHvTROVResult_Failed;
    }
}

int32_t setSaveFolders(CHVControlService& service, const char* pszImageFolder, const char* pszMovieFolder)
{
    // Looking at one character more than allowed is enough to tell a folder of exactly the maximum
    // length, which passes, from a longer one. The check comes before both setters, so a refused
    // call changes neither folder.
    if (strnlen(pszImageFolder, kHvTROVShootingFolderMaxChars + 1) > kHvTROVShootingFolderMaxChars) {
        return kHvTROVResult_InvalidArgument;
    }
    service.setImageFolder(pszImageFolder);
    service.setMovieFolder(pszMovieFolder);
    return 0;
}

} // namespace sdk
