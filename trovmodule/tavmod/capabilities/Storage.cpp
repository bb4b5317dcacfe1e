#include "Storage.h"

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

// The StorageInfo dataset as the camera packs it: no padding between fields.
constexpr uint32_t kReplySize = 288;
constexpr size_t kReplyStorageType = 0;
constexpr size_t kReplyFilesystemType = 2;
constexpr size_t kReplyAccessCapability = 4;
constexpr size_t kReplyMaxCapacity = 6;
constexpr size_t kReplyFreeSpace = 14;
constexpr size_t kReplyFreeImages = 22;

uint64_t littleEndian(const uint8_t* bytes, size_t width)
{
    uint64_t value = 0;
    for (size_t i = width; i > 0; --i) {
        value = (value << 8) | bytes[i - 1];
    }
    return value;
}

} // namespace

CHvCapGetStorageIDS::CHvCapGetStorageIDS() : CHvVendorDataSet(kHvClassCHvCapGetStorageIDS, hv::kOpGet, false) {}

bool CHvCapGetStorageIDS::ReadValue()
{
    HvStorageIDList reply{};
    DevCommand command{};
    command.ulDataSize = sizeof(reply);
    command.pData = &reply;
    if (!m_links.call(&IHvQK2DeviceControl::GetStorageIDs, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetStorageIDs(). ")) {
        return false;
    }
    hvlog::write("%d %d %s %s %d kHvTROVCapability_GetStorageIDS usArrayCount = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", hvvendor::here(), static_cast<int>(reply.ulCount));
    for (uint32_t i = 0; i < hvStorageIDCount(reply); ++i) {
        hvlog::write("%d %d %s %s %d StorageID[%d] = 0x%x", hvlog::kLevelError, hvlog::kCategoryFailure,
            m_links.unitName(), "ReadValue", hvvendor::here(), static_cast<int>(i), reply.aulStorageID[i]);
    }
    SetValue(&reply);
    return true;
}

// The client's record is never taken in: the list is the camera's.
int32_t CHvCapGetStorageIDS::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (dataType != hv::kDataGeneric) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    if (command != hv::kCmdGet || (m_ulOperations & hv::kOpGet) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    if (data == nullptr) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", " Error : null record. ");
    }
    std::memcpy(data, &m_record, sizeof(m_record));
    if (!ReadValue() && !deviceFailureIsBusy()) {
        return hv::kOpFailed;
    }
    std::memcpy(data, &m_record, sizeof(m_record));
    return hv::kOpDone;
}

CHvCapGetStorageInfoDataSet::CHvCapGetStorageInfoDataSet()
    : CHvVendorDataSet(kHvClassCHvCapGetStorageInfoDataSet, hv::kOpGet, false)
{
}

// The dataset's fields are read at their packed offsets and placed in the
// record's aligned fields; the bytes the dataset does not fill stay as the
// client gave them.
bool CHvCapGetStorageInfoDataSet::ReadValue()
{
    uint8_t reply[kReplySize] = {};
    DevCommand command{};
    command.dwParam1 = m_record.ulStorageID;
    command.ulDataSize = kReplySize;
    command.pData = reply;
    if (!m_links.call(&IHvQK2DeviceControl::GetStorageInfo, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetStorageInfoDataSet(). ")) {
        return false;
    }
    m_record.usStorageType = static_cast<uint16_t>(littleEndian(reply + kReplyStorageType, 2));
    m_record.usFilesystemType = static_cast<uint16_t>(littleEndian(reply + kReplyFilesystemType, 2));
    m_record.usAccessCapability = static_cast<uint16_t>(littleEndian(reply + kReplyAccessCapability, 2));
    m_record.u64MaxCapacity = littleEndian(reply + kReplyMaxCapacity, 8);
    m_record.u64FreeSpace = littleEndian(reply + kReplyFreeSpace, 8);
    m_record.ulFreeSpaceImages = static_cast<uint32_t>(littleEndian(reply + kReplyFreeImages, 4));
    hvlog::write("%d %d %s %s %d kHvTROVCapability_GetStorageInfoDataSet ulStorageId = %d, usAccessCapability = %d, "
                 "usStorageType = %d, usFilesystemType = %d, u64FreeSpaceIn MB = %d",
        hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", hvvendor::here(),
        static_cast<int>(m_record.ulStorageID), m_record.usAccessCapability, m_record.usStorageType,
        m_record.usFilesystemType, static_cast<int>(static_cast<uint32_t>(m_record.u64FreeSpace) >> 10));
    return true;
}

bool CHvCapGetStorageInfoDataSet::GetValue(void* record, uint32_t* size)
{
    if (record == nullptr || size == nullptr || *size < sizeof(m_record)) {
        return CHvVendorDataSet::GetValue(record, size);
    }
    const uint32_t previous = m_record.ulStorageID;
    std::memcpy(&m_record.ulStorageID, record, sizeof(m_record.ulStorageID));
    if (!ReadValue()) {
        hvlog::write("%d %d %s %s %d GetStorageInfoData set failed for storage id = %d", hvlog::kLevelError,
            hvlog::kCategoryFailure, m_links.unitName(), "GetStructure", hvvendor::here(),
            static_cast<int>(m_record.ulStorageID));
        m_record.ulStorageID = previous;
        return false;
    }
    std::memcpy(record, &m_record, sizeof(m_record));
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/Storage.def"
#undef HV_CLASS
#undef HV_CAPABILITY
