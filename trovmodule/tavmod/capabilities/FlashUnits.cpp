#include "FlashUnits.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvXFAttributeRow kAttrDesc{kHvClassCHvCapGetXFAttrDesc,
                                 &Dc::GetXFAttrDesc,
                                 nullptr,
                                 false,
                                 256,
                                 3140,
                                 791,
                                 " Error : InvalidValue XFAttrID. ",
                                 " Error : InvalidValue of XFAttrDesc. ",
                                 " Error in GetXFAttrDesc(). ",
                                 " Error : OutOfMemory. ",
                                 nullptr,
                                 nullptr};
const HvXFAttributeRow kAttrValue{kHvClassCHvCapXFAttrValue,
                                  &Dc::GetXFAttrValue,
                                  &Dc::SetXFAttrValue,
                                  false,
                                  256,
                                  1060,
                                  271,
                                  " Error : Value of XFAttrID is Invalid.",
                                  " Error : InvalidValue XFAttrValue.",
                                  " Error in GetXFAttrValue(). ",
                                  " Error : OutOfMemory. ",
                                  " Error : Invalid value either Null or 0 size. ",
                                  " Error in SetXFAttrValue(). "};
const HvXFAttributeRow kGroupAttrDesc{kHvClassCHvCapGetXFGroupAttrDesc,
                                      &Dc::GetXFGroupAttrDesc,
                                      nullptr,
                                      true,
                                      7,
                                      7055,
                                      791,
                                      " Error: Invalid value. ",
                                      " Error: Invalid value. ",
                                      " Error in GetXFGroupAttrDesc(). ",
                                      " Error: OutOfMemory. ",
                                      nullptr,
                                      nullptr};
const HvXFAttributeRow kGroupAttrValue{kHvClassCHvCapXFGroupAttrValue,
                                       &Dc::GetXFGroupAttrValue,
                                       &Dc::SetXFGroupAttrValue,
                                       true,
                                       7,
                                       2375,
                                       271,
                                       " Error:  Value of XFGroupID/XFGroupAttrID is Invalid . ",
                                       " Error:  Value of XFGroupAttrValue is Invalid . ",
                                       " Error in GetXFGroupAttrValue(). ",
                                       " Error:  OutOfMemory. ",
                                       " Error:  m_stXFGroupAttrValue is null or 0 size. ",
                                       " Error in SetXFGroupAttrValue(). "};

// All groups, or one of the seven group bits.
constexpr uint32_t kGroupSelectors[] = {0, 1, 2, 4, 8, 16, 32, 64};
constexpr uint32_t kMaxHandles = 256;
constexpr uint32_t kUnitAttributes[] = {0x1001, 0x1005};
constexpr uint32_t kGroupAttributes[] = {0x4001, 0x4009};

bool attributeIn(uint32_t id, const uint32_t (&range)[2])
{
    return id == 0 || (id >= range[0] && id <= range[1]);
}

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FlashUnits.def"
#undef HV_CLASS
#undef HV_CAPABILITY

// ---- the handles ----

CHvCapGetXFHandles::CHvCapGetXFHandles() : CHvVendorDataSet(kHvClassCHvCapGetXFHandles, 0, false) {}

bool CHvCapGetXFHandles::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    m_handles.clear();
    return true;
}

// Count 0 fetches; a count names the copy of the last fetch.
bool CHvCapGetXFHandles::ReadValue()
{
    if (m_record.ulSecondKey != 0) {
        const uint32_t count = m_record.ulSecondKey;
        if (m_record.ulFirstKey != m_ulGroup || count != m_handles.size() || m_record.ulDataSize / 4 < count ||
            m_record.pData == nullptr) {
            return failWith(hv::kErrRange, hvvendor::here(), "ReadValue", nullptr) == hv::kOpDone;
        }
        std::memcpy(m_record.pData, m_handles.data(), count * sizeof(uint32_t));
        m_record.ulDataSize = count * sizeof(uint32_t);
        return true;
    }
    if (!isOneOf(kGroupSelectors, m_record.ulFirstKey)) {
        return failWith(hv::kErrRange, hvvendor::here(), "ReadValue", nullptr) == hv::kOpDone;
    }
    // A count, then room for the handles; a larger count is cut to the room.
    constexpr uint32_t kAnswerWords = 1 + kMaxHandles;
    const std::unique_ptr<uint32_t[]> answer(new (std::nothrow) uint32_t[kAnswerWords]());
    if (!answer) {
        return failAtSlot(hv::kErrOutOfMemory, hvvendor::kSlotOutOfMemory, hvvendor::here(), "ReadValue", nullptr)
            == hv::kOpDone;
    }
    DevCommand command{};
    command.dwParam1 = m_record.ulFirstKey;
    command.ulDataSize = kAnswerWords * sizeof(uint32_t);
    command.pData = answer.get();
    if (!m_links.call(&Dc::GetXFHandles, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_ulGroup = m_record.ulFirstKey;
    const uint32_t count = std::min(answer[0], kMaxHandles);
    m_handles.assign(answer.get() + 1, answer.get() + 1 + count);
    m_record.ulSecondKey = count;
    m_record.ulDataSize = count * sizeof(uint32_t);
    return true;
}

// ---- the attributes ----

CHvCapGetXFAttrDesc::CHvCapGetXFAttrDesc() : CHvCapXFAttributes(kAttrDesc) {}
CHvCapXFAttrValue::CHvCapXFAttrValue() : CHvCapXFAttributes(kAttrValue) {}
CHvCapGetXFGroupAttrDesc::CHvCapGetXFGroupAttrDesc() : CHvCapXFAttributes(kGroupAttrDesc) {}
CHvCapXFGroupAttrValue::CHvCapXFGroupAttrValue() : CHvCapXFAttributes(kGroupAttrValue) {}

CHvCapXFAttributes::CHvCapXFAttributes(const HvXFAttributeRow& row)
    : CHvVendorDataSet(row.identity, hv::kOpSet, row.write != nullptr), m_xf(row)
{
}

// The values' availability is the model layer's on every model.
bool CHvCapXFAttributes::initialize()
{
    m_kept.clear();
    if (m_xf.write != nullptr) {
        return initializeConfigured(false);
    }
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    return true;
}

bool CHvCapXFAttributes::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return m_xf.write == nullptr || CHvVendorDataSet::updateObserver(capabilityId, eventCall);
}

bool CHvCapXFAttributes::validKeys() const
{
    if (m_xf.groups) {
        return isOneOf(kGroupSelectors, m_record.ulFirstKey) && attributeIn(m_record.ulSecondKey, kGroupAttributes);
    }
    return attributeIn(m_record.ulSecondKey, kUnitAttributes);
}

// The kept answer goes with the connection; only the keys stay.
void CHvCapXFAttributes::Uninitialize()
{
    std::vector<uint8_t>().swap(m_kept);
    CHvVendorDataSet::Uninitialize();
}

// Size 0 fetches; a size names the copy of the last fetch with the same keys.
bool CHvCapXFAttributes::ReadValue()
{
    if (m_record.ulDataSize != 0) {
        if (m_record.ulFirstKey != m_ulKeptFirst || m_record.ulSecondKey != m_ulKeptSecond ||
            m_record.ulDataSize < m_kept.size() || m_record.pData == nullptr) {
            return failAtSlot(hv::kErrRange, hvvendor::kSlotKeptKeys, hvvendor::here(), "ReadValue", m_xf.copyCheckText)
                == hv::kOpDone;
        }
        // A freed answer copies nothing; memcpy may not be handed its null data.
        if (!m_kept.empty()) {
            std::memcpy(m_record.pData, m_kept.data(), m_kept.size());
        }
        m_record.ulDataSize = static_cast<uint32_t>(m_kept.size());
        return true;
    }
    if (!validKeys()) {
        return failAtSlot(hv::kErrRange, hvvendor::kSlotKeysInvalid, hvvendor::here(), "ReadValue", m_xf.keyCheckText)
            == hv::kOpDone;
    }
    const uint32_t reserved =
        (m_record.ulFirstKey == 0 ? m_xf.allFirstKeys : 1) *
            (m_record.ulSecondKey == 0 ? m_xf.allAttributesBytes : m_xf.oneAttributeBytes) +
        4;
    std::vector<uint8_t> answer;
    try {
        answer.resize(reserved);
    } catch (const std::bad_alloc&) {
        return failAtSlot(
                   hv::kErrOutOfMemory, hvvendor::kSlotOutOfMemory, hvvendor::here(), "ReadValue", m_xf.outOfMemoryText)
            == hv::kOpDone;
    }
    DevCommand command{};
    command.dwParam1 = m_record.ulFirstKey;
    command.dwParam2 = m_record.ulSecondKey;
    command.ulDataSize = reserved;
    command.pData = answer.data();
    if (!m_links.call(m_xf.read, command, m_error, "ReadValue", hvvendor::here(), m_xf.readFailureText)) {
        return false;
    }
    answer.resize(std::min(command.ulDataSize, reserved));
    m_kept = std::move(answer);
    m_ulKeptFirst = m_record.ulFirstKey;
    m_ulKeptSecond = m_record.ulSecondKey;
    m_record.ulDataSize = static_cast<uint32_t>(m_kept.size());
    return true;
}

// The keys travel with the block; the kept answer stays the last fetch's.
bool CHvCapXFAttributes::WriteValue()
{
    if (m_record.ulDataSize == 0 || m_record.pData == nullptr) {
        return failAtSlot(hv::kErrRange, hvvendor::kSlotEmptyWrite, hvvendor::here(), "WriteValue", m_xf.emptyWriteText)
            == hv::kOpDone;
    }
    DevCommand command{};
    command.dwParam1 = m_record.ulFirstKey;
    command.dwParam2 = m_record.ulSecondKey;
    command.ulDataSize = m_record.ulDataSize;
    command.pData = m_record.pData;
    return m_links.call(m_xf.write, command, m_error, "WriteValue", hvvendor::here(), m_xf.writeFailureText);
}
