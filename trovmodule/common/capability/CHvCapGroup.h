#pragma once
// A list of capability identifiers (data type 15) and a help text made of
// two resource strings (start command). Neither has a parent link: whoever
// creates them fills their members.
#include <vector>

#include "CHvCapCommon.h"
#include "HvCapabilityBase.h"

class CHvCapGroup : public HvCapabilityBase<IHvInitialize>, public CHvCapCommon {
public:
    CHvCapGroup();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    void Uninitialize() override {}

protected:
    std::vector<uint32_t> m_members;
};

class CHvCapHelp : public HvCapabilityBase<IHvInitialize>, public CHvCapCommon {
public:
    CHvCapHelp();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    // Always reports the start operation.
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    void Uninitialize() override {}

protected:
    uint32_t m_ulHelpResource1 = 0;
    uint32_t m_ulHelpResource2 = 0;
};
