/*
 * Places a range's steps evenly between its ends and searches them for zero.
 */
#include "app/model/RangeSteps.h"

#include <cstdio>
#include <cstring>

namespace solvane::bridge {

double rangeStepValue(const HvTROVRange& range, double index)
{
    // n steps span n - 1 gaps: from -5 to 5 in 11 steps, index 5 gives -5 + 5 * 10 / 10 = 0.
    return range.rangeLower + index * (range.rangeUpper - range.rangeLower) / (range.ulSteps - 1);
}

std::int32_t rangeZeroIndex(const HvTROVRange& range)
{
    for (std::int32_t i = 0; i < range.ulSteps; ++i) {
        char text[32];
        // Compared as the camera's single-precision value prints.
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(static_cast<float>(rangeStepValue(range, i))));
        if (std::strcmp(text, "0.0") == 0)
            return i;
    }
    return 0;
}

} // namespace solvane::bridge
