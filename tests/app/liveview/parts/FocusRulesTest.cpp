/*
 * Checks the focus and zoom rules with plain values: labels and ranges go in, and drive records,
 * bar labels with widths, mode flags or target points come out, with no window or running camera
 * link. The tests share no state. Inside a test one range, header or details object is often
 * changed step by step, so later expectations depend on the assignments before them.
 */
#include "app/liveview/focus/FocusRules.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace solvane;
using namespace solvane::liveview;

TEST(FocusRules, PowerZoomRecordsCarryTheSpeedOfTheLabel)
{
    EXPECT_EQ(powerZoomDrive(PowerZoomDriveType::start, PowerZoomDriveDirectionType::W, "+2"), (PowerZoomDrive {1, 1, 7}));
    EXPECT_EQ(powerZoomDrive(PowerZoomDriveType::stop, PowerZoomDriveDirectionType::T, "-5"), (PowerZoomDrive {0, 2, 0}));
    // A label in the expected form adds its number to 5, so "+2" gives 7 and "+5" gives 10. Empty,
    // unsigned, out-of-range or otherwise unreadable labels fall back to 5; "+9" does not become
    // 14.
    for (const char* label : {"0", "", "fast", "+", "+9", "2x"})
        EXPECT_EQ(powerZoomSpeed(label), 5u) << label;
    EXPECT_EQ(powerZoomSpeed("+5"), 10u);
}

TEST(FocusRules, FocalLengthBar)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Eleven steps make ten intervals, each 30.8 points in a 308-point bar, so index 5 ends at
    // 154. The low label shows 24 because 24.9 is cut, not rounded.
    bridge::HvTROVRange r {50, 24.9, 105, 11, 5, 0};
    EXPECT_EQ(focalLengthBar(&r, 308), (FocalLengthBar {"24", "105", "50mm", 154}));
    r.ulValueIndex = 9;
    // The width, unlike the labels, is rounded to the nearest point: 9 x 30.8 = 277.2 gives 277,
    // and 9 x 46.4 = 417.6 gives 418.
    EXPECT_EQ(focalLengthBar(&r, 308).width, 277);
    EXPECT_EQ(focalLengthBar(&r, 464).width, 418);
    r.ulValueIndex = 10; // the last step reaches one point past the bar
    EXPECT_EQ(focalLengthBar(&r, 308).width, 309);
    r = {24.9, -3.7, nan, 1, 0, 0}; // one step, no width; cut towards zero; not a number
    EXPECT_EQ(focalLengthBar(&r, 308), (FocalLengthBar {"-3", "", "24mm", 0}));
    // A count of zero steps gives width 0 even with index 3, so no division by the interval count
    // may decide the width here. A value that is not a number leaves only the unit.
    r = {nan, 10, 20, 0, 3, 0};
    EXPECT_EQ(focalLengthBar(&r, 308), (FocalLengthBar {"10", "20", "mm", 0}));
    EXPECT_EQ(focalLengthBar(nullptr, 308), FocalLengthBar {});
}

// Every length a 64-bit integer holds is shown; beyond it, or infinite, the
// labels stay empty.
TEST(FocusRules, FocalLengthLabelsOverTheWholeIntegerRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* label;
    };
    // The range is open at the top and closed at the bottom: 2^63 itself does not fit, but -2^63
    // does. The neighbouring doubles on each side are tested because converting an out-of-range
    // double to an integer is undefined in C++.
    for (const Case& c : {Case {1e15 + 1, "1000000000000001"}, Case {4611686018427387904.0, "4611686018427387904"},
             Case {std::nextafter(9223372036854775808.0, 0.0), "9223372036854774784"},
             Case {-9223372036854775808.0, "-9223372036854775808"}, Case {9223372036854775808.0, ""},
             Case {-9223372036854777856.0, ""}, Case {inf, ""}, Case {-inf, ""}}) {
        SCOPED_TRACE(c.value);
        bridge::HvTROVRange r {c.value, c.value, c.value, 0, 0, 0};
        EXPECT_EQ(focalLengthBar(&r, 308), (FocalLengthBar {c.label, c.label, std::string(c.label) + "mm", 0}));
    }
}

TEST(FocusRules, AreaModesByTheCamerasLabel)
{
    bridge::DeviceDetails d;
    d.focus().focusAreaModeArray
        = std::make_shared<bridge::TitleList>(bridge::TitleList {"Pinpoint", "Wide(L)", "DepthTracking", "c2"});
    struct Case {
        int index;
        bool wide, depth;
    };
    // Index 4 equals the list's size and -1 lies before it; both must answer false without reading
    // the list.
    for (const Case& c : {Case {0, false, false}, Case {1, true, false}, Case {2, false, true}, Case {3, false, false},
             Case {4, false, false}, Case {-1, false, false}}) {
        d.focus().focusAreaModeCurrentIndex = c.index;
        EXPECT_EQ(isWideAreaMode(d), c.wide) << c.index;
        EXPECT_EQ(isDepthTracking(d), c.depth) << c.index;
    }
    // The index is still -1 here, and the list pointer is now null, which must also give false.
    d.focus().focusAreaModeArray.reset();
    EXPECT_FALSE(isWideAreaMode(d));
}

TEST(FocusRules, KeyMovesTurnWithThePictureAndStayInsideTheCamerasArea)
{
    LiveViewHeaderSnapshot h;
    h.total = {6000, 4000};
    h.afFrame.centreX = 3000;
    h.afFrame.centreY = 2000;
    h.displayCentreX = 3000;
    h.displayCentreY = 2000;
    struct Case {
        KeyMove move;
        bool zoomed, autoRotate;
        int side;
        HvPoint want;
    };
    // Upright and unzoomed, up takes 400 off y and 50 off x, while right adds 300 to x and 50 to
    // y. A turned side swaps the key for another: on side 2 up lands where left does, on side 3
    // where down does.
    const Case cases[] = {
        {KeyMove::up, false, false, 0, {2950, 1600}},
        {KeyMove::down, false, false, 0, {3050, 2400}},
        {KeyMove::up, true, false, 0, {2999, 1900}},
        {KeyMove::down, true, false, 0, {3001, 2100}},
        {KeyMove::up, false, false, 2, {2700, 1950}},
        {KeyMove::down, false, false, 2, {3300, 2050}},
        {KeyMove::up, false, true, 2, {2950, 1600}}, // following the camera: no turn
        {KeyMove::up, false, false, 3, {3050, 2400}},
        {KeyMove::up, false, false, 7, {2950, 1600}}, // an unknown side counts as upright
        {KeyMove::right, false, false, 0, {3300, 2050}},
        {KeyMove::left, false, false, 0, {2700, 1950}},
        {KeyMove::right, false, false, 2, {2950, 1600}},
        {KeyMove::right, false, false, 1, {3050, 2400}},
        {KeyMove::right, false, false, 3, {2700, 1950}},
        {KeyMove::left, false, false, 1, {2950, 1600}},
        {KeyMove::right, true, false, 0, {3100, 2001}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyMoveTarget(c.move, h, c.zoomed, c.autoRotate, c.side), c.want)
            << int(c.move) << " zoomed " << c.zoomed << " side " << c.side;
    }
    // Near the edges: held at 0 (no wrap-around); past the far edges the
    // point is handed on as computed.
    h.afFrame.centreX = 100;
    h.afFrame.centreY = 3900;
    // Only the AF frame's centre has changed, not the display centre, and the result follows it:
    // 100 - 300 is held at 0, and 3900 - 50 gives 3850.
    EXPECT_EQ(keyMoveTarget(KeyMove::left, h, false, false, 0), (HvPoint {0, 3850}));
    EXPECT_EQ(keyMoveTarget(KeyMove::down, h, false, false, 0), (HvPoint {150, 4300}));
    h.afFrame.centreX = 5900;
    h.afFrame.centreY = 30;
    EXPECT_EQ(keyMoveTarget(KeyMove::up, h, false, false, 0), (HvPoint {5850, 0}));
    EXPECT_EQ(keyMoveTarget(KeyMove::right, h, false, false, 0), (HvPoint {6200, 80}));
    // With no area the point is not measured against it either.
    h.total = {};
    EXPECT_EQ(keyMoveTarget(KeyMove::up, h, false, false, 0), (HvPoint {5850, 0}));
}
