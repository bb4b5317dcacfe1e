#include "CameraListedValue.h"

#include <algorithm>
#include <cstring>

#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"

namespace {

constexpr int32_t kLensStatusNoAperture = 0x30000;

} // namespace

int32_t CHvCameraListedValue::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command != hv::kCmdGetArray) {
        return CHvVendorCapability::Operation(command, dataType, data, task);
    }
    std::lock_guard<std::mutex> lock(m_listMutex);
    if (m_bArrayNeedsEntries) {
        // The movie's lists answer the get array themselves, at their own places.
        const auto* record = static_cast<const tagHvTROVEnum*>(data);
        if ((m_ulOperations & hv::kOpGetArray) == 0) {
            return failAtSlot(hv::kErrNotSupported, hvvendor::kSlotArrayRefused, hvvendor::here(), "Operation", nullptr);
        }
        if (dataType != hv::kDataEnum || record == nullptr) {
            return failAtSlot(hv::kErrDataType, hvvendor::kSlotArrayDataType, hvvendor::here(), "Operation", nullptr);
        }
        if (m_entries.empty() || record->ulCount != m_ulPackedSize) {
            return failAtSlot(hv::kErrBufferSize, hvvendor::kSlotArraySize, hvvendor::here(), "Operation", nullptr);
        }
    }
    return CHvVendorCapability::Operation(command, dataType, data, task);
}

bool CHvCameraListedValue::computePackedSize()
{
    HvComPtr<IHvResourceManager> resources;
    if (HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()) != hv::kHvOk) {
        failAtSlot(hv::kErrOutOfMemory, hvvendor::kSlotResourcesMissing, hvvendor::here(), "SetupEnumData", nullptr);
        return false;
    }
    uint64_t total = 0;
    for (const Entry& entry : m_entries) {
        if (entry.resourceId == 0) {
            total += entry.label.size() + 1;
            continue;
        }
        char text[256] = {};
        if (!resources->LoadResourceString(entry.resourceId, text, sizeof text)) {
            text[0] = '\0';
        }
        text[sizeof text - 1] = '\0';
        total += std::strlen(text) + 1;
    }
    m_ulPackedSize = static_cast<uint32_t>(std::min<uint64_t>(total, 0xFFFFFFFF));
    return true;
}

void CHvCameraListedValue::selectCurrent()
{
    m_ulIndex = FindValueIndex(m_ulValue);
    if (m_ulIndex >= m_entries.size()) {
        m_ulIndex = 0;
        if (!m_entries.empty()) {
            m_ulValue = m_entries.front().value;
        }
    }
}

bool CHvCameraListedValue::writeCurrent(HvVendorLinks::FacadeOp write, const char* what, const char* failureText)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    DevCommand command {};
    command.lValue = static_cast<int32_t>(m_entries[m_ulIndex].value);
    if (!m_links.call(write, command, m_error, "WriteValue", hvvendor::here(), failureText)) {
        if (failureText == nullptr) {
            hvlog::write("%d %d %s %s %d Error in writing %s %u", hvlog::kLevelError, hvlog::kCategoryFailure,
                m_links.unitName(), "WriteValue", hvvendor::here(), what, m_entries[m_ulIndex].value);
        }
        return false;
    }
    m_ulValue = m_entries[m_ulIndex].value;
    return true;
}

bool CHvCameraListedValue::readLensStatus(const char* failureText, bool traced)
{
    DevCommand command {};
    if (!m_links.call(
            &IHvQK2DeviceControl::GetLensAttributes, command, m_error, "ReadLensStatus", hvvendor::here(), failureText)) {
        return false;
    }
    if (traced) {
        hvlog::write("%d %d %s %s %d Lens status vDevCommand.lValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
            m_links.unitName(), "ReadLensStatus", hvvendor::here(), command.lValue);
    }
    m_bLensStatus = command.lValue == kLensStatusNoAperture;
    return true;
}

std::vector<uint32_t> entryValues(const std::vector<CHvCapEnumPackedString::Entry>& entries)
{
    std::vector<uint32_t> out;
    for (const auto& e : entries) {
        out.push_back(e.value);
    }
    return out;
}
