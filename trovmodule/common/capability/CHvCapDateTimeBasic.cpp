#include "CHvCapDateTimeBasic.h"

#include <algorithm>
#include <cstring>

CHvCapDateTimeBasic::CHvCapDateTimeBasic() : CHvCapCommon(static_cast<IHvCapability*>(this), 0x1600) {}

int32_t CHvCapDateTimeBasic::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_TransDateTime:
        return hvAnswer(static_cast<IHvCapability*>(this), this, out);
    case hv::kIID_DeviceValue:
        return hvAnswer(static_cast<IHvDeviceValue*>(this), this, out);
    default:
        return answerCommon(iid, out, this, this, false);
    }
}

bool CHvCapDateTimeBasic::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypeDateTime, false, {});
}

int32_t CHvCapDateTimeBasic::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    auto* record = static_cast<tagHvTROVDateTime*>(data);
    if (dataType != hv::kDataDateTime || record == nullptr) {
        return fail(hv::kErrDataType, __LINE__);
    }
    if (command == hv::kCmdSet) {
        if ((m_ulOperations & hv::kOpSet) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        if (record->wMonth > 11 || record->wDay < 1 || record->wDay > 31 || record->wHour > 23 ||
            record->wMinute > 59 || record->wSecond > 59) {
            return fail(hv::kErrRange, __LINE__);
        }
        tagHvTROVDateTime saved = m_dateTime;
        m_dateTime = *record;
        if (!WriteValue(task)) {
            m_dateTime = saved;
            return afterDeviceFailure();
        }
        return hv::kOpDone;
    }
    if (command == hv::kCmdGet) {
        if ((m_ulOperations & hv::kOpGet) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        if (!ReadValue(task) && !deviceFailureIsBusy()) {
            return hv::kOpFailed;
        }
        *record = m_dateTime;
        return hv::kOpDone;
    }
    return fail(hv::kErrNotSupported, __LINE__);
}

void CHvCapDateTimeBasic::GetDate(uint32_t* year, uint32_t* month, uint32_t* day)
{
    *year = m_dateTime.wYear;
    *month = m_dateTime.wMonth + 1u;
    *day = m_dateTime.wDay;
}

void CHvCapDateTimeBasic::GetTime(uint32_t* hour, uint32_t* minute, uint32_t* second)
{
    *hour = m_dateTime.wHour;
    *minute = m_dateTime.wMinute;
    *second = m_dateTime.wSecond;
}

void CHvCapDateTimeBasic::SetDate(uint32_t year, uint32_t month, uint32_t day)
{
    if (year == m_dateTime.wYear && month == m_dateTime.wMonth + 1u && day == m_dateTime.wDay) {
        return;
    }
    m_dateTime.wYear = static_cast<uint16_t>(year);
    uint32_t m = std::clamp<uint32_t>(month, 1, 12);
    m_dateTime.wMonth = static_cast<uint16_t>(m - 1);
    m_dateTime.wDay = static_cast<uint16_t>(std::clamp<uint32_t>(day, 1, 31));
}

void CHvCapDateTimeBasic::SetTime(uint32_t hour, uint32_t minute, uint32_t second)
{
    if (hour == m_dateTime.wHour && minute == m_dateTime.wMinute && second == m_dateTime.wSecond) {
        return;
    }
    m_dateTime.wHour = static_cast<uint16_t>(std::min<uint32_t>(hour, 23));
    m_dateTime.wMinute = static_cast<uint16_t>(std::min<uint32_t>(minute, 59));
    m_dateTime.wSecond = static_cast<uint16_t>(std::min<uint32_t>(second, 59));
}
