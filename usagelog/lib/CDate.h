#pragma once

// The library date: 7 bytes, UTC, Gregorian (year big-endian, month, day,
// hour, minute, second), and calendar arithmetic over it.
#include <chrono>
#include <optional>

class IDate {
public:
    virtual ~IDate() = default;
    virtual int GetDateSize() = 0;
    virtual void GetDate(int* status, char* date) = 0;
    virtual void AddDate(int* status, const char* date, int unit, long amount, char* result) = 0;
    virtual void DiffDate(int* status, const char* first, const char* second, int unit, long* difference) = 0;
    virtual void SplitDate(int* status, const char* date, int* year, int* month, int* day, int* hour,
        int* minute, int* second) = 0;
    virtual void JoinDate(int* status, char* date, int year, int month, int day, int hour, int minute,
        int second) = 0;
};

class CDate : public IDate {
public:
    // Units of AddDate and DiffDate.
    enum Unit { kYear = 1, kMonth = 2, kDay = 3, kHour = 4, kMinute = 5, kSecond = 6 };

    int GetDateSize() override { return 7; }
    void GetDate(int* status, char* date) override;
    void AddDate(int* status, const char* date, int unit, long amount, char* result) override;
    void DiffDate(int* status, const char* first, const char* second, int unit, long* difference) override;
    void SplitDate(int* status, const char* date, int* year, int* month, int* day, int* hour, int* minute,
        int* second) override;
    void JoinDate(int* status, char* date, int year, int month, int day, int hour, int minute,
        int second) override;

    // A library date as a moment; a day past the month's end runs on into the
    // next month, as a lenient calendar does. None for fields out of range.
    static std::optional<std::chrono::sys_seconds> DateFromUlixDate(const char* date);
    // 0, or 328 when the moment's year does not fit.
    static int UpdateUlixDateFromNSDate(std::chrono::sys_seconds moment, char* date);
    // The current moment as a library date.
    static void CurrentUlixDate(char* date);
};
