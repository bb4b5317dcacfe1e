#include "CHVInputQueue.h"

#include <algorithm>

#include "CSLConstants.h"

void CHVInputQueue::PushCommand(int32_t callId, const CSCommandRecord& record)
{
    std::lock_guard lock(m_mutex);
    m_entries.emplace_back(callId, record);
}

void CHVInputQueue::PopCommand(int32_t* callId, CSCommandRecord* record)
{
    std::lock_guard lock(m_mutex);
    if (m_entries.empty()) {
        *callId = 0;
        *record = CSCommandRecord{};
        return;
    }
    *callId = m_entries.front().first;
    *record = m_entries.front().second;
    m_entries.pop_front();
}

bool CHVInputQueue::ContainsCommand(int32_t callId)
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [callId](const auto& e) { return e.first == callId; });
}

bool CHVInputQueue::RemoveInternalShootingCommands()
{
    std::lock_guard lock(m_mutex);
    auto before = m_entries.size();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const auto& e) { return e.first == csl::kHVCSAPI_CSLayerInternalShooting; }),
                    m_entries.end());
    return m_entries.size() != before;
}

bool CHVInputQueue::IsEmpty()
{
    std::lock_guard lock(m_mutex);
    return m_entries.empty();
}
