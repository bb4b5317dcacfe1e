#include "CHvCapEnumFloat.h"

#include <cstring>

#include "CHvCapFloat.h"
#include "HvSerialItem.h"

CHvCapEnumFloat::CHvCapEnumFloat() : CHvCapSerialValue(0x1C00) {}

int32_t CHvCapEnumFloat::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransFloat, static_cast<IHvTransFloat*>(this),
                       kAnswerValueClass | kAnswerSerialize);
}

bool CHvCapEnumFloat::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypeEnum, false, {});
}

double CHvCapEnumFloat::GetValue()
{
    return m_ulIndex < m_values.size() ? m_values[m_ulIndex] : -1.0;
}

uint32_t CHvCapEnumFloat::IndexOfValue(double value)
{
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (hvSameDouble(m_values[i], value)) {
            return static_cast<uint32_t>(i);
        }
    }
    return static_cast<uint32_t>(m_values.size());
}

bool CHvCapEnumFloat::SetValue(double value)
{
    return selectFound(m_ulIndex, IndexOfValue(value), m_values.size(), nullptr);
}

int32_t CHvCapEnumFloat::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    auto* record = static_cast<tagHvTROVEnum*>(data);
    auto same = [](uint32_t a, uint32_t b) { return a == b; };
    switch (command) {
    case hv::kCmdSet: {
        if ((m_ulOperations & hv::kOpSet) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        uint32_t index = 0;
        if (!indexArgument(dataType, data, &index)) {
            return fail(hv::kErrDataType, __LINE__);
        }
        if (index >= m_values.size()) {
            return fail(hv::kErrRange, __LINE__);
        }
        return setProtocol(m_ulIndex, index, same, *this, task);
    }
    case hv::kCmdGet:
        if ((m_ulOperations & hv::kOpGet) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        if (dataType != hv::kDataEnum || record == nullptr) {
            return fail(hv::kErrDataType, __LINE__);
        }
        return getProtocol(m_ulIndex, same, *this, task, [this, record](uint32_t index) {
            record->ulType = kHvTROVEnumType_Double;
            record->ulCount = static_cast<uint32_t>(m_values.size());
            record->ulIndex = index;
            record->ulDefaultIndex = m_ulDefaultIndex;
            record->wElementBytes = sizeof(double);
        });
    case hv::kCmdGetArray:
        if ((m_ulOperations & hv::kOpGetArray) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        if (dataType != hv::kDataEnum || record == nullptr) {
            return fail(hv::kErrDataType, __LINE__);
        }
        if (record->ulCount != m_values.size()) {
            return fail(hv::kErrBufferSize, __LINE__);
        }
        if (!m_values.empty()) {
            if (record->pData == nullptr) {
                return fail(hv::kErrDataType, __LINE__);
            }
            std::memcpy(record->pData, m_values.data(), m_values.size() * sizeof(double));
        }
        return hv::kOpDone;
    default:
        return fail(hv::kErrNotSupported, __LINE__);
    }
}

bool CHvCapEnumFloat::LoadData(const uint8_t* item, uint32_t size)
{
    hvserial::Item read;
    if (!readItem(item, size, 12, hvserial::kTagDouble, &read, {})) {
        return false;
    }
    return selectFound(m_ulIndex, IndexOfValue(read.number), m_values.size(), this);
}

bool CHvCapEnumFloat::SaveData(uint8_t* item, uint32_t size)
{
    if (!checkSaveSize(size, 12, {})) {
        return false;
    }
    double value = m_ulIndex < m_values.size() ? m_values[m_ulIndex] : 0.0;
    return hvserial::writeDouble(item, size, hvserial::kTagDouble, value);
}
