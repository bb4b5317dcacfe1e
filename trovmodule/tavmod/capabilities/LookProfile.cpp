#include "LookProfile.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

// The data phase's mode: 0 reads the profile as it is, 1 its default.
constexpr uint32_t kModeDefault = 1;
constexpr uint32_t kInfoBlockSize = 28;
constexpr uint32_t kMovie = 1;
constexpr uint32_t kFirstCustomProfile = 201;
constexpr uint32_t kLastCustomProfile = 209;

using Dc = IHvQK2DeviceControl;
const HvLookPrfRow kStillInfo {kHvClassCHvCapGetLookPrfInfo, &Dc::GetLookPrfInfo, 0};
const HvLookPrfRow kMovieInfo {kHvClassCHvCapGetMovieLookPrfInfo, &Dc::GetMovieLookPrfInfo, kMovie};
const HvLookPrfRow kStillDeletion {kHvClassCHvCapDeleteCustomLookProfile, &Dc::DeleteCustomLookProfile, 0};
const HvLookPrfRow kMovieDeletion {
    kHvClassCHvCapDeleteMovieCustomLookProfile, &Dc::DeleteMovieCustomLookProfile, kMovie};

} // namespace

CHvCapLookPrfData::CHvCapLookPrfData(const HvCapabilityIdentity& row, uint32_t movieFlag)
    : CHvVendorDataSet(row, hv::kOpSet, true), m_ulMovieFlag(movieFlag)
{
}

CHvCapLookProfileDataEx2::CHvCapLookProfileDataEx2() : CHvCapLookPrfData(kHvClassCHvCapLookProfileDataEx2, 0) {}
CHvCapMovieLookProfileDataEx2::CHvCapMovieLookProfileDataEx2()
    : CHvCapLookPrfData(kHvClassCHvCapMovieLookProfileDataEx2, kMovie)
{
}

// The camera moves the block into or out of the client's buffer; the size
// it answers becomes the stored size.
bool CHvCapLookPrfData::transfer(HvVendorLinks::FacadeOp op, uint32_t mode, uint32_t place)
{
    if (m_record.pData == nullptr) {
        return failAtSlot(hv::kErrRange, hvvendor::kSlotNoData, place, "ReadValue", nullptr) == hv::kOpDone;
    }
    DevCommand command{};
    command.dwParam1 = m_record.ulProfileNo;
    command.dwParam2 = mode;
    command.dwParam3 = m_ulMovieFlag;
    command.ulDataSize = m_record.ulDataSize;
    command.pData = m_record.pData;
    if (!m_links.call(op, command, m_error, mode == kModeDefault ? "Operation" : "ReadValue", place, nullptr)) {
        return false;
    }
    if (command.ulDataSize <= m_record.ulDataSize) {
        m_record.ulDataSize = command.ulDataSize;
    }
    return true;
}

int32_t CHvCapLookPrfData::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command != hv::kCmdGetDefault || dataType != hv::kDataGeneric) {
        return CHvVendorDataSet::Operation(command, dataType, data, task);
    }
    if ((m_ulOperations & hv::kOpGetDefault) == 0) {
        return failAtSlot(hv::kErrNotSupported, hvvendor::kSlotGetDefaultRefused, hvvendor::here(), "Operation", nullptr);
    }
    if (data == nullptr) {
        return failAtSlot(hv::kErrDataType, hvvendor::kSlotDefaultNullRecord, hvvendor::here(), "Operation", nullptr);
    }
    SetValue(data);
    if (!transfer(&IHvQK2DeviceControl::GetLookPrfData, kModeDefault, hvvendor::here()) && !deviceFailureIsBusy()) {
        return hv::kOpFailed;
    }
    std::memcpy(data, &m_record, sizeof(m_record));
    return hv::kOpDone;
}

CHvCapLookPrfInfo::CHvCapLookPrfInfo(const HvLookPrfRow& row)
    : CHvVendorDataSet(row.identity, hv::kOpGet, false), m_look(row)
{
}
CHvCapGetLookPrfInfo::CHvCapGetLookPrfInfo() : CHvCapLookPrfInfo(kStillInfo) {}
CHvCapGetMovieLookPrfInfo::CHvCapGetMovieLookPrfInfo() : CHvCapLookPrfInfo(kMovieInfo) {}

bool CHvCapLookPrfInfo::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    m_record = {};
    return true;
}

bool CHvCapLookPrfInfo::ReadValue()
{
    if (m_record.ulDataSize != kInfoBlockSize || m_record.pData == nullptr) {
        return failAtSlot(hv::kErrRange, hvvendor::kSlotOutOfRange, hvvendor::here(), "ReadValue", nullptr) == hv::kOpDone;
    }
    DevCommand command{};
    command.dwParam1 = m_record.ulItemID;
    command.dwParam2 = m_look.movieFlag;
    command.ulDataSize = m_record.ulDataSize;
    command.pData = m_record.pData;
    return m_links.call(m_look.operation, command, m_error, "ReadValue", hvvendor::here(), nullptr);
}

CHvCapCustomLookPrfDeletion::CHvCapCustomLookPrfDeletion(const HvLookPrfRow& row)
    : CHvConfiguredCapability(row.identity, hv::kOpSet), m_look(row)
{
}
CHvCapDeleteCustomLookProfile::CHvCapDeleteCustomLookProfile() : CHvCapCustomLookPrfDeletion(kStillDeletion)
{
}
CHvCapDeleteMovieCustomLookProfile::CHvCapDeleteMovieCustomLookProfile()
    : CHvCapCustomLookPrfDeletion(kMovieDeletion)
{
}

bool CHvCapCustomLookPrfDeletion::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    m_value = m_defaultValue = 1;
    return applyConfiguredRules(true);
}

// Every set deletes, even of the same number; nobody is told.
int32_t CHvCapCustomLookPrfDeletion::Operation(uint32_t command, uint32_t dataType, void* data,
                                                      IHvUnknown** task)
{
    if (command == hv::kCmdGetDefault && (m_ulOperations & hv::kOpGetDefault) != 0) {
        if (dataType != hv::kDataUInt32Ptr || data == nullptr) {
            return failAtSlot(
                hv::kErrDataType, hvvendor::kSlotGetDefaultDataType, hvvendor::here(), "Operation", nullptr);
        }
        *static_cast<uint32_t*>(data) = m_defaultValue;
        return hv::kOpDone;
    }
    if (command != hv::kCmdSet || (m_ulOperations & hv::kOpSet) == 0) {
        return failAtSlot(hv::kErrNotSupported, hvvendor::kSlotSetRefused, hvvendor::here(), "Operation", nullptr);
    }
    uint32_t number = 0;
    if (!unsignedArgument(dataType, data, &number)) {
        return failAtSlot(hv::kErrDataType, hvvendor::kSlotSetDataType, hvvendor::here(), "Operation", nullptr);
    }
    const uint32_t previous = m_value;
    m_value = number;
    if (WriteValue(task)) {
        return hv::kOpDone;
    }
    m_value = previous;
    return deviceFailureIsBusy() ? hv::kOpDone : hv::kOpFailed;
}

bool CHvCapCustomLookPrfDeletion::WriteValue(IHvUnknown**)
{
    if (m_value < kFirstCustomProfile || m_value > kLastCustomProfile) {
        return failAtSlot(hv::kErrRange, hvvendor::kSlotOutOfRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    DevCommand command{};
    command.dwParam1 = m_value;
    command.dwParam2 = m_look.movieFlag;
    return m_links.call(m_look.operation, command, m_error, "WriteValue", hvvendor::here(), nullptr);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LookProfile.def"
#undef HV_CLASS
#undef HV_CAPABILITY
