/*
 * Checks the geometry and rounding helpers the panes share, with inputs whose results can be
 * worked out by hand. Image placement runs through one table of bounds, image size and look
 * against the expected rectangle, and the scaling, rounding and duplicate-removal helpers get
 * direct calls. The tests share no state, so they can run in any order.
 */
#include "app/panes/common/ViewUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace solvane::panes;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

// Flattening to a tuple lets one EXPECT_EQ compare all four numbers, exactly and without
// tolerance.
auto parts(const Rect& r) { return std::make_tuple(r.minX(), r.minY(), r.width(), r.height()); }
auto parts(const Size& s) { return std::make_tuple(s.width, s.height); }
using Four = std::tuple<double, double, double, double>;

} // namespace

TEST(ViewUtilities, ImageRect)
{
    const Rect square {0, 0, 300, 300};
    using F = ImageFrameStyle;
    using S = ImageScaling;
    using A = ImageAlignment;
    struct Case {
        Rect bounds;
        Size image;
        ImageViewLook look;
        Four expected;
    };
    // In the first row the factor is min(300/400, 300/200) = 0.75, giving 300x150, and centring
    // leaves (300 - 150) / 2 = 75 below.
    const Case cases[] = {
        {square, {400, 200}, {F::None, S::ProportionallyUpOrDown, A::Center}, {0, 75, 300, 150}},
        // Proportionally down never enlarges the image.
        {square, {100, 50}, {F::None, S::ProportionallyDown, A::Center}, {100, 125, 100, 50}},
        // The centred origin 3.5 rounds away from zero.
        {{0, 0, 10, 10}, {3, 2}, {F::None, S::None, A::Center}, {4, 4, 3, 2}},
        // The frames' inner rectangles, seen through axes-independent scaling.
        {{0, 0, 100, 100}, {1, 1}, {F::Photo, S::AxesIndependently, A::Center}, {1, 2, 97, 97}},
        {{0, 0, 100, 100}, {1, 1}, {F::Button, S::AxesIndependently, A::Center}, {2, 2, 96, 96}},
        {{0, 0, 100, 100}, {1, 1}, {F::Groove, S::AxesIndependently, A::Center}, {2, 2, 96, 96}},
        {{0, 0, 100, 100}, {1, 1}, {F::GrayBezel, S::AxesIndependently, A::Center}, {8, 8, 84, 84}},
        // Top is the larger y; alignment holds for an image larger than the view.
        {{0, 0, 10, 10}, {20, 30}, {F::None, S::None, A::TopLeft}, {0, -20, 20, 30}},
        {{0, 0, 10, 10}, {4, 2}, {F::None, S::None, A::TopRight}, {6, 8, 4, 2}},
        {{0, 0, 10, 10}, {4, 2}, {F::None, S::None, A::BottomLeft}, {0, 0, 4, 2}},
        {{0, 0, 10, 10}, {4, 2}, {F::None, S::None, A::Right}, {6, 4, 4, 2}},
        {{0, 0, 10, 10}, {4, 2}, {F::None, S::None, A::Bottom}, {3, 0, 4, 2}},
        // Sizes round up.
        {{0, 0, 10, 10}, {2.2, 2.2}, {F::None, S::None, A::BottomLeft}, {0, 0, 3, 3}},
        // No area, no aspect: nothing drawn.
        {square, {0, 50}, {F::None, S::ProportionallyUpOrDown, A::Center}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parts(imageRect(c.bounds, c.image, c.look)), c.expected)
            << c.image.width << "x" << c.image.height << " style " << int(c.look.frameStyle) << " align "
            << int(c.look.alignment);
    // Without an image the result is all zeros, origin included, even for frames that would
    // otherwise inset it.
    for (auto style : {F::None, F::Photo, F::GrayBezel})
        EXPECT_EQ(parts(imageRect(square, std::nullopt, {style, S::None, A::TopLeft})), (Four {0, 0, 0, 0}));
}

TEST(ViewUtilities, ScalingAndRounding)
{
    using Two = std::tuple<double, double>;
    // The smaller ratio decides: min(300/200, 300/400) = 0.75 turns 200x400 into 150x300.
    EXPECT_EQ(parts(sizeByScalingProportianlly({300, 300}, {200, 400})), (Two {150, 300}));
    EXPECT_EQ(parts(sizeByScalingProportianlly({300, 300}, {400, 200})), (Two {300, 150}));
    // Unlike ProportionallyDown, this enlarges too, here by 7.5.
    EXPECT_EQ(parts(sizeByScalingProportianlly({300, 150}, {40, 20})), (Two {300, 150}));
    // 0.125 is exact in binary, so this is a true tie; rounding half to even would give 0.12.
    EXPECT_DOUBLE_EQ(roundToDecimal(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(roundToDecimal(-0.125, 2), -0.13);
    EXPECT_DOUBLE_EQ(roundToDecimal(2.5, 0), 3);
    // Negative digits round left of the decimal point, here to tens.
    EXPECT_DOUBLE_EQ(roundToDecimal(1234, -1), 1230);
    EXPECT_DOUBLE_EQ(roundToDecimal(1.0 / 3, 3), 0.333);
}

TEST(ViewUtilities, RemovingDuplicates)
{
    using V = std::vector<std::string>;
    // The second "a" and second "b" are dropped.
    EXPECT_EQ(removingDuplicates(V {"a", "b", "a", "c", "b"}), (V {"a", "b", "c"}));
    EXPECT_EQ(removingDuplicates(V {}), V {});
    EXPECT_EQ(removingDuplicates(V {"x", "y"}), (V {"x", "y"}));
}
