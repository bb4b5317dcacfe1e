#pragma once
// The worker threads of the layer: started once per period, asked to stop by
// a flag and a wake-up, and joined within a bound. Never cancelled: a thread
// that does not leave within the bound is left to finish on its own and
// logged.
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <sched.h>
#include <thread>

// True on one of the layer's own threads (command, response, prefetch).
bool onLayerThread();

class IHVThread {
public:
    virtual ~IHVThread();

    // Starts the body unless it is running; false when no thread could be made.
    bool Start();
    // Clears the running flag, wakes the body and joins it within the bound;
    // true when a running thread was stopped.
    bool Stop();
    // Asks the body to leave without waiting for it (a caller that holds a
    // lock the body may need); the next Start or Stop joins it.
    void RequestStop();
    bool IsRunning() const { return m_running.load(); }
    bool IsThreadCreated() const { return m_thread.joinable(); }
    bool HasExited() const { return m_exited.load(); }
    // The last scheduling request's outcome (for tests and the log).
    bool realtimeGranted() const { return m_realtimeGranted.load(); }

protected:
    // The body: runs while keepRunning(); returns when asked to stop.
    virtual void Run() = 0;
    // For the body: false once it is asked to stop, and for a body that a
    // stop gave up on once a new one has started in its place.
    bool keepRunning() const;
    // Wakes a body that waits on a condition.
    virtual void Wake() {}
    // SCHED_RR or SCHED_FIFO.
    virtual int schedulingPolicy() const { return SCHED_FIFO; }
    virtual uint32_t stopBoundMs() const;
    // Called when a stop finds the body running, before it waits.
    virtual void stopping() {}
    virtual const char* threadName() const = 0;

    std::atomic<bool> m_running{false};

private:
    void body(uint64_t generation, const std::shared_future<void>& scheduled,
              const std::shared_ptr<std::atomic<uint64_t>>& latest);
    // Joins the thread once its body has left, or gives up on it after the
    // stop bound (the body then leaves by itself); under m_controlMutex.
    void joinWithinBound();

    // Start and Stop may come from several threads (client, command thread).
    std::mutex m_controlMutex;
    std::thread m_thread;
    std::atomic<bool> m_exited{true};
    std::atomic<std::thread::id> m_bodyId{};
    std::atomic<bool> m_realtimeGranted{false};
    // Counts the bodies started; the flags belong to the latest one only. A
    // body left behind by a stop may return after this object is gone, so
    // the count is shared with the bodies.
    std::shared_ptr<std::atomic<uint64_t>> m_generation = std::make_shared<std::atomic<uint64_t>>(0);
};
