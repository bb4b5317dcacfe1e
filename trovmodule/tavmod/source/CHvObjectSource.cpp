/*
 * Keeps one connected camera open and drives it. Initialize creates a facade, opens the camera
 * through it and gives the record that comes back to the capability manager as the model mask. It
 * has to succeed before the children can be listed, since PopulateChildIDs asks the source for the
 * same facade. AsyncWork is the periodic path: it runs pending commands, then polls for events and
 * status. Failures in the facade are copied into the source's own error object.
 */
#include "CHvObjectSource.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "HvClassCreators.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvTrovConstants.h"
#include "TrovModelConfig.h"

namespace {

// Shifted right by four bits in code(), so errors raised here carry unit 0x510.
constexpr uint32_t kUnit = 0x5109;

struct SourceCapability {
    uint32_t capabilityId;
    int32_t classId;
};

constexpr SourceCapability kSourceCapabilities[] = {
#define HV_SOURCE_CAPABILITY(capabilityId, classId, name) {capabilityId, classId},
#include "SourceCapabilityClasses.def"
#undef HV_SOURCE_CAPABILITY
};

// Strict order also rules out duplicates: two rows with id 9 fail because 9 >= 9. The binary
// search in CapabilityIdToClassId depends on it.
constexpr bool ascending()
{
    for (size_t i = 1; i < std::size(kSourceCapabilities); ++i) {
        if (kSourceCapabilities[i - 1].capabilityId >= kSourceCapabilities[i].capabilityId) {
            return false;
        }
    }
    return true;
}
static_assert(ascending(), "source capability rows must ascend by capability id");

// Registered by every source, in this order.
constexpr uint32_t kStandardCapabilities[] = {2, 3, 6, 7, 9, 11, 12};

uint32_t code(uint32_t location) { return hv::errCode(kUnit >> 4, location); }

} // namespace

// The search stops at the first row whose id is not below the one asked for, so the id must still
// be compared. If 7 and 9 were neighbouring rows, a request for 8 would land on 9 and give 0.
int32_t CapabilityIdToClassId(uint32_t capabilityId)
{
    const auto* row = std::lower_bound(std::begin(kSourceCapabilities), std::end(kSourceCapabilities), capabilityId,
                                       [](const SourceCapability& r, uint32_t id) { return r.capabilityId < id; });
    return row != std::end(kSourceCapabilities) && row->capabilityId == capabilityId ? row->classId : 0;
}

IHvUnknown* createCHvObjectSource()
{
    return hvNewInstance<CHvObjectSource, IHvAsyncHandler>();
}

CHvObjectSource::CHvObjectSource() : CHvObjectBase(true)
{
    setManagers(&m_capabilities, &m_children);
}

CHvObjectSource::~CHvObjectSource()
{
    if (m_pFacade != nullptr) {
        std::exchange(m_pFacade, nullptr)->Release();
    }
    m_status.DetachAllStatusObservers();
}

int32_t CHvObjectSource::queryMore(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_MutexControl:
        return hvAnswer(static_cast<IHvMutexControl*>(this), outer(), out);
    case hv::kIID_TransBoolean:
        return hvAnswer(static_cast<IHvTransBoolean*>(this), outer(), out);
    case hv::kIID_CheckStatusSubject:
        return hvAnswer(static_cast<IHvCheckStatusSubject*>(&m_status), outer(), out);
    case hv::kIID_LastEventCheckTime:
        return hvAnswer(&m_ullLastCheck, outer(), out);
    case hv::kIID_EventCallbackNesting:
        return hvAnswer(&m_lNesting, outer(), out);
    default:
        return hvRefuse(out);
    }
}

bool CHvObjectSource::Initialize()
{
    Uninitialize();
    if (m_pFacade == nullptr &&
        HvCoCreateInstance(0x8302, hv::kIID_DeviceControl, reinterpret_cast<void**>(&m_pFacade)) != hv::kHvOk) {
        m_pFacade = nullptr;
        m_error.SetError(hv::kErrOutOfMemory, code(__LINE__), 0);
        return false;
    }
    auto link = hvQuery<IHvParent>(m_pFacade, hv::kIID_Parent);
    if (!link) {
        m_error.SetError(hv::kErrOutOfMemory, code(__LINE__), 0);
        return false;
    }
    // Set before the facade's Initialize runs, so the parent is there for it. The link holds a
    // count on the source until the facade is released, so dropping the facade in Uninitialize is
    // what breaks the cycle.
    link->SetParent(outer());
    link.reset();
    if (!m_pFacade->Initialize()) {
        m_error.CopyError(m_pFacade);
        return false;
    }
    uint32_t openRecord = 0;
    if (!m_pFacade->OpenSource(static_cast<int32_t>(m_ids.GetSourceID()), &openRecord)) {
        m_error.CopyError(m_pFacade);
        // Kind 165 passes through unchanged; any other kind becomes 76, while the code and
        // sub-code still describe the facade's failure.
        if (m_error.GetErrorKind() != 165) {
            m_error.SetError(76, m_error.code(), m_error.subCode());
        }
        return false;
    }
    m_capabilities.SetModelMask(static_cast<int32_t>(openRecord));
    return m_capabilities.Initialize();
}

void CHvObjectSource::Uninitialize()
{
    m_status.DetachAllStatusObservers();
    if (m_pFacade != nullptr) {
        m_pFacade->CloseSource(static_cast<int32_t>(m_ids.GetSourceID()));
        // The facade's end gives back the count its parent link holds on the source.
        std::exchange(m_pFacade, nullptr)->Release();
    }
    m_capabilities.Uninitialize();
    m_children.ReleaseAllChildren();
}

bool CHvObjectSource::AsyncWork(bool* idle)
{
    // An overlapping pass is no error: it returns true with idle false and does nothing. SetLock
    // sets the same flag, so a holder of the lock keeps passes out too.
    if (m_bBusy) {
        *idle = false;
        return true;
    }
    m_bBusy = true;
    bool ok = m_commands.ProcessPending(idle);
    // The camera is polled only in a pass that leaves no command pending. A failed GetEvent skips
    // the status checks.
    if (ok && *idle) {
        if (m_pFacade != nullptr && !m_pFacade->GetEvent(static_cast<int32_t>(m_ids.GetSourceID()))) {
            m_error.CopyError(m_pFacade);
            ok = false;
        } else if (!m_status.CheckAll()) {
            m_error.CopyError(&m_status);
            ok = false;
        }
    }
    // Reached on success and failure alike; an early return above would leave later passes shut
    // out until SetLock cleared the flag.
    m_bBusy = false;
    return ok;
}

bool CHvObjectSource::XHvCapabilityManager::RegisterCapabilities()
{
    for (uint32_t capabilityId : kStandardCapabilities) {
        AddCapability(static_cast<uint32_t>(CapabilityIdToClassId(capabilityId)), capabilityId, -1);
    }
    if (const std::vector<TrovCapabilityEntry>* configured = GetModelCapabilityList()) {
        // Walking a copy keeps the loop valid even if adding a capability changes the configured
        // list.
        const std::vector<TrovCapabilityEntry> copy = *configured;
        for (const TrovCapabilityEntry& entry : copy) {
            AddCapability(static_cast<uint32_t>(CapabilityIdToClassId(entry.capId)), entry.capId, -1);
        }
    }
    return true;
}

bool CHvObjectSource::XHvChildManager::PopulateChildIDs()
{
    if (!IsEmpty() || !m_openChildren.empty()) {
        return true;
    }
    auto ids = hvQuery<IHvIDControl>(m_pOuter, hv::kIID_IDControl);
    if (!ids) {
        m_pErrorSink->SetError(hv::kErrUnexpected, code(__LINE__), 0);
        return false;
    }
    IHvQK2DeviceControl* facade = nullptr;
    if (m_pOuter->QueryInterface(hv::kIID_DeviceControl, reinterpret_cast<void**>(&facade)) != hv::kHvOk) {
        m_pErrorSink->SetError(hv::kErrUnexpected, code(__LINE__), 0);
        return false;
    }
    m_pOuter->Release(); // the facade's count went to the source
    // Before the source opens it holds no facade to ask.
    if (facade == nullptr) {
        m_pErrorSink->SetError(hv::kErrUnexpected, code(__LINE__), 0);
        return false;
    }
    ItemInfoRequest request{};
    request.sourceId = ids->GetSourceID();
    request.spareId = ids->GetSpareID();
    request.itemId = ids->GetItemID();
    request.dataId = ids->GetDataID();
    request.objectType = ids->GetObjectType();
    // No items is a success with an empty list. It is not marked populated, so a later call asks
    // the facade again.
    if (!facade->HasItemChildren(&request)) {
        return true;
    }
    auto iterator = HvComPtr<IHvIDIterator>::adopt(facade->GetItemIterator(static_cast<int32_t>(ids->GetSourceID())));
    if (!iterator) {
        m_pErrorSink->SetError(hv::kErrOutOfMemory, code(__LINE__), 0);
        return false;
    }
    for (iterator->First(); !iterator->IsDone(); iterator->Next()) {
        if (!AddChildID(iterator->GetID())) {
            return false;
        }
    }
    setPopulated(true);
    return true;
}

bool CHvObjectSource::XHvChildManager::CreateChild(uint32_t id, uint32_t iid, void** out)
{
    *out = nullptr;
    HvComPtr<IHvIDControl> item;
    const int32_t created = HvCoCreateInstance(0x1300, hv::kIID_IDControl, item.out());
    if (created != hv::kHvOk) {
        m_pErrorSink->SetError(created == hv::kHvOutOfMemory ? hv::kErrOutOfMemory : hv::kErrUnexpected,
                               code(__LINE__), 0);
        return false;
    }
    // The item starts from this manager's ids; its own item id and object type follow, so that the
    // copy cannot overwrite them.
    if (!item->CopyFrom(static_cast<IHvChildManager*>(this))) {
        m_pErrorSink->CopyError(item.get());
        return false;
    }
    item->SetItemID(id);
    item->SetObjectType(hv::kObjItem);
    // The caller gets a count of its own here, as the local pointer gives up its count on return.
    if (item->QueryInterface(iid, out) != hv::kHvOk) {
        m_pErrorSink->SetError(hv::kErrUnexpected, code(__LINE__), 0);
        return false;
    }
    return true;
}
