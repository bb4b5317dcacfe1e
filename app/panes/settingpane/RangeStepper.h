#pragma once

#include "app/panes/settingpane/SettingTypes.h"

#include "app/model/DeviceDetailsTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The range stepper: a slider with one tick per entry and single and double
// arrows on each side. Its slider position is a list position; writers turn
// it into a camera index through the control's DisplayList.
namespace solvane::settingpane {

enum class StepperArrow { left, leftDouble, right, rightDouble };

// Every arrow is also a setting-arrow button: a space-bar press on it while
// it is enabled and focused clicks it 0.6 s later (the hover button does it).
inline constexpr std::array kStepperArrows {
    StepperArrow::left, StepperArrow::leftDouble, StepperArrow::right, StepperArrow::rightDouble};

// The arrow of the same size on the other side.
constexpr StepperArrow opposite(StepperArrow arrow)
{
    constexpr StepperArrow kOther[] = {
        StepperArrow::right, StepperArrow::rightDouble, StepperArrow::left, StepperArrow::leftDouble};
    return kOther[static_cast<int>(arrow)];
}

// Entries an arrow moves: one, or three for a double arrow.
constexpr std::int32_t stepOf(StepperArrow arrow)
{
    constexpr std::int32_t kSteps[] = {-1, -3, 1, 3}; // in the order of StepperArrow
    return kSteps[static_cast<int>(arrow)];
}

struct ArrowStates {
    bool left = false;
    bool leftDouble = false;
    bool right = false;
    bool rightDouble = false;
    bool enabled(StepperArrow a) const;
    friend bool operator==(const ArrowStates&, const ArrowStates&) = default;
};
// A disabled arrow is drawn at this alpha on the normal button colour.
inline constexpr double kDisabledArrowAlpha = 0.4;

// Over a list of `count` entries at `current`: a double arrow only when a
// full step of three stays inside the list.
ArrowStates arrowStates(std::int32_t count, ListPosition current);
// Over a numeric range: the double arrows by index, the single ones by value
// (a value that is not a number disables them). No steps: none enabled.
ArrowStates arrowStates(const bridge::HvTROVRange& range);

// Where an arrow moves from `current`; none when it would leave the list.
std::optional<ListPosition> arrowTarget(StepperArrow arrow, std::int32_t count, ListPosition current);

struct SliderSetup {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t value = 0;
    std::int32_t tickMarks = 0;
    bool enabled = false;
    friend bool operator==(const SliderSetup&, const SliderSetup&) = default;
};
// `emptyTicks`: the tick marks an empty slider keeps (the range dialogs show 11).
SliderSetup sliderSetup(std::int32_t count, ListPosition current, std::int32_t emptyTicks = 0);

// A slider that shows its list back to front (the lowest entry on the right):
// position p stands for entry count - 1 - p, and the other way round.
ListPosition mirrored(ListPosition p, std::int32_t count);

// The entries a stepper's slider runs over, and its direction: the one way
// between a slider position and the camera index a writer sends.
struct StepperList {
    DisplayList entries;
    bool backToFront = false;

    std::int32_t count() const { return entries.count(); }
    std::optional<CameraIndex> cameraIndexAt(std::int32_t sliderPosition) const;
    // None when the camera's value is one the list leaves out.
    std::optional<std::int32_t> sliderPositionOf(CameraIndex i) const;
};

// Short ticks between two long ones, by the range's step: third steps 2,
// half steps 1, anything else 0.
std::int32_t tickStepsFor(const bridge::HvTROVRange& range);

struct ZeroMark {
    std::int32_t tick = 0;
    bool shown = false;
    friend bool operator==(const ZeroMark&, const ZeroMark&) = default;
};
// `bridgeZeroIndex`: the bridge's zero step of the range
// (bridge::rangeZeroIndex); none without a bridge, when the
// mark goes to the middle tick.
ZeroMark zeroMark(std::int32_t tickMarks, std::optional<std::int32_t> bridgeZeroIndex);

} // namespace solvane::settingpane

namespace solvane::settingpane {

// The image of a control at the display size: "_150" appended at 150 %.
std::string sizedImage(std::string_view base, bool view150);

// The arrow buttons' images, normal and held down.
struct ArrowImages {
    std::string_view normal;
    std::string_view pressed;
};
ArrowImages arrowImages(StepperArrow arrow);

} // namespace solvane::settingpane
