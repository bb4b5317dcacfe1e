#include "CHvCapEnumeration.h"

#include "HvSerialItem.h"

CHvCapEnumeration::CHvCapEnumeration(uint32_t locationBase, const LogTexts& logs)
    : CHvCapSerialValue(locationBase), m_logs(logs)
{
}

int32_t CHvCapEnumeration::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransInteger, static_cast<IHvTransInteger*>(this),
                       kAnswerValueClass | kAnswerSerialize, m_logs);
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
        if (!indexArgument(dataType, data, &index)) {
            return fail(hv::kErrDataType, __LINE__, m_logs.wrongDataType);
        }
        if (index >= entryCount()) {
            return fail(hv::kErrRange, __LINE__, m_logs.invalidValue);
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
    return selectFound(m_ulIndex, FindValueIndex(cameraValue), entryCount(), nullptr);
}

bool CHvCapEnumeration::LoadData(const uint8_t* item, uint32_t size)
{
    hvserial::Item read;
    if (!readItem(item, size, 8, hvserial::kTagUnsigned, &read, {})) {
        return false;
    }
    return selectFound(m_ulIndex, FindValueIndex(read.value), entryCount(), this);
}

bool CHvCapEnumeration::SaveData(uint8_t* item, uint32_t size)
{
    if (size != 8) {
        fail(hv::kErrRange, __LINE__, m_logs.invalidValue, "SaveData");
        return false;
    }
    // No current entry (an empty list) stores 0; a camera value of all ones
    // is a real value and is kept.
    uint32_t value = m_ulIndex < entryCount() ? entryValue(m_ulIndex) : 0;
    return hvserial::write32(item, size, hvserial::kTagUnsigned, value);
}
