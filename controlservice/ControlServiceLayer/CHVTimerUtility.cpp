#include "CHVTimerUtility.h"

#include <pthread.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "CSLSettings.h"
#include "CSLog.h"

namespace {

constexpr const char* kFile = "controlservice/ControlServiceLayer/CHVTimerUtility";

// The procedure calls in progress, of every timer: their threads are
// detached, so whoever frees what they use waits for them here.
struct Calls {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

Calls& calls()
{
    static Calls instance;
    return instance;
}

thread_local bool tInCall = false;

} // namespace

CHVTimer::~CHVTimer()
{
    if (m_thread.joinable()) {
        m_thread.detach();
    }
}

uint64_t CHVTimerUtility::firstDelayMs(uint32_t startMs, uint32_t intervalMs)
{
    return startMs <= kShortWaitMs ? startMs : uint64_t{startMs} + intervalMs;
}

uint64_t CHVTimerUtility::repeatDelayMs(uint32_t startMs, uint32_t intervalMs)
{
    return intervalMs <= kShortWaitMs ? intervalMs : uint64_t{startMs} + intervalMs;
}

bool CHVTimerUtility::StartTimer(const std::shared_ptr<CHVTimer>& timer, uint32_t timerId, uint32_t startMs,
                                 uint32_t intervalMs, TimerProcedure procedure)
{
    if (!timer || procedure == nullptr || intervalMs > kMaxIntervalMs) {
        return false;
    }
    timer->m_running = true;
    timer->m_exitSignalled = false;
    // The thread keeps the timer alive while it runs.
    std::shared_ptr<CHVTimer> self = timer;
    try {
        timer->m_thread = std::thread([self, timerId, startMs, intervalMs, procedure] {
            cslog::writer("%d %d %s %s %d StartTimer ulStartTime = %d, ulTmrId = %d,ulInterval = %d ",
                          csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, "operator()", __LINE__, startMs, timerId,
                          intervalMs);
            auto next = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(firstDelayMs(startMs, intervalMs));
            std::unique_lock lock(self->m_mutex);
            while (!self->m_exitSignalled) {
                if (self->m_signal.wait_until(lock, next, [&] { return self->m_exitSignalled; })) {
                    // A stop in the last short stretch before a tick is told in
                    // that tick's place; earlier it only ends the wait.
                    if (next - std::chrono::steady_clock::now() <= std::chrono::milliseconds(kShortWaitMs)) {
                        cslog::writer("%d %d %s %s %d bExitSignal = true ulTmrId = %d", csl::kLogLevelInfo,
                                      csl::kLogCategoryInfo, kFile, "operator()", __LINE__, timerId);
                    }
                    break;
                }
                // Each call runs on a short thread of its own, so a slow
                // procedure never delays the next tick. It is counted and
                // started under the timer's lock, so once a stop returns
                // every call begun is counted.
                {
                    std::lock_guard counted(calls().mutex);
                    ++calls().running;
                }
                try {
                    std::thread([procedure, timerId] {
                        tInCall = true;
                        cslog::writer("%d %d %s %s %d pTimerProc called ulTmrId = %d", csl::kLogLevelInfo,
                                      csl::kLogCategoryInfo, kFile, "operator()", __LINE__, timerId);
                        procedure(timerId, 1);
                        std::lock_guard done(calls().mutex);
                        --calls().running;
                        calls().ended.notify_all();
                    }).detach();
                } catch (const std::system_error&) {
                    std::lock_guard counted(calls().mutex);
                    --calls().running;
                    CSL_FAIL(kFile, "thread constructor failed");
                }
                if (intervalMs == 0) {
                    self->m_exitSignalled = true;
                    cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, "operator()", __LINE__,
                                "exitSignal.set_value");
                    break;
                }
                // Ticks keep their period from the tick's due time, not
                // from the end of the procedure.
                next += std::chrono::milliseconds(repeatDelayMs(startMs, intervalMs));
                auto now = std::chrono::steady_clock::now();
                if (next < now) {
                    next = now;
                }
            }
            self->m_running = false;
        });
    } catch (const std::system_error&) {
        timer->m_running = false;
        CSL_FAIL(kFile, "thread constructor failed");
        return false;
    }
    if (csl::settings().realtime) {
        sched_param parameter{};
        parameter.sched_priority = sched_get_priority_max(SCHED_RR);
        bool granted = pthread_setschedparam(timer->m_thread.native_handle(), SCHED_RR, &parameter) == 0;
        cslog::text(csl::kLogLevelInfo, csl::kLogCategoryCommand, kFile, "setScheduling", __LINE__,
                    granted ? "pthread_setschedparam success" : "pthread_setschedparam failed");
    }
    return true;
}

bool CHVTimerUtility::StopTimer(const std::shared_ptr<CHVTimer>& timer, bool wait)
{
    if (!timer) {
        return false;
    }
    bool wasRunning = timer->m_running.load();
    {
        std::lock_guard lock(timer->m_mutex);
        if (!timer->m_exitSignalled) {
            timer->m_exitSignalled = true;
            cslog::text(csl::kLogLevelInfo, csl::kLogCategoryInfo, kFile, "StopTimer", __LINE__,
                        "exitSignal.set_value");
        }
    }
    timer->m_signal.notify_all();
    if (timer->m_thread.joinable()) {
        if (!wait || timer->m_thread.get_id() == std::this_thread::get_id()) {
            // The loop ends after the tick in progress; the thread holds the
            // timer until then.
            timer->m_thread.detach();
        } else {
            timer->m_thread.join();
        }
    }
    return wasRunning;
}

bool CHVTimerUtility::WaitForCalls(std::chrono::milliseconds bound)
{
    const int own = tInCall ? 1 : 0;
    std::unique_lock lock(calls().mutex);
    return calls().ended.wait_for(lock, bound, [own] { return calls().running <= own; });
}
