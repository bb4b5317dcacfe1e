#pragma once
// What goes back to the client asynchronously: completions of queued calls
// and module events, each list emptied by its own response thread. A
// completion may be pushed pending (result 1) and finished later through its
// handle, a sequence number that no later entry reuses.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>

#include "CSCommandRecord.h"
#include "IHVRefrenceObj.h"
#include "CHVInputQueue.h"

using CompletionHandle = uint64_t;

class CHVOutputQueue : public CHVQueueManager, public IHVRefrenceObj {
public:
    CompletionHandle PushCompletion(int32_t callId, const CSCommandRecord& record);
    // Gives a still-queued entry its result; an unknown or popped handle
    // changes nothing.
    void FinishCompletion(CompletionHandle handle, int32_t result);
    void FailPendingCompletions(int32_t result);
    // The first entry that is not pending; identifier 0 when none.
    void PopCompletion(int32_t* callId, CSCommandRecord* record);
    bool HasPendingCompletion(CompletionHandle handle);

    void PushEvent(int32_t eventId, uint64_t datum);
    void PopEvent(int32_t* eventId, uint64_t* datum);
    // Drops queued capability-change events (4, 6, 267), freeing their records.
    void RemoveAllCapEvents();

    // Block until the list may have something, the thread is asked to stop
    // (SignalX) or the bound runs out.
    void WaitCompletion(std::chrono::milliseconds bound);
    void WaitEvent(std::chrono::milliseconds bound);
    void SignalCompletion();
    void SignalEvent();

    size_t completionCount();
    size_t eventCount();
    // How many event signals were given so far.
    uint64_t eventSignals();

private:
    struct Completion {
        CompletionHandle handle;
        int32_t callId;
        CSCommandRecord record;
    };
    struct Event {
        int32_t id;
        uint64_t datum;
    };

    std::mutex m_completionMutex;
    std::condition_variable m_completionSignal;
    std::list<Completion> m_completions;
    CompletionHandle m_nextHandle = 1;
    uint64_t m_completionWakeups = 0;

    std::mutex m_eventMutex;
    std::condition_variable m_eventSignal;
    std::list<Event> m_events;
    uint64_t m_eventWakeups = 0;
};
