#pragma once
// Status observers that the source object asks during its periodic work.
// Embedded in the source; its count never deletes it.
#include <vector>

#include "CHvError.h"

class CHvCheckStatusSubject : public IHvCheckStatusSubject {
public:
    CHvCheckStatusSubject() = default;
    CHvCheckStatusSubject(const CHvCheckStatusSubject&) = delete;
    CHvCheckStatusSubject& operator=(const CHvCheckStatusSubject&) = delete;
    ~CHvCheckStatusSubject() override;

    int32_t QueryInterface(uint32_t iid, void** out) override;
    uint32_t AddRef() override { return static_cast<uint32_t>(++m_refCount); }
    uint32_t Release() override { return static_cast<uint32_t>(--m_refCount); }

    bool AttachStatusObserver(IHvCheckStatusObserver* observer) override;
    void DetachStatusObserver(IHvCheckStatusObserver* observer) override;
    bool CheckAll() override;
    void DetachAllStatusObservers();

private:
    std::vector<IHvCheckStatusObserver*> m_observers;
    int32_t m_refCount = 0;
    CHvError m_error{nullptr};
};
