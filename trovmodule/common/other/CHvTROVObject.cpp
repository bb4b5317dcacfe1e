/*
 * Spreads the end of an object through its tree of open children and reports a removed object to
 * its parent, one time only. The object's neighbours are found by querying the outer object, so a
 * part that does not answer decides the path: no child manager means a leaf, which just drops its
 * alive flag. Both tree walks go down through the children first and clear the object's own flag
 * last, so a walk that fails leaves this object alive.
 */
#include "CHvTROVObject.h"

#include <vector>

#include "HvComPtr.h"
#include "HvTrovConstants.h"

namespace {

// The event procedure (capability 3) of an object's capability manager.
HvComPtr<IHvEventProc> eventProcOf(IHvUnknown* object)
{
    auto manager = hvQuery<IHvCapabilityManager>(object, hv::kIID_CapabilityManager);
    if (!manager) {
        return {};
    }
    return hvQuery<IHvEventProc>(manager->FindCapability(3), hv::kIID_EventProc);
}

// Copies the identifiers out first, so the walks that mark and close children, or fire events,
// work from a fixed list and not from a running iterator.
std::vector<uint32_t> idsOf(IHvIDIterator* iterator)
{
    std::vector<uint32_t> ids;
    for (iterator->First(); !iterator->IsDone(); iterator->Next()) {
        ids.push_back(iterator->GetID());
    }
    return ids;
}

} // namespace

bool CHvTROVObject::MarkTreeDead()
{
    auto children = hvQuery<IHvChildManager>(m_pOuter, hv::kIID_ChildManager);
    if (!children) {
        m_bAlive = false;
        return true;
    }
    auto iterator = HvComPtr<IHvIDIterator>::adopt(children->NewIDMapIterator());
    if (!iterator) {
        return false;
    }
    for (uint32_t id : idsOf(iterator.get())) {
        auto control = hvQuery<IHvTROVObjectControl>(children->FindOpenChild(id), hv::kIID_TROVObjectControl);
        if (!control || !control->MarkTreeDead()) {
            return false;
        }
    }
    m_bAlive = false;
    return true;
}

bool CHvTROVObject::CloseTree()
{
    auto children = hvQuery<IHvChildManager>(m_pOuter, hv::kIID_ChildManager);
    if (!children) {
        m_bAlive = false;
        return true;
    }
    auto iterator = HvComPtr<IHvIDIterator>::adopt(children->NewIDMapIterator());
    auto events = eventProcOf(m_pOuter);
    if (!iterator || !events) {
        return false;
    }
    for (uint32_t id : idsOf(iterator.get())) {
        auto control = hvQuery<IHvTROVObjectControl>(children->FindOpenChild(id), hv::kIID_TROVObjectControl);
        if (!control) {
            return false;
        }
        // A child is closed, and event 1 fired for it, only while this object is still alive; the
        // event follows the child's own close, so a failed close fires nothing.
        if (m_bAlive) {
            if (!control->CloseTree()) {
                return false;
            }
            events->FireEvent(1, id);
        }
    }
    auto idIterator = HvComPtr<IHvIDIterator>::adopt(children->NewIDListIterator());
    if (!idIterator) {
        return false;
    }
    // This second pass takes the full list of identifiers and closes just those with no open child
    // object behind them.
    for (uint32_t id : idsOf(idIterator.get())) {
        if (children->FindOpenChild(id) == nullptr) {
            children->CloseChild(id);
        }
    }
    m_bAlive = false;
    return true;
}

bool CHvTROVObject::ReportRemoval(uint32_t ownId)
{
    // With no client record attached there is nobody to tell, and that counts as success.
    if (m_pRecord == nullptr) {
        return true;
    }
    auto parent = hvQuery<IHvParent>(m_pOuter, hv::kIID_Parent);
    if (!parent) {
        return false;
    }
    auto manager = hvQueryParent<IHvCapabilityManager>(*parent.get(), hv::kIID_CapabilityManager);
    if (!manager) {
        return false;
    }
    auto events = hvQuery<IHvEventProc>(manager->FindCapability(3), hv::kIID_EventProc);
    if (!events) {
        return false;
    }
    // The flags are set before the event fires, so a repeated or nested call finds the report done
    // and just answers true.
    if (!m_bRemovalReported) {
        m_bRemoved = true;
        m_bRemovalReported = true;
        events->FireEvent(1, ownId);
    }
    return true;
}
