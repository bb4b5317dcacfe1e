#pragma once
// The list of observers attached to a capability, notified in attachment order.
#include <vector>

#include "CHvError.h"

class CHvIDObserverSubject : public IHvIDObserverSubject {
public:
    explicit CHvIDObserverSubject(IHvUnknown* outer) : m_pOuter(outer), m_error(outer) {}
    CHvIDObserverSubject(const CHvIDObserverSubject&) = delete;
    CHvIDObserverSubject& operator=(const CHvIDObserverSubject&) = delete;

    // Answers 0 (the list) and 1 (its own error record) itself.
    int32_t QueryInterface(uint32_t iid, void** out) override;
    uint32_t AddRef() override { return m_pOuter->AddRef(); }
    uint32_t Release() override { return m_pOuter->Release(); }

    bool Attach(IHvIDObserver* observer) override;
    void Detach(IHvIDObserver* observer) override;
    bool NotifySubject(uint32_t capabilityId, bool flag) override;

    void DetachAll();
    size_t count() const { return m_observers.size(); }
    CHvError& error() { return m_error; }

private:
    IHvUnknown* m_pOuter;
    std::vector<IHvIDObserver*> m_observers;
    CHvError m_error;
};
