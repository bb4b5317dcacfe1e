/*
 * Checks the pure geometry behind the overlays with hand-worked numbers: grid lines, histogram
 * grid and curve, dragging the navigator frame, and points written as text. Each test calls free
 * functions on plain values, so no window is needed.
 */
#include "app/liveview/window/OverlayGeometry.h"

#include <gtest/gtest.h>

using namespace solvane::liveview;

TEST(OverlayGeometry, GridLines)
{
    // One line halves each side, less half a point: 400 / 2 - 0.5 = 199.5.
    auto lines = gridLines(1, 1, 600, 400, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (Segment {{0, 199.5}, {600, 199.5}}));
    EXPECT_EQ(lines[1], (Segment {{299.5, 0}, {299.5, 400}}));

    lines = gridLines(3, 3, 600, 400, false);
    ASSERT_EQ(lines.size(), 6u);
    const double ys[] = {99.5, 199.5, 299.5}, xs[] = {149.5, 299.5, 449.5};
    // Horizontal lines come first in the result, then the vertical ones.
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(lines[static_cast<std::size_t>(i)].from.y, ys[i]);
        EXPECT_DOUBLE_EQ(lines[static_cast<std::size_t>(i + 3)].from.x, xs[i]);
    }
    lines = gridLines(0, -1, 600, 400, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (Segment {{0, 400}, {600, 0}}));
    EXPECT_TRUE(gridLines(0.5, 0.5, 600, 400, false).empty());
    // A fractional count sets the spacing, 350 / (2.5 + 1) = 100, and only two whole lines are
    // drawn.
    lines = gridLines(2.5, 0, 10, 350, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].from.y, 99.5);
    EXPECT_DOUBLE_EQ(lines[1].from.y, 199.5);
}

TEST(OverlayGeometry, HistogramGridAndCurve)
{
    const Rect f {2, 2, 388, 176};
    std::vector<double> xs;
    for (const auto& s : histogramGrid(f, {0, 0, 388, 176}))
        if (s.from.x == s.to.x)
            xs.push_back(s.from.x);
    // Quarters of the 388 width; the last falls on the right edge and none is at 0.
    EXPECT_EQ(xs, (std::vector<double> {97, 194, 291, 388}));

    auto curve = histogramCurve(nullptr);
    ASSERT_EQ(curve.size(), 257u);
    for (const auto& p : curve)
        EXPECT_EQ(p.y, 0);
    std::array<double, 256> y {};
    y[254] = 7;
    y[255] = 9;
    curve = histogramCurve(&y);
    // Level i sits at index i + 1, after one extra leading point.
    EXPECT_EQ(curve[255], (Point {254, 7}));
    EXPECT_EQ(curve[256], (Point {255, 0})); // level 255 is never drawn
}

TEST(OverlayGeometry, NavigatorFrameStaysInside)
{
    const Rect image {0, 0, 180, 120};
    const Rect frame {60, 40, 60, 40};
    // The origin moves by the pointer's travel: 60 + 15 - 10 = 65.
    EXPECT_EQ(dragOrigin(frame, {10, 10}, {15, 13}), (Point {65, 43}));
    // Past a near edge it snaps 10 inside; at a far edge it is held 10 inside.
    EXPECT_EQ(pullBackInside({-5, -1, 60, 40}, image, 10), (Rect {10, 10, 60, 40}));
    // 180 - 10 - 60 = 110 and 120 - 10 - 40 = 70.
    EXPECT_EQ(pullBackInside({130, 90, 60, 40}, image, 10), (Rect {110, 70, 60, 40}));
    // Closer than 10 but not past an edge, so it stays put.
    EXPECT_EQ(pullBackInside({3, 4, 60, 40}, image, 10), (Rect {3, 4, 60, 40}));
}

TEST(OverlayGeometry, PointsAreWrittenWithAFractionalDigit)
{
    EXPECT_EQ(pointText({12, 0}), "(12.0, 0.0)");
    EXPECT_EQ(pointText({-3.25, 1518}), "(-3.25, 1518.0)");
    // Exponent form gets no added ".0".
    EXPECT_EQ(pointText({0.1, 1e21}), "(0.1, 1e+21)");
}
