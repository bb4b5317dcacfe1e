// The pre-read unit: a worker thread reads each new image in camera memory
// (object information, then data in 8 MiB pieces into a ring of four buffers)
// ahead of the device object, which collects it through commands 7 and 8.
//
// Requests are shared between the queue and the worker, so a request that the
// consumer ends is never freed under the worker's feet: the consumer aborts it,
// waits (bounded) until the worker has let go, and only then drops it. Every
// wait has a limit; the worker sleeps on its condition with a timeout and
// leaves when the stop flag is set.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "DcInternal.h"
#include "DcLog.h"

#include "platform/runloop/RunLoop.h"

namespace {

constexpr const char* kUnit = "Dc_PreRead";
constexpr uint32_t kPieceSize = 0x800000;
constexpr size_t kRingSize = 4;
// The worker's records name the controller's normal session, which is always 1.
constexpr uint32_t kSession = 1;

enum State : uint32_t { Failed = 0, Aborted = 1, Queued = 2, Started = 3, ReadingInfo = 4, ReadingData = 5, Complete = 6 };

struct PreReadRequest {
    uint32_t handle = 0;
    std::atomic<uint32_t> state{Queued};
    uint32_t objectSize = 0;
    uint32_t bytesRead = 0;
    uint32_t readIndex = 0;
    uint32_t handedOut = 0;
    std::atomic<bool> abort{false};

    bool complete() const { return state.load() == Complete; }
};

using RequestPtr = std::shared_ptr<PreReadRequest>;

struct PreReadUnit {
    std::recursive_mutex lock;
    std::deque<RequestPtr> queue;
    DcFileInfo current{};
    // Left unfilled: every piece is written by its read before it is copied out,
    // and untouched pages cost a session nothing.
    std::array<std::unique_ptr<uint8_t[]>, kRingSize> ring;
    std::array<std::atomic<uint64_t>, kRingSize> fill{};
    uint32_t writeIndex = 0;
    std::atomic<bool> stop{false};
    std::mutex workerLock;
    std::condition_variable workerWake;
    std::atomic<bool> workerBusy{false};
    RequestPtr working; // the request the worker holds, under lock
    std::thread worker;
    bool running = false;
    // Held through a whole start or stop: a stop that meets another one
    // under way (the command thread's close and the exit's) returns only once
    // the worker is joined, and a start never puts a worker over one still
    // being joined; a joinable worker at the unit's teardown would terminate.
    std::mutex startStop;
};

PreReadUnit g_unit;

std::chrono::milliseconds waitLimit()
{
    long ms = 60000;
    if (const char* value = std::getenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS")) {
        char* end = nullptr;
        const long parsed = std::strtol(value, &end, 10);
        if (end != value && *end == '\0' && parsed > 0)
            ms = parsed;
    }
    // The worker's own transactions are bounded by the driver's limit; the
    // consumer waits for one piece and its information at most twice that.
    return std::chrono::milliseconds(2 * ms);
}

void wakeWorker()
{
    std::lock_guard lock(g_unit.workerLock);
    g_unit.workerWake.notify_all();
}

// One slice of a consumer's wait: the main run loop turns for 1 ms on its own
// thread; elsewhere the caller sleeps for that long.
void waitSlice()
{
    if (platform::RunLoop::isMainThread())
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(1), false);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

template <class Done>
bool waitUntil(Done done)
{
    const auto until = std::chrono::steady_clock::now() + waitLimit();
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        if (!g_unit.workerBusy.load())
            wakeWorker();
        waitSlice();
    }
    return true;
}

RequestPtr head()
{
    std::lock_guard lock(g_unit.lock);
    return g_unit.queue.empty() ? nullptr : g_unit.queue.front();
}

RequestPtr find(uint32_t handle)
{
    std::lock_guard lock(g_unit.lock);
    for (const RequestPtr& r : g_unit.queue)
        if (r->handle == handle)
            return r;
    return nullptr;
}

void endRequest(PreReadRequest& r, State state)
{
    std::lock_guard lock(g_unit.lock);
    r.state.store(state);
    g_unit.writeIndex = 0;
}

void readRequest(const RequestPtr& r)
{
    r->state.store(ReadingInfo);
    DcFileInfo info{};
    info.ulSession = kSession;
    info.ulObjectHandle = r->handle;
    if (!dcSucceeded(CmdGetFileInfo(info))) {
        endRequest(*r, Failed);
        return;
    }
    {
        std::lock_guard lock(g_unit.lock);
        r->objectSize = info.ulObjectSize;
        g_unit.current = info;
        r->state.store(ReadingData);
    }
    while (r->bytesRead < r->objectSize) {
        const uint32_t index = g_unit.writeIndex;
        while (g_unit.fill[index].load() != 0) {
            if (r->abort.load() || g_unit.stop.load()) {
                endRequest(*r, Aborted);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (r->abort.load() || g_unit.stop.load()) {
            endRequest(*r, Aborted);
            return;
        }
        DcGetPicture piece{};
        piece.ulSession = kSession;
        piece.ulObjectHandle = r->handle;
        piece.ulKind = 1;
        piece.ulOffset = r->bytesRead;
        piece.ulSize = std::min(kPieceSize, r->objectSize - r->bytesRead);
        piece.pBuffer = g_unit.ring[index].get();
        if (!dcSucceeded(CmdGetPicture(piece))) {
            endRequest(*r, Failed);
            return;
        }
        std::lock_guard lock(g_unit.lock);
        g_unit.fill[index].store(piece.ulSize);
        r->bytesRead += piece.ulSize;
        g_unit.writeIndex = (index + 1) % kRingSize;
    }
    std::lock_guard lock(g_unit.lock);
    r->state.store(Complete);
}

void workerBody()
{
    while (!g_unit.stop.load()) {
        RequestPtr r;
        {
            std::lock_guard lock(g_unit.lock);
            if (!g_unit.queue.empty()) {
                const RequestPtr& front = g_unit.queue.front();
                if (front->state.load() == Started)
                    r = front;
            }
            g_unit.working = r;
        }
        if (!r) {
            std::unique_lock lock(g_unit.workerLock);
            g_unit.workerBusy.store(false);
            g_unit.workerWake.wait_for(lock, std::chrono::milliseconds(100));
            g_unit.workerBusy.store(true);
            continue;
        }
        readRequest(r);
        std::lock_guard lock(g_unit.lock);
        g_unit.working.reset();
    }
    g_unit.workerBusy.store(false);
}

bool workerHolds(const RequestPtr& r)
{
    std::lock_guard lock(g_unit.lock);
    return g_unit.working == r;
}

void clearRing()
{
    for (auto& f : g_unit.fill)
        f.store(0);
    g_unit.writeIndex = 0;
}

// Ends the head request: an unfinished one is aborted and the worker let go
// of it before it leaves the queue; its ring pieces go with it.
void endHead(const RequestPtr& r)
{
    if (!r->complete()) {
        r->abort.store(true);
        waitUntil([&] { return !workerHolds(r); });
    }
    std::lock_guard lock(g_unit.lock);
    if (!g_unit.queue.empty() && g_unit.queue.front() == r)
        g_unit.queue.pop_front();
    g_unit.current = {};
    clearRing();
    wakeWorker();
}

DcResult refuse(const char* function, int line, DcResult result)
{
    dclog::error(kUnit, function, line, "DC_ERR_INVALID_PARAM");
    return result;
}

// A process that ends with a session still open stops the worker first, so
// that its thread is joined, never left running into the unit's teardown.
struct StopAtExit {
    ~StopAtExit() { PreReadStop(); }
};
StopAtExit g_stopAtExit;

// Under startStop.
void stopWorker()
{
    {
        std::lock_guard lock(g_unit.lock);
        if (!g_unit.running)
            return;
        g_unit.running = false;
    }
    g_unit.stop.store(true);
    wakeWorker();
    // The worker leaves between pieces; a piece is bounded by the driver's wait.
    if (g_unit.worker.joinable())
        g_unit.worker.join();
    std::lock_guard lock(g_unit.lock);
    g_unit.queue.clear();
    g_unit.working.reset();
    g_unit.current = {};
    clearRing();
    g_unit.stop.store(false);
    for (auto& buffer : g_unit.ring)
        buffer.reset();
}

} // namespace

void PreReadInitialize()
{
    std::lock_guard startStop(g_unit.startStop);
    stopWorker();
    std::lock_guard lock(g_unit.lock);
    g_unit.current = {};
    g_unit.queue.clear();
    try {
        for (auto& buffer : g_unit.ring)
            buffer.reset(new uint8_t[kPieceSize]);
    } catch (const std::bad_alloc&) {
        dclog::error(kUnit, "Initialize", __LINE__, "Memory alloc failed.");
        for (auto& buffer : g_unit.ring)
            buffer.reset();
        return;
    }
    clearRing();
    g_unit.stop.store(false);
    g_unit.workerBusy.store(true);
    g_unit.worker = std::thread(workerBody);
    g_unit.running = true;
}

void PreReadStop()
{
    std::lock_guard startStop(g_unit.startStop);
    stopWorker();
}

bool PreReadRegister(uint32_t handle)
{
    std::lock_guard lock(g_unit.lock);
    if (!g_unit.running)
        return false;
    auto r = std::make_shared<PreReadRequest>();
    r->handle = handle;
    r->state.store(Started);
    g_unit.queue.push_back(r);
    wakeWorker();
    return true;
}

bool PreReadHasHead(bool* complete)
{
    const RequestPtr r = head();
    if (!r)
        return false;
    *complete = r->complete();
    return true;
}

bool PreReadHeadComplete(bool* handedOutDiffers, uint32_t* handle)
{
    // Waited for, not tried: a loss met while the worker or a hand-over holds
    // the unit must still keep the picture's own events.
    std::lock_guard lock(g_unit.lock);
    if (g_unit.queue.empty())
        return false;
    const RequestPtr& r = g_unit.queue.front();
    if (!r->complete())
        return false;
    *handedOutDiffers = r->handedOut != r->objectSize;
    *handle = r->handle;
    return true;
}

DcResult TransferFileInfo(DcFileInfo& info)
{
    const RequestPtr r = find(info.ulObjectHandle);
    if (!r)
        return refuse("TransferFileInfo", __LINE__, 0x02F802ABu);
    // The device object takes pictures in the order the camera announced
    // them: asked for a later one, it has let go of those ahead of it
    // untaken. They leave the queue (the camera keeps its copies), or
    // they would hold back every later picture.
    RequestPtr ahead = head();
    for (; ahead && ahead != r; ahead = head())
        endHead(ahead);
    if (ahead != r)
        return refuse("TransferFileInfo", __LINE__, 0x02F802ABu);
    const bool settled = waitUntil([&] {
        const uint32_t s = r->state.load();
        return s != Queued && s != Started && s != ReadingInfo;
    });
    const uint32_t state = r->state.load();
    if (state == Aborted) {
        dclog::error(kUnit, "TransferFileInfo", __LINE__, "DC_ERR_INVALID_STATUS");
        return 0x0BF802D4u;
    }
    if (state == Failed || !settled) {
        dclog::error(kUnit, "TransferFileInfo", __LINE__, "DC_ERR_NO_DEVICE");
        return 0x05F802CFu;
    }
    std::lock_guard lock(g_unit.lock);
    const uint32_t session = info.ulSession;
    info = g_unit.current;
    info.ulSession = session;
    return 0;
}

DcResult TransferImage(DcGetPicture& picture)
{
    const RequestPtr r = head();
    if (!r || r->handle != picture.ulObjectHandle)
        return refuse("TransferImage", __LINE__, 0x02F80370u);
    const bool filled = waitUntil([&] { return r->state.load() <= Aborted || g_unit.fill[r->readIndex].load() != 0; });
    const uint32_t state = r->state.load();
    if (state == Aborted) {
        dclog::error(kUnit, "TransferImage", __LINE__, "DC_ERR_INVALID_STATUS");
        return 0x0BF803A0u;
    }
    if (state == Failed || !filled) {
        dclog::error(kUnit, "TransferImage", __LINE__, "DC_ERR_NO_DEVICE");
        return 0x05F8039Bu;
    }
    std::lock_guard lock(g_unit.lock);
    const uint32_t index = r->readIndex;
    const uint64_t count = g_unit.fill[index].load();
    // Never more than the caller's buffer holds.
    if (picture.pBuffer == nullptr || count > picture.ulSize)
        return refuse("TransferImage", __LINE__, 0x02F80371u);
    std::memcpy(picture.pBuffer, g_unit.ring[index].get(), count);
    r->handedOut += static_cast<uint32_t>(count);
    g_unit.fill[index].store(0);
    r->readIndex = (index + 1) % kRingSize;
    return 0;
}

DcResult AbortPreRead(uint32_t handle)
{
    const RequestPtr r = find(handle);
    if (!r)
        return refuse("AbortPreRead", __LINE__, 0x02F8020Fu);
    if (!r->abort.exchange(true) && r->state.load() > Started)
        waitUntil([&] {
            const uint32_t s = r->state.load();
            return s == Failed || s == Aborted || s == Complete;
        });
    return 0;
}

DcResult NextPreRead(uint32_t handle)
{
    const RequestPtr r = head();
    if (!r || r->handle != handle)
        return refuse("NextPreRead", __LINE__, 0x02F80261u);
    for (int i = 0; i < 102 && !r->complete(); ++i) {
        dclog::text(dclog::kInfo, dclog::kCatSession, kUnit, "NextPreRead", __LINE__, "bPreReadComplete is false");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    endHead(r);
    return 0;
}

bool PreReadTake(bool firstCall, PreReadRequestCopy& copy)
{
    const uint32_t handle = copy.handle;
    const RequestPtr r = find(handle);
    if (!r) {
        copy = PreReadRequestCopy{};
        copy.handle = handle;
        return !firstCall;
    }
    bool answer = false;
    if (r->complete())
        answer = false;
    else if (r->abort.load())
        answer = true;
    else {
        AbortPreRead(handle);
        answer = !r->complete();
    }
    // Every queued request is started as it is queued.
    copy.started = true;
    {
        std::lock_guard lock(g_unit.lock);
        copy.objectSize = r->objectSize;
    }
    if (head() == r) {
        NextPreRead(handle);
    } else {
        std::lock_guard lock(g_unit.lock);
        for (auto it = g_unit.queue.begin(); it != g_unit.queue.end(); ++it) {
            if (*it == r) {
                g_unit.queue.erase(it);
                break;
            }
        }
    }
    return answer;
}
