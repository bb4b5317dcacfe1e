// The upper bar's fit to the window's width, by tables of positions at 100 %
// and 150 %.
#include "app/liveview/toolbar/UpperBarWidthLayout.h"

#include <gtest/gtest.h>

using namespace solvane::liveview::toolbar;

namespace {

// How many toggles fold (they always fold from the first on).
int foldedCount(const UpperBarLayout& l)
{
    int n = 0;
    for (bool f : l.folded)
        n += f;
    for (std::size_t i = 0; i < kBarToggles; ++i)
        EXPECT_EQ(l.folded[i], static_cast<int>(i) < n) << "toggle " << i;
    return n;
}

// A layout left by a band-3 pass, to see what a pass in no band keeps.
UpperBarLayout band3Left()
{
    UpperBarLayout l;
    for (std::size_t i = 0; i < 3; ++i)
        l.folded[i] = l.entryShown[i] = true;
    l.arrowHidden = true;
    l.labelsHidden = true;
    l.zoomGroupWidth = 0;
    return l;
}

TEST(UpperBarWidthLayout, BandsAt150Percent)
{
    const int k = bandMargin(120, true);
    ASSERT_EQ(k, 110);
    struct Case {
        int x;
        int folded;
        bool arrowHidden;
        double leading;
    };
    const Case cases[] = {
        {620, 1, false, 555},
        {600, 2, false, 475}, // band 1 applies, then band 2
        {585, 2, false, 475}, // band 1 fails on equality
        {665, 1, false, 555}, // the top edge itself is not full width
        {666, 0, true, 555},  // full width keeps band 1's leading offset
        {400, 4, false, 315},
        {106, 7, false, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const UpperBarLayout l = widthLayoutPass({}, {c.x, k, true, false, true});
        EXPECT_EQ(foldedCount(l), c.folded);
        EXPECT_EQ(l.arrowHidden, c.arrowHidden);
        EXPECT_EQ(l.arrowLeading, c.leading);
        EXPECT_EQ(l.zoomGroupWidth, c.folded == 0 ? 382 : 0);
    }
    // At or below the bottom no band holds: the bar stays, the arrow shows.
    const UpperBarLayout kept = widthLayoutPass(band3Left(), {105, k, true, false, true});
    EXPECT_EQ(foldedCount(kept), 3);
    EXPECT_TRUE(kept.entryShown[2]);
    EXPECT_FALSE(kept.arrowHidden);
}

TEST(UpperBarWidthLayout, BandsAt100Percent)
{
    const int k = bandMargin(100, false);
    ASSERT_EQ(k, 73);
    struct Case {
        int x;
        int folded;
        bool arrowHidden;
    };
    const Case cases[] = {
        {594, 0, true},  // above 520 + K
        {592, 1, false},
        {410 + 73, 1, false},
        {409 + 73, 2, false},
        {355, 4, false}, // outside band 2, whose lower edge it is; inside bands 3 and 4
        {355 + 73, 2, false},
        {81, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const UpperBarLayout l = widthLayoutPass({}, {c.x, k, false, false, true});
        EXPECT_EQ(foldedCount(l), c.folded);
        EXPECT_EQ(l.arrowHidden, c.arrowHidden);
    }
    for (int x : {593, 80}) {
        SCOPED_TRACE(x);
        const UpperBarLayout kept = widthLayoutPass(band3Left(), {x, k, false, false, true});
        EXPECT_EQ(foldedCount(kept), 3);
        EXPECT_FALSE(kept.arrowHidden);
        // The zoom group as the band left it, folded.
        EXPECT_EQ(kept.zoomGroupWidth, 0.0);
        // A first pass in no band leaves it as the screen shows it at first.
        EXPECT_FALSE(widthLayoutPass({}, {x, k, false, false, true}).zoomGroupWidth.has_value());
    }
}

TEST(UpperBarWidthLayout, MovieTimeLabelsAndBattery)
{
    struct Case {
        bool view150;
        int x;
        bool movie;
        bool textEmpty;
        bool labelsBefore;
        double offset;
        bool labelsHidden;
        bool batteryHidden;
    };
    const int k150 = bandMargin(120, true), k100 = bandMargin(100, false);
    const Case cases[] = {
        // 150 %: band 1 in movie mode shows the labels, hides the battery.
        {true, 620, true, false, true, 0, false, true},
        {true, 600, true, false, true, -50, false, true},      // band 2
        {true, 480, true, false, false, -250, true, true},     // band 3
        {true, 480, false, true, true, 0, false, false},       // band 3 out of movie mode: battery shown
        {true, 400, false, true, true, 0, false, true},        // band 4: battery hidden
        {true, 300, false, true, true, 0, true, true},         // band 5, no movie time: labels untouched
        {true, 300, false, false, false, 0, true, true},       // band 5 with a movie time: hidden
        {true, 150, false, true, true, 0, false, true},        // band 7 without a time shows them
        // 100 %: band 2 moves the time by -250, the narrower ones by -200.
        {false, 450, true, false, false, -250, true, true},
        {false, 400, true, false, false, -200, true, true},    // band 3
        {false, 450, false, true, true, 0, false, false},      // band 2: labels and battery shown
        {false, 400, false, true, true, 0, false, true},       // band 3: battery hidden
        {false, 290, false, true, true, 0, true, true},        // bands 4 and 5, empty: untouched
        {false, 330, false, true, true, 0, false, true},       // band 4, but band 3 held too and showed them
        {false, 100, false, true, true, 0, false, true},       // band 7, empty: shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view150 << " x " << c.x << " movie " << c.movie);
        UpperBarLayout before;
        before.labelsHidden = c.labelsBefore;
        before.remainingTimeOffset = 99;
        const UpperBarLayout l
            = widthLayoutPass(before, {c.x, c.view150 ? k150 : k100, c.view150, c.movie, c.textEmpty});
        EXPECT_EQ(l.remainingTimeOffset, c.offset);
        EXPECT_EQ(l.labelsHidden, c.labelsHidden);
        EXPECT_EQ(l.batteryHidden, c.batteryHidden);
    }
}

TEST(UpperBarWidthLayout, FullWidthLeavesTheLabelsAndRunningTwiceChangesNothing)
{
    UpperBarLayout narrow = widthLayoutPass({}, {300, bandMargin(100, false), false, true, false});
    ASSERT_TRUE(narrow.labelsHidden);
    const UpperBarLayout wide = widthLayoutPass(narrow, {700, bandMargin(100, false), false, true, false});
    EXPECT_TRUE(wide.labelsHidden);
    EXPECT_FALSE(wide.entryShown[0]);
    EXPECT_TRUE(wide.entryShown[1]); // the other entries are left as they were
    EXPECT_FALSE(wide.batteryHidden);
    const UpperBarLayout again = widthLayoutPass(wide, {700, bandMargin(100, false), false, true, false});
    EXPECT_EQ(again.folded, wide.folded);
    EXPECT_EQ(again.entryShown, wide.entryShown);
    EXPECT_EQ(again.labelsHidden, wide.labelsHidden);
}

TEST(UpperBarWidthLayout, ArrowBeforeTheFirstPass)
{
    EXPECT_FALSE(forwardArrowHiddenAtLoad(1750, true));
    EXPECT_TRUE(forwardArrowHiddenAtLoad(1751, true));
    EXPECT_FALSE(forwardArrowHiddenAtLoad(1462.9, false));
    EXPECT_TRUE(forwardArrowHiddenAtLoad(1463, false));
    EXPECT_FALSE(forwardArrowHiddenAtLoad(0, false)); // a view without a window
}

} // namespace
