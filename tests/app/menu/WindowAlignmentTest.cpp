#include "app/menu/WindowAlignment.h"

#include <gtest/gtest.h>

using namespace solvane::menu;
using platform::ui::Rect;

namespace {

bool same(const std::optional<Rect>& a, const Rect& b)
{
    return a && a->origin.x == b.origin.x && a->origin.y == b.origin.y && a->size.width == b.size.width
        && a->size.height == b.size.height;
}

} // namespace

TEST(WindowAlignment, LeftAndRightOnTheScreenOfTheMainWindow)
{
    const ScreenFrames primary {{0, 0, 1920, 1080}, {0, 0, 1920, 1050}};
    const ScreenFrames second {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1000}};
    AlignInputs in {{primary, second}, Rect {100, 200, 700, 600}, false, true};

    auto left = alignFrames(Edge::left, in);
    ASSERT_TRUE(left);
    EXPECT_TRUE(same(left->main, {0, 1050, 400, 600}));
    EXPECT_TRUE(same(left->liveView, {401, 1050, 1917 - 400, 1050}));
    auto right = alignFrames(Edge::right, in);
    EXPECT_TRUE(same(right->main, {1520, 1050, 400, 600}));
    EXPECT_TRUE(same(right->liveView, {2, 1050, 1920 - 403, 1050}));

    // On the second screen, at 150 %: its own edge plus the margin.
    in.mainFrame = Rect {2000, 100, 700, 600};
    in.view150 = true;
    left = alignFrames(Edge::left, in);
    EXPECT_TRUE(same(left->main, {1930, 1000, 520, 600}));
    EXPECT_TRUE(same(left->liveView, {1930 + 520 + 1 + 10, 1000, 1280 - 530, 1000}));
    // One screen only: the primary, whatever the origin.
    in.screens = {primary};
    EXPECT_TRUE(same(alignFrames(Edge::right, in)->main, {1400, 1050, 520, 600}));
    // No live view: no frame for it; no screen: nothing at all.
    in.liveViewShown = false;
    EXPECT_FALSE(alignFrames(Edge::left, in)->liveView);
    EXPECT_FALSE(alignFrames(Edge::left, AlignInputs {}));
}
