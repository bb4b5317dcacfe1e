#pragma once

#include <cmath>
#include <concepts>
#include <limits>

// Camera values arrive as doubles; cast to a narrower integer they are first
// held to its range (a value outside it has no defined cast). NaN is 0.
namespace solvane {

template <std::integral Int>
Int clampedCast(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr Int lowest = std::numeric_limits<Int>::min();
    constexpr Int highest = std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(lowest))
        return lowest;
    if (value >= static_cast<double>(highest))
        return highest;
    return static_cast<Int>(value);
}

} // namespace solvane
