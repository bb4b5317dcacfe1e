#include "IHVThread.h"

#include <pthread.h>

#include <chrono>
#include <system_error>

#include "CSLSettings.h"
#include "CSLog.h"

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
    if (m_running.load() || !m_exited.load()) {
        return m_running.load();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_running = true;
    m_exited = false;
    try {
        m_thread = std::thread([this] { body(); });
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
        cslog::text(cslog::kLevelInfo, cslog::kCategoryThread, cslog::kFileThreads, threadName(), __LINE__,
                    granted ? "pthread_setschedparam success" : "pthread_setschedparam failed");
    }
    return true;
}

void IHVThread::body()
{
    try {
        Run();
    } catch (...) {
        // A body that fails leaves the thread restartable instead of dead.
        CSL_FAIL(cslog::kFileThreads, "thread body ended by an exception");
    }
    m_running = false;
    m_exited = true;
}

bool IHVThread::Stop()
{
    bool wasRunning = m_running.exchange(false);
    Wake();
    if (!m_thread.joinable()) {
        return wasRunning;
    }
    if (m_thread.get_id() == std::this_thread::get_id()) {
        // Asked from its own body (a callback): the body leaves by itself.
        return wasRunning;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(stopBoundMs());
    while (!m_exited.load() && std::chrono::steady_clock::now() < deadline) {
        Wake();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (m_exited.load()) {
        m_thread.join();
    } else {
        cslog::text(cslog::kLevelError, cslog::kCategoryThread, cslog::kFileThreads, threadName(), __LINE__,
                    "thread did not stop in time; left to finish");
        m_thread.detach();
    }
    return wasRunning;
}
