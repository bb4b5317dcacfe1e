#pragma once
// The one worker that runs queued SDK calls, one after the other, and polls
// the camera for events between them.
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdint>

#include "CHVCommandControl.h"
#include "CHVOutputQueue.h"
#include "CHVPrefetchLiveviewThread.h"
#include "CSCommandRecord.h"
#include "ComponentRegistry.h"
#include "IHVRefrenceObj.h"
#include "IHVThread.h"

class CHVControlService;

class CHVCommandExecutionThread : public CHVCommandControl, public IHVThread, public IHVRefrenceObj {
public:
    CHVCommandExecutionThread();
    ~CHVCommandExecutionThread() override;

    // Takes the references and starts the thread; 0 or 1.
    int32_t Initialize() override;
    int32_t GetCurrentCommand() const { return m_currentCall.load(); }
    CHVPrefetchLiveviewThread* prefetchThread() const { return m_prefetch.get(); }

    void processCommand(int32_t callId, CSCommandRecord& record);
    // Resets the connection state after the camera was lost; 0 or 1.
    int32_t ClearDeviceInfo();
    // Starts the thread again when it has ended (queued calls must run) and
    // wakes it for a newly queued call.
    void ensureRunning();
    void Wake() override;
    // While the layer closes the thread stays stopped (the closer stops it):
    // it polls the camera no more, so nothing of the close reaches the
    // client as an event, and no queued call starts it again. False when
    // another close holds it already.
    bool holdForClose();
    // Lets it run again after a close that could not finish.
    void resumeAfterClose();

protected:
    void Run() override;
    int schedulingPolicy() const override { return SCHED_RR; }
    const char* threadName() const override { return "CHVCommandExecutionThread"; }
    void stopping() override;

private:
    void pollOnce(CHVControlService* service);
    // Ends the disconnection of a lost camera that an item in use held up.
    void finishLostDisconnection(CHVControlService* service);
    void complete(CHVControlService* service, int32_t callId, CSCommandRecord& record, int32_t result);
    // Shooting (1014), by shooting type; every release ends in release().
    void shoot(CHVControlService* service, CSCommandRecord& record);
    void shootOnTimer(CHVControlService* service, CSCommandRecord& record);
    void shootUntilCameraEnds(CHVControlService* service, CSCommandRecord& record);
    void shootContinuous(CHVControlService* service, CSCommandRecord& record);
    void shootInReleaseMode(CHVControlService* service, CSCommandRecord& record);
    void release(CHVControlService* service, CSCommandRecord& record, bool firstStage);
    CompletionHandle pushShooting(CHVControlService* service, CSCommandRecord& record, int32_t result);
    void timersAfterRelease(CHVControlService* service, const tagHvTROVShootingParam& param, bool firstStage);
    void cancel(CHVControlService* service, CSCommandRecord& record);
    void internalShooting(CHVControlService* service, CSCommandRecord& record);

    OwnedComponent<CHVPrefetchLiveviewThread> m_prefetch;
    // The components the commands use, held from the start: the shared
    // memory, both queues, the function procedures and the state machine.
    std::array<ComponentRef<IHVRefrenceObj>, 5> m_uses;
    std::atomic<int32_t> m_currentCall{0};
    std::mutex m_wakeMutex;
    std::condition_variable m_wakeSignal;
    bool m_wake = false;
    std::atomic<bool> m_held{false};
    // The lost camera's source is still installed (its disconnection failed).
    bool m_lostSourceLeft = false;
};
