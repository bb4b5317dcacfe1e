/*
 * Checks the text helpers, the attributed title builder and the date helpers on fixed inputs.
 * Dates are built in local time and the current moment is passed in, so results do not depend on
 * when the tests run.
 */
#include "app/controls/TextAndDateOperations.h"
#include "app/shared/Palette.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace std::chrono_literals;
namespace D = DateOperations;
namespace S = StringOperations;

namespace {

D::Instant localTime(int year, int month, int day, int hour, int minute = 0)
{
    std::tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving applies on that date, so the
    // hour given is the local clock's.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

} // namespace

TEST(StringOperations, CharactersAsUsersSeeThem)
{
    const std::string accented = "e\xCC\x81"; // e + combining acute
    EXPECT_EQ(S::length(accented), 1u);
    EXPECT_EQ(accented.size(), 3u);
    // The end is exclusive by default, so 1 to 4 takes characters 1, 2 and 3; the true flag below
    // includes the end, and 0 to 2 then gives three characters.
    EXPECT_EQ(S::substring("F5.6", 1, 4), "5.6");
    EXPECT_EQ(S::substring("abc", 3), "");
    EXPECT_EQ(S::character("abc", 0), "a");
    EXPECT_EQ(S::substring("abcdef", 0, 2, true), "abc");
    EXPECT_EQ(S::substring("abc", 2, 1), ""); // swapped: empty, no crash
    EXPECT_EQ(S::character("abc", 9), "");
}

TEST(StringOperations, BetweenAndLastIndex)
{
    EXPECT_EQ(S::between("a[b]c", "[", "]"), "b");
    // The closing mark counts only after the opening one. With equal marks a second occurrence is
    // needed, so "x|y" gives nothing, whereas "[]" is a match with empty text.
    EXPECT_EQ(S::between("a]b[c", "[", "]"), std::nullopt);
    EXPECT_EQ(S::between("[]", "[", "]"), "");
    EXPECT_EQ(S::between("x|y|z", "|", "|"), "y");
    EXPECT_EQ(S::between("x|y", "|", "|"), std::nullopt);
    EXPECT_EQ(S::between("abc", "", "c"), std::nullopt);
    EXPECT_EQ(S::lastIndexOfCharacter("a/b/c", "/"), 3u);
    EXPECT_EQ(S::lastIndexOfCharacter("abc", "/"), std::nullopt);
}

TEST(AttributedText, TwoPartTitles)
{
    const auto t = AttributedTextBuilder::getTwoAttributedString("ISO", "", Palette::colorC8(), 12,
                                                                 Palette::Primary_100(), 10);
    // An empty second part adds no run, so code that reads runs[1] must first check the size.
    ASSERT_EQ(t.runs.size(), 1u);
    EXPECT_EQ(t.string(), "ISO");
    EXPECT_EQ(t.lineSpacing, 7);
    EXPECT_TRUE(t.runs[0].semibold);
    const auto two = AttributedTextBuilder::getTwoAttributedStringWithLineSpace("F", "5.6", Palette::colorC8(), 12,
                                                                                Palette::Primary_100(), 16, 3);
    EXPECT_EQ(two.string(), "F5.6");
    EXPECT_EQ(two.runs[1].pointSize, 16);
    EXPECT_EQ(two.lineSpacing, 3);
    EXPECT_FALSE(AttributedTextBuilder::getAttributeWithText("x", Palette::colorC8(), 9).hasParagraphStyle);
}

TEST(DateOperations, CompactElapsedTime)
{
    const auto now = localTime(2024, 6, 15, 12);
    EXPECT_EQ(D::offset(now, now - 59s), "59s");
    // Only the largest whole unit is given and the rest is dropped: 90 minutes is 1h, and 13 days
    // is 1w because a second week needs 14.
    EXPECT_EQ(D::offset(now, now - 90min), "1h");
    EXPECT_EQ(D::offset(now, now - 13 * 24h), "1w");
    EXPECT_EQ(D::offset(now, now - 40 * 24h), "1M");
    EXPECT_EQ(D::offset(now, now - 400 * 24h), "1y");
    // Equal times, less than a second and a time in the future all give empty text, not "0s".
    EXPECT_EQ(D::offset(now, now), "");
    EXPECT_EQ(D::offset(now, now - 500ms), "");
    EXPECT_EQ(D::offset(now, now + 1h), "");
}

TEST(DateOperations, CalendarDays)
{
    EXPECT_TRUE(D::isLastDayOfMonth(localTime(2024, 1, 31, 10)));
    EXPECT_TRUE(D::isLastDayOfMonth(localTime(2023, 2, 28, 10)));
    EXPECT_FALSE(D::isLastDayOfMonth(localTime(2024, 2, 28, 10)));
    EXPECT_TRUE(D::isLastDayOfMonth(localTime(2024, 2, 29, 10)));
    // The neighbouring day comes back at noon whatever the hour passed in: 9:00 on 1 March 2024
    // gives 12:00 on 29 February.
    EXPECT_EQ(D::dayBefore(localTime(2024, 3, 1, 9)), localTime(2024, 2, 29, 12));
    EXPECT_EQ(D::dayAfter(localTime(2023, 12, 31, 23)), localTime(2024, 1, 1, 12));
    const auto ten = localTime(2024, 5, 10, 10);
    // Counts full days elapsed, not midnights crossed: 10:00 to 9:00 the next day is 23 hours and
    // gives 0, and an earlier second date gives a negative count.
    EXPECT_EQ(D::daysBetweenDate(ten, localTime(2024, 5, 11, 9)), 0);
    EXPECT_EQ(D::daysBetweenDate(ten, localTime(2024, 5, 11, 10)), 1);
    EXPECT_EQ(D::daysBetweenDate(ten, localTime(2024, 5, 8, 10)), -2);
    EXPECT_EQ(D::month(ten), 5);
}
