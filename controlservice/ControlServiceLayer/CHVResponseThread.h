#pragma once
// The two threads that hand results back to the client: completions of
// queued calls (response thread) and module events (response sub-thread),
// each with no lock of the layer held while the client's procedure runs.
#include "CHVObjectProcs.h"
#include "CHVOutputQueue.h"
#include "CHVStateMachine.h"
#include "CHVTROVInterface.h"
#include "ComponentRegistry.h"
#include "IHVRefrenceObj.h"
#include "IHVThread.h"

class CHVResponseSubThread : public IHVThread, public IHVRefrenceObj {
public:
    ~CHVResponseSubThread() override;
    int32_t Initialize() override;

protected:
    void Run() override;
    void Wake() override;
    const char* threadName() const override { return "CHVResponseSubThread"; }

private:
    ComponentRef<CHVStateMachine> m_stateMachine;
    ComponentRef<CHVOutputQueue> m_queue;
    // The client's event procedure is read from its callback objects.
    ComponentRef<CHVFunProc> m_funProc;
};

class CHVResponseThread : public IHVThread, public IHVRefrenceObj {
public:
    CHVResponseThread();
    ~CHVResponseThread() override;
    int32_t Initialize() override;

protected:
    void Run() override;
    void Wake() override;
    const char* threadName() const override { return "CHVResponseThread"; }

private:
    OwnedComponent<CHVResponseSubThread> m_subThread;
    ComponentRef<CHVOutputQueue> m_queue;
    // Held for as long as completions may release objects through them.
    ComponentRef<CHVTROVInterface> m_interface;
    ComponentRef<IHVRefrenceObj> m_sharedMemory;
    ComponentRef<CHVStateMachine> m_stateMachine;
    ComponentRef<CHVFunProc> m_funProc;
};
