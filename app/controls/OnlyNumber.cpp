#include "app/controls/OnlyNumber.h"

#include <algorithm>

namespace {

bool digitsOnly(const std::string& t)
{
    for (char c : t) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Reads a digit string that fits in 18 digits; callers keep maxLength at 18 or below.
std::int64_t valueOf(const std::string& t)
{
    std::int64_t v = 0;
    for (char c : t)
        v = v * 10 + (c - '0');
    return v;
}

bool lengthAndDigitsOk(const std::string& t, std::int64_t maxLength)
{
    return std::int64_t(t.size()) <= maxLength && digitsOnly(t);
}

} // namespace

// The checks both rules share: length and digits, then whether a range applies.
// Returns the value to check against the range, or the verdict itself.
std::variant<bool, std::int64_t> OnlyNumber::screen(const std::string& text) const
{
    if (!lengthAndDigitsOk(text, maxLength))
        return false;
    if (text.empty() || !useMaXNumber)
        return true;
    if (text.size() > 18)
        return false;
    return valueOf(text);
}

bool OnlyNumber::isCompleteStringValid(const std::string& text) const
{
    const auto screened = screen(text);
    if (const bool* verdict = std::get_if<bool>(&screened))
        return *verdict;
    const std::int64_t v = std::get<std::int64_t>(screened);
    return v <= maxnumber && v >= minnumber;
}

bool OnlyNumber::isPartialStringValid(const std::string& text) const
{
    const auto screened = screen(text);
    if (const bool* verdict = std::get_if<bool>(&screened))
        return *verdict;
    const std::int64_t v = std::get<std::int64_t>(screened);
    if (v > maxnumber)
        return false;
    if (v >= minnumber)
        return true;
    // Below the minimum: admit it when appending digits can still reach the range.
    std::int64_t scale = 1;
    for (std::int64_t extra = 1; std::int64_t(text.size()) + extra <= std::min<std::int64_t>(maxLength, 18); ++extra) {
        scale *= 10;
        const std::int64_t low = v * scale;
        const std::int64_t high = low + scale - 1;
        if (low > maxnumber)
            break;
        if (high >= minnumber)
            return true;
    }
    return false;
}

PaddedTextRect paddedTextFieldDrawingRect(double width, double height, bool isView150)
{
    if (isView150)
        return {-2, (height - 35) / 2, width + 4, 51};
    return {-2, (height - 25) / 2, width + 4, 32};
}
