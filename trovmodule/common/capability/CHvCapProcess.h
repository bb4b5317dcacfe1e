#pragma once
// A start command: the derived class supplies Operation (command 5 when
// the allowed operations hold 0x01).
#include "CHvCapCommon.h"
#include "HvRefCounted.h"

class CHvCapProcess : public HvRefCounted<IHvCapability, IHvInitialize>, public CHvCapCommon {
public:
    CHvCapProcess();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    void Uninitialize() override {}

protected:
    // The start check every derived Operation begins with: 0 to go on, else 2.
    int32_t checkStart(uint32_t command);
};
