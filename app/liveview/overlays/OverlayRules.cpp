/*
 * Turns stored options, header angles and a picked point into plain values for drawing, with no
 * state kept between calls. The horizon passes through three steps in order: levelAngles takes the
 * picture's turn out and folds the angles into signed form, levelMark sorts each tilt into a
 * centre, step or invalid mark, and levelPicture names the image and its turn. An absent angle
 * travels down that chain and ends as the invalid picture.
 */
#include "app/liveview/overlays/OverlayRules.h"

#include "app/model/liveview/context/GridLineWidth.h"
#include "app/liveview/window/LiveViewEnums.h"
#include "app/settings/OptionsModal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace solvane::liveview {

GridLook gridLook(const settings::LVSettingsModal* o, bool visible)
{
    GridLook g;
    if (o) {
        const auto& c = o->gridColor.wrappedValue;
        g.colour = platform::ui::Color::components(c.red, c.green, c.blue, c.alpha);
    }
    // The colour is already set here, so a hidden grid keeps it while its rows, columns and width
    // stay 0.
    if (!visible)
        return g;
    // The options window offers 0 to 12; a hand-edited file is kept to that
    // (a million rows would be drawn at every paint).
    const auto lines = [](const std::optional<std::int64_t>& n) {
        return double(std::clamp<std::int64_t>(n.value_or(3), 0, kMostGridLines));
    };
    // Without options a visible grid is 3 by 3; a stored 50 becomes 12 and a stored -1 becomes 0.
    g.rows = lines(o ? o->numberofRow : std::nullopt);
    g.columns = lines(o ? o->numberOfCol : std::nullopt);
    g.lineWidth = gridLineWidth(o && o->gridThick ? std::optional<int>(int(*o->gridThick)) : std::nullopt);
    g.diagonals = o && o->lvGridShowDiagonal_check == 1;
    return g;
}

std::optional<float> signedAngle(std::optional<float> degrees)
{
    if (!degrees)
        return std::nullopt;
    // Folds once: 350 gives -10, while 180 and anything lower pass unchanged.
    return *degrees > 180 ? *degrees - 360 : *degrees;
}

namespace {

std::optional<float> minus(std::optional<float> a, float offset)
{
    return a ? std::optional<float>(*a - offset) : std::nullopt;
}
std::optional<float> negated(std::optional<float> a) { return a ? std::optional<float>(-*a) : std::nullopt; }

} // namespace

LevelAngles levelAngles(const LiveViewHeaderSnapshot& h, bool autoRotate, int side)
{
    const auto pitch = h.pitch.degrees(), roll = h.roll.degrees(), yaw = h.yaw.degrees();
    const auto N = [](std::optional<float> a) { return signedAngle(a); };
    // Offsets come off before the fold and signs flip after it: pitch 170 in case 3 gives -10,
    // then 10. Negating 350 first would leave -350, which levelMark calls invalid.
    if (autoRotate) {
        switch (h.rotation) {
        case 0: return {N(pitch), N(roll)};
        case 1: return {N(yaw), N(minus(roll, 90))};
        case 2: return {negated(N(minus(yaw, 180))), N(minus(roll, 270))};
        case 3: return {negated(N(minus(pitch, 180))), N(minus(roll, 180))};
        // An orientation the camera does not define: shown as upright.
        default: return {N(pitch), N(roll)};
        }
    }
    switch (side) {
    case rawValue(roateDirectionSide::leftSide): return {N(roll), N(pitch)};
    case rawValue(roateDirectionSide::rightSide): return {negated(N(roll)), negated(N(pitch))};
    case rawValue(roateDirectionSide::upandDownSide): return {negated(N(pitch)), negated(N(roll))};
    default: return {N(pitch), N(roll)};
    }
}

LevelMark levelMark(std::optional<float> angle, bool vertical)
{
    if (!angle || *angle < -30 || *angle > 30)
        return {};
    const float a = *angle;
    // Must precede the step formula, which would give -1 for an angle of 0. The bounds are half
    // open: 0.5 is centre, -0.5 is already step 1.
    if (a > -0.5f && a <= 0.5f)
        return {LevelMark::Kind::centre, 0, vertical};
    // Whole half degrees of tilt: below zero from -2a, above from 2a rounded up, less one.
    const int n = a < 0 ? int(std::floor(-2 * a)) : int(std::ceil(2 * a)) - 1;
    // 0.7 gives 2 - 1 = 1 and -1.2 gives 2; 25 gives 49, held at 19.
    const int step = n > 19 ? 19 : n;
    const bool positive = a > 0;
    // The vertical indicator turns for a tilt up, the horizontal for one to the left.
    return {LevelMark::Kind::step, step, vertical ? positive : !positive};
}

LevelPicture levelPicture(const LevelMark& mark, bool vertical)
{
    const int turn = mark.halfTurn ? 2 : 0;
    switch (mark.kind) {
    case LevelMark::Kind::centre: return {vertical ? "LevelSattusCenterV" : "LevelSattusCenter", turn};
    case LevelMark::Kind::step:
        return {(vertical ? "LevelSideTop" : "LevelBottomBarRight") + std::to_string(mark.step), turn};
    case LevelMark::Kind::invalid: break;
    }
    return {vertical ? "LevelSideTopStatusInvalid" : "LevelRightLeftStatusInvalid", turn};
}

std::string_view spotWbFrameImage(bool succeeded) { return succeeded ? "spotWBSuccess" : "spotWBFailed"; }

platform::ui::Point spotWbFrameOrigin(platform::ui::Point p, platform::ui::Size picture)
{
    const auto place = [](double at, double size) {
        double v = at;
        if (v < 0)
            v = 1;
        // Tested last, so the far edge wins: in a width of 640, x 620 gives 570, then 540. A
        // picture narrower than the frame gets a negative origin.
        if (v + kSpotWbFrameSide > size)
            v = size - kSpotWbFrameSide;
        return v;
    };
    return {place(p.x - 50, picture.width), place(p.y - 70, picture.height)};
}

} // namespace solvane::liveview
