#include "CHvObjectMediator.h"

#include "HvClassCreators.h"
#include "HvComPtr.h"

namespace {

IHvUnknown* openChildOf(IHvUnknown* object, uint32_t id)
{
    auto children = hvQuery<IHvChildManager>(object, hv::kIID_ChildManager);
    return children ? children->FindOpenChild(id) : nullptr;
}

} // namespace

IHvUnknown* createCHvObjectMediator()
{
    return hvNewInstance<CHvObjectMediator, IHvObjectMediator>();
}

CHvObjectMediator::~CHvObjectMediator()
{
    if (m_pChildManager != nullptr) {
        m_pChildManager->Release();
    }
}

int32_t CHvObjectMediator::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_Self || iid == hv::kIID_ObjectMediator) {
        return hvAnswer(static_cast<IHvObjectMediator*>(this), this, out);
    }
    return hvRefuse(out);
}

IHvUnknown* CHvObjectMediator::FindSource(uint32_t sourceId)
{
    return m_pChildManager != nullptr ? m_pChildManager->FindOpenChild(sourceId) : nullptr;
}

IHvUnknown* CHvObjectMediator::FindItem(uint32_t sourceId, uint32_t itemId)
{
    IHvUnknown* source = FindSource(sourceId);
    return source != nullptr ? openChildOf(source, itemId) : nullptr;
}

IHvUnknown* CHvObjectMediator::FindData(uint32_t sourceId, uint32_t itemId, uint32_t dataId)
{
    IHvUnknown* item = FindItem(sourceId, itemId);
    return item != nullptr ? openChildOf(item, dataId) : nullptr;
}

void CHvObjectMediator::SetModule(IHvUnknown* module)
{
    if (module == nullptr) {
        if (m_pChildManager != nullptr) {
            std::exchange(m_pChildManager, nullptr)->Release();
        }
        return;
    }
    IHvChildManager* children = nullptr;
    // A manager held before keeps its count: the module sets it once.
    if (module->QueryInterface(hv::kIID_ChildManager, reinterpret_cast<void**>(&children)) == hv::kHvOk) {
        m_pChildManager = children;
    }
}
