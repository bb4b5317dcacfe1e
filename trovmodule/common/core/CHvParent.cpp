#include "CHvParent.h"

CHvParent::~CHvParent()
{
    if (m_pParent != nullptr) {
        m_pParent->Release();
    }
}

void CHvParent::SetParent(IHvUnknown* parent)
{
    // Set once in an object's life; an earlier parent is not released.
    m_pParent = parent;
    if (m_pParent != nullptr) {
        m_pParent->AddRef();
    }
}

int32_t CHvParent::QueryParent(uint32_t iid, void** out)
{
    if (m_pParent == nullptr) {
        *out = nullptr;
        return hv::kHvNoParent;
    }
    return m_pParent->QueryInterface(iid, out);
}

uint32_t CHvParent::ReleaseParent()
{
    return m_pParent != nullptr ? m_pParent->Release() : 0;
}
