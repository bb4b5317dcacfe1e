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
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, nullptr);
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
