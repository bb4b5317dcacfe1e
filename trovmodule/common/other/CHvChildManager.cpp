#include "CHvChildManager.h"

#include "CHvIDIterator.h"
#include "HvComPtr.h"
#include "HvTrovConstants.h"

CHvChildManager::~CHvChildManager()
{
    for (auto& [id, child] : m_openChildren) {
        child->Release();
    }
}

bool CHvChildManager::GetFirstChildID(uint32_t* id)
{
    *id = m_childIds.empty() ? 0 : *m_childIds.begin();
    return true;
}

bool CHvChildManager::RemoveChildID(uint32_t id)
{
    m_childIds.erase(id);
    return true;
}

bool CHvChildManager::addChildId(uint32_t id, uint32_t code)
{
    if (!m_childIds.insert(id).second) {
        m_pErrorSink->SetError(hv::kErrRange, code, 0);
        return false;
    }
    return true;
}

bool CHvChildManager::CloseChild(uint32_t id)
{
    auto it = m_openChildren.find(id);
    if (it != m_openChildren.end()) {
        IHvUnknown* child = it->second;
        m_openChildren.erase(it);
        child->Release();
    }
    m_childIds.erase(id);
    return true;
}

bool CHvChildManager::OpenChild(uint32_t id, uint32_t iid, void** out)
{
    *out = nullptr;
    if (m_openChildren.count(id) != 0) {
        m_pErrorSink->SetError(hv::kErrRange, 0x20295, 0);
        return false;
    }
    IHvUnknown* child = nullptr;
    if (!CreateChild(id, hv::kIID_Self, reinterpret_cast<void**>(&child)) || child == nullptr) {
        return false;
    }
    if (auto parent = hvQuery<IHvParent>(child, hv::kIID_Parent)) {
        parent->SetParent(m_pOuter);
    }
    if (child->QueryInterface(iid, out) != hv::kHvOk) {
        *out = nullptr;
        m_pErrorSink->SetError(hv::kErrUnexpected, 0x202A9, 0);
        child->Release(); // never entered: the creation's count goes
        return false;
    }
    m_openChildren.emplace(id, child);
    return true;
}

void CHvChildManager::CloseChildObject(IHvUnknown* child)
{
    IHvUnknown* identity = nullptr;
    if (child == nullptr || child->QueryInterface(hv::kIID_Self, reinterpret_cast<void**>(&identity)) != hv::kHvOk) {
        return;
    }
    identity->Release();
    auto control = hvQuery<IHvTROVObjectControl>(child, hv::kIID_TROVObjectControl);
    for (auto it = m_openChildren.begin(); it != m_openChildren.end(); ++it) {
        if (it->second != identity) {
            continue;
        }
        uint32_t id = it->first;
        bool removed = control && control->IsRemoved();
        control.reset();
        IHvUnknown* held = it->second;
        m_openChildren.erase(it);
        held->Release();
        if (removed) {
            CloseChild(id);
        }
        return;
    }
}

IHvIDIterator* CHvChildManager::NewIDListIterator()
{
    return new (std::nothrow) CHvIDListIterator(m_childIds);
}

IHvIDIterator* CHvChildManager::NewIDMapIterator()
{
    return new (std::nothrow) CHvIDMapIterator(m_openChildren);
}

IHvUnknown* CHvChildManager::FindOpenChild(uint32_t id)
{
    auto it = m_openChildren.find(id);
    return it != m_openChildren.end() ? it->second : nullptr;
}

bool CHvChildManager::AddOpenChild(uint32_t id, IHvUnknown* child)
{
    if (m_openChildren.count(id) != 0) {
        m_pErrorSink->SetError(hv::kErrRange, 0x20324, 0);
        return false;
    }
    m_openChildren.emplace(id, child);
    return true;
}

bool CHvChildManager::ClearChildIDs()
{
    m_childIds.clear();
    return true;
}

bool CHvChildManager::ClearOpenChildren()
{
    m_openChildren.clear();
    return true;
}

void CHvChildManager::ReleaseAllChildren()
{
    std::map<uint32_t, IHvUnknown*> children;
    children.swap(m_openChildren);
    m_childIds.clear();
    for (auto& [id, child] : children) {
        // A child released here would otherwise keep its capabilities and
        // its camera cache entries: it is uninitialised first.
        if (auto init = hvQuery<IHvInitialize>(child, hv::kIID_Initialize)) {
            init->Uninitialize();
        }
        child->Release();
    }
}
