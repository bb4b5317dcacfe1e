/*
 * Implements a source object whose capabilities and items come from the fake world. Initialize()
 * takes the facade from the parent, sets up the capabilities and lists the source by its ID, so
 * that openSource() can find it until Uninitialize() or destruction. The child manager turns the
 * world's items into child IDs and makes an object for one on request.
 */
#include "FakeSource.h"

#include <map>

#include "FakeCameraWorld.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvTrovConstants.h"

namespace fakemodule {
namespace {

// The pointers do not own their sources; each source removes its own entry.
std::map<uint32_t, FakeSource*>& openSources()
{
    static std::map<uint32_t, FakeSource*> sources;
    return sources;
}

} // namespace

// Adds no reference itself, so the source must be kept alive by someone else.
IHvUnknown* openSource(uint32_t sourceId)
{
    auto it = openSources().find(sourceId);
    return it != openSources().end() ? it->second->outer() : nullptr;
}

FakeSource::FakeSource() : CHvObjectBase(true)
{
    setManagers(&m_capabilities, &m_children);
}

// Covers a source destroyed without Uninitialize(), which would otherwise leave a dangling pointer
// in the map.
FakeSource::~FakeSource()
{
    if (m_bRegistered) {
        openSources().erase(m_ids.GetSourceID());
    }
}

int32_t FakeSource::queryMore(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_MutexControl:
        return hvAnswer(static_cast<IHvMutexControl*>(this), outer(), out);
    case hv::kIID_CheckStatusSubject:
        return hvAnswer(static_cast<IHvCheckStatusSubject*>(&m_status), outer(), out);
    case hv::kIID_LastEventCheckTime:
        // Passes the address of the live field, the same one lastEventCheck() reads; the nesting
        // count below works alike.
        return hvAnswer(&m_ullLastCheck, outer(), out);
    case hv::kIID_EventCallbackNesting:
        return hvAnswer(&m_lNesting, outer(), out);
    default:
        return hvRefuse(out);
    }
}

bool FakeSource::Initialize()
{
    if (!takeFacadeFromParent()) {
        m_error.SetError(hv::kErrUnexpected, 0x120001, 0);
        return false;
    }
    m_capabilities.SetModelMask(world().modelMask);
    if (!m_capabilities.Initialize()) {
        return false;
    }
    // Listed last, so a source that failed to initialize is not found.
    openSources()[m_ids.GetSourceID()] = this;
    m_bRegistered = true;
    return true;
}

void FakeSource::Uninitialize()
{
    // The flag makes a repeated call, or the destructor afterwards, skip the erase.
    if (m_bRegistered) {
        openSources().erase(m_ids.GetSourceID());
        m_bRegistered = false;
    }
    m_status.DetachAllStatusObservers();
    m_capabilities.Uninitialize();
    m_children.ReleaseAllChildren();
}

bool FakeSource::XHvCapabilityManager::RegisterCapabilities()
{
    AddCapability(0x5002, 2, -1);
    AddCapability(0x5003, 3, -1);
    AddCapability(0x5006, 6, -1);
    AddCapability(0x5007, 7, -1);
    // createFake() looks up these same class IDs in the world, so what is registered here can also
    // be built.
    for (const auto& [classId, config] : world().sourceCapabilities) {
        AddCapability(static_cast<uint32_t>(classId), config.capabilityId, config.exclusionMask);
    }
    return true;
}

bool FakeSource::XHvChildManager::PopulateChildIDs()
{
    auto ids = hvQuery<IHvIDControl>(m_pOuter, hv::kIID_IDControl);
    ClearChildIDs();
    for (const auto& [key, item] : world().items) {
        // Keys pair source and item: {1, 7} adds child 7 to source 1 only.
        if (key.first == ids->GetSourceID() && !AddChildID(key.second)) {
            return false;
        }
    }
    setPopulated(true);
    return true;
}

bool FakeSource::XHvChildManager::CreateChild(uint32_t id, uint32_t iid, void** out)
{
    *out = nullptr;
    HvComPtr<IHvIDControl> ids;
    if (HvCoCreateInstance(0x1300, hv::kIID_IDControl, ids.out()) != hv::kHvOk) {
        m_pErrorSink->SetError(hv::kErrOutOfMemory, 0x120002, 0);
        return false;
    }
    if (!ids->CopyFrom(static_cast<IHvChildManager*>(this))) {
        m_pErrorSink->CopyError(ids.get());
        return false;
    }
    // Set after CopyFrom(), so that the copied identity does not replace the item's own ID and
    // type.
    ids->SetItemID(id);
    ids->SetObjectType(hv::kObjItem);
    return ids->QueryInterface(iid, out) == hv::kHvOk;
}

} // namespace fakemodule
