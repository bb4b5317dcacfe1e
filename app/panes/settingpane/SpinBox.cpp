/*
 * Checks and reads typed digits, and keeps typed or stepped values in range. digitsValue does not
 * check its characters, so digitsOnlyAccepts has to pass the text first.
 */
#include "app/panes/settingpane/SpinBox.h"

#include <algorithm>
#include <cstdint>

namespace solvane::settingpane {

bool digitsOnlyAccepts(std::string_view text, std::size_t maxLength)
{
    return text.size() <= maxLength
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int32_t digitsValue(std::string_view text)
{
    std::int64_t v = 0;
    for (char c : text) {
        v = v * 10 + (c - '0');
        // Stopping here keeps a long text from overflowing the 64-bit total.
        if (v > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<std::int32_t>(v);
}

std::int32_t clampToRange(std::int64_t value, SpinRange range)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, range.minimum, range.maximum));
}

std::int32_t spinStep(std::int32_t value, std::int32_t delta, SpinRange range)
{
    // Adding in 64 bits lets a step past the 32-bit limit still clamp correctly.
    return clampToRange(std::int64_t {value} + delta, range);
}

bool showsHoverArrows(bool pointerInside, bool editable)
{
    return pointerInside && editable;
}

bool showsCountWhileTyping(std::string_view typed, std::int32_t minimum)
{
    // An empty text reads as 0, which would pass a minimum of 0.
    return !typed.empty() && digitsValue(typed) >= minimum;
}

} // namespace solvane::settingpane
