#pragma once
// The worker threads of the layer: started once per period, asked to stop by
// a flag and a wake-up, and joined within a bound. Never cancelled: a thread
// that does not leave within the bound is left to finish on its own and
// logged.
#include <atomic>
#include <cstdint>
#include <functional>
#include <sched.h>
#include <thread>

class IHVThread {
public:
    virtual ~IHVThread();

    // Starts the body unless it is running; false when no thread could be made.
    bool Start();
    // Clears the running flag, wakes the body and joins it within the bound;
    // true when a running thread was stopped.
    bool Stop();
    bool IsRunning() const { return m_running.load(); }
    bool IsThreadCreated() const { return m_thread.joinable(); }
    bool HasExited() const { return m_exited.load(); }
    // The last scheduling request's outcome (for tests and the log).
    bool realtimeGranted() const { return m_realtimeGranted.load(); }

protected:
    // The body: runs while IsRunning(); returns when asked to stop.
    virtual void Run() = 0;
    // Wakes a body that waits on a condition.
    virtual void Wake() {}
    // SCHED_RR or SCHED_FIFO.
    virtual int schedulingPolicy() const { return SCHED_FIFO; }
    virtual uint32_t stopBoundMs() const;
    virtual const char* threadName() const = 0;

    std::atomic<bool> m_running{false};

private:
    void body();

    std::thread m_thread;
    std::atomic<bool> m_exited{true};
    std::atomic<bool> m_realtimeGranted{false};
};
