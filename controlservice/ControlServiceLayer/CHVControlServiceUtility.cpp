#include "CHVControlServiceUtility.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "CHVCommandExecutionThread.h"
#include "CHVControlService.h"
#include "CHVInputQueue.h"
#include "CHVOutputQueue.h"
#include "CHVStateMachine.h"
#include "CHVTimerUtility.h"
#include "CSLConstants.h"
#include "CSLSettings.h"
#include "CSLog.h"
#include "ComponentRegistry.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileUtility;

std::atomic<HvTROVAllocProc> g_alloc{nullptr};
std::atomic<HvTROVFreeProc> g_free{nullptr};

std::mutex& timerMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::map<uint32_t, std::shared_ptr<CHVTimer>>& timers()
{
    static std::map<uint32_t, std::shared_ptr<CHVTimer>> registry;
    return registry;
}
// Serialises the bulb-end and bulb device-ready ticks.
std::recursive_mutex& bulbMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// Runs f on the control service while holding a reference. Without a
// service the line says so, or, with no text, is the bare line.
template <class F>
auto withService(F f, decltype(f(nullptr)) fallback, const char* missing = "Unable to get instance")
{
    ComponentRef<CHVControlService> service(kCidControlService);
    if (!service) {
        if (missing != nullptr) {
            CSL_FAIL(kFile, missing);
        } else {
            cslog::writer("%d %d %s %s %d", csl::kLogLevelError, csl::kLogCategoryError, kFile, __func__, __LINE__);
        }
        return fallback;
    }
    return f(service.get());
}

void finishPending(CHVControlService* service, int32_t result)
{
    tagHvTROVShootingParam saved = service->shootingParam();
    service->outputQueue()->FinishCompletion(pendingShootingHandle(saved), result);
}

int32_t startOnSource(CHVControlService* service, uint32_t capability, uint32_t dataType, void* data)
{
    return service->runOnSource(kTrovCommand_Start, capability, dataType, data);
}

// A timer's start on the source; empty, and logged, when there is no source.
std::optional<int32_t> tickOnSource(CHVControlService* service, uint32_t capability, uint32_t dataType, void* data)
{
    auto result = service->runOnSourceIfOpen(kTrovCommand_Start, capability, dataType, data);
    if (!result) {
        CSL_FAIL(kFile, "Unable to get source object");
    }
    return result;
}

} // namespace

// --- memory -----------------------------------------------------------------

void setClientMemoryFunctions(HvTROVAllocProc alloc, HvTROVFreeProc free)
{
    g_alloc.store(alloc);
    g_free.store(free);
}

void* mem_alloc(size_t bytes)
{
    HvTROVAllocProc alloc = g_alloc.load();
    return alloc != nullptr && bytes != 0 ? alloc(bytes) : nullptr;
}

void* mem_calloc(size_t bytes)
{
    void* block = mem_alloc(bytes);
    if (block != nullptr) {
        std::memset(block, 0, bytes);
    }
    return block;
}

void mem_free(void* block, uint32_t dataType)
{
    HvTROVFreeProc free = g_free.load();
    if (block != nullptr && free != nullptr) {
        free(block, dataType);
    }
}

void FreeValue(void* value, uint32_t dataType)
{
    if (value == nullptr || dataType > 20) {
        return;
    }
    if (dataType == kHvTROVDataType_Array) {
        mem_free(static_cast<tagHvTROVArray*>(value)->pData, dataType);
    } else if (dataType == kHvTROVDataType_Enum) {
        mem_free(static_cast<tagHvTROVEnum*>(value)->pData, dataType);
    } else if (dataType <= 3 || dataType == kHvTROVDataType_Generic) {
        return;
    }
    mem_free(value, dataType);
}

// --- status -----------------------------------------------------------------

#define CSL_ACCESSOR(setter, getter, field, type, sessionSetter, missing)                                                   \
    void setter(type value)                                                                                     \
    {                                                                                                           \
        withService([value](CHVControlService* s) { s->session().sessionSetter(value); return 0; }, 0, missing);          \
    }                                                                                                           \
    type getter()                                                                                               \
    {                                                                                                           \
        return withService([](CHVControlService* s) { return static_cast<type>(s->session().field()); }, type{},  \
                           missing);                                                                            \
    }

constexpr const char* kNoInstance = "Unable to get instance";
CSL_ACCESSOR(setLiveViewStatus, getLiveViewStatus, liveViewStatus, int32_t, setLiveViewStatus, nullptr)
CSL_ACCESSOR(setShootingStatus, getShootingStatus, shootingStatus, int32_t, setShootingStatus, kNoInstance)
CSL_ACCESSOR(setRemainingShootingCount, getRemainingShootingCount, remainingShootingCount, uint32_t, setRemainingShootingCount, kNoInstance)
CSL_ACCESSOR(setRemainingImageCount, getRemainingImageCount, remainingImageCount, int32_t, setRemainingImageCount, kNoInstance)
CSL_ACCESSOR(setDeviceReadyTimerCount, getDeviceReadyTimerCount, deviceReadyTimerCount, int32_t, setDeviceReadyTimerCount, kNoInstance)
CSL_ACCESSOR(SetDeviceBusyCount, GetDeviceBusyCount, deviceBusyCount, int32_t, setDeviceBusyCount, kNoInstance)
#undef CSL_ACCESSOR

void SetIsWaiting2ndRelease(bool waiting)
{
    withService(
        [waiting](CHVControlService* s) {
            s->session().setWaiting2ndRelease(waiting);
            cslog::writer("%d %d %s %s %d bIsWaiting2ndRelease = %d", csl::kLogLevelInfo, csl::kLogCategoryInfo,
                          cslog::kFileService, "SetIsWaiting2ndRelease", __LINE__, waiting ? 1 : 0);
            return 0;
        },
        0);
}

bool IsWaiting2ndRelease()
{
    return withService([](CHVControlService* s) { return s->session().waiting2ndRelease(); }, false);
}

uint64_t nowMilliseconds()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
}

void setShootingStartTime(uint64_t milliseconds)
{
    withService([milliseconds](CHVControlService* s) { s->session().setShootingStartTime(milliseconds); return 0; }, 0);
}

uint64_t getShootingStartTime()
{
    return withService([](CHVControlService* s) { return s->session().shootingStartTime(); }, nowMilliseconds());
}

void saveShootingParam(const tagHvTROVShootingParam* param)
{
    if (param == nullptr) {
        return;
    }
    withService([param](CHVControlService* s) { s->saveShootingParam(*param); return 0; }, 0);
}

tagHvTROVShootingParam getShootingParam()
{
    return withService([](CHVControlService* s) { return s->shootingParam(); }, tagHvTROVShootingParam{});
}

uint64_t pendingShootingHandle(const tagHvTROVShootingParam& param)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(param.pReserved));
}

void setPendingShootingHandle(tagHvTROVShootingParam& param, uint64_t handle)
{
    param.pReserved = reinterpret_cast<void*>(static_cast<uintptr_t>(handle));
}

// --- timers -----------------------------------------------------------------

bool StartShootingTimer(uint32_t timerId, uint32_t firstDelayMs, uint32_t periodMs)
{
    // The old timer is told to stop and the new one registered in one step
    // under the registry lock, so two starts of one timer cannot leave one of
    // them running unregistered. Neither step waits for a tick: a tick that
    // needs the registry only waits for this start to finish.
    std::lock_guard lock(timerMutex());
    if (auto it = timers().find(timerId); it != timers().end()) {
        CHVTimerUtility::StopTimer(it->second, false);
        timers().erase(it);
    }
    auto timer = std::make_shared<CHVTimer>();
    if (!CHVTimerUtility::StartTimer(timer, timerId, firstDelayMs, periodMs, &TimerProc)) {
        return false;
    }
    timers()[timerId] = timer;
    return true;
}

namespace {

void stopRegistered(uint32_t timerId, bool wait)
{
    std::shared_ptr<CHVTimer> timer;
    {
        std::lock_guard lock(timerMutex());
        auto it = timers().find(timerId);
        if (it == timers().end()) {
            return;
        }
        timer = it->second;
        timers().erase(it);
    }
    // Outside the registry lock: a tick that waits for it must not hold up
    // the join.
    CHVTimerUtility::StopTimer(timer, wait);
}

} // namespace

void StopShootingTimer(uint32_t timerId)
{
    // Never waits for the tick in progress: callers hold locks (the entry
    // lock in event procedures, the bulb lock in ticks) that a tick may need.
    stopRegistered(timerId, false);
}

bool StartReadinessPoll(uint32_t firstDelayMs, uint32_t periodMs)
{
    ComponentRef<CHVControlService> service(kCidControlService);
    if (!service) {
        return false;
    }
    service->session().setReadinessOwner(pendingShootingHandle(service->shootingParam()));
    return StartShootingTimer(kTimerDeviceReady, firstDelayMs, periodMs);
}

bool IsShootingTimerRunning(uint32_t timerId)
{
    std::lock_guard lock(timerMutex());
    return timers().count(timerId) != 0;
}

void StopAllShootingTimers()
{
    // Called without the layer's locks (disconnection, FreeSDK): the ticks
    // in progress are awaited, so none outlives the service.
    for (uint32_t id : {kTimerInterval, kTimerSelfTimer, kTimerBulbEnd, kTimerDeviceReady, kTimerBulbInterval,
                        kTimerBulbIntervalEnd}) {
        stopRegistered(id, true);
    }
    // Each tick's call runs on a detached thread, also those of timers a
    // tick or an event already stopped without waiting.
    if (!CHVTimerUtility::WaitForCalls(std::chrono::milliseconds(csl::settings().threadStopMs))) {
        CSL_FAIL(kFile, "a timer procedure still runs after the stop bound");
    }
}

namespace {

// What every tick works with.
struct TimerTick {
    uint32_t timerId;
    CHVControlService* service;
    tagHvTROVShootingParam saved;
    CHVOutputQueue* output;
    CHVStateMachine* machine;
};

// Interval and bulb-interval shots: queue one internal shooting per tick.
void intervalTick(const TimerTick& tick)
{
    CHVControlService* service = tick.service;
    CSCommandRecord pending;
    tagHvTROVObject* source = nullptr;
    if (service->gateway() != nullptr && service->gateway()->getSourceObject(&source, true) == kGwOk) {
        service->gateway()->releaseSourceObject();
    }
    pending.pObject = source;
    pending.ulCommand = kTrovCommand_Start;
    uint32_t remaining = service->session().remainingShootingCount();
    service->inputQueue()->RemoveInternalShootingCommands();
    if (tick.timerId == kTimerInterval || remaining != 0) {
        service->inputQueue()->PushCommand(kHVCSAPI_CSLayerInternalShooting, pending);
        if (service->commandThread() != nullptr) {
            service->commandThread()->Wake();
        }
    }
    if ((tick.timerId == kTimerInterval && remaining < 2) || (tick.timerId == kTimerBulbInterval && remaining == 0)) {
        StopShootingTimer(tick.timerId);
    }
}

// Self-timer: the release, then, while the camera is still busy with it,
// the question whether it is ready.
void selfTimerTick(const TimerTick& tick)
{
    CHVControlService* service = tick.service;
    uint32_t capability = tick.saved.bAFFlag != 0 ? kHvTROVCapability_AFCapture : kHvTROVCapability_Capture;
    int32_t result = startOnSource(service, capability, kHvTROVDataType_None, nullptr);
    CSL_INFO_V(kFile, "TProc kHVCSAPI_CSLayerInternalShooting lError = %d", result);
    if (result == 0 || result == kResultStillBusy) {
        AskReadyWhileStillBusy(
            result, [service] { return startOnSource(service, kHvTROVCapability_DeviceReady, kHvTROVDataType_None, nullptr); });
    } else {
        tick.machine->SetState(kStateConnected);
        finishPending(service, result);
    }
    StopShootingTimer(kTimerSelfTimer);
}

void bulbEndTick(const TimerTick& tick)
{
    std::lock_guard lock(bulbMutex());
    StopShootingTimer(kTimerDeviceReady);
    int32_t times[2] = {static_cast<int32_t>(tick.saved.ulBulbTime), static_cast<int32_t>(tick.saved.ulBulbTime * 10)};
    const auto ended = tickOnSource(tick.service, kHvTROVCapability_TerminateCapture, kHvTROVDataType_Generic, times);
    if (!ended) {
        return;
    }
    const int32_t result = *ended;
    StopShootingTimer(kTimerBulbEnd);
    cslog::writer("%d %d %s %s %d %s nResult = %d", csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, "TimerProc",
                  __LINE__, result == 0 ? "Terminate Capture complete." : "Terminate Capture Failed", result);
}

void bulbIntervalEndTick(const TimerTick& tick)
{
    CHVControlService* service = tick.service;
    CSL_INFO_V(kFile, "%s", "eCSLTimerTerminateCapture");
    // The end-capture record is two words; the second stays 0 here (it was
    // read past the bulb time before).
    int32_t bulb[2] = {static_cast<int32_t>(tick.saved.ulBulbTime), 0};
    const auto ended = tickOnSource(service, kHvTROVCapability_TerminateCapture, kHvTROVDataType_Generic, bulb);
    if (!ended) {
        StopShootingTimer(kTimerDeviceReady);
        StopShootingTimer(kTimerBulbIntervalEnd);
        return;
    }
    if (*ended == 0) {
        if (service->session().takeShot() == 0) {
            finishPending(service, 0);
        }
        if (service->session().saveMedium() == 0) {
            tick.output->PushEvent(kHvTROVEvent_ImageSavedInCard, 0);
        }
    } else {
        CSL_INFO_V(kFile, "%s", "Terminate capture failed.");
    }
    StopShootingTimer(kTimerBulbIntervalEnd);
    StopShootingTimer(kTimerDeviceReady);
}

void deviceReadyTick(const TimerTick& tick)
{
    CHVControlService* service = tick.service;
    CHVShootingSession& session = service->session();
    const int32_t type = tick.saved.lShootingType;
    // A poll left from an earlier shooting (the next one was already taken
    // while this tick waited) must not end the newer one.
    const uint64_t owner = session.readinessOwner();
    if (owner != pendingShootingHandle(tick.saved)) {
        return;
    }
    auto finishOwner = [&](int32_t result) { tick.output->FinishCompletion(owner, result); };
    int32_t polls = session.deviceReadyTimerCount() + 1;
    int32_t state = tick.machine->GetState();
    if (state != kStateShooting && state != kStateShootingInMovie) {
        finishOwner(state == kStateCameraLost ? kResultCameraGone : 0);
        session.setShootingStatus(0);
        StopShootingTimer(kTimerDeviceReady);
        CSL_FAIL(kFile, "Shooting state mismatch");
        return;
    }
    if (type == kHvTROVShootingType_IntervalBulb) {
        std::lock_guard lock(bulbMutex());
        if (!IsShootingTimerRunning(kTimerBulbIntervalEnd)) {
            return;
        }
        const auto ready = tickOnSource(service, kHvTROVCapability_DeviceReady, kHvTROVDataType_None, nullptr);
        if (!ready) {
            return;
        }
        if (*ready == kResultNotReadyYet) {
            session.setDeviceReadyTimerCount(polls);
        } else {
            StopShootingTimer(kTimerBulbIntervalEnd);
            StopShootingTimer(kTimerDeviceReady);
        }
        return;
    }
    if (type == kHvTROVShootingType_Bulb) {
        std::lock_guard lock(bulbMutex());
        const auto ready = tickOnSource(service, kHvTROVCapability_DeviceReady, kHvTROVDataType_None, nullptr);
        if (!ready) {
            return;
        }
        const int32_t result = *ready;
        if (result == kResultNotReadyYet) {
            session.setDeviceReadyTimerCount(polls);
        } else {
            StopShootingTimer(kTimerBulbEnd);
            session.setShootingStatus(0);
            tick.machine->SetState(kStateConnected);
            finishOwner(result == 0 ? kResultBulbEnded : result);
            StopShootingTimer(kTimerDeviceReady);
        }
        return;
    }
    const auto ready = tickOnSource(service, kHvTROVCapability_DeviceReady, kHvTROVDataType_None, nullptr);
    if (!ready) {
        return;
    }
    const int32_t result = *ready;
    if (result == kHvTROVResult_Unexpected) {
        session.setDeviceReadyTimerCount(polls);
    } else if (result == 0 || result == kHvTROVResult_NotSupported) {
        if (type != kHvTROVShootingType_Single && type != kHvTROVShootingType_Continuous) {
            finishOwner(result);
        }
        session.setShootingStatus(0);
        StopShootingTimer(kTimerDeviceReady);
    } else {
        session.setShootingStatus(ShootingStatusFromResult(result));
        session.setDeviceReadyTimerCount(polls);
    }
}

using TimerHandler = void (*)(const TimerTick& tick);
const std::pair<uint32_t, TimerHandler> kTimerHandlers[] = {
    {kTimerInterval, &intervalTick},          {kTimerSelfTimer, &selfTimerTick},
    {kTimerBulbEnd, &bulbEndTick},            {kTimerDeviceReady, &deviceReadyTick},
    {kTimerBulbInterval, &intervalTick},      {kTimerBulbIntervalEnd, &bulbIntervalEndTick},
};

} // namespace

void TimerProc(uint32_t timerId, int32_t flag)
{
    if (flag == 0) {
        return;
    }
    ComponentRef<CHVControlService> holder(kCidControlService);
    CHVControlService* service = holder.get();
    if (service == nullptr) {
        CSL_FAIL(kFile, "Unable to get instance");
        return;
    }
    for (const auto& [id, handler] : kTimerHandlers) {
        if (id == timerId) {
            handler({timerId, service, service->shootingParam(), service->outputQueue(), service->stateMachine()});
            return;
        }
    }
}

// --- completion procedures ----------------------------------------------------

void CSLayerCompletetionProc(tagHvTROVObject*, uint32_t, uint32_t, uint32_t, void*, uint64_t reference,
                             int32_t result)
{
    ComponentRef<CHVControlService> service(kCidControlService);
    if (service) {
        service->outputQueue()->FinishCompletion(reference, result);
    }
}

void EmptyCompletionProc(tagHvTROVObject*, uint32_t, uint32_t, uint32_t, void*, uint64_t, int32_t) {}

// --- helpers ----------------------------------------------------------------

int32_t AskReadyWhileStillBusy(int32_t result, const std::function<int32_t()>& askReady)
{
    // Bounded where the camera would be asked without end: one that stays
    // busy ends the wait after ten seconds, however fast it answers.
    constexpr auto kLimit = std::chrono::seconds(10);
    const auto started = std::chrono::steady_clock::now();
    while (result == kResultStillBusy && std::chrono::steady_clock::now() - started < kLimit) {
        result = askReady();
        CSL_INFO_V(kFile, " kHVCSAPI_CSLayerInternalShooting DeviceReady = %d", result);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return result;
}

int32_t ShootingStatusFromResult(int32_t result)
{
    switch (result) {
    case 0:
    case 137:
    case 148:
    case 160:
        return 0;
    case 1:
        return 1;
    case 152:
    case kResultNotReadyYet:
    case kResultStillBusy:
        return 2;
    default:
        return 4;
    }
}

uint32_t FindSortedIndex(const uint32_t* sorted, int64_t low, int64_t high, uint32_t value)
{
    while (low <= high) {
        int64_t middle = low + (high - low) / 2;
        if (sorted[middle] == value) {
            return static_cast<uint32_t>(middle);
        }
        if (sorted[middle] < value) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return 0xFFFFFFFFu;
}

bool HasPendingCommands()
{
    ComponentRef<CHVControlService> service(kCidControlService);
    return service && !service->inputQueue()->IsEmpty();
}
