#pragma once
// The six identifiers that place an object in the tree.
#include "HvInterfaces.h"

class CHvIDControl : public IHvIDControl {
public:
    CHvIDControl(IHvUnknown* outer, IHvError* errorSink) : m_pOuter(outer), m_pErrorSink(errorSink) {}
    CHvIDControl(const CHvIDControl&) = delete;
    CHvIDControl& operator=(const CHvIDControl&) = delete;

    int32_t QueryInterface(uint32_t iid, void** out) override { return m_pOuter->QueryInterface(iid, out); }
    uint32_t AddRef() override { return m_pOuter->AddRef(); }
    uint32_t Release() override { return m_pOuter->Release(); }

    uint32_t GetModuleKey() override { return m_moduleKey; }
    uint32_t GetSourceID() override { return m_sourceId; }
    uint32_t GetSpareID() override { return m_spareId; }
    uint32_t GetItemID() override { return m_itemId; }
    uint32_t GetDataID() override { return m_dataId; }
    uint32_t GetObjectType() override { return m_objectType; }
    void SetModuleKey(uint32_t value) override { m_moduleKey = value; }
    void SetSourceID(uint32_t value) override { m_sourceId = value; }
    void SetSpareID(uint32_t value) override { m_spareId = value; }
    void SetItemID(uint32_t value) override { m_itemId = value; }
    void SetDataID(uint32_t value) override { m_dataId = value; }
    void SetObjectType(uint32_t value) override { m_objectType = value; }
    bool CopyFrom(IHvUnknown* object) override;

private:
    IHvUnknown* m_pOuter;
    IHvError* m_pErrorSink;
    uint32_t m_moduleKey = 0;
    uint32_t m_sourceId = 0;
    uint32_t m_spareId = 0;
    uint32_t m_itemId = 0;
    uint32_t m_dataId = 0;
    uint32_t m_objectType = 0;
};
