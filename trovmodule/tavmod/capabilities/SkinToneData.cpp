#include "SkinToneData.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "HvModuleLog.h"

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kReplyBytes = 1024;
// The reply: a 16-bit count, then entries of size, mode, brightness, hue.
constexpr uint32_t kEntryBytes = 6;
constexpr uint32_t kLiveViewModes = 2;

template <class... Values>
void trace(const char* unit, const char* method, int place, const char* format, Values... values)
{
    hvlog::write(format, hvlog::kLevelError, hvlog::kCategoryFailure, unit, method, place, values...);
}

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
    if (!m_links.call(&Dc::GetSkinToneBalanceDataSet, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetSkinToneBalanceDataSet(). ")) {
        return false;
    }
    const uint32_t received = std::min(command.ulDataSize, kReplyBytes);
    const char* unit = m_links.unitName();
    trace(unit, "ReadValue", hvvendor::here(), "%d %d %s %s %d SkinToneBalanceDataSet::ReadValue() ulBlockSize = %d",
        static_cast<int>(received));
    uint32_t remaining = received;
    uint32_t count = 0;
    if (remaining >= 2) {
        count = le16(reply);
        remaining -= 2;
    }
    trace(unit, "ReadValue", hvvendor::here(), "%d %d %s %s %d SkinToneBalanceDataSet::ReadValue() ulElement = %d",
        static_cast<int>(count));
    m_record.ulElement = std::min<uint32_t>(count, std::size(m_record.table));
    const uint8_t* entry = reply + 2;
    for (uint32_t k = 0; k < m_record.ulElement && remaining >= kEntryBytes; ++k) {
        trace(unit, "ReadValue", hvvendor::here(),
            "%d %d %s %s %d SkinToneBalanceDataSet::ReadValue() ulElementSize = %d,Element Num = %d,ulBlockSize = %d",
            static_cast<int>(le16(entry)), static_cast<int>(k + 1), static_cast<int>(remaining - 2));
        auto& stored = m_record.table[k];
        stored = {le16(entry + 2), static_cast<int8_t>(entry[4]), static_cast<int8_t>(entry[5])};
        trace(unit, "ReadValue", hvvendor::here(),
            "%d %d %s %s %d SkinToneBalanceDataSet::ReadValue() ulMode = %d,lBrightness = %d,lHue = %d",
            static_cast<int>(stored.ulMode), static_cast<int>(stored.lBrightness), static_cast<int>(stored.lHue));
        entry += kEntryBytes;
        remaining -= kEntryBytes;
    }
    // The reply as text, up to its first zero byte.
    const std::string text(reinterpret_cast<const char*>(reply), std::find(reply, reply + received, 0) - reply);
    trace(unit, "ReadValue", hvvendor::here(),
        "%d %d %s %s %d SkinToneBalanceDataSet::ReadValue() buff = %s, ulBlockSize = %d", text.c_str(),
        static_cast<int>(received));
    return true;
}

bool CHvCapSkinToneBalanceDataSet::WriteValue()
{
    trace(m_links.unitName(), "WriteValue", hvvendor::here(),
        "%d %d %s %s %d Portrait lBrightness = %d, lHue = %d,ulMode = %d,ulLiveViewMode = %d, size = %d",
        static_cast<int>(m_record.lBrightness), static_cast<int>(m_record.lHue), static_cast<int>(m_record.ulMode),
        static_cast<int>(m_record.ulLiveViewMode), static_cast<int>(sizeof(m_record)));
    if (m_record.ulLiveViewMode >= kLiveViewModes) {
        return failWith(
                   hv::kErrRange, hvvendor::here(), "WriteValue", " Error : Invalid value in SkinToneBalanceDataSet")
            == hv::kOpDone;
    }
    uint8_t payload[2] = {static_cast<uint8_t>(m_record.lBrightness), static_cast<uint8_t>(m_record.lHue)};
    DevCommand command{};
    command.dwParam1 = m_record.ulMode;
    command.dwParam2 = m_record.ulLiveViewMode;
    command.ulDataSize = sizeof payload;
    command.pData = payload;
    return m_links.call(&Dc::SetSkinToneBalanceDataSet, command, m_error, "WriteValue", hvvendor::here(),
        " Error in SetSkinToneBalanceDataSet(). ");
}
