// The live-view screen's tool tips: the rows, and the combinations they name.
#include "app/liveview/controlstate/ToolTips.h"

#include <gtest/gtest.h>

#include <set>

using namespace solvane::liveview::controlstate;

namespace {

// Serves as the text lookup handed to toolTipText: the three modifier names come back as readable
// words, anything else as its own key in brackets, so an expected string shows which key was
// looked up.
std::string key(std::string_view k)
{
    if (k == "IDS_TOOLTIP_COMMAND")
        return "Ctrl";
    if (k == "IDS_TOOLTIP_OPTION")
        return "Alt";
    if (k == "IDS_TOOLTIP_SHIFT")
        return "Shift";
    return "[" + std::string(k) + "]";
}

// The reference points into kToolTips itself. An outlet without a row throws, so a renamed or
// dropped row fails the test instead of comparing empty text.
const ToolTipRow& row(std::string_view outlet)
{
    for (const auto& r : kToolTips)
        if (r.outlet == outlet)
            return r;
    throw std::runtime_error("no row");
}

TEST(ToolTips, TextsAndCombinations)
{
    EXPECT_EQ(toolTipText(row("GridRowButton"), key), "[IDS_LV_WINDOW_GRID_INDICATE_TOOLTIP]");
    EXPECT_EQ(toolTipText(row("zoomToNormalButton"), key), "[IDS_LV_WINDOW_LV_FIT_INDICATE_TOOLTIP]\nCtrl + 0");
    EXPECT_EQ(toolTipText(row("focusLeftArrow3Button"), key),
        "[IDS_LV_WINDOW_FOCUS_WIDE_HIGH_TOOLTIP]\nAlt + Ctrl + Shift + [,]");
    EXPECT_EQ(toolTipText(row("focusRightArrow2Button"), key), "[IDS_LV_WINDOW_FOCUS_TELE_MID_TOOLTIP]\nAlt + Shift + [.]");
    // One row per control; the two full-screen buttons share their text.
    std::set<std::string_view> outlets;
    // insert(...).second is false for an outlet already in the set, so a second row for one
    // control fails here with its name.
    for (const auto& r : kToolTips)
        EXPECT_TRUE(outlets.insert(r.outlet).second) << r.outlet;
    EXPECT_EQ(row("windowStretch").key, row("lVExitFullScreenButton").key);
}

} // namespace
