/*
 * Holds the state that ties an object to its client record, as a part inside a larger outer
 * object. Queries and counts all go to that outer object, so the part has no lifetime of its own.
 */
#pragma once
// The link from an object to the client's object record, with the alive,
// removed and removal-reported flags and the tree-wide close reporting.
#include "HvInterfaces.h"

class CHvTROVObject : public IHvTROVObjectControl {
public:
    explicit CHvTROVObject(IHvUnknown* outer) : m_pOuter(outer) {}
    CHvTROVObject(const CHvTROVObject&) = delete;
    CHvTROVObject& operator=(const CHvTROVObject&) = delete;

    int32_t QueryInterface(uint32_t iid, void** out) override { return m_pOuter->QueryInterface(iid, out); }
    uint32_t AddRef() override { return m_pOuter->AddRef(); }
    uint32_t Release() override { return m_pOuter->Release(); }

    void AttachRecord(tagHvTROVObject* record) override
    {
        m_pRecord = record;
        m_bAlive = true;
    }
    tagHvTROVObject* GetRecord() override { return m_pRecord; }
    bool IsAlive() override { return m_bAlive; }
    void SetAlive(bool alive) override { m_bAlive = alive; }
    bool MarkTreeDead() override;
    bool CloseTree() override;
    bool ReportRemoval(uint32_t ownId) override;
    void MarkRemoved() override { m_bRemoved = true; }
    bool IsRemoved() override { return m_bRemoved; }

private:
    // Not counted: the outer object must outlive this part.
    IHvUnknown* m_pOuter;
    // The client's own record, kept by pointer, so it must stay at its address while in use.
    tagHvTROVObject* m_pRecord = nullptr;
    // False until AttachRecord, so an object without a record counts as dead.
    bool m_bAlive = false;
    bool m_bRemoved = false;
    bool m_bRemovalReported = false;
};
