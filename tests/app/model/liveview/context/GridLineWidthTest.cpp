#include "app/model/liveview/context/GridLineWidth.h"

#include <gtest/gtest.h>

using solvane::liveview::gridLineWidth;

// The stored width is the width in points; 0 is the thinnest line the
// display draws.
TEST(GridLineWidth, TheStoredWidthIsUsedAsItStands)
{
    const std::pair<std::optional<int>, double> cases[] = {
        {0, 0},            // what the options' new record stores
        {1, 1},
        {9, 9},
        {10, 10},
        {40, 40},
        {std::nullopt, 2}, // nothing stored
        {-1, 0},           // no pen is narrower than the thinnest
    };
    for (const auto& [stored, width] : cases) {
        SCOPED_TRACE(stored.value_or(-100));
        EXPECT_EQ(gridLineWidth(stored), width);
    }
}
