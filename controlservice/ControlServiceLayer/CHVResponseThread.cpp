/*
 * Hands queued results to the client from two threads: the sub-thread passes on module events, the
 * main one completions of queued calls. CHVResponseThread::Initialize brings the sub-thread up
 * first, then holds its own components and starts itself last. Each loop pops one entry, and an id
 * of 0 means there was none, so the loop waits for a signal or for the time limit and then checks
 * again whether to stop.
 */
#include "CHVResponseThread.h"

#include <chrono>
#include <cstdlib>

#include "CHVControlService.h"
#include "CHVObjectProcs.h"
#include "CHVOutputQueue.h"
#include "CSLConstants.h"
#include "CSLog.h"
#include "ComponentRegistry.h"

using namespace csl;

namespace {

// Limits one idle wait, so an idle loop gets back to keepRunning() after about 200 ms even when no
// signal comes.
constexpr auto kWaitBound = std::chrono::milliseconds(200);
constexpr const char* kFile = cslog::kFileThreads;

// Holds an existing component once; false when it is missing.
template <class T>
bool holdExisting(ComponentRef<T>& ref, uint32_t componentId)
{
    // A reference that is already held is kept, so a repeated Initialize does not hold the
    // component again.
    return ref || ref.hold(componentId);
}

} // namespace

CHVResponseSubThread::~CHVResponseSubThread()
{
    // The thread has to end while the members still exist, because Run uses m_queue and m_funProc
    // without checking the references.
    Stop();
}

int32_t CHVResponseSubThread::Initialize()
{
    if (!holdExisting(m_stateMachine, kCidStateMachine)) {
        cslog::text(kLogLevelError, kLogCategoryCommand, kFile, __func__, __LINE__, "CHVResponseSubThread");
        return 1;
    }
    if (!holdExisting(m_queue, kCidOutputQueue)) {
        CSL_FAIL(kFile, "CHVResponseSubThread:Unable to create instance OutputQueue");
        return 1;
    }
    if (!holdExisting(m_funProc, kCidFunProc)) {
        CSL_FAIL(kFile, "CHVResponseSubThread:Unable to create instance funcproc");
        return 1;
    }
    // Started last, so Run finds all three references held.
    Start();
    return 0;
}

void CHVResponseSubThread::Wake()
{
    // Missing when Initialize failed before it held the queue.
    if (m_queue) {
        m_queue->SignalEvent();
    }
}

void CHVResponseSubThread::Run()
{
    while (keepRunning()) {
        int32_t eventId = 0;
        uint64_t datum = 0;
        m_queue->PopEvent(&eventId, &datum);
        if (eventId == 0) {
            m_queue->WaitEvent(kWaitBound);
            continue;
        }
        CSL_INFO_V(kFile, "%s %d", "Event sent to GUI", eventId);
        CHVObjectGUIProc* gui = m_funProc->gui();
        // Looked up anew for each event, so a changed procedure applies from the next event on.
        // Without one the event is dropped, as it has already left the queue.
        HvTROVEventProc proc = gui != nullptr ? gui->event.get() : nullptr;
        if (proc != nullptr) {
            proc(gui->reference.get(), static_cast<uint32_t>(eventId), datum);
        }
        CSL_INFO_V(kFile, "%s %d", "Control Return to SDK", eventId);
    }
}

CHVResponseThread::CHVResponseThread() : m_subThread(kCidResponseSubThread) {}

CHVResponseThread::~CHVResponseThread()
{
    Stop();
    m_subThread.reset();
}

int32_t CHVResponseThread::Initialize()
{
    if (!m_subThread || m_subThread->Initialize() != 0) {
        CSL_FAIL(kFile, "CHVResponseThread");
        return 1;
    }
    // The conditions are evaluated left to right, so Start() is reached only when every component
    // is held.
    if (!holdExisting(m_queue, kCidOutputQueue) || !holdExisting(m_interface, kCidTROVInterface) ||
        !holdExisting(m_sharedMemory, kCidSharedMemoryAccess) || !holdExisting(m_stateMachine, kCidStateMachine) ||
        !holdExisting(m_funProc, kCidFunProc) || !Start()) {
        CSL_FAIL(kFile, "CHVResponseThread:Unable to create instance");
        return 1;
    }
    return 0;
}

void CHVResponseThread::Wake()
{
    if (m_queue) {
        m_queue->SignalCompletion();
    }
}

void CHVResponseThread::Run()
{
    while (keepRunning()) {
        int32_t callId = 0;
        CSCommandRecord record;
        m_queue->PopCompletion(&callId, &record);
        if (callId == 0) {
            m_queue->WaitCompletion(kWaitBound);
            continue;
        }
        CHVControlService* service = controlService();
        // The object is let go before the client's procedure runs, and also when the client gave
        // no procedure.
        if (record.pObject != nullptr && service != nullptr && service->gateway() != nullptr) {
            service->gateway()->releaseByRecord(record.pObject);
        }
        if (record.pfnClientCompletion != nullptr) {
            record.pfnClientCompletion(reinterpret_cast<void*>(record.ullReference), record.lQueuedFlag);
        }
        // Freed after the client's procedure has returned; free() accepts null.
        std::free(record.pExtra);
        // These two cases free pData here. For other calls it is left alone, so a new call that
        // passes an allocated pData needs its own case.
        if (callId == kCallStartShooting) {
            if (service != nullptr) {
                service->resetShootingModeLockCamera();
            }
            std::free(record.pData);
        } else if (callId == kCallStartOperation && record.ulCapability == kHvTROVCapability_TestFlash) {
            std::free(record.pData);
        }
    }
}
