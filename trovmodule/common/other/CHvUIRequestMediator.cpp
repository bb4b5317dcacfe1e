/*
 * Holds at most one counted UI-request procedure and forwards requests to it. SetUIRequestProc
 * takes a count, and ResetUIRequestProc or the destructor gives it back.
 */
#include "CHvUIRequestMediator.h"

#include <utility>

#include "HvClassCreators.h"

IHvUnknown* createCHvUIRequestMediator()
{
    return hvNewInstance<CHvUIRequestMediator, IHvUIRequestMediator>();
}

CHvUIRequestMediator::~CHvUIRequestMediator()
{
    ResetUIRequestProc();
}

int32_t CHvUIRequestMediator::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_Self || iid == hv::kIID_UIRequestMediator) {
        return hvAnswer(static_cast<IHvUIRequestMediator*>(this), this, out);
    }
    return hvRefuse(out);
}

uint32_t CHvUIRequestMediator::CallUIRequest(const char* prompt, const char* detail, uint32_t request,
                                             uint32_t defaultAnswer)
{
    // With no procedure set, the caller's default becomes the answer, so a request never has to
    // wait for a client that is not listening.
    if (m_pProc == nullptr) {
        return defaultAnswer;
    }
    return m_pProc->CallUIRequest(prompt, detail, request, defaultAnswer, 1);
}

void CHvUIRequestMediator::SetUIRequestProc(IHvUIRequestProc* proc)
{
    // A procedure stored before keeps its count: the module sets one only
    // when none is set.
    if (proc != nullptr) {
        proc->AddRef();
    }
    m_pProc = proc;
}

void CHvUIRequestMediator::ResetUIRequestProc()
{
    if (m_pProc != nullptr) {
        // The member is cleared before the release, so a call that comes back in during Release
        // finds no procedure.
        std::exchange(m_pProc, nullptr)->Release();
    }
}
