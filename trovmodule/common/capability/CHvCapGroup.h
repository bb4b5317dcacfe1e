#pragma once
// A list of capability identifiers (data type 15) and a help text made of
// two resource strings (start command). Neither has a parent link: whoever
// creates them fills their members.
#include <vector>

#include "CHvCapCommon.h"
#include "HvRefCounted.h"

class CHvCapGroup : public HvRefCounted<IHvCapability, IHvInitialize>, public CHvCapCommon {
public:
    CHvCapGroup();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    void Uninitialize() override {}

protected:
    std::vector<uint32_t> m_members;
};

class CHvCapHelp : public HvRefCounted<IHvCapability, IHvInitialize>, public CHvCapCommon {
public:
    CHvCapHelp();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    // Always reports the start operation.
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    void Uninitialize() override {}

protected:
    uint32_t m_ulHelpResource1 = 0;
    uint32_t m_ulHelpResource2 = 0;
};
