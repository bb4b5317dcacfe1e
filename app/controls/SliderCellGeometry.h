#pragma once

#include "platform/uitypes/Geometry.h"

#include <optional>
#include <vector>

// The drawing geometry of the custom slider cell as plain functions. The
// slider, like AppKit's, draws in flipped coordinates: y grows downwards from
// the control's top. `newLayout` is the branch of systems from 10.16 on (the
// one this application takes); `arrowNewLayout` the branch from 11 on.
namespace SliderCellGeometry {

struct Offsets {
    double valueDiff;      // OSvalueDiff
    double downArrowDiff;  // OSDownArrowDiff
    double diffKnobX;      // OSDiffKnobX
    double diffKnobTickness;
};
Offsets offsetsFor(bool newLayout);

constexpr double kKnobWidth = 15;
constexpr double kKnobRadius = 9;

// The knob's square (a circle of its side) for the platform's knob rectangle.
platform::ui::Rect knobRect(const platform::ui::Rect& platformKnob, const Offsets& o, bool newLayout);
platform::ui::Rect barRect(const platform::ui::Rect& inside, bool whiteBalance, bool newLayout);
platform::ui::Rect barRectFlipped(const platform::ui::Rect& platformBar, bool newLayout);
// The x of the down arrow's apex for the captured knob rectangle's x.
double downArrowApexX(double capturedKnobX, const Offsets& o, bool arrowNewLayout);

struct Tick {
    platform::ui::Rect rect;
};
struct Ticks {
    std::vector<Tick> ticks;
    std::optional<double> tickZeroXPosition; // set when the zero tick was drawn
};
// Ticks for the platform's tick x positions.
Ticks tickMarks(const std::vector<double>& tickX, long long tickZeroSteps, long long tickSteps, bool isDrawNOTickMark,
                double zeroXPositionvalueDiff, const Offsets& o, bool newLayout);

// The value after one wheel event, or none when it would not change.
struct Wheel {
    double deltaX = 0;
    double deltaY = 0;
    bool invertedFromDevice = false;
};
std::optional<float> wheelValue(float minValue, float maxValue, float current, const Wheel& e, bool vertical,
                                bool circular, bool rightToLeft);

} // namespace SliderCellGeometry
