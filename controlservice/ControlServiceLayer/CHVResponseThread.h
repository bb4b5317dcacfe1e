#pragma once
// The two threads that hand results back to the client: completions of
// queued calls (response thread) and module events (response sub-thread),
// each with no lock of the layer held while the client's procedure runs.
#include "IHVRefrenceObj.h"
#include "IHVThread.h"

class CHVOutputQueue;

class CHVResponseSubThread : public IHVThread, public IHVRefrenceObj {
public:
    ~CHVResponseSubThread() override;
    int32_t Initialize() override;

protected:
    void Run() override;
    void Wake() override;
    const char* threadName() const override { return "CHVResponseSubThread"; }

private:
    CHVOutputQueue* m_queue = nullptr;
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
    CHVResponseSubThread* m_subThread = nullptr;
    CHVOutputQueue* m_queue = nullptr;
};
