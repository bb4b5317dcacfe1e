/*
 * Vets each edit of a numeric field by length, digits and an optional range, and separately works
 * out the text rectangle of a padded cell.
 */
#include "app/controls/OnlyNumber.h"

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

bool OnlyNumber::isPartialStringValid(const std::string& text) const
{
    if (!lengthAndDigitsOk(text, maxLength))
        return false;
    // Empty text passes even with a range set, so the field can be cleared.
    if (text.empty() || !useMaXNumber)
        return true;
    // Nineteen digits could overflow the 64-bit sum in valueOf, so a ranged field refuses them
    // even when maxLength allows more.
    if (text.size() > 18)
        return false;
    const std::int64_t v = valueOf(text);
    return v <= maxnumber && v >= minnumber;
}

PaddedTextRect paddedTextFieldDrawingRect(double width, double height, bool isView150)
{
    if (isView150)
        return {-2, (height - 35) / 2, width + 4, 51};
    return {-2, (height - 25) / 2, width + 4, 32};
}
