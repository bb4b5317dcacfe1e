// The frame graph against rows written out here by hand from the camera's
// tables, and the shapes every table must have.
#include "app/panes/bracketing/BracketingGraph.h"
#include "../../shared/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>

using namespace solvane::settingpane;

namespace {

using Row = std::array<std::string, kGraphPositions>;
// A position without a shot holds this text rather than an empty string. It must stand before
// kCases: both are built at start-up in the order written, and the rows copy from it.
const std::string NA(kNoShot);

// One call of exposureGraph with the two rows it must give. Index 0 is the outermost over (or B)
// position, 4 the centre and 8 the outermost under (or A) position.
struct GraphCase {
    // Becomes part of the test's name, so it has to be unique and hold only letters, digits and
    // underscores, as GoogleTest demands.
    const char* name;
    const char* shots;
    // Matched as text, not as a number: "3" and "3.0" are both known, "1.30" is not.
    const char* step;
    bool whiteBalance;
    // 0 numbers the centre shot first, 1 starts at the under end. Another number, such as 2,
    // leaves the orders row without numbers but keeps the values.
    std::int32_t order;
    // What each position shows: signed steps for exposure, A or B with a whole number for white
    // balance.
    Row values;
    // When each position is shot, counted from 1. For Minus_3 with order 0 the centre is 1, the
    // far under shot 2 and the near one 3.
    Row orders;
};

// The labels follow no single formula, so they are written out. Minus_3 at 1.3 ends in -2.6, the
// written step doubled, while Both_9 shows 2.7 for the same step; yet Minus_3 at 0.3 ends in -0.7,
// not -0.6.
const GraphCase kCases[] = {
    {"minus2_ordered_under_first", "Minus_2", "0.7", false, 1, {NA, NA, NA, NA, "0.0", "-0.7", NA, NA, NA},
        {NA, NA, NA, NA, "2", "1", NA, NA, NA}},
    {"plus2_white_balance", "Puls_2", "2", true, 0, {NA, NA, NA, "B2", " 0", NA, NA, NA, NA},
        {NA, NA, NA, "2", "1", NA, NA, NA, NA}},
    {"minus3_doubles_as_written", "Minus_3", "1.3", false, 1, {NA, NA, NA, NA, "0.0", "-1.3", "-2.6", NA, NA},
        {NA, NA, NA, NA, "3", "2", "1", NA, NA}},
    {"minus3_metered_first", "Minus_3", "0.3", false, 0, {NA, NA, NA, NA, "0.0", "-0.3", "-0.7", NA, NA},
        {NA, NA, NA, NA, "1", "3", "2", NA, NA}},
    {"plus3", "Puls_3", "0.5", false, 0, {NA, NA, "+1.0", "+0.5", "0.0", NA, NA, NA, NA},
        {NA, NA, "3", "2", "1", NA, NA, NA, NA}},
    {"white_balance_fractional_step_keeps_orders", "Puls_3", "0.7", true, 0, {NA, NA, NA, NA, NA, NA, NA, NA, NA},
        {NA, NA, "3", "2", "1", NA, NA, NA, NA}},
    {"exposure_with_white_balance_step", "Puls_2", "3", false, 0, {NA, NA, NA, "+3.0", "0.0", NA, NA, NA, NA},
        {NA, NA, NA, "2", "1", NA, NA, NA, NA}},
    {"white_balance_with_exposure_step", "Minus_3", "1.0", true, 0, {NA, NA, NA, NA, " 0", "A1", "A2", NA, NA},
        {NA, NA, NA, NA, "1", "3", "2", NA, NA}},
    {"unknown_order_leaves_orders_empty", "Both_3", "1.0", false, 2, {NA, NA, NA, "+1.0", "0.0", "-1.0", NA, NA, NA},
        {NA, NA, NA, NA, NA, NA, NA, NA, NA}},
    {"both5_under_first", "Both_5", "0.5", false, 1, {NA, NA, "+1.0", "+0.5", "0.0", "-0.5", "-1.0", NA, NA},
        {NA, NA, "5", "4", "3", "2", "1", NA, NA}},
    {"both5_doubles_as_written", "Both_5", "2.3", false, 0, {NA, NA, "+4.6", "+2.3", "0.0", "-2.3", "-4.6", NA, NA},
        {NA, NA, "5", "4", "1", "3", "2", NA, NA}},
    {"both7_exact_thirds", "Both_7", "1.7", false, 0, {NA, "+5.0", "+3.3", "+1.7", "0.0", "-1.7", "-3.3", "-5.0", NA},
        {NA, "7", "6", "5", "1", "4", "3", "2", NA}},
    {"both7_white_balance", "Both_7", "3", true, 1, {NA, "B9", "B6", "B3", " 0", "A3", "A6", "A9", NA},
        {NA, "7", "6", "5", "4", "3", "2", "1", NA}},
    {"both9_widest", "Both_9", "3.0", false, 0,
        {"+12.0", "+9.0", "+6.0", "+3.0", "0.0", "-3.0", "-6.0", "-9.0", "-12.0"},
        {"9", "8", "7", "6", "1", "5", "4", "3", "2"}},
    {"both9_eight_thirds", "Both_9", "2.7", false, 1,
        {"+10.7", "+8.0", "+5.3", "+2.7", "0.0", "-2.7", "-5.3", "-8.0", "-10.7"},
        {"9", "8", "7", "6", "5", "4", "3", "2", "1"}},
    {"both9_white_balance", "Both_9", "1.0", true, 0, {"B4", "B3", "B2", "B1", " 0", "A1", "A2", "A3", "A4"},
        {"9", "8", "7", "6", "1", "5", "4", "3", "2"}},
};

// Carries no state of its own; it only ties the parameter type to the test below.
class GraphRows : public ::testing::TestWithParam<GraphCase> { };

// Whole rows are compared, so a label in a position that should have no shot fails as surely as a
// wrong one.
TEST_P(GraphRows, MatchTheCamerasTable)
{
    const GraphCase& c = GetParam();
    const FrameGraph g = exposureGraph(c.shots, c.step, c.whiteBalance, c.order);
    EXPECT_EQ(g.values, c.values);
    EXPECT_EQ(g.orders, c.orders);
}

// The case's own name replaces GoogleTest's running index, so a failure points straight to its row
// in kCases.
INSTANTIATE_TEST_SUITE_P(Cases, GraphRows, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<GraphCase>& i) { return std::string(i.param.name); });

// The graph's three lines: what it was asked, its shooting order, its labels.
TEST(FrameGraph, LogsItsArgumentsAndBothLists)
{
    // Stands before the call so that it is there to take the lines; the expectations read it
    // afterwards.
    const CapturedLog log;
    exposureGraph("Minus_2", "0.7", false, 1);
    // Stops here on a wrong count and prints what was logged instead.
    ASSERT_EQ(log.lines.size(), 3u) << log.text();
    // The orders come before the values, the reverse of the order in FrameGraph comparisons
    // elsewhere here. Positions without a shot are logged as NA, not left out.
    EXPECT_EQ(log.text(),
        "Minus_2 0.7 false 1\n"
        "[\"NA\", \"NA\", \"NA\", \"NA\", \"2\", \"1\", \"NA\", \"NA\", \"NA\"]\n"
        "[\"NA\", \"NA\", \"NA\", \"NA\", \"0.0\", \"-0.7\", \"NA\", \"NA\", \"NA\"]\n");
    for (const auto& [level, line] : log.lines)
        EXPECT_EQ(level, solvane::applog::Level::output);
}

TEST(FrameGraph, AnUnknownValueLeavesItEmpty)
{
    // Both_4 has the form of a known name but no table, so the name has to match as a whole.
    for (const char* shots : {"None_0", "Both_4", ""})
        EXPECT_TRUE(exposureGraph(shots, "1.0", false, 0).empty()) << shots;
    // Order numbers written before the step is looked at go too.
    for (const char* step : {"4.0", "", "Low", "1.30", " 0.3", "2.00"})
        EXPECT_TRUE(exposureGraph("Both_9", step, false, 0).empty()) << step;
    // Only the no-shot text turns into an empty label. The blank in " 0" belongs to the
    // white-balance centre and must survive.
    EXPECT_EQ(shownText(kNoShot), "");
    EXPECT_EQ(shownText(" 0"), " 0");
}

// Every table: as many labels as orders as shots, the orders a permutation
// of 1..n, and the two sides of a both-sided bracket mirrors of each other.
TEST(FrameGraph, EveryTableHasItsShape)
{
    // Each name with the number of shots its table must hold. With twelve steps and two orders
    // this makes 8 x 12 x 2 = 192 graphs.
    const std::pair<const char*, int> shots[] = {{"Minus_2", 2}, {"Puls_2", 2}, {"Minus_3", 3}, {"Puls_3", 3},
        {"Both_3", 3}, {"Both_5", 5}, {"Both_7", 7}, {"Both_9", 9}};
    const char* steps[] = {"0.3", "0.5", "0.7", "1.0", "1.3", "1.5", "1.7", "2.0", "2.3", "2.5", "2.7", "3.0"};
    for (const auto& [name, n] : shots)
        for (const char* step : steps)
            for (std::int32_t order : {0, 1}) {
                // Names the graph in each failure, since the checks below are shared by all of
                // them.
                SCOPED_TRACE(std::string(name) + " " + step + " " + std::to_string(order));
                const FrameGraph g = exposureGraph(name, step, false, order);
                // A set drops duplicates, so a number used twice shows up as a size below n.
                std::set<int> seen;
                int labels = 0;
                for (int p = 0; p < kGraphPositions; ++p) {
                    // A position has both a label and a number or neither. This holds for exposure
                    // steps with order 0 or 1; an unknown order, or a fractional step under white
                    // balance, fills just one of the rows.
                    EXPECT_EQ(g.values[p] == NA, g.orders[p] == NA) << p;
                    if (g.values[p] != NA)
                        ++labels;
                    if (g.orders[p] != NA)
                        seen.insert(std::stoi(g.orders[p]));
                }
                EXPECT_EQ(labels, n);
                // Together with the next two checks this proves a permutation: n different whole
                // numbers with lowest 1 and highest n leave no gap. For n = 3 only 1, 2, 3 passes.
                EXPECT_EQ(seen.size(), std::size_t(n));
                EXPECT_EQ(*seen.begin(), 1);
                EXPECT_EQ(*seen.rbegin(), n);
                EXPECT_EQ(g.values[kGraphCentre], "0.0");
                // One-sided tables have no shots on the other side of the centre to compare with.
                if (std::string_view(name).starts_with("Both")) {
                    // Dropping the first character removes the sign. For Both_5, n / 2 is 2, so
                    // positions 3 and 5 are compared, then 2 and 6.
                    for (int k = 1; k <= n / 2; ++k)
                        EXPECT_EQ(g.values[kGraphCentre - k].substr(1), g.values[kGraphCentre + k].substr(1)) << k;
                }
                // Labels grow outwards.
                for (int k = 2; k <= n / 2; ++k) {
                    // With k starting at 2, this is reached for Both_5, Both_7 and Both_9 only.
                    // Just the under side is read, as the mirror check above covers the other; the
                    // centre is left out because "0.0" has no sign to drop.
                    if (g.values[kGraphCentre + k] != NA) {
                        EXPECT_GT(std::stod(g.values[kGraphCentre + k].substr(1)),
                            std::stod(g.values[kGraphCentre + k - 1].substr(1)));
                    }
                }
            }
}

// Brackets each key, so a label that bypassed the text lookup, such as a bare "Low", cannot pass
// for a looked-up one.
std::string keyText(std::string_view key)
{
    return "<" + std::string(key) + ">";
}

// SHB graphs use every second position, from 0 to 8, and number the shots from left to right. The
// shots value picks the layout; the level matters in the two-shot one.
TEST(ShbGraph, LayoutsByShotsAndLevel)
{
    const std::string off = "<IDS_SHBBRACKETINGVC_STEPS_OFF>", low = "<IDS_SHBBRACKETINGVC_STEPS_LOW>",
                      normal = "<IDS_SHBBRACKETINGVC_STEPS_NORMAL>", high = "<IDS_SHBBRACKETINGVC_STEPS_HIGH>",
                      plus = "<IDS_SHBBRACKETINGVC_STEPS_EXTRAHIGH>", one = "<IDS_SHBBRACKETINGVC_STEPS_EXTRAHIGH1>",
                      two = "<IDS_SHBBRACKETINGVC_STEPS_EXTRAHIGH2>";
    // Includes AUTO, which gets no label in the five-shot layout: position 0 shows the OFF text
    // there.
    const std::vector<std::string> offered {"AUTO", "Low", "Normal", "High", "Extra high +"};
    struct Case {
        const char* shots;
        // Decides the second shot for "2" alone: Low lands on position 2, AUTO on 4, "Extra high
        // +" on 8, and an unknown level empties the graph. The "4" and "5" rows fill up even with
        // an empty or unknown level.
        const char* level;
        // May be null. "5" then shows just the OFF shot, while "5 Max ExHi2" has a fixed layout
        // and still shows all five.
        const std::vector<std::string>* offered;
        Row values;
        Row orders;
    } cases[] = {
        {"0", "Low", &offered, {NA, NA, NA, NA, NA, NA, NA, NA, NA}, {NA, NA, NA, NA, NA, NA, NA, NA, NA}},
        {"2", "Low", &offered, {off, NA, low, NA, NA, NA, NA, NA, NA}, {"1", NA, "2", NA, NA, NA, NA, NA, NA}},
        {"2", "AUTO", &offered, {off, NA, NA, NA, "<IDS_SHBBRACKETINGVC_STEPS_AUTO>", NA, NA, NA, NA},
            {"1", NA, NA, NA, "2", NA, NA, NA, NA}},
        {"2", "Extra high +", &offered, {off, NA, NA, NA, NA, NA, NA, NA, plus},
            {"1", NA, NA, NA, NA, NA, NA, NA, "2"}},
        {"2", "Unknown", &offered, {NA, NA, NA, NA, NA, NA, NA, NA, NA}, {NA, NA, NA, NA, NA, NA, NA, NA, NA}},
        {"3", "High", &offered, {off, NA, low, NA, normal, NA, NA, NA, NA}, {"1", NA, "2", NA, "3", NA, NA, NA, NA}},
        {"4", "", &offered, {off, NA, low, NA, normal, NA, high, NA, NA}, {"1", NA, "2", NA, "3", NA, "4", NA, NA}},
        {"5 Max ExHi2", "AUTO", nullptr, {low, NA, normal, NA, high, NA, one, NA, two},
            {"1", NA, "2", NA, "3", NA, "4", NA, "5"}},
        {"5", "Unknown", &offered, {off, NA, low, NA, normal, NA, high, NA, plus},
            {"1", NA, "2", NA, "3", NA, "4", NA, "5"}},
        {"5", "Low", nullptr, {off, NA, NA, NA, NA, NA, NA, NA, NA}, {"1", NA, NA, NA, NA, NA, NA, NA, NA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shots) + " / " + c.level);
        const FrameGraph g = shbGraph(c.shots, c.level, c.offered, keyText);
        EXPECT_EQ(g.values, c.values);
        EXPECT_EQ(g.orders, c.orders);
    }
    // A level no table knows discards what the list put before it.
    const std::vector<std::string> odd {"Unknown", "Low", "Normal"};
    // Here the unknown level comes first in the list, so what is lost is the OFF shot at position
    // 0.
    const FrameGraph g = shbGraph("5", "Low", &odd, keyText);
    // The outer parentheses keep the preprocessor from splitting the braced row at its commas.
    EXPECT_EQ(g.values, (Row {NA, NA, low, NA, normal, NA, NA, NA, NA}));
    // The later shots are not renumbered: Low stays 2 and Normal stays 3, though nothing is left
    // with number 1.
    EXPECT_EQ(g.orders, (Row {NA, NA, "2", NA, "3", NA, NA, NA, NA}));
}

} // namespace

// The nine-shot table, every row as the camera's table lists it: twelve
// exposure steps (both spellings of the whole ones) and three white-balance ones.
TEST(FrameGraph, NineShotsEveryRowOfTheTable)
{
    // One row of the table with the spellings of its step that must all lead to it.
    struct Nine {
        std::vector<const char*> steps;
        Row values;
    };
    // Labels are multiples of the exact third, rounded at the end. Step 1.3 stands for 4/3, so
    // twice is 2.67, shown as 2.7, three times is 4.0 and four times 5.33, shown as 5.3. Adding up
    // the rounded step would give 2.6, 3.9 and 5.2.
    const Nine ev[] = {
        {{"0.3"}, {"+1.3", "+1.0", "+0.7", "+0.3", "0.0", "-0.3", "-0.7", "-1.0", "-1.3"}},
        {{"0.5"}, {"+2.0", "+1.5", "+1.0", "+0.5", "0.0", "-0.5", "-1.0", "-1.5", "-2.0"}},
        {{"0.7"}, {"+2.7", "+2.0", "+1.3", "+0.7", "0.0", "-0.7", "-1.3", "-2.0", "-2.7"}},
        {{"1.0", "1"}, {"+4.0", "+3.0", "+2.0", "+1.0", "0.0", "-1.0", "-2.0", "-3.0", "-4.0"}},
        {{"1.3"}, {"+5.3", "+4.0", "+2.7", "+1.3", "0.0", "-1.3", "-2.7", "-4.0", "-5.3"}},
        {{"1.5"}, {"+6.0", "+4.5", "+3.0", "+1.5", "0.0", "-1.5", "-3.0", "-4.5", "-6.0"}},
        {{"1.7"}, {"+6.7", "+5.0", "+3.3", "+1.7", "0.0", "-1.7", "-3.3", "-5.0", "-6.7"}},
        {{"2.0", "2"}, {"+8.0", "+6.0", "+4.0", "+2.0", "0.0", "-2.0", "-4.0", "-6.0", "-8.0"}},
        {{"2.3"}, {"+9.3", "+7.0", "+4.7", "+2.3", "0.0", "-2.3", "-4.7", "-7.0", "-9.3"}},
        {{"2.5"}, {"+10.0", "+7.5", "+5.0", "+2.5", "0.0", "-2.5", "-5.0", "-7.5", "-10.0"}},
        {{"2.7"}, {"+10.7", "+8.0", "+5.3", "+2.7", "0.0", "-2.7", "-5.3", "-8.0", "-10.7"}},
        {{"3.0", "3"}, {"+12.0", "+9.0", "+6.0", "+3.0", "0.0", "-3.0", "-6.0", "-9.0", "-12.0"}},
    };
    // White-balance labels have no decimals even when the step is spelled "1.0", and the centre
    // carries a leading blank.
    const Nine wb[] = {
        {{"1", "1.0"}, {"B4", "B3", "B2", "B1", " 0", "A1", "A2", "A3", "A4"}},
        {{"2", "2.0"}, {"B8", "B6", "B4", "B2", " 0", "A2", "A4", "A6", "A8"}},
        {{"3", "3.0"}, {"B12", "B9", "B6", "B3", " 0", "A3", "A6", "A9", "A12"}},
    };
    // The centre is shot first, then the under side from the far end inwards as 2 to 5, then the
    // over side from near to far as 6 to 9.
    const Row meteredFirst {"9", "8", "7", "6", "1", "5", "4", "3", "2"};
    const Row underFirst {"9", "8", "7", "6", "5", "4", "3", "2", "1"};
    // The two arrays differ in length and so in type; as spans they share one type, which the
    // braced list needs to be looped over.
    for (const auto& [rows, whiteBalance] : {std::pair {std::span<const Nine>(ev), false}, std::pair {std::span<const Nine>(wb), true}})
        for (const Nine& n : rows)
            for (const char* step : n.steps) {
                SCOPED_TRACE(std::string(step) + (whiteBalance ? " white balance" : " exposure"));
                const FrameGraph metered = exposureGraph("Both_9", step, whiteBalance, 0);
                EXPECT_EQ(metered.values, n.values);
                EXPECT_EQ(metered.orders, meteredFirst);
                // The values are compared for order 0; here only the numbering is of interest.
                EXPECT_EQ(exposureGraph("Both_9", step, whiteBalance, 1).orders, underFirst);
            }
    // An exposure-only step under white-balance bracketing keeps the orders and shows no values.
    const FrameGraph fractional = exposureGraph("Both_9", "2.3", true, 0);
    // No value is shown, yet the call is not treated as unknown: the next line still finds its
    // full numbering.
    EXPECT_EQ(fractional.values, Row({NA, NA, NA, NA, NA, NA, NA, NA, NA}));
    EXPECT_EQ(fractional.orders, meteredFirst);
    // Another spelling of a step matches nothing: both rows empty, even with a valid order.
    for (const char* step : {"", " 1.0", "1.00", "0.30"})
        EXPECT_TRUE(exposureGraph("Both_9", step, false, 0).empty()) << '"' << step << '"';
}
