#include "CDate.h"

#include "UlixTypes.h"

#include <cstdint>

namespace {

using namespace std::chrono;

struct Fields {
    int year, month, day, hour, minute, second;
};

Fields split(const char* date)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(date);
    return {bytes[0] << 8 | bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6]};
}

void join(char* date, const Fields& f)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(date);
    bytes[0] = static_cast<std::uint8_t>(f.year >> 8);
    bytes[1] = static_cast<std::uint8_t>(f.year);
    bytes[2] = static_cast<std::uint8_t>(f.month);
    bytes[3] = static_cast<std::uint8_t>(f.day);
    bytes[4] = static_cast<std::uint8_t>(f.hour);
    bytes[5] = static_cast<std::uint8_t>(f.minute);
    bytes[6] = static_cast<std::uint8_t>(f.second);
}

void cutToUnit(Fields& f, int unit)
{
    switch (unit) {
    case CDate::kYear: f.month = 1; [[fallthrough]];
    case CDate::kMonth: f.day = 1; [[fallthrough]];
    case CDate::kDay: f.hour = 0; [[fallthrough]];
    case CDate::kHour: f.minute = 0; [[fallthrough]];
    case CDate::kMinute: f.second = 0; [[fallthrough]];
    default: break;
    }
}

year_month_day clampToMonth(year_month_day ymd)
{
    if (ymd.ok())
        return ymd;
    return year_month_day{ymd.year() / ymd.month() / last};
}

} // namespace

std::optional<sys_seconds> CDate::DateFromUlixDate(const char* date)
{
    if (!date)
        return std::nullopt;
    const Fields f = split(date);
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour > 23
        || f.minute > 59 || f.second > 59)
        return std::nullopt;
    const sys_days first = year{f.year} / month{static_cast<unsigned>(f.month)} / 1;
    return first + days{f.day - 1} + hours{f.hour} + minutes{f.minute} + seconds{f.second};
}

int CDate::UpdateUlixDateFromNSDate(sys_seconds moment, char* date)
{
    const sys_days day = floor<days>(moment);
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    if (!ymd.ok() || y < 0 || y > 65535)
        return 328;
    const hh_mm_ss<seconds> time{moment - day};
    join(date, {y, static_cast<int>(static_cast<unsigned>(ymd.month())), static_cast<int>(static_cast<unsigned>(ymd.day())),
                   static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                   static_cast<int>(time.seconds().count())});
    return 0;
}

void CDate::CurrentUlixDate(char* date)
{
    UpdateUlixDateFromNSDate(floor<seconds>(system_clock::now()), date);
}

void CDate::GetDate(int* status, char* date)
{
    if (!status)
        return;
    if (!date) {
        *status = kUlixNoRecord;
        return;
    }
    CurrentUlixDate(date);
    *status = 0;
}

void CDate::AddDate(int* status, const char* date, int unit, long amount, char* result)
{
    if (!status)
        return;
    if (!date || !result) {
        *status = kUlixNoRecord;
        return;
    }
    if (unit < kYear || unit > kSecond) {
        *status = kUlixNoValue;
        return;
    }
    const auto moment = DateFromUlixDate(date);
    if (!moment) {
        *status = 323;
        return;
    }
    if (unit == kYear || unit == kMonth) {
        const sys_days day = floor<days>(*moment);
        const auto time = *moment - day;
        const long monthsToAdd = unit == kYear ? amount * 12 : amount;
        year_month_day ymd{day};
        if (monthsToAdd > 12L * 20000 || monthsToAdd < -12L * 20000) {
            *status = 328;
            return;
        }
        ymd = clampToMonth(ymd + months{monthsToAdd});
        *status = UpdateUlixDateFromNSDate(sys_days{ymd} + time, result);
        return;
    }
    const long scale = unit == kDay ? 86400 : unit == kHour ? 3600 : unit == kMinute ? 60 : 1;
    // Past year 65535 either way: the result cannot be written.
    constexpr long kLimit = 70000L * 366 * 86400;
    if (amount > kLimit / scale || amount < -kLimit / scale) {
        *status = 328;
        return;
    }
    *status = UpdateUlixDateFromNSDate(*moment + seconds{amount * scale}, result);
}

void CDate::DiffDate(int* status, const char* first, const char* second, int unit, long* difference)
{
    if (!status)
        return;
    if (!first) {
        *status = kUlixNoRecord;
        return;
    }
    if (!second) {
        *status = kUlixNoValue;
        return;
    }
    if (!difference) {
        *status = kUlixNoArg375;
        return;
    }
    if (unit < kYear || unit > kSecond) {
        *status = kUlixNoValue;
        return;
    }
    Fields a = split(first);
    Fields b = split(second);
    cutToUnit(a, unit);
    cutToUnit(b, unit);
    char cutFirst[7];
    char cutSecond[7];
    join(cutFirst, a);
    join(cutSecond, b);
    const auto from = DateFromUlixDate(cutFirst);
    if (!from) {
        *status = 322;
        return;
    }
    const auto to = DateFromUlixDate(cutSecond);
    if (!to) {
        *status = 323;
        return;
    }
    if (unit == kYear || unit == kMonth) {
        const year_month_day x{floor<days>(*from)};
        const year_month_day y{floor<days>(*to)};
        const long monthsApart = (static_cast<int>(y.year()) - static_cast<int>(x.year())) * 12L
            + static_cast<long>(static_cast<unsigned>(y.month())) - static_cast<long>(static_cast<unsigned>(x.month()));
        *difference = unit == kYear ? monthsApart / 12 : monthsApart;
    } else {
        const long scale = unit == kDay ? 86400 : unit == kHour ? 3600 : unit == kMinute ? 60 : 1;
        *difference = static_cast<long>((*to - *from).count()) / scale;
    }
    *status = 0;
}

void CDate::SplitDate(int* status, const char* date, int* year, int* month, int* day, int* hour, int* minute,
    int* second)
{
    if (!status)
        return;
    int* const targets[] = {year, month, day, hour, minute, second};
    if (!date) {
        *status = kUlixNoRecord;
        return;
    }
    for (int i = 0; i < 6; ++i) {
        if (!targets[i]) {
            *status = 373 + i;
            return;
        }
    }
    const Fields f = split(date);
    *year = f.year;
    *month = f.month;
    *day = f.day;
    *hour = f.hour;
    *minute = f.minute;
    *second = f.second;
    *status = 0;
}

void CDate::JoinDate(int* status, char* date, int year, int month, int day, int hour, int minute, int second)
{
    if (!status)
        return;
    if (!date)
        *status = 372;
    else if (year < 1900 || year > 9999)
        *status = 373;
    else if (month < 1 || month > 12)
        *status = 374;
    else if (day < 1 || day > 31)
        *status = 375;
    else if (hour < 0 || hour > 23)
        *status = 376;
    else if (minute < 0 || minute > 59)
        *status = 377;
    else if (second < 0 || second > 59)
        *status = 378;
    else {
        join(date, {year, month, day, hour, minute, second});
        *status = 0;
    }
}
