// The module entry point: numbered commands on the object tree.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

#include "CHvError.h"
#include "ErrorToResultCode.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "HvTrovConstants.h"
#include "IHvQK2DeviceControl.h"
#include "TrovEntryInternal.h"
#include "TrovModuleState.h"

namespace {

// Latched when a check meets exhausted battery, and held until the module's next async work
// reports it and clears it.
std::atomic<bool> g_batteryExhausted{false};
// While true, async work does nothing and answeredWithoutDriver answers some commands in place of
// the queue.
std::atomic<bool> g_driverUnavailable{false};

// Module contexts: the counter and the process-wide main mediator held while
// any context is registered. Callers serialise entry; the lock guards only
// these fields against the SDK layer's threads.
std::mutex g_contextMutex;
// The last module key given out. Keys start at 1, which leaves 0 free to mean that no context was
// made.
uint32_t g_moduleCounter = 0;
// Set to 1 at each module open and handed to both the error facade and the device control.
uint16_t g_instanceValue = 0;
IHvMainObjectMediator* g_mainMediator = nullptr;

// Matched against the command's parameter, whatever the command is; a match leaves out the camera
// event check before the command, but not the dead or removed checks.
constexpr uint32_t kSkipEventCheckCaps[] = {0x818F, 0x8351, 0x823E, 0x8247};

// Ends a command whose completion the queue did not take: the client's completion, if there is
// one, gets the call's own arguments and the result, and the same result is returned.
int32_t finish(HvTROVCompletionProc completion, tagHvTROVObject* record, uint32_t command, uint32_t parameter,
               uint32_t dataType, void* data, uint64_t reference, int32_t result)
{
    if (completion != nullptr) {
        completion(record, command, parameter, dataType, data, reference, result);
    }
    return result;
}

// The record stores an IHvCapabilityManager pointer, as openModule and openChild write it, so the
// cast goes through that type before the base. A null record and a closed one, whose pObject is
// null, both give null.
IHvUnknown* objectOf(tagHvTROVObject* record)
{
    return record != nullptr ? static_cast<IHvUnknown*>(static_cast<IHvCapabilityManager*>(record->pObject))
                             : nullptr;
}

// Asks for an identifier that yields a pointer to a counter and not an interface. An object that
// refuses it is left out of the removal and event checks, so this is also the test for whether
// those checks apply.
bool answersSourceNesting(IHvUnknown* object, int32_t** nesting)
{
    int32_t* counter = nullptr;
    if (object == nullptr ||
        object->QueryInterface(hv::kIID_EventCallbackNesting, reinterpret_cast<void**>(&counter)) != hv::kHvOk) {
        return false;
    }
    // The query counted on the object, so the count goes back at once; the counter pointer is good
    // only as long as the object lives.
    object->Release();
    if (nesting != nullptr) {
        *nesting = counter;
    }
    return true;
}

// The facade an object holds (uncounted); the query's count goes back.
IHvQK2DeviceControl* heldFacade(IHvUnknown* object)
{
    IHvQK2DeviceControl* facade = nullptr;
    if (object->QueryInterface(hv::kIID_DeviceControl, reinterpret_cast<void**>(&facade)) != hv::kHvOk) {
        return nullptr;
    }
    // The release goes to the object, where the query put its count, and not to the facade. The
    // pointer must not be kept beyond the time the object holds its facade.
    object->Release();
    return facade;
}

// Reports an error record with explicit identifiers.
void handleSourceError(uint32_t moduleKey, IHvUnknown* error, const uint32_t ids[4])
{
    // Class 0x82FF has to answer the same mediator that g_mainMediator holds, because the facade
    // is looked up by a key that createModuleContext registered there. If the mediator or the
    // facade is missing, nothing is reported and the caller's result code still stands.
    HvComPtr<IHvMainObjectMediator> main;
    if (HvCoCreateInstance(0x82FF, hv::kIID_MainObjectMediator, main.out()) != hv::kHvOk) {
        return;
    }
    auto facade = hvQuery<IHvErrorFacade>(main->GetErrorFacade(static_cast<int32_t>(moduleKey)), hv::kIID_ErrorFacade);
    if (facade) {
        facade->HandleSourceError(error, ids[0], ids[1], ids[2], ids[3]);
    }
}

// Finds out whether the camera behind a source record has gone. Other kinds of record, opens,
// closes and the data types none and callback pass without a question to the device.
int32_t removedSourceCheck(tagHvTROVObject* record, uint32_t command, uint32_t dataType)
{
    if (record == nullptr || record->ulKind != kHvTROVObjectKind_Source || dataType == hv::kDataNone ||
        dataType == hv::kDataCallback || command == hv::kCmdOpen || command == hv::kCmdClose) {
        return hv::kResOk;
    }
    IHvUnknown* object = objectOf(record);
    if (object == nullptr) {
        return hv::kResUnexpected;
    }
    if (!answersSourceNesting(object, nullptr)) {
        return hv::kResOk;
    }
    auto ids = hvQuery<IHvIDControl>(object, hv::kIID_IDControl);
    IHvQK2DeviceControl* facade = heldFacade(object);
    if (!ids || facade == nullptr) {
        return hv::kResUnexpected;
    }
    bool gone = false;
    // False means that the question itself failed; a camera that has gone is a successful answer
    // with the flag set. The facade's error is copied to the object first, because reportFailure
    // reads the object's record.
    if (!facade->IsSourceKnown(ids->GetSourceID(), &gone)) {
        trov::logEntry(hvlog::kLevelError, hvlog::kCategoryFailure, "IsRemovedSource", __LINE__, "Unexpacted Error.");
        auto error = hvQuery<IHvError>(object, hv::kIID_Error);
        if (error) {
            error->CopyError(facade);
        }
        return trov::reportFailure(object);
    }
    return gone ? hv::kResSourceGone : hv::kResOk;
}


// Async work of the open children, depth first. Non-zero: 1 when a child
// failed (error and identifiers filled), or the walk's own failure code.
int32_t childWalk(IHvUnknown* object, bool* idle, CHvError& error, uint32_t ids[4])
{
    auto children = hvQuery<IHvChildManager>(object, hv::kIID_ChildManager);
    // An object without a child manager is a leaf. Its own AsyncWork is run by the caller, not
    // here.
    if (!children) {
        return hv::kResOk;
    }
    auto iterator = HvComPtr<IHvIDIterator>::adopt(children->NewIDMapIterator());
    if (!iterator) {
        return hv::kResOutOfMemory;
    }
    std::vector<uint32_t> open;
    open.reserve(iterator->GetCount());
    for (iterator->First(); !iterator->IsDone(); iterator->Next()) {
        open.push_back(iterator->GetID());
    }
    // The iterator is let go before any child works; from here on the walk uses only the copied
    // identifiers.
    iterator.reset();
    for (uint32_t id : open) {
        IHvUnknown* child = children->FindOpenChild(id);
        // The list was taken before the work began, so an identifier in it may no longer have an
        // open child; it is passed over.
        if (child == nullptr) {
            continue;
        }
        auto control = hvQuery<IHvTROVObjectControl>(child, hv::kIID_TROVObjectControl);
        // A child that is marked dead, or that has no record attached yet, gets no work, and
        // neither do the children below it.
        if (control && !control->IsAlive()) {
            continue;
        }
        auto handler = hvQuery<IHvAsyncHandler>(child, hv::kIID_AsyncHandler);
        if (!handler) {
            trov::logEntry(hvlog::kLevelError, hvlog::kCategoryFailure, "DoChildAsync", __LINE__, "Unexpacted Error.");
            return hv::kResUnexpected;
        }
        // Grandchildren go before the child itself. The first failure ends the whole walk, with
        // the error and identifiers of the object that failed, and the levels above it do no work
        // in this pass.
        if (int32_t nested = childWalk(child, idle, error, ids); nested != 0) {
            return nested;
        }
        if (!handler->AsyncWork(idle)) {
            // The error and the four identifiers are copied out here, so the caller can report
            // them without finding the child again.
            error.CopyError(child);
            if (auto childIds = hvQuery<IHvIDControl>(child, hv::kIID_IDControl)) {
                ids[0] = childIds->GetSourceID();
                ids[1] = childIds->GetSpareID();
                ids[2] = childIds->GetItemID();
                ids[3] = childIds->GetDataID();
            }
            return 1;
        }
    }
    auto objectIds = hvQuery<IHvIDControl>(object, hv::kIID_IDControl);
    // Only the module itself, with no open child, gets here. Event 0 is fired for each listed
    // identifier, and this is repeated on every pass that still finds no open child.
    if (objectIds && objectIds->GetObjectType() == hv::kObjModule && open.empty()) {
        // While no camera is open the module announces the cameras it knows;
        // a listing that fails leaves the last ones known.
        children->PopulateChildIDs();
        auto manager = hvQuery<IHvCapabilityManager>(object, hv::kIID_CapabilityManager);
        auto events = manager ? hvQuery<IHvEventProc>(manager->FindCapability(3), hv::kIID_EventProc)
                              : HvComPtr<IHvEventProc>();
        auto idIterator = HvComPtr<IHvIDIterator>::adopt(children->NewIDListIterator());
        if (events && idIterator) {
            std::vector<uint32_t> known;
            for (idIterator->First(); !idIterator->IsDone(); idIterator->Next()) {
                known.push_back(idIterator->GetID());
            }
            idIterator.reset();
            for (uint32_t id : known) {
                events->FireEvent(0, id);
            }
        }
    }
    return hv::kResOk;
}

// Does one round of background work: the open children first, then the object itself. The client
// gets kResPending for as long as some handler clears the idle flag.
int32_t asyncWork(tagHvTROVObject* record)
{
    if (g_driverUnavailable.load()) {
        return hv::kResOk;
    }
    // The kind is tested first, so async work on a source or an item leaves the flag alone. The
    // exchange clears it in the same step, so the module reports one exhaustion once and goes on
    // working at the next call.
    if (record->ulKind == kHvTROVObjectKind_Module && g_batteryExhausted.exchange(false)) {
        return hv::kResBatteryExhausted;
    }
    IHvUnknown* object = objectOf(record);
    auto handler = hvQuery<IHvAsyncHandler>(object, hv::kIID_AsyncHandler);
    if (!handler) {
        return hv::kResUnexpected;
    }
    // One flag is shared by all handlers of this round. It starts true, so a single handler that
    // sets it to false makes the whole round pending.
    bool idle = true;
    CHvError walkError;
    uint32_t ids[4] = {0, 0, 0, 0};
    int32_t walk = childWalk(object, &idle, walkError, ids);
    if (walk == 1) {
        // The result comes from the copied child error. The identifiers name the child that
        // failed, however deep it is, while the module key comes from the object the command was
        // given.
        int32_t result = FailureToResultCode(&walkError);
        auto objectIds = hvQuery<IHvIDControl>(object, hv::kIID_IDControl);
        handleSourceError(objectIds ? objectIds->GetModuleKey() : 0, static_cast<IHvError*>(&walkError), ids);
        return result;
    }
    if (walk != 0) {
        // The walk failed by itself: its own code, never a success.
        return walk;
    }
    if (!handler->AsyncWork(&idle)) {
        return trov::reportFailure(object);
    }
    return idle ? hv::kResOk : hv::kResPending;
}

int32_t capabilityCount(tagHvTROVObject* record, void* data)
{
    auto* manager = static_cast<IHvCapabilityManager*>(record->pObject);
    auto iterator = HvComPtr<IHvIDIterator>::adopt(manager->NewIDMapIterator());
    if (!iterator) {
        return hv::kResOutOfMemory;
    }
    if (data == nullptr) {
        return hv::kResUnexpected;
    }
    *static_cast<uint32_t*>(data) = iterator->GetCount();
    return hv::kResOk;
}

int32_t capabilityInfo(tagHvTROVObject* record, uint32_t count, void* data)
{
    auto* manager = static_cast<IHvCapabilityManager*>(record->pObject);
    auto iterator = HvComPtr<IHvIDIterator>::adopt(manager->NewIDMapIterator());
    if (!iterator) {
        return hv::kResOutOfMemory;
    }
    // The client states how many records its array holds, and it must match exactly. With 12
    // capabilities, a count of 10 or of 14 is refused before anything is written, and this is what
    // keeps the index below inside the array.
    if (count != iterator->GetCount()) {
        return hv::kResCountMismatch;
    }
    auto* infos = static_cast<tagHvTROVCapInfo*>(data);
    // A null array is accepted only together with a count of 0, where the loop has nothing to
    // write.
    if (infos == nullptr && count != 0) {
        return hv::kResUnexpected;
    }
    size_t i = 0;
    for (iterator->First(); !iterator->IsDone(); iterator->Next(), ++i) {
        auto capability = hvQuery<IHvCapability>(manager->FindCapability(iterator->GetID()), hv::kIID_Capability);
        if (!capability) {
            return hv::kResUnexpected;
        }
        capability->GetInfo(&infos[i]);
    }
    return hv::kResOk;
}

int32_t parentRecord(tagHvTROVObject* record, void* data)
{
    IHvUnknown* object = objectOf(record);
    auto control = hvQuery<IHvTROVObjectControl>(object, hv::kIID_TROVObjectControl);
    // A dead object is turned away before its parent link is followed.
    if (control && !control->IsAlive()) {
        return hv::kResNotAlive;
    }
    auto link = hvQuery<IHvParent>(object, hv::kIID_Parent);
    if (!link || data == nullptr) {
        return hv::kResUnexpected;
    }
    auto parentControl = hvQueryParent<IHvTROVObjectControl>(*link.get(), hv::kIID_TROVObjectControl);
    // This is the record the client gave when the parent was opened, reached through the pointer
    // that attachRecord stored. A parent with no record attached gives kResUnexpected.
    tagHvTROVObject* parent = parentControl ? parentControl->GetRecord() : nullptr;
    if (parent == nullptr) {
        return hv::kResUnexpected;
    }
    // The client gets a copy of the record with no count added, so the copied object pointer is
    // good only while the parent stays open.
    std::memcpy(data, parent, sizeof(tagHvTROVObject));
    return hv::kResOk;
}

// Handles the three commands that act on the queue itself and are not queued as work. For the two
// aborts completionCalled is not touched, so the entry point completes them.
int32_t queueControl(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType, void* data,
                     HvTROVCompletionProc completion, uint64_t reference, bool* completionCalled)
{
    IHvUnknown* object = objectOf(record);
    auto queue = hvQuery<IHvCommandControl>(object, hv::kIID_CommandControl);
    if (!queue) {
        return hv::kResUnexpected;
    }
    bool ok = false;
    if (command == hv::kCmdMark) {
        // The mark carries the client's completion into the queue. If adding it fails, the flag
        // stays false and the entry point calls the completion with the failure.
        ok = queue->AddMark(record, command, parameter, dataType, data, completion, reference);
        *completionCalled = ok; // the queue completes the mark
    } else if (command == hv::kCmdAbortToMark) {
        ok = queue->AbortToMark();
    } else {
        ok = queue->AbortAll();
    }
    return ok ? hv::kResOk : trov::reportFailure(object);
}

} // namespace

void hvSetDriverUnavailable(bool unavailable)
{
    g_driverUnavailable.store(unavailable);
}

bool hvDriverUnavailable()
{
    return g_driverUnavailable.load();
}

bool hvBatteryExhausted()
{
    // Reads the flag without clearing it; only the module's async work takes it down.
    return g_batteryExhausted.load();
}

namespace trov {

// True means that the command is finished with success and must not reach the queue. With the
// driver unavailable, a get on parameter 7 is answered here, while a get on parameter 8 gives
// false and is queued as usual.
bool answeredWithoutDriver(uint32_t command, uint32_t parameter, void* data)
{
    const bool capabilityCommand = command >= hv::kCmdStart && command <= hv::kCmdGetArray;
    if (!g_driverUnavailable.load() || (command != hv::kCmdEnumChildren && !(capabilityCommand && parameter == 7))) {
        return false;
    }
    // Only a get has something to hand back. Other commands on parameter 7, and a get with null
    // data, are answered without writing.
    if (parameter == 7 && command == hv::kCmdGet && data != nullptr) {
        // An empty device list (the record is 16 bytes).
        auto* list = static_cast<tagHvTROVEnumDevices*>(data);
        list->ulCount = 0;
        list->ulConnectedDeviceID = 0;
    }
    return true;
}

void markBatteryExhausted()
{
    g_batteryExhausted.store(true);
}

void logEntry(int level, int category, const char* function, int line, const char* text)
{
    hvlog::text(level, category, hvlog::kUnitEntry, function, line, text);
}

// Turns the error an object holds into a result code and passes that error on to the module's
// error facade. The object must still have its error when this is called, so call it before any
// teardown.
int32_t reportFailure(IHvUnknown* object)
{
    auto error = hvQuery<IHvError>(object, hv::kIID_Error);
    if (!error) {
        return hv::kResUnexpected;
    }
    // The code is worked out before the facade sees the record, so nothing the facade does with
    // the record can alter what the caller gets.
    int32_t result = FailureToResultCode(error.get());
    auto ids = hvQuery<IHvIDControl>(object, hv::kIID_IDControl);
    if (!ids) {
        return result;
    }
    const uint32_t identifiers[4] = {ids->GetSourceID(), ids->GetSpareID(), ids->GetItemID(), ids->GetDataID()};
    handleSourceError(ids->GetModuleKey(), error.get(), identifiers);
    return result;
}

// An object without the control interface counts as alive. The entry point also comes here with a
// null object when a module is opened, so hvQuery has to accept null.
bool isDead(IHvUnknown* object)
{
    auto control = hvQuery<IHvTROVObjectControl>(object, hv::kIID_TROVObjectControl);
    return control && !control->IsAlive();
}

// Lets the device deliver waiting camera events before a command runs. checkTime is written only
// when the check gets as far as taking the time; on the earlier returns it keeps the caller's
// value.
int32_t eventCheck(IHvUnknown* object, uint64_t* checkTime)
{
    if (isDead(object)) {
        return hv::kResNotAlive;
    }
    int32_t* nesting = nullptr;
    if (!answersSourceNesting(object, &nesting)) {
        return hv::kResOk;
    }
    // A counter other than 0 means that an event callback of this source is still running.
    // Commands sent from inside it go ahead without a second check, which would otherwise nest.
    if (nesting != nullptr && *nesting != 0) {
        return hv::kResOk;
    }
    auto manager = hvQuery<IHvCapabilityManager>(object, hv::kIID_CapabilityManager);
    auto events = manager ? hvQuery<IHvEventProc>(manager->FindCapability(3), hv::kIID_EventProc)
                          : HvComPtr<IHvEventProc>();
    if (!events) {
        logEntry(hvlog::kLevelError, hvlog::kCategoryFailure, "DoEventCheck", __LINE__, "Unexpacted Error.");
        return hv::kResUnexpected;
    }
    if (events->IsModuleChildEventActive()) {
        return hv::kResOk;
    }
    // Ticks of the steady clock: good for measuring the time between two checks, but not a time of
    // day.
    auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (checkTime != nullptr) {
        *checkTime = now;
    }
    uint64_t* lastCheck = nullptr;
    // The object lends a pointer to its own time field, and the count goes back at once as with
    // the nesting counter. The time is stored before the device is asked, so a check that fails
    // also counts as the last one.
    if (object->QueryInterface(hv::kIID_LastEventCheckTime, reinterpret_cast<void**>(&lastCheck)) == hv::kHvOk) {
        object->Release();
        if (lastCheck != nullptr) {
            *lastCheck = now;
        }
    }
    auto ids = hvQuery<IHvIDControl>(object, hv::kIID_IDControl);
    IHvQK2DeviceControl* facade = heldFacade(object);
    if (!ids || facade == nullptr) {
        return hv::kResUnexpected;
    }
    if (facade->CheckEvent(ids->GetSourceID())) {
        return hv::kResOk;
    }
    logEntry(hvlog::kLevelError, hvlog::kCategoryFailure, "DoEventCheck", __LINE__, "Unexpacted Error.");
    auto error = hvQuery<IHvError>(object, hv::kIID_Error);
    if (!error) {
        return hv::kResUnexpected;
    }
    // The facade keeps the error in its own record, so it is copied to the object before the code
    // is worked out and the error is reported.
    error->CopyError(facade);
    // A camera event that ends up in the record is not a failure (table 0),
    // but a failed check that left no error at all still failed.
    int32_t result =
        error->GetErrorKind() == hv::kErrNone ? hv::kResUnexpected : ErrorToResultCode(error.get());
    const uint32_t identifiers[4] = {ids->GetSourceID(), ids->GetSpareID(), ids->GetItemID(), ids->GetDataID()};
    handleSourceError(ids->GetModuleKey(), error.get(), identifiers);
    return result;
}

// The object keeps this pointer and becomes alive through it, so this must come after the open has
// filled pObject. The client's record then has to stay where it is until the object is closed.
void attachRecord(tagHvTROVObject* record)
{
    if (auto control = hvQuery<IHvTROVObjectControl>(objectOf(record), hv::kIID_TROVObjectControl)) {
        control->AttachRecord(record);
    }
}

namespace {

// Creates and registers a module context; the new module key, or 0.
uint32_t createModuleContext(int32_t* result)
{
    // Held for the whole build-up, so two opens cannot both create the mediator or get the same
    // key.
    std::lock_guard lock(g_contextMutex);
    g_instanceValue = 1;
    HvComPtr<IHvErrorFacade> errorFacade;
    HvComPtr<IHvQK2DeviceControl> deviceControl;
    *result = hv::kResOutOfMemory;
    // The failure code was set beforehand, so each early return of 0 already carries
    // kResOutOfMemory, and the smart pointers give back whatever was made so far.
    if (HvCoCreateInstance(0x8201, hv::kIID_ErrorFacade, errorFacade.out()) != hv::kHvOk ||
        !errorFacade->Initialize()) {
        return 0;
    }
    errorFacade->LoadResources(g_instanceValue);
    if (HvCoCreateInstance(0x8302, hv::kIID_DeviceControl, deviceControl.out()) != hv::kHvOk) {
        return 0;
    }
    deviceControl->SetOpenParam(g_instanceValue);
    // Made for the first context and shared by the later ones. On failure the pointer is set back
    // to null, so the next open tries again.
    if (g_mainMediator == nullptr &&
        HvCoCreateInstance(0x82FF, hv::kIID_MainObjectMediator, reinterpret_cast<void**>(&g_mainMediator)) !=
            hv::kHvOk) {
        g_mainMediator = nullptr;
        return 0;
    }
    // The first open raises the counter from 0 to 1 and gets key 1. If the record cannot be added,
    // the counter goes back to 0 and the next attempt gets key 1 again. Closing a module does not
    // lower it, so a closed module's key is not given out again by the next open.
    uint32_t key = ++g_moduleCounter;
    IHvMainObjectMediator::ModuleRecord record{errorFacade.get(), deviceControl.get()};
    if (!g_mainMediator->AddModuleRecord(static_cast<int32_t>(key), record)) {
        --g_moduleCounter;
        return 0;
    }
    // From here the mediator's record owns the two counts. Detaching before the add had succeeded
    // would lose both objects on failure.
    errorFacade.detach();
    deviceControl.detach();
    *result = hv::kResOk;
    return key;
}

} // namespace

void releaseModuleContext(uint32_t moduleKey)
{
    std::lock_guard lock(g_contextMutex);
    // With no mediator there is no context registered, so there is nothing to take away.
    if (g_mainMediator == nullptr) {
        return;
    }
    g_mainMediator->RemoveModuleRecord(static_cast<int32_t>(moduleKey));
    // The last context takes the mediator with it. The pointer is cleared as part of the release,
    // so the next open makes a new one.
    if (g_mainMediator->IsEmpty()) {
        std::exchange(g_mainMediator, nullptr)->Release();
    }
}

// Builds a module in a fixed order: context, object, key and type, Initialize, then the link to
// the object mediator. The client's record is written only after all of these have worked, so a
// failed open leaves it as it was.
int32_t openModule(tagHvTROVObject* newRecord, const char* function)
{
    // Only the split open entry reports the steps of the module's open.
    auto log = [function](int level, int category, int line, const char* text) {
        if (function != nullptr) {
            logEntry(level, category, function, line, text);
        }
    };
    if (newRecord == nullptr) {
        return hv::kResUnexpected;
    }
    int32_t result = hv::kResOk;
    uint32_t key = createModuleContext(&result);
    if (key == 0) {
        log(hvlog::kLevelError, hvlog::kCategoryFailure, __LINE__, "Error in creating global object.");
        return result;
    }
    HvComPtr<IHvInitialize> module;
    if (HvCoCreateInstance(0x1100, hv::kIID_Initialize, module.out()) != hv::kHvOk) {
        log(hvlog::kLevelError, hvlog::kCategoryFailure, __LINE__, "Error in creating object.");
        releaseModuleContext(key);
        return hv::kResOutOfMemory;
    }
    auto ids = hvQuery<IHvIDControl>(module.get(), hv::kIID_IDControl);
    if (!ids) {
        releaseModuleContext(key);
        return hv::kResUnexpected;
    }
    // The key and type are set before Initialize, so the module already has them while it starts
    // up.
    ids->SetModuleKey(key);
    ids->SetObjectType(hv::kObjModule);
    ids.reset();
    log(hvlog::kLevelInfo, hvlog::kCategoryDevice, __LINE__, "Initializing module object.");
    if (!module->Initialize()) {
        log(hvlog::kLevelError, hvlog::kCategoryFailure, __LINE__, "Error in Initializing object.");
        auto error = hvQuery<IHvError>(module.get(), hv::kIID_Error);
        // The code is taken from the module's error before Uninitialize. The module is then let go
        // before its context, so the facades are still registered while it is taken down.
        int32_t failure = error ? FailureToResultCode(error.get()) : hv::kResUnexpected;
        module->Uninitialize();
        module.reset();
        releaseModuleContext(key);
        return failure;
    }
    HvComPtr<IHvMainObjectMediator> main;
    HvComPtr<IHvCapabilityManager> manager;
    if (HvCoCreateInstance(0x82FF, hv::kIID_MainObjectMediator, main.out()) == hv::kHvOk) {
        // The error facade registered under the new key also answers for the object mediator,
        // which is told here which module it serves.
        auto objects = hvQuery<IHvObjectMediator>(main->GetErrorFacade(static_cast<int32_t>(key)),
                                                  hv::kIID_ObjectMediator);
        if (objects) {
            objects->SetModule(module.get());
            manager = hvQuery<IHvCapabilityManager>(module.get(), hv::kIID_CapabilityManager);
        }
    }
    // This one test covers several failures: no main mediator, no object mediator under the key,
    // or a module without a capability manager.
    if (!manager) {
        log(hvlog::kLevelError, hvlog::kCategoryFailure, __LINE__, "Unexpacted error.");
        module->Uninitialize();
        module.reset();
        releaseModuleContext(key);
        return hv::kResUnexpected;
    }
    newRecord->ulKind = kHvTROVObjectKind_Module;
    newRecord->ulID = key;
    // The count moves into the client's record and stays there until closeObject releases it. The
    // local module pointer gives back its own count on return.
    newRecord->pObject = manager.detach();
    return hv::kResOk;
}

// Opens a child, initializes it and fills the client's record. The new record's kind is one level
// below the parent's: a module gives a source, a source an item, and an item a data object.
int32_t openChild(tagHvTROVObject* parent, uint32_t childId, tagHvTROVObject* newRecord)
{
    IHvUnknown* parentObject = objectOf(parent);
    auto children = hvQuery<IHvChildManager>(parentObject, hv::kIID_ChildManager);
    if (!children || newRecord == nullptr) {
        return hv::kResUnexpected;
    }
    IHvCapabilityManager* child = nullptr;
    if (!children->OpenChild(childId, hv::kIID_CapabilityManager, reinterpret_cast<void**>(&child))) {
        // No child exists to hold the error, so it is read from the parent.
        auto error = hvQuery<IHvError>(parentObject, hv::kIID_Error);
        return error ? FailureToResultCode(error.get()) : hv::kResUnexpected;
    }
    auto held = HvComPtr<IHvCapabilityManager>::adopt(child);
    auto init = hvQuery<IHvInitialize>(child, hv::kIID_Initialize);
    // Takes back a half-opened child: it is uninitialized and then removed from its parent's list
    // of open children. The held pointer drops the last local count when the function returns.
    auto undo = [&](int32_t result) {
        if (init) {
            init->Uninitialize();
        }
        if (auto link = hvQuery<IHvParent>(child, hv::kIID_Parent)) {
            if (auto owner = hvQueryParent<IHvChildManager>(*link.get(), hv::kIID_ChildManager)) {
                owner->CloseChildObject(child);
            }
        }
        return result;
    };
    if (!init || !init->Initialize()) {
        // The argument is worked out before undo runs, so the child's error is read and reported
        // while the child is still whole.
        return undo(init ? reportFailure(child) : hv::kResUnexpected);
    }
    auto ids = hvQuery<IHvIDControl>(child, hv::kIID_IDControl);
    if (!ids) {
        return undo(hv::kResUnexpected);
    }
    switch (parent->ulKind) {
    case kHvTROVObjectKind_Module:
        newRecord->ulKind = kHvTROVObjectKind_Source;
        // The identifier comes from the child itself, from the field that belongs to its level,
        // and not from the childId that was asked for.
        newRecord->ulID = ids->GetSourceID();
        break;
    case kHvTROVObjectKind_Source:
        newRecord->ulKind = kHvTROVObjectKind_Item;
        newRecord->ulID = ids->GetItemID();
        break;
    case kHvTROVObjectKind_Item:
        newRecord->ulKind = kHvTROVObjectKind_Data;
        newRecord->ulID = ids->GetDataID();
        break;
    default:
        break;
    }
    newRecord->pObject = held.detach();
    return hv::kResOk;
}

// Takes an object down and gives back the count its record holds. The module key is read first,
// because the caller needs it after the object has gone.
int32_t closeObject(tagHvTROVObject* record, uint32_t* moduleKey)
{
    IHvUnknown* object = objectOf(record);
    auto ids = hvQuery<IHvIDControl>(object, hv::kIID_IDControl);
    *moduleKey = ids ? ids->GetModuleKey() : 0;
    ids.reset();
    auto queue = hvQuery<IHvCommandControl>(object, hv::kIID_CommandControl);
    if (!queue) {
        return hv::kResUnexpected;
    }
    // Queued commands are aborted before anything is taken apart, and this is done for a dead
    // object too.
    queue->AbortAll();
    if (isDead(object)) {
        // Its parent closed while it stayed open: the parent already took it
        // down, and its facade went with the module.
        static_cast<IHvCapabilityManager*>(record->pObject)->Release();
        record->pObject = nullptr;
        return hv::kResOk;
    }
    auto children = hvQuery<IHvChildManager>(object, hv::kIID_ChildManager);
    if (children) {
        auto iterator = HvComPtr<IHvIDIterator>::adopt(children->NewIDMapIterator());
        // Objects below may still be held by client records. They are marked dead here, so their
        // later commands answer kResNotAlive and a later close takes the short path above; event 5
        // then tells the client.
        if (iterator && iterator->GetCount() != 0) {
            auto control = hvQuery<IHvTROVObjectControl>(object, hv::kIID_TROVObjectControl);
            if (!control || !control->MarkTreeDead()) {
                return hv::kResUnexpected;
            }
            auto manager = hvQuery<IHvCapabilityManager>(object, hv::kIID_CapabilityManager);
            if (auto events = manager ? hvQuery<IHvEventProc>(manager->FindCapability(3), hv::kIID_EventProc)
                                      : HvComPtr<IHvEventProc>()) {
                events->FireEvent(5, 0);
            }
        }
    }
    if (auto init = hvQuery<IHvInitialize>(object, hv::kIID_Initialize)) {
        // The object is uninitialized before its parent forgets it, so its parent link still works
        // during the teardown.
        init->Uninitialize();
    }
    if (auto link = hvQuery<IHvParent>(object, hv::kIID_Parent)) {
        if (auto owner = hvQueryParent<IHvChildManager>(*link.get(), hv::kIID_ChildManager)) {
            owner->CloseChildObject(object);
        }
    }
    static_cast<IHvCapabilityManager*>(record->pObject)->Release();
    // With null here, objectOf finds no object, so a second close or any other command on this
    // record answers kResUnexpected.
    record->pObject = nullptr;
    return hv::kResOk;
}

// Hands a command to the object's queue together with the completion. The caller must look at
// completionCalled: only when it is false may it call the completion itself.
int32_t runQueued(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType, void* data,
                  HvTROVCompletionProc completion, uint64_t reference, bool* completionCalled, const char* failureLog)
{
    IHvUnknown* object = objectOf(record);
    auto queue = hvQuery<IHvCommandControl>(object, hv::kIID_CommandControl);
    if (!queue) {
        return hv::kResUnexpected;
    }
    *completionCalled = true; // the queue takes the completion from here on
    // A true answer from StartCommand means only that the command was accepted. This flag tells
    // whether it has also finished, which separates kResOk from kResPending.
    bool completed = true;
    if (queue->StartCommand(record, command, parameter, dataType, data, completion, reference, &completed)) {
        return completed ? hv::kResOk : hv::kResPending;
    }
    if (failureLog != nullptr) {
        logEntry(hvlog::kLevelError, hvlog::kCategoryFailure, "TrovExecuteEntryPoint", __LINE__, failureLog);
    }
    // The completion belongs to the queue even when the start fails, so the failure is returned
    // here without calling it.
    return reportFailure(object);
}

} // namespace trov

extern "C" HVTROV_API int32_t TROVEntryPointE(tagHvTROVObject* pObject, uint32_t ulCommand, uint32_t ulParam,
                                              uint32_t ulDataType, void* pData, HvTROVCompletionProc pfnCompletion,
                                              uint64_t ullReference)
{
    // Every return that answers the command here goes through this, so the completion is called
    // once. The exceptions are the results for which the queue has already taken the completion.
    auto done = [&](int32_t result) {
        return finish(pfnCompletion, pObject, ulCommand, ulParam, ulDataType, pData, ullReference, result);
    };
    // Close is let through, because a client must still be able to give back an object that died
    // with its parent.
    if (ulCommand != hv::kCmdClose && trov::isDead(objectOf(pObject))) {
        return done(hv::kResNotAlive);
    }
    if (int32_t check = removedSourceCheck(pObject, ulCommand, ulDataType); check != hv::kResOk) {
        // Exhausted battery does not stop the command. It is remembered for the module's next
        // async work, while any other result ends the command here.
        if (check == hv::kResBatteryExhausted) {
            g_batteryExhausted.store(true);
        } else {
            return done(check);
        }
    }
    bool skipCheck = std::find(std::begin(kSkipEventCheckCaps), std::end(kSkipEventCheckCaps), ulParam) !=
                     std::end(kSkipEventCheckCaps);
    // Opens, closes, async work, array reads, the listed parameters and the data types none and
    // callback go ahead without asking the camera for events first.
    if (ulCommand != hv::kCmdAsyncWork && ulCommand != hv::kCmdGetArray && ulCommand != hv::kCmdOpen &&
        ulCommand != hv::kCmdClose && !skipCheck && objectOf(pObject) != nullptr && ulDataType != hv::kDataNone &&
        ulDataType != hv::kDataCallback) {
        int32_t check = trov::eventCheck(objectOf(pObject), nullptr);
        if (check == hv::kResBatteryExhausted) {
            g_batteryExhausted.store(true);
        } else if (check != hv::kResOk) {
            return done(check);
        }
    }
    if (ulCommand > hv::kCmdParentRecord) {
        return done(hv::kResNotSupported);
    }
    if (ulCommand == hv::kCmdOpen) {
        // An open without a parent creates a module and looks at neither the parameter nor the
        // data type. With a parent, the parameter is the child's identifier and the data type must
        // be an object record.
        if (pObject == nullptr) {
            int32_t result = trov::openModule(static_cast<tagHvTROVObject*>(pData), nullptr);
            if (result == hv::kResOk) {
                trov::attachRecord(static_cast<tagHvTROVObject*>(pData));
            }
            return done(result);
        }
        if (ulDataType != hv::kDataObject) {
            return done(hv::kResDataType);
        }
        if (objectOf(pObject) == nullptr) {
            return done(hv::kResUnexpected);
        }
        int32_t result = trov::openChild(pObject, ulParam, static_cast<tagHvTROVObject*>(pData));
        if (result == hv::kResOk) {
            trov::attachRecord(static_cast<tagHvTROVObject*>(pData));
        }
        return done(result);
    }
    if (objectOf(pObject) == nullptr) {
        return done(hv::kResUnexpected);
    }
    switch (ulCommand) {
    case hv::kCmdAsyncWork:
        return done(asyncWork(pObject));
    case hv::kCmdClose: {
        uint32_t key = 0;
        // Copied before the close, because the completion hands the record back to the client, who
        // may change or discard it before the test below.
        uint32_t kind = pObject->ulKind;
        int32_t result = trov::closeObject(pObject, &key);
        // The completion runs before the module's context is released, so the client is told while
        // the facades are still registered. The release happens only after a successful close.
        done(result);
        if (result == hv::kResOk && kind == kHvTROVObjectKind_Module) {
            trov::releaseModuleContext(key);
        }
        return result;
    }
    case hv::kCmdCapCount:
        return done(capabilityCount(pObject, pData));
    case hv::kCmdCapInfo:
        return done(capabilityInfo(pObject, ulParam, pData));
    case hv::kCmdParentRecord:
        return done(parentRecord(pObject, pData));
    case hv::kCmdMark:
    case hv::kCmdAbortToMark:
    case hv::kCmdAbortAll: {
        bool called = false;
        int32_t result = queueControl(pObject, ulCommand, ulParam, ulDataType, pData, pfnCompletion, ullReference,
                                      &called);
        // When the queue took a mark, it also calls the completion; calling done as well would
        // complete the command twice.
        return called ? result : done(result);
    }
    default:
        break;
    }
    // Capability commands 5 to 9 and the children enumeration (13).
    if (trov::answeredWithoutDriver(ulCommand, ulParam, pData)) {
        // The command ends here with success and the completion is called at once; the queue never
        // sees it.
        return done(hv::kResOk);
    }
    bool called = false;
    int32_t result =
        trov::runQueued(pObject, ulCommand, ulParam, ulDataType, pData, pfnCompletion, ullReference, &called, nullptr);
    // False here means that the object had no queue, so the completion is still open and has to be
    // called now.
    return called ? result : done(result);
}
