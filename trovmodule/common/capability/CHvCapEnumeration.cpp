#include "CHvCapEnumeration.h"

#include "HvSerialItem.h"

CHvCapEnumeration::CHvCapEnumeration(uint32_t locationBase, const LogTexts& logs)
    : CHvCapCommon(static_cast<IHvCapability*>(this), locationBase), m_logs(logs)
{
}

int32_t CHvCapEnumeration::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_IDObserver:
        return hvAnswer(static_cast<IHvIDObserver*>(this), this, out);
    case hv::kIID_DeviceValue:
        return hvAnswer(static_cast<IHvDeviceValue*>(this), this, out);
    case hv::kIID_TransInteger:
        return hvAnswer(static_cast<IHvTransInteger*>(this), this, out);
    case hv::kIID_Serialize:
        return hvAnswer(static_cast<IHvSerialize*>(this), this, out);
    default: {
        int32_t result = answerCommon(iid, out, this, this);
        return result == hv::kHvOk ? result : refuseInterface(out, m_logs);
    }
    }
}

bool CHvCapEnumeration::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypeEnum, hasDescription(), m_logs);
}

int32_t CHvCapEnumeration::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    auto* record = static_cast<tagHvTROVEnum*>(data);
    switch (command) {
    case hv::kCmdSet: {
        if ((m_ulOperations & hv::kOpSet) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        uint32_t index = 0;
        if (dataType == hv::kDataUInt32Value) {
            index = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
        } else if (dataType == hv::kDataEnum && record != nullptr) {
            index = record->ulIndex;
        } else {
            return fail(hv::kErrDataType, __LINE__, m_logs.wrongDataType);
        }
        if (index >= entryCount()) {
            return fail(hv::kErrRange, __LINE__, m_logs.wrongDataType != nullptr ? " Error : Invalid Value " : nullptr);
        }
        return setProtocol(m_ulIndex, index, [](uint32_t a, uint32_t b) { return a == b; }, *this, task);
    }
    case hv::kCmdGet:
        if ((m_ulOperations & hv::kOpGet) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        if (dataType != hv::kDataEnum || record == nullptr) {
            return fail(hv::kErrDataType, __LINE__, m_logs.wrongDataType);
        }
        return getProtocol(m_ulIndex, [](uint32_t a, uint32_t b) { return a == b; }, *this, task,
                           [this, record](uint32_t index) {
                               record->ulType = elementType();
                               record->ulCount = reportedCount();
                               record->ulIndex = index;
                               record->ulDefaultIndex = m_ulDefaultIndex;
                               record->wElementBytes = elementBytes();
                           });
    case hv::kCmdGetArray:
        if ((m_ulOperations & hv::kOpGetArray) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        if (dataType != hv::kDataEnum || record == nullptr) {
            return fail(hv::kErrDataType, __LINE__, m_logs.wrongDataType);
        }
        if (record->ulCount != reportedCount()) {
            return fail(hv::kErrBufferSize, __LINE__);
        }
        if (record->pData == nullptr && record->ulCount != 0) {
            return fail(hv::kErrDataType, __LINE__);
        }
        return fillArray(record);
    default:
        return fail(hv::kErrNotSupported, __LINE__);
    }
}

uint32_t CHvCapEnumeration::FindValueIndex(uint32_t cameraValue)
{
    size_t count = entryCount();
    for (size_t i = 0; i < count; ++i) {
        if (entryValue(i) == cameraValue) {
            return static_cast<uint32_t>(i);
        }
    }
    return static_cast<uint32_t>(count);
}

bool CHvCapEnumeration::SetValue(uint32_t cameraValue)
{
    uint32_t index = FindValueIndex(cameraValue);
    if (index >= entryCount() || index == m_ulIndex) {
        return true;
    }
    m_ulIndex = index;
    return notifyObservers() == hv::kOpDone;
}

bool CHvCapEnumeration::LoadData(const uint8_t* item, uint32_t size)
{
    hvserial::Item read;
    if (!readItem(item, size, 8, hvserial::kTagUnsigned, &read, {})) {
        return false;
    }
    uint32_t index = FindValueIndex(read.value);
    if (index >= entryCount() || index == m_ulIndex) {
        return true;
    }
    m_ulIndex = index;
    if (!WriteValue(nullptr)) {
        return false;
    }
    return notifyObservers() == hv::kOpDone;
}

bool CHvCapEnumeration::SaveData(uint8_t* item, uint32_t size)
{
    if (!checkSaveSize(size, 8, {})) {
        return false;
    }
    uint32_t value = entryCount() == 0 ? 0 : valueAt(m_ulIndex);
    return hvserial::write32(item, size, hvserial::kTagUnsigned, value == 0xFFFFFFFFu ? 0 : value);
}
