/*
 * Builds styled text from runs, cuts strings and does date arithmetic in the local time zone. The
 * string functions count user-visible characters (graphemes), except between, which searches
 * bytes. Calendar differences in days and months go through calendarUnits, with weeks and years
 * divided from them, whereas hours, minutes and seconds are plain elapsed time. None of the
 * functions keeps state, but the date results depend on the time zone of the process.
 */
#include "app/controls/TextAndDateOperations.h"

#include "platform/ui/TextBoundaries.h"

#include <algorithm>
#include <cmath>
#include <ctime>

std::string AttributedText::string() const
{
    std::string s;
    for (const auto& r : runs)
        s += r.text;
    return s;
}

namespace AttributedTextBuilder {

AttributedText getTwoAttributedStringWithLineSpace(const std::string& firstStr, const std::string& secondStr,
                                                   const platform::ui::Color& firstColor, long long firstSize,
                                                   const platform::ui::Color& secondColor, long long secondSize,
                                                   long long lineSpace)
{
    AttributedText t;
    t.hasParagraphStyle = true;
    t.lineSpacing = double(lineSpace);
    t.runs.push_back({firstStr, firstColor, double(firstSize), true});
    // An empty second string adds no run, while the first is added even when empty, so runs has
    // one or two entries.
    if (!secondStr.empty())
        t.runs.push_back({secondStr, secondColor, double(secondSize), true});
    return t;
}

AttributedText getTwoAttributedString(const std::string& firstStr, const std::string& secondStr,
                                      const platform::ui::Color& firstColor, long long firstSize,
                                      const platform::ui::Color& secondColor, long long secondSize)
{
    return getTwoAttributedStringWithLineSpace(firstStr, secondStr, firstColor, firstSize, secondColor, secondSize, 7);
}

AttributedText setAttributeText(const std::string& str, const platform::ui::Color& color, long long size)
{
    AttributedText t;
    t.hasParagraphStyle = true;
    t.runs.push_back({str, color, double(size), true});
    return t;
}

// Unlike setAttributeText, this leaves the paragraph style unset.
AttributedText getAttributeWithText(const std::string& firstStr, const platform::ui::Color& firstColor,
                                    long long firstSize)
{
    AttributedText t;
    t.runs.push_back({firstStr, firstColor, double(firstSize), false});
    return t;
}

} // namespace AttributedTextBuilder

namespace StringOperations {

namespace {
// Both bounds are clamped to the number of graphemes, and a lower bound at or past the upper one
// gives an empty string, so out-of-range requests do not fail.
std::string join(const std::vector<std::string>& g, std::size_t lower, std::size_t upper)
{
    lower = std::min(lower, g.size());
    upper = std::min(upper, g.size());
    std::string s;
    for (std::size_t i = lower; i < upper; ++i)
        s += g[i];
    return s;
}
} // namespace

// Splits the whole text on each call, so keep it and character out of loops over long strings.
std::size_t length(std::string_view text) { return platform::ui::graphemes(text).size(); }

std::string character(std::string_view text, std::size_t i)
{
    const auto g = platform::ui::graphemes(text);
    return i < g.size() ? g[i] : std::string();
}

std::string substring(std::string_view text, std::size_t from)
{
    const auto g = platform::ui::graphemes(text);
    return join(g, from, g.size());
}

std::string substring(std::string_view text, std::size_t lower, std::size_t upper)
{
    return join(platform::ui::graphemes(text), lower, upper);
}

// The unnamed bool only selects this overload, in which `to` is included: for "abcdef", 1 and 3
// give "bcd" here but "bc" in the overload above.
std::string substring(std::string_view text, std::size_t from, std::size_t to, bool)
{
    return join(platform::ui::graphemes(text), from, to + 1);
}

std::optional<std::string> between(std::string_view text, std::string_view left, std::string_view right)
{
    if (left.empty() || right.empty())
        return std::nullopt;
    const std::size_t l = text.find(left);
    // The last `right` only proves that one follows `left`; the text ends at the first one after
    // it. "a[b]c]" with "[" and "]" gives "b".
    const std::size_t r = text.rfind(right);
    if (l == std::string_view::npos || r == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = l + left.size();
    // Refuses a `right` that occurs only before the end of `left`, as in "]a[". Past this check
    // the find below must succeed, and "[]" gives an empty string, not nullopt.
    if (start > r)
        return std::nullopt;
    const std::size_t end = text.find(right, start);
    return std::string(text.substr(start, end - start));
}

// Compares whole graphemes, so `c` must be exactly one; a longer or empty string finds nothing.
std::optional<std::size_t> lastIndexOfCharacter(std::string_view text, std::string_view c)
{
    const auto g = platform::ui::graphemes(text);
    for (std::size_t i = g.size(); i-- > 0;) {
        if (g[i] == c)
            return i;
    }
    return std::nullopt;
}

} // namespace StringOperations

namespace DateOperations {

namespace {

std::tm local(Instant t)
{
    const std::time_t s = std::chrono::system_clock::to_time_t(t);
    std::tm tm {};
    localtime_r(&s, &tm);
    return tm;
}

// mktime also carries fields that are out of range, which addCalendar relies on: month index 12
// becomes January of the next year.
Instant fromLocal(std::tm tm)
{
    tm.tm_isdst = -1; // let the zone decide; a missing clock time moves forward
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// `t` moved by whole calendar months and days, keeping its clock time.
Instant addCalendar(Instant t, int monthsToAdd, int daysToAdd)
{
    std::tm tm = local(t);
    tm.tm_mon += monthsToAdd;
    tm.tm_mday += daysToAdd;
    // time_t holds whole seconds, so the fraction is kept aside and added back.
    const auto sub = t - std::chrono::system_clock::from_time_t(std::chrono::system_clock::to_time_t(t));
    return fromLocal(tm) + sub;
}

// Whole calendar units (months or days) from `from` to `date`.
long long calendarUnits(Instant date, Instant from, bool monthsUnit)
{
    const std::tm a = local(from);
    const std::tm b = local(date);
    long long n = 0;
    if (monthsUnit) {
        // A first estimate that ignores the day and the clock time; the loops below correct it.
        n = (b.tm_year - a.tm_year) * 12LL + (b.tm_mon - a.tm_mon);
    } else {
        std::tm da = a, db = b;
        // Noon to noon, a day of 23 or 25 hours at a clock change still rounds to 1.
        da.tm_hour = db.tm_hour = 12;
        da.tm_min = db.tm_min = da.tm_sec = db.tm_sec = 0;
        const auto diff = fromLocal(db) - fromLocal(da);
        n = std::llround(std::chrono::duration<double>(diff).count() / 86400.0);
    }
    auto step = [&](long long k) { return monthsUnit ? addCalendar(from, int(k), 0) : addCalendar(from, 0, int(k)); };
    if (date >= from) {
        // Drops units that are not complete: from the 10th at 18:00 to the 12th at 09:00 the
        // estimate is 2, but two days on is the 12th at 18:00, so the result is 1. The other
        // branch does the same for earlier dates, so counts shrink towards zero.
        while (n > 0 && step(n) > date)
            --n;
    } else {
        while (n < 0 && step(n) < date)
            ++n;
    }
    return n;
}

} // namespace

// Fractions of a second are dropped as well, so two instants of the same local day give the same
// result.
Instant noon(Instant t)
{
    std::tm tm = local(t);
    tm.tm_hour = 12;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    return fromLocal(tm);
}

// Starting from noon keeps the day steps clear of clock changes around midnight.
Instant dayBefore(Instant t) { return addCalendar(noon(t), 0, -1); }
Instant dayAfter(Instant t) { return addCalendar(noon(t), 0, 1); }
Instant currentDay(Instant t) { return noon(t); }
int month(Instant t) { return local(t).tm_mon + 1; }
bool isLastDayOfMonth(Instant t) { return month(dayAfter(t)) != month(t); }

// Takes the earlier date first, the reverse of the functions below; the result is negative when
// toDate lies a day or more before `from`.
long long daysBetweenDate(Instant from, Instant toDate) { return calendarUnits(toDate, from, false); }
// Division truncates towards zero: 23 months are 1 year and -23 months are -1.
long long years(Instant date, Instant from) { return calendarUnits(date, from, true) / 12; }
long long months(Instant date, Instant from) { return calendarUnits(date, from, true); }
long long weeks(Instant date, Instant from) { return calendarUnits(date, from, false) / 7; }
long long days(Instant date, Instant from) { return calendarUnits(date, from, false); }
// Elapsed time, not clock time: noon to noon across a clock change can be 23 or 25 hours.
long long hours(Instant date, Instant from)
{
    return std::chrono::duration_cast<std::chrono::hours>(date - from).count();
}
long long minutes(Instant date, Instant from)
{
    return std::chrono::duration_cast<std::chrono::minutes>(date - from).count();
}
long long seconds(Instant date, Instant from)
{
    return std::chrono::duration_cast<std::chrono::seconds>(date - from).count();
}

// Gives the largest unit that has a positive count, so ten days read "1w" and the remaining three
// are left out. If `date` is earlier than `from`, or less than a second later, the string is
// empty.
std::string offset(Instant date, Instant from)
{
    // The order matters, since the loop stops at the first positive count.
    const std::pair<long long, const char*> units[] = {
        {years(date, from), "y"}, {months(date, from), "M"}, {weeks(date, from), "w"}, {days(date, from), "d"},
        {hours(date, from), "h"}, {minutes(date, from), "m"}, {seconds(date, from), "s"},
    };
    for (const auto& [count, letter] : units) {
        if (count > 0)
            return std::to_string(count) + letter;
    }
    return {};
}

} // namespace DateOperations
