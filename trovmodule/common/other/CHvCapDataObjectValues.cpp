#include "CHvCapDataObjectValues.h"

#include <utility>

#include "HvClassCreators.h"
#include "HvComPtr.h"

namespace {

constexpr uint32_t kThumbnailUnit = 0x27;
constexpr uint32_t kVideoUnit = 0x32;

template <class T>
void releaseHeld(T*& pointer)
{
    if (pointer != nullptr) {
        std::exchange(pointer, nullptr)->Release();
    }
}

int32_t failWith(CHvError& error, int32_t kind, uint32_t unit, uint32_t location)
{
    error.SetError(kind, hv::errCode(unit, location), 0);
    return hv::kOpFailed;
}

} // namespace

IHvUnknown* createCHvCapThumbnailPixels()
{
    return hvNewInstance<CHvCapThumbnailPixels, IHvCapability>();
}

IHvUnknown* createCHvCapVideoPixels()
{
    return hvNewInstance<CHvCapVideoPixels, IHvCapability>();
}

IHvUnknown* createCHvCapThumbnailStoredBytes()
{
    return hvNewInstance<CHvCapThumbnailStoredBytes, IHvCapability>();
}

IHvUnknown* createCHvCapVideoStoredBytes()
{
    return hvNewInstance<CHvCapVideoStoredBytes, IHvCapability>();
}

IHvUnknown* createCHvCapThumbnailDataProc()
{
    return hvNewInstance<CHvCapThumbnailDataProc, IHvCapability>();
}

// --- thumbnail pixels ---------------------------------------------------------

CHvCapThumbnailPixels::~CHvCapThumbnailPixels()
{
    releaseHeld(m_pEventProc);
}

int32_t CHvCapThumbnailPixels::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_IDObserver) {
        return hvAnswer(static_cast<IHvIDObserver*>(this), this, out);
    }
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, this);
}

bool CHvCapThumbnailPixels::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, {0x2B, hv::kCapTypeSize, hv::kOpGet, 1040}, m_error,
                           hv::errCode(kThumbnailUnit, 0x1D1));
}

bool CHvCapThumbnailPixels::Initialize()
{
    auto manager = hvQueryParent<IHvCapabilityManager>(m_parent, hv::kIID_CapabilityManager);
    if (!manager) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kThumbnailUnit, 0x1AF), 0);
        return false;
    }
    IHvUnknown* events = manager->FindCapability(3);
    if (events == nullptr) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kThumbnailUnit, 0x1B7), 0);
        return false;
    }
    releaseHeld(m_pEventProc);
    if (events->QueryInterface(hv::kIID_EventProc, reinterpret_cast<void**>(&m_pEventProc)) != hv::kHvOk) {
        m_pEventProc = nullptr;
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kThumbnailUnit, 0x1BC), 0);
        return false;
    }
    m_size = {160, 120};
    return true;
}

int32_t CHvCapThumbnailPixels::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (command != hv::kCmdGet) {
        return failWith(m_error, hv::kErrNotSupported, kThumbnailUnit, 0x1E2);
    }
    if (dataType != hv::kDataSize || data == nullptr) {
        return failWith(m_error, hv::kErrDataType, kThumbnailUnit, 0x1E7);
    }
    *static_cast<tagHvTROVSize*>(data) = tagHvTROVSize{160, 120};
    return hv::kOpDone;
}

// --- video pixels -------------------------------------------------------------

CHvCapVideoPixels::~CHvCapVideoPixels()
{
    releaseHeld(m_pIDControl);
}

int32_t CHvCapVideoPixels::QueryInterface(uint32_t iid, void** out)
{
    return hvAnswerCapability(this, iid, out, &m_error, &m_parent, this);
}

bool CHvCapVideoPixels::GetInfo(tagHvTROVCapInfo* info)
{
    return hvstd::fillInfo(info, {0x2B, hv::kCapTypeSize, hv::kOpGet, 1040}, m_error, hv::errCode(kVideoUnit, 0xA0));
}

bool CHvCapVideoPixels::Initialize()
{
    m_pFacade = hvFacadeOf(m_parent);
    if (m_pFacade == nullptr) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kVideoUnit, 0x7A), 0);
        return false;
    }
    releaseHeld(m_pIDControl);
    if (m_parent.QueryParent(hv::kIID_IDControl, reinterpret_cast<void**>(&m_pIDControl)) != hv::kHvOk) {
        m_pIDControl = nullptr;
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kVideoUnit, 0x81), 0);
        return false;
    }
    auto manager = hvQueryParent<IHvCapabilityManager>(m_parent, hv::kIID_CapabilityManager);
    if (!manager) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kVideoUnit, 0x88), 0);
        return false;
    }
    m_ulModelMask = static_cast<uint32_t>(manager->GetModelMask());
    m_size = {0, 0};
    return true;
}

int32_t CHvCapVideoPixels::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (command != hv::kCmdGet) {
        return failWith(m_error, hv::kErrNotSupported, kVideoUnit, 0xB1);
    }
    if (dataType != hv::kDataSize || data == nullptr) {
        return failWith(m_error, hv::kErrDataType, kVideoUnit, 0xB6);
    }
    if (m_pFacade == nullptr || m_pIDControl == nullptr) {
        return failWith(m_error, hv::kErrUnexpected, kVideoUnit, 0xBA);
    }
    ItemInfoRequest request = hvItemRequest(*m_pIDControl, true);
    if (!m_pFacade->GetItemFileInfo(&request)) {
        m_error.CopyError(m_pFacade);
        return hv::kOpFailed;
    }
    switch (request.movieSizeCode) {
    case 16:
        m_size = {1920, 1080};
        break;
    case 15:
        m_size = {3840, 2160};
        break;
    default:
        m_size = {0, 0};
        break;
    }
    *static_cast<tagHvTROVSize*>(data) = m_size;
    return hv::kOpDone;
}

// --- stored bytes -------------------------------------------------------------

CHvCapThumbnailStoredBytes::~CHvCapThumbnailStoredBytes()
{
    releaseHeld(m_pIDControl);
}

bool CHvCapThumbnailStoredBytes::Initialize()
{
    m_pFacade = hvFacadeOf(m_parent);
    if (m_pFacade == nullptr) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kThumbnailUnit, 0x24), 0);
        return false;
    }
    releaseHeld(m_pIDControl);
    if (m_parent.QueryParent(hv::kIID_IDControl, reinterpret_cast<void**>(&m_pIDControl)) != hv::kHvOk) {
        m_pIDControl = nullptr;
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kThumbnailUnit, 0x2C), 0);
        return false;
    }
    auto manager = hvQueryParent<IHvCapabilityManager>(m_parent, hv::kIID_CapabilityManager);
    if (!manager) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kThumbnailUnit, 0x34), 0);
        return false;
    }
    IHvUnknown* events = manager->FindCapability(3);
    if (events == nullptr) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kThumbnailUnit, 0x3D), 0);
        return false;
    }
    releaseHeld(m_pEventProc);
    if (events->QueryInterface(hv::kIID_EventProc, reinterpret_cast<void**>(&m_pEventProc)) != hv::kHvOk) {
        m_pEventProc = nullptr;
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kThumbnailUnit, 0x42), 0);
        return false;
    }
    setIdentity(14, 1, hv::kOpGet, 1014);
    ItemInfoRequest request = hvItemRequest(*m_pIDControl, false);
    if (!m_pFacade->GetItemFileInfo(&request)) {
        m_error.CopyError(m_pFacade);
        return false;
    }
    m_defaultValue = request.thumbnailSize;
    m_value = request.thumbnailSize;
    // The count is fixed here: observers hear of it once, as a plain notice, even when it is 0.
    return notifyObservers(false) == hv::kOpDone;
}

bool CHvCapVideoStoredBytes::Initialize()
{
    m_pFacade = hvFacadeOf(m_parent);
    if (m_pFacade == nullptr) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kVideoUnit, 0x24), 0);
        return false;
    }
    m_value = 0;
    setIdentity(14, 1, hv::kOpGet, 1014);
    return true;
}

bool CHvCapVideoStoredBytes::ReadValue(IHvUnknown**)
{
    if (m_value != 0) {
        return true;
    }
    ItemInfoRequest request{};
    if (!hvReadItemInfo(m_parent, m_pFacade, m_error, hv::kErrOutOfMemory, hv::errCode(kVideoUnit, 0x3B), true,
                        &request)) {
        return false;
    }
    m_value = request.dataSize;
    return true;
}

// --- thumbnail data procedure -------------------------------------------------

int32_t CHvCapThumbnailDataProc::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    auto* record = static_cast<tagHvTROVCallback*>(data);
    if (command == hv::kCmdSet) {
        if (!hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl)) {
            return failWith(m_error, hv::kErrUnexpected, kThumbnailUnit, 0x15C);
        }
        if (hvFacadeOf(m_parent) == nullptr) {
            return failWith(m_error, hv::kErrUnexpected, kThumbnailUnit, 0x164);
        }
        m_ulDataKind = kHvTROVDataKind_Thumbnail;
        if (dataType == hv::kDataCallback && record != nullptr) {
            m_pfnProc = record->pfnProc;
            m_pReference = record->pReference;
            return hv::kOpDone;
        }
        if (dataType == hv::kDataNone) {
            m_pfnProc = nullptr;
            return hv::kOpDone;
        }
        return failWith(m_error, hv::kErrDataType, kThumbnailUnit, 0x175);
    }
    if (command == hv::kCmdGet) {
        if (dataType != hv::kDataCallback || record == nullptr) {
            return failWith(m_error, hv::kErrDataType, kThumbnailUnit, 0x14F);
        }
        record->pfnProc = m_pfnProc;
        record->pReference = m_pReference;
        return hv::kOpDone;
    }
    return failWith(m_error, hv::kErrNotSupported, kThumbnailUnit, 0x180);
}
