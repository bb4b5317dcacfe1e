#pragma once
// The process-wide registry of module instances: module key to the
// instance's error facade and device-control facade.
#include "HvRefCounted.h"

class CHvMainObjectMediator : public HvRefCounted<IHvMainObjectMediator> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool Reserved1() override { return true; }
    void Reserved2() override {}
    IHvUnknown* GetErrorFacade(int32_t key) override;
    IHvQK2DeviceControl* GetDeviceControl(int32_t key) override;
    bool AddModuleRecord(int32_t key, const ModuleRecord& record) override;
    bool RemoveModuleRecord(int32_t key) override;
    bool IsEmpty() override;
};
