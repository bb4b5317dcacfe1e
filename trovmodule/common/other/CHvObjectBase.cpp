#include "CHvObjectBase.h"

#include "HvComPtr.h"

int32_t CHvObjectBase::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_Self:
    case hv::kIID_AsyncHandler:
        return hvAnswer(static_cast<IHvAsyncHandler*>(this), outer(), out);
    case hv::kIID_Error:
        return hvAnswer(static_cast<IHvError*>(&m_error), outer(), out);
    case hv::kIID_Parent:
        return m_bHasParentLink ? hvAnswer(static_cast<IHvParent*>(&m_parent), outer(), out) : hvRefuse(out);
    case hv::kIID_Initialize:
        return hvAnswer(static_cast<IHvInitialize*>(this), outer(), out);
    case hv::kIID_CommandControl:
        return hvAnswer(static_cast<IHvCommandControl*>(&m_commands), outer(), out);
    case hv::kIID_TROVObjectControl:
        return hvAnswer(static_cast<IHvTROVObjectControl*>(&m_trov), outer(), out);
    case hv::kIID_IDControl:
        return hvAnswer(static_cast<IHvIDControl*>(&m_ids), outer(), out);
    case hv::kIID_CapabilityManager:
        return m_pCapabilities != nullptr
                   ? hvAnswer(static_cast<IHvCapabilityManager*>(m_pCapabilities), outer(), out)
                   : hvRefuse(out);
    case hv::kIID_ChildManager:
        return m_pChildren != nullptr ? hvAnswer(static_cast<IHvChildManager*>(m_pChildren), outer(), out)
                                      : hvRefuse(out);
    case hv::kIID_DeviceControl:
        // The facade is handed out as held; the count goes to this object.
        return hvAnswer(m_pFacade, outer(), out);
    default:
        return queryMore(iid, out);
    }
}

bool CHvObjectBase::takeFacadeFromParent()
{
    IHvQK2DeviceControl* facade = nullptr;
    if (m_parent.QueryParent(hv::kIID_DeviceControl, reinterpret_cast<void**>(&facade)) != hv::kHvOk) {
        return false;
    }
    m_parent.ReleaseParent();
    m_pFacade = facade;
    return facade != nullptr;
}

bool CHvObjectBase::copyModelMask(IHvParent& link, CHvCapabilityManager& into)
{
    auto manager = hvQueryParent<IHvCapabilityManager>(link, hv::kIID_CapabilityManager);
    if (!manager) {
        return false;
    }
    into.SetModelMask(manager->GetModelMask());
    return true;
}
