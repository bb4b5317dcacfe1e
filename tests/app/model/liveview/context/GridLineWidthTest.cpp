#include "app/model/liveview/context/GridLineWidth.h"

#include <gtest/gtest.h>

using solvane::liveview::gridLineWidth;

TEST(GridLineWidth, TheStoredIndexChoosesFromOneToTenPoints)
{
    const std::pair<std::optional<int>, double> cases[] = {
        {0, 1},              // "1", which the options' new record stores
        {1, 2},
        {9, 10},             // "10"
        {std::nullopt, 2},   // nothing stored
        {10, 2},             // beyond the list
        {-1, 2},
    };
    for (const auto& [stored, width] : cases) {
        SCOPED_TRACE(stored.value_or(-100));
        EXPECT_EQ(gridLineWidth(stored), width);
    }
}
