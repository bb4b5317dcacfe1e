/*
 * Works out what a stepper shows and where its arrows lead, from a count and position or from a
 * numeric range. StepperList converts between slider positions and camera indexes, mirroring in
 * both directions when the list runs back to front. Nothing is remembered between calls, so
 * results have to be asked for again once the index or count changes.
 */
#include "app/panes/settingpane/RangeStepper.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace solvane::settingpane {

bool ArrowStates::enabled(StepperArrow a) const
{
    // In the order of StepperArrow.
    static constexpr bool ArrowStates::*kFlags[]
        = {&ArrowStates::left, &ArrowStates::leftDouble, &ArrowStates::right, &ArrowStates::rightDouble};
    // The enumerator is used as an array index, so reordering StepperArrow means reordering this
    // table too.
    return this->*kFlags[static_cast<int>(a)];
}

ArrowStates arrowStates(std::int32_t count, ListPosition current)
{
    if (count <= 0)
        return {};
    const std::int32_t i = current.value;
    // With 10 entries, position 6 allows a double step to 9; at 7 only the single right arrow
    // stays on.
    return {i >= 1, i >= 3, i != count - 1, i + 3 < count};
}

ArrowStates arrowStates(const bridge::HvTROVRange& range)
{
    if (range.ulSteps < 1)
        return {};
    const std::int32_t i = range.ulValueIndex;
    // Comparisons with NaN are false, so an unknown value disables both.
    return {range.currValue > range.rangeLower, i >= 3, range.rangeUpper > range.currValue, i + 3 < range.ulSteps};
}

std::optional<ListPosition> arrowTarget(StepperArrow arrow, std::int32_t count, ListPosition current)
{
    // The sum is 64-bit so that no position can overflow. An empty list refuses every arrow, as a
    // target of 0 already reaches the count.
    const std::int64_t target = std::int64_t {current.value} + stepOf(arrow);
    if (target < 0 || target >= count)
        return std::nullopt;
    return ListPosition {static_cast<std::int32_t>(target)};
}

SliderSetup sliderSetup(std::int32_t count, ListPosition current, std::int32_t emptyTicks)
{
    if (count <= 0)
        return {0, 0, 0, emptyTicks, false};
    return {0, count - 1, current.value, count, true};
}

ListPosition mirrored(ListPosition p, std::int32_t count)
{
    // Applying this twice gives the start again: of 10 entries, 2 becomes 7 and 7 becomes 2.
    // Positions outside the list stay outside, so the later bounds check still refuses them.
    return ListPosition {count - 1 - p.value};
}

std::optional<CameraIndex> StepperList::cameraIndexAt(std::int32_t sliderPosition) const
{
    ListPosition p {sliderPosition};
    if (backToFront)
        p = mirrored(p, count());
    return entries.cameraIndexAt(p);
}

std::optional<std::int32_t> StepperList::sliderPositionOf(CameraIndex i) const
{
    const auto p = entries.positionOf(i);
    if (!p)
        return std::nullopt;
    return backToFront ? mirrored(*p, count()).value : p->value;
}

std::int32_t tickStepsFor(const bridge::HvTROVRange& range)
{
    // As the dialogs compute it: single precision, one decimal.
    const float span = static_cast<float>(range.rangeUpper - range.rangeLower);
    // Steps count the points, so the gaps are one fewer: a span of 10 with 31 steps gives 0.333,
    // printed as 0.3.
    const float step = span / (static_cast<float>(range.ulSteps) - 1.0f);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(step));
    const std::string_view t(text);
    if (t == "0.3")
        return 2;
    if (t == "0.5")
        return 1;
    return 0;
}

ZeroMark zeroMark(std::int32_t tickMarks, std::optional<std::int32_t> bridgeZeroIndex)
{
    const std::int32_t tick = bridgeZeroIndex ? *bridgeZeroIndex : tickMarks / 2;
    // Ticks count from 0: 11 marks put the middle at 5, while 0 marks hide it.
    return {tick, tickMarks >= tick + 1};
}

} // namespace solvane::settingpane

namespace solvane::settingpane {

std::string sizedImage(std::string_view base, bool view150)
{
    std::string name(base);
    if (view150)
        name += "_150";
    return name;
}

ArrowImages arrowImages(StepperArrow arrow)
{
    // In the order of StepperArrow.
    static constexpr ArrowImages kImages[] = {
        {"Icon_Left_Arrow", "Icon_Left_Arrow-Pressed"},
        {"Icon_DoubleLeft_Arrow", "Icon_DoubleLeft_Arrow-Pressed"},
        {"Icon_Right_Arrow", "Icon_Right_Arrow-Pressed"},
        {"Icon_DoubleRight_Arrow", "Icon_DoubleRight_Arrow-Pressed"},
    };
    return kImages[static_cast<int>(arrow)];
}

} // namespace solvane::settingpane
