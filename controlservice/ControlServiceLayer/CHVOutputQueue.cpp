#include "CHVOutputQueue.h"

#include <chrono>
#include <thread>

#include "CHVControlServiceUtility.h"
#include "CSLog.h"
#include "HvTROVSdk.h"

CompletionHandle CHVOutputQueue::PushCompletion(int32_t callId, const CSCommandRecord& record)
{
    CompletionHandle handle = 0;
    {
        std::lock_guard lock(m_completionMutex);
        handle = m_nextHandle++;
        m_completions.push_back({handle, callId, record});
        ++m_completionWakeups;
    }
    m_completionSignal.notify_all();
    return handle;
}

void CHVOutputQueue::FinishCompletion(CompletionHandle handle, int32_t result)
{
    if (handle == 0) {
        return;
    }
    {
        std::lock_guard lock(m_completionMutex);
        for (auto& entry : m_completions) {
            if (entry.handle == handle) {
                entry.record.lQueuedFlag = result;
                break;
            }
        }
        ++m_completionWakeups;
    }
    m_completionSignal.notify_all();
}

void CHVOutputQueue::FailPendingCompletions(int32_t result)
{
    {
        std::lock_guard lock(m_completionMutex);
        for (auto& entry : m_completions) {
            if (entry.record.lQueuedFlag == 1) {
                entry.record.lQueuedFlag = result;
            }
        }
        ++m_completionWakeups;
    }
    m_completionSignal.notify_all();
}

void CHVOutputQueue::PopCompletion(int32_t* callId, CSCommandRecord* record)
{
    std::lock_guard lock(m_completionMutex);
    for (auto it = m_completions.begin(); it != m_completions.end(); ++it) {
        if (it->record.lQueuedFlag != 1) {
            *callId = it->callId;
            *record = it->record;
            m_completions.erase(it);
            return;
        }
    }
    *callId = 0;
    *record = CSCommandRecord{};
}

bool CHVOutputQueue::HasPendingCompletion(CompletionHandle handle)
{
    std::lock_guard lock(m_completionMutex);
    for (const auto& entry : m_completions) {
        if (entry.handle == handle) {
            return entry.record.lQueuedFlag == 1;
        }
    }
    return false;
}

void CHVOutputQueue::PushEvent(int32_t eventId, uint64_t datum)
{
    bool wasEmpty = false;
    {
        std::lock_guard lock(m_eventMutex);
        wasEmpty = m_events.empty();
        m_events.push_back({eventId, datum});
        if (wasEmpty) {
            ++m_eventWakeups;
        }
    }
    // A sub-thread that waits found the list empty under its lock, so only
    // the first push can find it waiting.
    if (wasEmpty) {
        m_eventSignal.notify_all();
    }
}

void CHVOutputQueue::PopEvent(int32_t* eventId, uint64_t* datum)
{
    std::lock_guard lock(m_eventMutex);
    if (m_events.empty()) {
        *eventId = 0;
        *datum = 0;
        return;
    }
    *eventId = m_events.front().id;
    *datum = m_events.front().datum;
    m_events.pop_front();
}

void CHVOutputQueue::RemoveAllCapEvents()
{
    cslog::writer("%d %d %s %s %d Start", csl::kLogLevelInfo, csl::kLogCategoryInfo, cslog::kFileThreads, __func__,
                  __LINE__);
    std::unique_lock lock(m_eventMutex);
    for (auto it = m_events.begin(); it != m_events.end();) {
        if (it->id == static_cast<int32_t>(kHvTROVEvent_CapChange) ||
            it->id == static_cast<int32_t>(kHvTROVEvent_CapChangeOperationOnly)) {
            if (it->datum != 0) {
                auto* info = reinterpret_cast<tagHvTROVCapInfo*>(it->datum);
                const tagHvTROVCapInfo copy = *info;
                auto logEntry = [&copy](const char* format) {
                    cslog::writer(format, csl::kLogLevelInfo, csl::kLogCategoryInfo, cslog::kFileThreads,
                                  "RemoveAllCapEvents", __LINE__, "CapInfo Changed >> ", copy.ulID,
                                  copy.szDescription, copy.ulOperations);
                };
                logEntry("%d %d %s %s %d %s Event deleted id = %d, Des = %s, uloperations = %d");
                mem_free(info);
                logEntry("%d %d %s %s %d %s Event delete success id = %d, Des = %s, uloperations = %d");
            }
            it = m_events.erase(it);
        } else if (it->id == static_cast<int32_t>(kHvTROVEvent_CapChangeValueOnly)) {
            cslog::writer("%d %d %s %s %d Event deleted id = %d", csl::kLogLevelInfo, csl::kLogCategoryInfo,
                          cslog::kFileThreads, __func__, __LINE__, static_cast<uint32_t>(it->datum));
            it = m_events.erase(it);
        } else {
            ++it;
        }
    }
    const bool othersRemain = !m_events.empty();
    lock.unlock();
    if (othersRemain) {
        // The response sub-thread gets a moment to deliver what stays.
        SignalEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    cslog::writer("%d %d %s %s %d End", csl::kLogLevelInfo, csl::kLogCategoryInfo, cslog::kFileThreads, __func__,
                  __LINE__);
}

void CHVOutputQueue::WaitCompletion(std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_completionMutex);
    uint64_t seen = m_completionWakeups;
    bool ready = false;
    for (const auto& entry : m_completions) {
        ready = ready || entry.record.lQueuedFlag != 1;
    }
    if (!ready) {
        m_completionSignal.wait_for(lock, bound, [&] { return m_completionWakeups != seen; });
    }
}

void CHVOutputQueue::WaitEvent(std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_eventMutex);
    if (m_events.empty()) {
        uint64_t seen = m_eventWakeups;
        m_eventSignal.wait_for(lock, bound, [&] { return m_eventWakeups != seen; });
    }
}

void CHVOutputQueue::SignalCompletion()
{
    {
        std::lock_guard lock(m_completionMutex);
        ++m_completionWakeups;
    }
    m_completionSignal.notify_all();
}

void CHVOutputQueue::SignalEvent()
{
    {
        std::lock_guard lock(m_eventMutex);
        ++m_eventWakeups;
    }
    m_eventSignal.notify_all();
}

size_t CHVOutputQueue::completionCount()
{
    std::lock_guard lock(m_completionMutex);
    return m_completions.size();
}

size_t CHVOutputQueue::eventCount()
{
    std::lock_guard lock(m_eventMutex);
    return m_events.size();
}

uint64_t CHVOutputQueue::eventSignals()
{
    std::lock_guard lock(m_eventMutex);
    return m_eventWakeups;
}
