/*
 * Turns labels, model values and key moves into plain numbers and strings, without touching a
 * widget or sending a camera command. Each function works from its arguments and keeps no state
 * between calls, and bad input yields a neutral result instead of an error. The two area-mode
 * tests share one bounds-checked label lookup, and a key move passes through the turned step
 * before it becomes a target point.
 */
#include "app/liveview/focus/FocusRules.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"

#include <array>
#include <charconv>
#include <cmath>

namespace solvane::liveview {

std::uint32_t powerZoomSpeed(std::string_view label)
{
    // std::from_chars takes a minus sign but no plus, so "+3" must lose its sign before it can
    // parse and give 8.
    if (!label.empty() && label.front() == '+')
        label.remove_prefix(1);
    int step = 0;
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), step);
    // The end check refuses trailing text, so "3x" counts as step 0 and not as 3.
    if (error != std::errc {} || end != label.data() + label.size() || step < -5 || step > 5)
        step = 0;
    return static_cast<std::uint32_t>(step + 5);
}

PowerZoomDrive powerZoomDrive(PowerZoomDriveType command, PowerZoomDriveDirectionType direction, std::string_view label)
{
    return {static_cast<std::uint32_t>(rawValue(command)), static_cast<std::uint32_t>(rawValue(direction)),
        powerZoomSpeed(label)};
}

namespace {

// Whole millimetres, cut towards zero; empty for a value that is not a
// number or that no 64-bit integer holds.
std::string wholeNumber(double v)
{
    const double whole = std::trunc(v);
    constexpr double limit = 9223372036854775808.0; // 2^63
    // Written as a negated range test so that NaN, which fails both comparisons, also returns
    // empty. The upper bound is exclusive because 2^63 itself overflows the cast.
    if (!(whole >= -limit && whole < limit))
        return {};
    return std::to_string(static_cast<std::int64_t>(whole));
}

} // namespace

FocalLengthBar focalLengthBar(const bridge::HvTROVRange* range, double fullWidth)
{
    FocalLengthBar bar;
    // Without a range all three labels stay empty, the current one without even its "mm".
    if (!range)
        return bar;
    bar.wide = wholeNumber(range->rangeLower);
    bar.tele = wholeNumber(range->rangeUpper);
    bar.current = wholeNumber(range->currValue) + "mm";
    // A single step has no width per step: the bar stays empty.
    if (range->ulSteps > 1) {
        // Steps are counted from index 0, so 5 steps make 4 intervals: with a full width of 100,
        // index 2 gives 50. Index 4 gives 100, which is above 98 and becomes 101.
        double width = std::round(fullWidth / (range->ulSteps - 1) * range->ulValueIndex);
        if (width > fullWidth - 2)
            width += 1;
        bar.width = std::isfinite(width) ? width : 0;
    }
    return bar;
}

std::optional<std::string> focusAreaModeLabel(const bridge::DeviceDetails& d)
{
    const auto& modes = d.focus().focusAreaModeArray;
    if (!modes || d.focus().focusAreaModeCurrentIndex < 0
        || std::size_t(d.focus().focusAreaModeCurrentIndex) >= modes->size())
        return std::nullopt;
    return (*modes)[std::size_t(d.focus().focusAreaModeCurrentIndex)];
}

// An empty optional never equals the text, so a missing label gives false.
bool isDepthTracking(const bridge::DeviceDetails& d) { return focusAreaModeLabel(d) == "DepthTracking"; }

bool isWideAreaMode(const bridge::DeviceDetails& d)
{
    static constexpr std::array<std::string_view, 11> wide {"WideArea_S", "WideArea_L", "WideArea_C1", "WideArea_C2",
        "WideArea", "WideArea_L_People", "WideArea_L_Animals", "Wide(L)", "C1", "C2", "Wide(S)"};
    const auto label = focusAreaModeLabel(d);
    if (!label)
        return false;
    for (auto w : wide)
        if (*label == w)
            return true;
    return false;
}

KeyStep keyMoveStep(KeyMove move, bool zoomed, bool autoRotate, int rotateDirectionValue)
{
    // The move on screen becomes a move in the camera's picture: a picture
    // turned to a side has its axes turned with it.
    KeyMove camera = move;
    if (!autoRotate) {
        // The arguments say what up, down, left and right become, in that order. With rightSide,
        // up becomes left, so an unzoomed press steps (-300, -50).
        const auto turned = [&](KeyMove up, KeyMove down, KeyMove left, KeyMove right) {
            switch (move) {
            case KeyMove::up: return up;
            case KeyMove::down: return down;
            case KeyMove::left: return left;
            case KeyMove::right: return right;
            }
            return move;
        };
        switch (rotateDirectionValue) {
        case rawValue(roateDirectionSide::rightSide):
            camera = turned(KeyMove::left, KeyMove::right, KeyMove::down, KeyMove::up);
            break;
        case rawValue(roateDirectionSide::leftSide):
            camera = turned(KeyMove::right, KeyMove::left, KeyMove::up, KeyMove::down);
            break;
        case rawValue(roateDirectionSide::upandDownSide):
            camera = turned(KeyMove::down, KeyMove::up, KeyMove::right, KeyMove::left);
            break;
        default: break;
        }
    }
    // The sidestep takes the sign of the main move, so opposite moves have exactly opposite steps.
    const int along = zoomed ? 100 : 0, side = zoomed ? 1 : 50;
    const int across = zoomed ? along : 300, down = zoomed ? along : 400;
    switch (camera) {
    case KeyMove::up: return {-side, -down};
    case KeyMove::down: return {side, down};
    case KeyMove::left: return {-across, -side};
    case KeyMove::right: return {across, side};
    }
    return {};
}

HvPoint keyMoveTarget(KeyMove move, const LiveViewHeaderSnapshot& h, bool zoomed, bool autoRotate,
    int rotateDirectionValue)
{
    const KeyStep step = keyMoveStep(move, zoomed, autoRotate, rotateDirectionValue);
    // The start point and the step size must follow the same zoomed flag.
    const std::uint16_t x = zoomed ? h.displayCentreX : h.afFrame.centreX;
    const std::uint16_t y = zoomed ? h.displayCentreY : h.afFrame.centreY;
    return stepCameraPoint(x, y, step.dx, step.dy);
}

} // namespace solvane::liveview
