#include "CHvCommandControl.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "ErrorToResultCode.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvTrovConstants.h"

namespace {

std::atomic<unsigned> g_waitStepMicroseconds{1000};

// Clears the busy flag on every way out.
class BusyGuard {
public:
    explicit BusyGuard(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyGuard() { m_busy = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& m_busy;
};

} // namespace

void CHvCommandControl::setWaitStepMicroseconds(unsigned microseconds)
{
    g_waitStepMicroseconds.store(microseconds);
}

CHvCommandControl::~CHvCommandControl()
{
    for (Pending& p : m_pending) {
        releaseRecord(p);
    }
}

void CHvCommandControl::complete(const Pending& p, int32_t result)
{
    complete(p, p.command, result);
}

void CHvCommandControl::complete(const Pending& p, uint32_t command, int32_t result)
{
    if (p.completion != nullptr) {
        p.completion(p.record, command, p.parameter, p.dataType, p.data, p.reference, result);
    }
}

void CHvCommandControl::releaseRecord(Pending& p)
{
    if (p.capability != nullptr) {
        std::exchange(p.capability, nullptr)->Release();
    }
}

int32_t CHvCommandControl::failureResult()
{
    return FailureToResultCode(m_pErrorSink);
}

bool CHvCommandControl::StartCommand(tagHvTROVObject* record, uint32_t command, uint32_t parameter,
                                     uint32_t dataType, void* data, HvTROVCompletionProc completion,
                                     uint64_t reference, bool* completed)
{
    *completed = true;
    Pending call{record, command, parameter, dataType, data, completion, reference, nullptr, nullptr};
    IHvCapabilityManager* owner = record != nullptr ? static_cast<IHvCapabilityManager*>(record->pObject) : nullptr;

    HvComPtr<IHvUnknown> capability;
    if (command == hv::kCmdEnumChildren) {
        int32_t result = HvCoCreateInstance(0x50F0, hv::kIID_Self, capability.out());
        if (result != hv::kHvOk) {
            m_pErrorSink->SetError(result == hv::kHvOutOfMemory ? hv::kErrOutOfMemory : hv::kErrUnexpected, 0x100BE,
                                   0);
            complete(call, failureResult());
            return false;
        }
        auto parent = hvQuery<IHvParent>(capability.get(), hv::kIID_Parent);
        if (!parent) {
            m_pErrorSink->SetError(hv::kErrUnexpected, 0x100C9, 0);
            complete(call, failureResult());
            return false;
        }
        parent->SetParent(owner);
    } else {
        IHvUnknown* found = owner != nullptr ? owner->FindCapability(parameter) : nullptr;
        if (found == nullptr) {
            m_pErrorSink->SetError(hv::kErrNotSupported, 0x100D5, 0);
            complete(call, failureResult());
            return false;
        }
        found->AddRef();
        capability = HvComPtr<IHvUnknown>::adopt(found);
    }
    auto cap = hvQuery<IHvCapability>(capability.get(), hv::kIID_Capability);
    if (!cap) {
        m_pErrorSink->SetError(hv::kErrUnexpected, 0x100E2, 0);
        complete(call, failureResult());
        return false;
    }
    IHvUnknown* task = nullptr;
    int32_t outcome = cap->Operation(command, dataType, data, &task);
    if (outcome == hv::kOpDone) {
        complete(call, hv::kResOk);
        return true;
    }
    if (outcome == hv::kOpFailed) {
        m_pErrorSink->CopyError(cap.get());
        complete(call, failureResult());
        return false;
    }
    if (outcome != hv::kOpRunning) {
        m_pErrorSink->SetError(hv::kErrUnexpected, 0x100FD, 0);
        complete(call, failureResult());
        return false;
    }
    if (completion == nullptr) {
        return waitForTask(cap.get(), task);
    }
    if (m_bBusy) {
        // The queue is being walked: the refusal is the answer. The task is
        // stopped, so that nothing runs on that no one will complete.
        cap->AbortTask(task);
        m_pErrorSink->SetError(hv::kErrUnexpected, 0x10148, 0);
        return false;
    }
    BusyGuard busy(m_bBusy);
    call.capability = cap.detach();
    call.task = task;
    m_pending.push_back(call);
    *completed = false;
    return true;
}

bool CHvCommandControl::waitForTask(IHvCapability* capability, IHvUnknown* task)
{
    for (;;) {
        uint32_t progress = capability->GetTaskProgress(task);
        if (progress == 2) {
            m_pErrorSink->CopyError(capability);
            return false;
        }
        if (progress != 0) {
            return true;
        }
        HvComPtr<IHvMainObjectMediator> mediator;
        if (HvCoCreateInstance(0x82FF, hv::kIID_MainObjectMediator, mediator.out()) != hv::kHvOk) {
            m_pErrorSink->SetError(hv::kErrUnexpected, 0x1010E, 0);
            return false;
        }
        auto ids = hvQuery<IHvIDControl>(m_pOuter, hv::kIID_IDControl);
        if (!ids) {
            m_pErrorSink->SetError(hv::kErrUnexpected, 0x10114, 0);
            return false;
        }
        auto objectMediator = hvQuery<IHvObjectMediator>(
            mediator->GetErrorFacade(static_cast<int32_t>(ids->GetModuleKey())), hv::kIID_ObjectMediator);
        if (!objectMediator) {
            m_pErrorSink->SetError(hv::kErrUnexpected, 0x1011D, 0);
            return false;
        }
        IHvChildManager* moduleChildren = objectMediator->GetChildManager();
        if (moduleChildren == nullptr) {
            m_pErrorSink->SetError(hv::kErrUnexpected, 0x10126, 0);
            return false;
        }
        if (!serviceObject(moduleChildren)) {
            return false;
        }
        auto module = hvQuery<IHvAsyncHandler>(moduleChildren, hv::kIID_AsyncHandler);
        if (!module) {
            m_pErrorSink->SetError(hv::kErrUnexpected, 0x10131, 0);
            return false;
        }
        bool idle = true;
        if (!module->AsyncWork(&idle)) {
            m_pErrorSink->CopyError(module.get());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(g_waitStepMicroseconds.load()));
    }
}

bool CHvCommandControl::serviceObject(IHvUnknown* object)
{
    auto children = hvQuery<IHvChildManager>(object, hv::kIID_ChildManager);
    if (!children) {
        return true;
    }
    auto iterator = HvComPtr<IHvIDIterator>::adopt(children->NewIDMapIterator());
    if (!iterator) {
        m_pErrorSink->SetError(hv::kErrOutOfMemory, 0x10218, 0);
        return false;
    }
    std::vector<uint32_t> ids;
    for (iterator->First(); !iterator->IsDone(); iterator->Next()) {
        ids.push_back(iterator->GetID());
    }
    for (uint32_t id : ids) {
        IHvUnknown* child = children->FindOpenChild(id);
        if (child == nullptr) {
            continue;
        }
        auto handler = hvQuery<IHvAsyncHandler>(child, hv::kIID_AsyncHandler);
        if (!handler) {
            m_pErrorSink->SetError(hv::kErrUnexpected, 0x10223, 0);
            return false;
        }
        if (!serviceObject(child)) {
            return false;
        }
        bool idle = true;
        if (!handler->AsyncWork(&idle)) {
            m_pErrorSink->CopyError(handler.get());
            return false;
        }
    }
    return true;
}

bool CHvCommandControl::ProcessPending(bool* idle)
{
    if (m_pending.empty()) {
        return true;
    }
    if (m_bBusy) {
        *idle = false;
        return true;
    }
    BusyGuard busy(m_bBusy);
    auto it = m_pending.begin();
    while (it != m_pending.end()) {
        if (it->capability == nullptr) {
            // A mark completes once everything before it has.
            if (it == m_pending.begin()) {
                Pending mark = *it;
                it = m_pending.erase(it);
                complete(mark, hv::kResOk);
                continue;
            }
            ++it;
            continue;
        }
        uint32_t progress = it->capability->GetTaskProgress(it->task);
        if (progress == 0) {
            ++it;
            continue;
        }
        Pending done = *it;
        bool wasOldest = it == m_pending.begin();
        it = m_pending.erase(it);
        if (progress == 1) {
            bool markFollows = wasOldest && it != m_pending.end() && it->capability == nullptr;
            Pending mark{};
            if (markFollows) {
                mark = *it;
                it = m_pending.erase(it);
            }
            if (m_pending.empty()) {
                m_bBusy = false; // a completion may queue the next command
            }
            complete(done, hv::kResOk);
            if (markFollows) {
                complete(mark, hv::kResOk);
            }
            releaseRecord(done);
            continue;
        }
        if (progress == 2) {
            m_pErrorSink->CopyError(done.capability);
        } else {
            m_pErrorSink->SetError(hv::kErrUnexpected, 0x101AB, 0);
        }
        complete(done, failureResult());
        releaseRecord(done);
        if (!m_pending.empty()) {
            *idle = false;
        }
        return false;
    }
    if (!m_pending.empty()) {
        *idle = false;
    }
    return true;
}

bool CHvCommandControl::AddMark(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType,
                                void* data, HvTROVCompletionProc completion, uint64_t reference)
{
    m_pending.push_back(Pending{record, command, parameter, dataType, data, completion, reference, nullptr, nullptr});
    return true;
}

bool CHvCommandControl::AbortAll()
{
    if (m_bBusy) {
        m_pErrorSink->SetError(hv::kErrUnexpected, 0x101D3, 0);
        return false;
    }
    BusyGuard busy(m_bBusy);
    while (!m_pending.empty()) {
        Pending p = m_pending.front();
        m_pending.pop_front();
        if (p.capability != nullptr) {
            p.capability->AbortTask(p.task);
        }
        complete(p, hv::kResAborted);
        releaseRecord(p);
    }
    return true;
}

bool CHvCommandControl::AbortToMark()
{
    if (m_bBusy) {
        m_pErrorSink->SetError(hv::kErrUnexpected, 0x101F2, 0);
        return false;
    }
    BusyGuard busy(m_bBusy);
    while (!m_pending.empty()) {
        Pending p = m_pending.front();
        m_pending.pop_front();
        if (p.capability == nullptr) {
            complete(p, hv::kCmdMark, hv::kResAborted);
            break;
        }
        p.capability->AbortTask(p.task);
        complete(p, hv::kResAborted);
        releaseRecord(p);
    }
    return true;
}
