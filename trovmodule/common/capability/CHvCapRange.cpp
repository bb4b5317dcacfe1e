#include "CHvCapRange.h"

#include <cmath>

#include "CHvCapFloat.h"
#include "HvSerialItem.h"

namespace {

CHvCapCommon::LogTexts rangeLogs()
{
    CHvCapCommon::LogTexts t;
    t.resourceNotLoaded = " Error in loading resource string ";
    t.wrongDataType = " Error : UnexpectedDataType";
    return t;
}

} // namespace

CHvCapRange::CHvCapRange() : CHvCapSerialValue(0x0A00) {}

int32_t CHvCapRange::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransFloat, static_cast<IHvTransFloat*>(this),
                       kAnswerValueClass | kAnswerSerialize);
}

bool CHvCapRange::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypeRange, true, rangeLogs());
}

double CHvCapRange::valueOfIndex(uint32_t index) const
{
    if (m_ulSteps < 2 || !(m_lfUpper != m_lfLower)) {
        return m_lfLower;
    }
    return (m_lfUpper - m_lfLower) * index / (m_ulSteps - 1) + m_lfLower;
}

uint32_t CHvCapRange::indexOfValue(double value) const
{
    if (m_ulSteps < 2 || !(m_lfUpper != m_lfLower)) {
        return 0;
    }
    double index = (value - m_lfLower) * (m_ulSteps - 1) / (m_lfUpper - m_lfLower) + 0.5;
    if (!(index > 0.0)) {
        return 0;
    }
    double last = m_ulSteps - 1;
    return static_cast<uint32_t>(index > last ? last : index);
}

int32_t CHvCapRange::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command == hv::kCmdSet) {
        if ((m_ulOperations & hv::kOpSet) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        auto* record = static_cast<tagHvTROVRange*>(data);
        double next = 0.0;
        if (m_ulSteps != 0) {
            uint32_t index = 0;
            if (dataType == hv::kDataUInt32Value) {
                index = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
            } else if (dataType == hv::kDataRange && record != nullptr) {
                index = record->ulValueIndex;
            } else {
                return fail(hv::kErrDataType, __LINE__, rangeLogs().wrongDataType);
            }
            if (index >= m_ulSteps) {
                return fail(hv::kErrRange, __LINE__);
            }
            next = valueOfIndex(index);
        } else {
            if (dataType != hv::kDataRange || record == nullptr) {
                return fail(hv::kErrDataType, __LINE__, rangeLogs().wrongDataType);
            }
            next = record->lfValue;
            if (std::isnan(next) || next < m_lfLower || next > m_lfUpper) {
                return fail(hv::kErrRange, __LINE__);
            }
        }
        return setProtocol(m_lfValue, next, &hvSameDouble, *this, task);
    }
    if (command == hv::kCmdGet) {
        if ((m_ulOperations & hv::kOpGet) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        auto* record = static_cast<tagHvTROVRange*>(data);
        if (dataType != hv::kDataRange || record == nullptr) {
            return fail(hv::kErrDataType, __LINE__, rangeLogs().wrongDataType);
        }
        return getProtocol(m_lfValue, &hvSameDouble, *this, task, [this, record](double value) {
            record->lfLower = m_lfLower;
            record->lfUpper = m_lfUpper;
            record->ulSteps = m_ulSteps;
            if (m_ulSteps != 0) {
                record->ulValueIndex = indexOfValue(value);
                record->ulDefaultIndex = indexOfValue(m_lfDefault);
            } else {
                record->lfValue = value;
                record->lfDefault = m_lfDefault;
            }
        });
    }
    // Get-default included: a range's default comes with its get record.
    return fail(hv::kErrNotSupported, __LINE__);
}

bool CHvCapRange::SetValue(double value)
{
    if (hvSameDouble(m_lfValue, value)) {
        return true;
    }
    m_lfValue = value;
    return notifyObservers() == hv::kOpDone;
}

bool CHvCapRange::LoadData(const uint8_t* item, uint32_t size)
{
    hvserial::Item read;
    if (!readItem(item, size, 12, hvserial::kTagDouble, &read, {})) {
        return false;
    }
    double next = read.number;
    if (hvSameDouble(next, m_lfValue)) {
        return true;
    }
    if (std::isnan(next) || next < m_lfLower) {
        next = m_lfLower;
    } else if (next > m_lfUpper) {
        next = m_lfUpper;
    }
    m_lfValue = next;
    if (!WriteValue(nullptr)) {
        return false;
    }
    return notifyObservers() == hv::kOpDone;
}

bool CHvCapRange::SaveData(uint8_t* item, uint32_t size)
{
    if (!checkSaveSize(size, 12, {})) {
        return false;
    }
    return hvserial::writeDouble(item, size, hvserial::kTagDouble, m_lfValue);
}
