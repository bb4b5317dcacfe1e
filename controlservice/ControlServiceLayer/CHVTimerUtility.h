#pragma once
// One timer: a thread that waits for its start time, then calls a procedure
// once (interval 0) or periodically until it is stopped. Each call runs on a
// short thread of its own, so a slow procedure never delays the next tick;
// stopping a timer does not wait for its calls, WaitForCalls does.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

using TimerProcedure = void (*)(uint32_t timerId, int32_t flag);

class CHVTimer : public std::enable_shared_from_this<CHVTimer> {
public:
    ~CHVTimer();
    bool isRunning() const { return m_running.load(); }

private:
    friend class CHVTimerUtility;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    bool m_exitSignalled = false;
    std::atomic<bool> m_running{false};
};

class CHVTimerUtility {
public:
    static constexpr uint32_t kMaxIntervalMs = 363600000;
    // Starts and intervals up to this many milliseconds are short.
    static constexpr uint32_t kShortWaitMs = 101;

    // The schedule of a timer with start S and interval I: the first call
    // comes S after the start when S is short, else S + I; later calls come
    // every I when I is short, else every S + I. The interval and bulb
    // shootings start with S = 0, so their shots come every I.
    static uint64_t firstDelayMs(uint32_t startMs, uint32_t intervalMs);
    static uint64_t repeatDelayMs(uint32_t startMs, uint32_t intervalMs);

    // False when the interval or first delay is above the limit or no
    // procedure is given.
    static bool StartTimer(const std::shared_ptr<CHVTimer>& timer, uint32_t timerId, uint32_t startMs,
                           uint32_t intervalMs, TimerProcedure procedure);
    // The running flag on entry. No call of the procedure starts after it
    // returns; with `wait` it also returns only once the timer thread has
    // left, without it the thread ends on its own.
    static bool StopTimer(const std::shared_ptr<CHVTimer>& timer, bool wait = true);
    // Waits, at most `bound`, until no call of any timer's procedure runs
    // but the caller's own; false when one still runs at the bound.
    static bool WaitForCalls(std::chrono::milliseconds bound);
};
