#include "IHVThread.h"

#include <pthread.h>

#include <chrono>
#include <system_error>

#include "CSLSettings.h"
#include "CSLog.h"

namespace {
thread_local bool t_layerThread = false;
thread_local uint64_t t_generation = 0;
} // namespace

bool onLayerThread()
{
    return t_layerThread;
}

IHVThread::~IHVThread()
{
    // Subclasses stop their thread in their own destructor (the body uses
    // their members); this is the last guard.
    if (m_thread.joinable()) {
        m_thread.detach();
    }
}

uint32_t IHVThread::stopBoundMs() const
{
    return csl::settings().threadStopMs;
}

bool IHVThread::Start()
{
    if (m_bodyId.load() == std::this_thread::get_id()) {
        // From its own body (a client procedure that stopped and starts
        // again): the body has not left yet, so it simply goes on.
        m_running = true;
        return true;
    }
    std::lock_guard control(m_controlMutex);
    if (m_running.load()) {
        return true;
    }
    // A body asked to stop earlier may still be leaving; one that does not
    // leave in time does so by itself once the new body has started, and
    // the work queued meanwhile does not wait for it.
    joinWithinBound();
    m_running = true;
    m_exited = false;
    uint64_t generation = ++*m_generation;
    // The body waits for its scheduling, so even its first pass runs at the
    // priority asked for.
    std::promise<void> scheduling;
    std::shared_future<void> scheduled = scheduling.get_future().share();
    try {
        m_thread = std::thread(
            [this, generation, scheduled, latest = m_generation] { body(generation, scheduled, latest); });
    } catch (const std::system_error&) {
        m_running = false;
        m_exited = true;
        CSL_FAIL(cslog::kFileThreads, "thread constructor failed");
        return false;
    }
    m_realtimeGranted = false;
    if (csl::settings().realtime) {
        int policy = schedulingPolicy();
        sched_param parameter{};
        parameter.sched_priority = sched_get_priority_max(policy);
        bool granted = pthread_setschedparam(m_thread.native_handle(), policy, &parameter) == 0;
        m_realtimeGranted = granted;
        cslog::text(csl::kLogLevelInfo, csl::kLogCategoryCommand, cslog::kFileThreads, threadName(), __LINE__,
                    granted ? "pthread_setschedparam success" : "pthread_setschedparam failed");
    }
    scheduling.set_value();
    return true;
}

bool IHVThread::keepRunning() const
{
    return m_running.load() && m_generation->load() == t_generation;
}

void IHVThread::body(uint64_t generation, const std::shared_future<void>& scheduled,
                     const std::shared_ptr<std::atomic<uint64_t>>& latest)
{
    scheduled.wait();
    t_layerThread = true;
    t_generation = generation;
    m_bodyId = std::this_thread::get_id();
    try {
        Run();
    } catch (...) {
        // A body that fails leaves the thread restartable instead of dead.
        CSL_FAIL(cslog::kFileThreads, "thread body ended by an exception");
    }
    // A body that a stop gave up on leaves its successor's flags alone, and
    // does not touch this object at all: it may be gone by now.
    if (latest->load() == generation) {
        m_running = false;
        m_bodyId = std::thread::id{};
        m_exited = true;
    }
}

void IHVThread::RequestStop()
{
    m_running = false;
    Wake();
}

bool IHVThread::Stop()
{
    if (m_bodyId.load() == std::this_thread::get_id()) {
        // Asked from its own body (a client procedure): the body leaves by
        // itself once the procedure returns.
        bool wasRunning = m_running.exchange(false);
        Wake();
        return wasRunning;
    }
    std::lock_guard control(m_controlMutex);
    bool wasRunning = m_running.exchange(false);
    if (wasRunning) {
        stopping();
    }
    Wake();
    joinWithinBound();
    return wasRunning;
}

void IHVThread::joinWithinBound()
{
    if (!m_thread.joinable()) {
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(stopBoundMs());
    while (!m_exited.load() && std::chrono::steady_clock::now() < deadline) {
        Wake();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (m_exited.load()) {
        m_thread.join();
    } else {
        cslog::text(csl::kLogLevelError, csl::kLogCategoryCommand, cslog::kFileThreads, threadName(), __LINE__,
                    "thread did not stop in time; left to finish");
        // The flags are no longer the left body's, also when no body follows.
        ++*m_generation;
        m_bodyId = std::thread::id{};
        m_thread.detach();
    }
}
