#pragma once
// Routes UI requests from anywhere in one module instance to the client's
// UI-request procedure.
#include "HvRefCounted.h"

class CHvUIRequestMediator : public HvRefCounted<IHvUIRequestMediator> {
public:
    ~CHvUIRequestMediator() override;
    int32_t QueryInterface(uint32_t iid, void** out) override;
    uint32_t CallUIRequest(const char* prompt, const char* detail, uint32_t request, uint32_t defaultAnswer) override;
    void SetUIRequestProc(IHvUIRequestProc* proc) override;
    void ResetUIRequestProc() override;
    bool IsUIRequestProcSet() override { return m_pProc != nullptr; }

private:
    IHvUIRequestProc* m_pProc = nullptr;
};
