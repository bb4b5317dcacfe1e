#pragma once
// Calls queued by the client (and internal shooting steps), run one after
// the other by the command-execution thread.
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

#include "CSCommandRecord.h"
#include "IHVRefrenceObj.h"

class CHVQueueManager {
public:
    virtual ~CHVQueueManager() = default;
};

class CHVInputQueue : public CHVQueueManager, public IHVRefrenceObj {
public:
    void PushCommand(int32_t callId, const CSCommandRecord& record);
    // Identifier 0 and an all-zero record when empty.
    void PopCommand(int32_t* callId, CSCommandRecord* record);
    bool ContainsCommand(int32_t callId);
    // Removes every queued internal shooting step; true when one was removed.
    bool RemoveInternalShootingCommands();
    bool IsEmpty();

private:
    std::mutex m_mutex;
    std::deque<std::pair<int32_t, CSCommandRecord>> m_entries;
};
