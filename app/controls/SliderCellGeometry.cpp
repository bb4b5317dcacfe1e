/*
 * Computes where the slider's knob, bar, arrow and ticks go, and the value after a wheel event,
 * without drawing or keeping state. offsetsFor picks the numbers of a layout, and the caller hands
 * them to the other functions. The newLayout flag passed along must be the one the offsets were
 * made for, because knobRect adds or subtracts the same field depending on it.
 */
#include "app/controls/SliderCellGeometry.h"

#include <cmath>

namespace SliderCellGeometry {

using platform::ui::Rect;

Offsets offsetsFor(bool newLayout)
{
    return newLayout ? Offsets {6, 2, 0.3, 3} : Offsets {4, 0, 1, 2};
}

Rect knobRect(const Rect& k, const Offsets& o, bool newLayout)
{
    // The difference is taken off in the new layout and added in the old: 15 - 3 gives 12, 15 + 2
    // gives 17.
    const double side = newLayout ? kKnobWidth - o.diffKnobTickness : kKnobWidth + o.diffKnobTickness;
    const double top = k.minY() + (newLayout ? 5 : 3);
    return {k.minX() + o.diffKnobX, top, side, side};
}

Rect barRect(const Rect& r, bool whiteBalance, bool newLayout)
{
    if (newLayout)
        return {0, r.minY(), whiteBalance ? r.width() - 8 : r.width() + 4, 3};
    return {5, r.minY(), r.width() - 8, 3};
}

Rect barRectFlipped(const Rect& b, bool newLayout)
{
    return {0, b.minY(), newLayout ? b.width() : b.width() + 5, b.height()};
}

double downArrowApexX(double capturedKnobX, const Offsets& o, bool arrowNewLayout)
{
    const double c = capturedKnobX + 10;
    return arrowNewLayout ? c - 4 : c + o.downArrowDiff;
}

Ticks tickMarks(const std::vector<double>& tickX, long long tickZeroSteps, long long tickSteps, bool isDrawNOTickMark,
                double zeroXPositionvalueDiff, const Offsets& o, bool newLayout)
{
    Ticks out;
    const long long n = static_cast<long long>(tickX.size());
    long long counter = 0;
    for (long long i = 0; i < n; ++i) {
        const double rx = tickX[size_t(i)];
        double length = 3;
        double x = rx;
        double y = 28 - o.valueDiff;
        if (i == 0) {
            length = 18, x = rx + 3, y = 14 - o.valueDiff;
        } else if (i == n - 1) {
            // The end ticks are tested first, so a tickZeroSteps of 0 or n - 1 leaves
            // tickZeroXPosition unset.
            length = 18, x = rx - 3, y = 14 - o.valueDiff;
        } else if (i == tickZeroSteps) {
            length = 18, y = 14 - o.valueDiff, counter = 0;
            out.tickZeroXPosition = rx + (14 - o.valueDiff) + zeroXPositionvalueDiff;
        } else if (counter == tickSteps) {
            // A medium tick comes after tickSteps short ones: with tickSteps 2, ticks 1 and 2 are
            // short and 3 is medium. The zero tick restarts the count.
            length = 12, y = 19 - o.valueDiff, counter = 0;
        } else {
            ++counter;
        }
        // A hidden tick keeps its entry with zero length, so out.ticks still matches tickX index
        // by index.
        if (isDrawNOTickMark)
            length = 0;
        // The old layout discards the 3-point inset given to the end ticks above.
        if (!newLayout)
            x = rx - 0.5;
        out.ticks.push_back({Rect {x, y, 3, length}});
    }
    return out;
}

std::optional<float> wheelValue(float minValue, float maxValue, float current, const Wheel& e, bool vertical,
                                bool circular, bool rightToLeft)
{
    const float range = float(double(maxValue) - double(minValue));
    double d = 0;
    if (vertical && !circular)
        d = e.deltaY;
    else if (rightToLeft)
        d = e.deltaY + e.deltaX;
    else
        d = e.deltaY - e.deltaX;
    float delta = float(d);
    if (e.invertedFromDevice)
        delta = -delta;
    const float step = range * delta / 100.0f;
    float next = current + step;
    if (circular) {
        // Wrapping lands a full step inside the opposite end: from 98 in 0 to 100, a step of 5
        // gives 5.
        if (minValue > next)
            next = maxValue - std::fabs(step);
        else if (next > maxValue)
            next = minValue + std::fabs(step);
    }
    // This also covers a step too small to change a float of this size.
    if (current == next)
        return std::nullopt;
    return next;
}

} // namespace SliderCellGeometry
