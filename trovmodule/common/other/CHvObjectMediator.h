#pragma once
// Finds the open source, item and data objects of one module instance.
#include "HvRefCounted.h"

class CHvObjectMediator : public HvRefCounted<IHvObjectMediator> {
public:
    ~CHvObjectMediator() override;
    int32_t QueryInterface(uint32_t iid, void** out) override;
    IHvChildManager* GetChildManager() override { return m_pChildManager; }
    IHvUnknown* FindSource(uint32_t sourceId) override;
    IHvUnknown* FindItem(uint32_t sourceId, uint32_t itemId) override;
    IHvUnknown* FindData(uint32_t sourceId, uint32_t itemId, uint32_t dataId) override;
    void SetModule(IHvUnknown* module) override;

private:
    IHvChildManager* m_pChildManager = nullptr; // one count on the module
};
