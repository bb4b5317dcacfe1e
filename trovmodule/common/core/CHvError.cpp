/*
 * Holds one error as a kind, a code and a sub-code. With an outer object, identity and counting go
 * to that object. Without one, the record answers for itself and its count reads as a constant 1.
 */
#include "CHvError.h"

int32_t CHvError::QueryInterface(uint32_t iid, void** out)
{
    if (m_pOuter != nullptr) {
        return m_pOuter->QueryInterface(iid, out);
    }
    if (iid == hv::kIID_Self || iid == hv::kIID_Error) {
        *out = static_cast<IHvError*>(this);
        // No AddRef is needed, because a free-standing record keeps no count.
        return hv::kHvOk;
    }
    *out = nullptr;
    return hv::kHvNoInterface;
}

uint32_t CHvError::AddRef()
{
    return m_pOuter != nullptr ? m_pOuter->AddRef() : 1;
}

uint32_t CHvError::Release()
{
    return m_pOuter != nullptr ? m_pOuter->Release() : 1;
}

int32_t CHvError::CopyError(IHvUnknown* source)
{
    IHvError* other = nullptr;
    int32_t result = source != nullptr ? source->QueryInterface(hv::kIID_Error, reinterpret_cast<void**>(&other))
                                       : hv::kHvNoInterface;
    if (result != hv::kHvOk || other == nullptr) {
        // Code and sub-code keep their old values; only the kind shows that the source gave no
        // record.
        m_lKind = 5;
        return result != hv::kHvOk ? result : hv::kHvNoInterface;
    }
    other->GetError(&m_lKind, &m_dwCode, &m_lSubCode);
    // The result is what Release returned, not a status.
    return static_cast<int32_t>(other->Release());
}

void CHvError::SetError(int32_t kind, uint32_t code, int32_t subCode)
{
    m_lKind = kind;
    m_dwCode = code;
    m_lSubCode = subCode;
}

void CHvError::GetError(int32_t* kind, uint32_t* code, int32_t* subCode)
{
    if (kind != nullptr) {
        *kind = m_lKind;
    }
    if (code != nullptr) {
        *code = m_dwCode;
    }
    if (subCode != nullptr) {
        *subCode = m_lSubCode;
    }
}
