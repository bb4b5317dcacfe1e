#include "CHvCapItemValues.h"

#include <cstring>

#include "HvClassCreators.h"
#include "HvComPtr.h"

namespace {

constexpr uint32_t kUnit = 0x25;

} // namespace

IHvUnknown* createCHvCapFileName()
{
    return hvNewInstance<CHvCapFileName, IHvCapability>();
}

IHvUnknown* createCHvCapThumbnailFileName()
{
    return hvNewInstance<CHvCapThumbnailFileName, IHvCapability>();
}

IHvUnknown* createCHvCapItemDataTypes()
{
    return hvNewInstance<CHvCapItemDataTypes, IHvCapability>();
}

IHvUnknown* createCHvCapDateTime()
{
    return hvNewInstance<CHvCapDateTime, IHvCapability>();
}

IHvUnknown* createCHvCapItemStoredBytes()
{
    return hvNewInstance<CHvCapItemStoredBytes, IHvCapability>();
}

IHvQK2DeviceControl* hvFacadeOf(CHvParent& parent)
{
    IHvQK2DeviceControl* facade = nullptr;
    if (parent.QueryParent(hv::kIID_DeviceControl, reinterpret_cast<void**>(&facade)) != hv::kHvOk) {
        return nullptr;
    }
    parent.ReleaseParent();
    return facade;
}

ItemInfoRequest hvItemRequest(IHvIDControl& ids, bool withDataId)
{
    ItemInfoRequest request{};
    request.sourceId = ids.GetSourceID();
    request.spareId = ids.GetSpareID();
    request.itemId = ids.GetItemID();
    request.dataId = withDataId ? ids.GetDataID() : 0;
    request.objectType = ids.GetObjectType();
    return request;
}

// --- file name ----------------------------------------------------------------

bool CHvCapFileName::Initialize()
{
    setIdentity(9, 1, hv::kOpGet, 1009);
    m_szText.clear();
    return true;
}

bool CHvCapFileName::readFileName(std::string* name, uint32_t facadeCode, uint32_t idsCode)
{
    IHvQK2DeviceControl* facade = hvFacadeOf(m_parent);
    if (facade == nullptr) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, facadeCode), 0);
        return false;
    }
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    if (!ids) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, idsCode), 0);
        return false;
    }
    ItemInfoRequest request = hvItemRequest(*ids, false);
    char buffer[264] = {};
    if (!facade->GetItemFileName(&request, buffer)) {
        m_error.CopyError(facade);
        return false;
    }
    buffer[sizeof buffer - 1] = '\0';
    *name = buffer;
    return true;
}

bool CHvCapFileName::ReadValue(IHvUnknown**)
{
    if (!m_szText.empty()) {
        return true;
    }
    std::string name;
    if (!readFileName(&name, 0x34, 0x3D)) {
        return false;
    }
    return SetText(name.c_str());
}

bool CHvCapThumbnailFileName::ReadValue(IHvUnknown**)
{
    if (!m_szText.empty()) {
        return true;
    }
    std::string name;
    if (!readFileName(&name, 0x67, 0x70)) {
        return false;
    }
    size_t dot = name.find('.');
    // A name without an extension gets one.
    name = (dot == std::string::npos ? name + "." : name.substr(0, dot + 1)) + "DAT";
    return SetText(name.c_str());
}

// --- data types ---------------------------------------------------------------

bool CHvCapItemDataTypes::ReadValue(IHvUnknown**)
{
    if (m_ulValue != 0) {
        return true;
    }
    IHvQK2DeviceControl* facade = hvFacadeOf(m_parent);
    if (facade == nullptr) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x9A), 0);
        return false;
    }
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    if (!ids) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0xA4), 0);
        return false;
    }
    ItemInfoRequest request = hvItemRequest(*ids, true);
    if (!facade->GetItemFileInfo(&request)) {
        m_error.CopyError(facade);
        return false;
    }
    if (request.dataSize != 0) {
        bool movie = request.formatCode == 259 || request.formatCode == 260 || request.formatCode == 261;
        m_ulValue |= movie ? 4u : 1u;
    }
    if (request.thumbnailSize != 0) {
        m_ulValue |= 8u;
    }
    return true;
}

// --- date and time ------------------------------------------------------------

bool CHvCapDateTime::Initialize()
{
    m_dateTime.wYear = 0;
    m_pFacade = hvFacadeOf(m_parent);
    if (m_pFacade == nullptr) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0xD6), 0);
        return false;
    }
    setIdentity(13, 1, hv::kOpGet, 1013);
    return true;
}

bool CHvCapDateTime::ReadValue(IHvUnknown**)
{
    if (m_dateTime.wYear != 0) {
        return true;
    }
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    if (!ids || m_pFacade == nullptr) {
        m_error.SetError(hv::kErrOutOfMemory, hv::errCode(kUnit, 0xEC), 0);
        return false;
    }
    ItemInfoRequest request = hvItemRequest(*ids, false);
    TrovItemDateTime camera{};
    if (!m_pFacade->GetItemDateTime(&request, &camera)) {
        m_error.CopyError(m_pFacade);
        return false;
    }
    m_dateTime.wYear = camera.fields[0];
    // The camera counts months from 1; the record from 0.
    m_dateTime.wMonth = static_cast<uint16_t>(camera.fields[1] == 0 ? 0 : camera.fields[1] - 1);
    m_dateTime.wDay = camera.fields[2];
    m_dateTime.wHour = camera.fields[3];
    m_dateTime.wMinute = camera.fields[4];
    m_dateTime.wSecond = camera.fields[5];
    std::memset(m_dateTime.reserved, 0, sizeof m_dateTime.reserved);
    return true;
}

// --- stored bytes -------------------------------------------------------------

bool CHvCapItemStoredBytes::Initialize()
{
    m_pFacade = hvFacadeOf(m_parent);
    if (m_pFacade == nullptr) {
        m_error.SetError(hv::kErrUnexpected, hv::errCode(kUnit, 0x106), 0);
        return false;
    }
    m_value = 0;
    setIdentity(14, 1, hv::kOpGet, 1014);
    return true;
}

bool CHvCapItemStoredBytes::ReadValue(IHvUnknown**)
{
    if (m_value != 0) {
        return true;
    }
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    if (!ids || m_pFacade == nullptr) {
        m_error.SetError(hv::kErrOutOfMemory, hv::errCode(kUnit, 0x11D), 0);
        return false;
    }
    ItemInfoRequest request = hvItemRequest(*ids, true);
    if (!m_pFacade->GetItemFileInfo(&request)) {
        m_error.CopyError(m_pFacade);
        return false;
    }
    // The sum of two 32-bit sizes does not fit 32 bits; a file of 4 GiB or
    // more reports the largest value rather than a wrapped small one.
    uint64_t total = static_cast<uint64_t>(request.dataSize) + request.thumbnailSize;
    m_value = total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(total);
    return true;
}
