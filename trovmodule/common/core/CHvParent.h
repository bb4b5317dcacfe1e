/*
 * Forwards its own identity and counting to the outer object, while QueryParent asks the parent,
 * on which SetParent took one count.
 */
#pragma once
// The counted link from an object or capability to its parent.
#include "HvInterfaces.h"

class CHvParent : public IHvParent {
public:
    explicit CHvParent(IHvUnknown* outer) : m_pOuter(outer) {}
    CHvParent(const CHvParent&) = delete;
    CHvParent& operator=(const CHvParent&) = delete;
    ~CHvParent() override;

    int32_t QueryInterface(uint32_t iid, void** out) override { return m_pOuter->QueryInterface(iid, out); }
    uint32_t AddRef() override { return m_pOuter->AddRef(); }
    uint32_t Release() override { return m_pOuter->Release(); }

    void SetParent(IHvUnknown* parent) override;
    int32_t QueryParent(uint32_t iid, void** out) override;
    // Drops one count but keeps the pointer, for callers that want a queried interface uncounted.
    uint32_t ReleaseParent() override;

    IHvUnknown* parent() const { return m_pParent; }

private:
    IHvUnknown* m_pOuter;
    IHvUnknown* m_pParent = nullptr;
};
