#include "CHvObjectDataBase.h"

#include <iterator>

#include "HvClassCreators.h"
#include "HvComPtr.h"
#include "HvTrovConstants.h"

namespace {

constexpr CHvTableCapabilityManager::Registration kThumbnailCapabilities[] = {
    {2, 0x5002}, {3, 0x5003}, {4, 0x5504}, {6, 0x5006}, {9, 0x5509}, {14, 0x550E}, {0x14, 0x5413}, {0x2B, 0x5528},
};

constexpr CHvTableCapabilityManager::Registration kVideoCapabilities[] = {
    {2, 0x5002}, {3, 0x5003}, {6, 0x5006}, {9, 0x5529}, {14, 0x5530}, {0x2B, 0x5531}, {0x8503, 0x15399},
    {0x8500, 0x15438},
};

} // namespace

IHvUnknown* createCHvObjectThumbnail()
{
    return hvNewInstance<CHvObjectThumbnail, IHvAsyncHandler>();
}

IHvUnknown* createCHvObjectVideo()
{
    return hvNewInstance<CHvObjectVideo, IHvAsyncHandler>();
}

CHvObjectDataBase::CHvObjectDataBase(const CHvTableCapabilityManager::Registration* table, size_t count,
                                     const Codes& codes, bool closesData)
    : CHvObjectBase(true), m_capabilities(outer(), &m_error, table, count), m_codes(codes), m_bClosesData(closesData)
{
    setManagers(&m_capabilities, nullptr);
}

CHvObjectThumbnail::CHvObjectThumbnail()
    : CHvObjectDataBase(kThumbnailCapabilities, std::size(kThumbnailCapabilities),
                        {hv::errCode(0x26, 0x75), hv::errCode(0x26, 0x83), hv::errCode(0x26, 0x89)}, false)
{
}

CHvObjectVideo::CHvObjectVideo()
    : CHvObjectDataBase(kVideoCapabilities, std::size(kVideoCapabilities),
                        {hv::errCode(0x31, 0x76), hv::errCode(0x31, 0x84), hv::errCode(0x31, 0x8A)}, true)
{
}

bool CHvObjectDataBase::Initialize()
{
    if (!takeFacadeFromParent()) {
        m_error.SetError(hv::kErrUnexpected, m_codes.noFacade, 0);
        return false;
    }
    if (!m_pFacade->OpenData(m_ids.GetSourceID(), m_ids.GetItemID(), m_ids.GetDataID(), m_ids.GetObjectType())) {
        m_error.CopyError(m_pFacade);
        return false;
    }
    auto itemLink = hvQueryParent<IHvParent>(m_parent, hv::kIID_Parent);
    if (!itemLink) {
        m_error.SetError(hv::kErrUnexpected, m_codes.noSourceLink, 0);
        return false;
    }
    if (!copyModelMask(*itemLink.get(), m_capabilities)) {
        m_error.SetError(hv::kErrUnexpected, m_codes.noSourceManager, 0);
        return false;
    }
    return m_capabilities.Initialize();
}

void CHvObjectDataBase::Uninitialize()
{
    if (m_bClosesData && m_pFacade != nullptr) {
        m_pFacade->CloseData(m_ids.GetSourceID(), m_ids.GetItemID(), m_ids.GetDataID(), m_ids.GetObjectType());
    }
    m_capabilities.Uninitialize();
}
