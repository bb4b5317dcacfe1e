#include "CHvObjectItem.h"

#include <atomic>
#include <iterator>

#include "HvClassCreators.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvTrovConstants.h"

namespace {

constexpr uint32_t kUnit = 0x24;

constexpr CHvTableCapabilityManager::Registration kItemCapabilities[] = {
    {3, 0x5003}, {6, 0x5006}, {9, 0x5309}, {12, 0x530C}, {13, 0x500D}, {14, 0x530E},
};

struct ChildKind {
    uint32_t childId;
    int32_t classId;
    uint32_t objectType;
};

constexpr ChildKind kChildren[] = {
    {1, 0x1400, hv::kObjImage},
    {4, 0x1600, hv::kObjVideo},
    {8, 0x1500, hv::kObjThumbnail},
};

std::atomic<uint32_t> g_nextDataId{0};

} // namespace

uint32_t hvNextDataId()
{
    return g_nextDataId.fetch_add(1);
}

IHvUnknown* createCHvObjectItem()
{
    return hvNewInstance<CHvObjectItem, IHvAsyncHandler>();
}

CHvObjectItem::CHvObjectItem()
    : CHvObjectBase(true), m_capabilities(outer(), &m_error, kItemCapabilities, std::size(kItemCapabilities))
{
    setManagers(&m_capabilities, &m_children);
}

bool CHvObjectItem::Initialize()
{
    if (!takeFacadeFromParent()) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x84), 0);
        return false;
    }
    auto sourceLink = hvQueryParent<IHvParent>(m_parent, hv::kIID_Parent);
    if (!sourceLink) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x95), 0);
        return false;
    }
    if (!copyModelMask(*sourceLink.get(), m_capabilities)) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x9B), 0);
        return false;
    }
    if (!m_capabilities.Initialize()) {
        return false;
    }
    return m_children.PopulateChildIDs();
}

void CHvObjectItem::Uninitialize()
{
    if (m_pFacade != nullptr) {
        uint32_t top = m_ids.GetItemID() >> 27;
        if (top == 11 || top == 12 || top == 14) {
            ItemInfoRequest removal{};
            removal.sourceId = m_ids.GetSourceID();
            removal.spareId = m_ids.GetSpareID();
            removal.itemId = m_ids.GetItemID();
            m_pFacade->MarkItemObjectRemoved(&removal);
        }
        m_pFacade->ReleaseItem(m_ids.GetSourceID(), m_ids.GetItemID());
    }
    m_capabilities.Uninitialize();
    m_children.ReleaseAllChildren();
}

bool CHvObjectItem::XHvChildManager::PopulateChildIDs()
{
    if (IsPopulated()) {
        return true;
    }
    auto manager = hvQuery<IHvCapabilityManager>(m_pOuter, hv::kIID_CapabilityManager);
    if (!manager) {
        m_pErrorSink->SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x102), 0);
        return false;
    }
    IHvUnknown* dataTypes = manager->FindCapability(12);
    if (dataTypes == nullptr) {
        m_pErrorSink->SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x108), 0);
        return false;
    }
    auto capability = hvQuery<IHvCapability>(dataTypes, hv::kIID_Capability);
    if (!capability) {
        m_pErrorSink->SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x10F), 0);
        return false;
    }
    // A read that fails leaves the bits it had: the item opens with the children they name.
    uint32_t bits = 0;
    IHvUnknown* task = nullptr;
    capability->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &bits, &task);
    for (uint32_t bit : {1u, 8u, 4u}) {
        if ((bits & bit) != 0 && !AddChildID(bit)) {
            return false;
        }
    }
    setPopulated(true);
    return true;
}

bool CHvObjectItem::XHvChildManager::CreateChild(uint32_t id, uint32_t iid, void** out)
{
    *out = nullptr;
    const ChildKind* kind = nullptr;
    for (const ChildKind& k : kChildren) {
        if (k.childId == id) {
            kind = &k;
        }
    }
    if (kind == nullptr) {
        m_pErrorSink->SetError(hv::kErrRange, hv::errCode(kUnit, 0x138), 0);
        return false;
    }
    HvComPtr<IHvIDControl> ids;
    int32_t result = HvCoCreateInstance(kind->classId, hv::kIID_IDControl, ids.out());
    if (result != hv::kHvOk) {
        m_pErrorSink->SetError(result == hv::kHvOutOfMemory ? hv::kErrOutOfMemory : hv::kErrUnexpected,
                               hv::errCode(kUnit, 0x142), 0);
        return false;
    }
    if (!ids->CopyFrom(static_cast<IHvChildManager*>(this))) {
        m_pErrorSink->CopyError(ids.get());
        return false;
    }
    ids->SetObjectType(kind->objectType);
    ids->SetDataID(hvNextDataId());
    if (ids->QueryInterface(iid, out) != hv::kHvOk) {
        *out = nullptr;
        m_pErrorSink->SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x160), 0);
        return false;
    }
    return true;
}
