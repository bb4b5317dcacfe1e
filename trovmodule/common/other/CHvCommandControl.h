#pragma once
// The object's queue of asynchronous capability commands, with completion
// procedures, marks and abort.
#include <list>

#include "HvInterfaces.h"

class CHvCommandControl : public IHvCommandControl {
public:
    CHvCommandControl(IHvUnknown* outer, IHvError* errorSink) : m_pOuter(outer), m_pErrorSink(errorSink) {}
    CHvCommandControl(const CHvCommandControl&) = delete;
    CHvCommandControl& operator=(const CHvCommandControl&) = delete;
    // Discards what is still queued without completing it.
    ~CHvCommandControl() override;

    int32_t QueryInterface(uint32_t iid, void** out) override { return m_pOuter->QueryInterface(iid, out); }
    uint32_t AddRef() override { return m_pOuter->AddRef(); }
    uint32_t Release() override { return m_pOuter->Release(); }

    bool StartCommand(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType, void* data,
                      HvTROVCompletionProc completion, uint64_t reference, bool* completed) override;
    bool ProcessPending(bool* idle) override;
    bool AddMark(tagHvTROVObject* record, uint32_t command, uint32_t parameter, uint32_t dataType, void* data,
                 HvTROVCompletionProc completion, uint64_t reference) override;
    bool AbortAll() override;
    bool AbortToMark() override;

    size_t pendingCount() const { return m_pending.size(); }

    // How long the synchronous wait sleeps between passes (tests shorten it).
    static void setWaitStepMicroseconds(unsigned microseconds);

private:
    struct Pending {
        tagHvTROVObject* record;
        uint32_t command;
        uint32_t parameter;
        uint32_t dataType;
        void* data;
        HvTROVCompletionProc completion;
        uint64_t reference;
        IHvCapability* capability; // counted; null for a mark
        IHvUnknown* task;
    };

    static void complete(const Pending& p, int32_t result);
    static void complete(const Pending& p, uint32_t command, int32_t result);
    static void releaseRecord(Pending& p);
    int32_t failureResult();
    bool waitForTask(IHvCapability* capability, IHvUnknown* task);
    bool serviceObject(IHvUnknown* object);

    IHvUnknown* m_pOuter;
    IHvError* m_pErrorSink;
    bool m_bBusy = false;
    std::list<Pending> m_pending;
};
