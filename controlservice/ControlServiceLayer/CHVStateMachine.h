#pragma once
// Which SDK call is allowed in which state, and the two state holders.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "ComponentRegistry.h"
#include "IHVRefrenceObj.h"

class IHVState {
public:
    virtual ~IHVState() = default;
    virtual int32_t GetState() = 0;
    virtual void SetState(int32_t state) = 0;
    virtual void Reset() = 0;
    virtual int32_t Reserved() { return 0; }
};

// A state value behind its own mutex.
class CHVStateHolder : public IHVRefrenceObj, public IHVState {
public:
    int32_t GetState() override { return m_state.load(); }
    void SetState(int32_t state) override
    {
        std::lock_guard lock(m_mutex);
        m_state.store(adjusted(state, m_state.load()));
    }
    void Reset() override { m_state.store(0); }

protected:
    virtual int32_t adjusted(int32_t requested, int32_t /*current*/) { return requested; }

private:
    std::mutex m_mutex;
    std::atomic<int32_t> m_state{0};
};

// The current state: entering 3 while recording (5) gives 7, leaving to 2
// while in 7 gives 5.
class CHVStateInfo : public CHVStateHolder {
protected:
    int32_t adjusted(int32_t requested, int32_t current) override;
};

class CHVPrevStateInfo : public CHVStateHolder {};

class CHVStateMachine : public IHVRefrenceObj {
public:
    CHVStateMachine();
    ~CHVStateMachine() override;

    bool IsCallAllowed(int32_t callId);
    // Keeps the current state as the previous one, then moves.
    void SetState(int32_t state);
    int32_t GetState();
    int32_t GetPrevState();
    // Moves without the previous-state copy.
    void SetCurrentStateOnly(int32_t state);

private:
    std::mutex m_mutex;
    OwnedComponent<CHVStateInfo> m_current;
    OwnedComponent<CHVPrevStateInfo> m_previous;
};

// The current state machine's state, or 0 when there is none.
int32_t currentCSLState();
// Moves the state machine when it exists.
void setCSLState(int32_t state);
// True when the state machine exists and allows the call.
bool isCSLCallAllowed(int32_t callId);
