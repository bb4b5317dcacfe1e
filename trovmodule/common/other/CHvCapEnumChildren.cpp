#include "CHvCapEnumChildren.h"

#include <new>
#include <vector>

#include "HvClassCreators.h"
#include "HvComPtr.h"
#include "HvTrovConstants.h"

IHvUnknown* createCHvCapEnumChildren()
{
    return hvNewInstance<CHvCapEnumChildren, IHvCapability>();
}

int32_t CHvCapEnumChildren::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_Self:
    case hv::kIID_Capability:
        return hvAnswer(static_cast<IHvCapability*>(this), this, out);
    case hv::kIID_Error:
        return hvAnswer(static_cast<IHvError*>(&m_error), this, out);
    case hv::kIID_Parent:
        return hvAnswer(static_cast<IHvParent*>(&m_parent), this, out);
    default:
        return hvRefuse(out);
    }
}

int32_t CHvCapEnumChildren::fail(int32_t kind, uint32_t code)
{
    m_error.SetError(kind, code, 0);
    m_bRunning = false;
    return hv::kOpFailed;
}

int32_t CHvCapEnumChildren::Operation(uint32_t, uint32_t, void*, IHvUnknown**)
{
    m_bRunning = true;
    auto manager = hvQueryParent<IHvCapabilityManager>(m_parent, hv::kIID_CapabilityManager);
    if (!manager) {
        return fail(hv::kErrUnexpected, 0x1025B);
    }
    IHvUnknown* eventCapability = manager->FindCapability(3);
    if (eventCapability == nullptr) {
        return fail(hv::kErrNoEventProc, 0x10263);
    }
    auto events = hvQuery<IHvEventProc>(eventCapability, hv::kIID_EventProc);
    if (!events) {
        return fail(hv::kErrUnexpected, 0x1026B);
    }
    if (!events->IsEventProcSet()) {
        return fail(hv::kErrNoEventProc, 0x10273);
    }
    auto children = hvQueryParent<IHvChildManager>(m_parent, hv::kIID_ChildManager);
    if (!children) {
        return fail(hv::kErrNoEventProc, 0x1027B);
    }
    if (!children->PopulateChildIDs()) {
        m_error.CopyError(children.get());
    }
    auto iterator = HvComPtr<IHvIDIterator>::adopt(children->NewIDListIterator());
    if (!iterator) {
        return fail(hv::kErrOutOfMemory, 0x1028A);
    }
    std::vector<uint32_t> ids;
    ids.reserve(iterator->GetCount());
    for (iterator->First(); !iterator->IsDone(); iterator->Next()) {
        ids.push_back(iterator->GetID());
    }
    iterator.reset();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        events->FireEvent(0, *it);
    }
    return hv::kOpDone;
}
