#include "SkinToneData.h"

#include <algorithm>
#include <iterator>

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kReplyBytes = 1024;
// The reply: a 16-bit count, then entries of size, mode, brightness, hue.
constexpr uint32_t kEntryBytes = 6;
constexpr uint32_t kLiveViewModes = 2;

uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/SkinToneData.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapSkinToneBalanceDataSet::CHvCapSkinToneBalanceDataSet()
    : CHvVendorDataSet(kHvClassCHvCapSkinToneBalanceDataSet, hv::kOpStart, true)
{
}

// The table holds 64 entries: a camera that counts more fills those and
// reports 64, so that no reader runs past the record.
bool CHvCapSkinToneBalanceDataSet::ReadValue()
{
    uint8_t reply[kReplyBytes] = {};
    DevCommand command{};
    command.dwParam1 = m_record.ulMode;
    command.dwParam2 = m_record.ulLiveViewMode;
    command.dwParam3 = m_record.ulDefaultFlag;
    command.ulDataSize = kReplyBytes;
    command.pData = reply;
    if (!m_links.call(&Dc::GetSkinToneBalanceDataSet, command, m_error, "ReadValue", __LINE__,
                      " Error in GetSkinToneBalanceDataSet(). ")) {
        return false;
    }
    uint32_t remaining = std::min(command.ulDataSize, kReplyBytes);
    uint32_t count = 0;
    if (remaining >= 2) {
        count = le16(reply);
        remaining -= 2;
    }
    m_record.ulElement = std::min<uint32_t>(count, std::size(m_record.table));
    const uint8_t* entry = reply + 2;
    for (uint32_t k = 0; k < m_record.ulElement && remaining >= kEntryBytes; ++k) {
        m_record.table[k] = {le16(entry + 2), static_cast<int8_t>(entry[4]), static_cast<int8_t>(entry[5])};
        entry += kEntryBytes;
        remaining -= kEntryBytes;
    }
    return true;
}

bool CHvCapSkinToneBalanceDataSet::WriteValue()
{
    if (m_record.ulLiveViewMode >= kLiveViewModes) {
        return failWith(hv::kErrRange, __LINE__, "WriteValue", " Error : Invalid value in SkinToneBalanceDataSet") ==
               hv::kOpDone;
    }
    uint8_t payload[2] = {static_cast<uint8_t>(m_record.lBrightness), static_cast<uint8_t>(m_record.lHue)};
    DevCommand command{};
    command.dwParam1 = m_record.ulMode;
    command.dwParam2 = m_record.ulLiveViewMode;
    command.ulDataSize = sizeof payload;
    command.pData = payload;
    return m_links.call(&Dc::SetSkinToneBalanceDataSet, command, m_error, "WriteValue", __LINE__,
                        " Error in SetSkinToneBalanceDataSet(). ");
}
