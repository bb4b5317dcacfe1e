#include "CSSourceEventProc.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVOutputQueue.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "CSLog.h"
#include "ComponentRegistry.h"
#include "SdkInternal.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileService;
std::atomic<uint32_t> g_currentItem{0};

bool shooting(int32_t state)
{
    return state == kStateShooting || state == kStateShootingInMovie;
}

// Event 8 of an image object: the saved file's name goes to the client.
void dataEventProc(void*, uint32_t eventId, uint64_t datum)
{
    if (eventId != kHvTROVEvent_ImageSaved || datum == 0) {
        return;
    }
    ComponentRef<CHVControlService> service(kCidControlService);
    if (!service) {
        return;
    }
    const char* text = reinterpret_cast<const char*>(datum);
    size_t length = strnlen(text, 4096);
    auto* copy = static_cast<char*>(mem_alloc(length + 1));
    if (copy == nullptr) {
        return;
    }
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    service->outputQueue()->PushEvent(kHvTROVEvent_ImageSaved, reinterpret_cast<uint64_t>(copy));
}

void dataCompletionProc(tagHvTROVObject*, uint32_t, uint32_t, uint32_t, void*, uint64_t, int32_t) {}

// New item: fetch its image through an image data object.
void newItem(CHVControlService* service, uint32_t itemId)
{
    CHVTROVInterface* gateway = service->gateway();
    tagHvTROVObject* item = service->useItem(itemId);
    if (item == nullptr) {
        return;
    }
    g_currentItem = itemId;
    uint32_t dataTypes = 0;
    bool image = service->runOn(item, kTrovCommand_Get, kHvTROVCapability_DataTypes, kHvTROVDataType_UnsignedIntegerPtr,
                                &dataTypes) == 0 &&
                 (dataTypes & 1) != 0;
    if (image) {
        tagHvTROVShootingParam saved = service->shootingParam();
        if (service->session().shootingStatus() == 2 &&
            (saved.lShootingType == kHvTROVShootingType_Continuous ||
             saved.lShootingType == kHvTROVShootingType_Interval)) {
            service->session().takeShot();
        }
        std::unique_ptr<TrovObjectNode> data = service->openDataObject(item, 1);
        if (!data) {
            CSL_FAIL(kFile, "Error:Image OpenCommand");
        } else {
            tagHvTROVObject* object = data->pRecord;
            void* accumulator = peripherals().newImageAccumulator(itemId);
            bool ready = service->setProcedure(object, kHvTROVCapability_EventProc,
                             reinterpret_cast<HvTROVGenericProc>(&dataEventProc), service) == 0;
            if (!ready) {
                CSL_FAIL(kFile, "Error:Image:CSDataEventProc");
            }
            if (ready && peripherals().dataProgressProc != nullptr &&
                service->setProcedure(object, kHvTROVCapability_ProgressProc,
                            reinterpret_cast<HvTROVGenericProc>(peripherals().dataProgressProc), service) != 0) {
                CSL_FAIL(kFile, "Error:Image:CSDataProgressProc");
                ready = false;
            }
            if (ready && peripherals().imageDataProc != nullptr &&
                service->setProcedure(object, kCapDataProc,
                            reinterpret_cast<HvTROVGenericProc>(peripherals().imageDataProc), accumulator) != 0) {
                CSL_FAIL(kFile, "Error:Image:CSImageDataProc");
                ready = false;
            }
            if (ready) {
                uint32_t medium = 1;
                if (readUnsignedCapability(kHvTROVCapability_SaveMedia, &medium) != 0) {
                    CSL_FAIL(kFile, "Error in getting kHvTROVCapability_SaveMedia.");
                    medium = 1;
                }
                std::string name = "Image";
                if (medium == 2) {
                    char text[kHvTROVTextBytes] = {};
                    if (int32_t r = service->runOn(item, kTrovCommand_Get, kHvTROVCapability_Name, kHvTROVDataType_String, text);
                        r != 0) {
                        CSL_FAIL_V(kFile, "kHvTROVCapability_Name failed lerror = %d", r);
                    }
                    text[sizeof text - 1] = '\0';
                    name = text;
                    size_t slash = name.find_last_of('\\');
                    if (slash != std::string::npos && slash > 0) {
                        name = name.substr(slash + 1);
                    }
                    size_t dot = name.find_last_of('.');
                    if (dot != std::string::npos && dot > 0) {
                        name = name.substr(0, dot);
                    }
                }
                service->setCurrentImageOriginalName(name);
                uint32_t rawJpeg = 0;
                bool transfer = false;
                int32_t read = readBooleanCapability(kHvTROVCapability_RawJpegTransferStatus, &transfer);
                if (read != 0) {
                    CSL_FAIL(kFile, "Error in getting kHvTROVCapability_RawJpegTransferStatus.");
                }
                if (read != 0 || !transfer || medium == 1) {
                    // The status lives on the image object (the data object of
                    // the item), which holds the item's file information.
                    if (int32_t r = service->runOn(object, kTrovCommand_Get, kHvTROVCapability_RawJpegImageStatus,
                                                   kHvTROVDataType_UnsignedIntegerPtr, &rawJpeg);
                        r != 0) {
                        CSL_FAIL_V(kFile, "kHvTROVCapability_RawJpegImageStatus failed lerror = %d", r);
                        rawJpeg = 0;
                    }
                }
                service->setCurrentImageRawJpegStatus(rawJpeg);
                CSCommandRecord acquire;
                acquire.pObject = object;
                acquire.ulCommand = kTrovCommand_Start;
                acquire.ulCapability = kCapAcquire;
                acquire.pfnModuleCompletion = &dataCompletionProc;
                int32_t result = service->runRecord(acquire);
                if (result != 0 && result != 1) {
                    CSL_FAIL_V(kFile, "Error:Image:Acquire Error = %d", result);
                    if (result != kHvTROVResult_CameraNotFound) {
                        service->outputQueue()->PushEvent(kHvTROVEvent_AcquireFailed_ImageNotSaved, 0);
                    }
                }
            }
            service->resetProcedures(object, {"Error:Image:Event reset proc", "Error:Image:Data reset proc",
                                              "Error:Image:Progress reset proc"});
            peripherals().freeImageAccumulator(accumulator);
            if (service->closeDataObject(*data) != 0) {
                CSL_FAIL(kFile, "Error:Image:Close");
            }
        }
    }
    gateway->releaseItemObject(itemId);
    int32_t closed = service->closeItemObject(itemId);
    if (closed != 0 && closed != kHvTROVResult_InvalidState) {
        CSL_FAIL(kFile, "Error: closeItemObject");
    }
}

uint64_t capabilityChangeDatum(CHVControlService* service, uint32_t capability, bool* drop)
{
    *drop = IsHiddenCapability(kHvTROVObjectKind_Source, capability);
    if (*drop) {
        return 0;
    }
    uint64_t datum = 0;
    tagHvTROVCapInfo info{};
    CSCommandRecord read;
    read.ulCommand = kTrovCommand_CapabilityInfo;
    read.ulCapability = capability;
    read.pData = &info;
    tagHvTROVObject* source = nullptr;
    if (service->gateway()->getSourceObject(&source, false) == kGwOk) {
        read.pObject = source;
        if (service->runRecord(read) == 0) {
            service->updateCapabilityOperations(info);
            if (auto* copy = static_cast<tagHvTROVCapInfo*>(mem_alloc(sizeof info))) {
                *copy = info;
                datum = reinterpret_cast<uint64_t>(copy);
            }
            cslog::writer("%d %d %s %s %d %s id = %d, Des = %s, uloperations = %d", csl::kLogLevelInfo,
                          csl::kLogCategoryInfo, kFile, "CSSourceEventProc", __LINE__, "CapInfo Changed >> ",
                          info.ulID, info.szDescription, info.ulOperations);
        }
        service->gateway()->releaseSourceObject();
    }
    if (capability == kHvTROVCapability_ShootingMode && service->session().layerChangedCamera()) {
        CSL_INFO_V(kFile, "%s", "kHvTROVCapability_ShootingMode changed during shoooting");
        mem_free(reinterpret_cast<void*>(datum));
        *drop = true;
        return 0;
    }
    return datum;
}

void movieEnded(CHVControlService* service)
{
    if (service->session().liveViewStarted()) {
        int32_t lvError = service->stopLiveViewInternal();
        CSL_INFO_V(kFile, "StopLiveView lvError = %d", lvError);
        if (lvError == 0) {
            service->session().setLiveViewStarted(false);
        }
    }
    if (service->movieFolder().size() > 2 && service->IsDeviceFullySupported() && service->session().cameraLocked()) {
        service->session().setCameraLocked(false);
        if (sdk::setCapability(*service, kHvTROVCapability_LockCamera, nullptr, kHvTROVDataType_Boolean) != 0) {
            service->session().setCameraLocked(true);
        }
    }
    service->setMovieText(nullptr);
}

bool pendingShootingWaits(CHVControlService* service)
{
    tagHvTROVShootingParam saved = service->shootingParam();
    uint64_t handle = pendingShootingHandle(saved);
    return handle != 0 && service->outputQueue()->HasPendingCompletion(handle);
}

void finishPending(CHVControlService* service, int32_t result)
{
    tagHvTROVShootingParam saved = service->shootingParam();
    service->outputQueue()->FinishCompletion(pendingShootingHandle(saved), result);
}

uint64_t storageDatum(CHVControlService* service, uint64_t datum)
{
    return service->session().takeStorageFull() ? 100 : datum;
}

// The item a capture completion names no longer needs the layer's
// procedures (when it is still open at all).
void releaseCapturedItem(CHVControlService* service, uint64_t datum)
{
    uint32_t itemId = g_currentItem;
    CHVTROVInterface* gateway = service->gateway();
    std::vector<uint32_t> open = gateway != nullptr ? gateway->itemIds() : std::vector<uint32_t>{};
    if (datum != itemId || std::find(open.begin(), open.end(), itemId) == open.end()) {
        return;
    }
    tagHvTROVObject* item = nullptr;
    if (gateway->getItemObject(&item, itemId) != kGwOk) {
        return;
    }
    if (service->resetProcedures(item, {"Error:EventProc reset", "Error:DataProc reset", "Error:ProgressProc reset"})) {
        service->dropItemServiceHold(itemId);
    }
    gateway->releaseItemObject(itemId);
}

void captureComplete(CHVControlService* service, uint64_t datum)
{
    CHVOutputQueue* output = service->outputQueue();
    CHVStateMachine* machine = service->stateMachine();
    SetIsWaiting2ndRelease(false);
    int32_t state = machine->GetState();
    if (!shooting(state)) {
        output->PushEvent(kHvTROVEvent_CaptureComplete, storageDatum(service, datum));
        CSL_INFO_V(kFile, "%s", "Shooting from camera. kHvTROVEvent_CaptureComplete received.");
        releaseCapturedItem(service, datum);
        return;
    }
    tagHvTROVShootingParam saved = service->shootingParam();
    bool push = true;
    switch (saved.lShootingType) {
    case kHvTROVShootingType_Single:
    case kHvTROVShootingType_SelfTimer:
    case kHvTROVShootingType_Bulb:
        // The state first: the client's completion may look at it.
        machine->SetState(kStateConnected);
        finishPending(service, 0);
        break;
    case kHvTROVShootingType_Continuous: {
        machine->SetState(kStateConnected);
        // A late completion, after the pending StartShooting was answered,
        // only ends the state: the camera is not asked or stopped again.
        if (pendingShootingHandle(saved) != 0 && !pendingShootingWaits(service)) {
            break;
        }
        std::optional<int32_t> ready =
            service->runOnSourceIfOpen(kTrovCommand_Start, kHvTROVCapability_DeviceReady, kHvTROVDataType_None, nullptr);
        if (!ready) {
            CSL_FAIL(kFile, "Unable to get source object");
        }
        if (ready == kHvTROVResult_CameraBusy) {
            CSL_INFO_V(kFile, "%s", "Continuous shooting intrupted because of some error. Cancelling the shooting.");
            service->runOnSource(kTrovCommand_Start, kHvTROVCapability_TerminateCapture, kHvTROVDataType_None, nullptr);
            finishPending(service, -91);
        } else {
            finishPending(service, 0);
        }
        service->session().setShootingStatus(0);
        StopShootingTimer(kTimerDeviceReady);
        break;
    }
    case kHvTROVShootingType_Interval:
    case kHvTROVShootingType_IntervalBulb:
        push = service->session().remainingShootingCount() == 0 && service->session().remainingImageCount() == 0;
        if (push) {
            machine->SetState(kStateConnected);
        }
        if (push && saved.lShootingType == kHvTROVShootingType_Interval) {
            finishPending(service, 0);
        }
        break;
    case kHvTROVShootingType_FocusShift:
        push = false;
        break;
    case kHvTROVShootingType_PixelShift:
        machine->SetState(kStateConnected);
        if (pendingShootingWaits(service)) {
            finishPending(service, 0);
        }
        break;
    default:
        machine->SetState(kStateConnected);
        break;
    }
    if (push) {
        output->PushEvent(kHvTROVEvent_CaptureComplete, storageDatum(service, datum));
    }
    releaseCapturedItem(service, datum);
}

void bulbEnd(CHVControlService* service)
{
    tagHvTROVShootingParam saved = service->shootingParam();
    if (!shooting(service->stateMachine()->GetState()) || saved.lShootingType != kHvTROVShootingType_Bulb) {
        return;
    }
    uint32_t medium = 1;
    if (readUnsignedCapability(kHvTROVCapability_SaveMedia, &medium) == 0 && (medium == 0 || medium == 2)) {
        int32_t ready = service->runOnSource(kTrovCommand_Start, kHvTROVCapability_DeviceReady, kHvTROVDataType_None, nullptr);
        if (ready != kResultNotReadyYet) {
            StopShootingTimer(kTimerBulbEnd);
            StopShootingTimer(kTimerDeviceReady);
            service->session().setShootingStatus(0);
            service->stateMachine()->SetState(kStateConnected);
            finishPending(service, 132);
        }
    }
}

void focusOrPixelShiftStarted(CHVControlService* service, uint32_t eventId, int32_t type, uint64_t datum)
{
    service->session().setOpenCaptureFailed(false);
    if (shooting(service->stateMachine()->GetState())) {
        return;
    }
    tagHvTROVShootingParam param{};
    param.lShootingType = type;
    service->saveShootingParam(param);
    service->stateMachine()->SetState(kStateShooting);
    service->outputQueue()->PushEvent(static_cast<int32_t>(eventId), datum);
}

} // namespace

uint32_t currentItemIdentifier()
{
    return g_currentItem.load();
}

void setCurrentItemIdentifier(uint32_t itemId)
{
    g_currentItem = itemId;
}

void CSSourceEventProc(void* reference, uint32_t eventId, uint64_t datum)
{
    if (reference == nullptr) {
        return;
    }
    ComponentRef<CHVControlService> holder(kCidControlService);
    CHVControlService* service = holder.get();
    if (service == nullptr) {
        return;
    }
    cslog::writer("%d %d %s %s %d %s %d", csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, "CSSourceEventProc",
                  __LINE__, "Event received by SDK", eventId);
    CHVOutputQueue* output = service->outputQueue();
    CHVStateMachine* machine = service->stateMachine();
    auto param = [datum]() -> tagHvTROVEventParam {
        return datum != 0 ? *reinterpret_cast<const tagHvTROVEventParam*>(datum) : tagHvTROVEventParam{};
    };
    switch (eventId) {
    case 0:
        newItem(service, static_cast<uint32_t>(datum));
        break;
    case kHvTROVEvent_CapChange:
    case kHvTROVEvent_CapChangeOperationOnly: {
        bool drop = false;
        uint64_t copy = capabilityChangeDatum(service, static_cast<uint32_t>(datum), &drop);
        if (!drop) {
            output->PushEvent(static_cast<int32_t>(eventId), copy);
        }
        break;
    }
    case kHvTROVEvent_CapChangeValueOnly:
        CSL_INFO_V(kFile, "kHvTROVEvent_CapChangeValueOnly capability = %d", static_cast<uint32_t>(datum));
        if (datum == kHvTROVCapability_ShootingMode && service->session().layerChangedCamera()) {
            CSL_INFO_V(kFile, "%s", "CapChangeValueOnly kHvTROVCapability_ShootingMode changed during shoooting");
        } else {
            output->PushEvent(static_cast<int32_t>(eventId), datum);
        }
        break;
    case kHvTROVEvent_AddImageInCard: {
        int32_t type = service->shootingParam().lShootingType;
        int32_t state = machine->GetState();
        CSL_INFO_V(kFile, "kHvTROVEvent_AddImageInCard shoottype = %d,state = %d", type, state);
        if (state == kStateShooting &&
            (type == kHvTROVShootingType_FocusShift || type == kHvTROVShootingType_PixelShift)) {
            output->PushEvent(static_cast<int32_t>(eventId), datum);
        }
        break;
    }
    case kHvTROVEvent_CaptureComplete:
        captureComplete(service, datum);
        break;
    case kHvTROVEvent_AddChildInCard: {
        output->PushEvent(static_cast<int32_t>(eventId), 0);
        // Every file the camera adds to its card is announced so; only a
        // movie locks the camera for its transfer (the saver opens and
        // closes the others, which lets the camera's next events through).
        bool locked = false;
        if (isCardMovie(static_cast<uint32_t>(datum)) && service->movieFolder().size() > 2 &&
            service->IsDeviceFullySupported() &&
            (readBooleanCapability(kHvTROVCapability_LockCamera, &locked) != 0 || !locked)) {
            service->session().setCameraLocked(true);
            if (sdk::setCapability(*service, kHvTROVCapability_LockCamera, reinterpret_cast<void*>(1), kHvTROVDataType_Boolean) != 0) {
                service->session().setCameraLocked(false);
            }
        }
        peripherals().saveMovie(static_cast<uint32_t>(datum));
        break;
    }
    case kHvTROVEvent_RecordingInterrupted:
        movieEnded(service);
        machine->SetCurrentStateOnly(kStateConnected);
        output->PushEvent(static_cast<int32_t>(eventId), 0);
        break;
    case kHvTROVEvent_1stCaptureComplete:
        output->PushEvent(static_cast<int32_t>(eventId), datum);
        break;
    case 269:
        SetIsWaiting2ndRelease(false);
        machine->SetCurrentStateOnly(kStateConnected);
        output->PushEvent(static_cast<int32_t>(eventId), datum);
        break;
    case 276:
        bulbEnd(service);
        output->PushEvent(static_cast<int32_t>(eventId), datum);
        break;
    case kHvTROVEvent_MovieRecordComplete: {
        CSL_INFO_V(kFile, "%s", "kHvTROVEvent_MovieRecordComplete");
        movieEnded(service);
        machine->SetCurrentStateOnly(machine->GetState() == kStateShootingInMovie ? kStateShooting : kStateConnected);
        output->PushEvent(static_cast<int32_t>(eventId), service->session().takeStorageFull() ? 1 : 0);
        break;
    }
    case kHvTROVEvent_StartMovieRecord:
        service->session().setStorageFull(false);
        service->session().setMovieRecordingResult(5);
        machine->SetCurrentStateOnly(kStateMovie);
        output->PushEvent(static_cast<int32_t>(eventId), 0);
        break;
    case 281:
        output->PushEvent(kHvTROVEvent_CapChangeValueOnly,
                          param().ulParam2 == 1 ? kHvTROVCapability_MovieLookProfile : kHvTROVCapability_LookProfile);
        // The datum is the module's record, gone once this returns.
        output->PushEvent(static_cast<int32_t>(eventId), 0);
        break;
    case 284:
        output->PushEvent(static_cast<int32_t>(eventId), 0);
        break;
    case kHvTROVEvent_OpenCaptureComplete: {
        tagHvTROVEventParam p = param();
        uint64_t value = p.ulParam1 != 0 ? 0 : p.ulParam2;
        bool failed = p.ulEvent == kHvTROVEvent_OpenCaptureComplete && p.ulParamCount == 2 && p.ulParam2 == 1;
        service->session().setOpenCaptureFailed(failed);
        output->PushEvent(static_cast<int32_t>(eventId), value);
        CSL_INFO_V(kFile, "kHvTROVEvent_OpenCaptureComplete received. hvERROR = %d", failed ? 131 : 0);
        break;
    }
    case kHvTROVEvent_LiveViewStateChanged:
        output->PushEvent(static_cast<int32_t>(eventId), param().ulParam1);
        break;
    case kHvTROVEvent_FocusShiftShootingStarted:
        CSL_INFO_V(kFile, "%s", "kHvTROVEvent_FocusShiftShootingStarted");
        focusOrPixelShiftStarted(service, eventId, kHvTROVShootingType_FocusShift, datum);
        break;
    case kHvTROVEvent_PixelShiftShootingStarted:
        CSL_INFO_V(kFile, "%s", "kHvTROVEvent_PixelShiftShootingStarted");
        focusOrPixelShiftStarted(service, eventId, kHvTROVShootingType_PixelShift, datum);
        break;
    case kHvTROVEvent_FocusShiftShootingStopped: {
        int32_t type = service->shootingParam().lShootingType;
        CSL_INFO_V(kFile, "kHvTROVEvent_FocusShiftShootingStopped shoottype = %d", type);
        if (type == kHvTROVShootingType_FocusShift) {
            machine->SetCurrentStateOnly(kStateConnected);
            service->session().setShootingStatus(0);
            if (pendingShootingWaits(service)) {
                int32_t result = service->session().openCaptureFailed() ? kHvTROVResult_CardFull : 0;
                CSL_INFO_V(kFile, "kHvTROVEvent_FocusShiftShootingStopped Updated hvERROR = %d", result);
                finishPending(service, result);
            }
            service->resetShootingModeLockCamera();
        }
        output->PushEvent(static_cast<int32_t>(eventId), datum);
        break;
    }
    case kHvTROVEvent_PixelShiftShootingStopped:
        CSL_INFO_V(kFile, "kHvTROVEvent_PixelShiftShootingStopped shoottype = %d",
                   service->shootingParam().lShootingType);
        output->PushEvent(static_cast<int32_t>(eventId), datum);
        break;
    default:
        output->PushEvent(static_cast<int32_t>(eventId), datum);
        break;
    }
}
