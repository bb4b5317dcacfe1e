/*
 * Feeds plain rectangles, fold flags and screen sizes to the window geometry functions and
 * compares the numbers that come back, without opening a window. Entering full screen yields a
 * content cap, leaving it yields a frame plus content limits, and a screen change yields a new
 * frame or none. The leaving tests share the height tables and the screen below.
 */
#include "app/mainwindow/FullScreenGeometry.h"

#include "app/shared/Constants.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace solvane::panes;
using platform::ui::Rect;

namespace {

auto parts(const Rect& r) { return std::make_tuple(r.minX(), r.minY(), r.width(), r.height()); }
using Four = std::tuple<double, double, double, double>;

// In order: the height when the first flag is true, then, with it false, when both other flags are
// false, only the second is true, or only the third is. With both true the height is in neither
// table.
const FoldHeights kHeights {266, 328, 465, 478};
const FoldHeights kHeights150 {340, 438, 640, 630};
const ScreenLimits kScreen {1920, 1080, 28};

} // namespace

TEST(FullScreen, EnteringCapsTheContent)
{
    // Only a first flag that is true brings the cap down to 235; false and unset both leave the
    // screen's 1080.
    EXPECT_EQ(fullScreenMaxContentSize({true, true, true}, kScreen).height, 235);
    EXPECT_EQ(fullScreenMaxContentSize({false, true, true}, kScreen).height, 1080);
    EXPECT_EQ(fullScreenMaxContentSize({}, kScreen).height, 1080);
    EXPECT_EQ(fullScreenMaxContentSize({}, kScreen).width, 1920);
}

TEST(FullScreen, LeavingTakesTheHeightFromTheFoldState)
{
    const Rect full {0, 0, 1920, 1080};
    const Rect before {100, 200, 530, 600};
    struct Case {
        FoldFlags flags;
        bool view150;
        double height;
    };
    // The 150 view adds 15 to the table height when the first flag is true and 25 otherwise, so
    // 340 becomes 355 and 438 becomes 463. The 75 is the extra height the loop passes in for the
    // second flag alone: 465 + 75 = 540.
    const Case cases[] = {
        {{true, true, true}, false, 266},
        {{true, false, false}, true, 340 + 15},
        {{false, true, true}, false, 700},
        {{false, true, true}, true, 725},
        {{false, false, false}, false, 328},
        {{false, false, false}, true, 438 + 25},
        {{false, true, false}, false, 465 + 75},
        {{false, false, true}, true, 630 + 25},
        {{}, false, 1080}, // no record: the full-screen height stays
    };
    for (const auto& c : cases) {
        const auto out = leaveFullScreen(full, before, c.flags, c.view150 ? kHeights150 : kHeights, c.view150,
            c.flags.isConnectionPane == true && c.flags.isShootingSetting == false ? 75 : 0, kScreen, 0);
        // Position and width come back from the frame held before full screen; the height alone
        // follows the flags.
        EXPECT_EQ(parts(out.frame), (Four {100, 200, 530, c.height}))
            << c.view150 << " " << c.flags.isBottomArrow.value_or(false);
    }
    // Never entered through these steps: x 20, width 400, the full-screen y.
    EXPECT_EQ(parts(leaveFullScreen({0, 50, 1920, 1080}, std::nullopt, {true, std::nullopt, std::nullopt}, kHeights, false, 0, kScreen, 0).frame),
        (Four {20, 50, 400, 266}));
}

TEST(FullScreen, LeavingSetsTheContentLimits)
{
    const Rect full {0, 0, 1920, 1080};
    const Rect before {100, 200, 530, 600};
    const double minWidth = Constants::main_window_MinWidth;
    // The settings pane unfolded: at least the resize height, at most the screen.
    auto out = leaveFullScreen(full, before, {false, true, true}, kHeights, false, 0, kScreen, 0);
    EXPECT_EQ(out.limits.min.width, minWidth);
    EXPECT_EQ(out.limits.min.height, Constants::main_window_MinResizeHeight);
    EXPECT_EQ(out.limits.max.height, 1080 - 28);
    out = leaveFullScreen(full, before, {true, true, true}, kHeights, false, 0, kScreen, 0);
    EXPECT_EQ(out.limits.min.height, Constants::main_window_MinResizeHeight);
    // Folded settings pane: the window's own height, less the title bar (and the older systems' difference).
    out = leaveFullScreen(full, before, {false, false, false}, kHeights, false, 0, kScreen, 100);
    // The frame is 328 high, so the maximum is 300 and the minimum 200: the last argument lowers
    // the minimum only.
    EXPECT_EQ(out.limits.max.height, 328 - 28);
    EXPECT_EQ(out.limits.min.height, 328 - 100 - 28);
    // No record: neither flag test holds.
    out = leaveFullScreen(full, before, {}, kHeights, false, 0, kScreen, 100);
    // Unset flags get the same limits as the unfolded pane, and the 100 is not taken off.
    EXPECT_EQ(out.limits.min.height, Constants::main_window_MinResizeHeight);
    EXPECT_EQ(out.limits.max.height, 1080 - 28);
}

TEST(ScreenChange, OnlyAWindowTallerThanTheMainScreenMovesAndShrinks)
{
    // The height is compared with the full 1080, yet a window that is too tall shrinks to 1040.
    // Its y of 50 equals the old 10 plus the 40 between those two heights.
    const ScreenLimits screen {1920, 1080, 28, 1040};
    const struct {
        Rect frame;
        ScreenLimits screen;
        std::optional<Four> expected;
    } cases[] = {
        {{300, 10, 530, 1200}, screen, Four {300, 50, 530, 1040}},
        {{300, 10, 530, 1080}, screen, std::nullopt}, // as tall as the screen: fits
        {{300, 10, 530, 700}, screen, std::nullopt},
        {{300, 10, 530, 1200}, {}, std::nullopt}, // no main screen
    };
    for (const auto& c : cases) {
        const auto moved = screenChangedFrame(c.frame, c.screen);
        // Stops here on a mismatch, so the expected value is not read when it is empty.
        ASSERT_EQ(moved.has_value(), c.expected.has_value()) << c.frame.height();
        if (moved) {
            EXPECT_EQ(parts(*moved), *c.expected);
        }
    }
}
