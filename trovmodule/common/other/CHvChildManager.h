#pragma once
// The child identifiers of an object and the children that are open. The
// object class supplies PopulateChildIDs and CreateChild.
#include <map>
#include <set>

#include "HvInterfaces.h"

class CHvChildManager : public IHvChildManager {
public:
    CHvChildManager(IHvUnknown* outer, IHvError* errorSink) : m_pOuter(outer), m_pErrorSink(errorSink) {}
    CHvChildManager(const CHvChildManager&) = delete;
    CHvChildManager& operator=(const CHvChildManager&) = delete;
    // Children still open when the owner goes away are released, not leaked.
    ~CHvChildManager() override;

    int32_t QueryInterface(uint32_t iid, void** out) override { return m_pOuter->QueryInterface(iid, out); }
    uint32_t AddRef() override { return m_pOuter->AddRef(); }
    uint32_t Release() override { return m_pOuter->Release(); }

    bool IsEmpty() override { return m_childIds.empty(); }
    bool GetFirstChildID(uint32_t* id) override;
    bool RemoveChildID(uint32_t id) override;
    bool AddChildID(uint32_t id) override { return addChildId(id, 0x20262); }
    bool CloseChild(uint32_t id) override;
    bool OpenChild(uint32_t id, uint32_t iid, void** out) override;
    void CloseChildObject(IHvUnknown* child) override;
    IHvIDIterator* NewIDListIterator() override;
    IHvIDIterator* NewIDMapIterator() override;
    IHvUnknown* FindOpenChild(uint32_t id) override;
    bool AddChildIDChecked(uint32_t id) override { return addChildId(id, 0x20314); }
    bool AddOpenChild(uint32_t id, IHvUnknown* child) override;
    bool ClearChildIDs() override;
    bool ClearOpenChildren() override;
    bool IsPopulated() override { return m_bPopulated; }

    void ReleaseAllChildren();
    void setPopulated(bool populated) { m_bPopulated = populated; }

protected:
    bool addChildId(uint32_t id, uint32_t code);

    IHvUnknown* m_pOuter;
    IHvError* m_pErrorSink;
    bool m_bPopulated = false;
    std::set<uint32_t> m_childIds;
    std::map<uint32_t, IHvUnknown*> m_openChildren;
};
