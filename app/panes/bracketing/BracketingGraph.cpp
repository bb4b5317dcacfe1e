/*
 * Turns a number-of-shots value and a step or level into nine labels with their shooting order, by
 * table lookup. Exposure and white balance go through tableGraph, which spreads the shots out from
 * the centre; SHB has fixed layouts, a two-shot case and a five-shot case that follows the offered
 * levels. Each graph starts as all "NA", so an early return leaves the untouched positions without
 * a shot. The tables are built from .def files at compile time and nothing here changes them.
 */
#include "app/panes/bracketing/BracketingGraph.h"

#include "app/shared/AppLog.h"
#include "app/shared/ValueLabels.h"

#include <algorithm>
#include <span>

namespace solvane::settingpane {

namespace {

// One step under its exposure and white-balance names. out[k - 1] is the amount k shots from the
// centre, and twoAsWritten replaces out[1] for shot rows that ask for it. whiteBalanceSteps of 0
// means no white-balance labels.
struct StepRow {
    std::string_view exposure;
    std::string_view whiteBalance;
    int whiteBalanceSteps;
    std::array<std::string_view, 4> out; // k = 1 … 4
    std::string_view twoAsWritten;
};

// Each .def line becomes one initialiser filled by position, so the macro's arguments and the
// struct's members must keep the same order.
constexpr StepRow kSteps[] = {
#define BRACKET_STEP(ev, wb, n, k1, k2, k3, k4, two) {ev, wb, n, {k1, k2, k3, k4}, two},
#include "app/panes/bracketing/BracketingSteps.def"
#undef BRACKET_STEP
};

enum class Side { plus, minus, both };

// reach is the number of shots on each side used. It may be at most 4: from centre 4 that spans
// positions 0 to 8, and StepRow::out holds four amounts.
struct ShotsRow {
    std::string_view value;
    Side side;
    int reach;
    bool twoAsWritten;
};

constexpr ShotsRow kShots[] = {
#define BRACKET_SHOTS(value, side, reach, two) {value, Side::side, reach, two},
#include "app/panes/bracketing/BracketingShots.def"
#undef BRACKET_SHOTS
};

// secondOfTwo and fivePosition are graph positions, fiveOrder a shot number; a negative
// fivePosition keeps the level out of the five-shot graph.
struct ShbLevel {
    std::string_view level;
    std::string_view key;
    int secondOfTwo;
    int fivePosition;
    int fiveOrder;
};

constexpr ShbLevel kShbLevels[] = {
#define SHB_LEVEL(level, key, two, pos, order) {level, key, two, pos, order},
#include "app/panes/bracketing/ShbGraph.def"
#undef SHB_LEVEL
};

// The SHB layouts that do not depend on the level: the level at positions
// 0, 2, 4, 6 and 8 ("" for the off shot, null for none); shot i is "i + 1".
struct ShbLayout {
    std::string_view shots;
    std::array<const char*, 5> levels;
};
// These pointers are later read back as string views up to the terminating zero, so the constants
// must view null-terminated text.
constexpr const char* kLow = BracketingStep::sHBBracketingStep_Low.data();
constexpr const char* kNormal = BracketingStep::aSHBBracketingStep_Normal.data();
constexpr const char* kHigh = BracketingStep::sHBBracketingStep_High.data();
constexpr ShbLayout kShbLayouts[] = {
    {BracketingNumberOfShotsType::total_3Shots, {"", kLow, kNormal, nullptr, nullptr}},
    {BracketingNumberOfShotsType::total_4Shots, {"", kLow, kNormal, kHigh, nullptr}},
    {BracketingNumberOfShotsType::total_5MaxShots,
        {kLow, kNormal, kHigh, BracketingStep::sHBBracketingStep_ExtraHigh_1.data(),
            BracketingStep::sHBBracketingStep_ExtraHigh_2.data()}},
};

const StepRow* findStep(std::string_view step)
{
    // The empty test keeps an empty step from matching a row that has no white-balance name.
    for (const StepRow& r : kSteps)
        if (r.exposure == step || (!r.whiteBalance.empty() && r.whiteBalance == step))
            return &r;
    return nullptr;
}

template <class Row> const Row* findIn(std::span<const Row> rows, std::string_view v, std::string_view Row::*field)
{
    for (const Row& r : rows)
        if (r.*field == v)
            return &r;
    return nullptr;
}

// Order numbers by increasing exposure, rightmost first; metered-first puts
// the centre first and the others after it.
void writeOrders(FrameGraph& g, int left, int right, std::int32_t order)
{
    if (order != BracketingOrder::Metered_Under_Over && order != BracketingOrder::Under_Metered_Over)
        return;
    int n = 1;
    if (order == BracketingOrder::Metered_Under_Over)
        g.orders[kGraphCentre] = std::to_string(n++);
    // With positions 2 to 6, metered-first gives the centre 1, then 6, 5, 3 and 2 get 2 to 5.
    // Under_Metered_Over counts straight through, so position 6 gets 1 and the centre 3.
    for (int p = right; p >= left; --p)
        if (order == BracketingOrder::Under_Metered_Over || p != kGraphCentre)
            g.orders[p] = std::to_string(n++);
}

std::string label(const StepRow& step, const ShotsRow& shots, bool whiteBalance, int k, bool plus)
{
    // White balance counts in whole steps: with whiteBalanceSteps 3, the second plus shot is "B6".
    if (whiteBalance)
        return (plus ? "B" : "A") + std::to_string(k * step.whiteBalanceSteps);
    const std::string_view amount = (k == 2 && shots.twoAsWritten) ? step.twoAsWritten : step.out[k - 1];
    return (plus ? "+" : "-") + std::string(amount);
}

} // namespace

FrameGraph::FrameGraph()
{
    values.fill(std::string(kNoShot));
    orders.fill(std::string(kNoShot));
}

bool FrameGraph::empty() const
{
    // Compares orders as well as values, so a graph with order numbers but no labels is not empty.
    return *this == FrameGraph();
}

std::string_view shownText(std::string_view entry)
{
    return entry == kNoShot ? std::string_view() : entry;
}

namespace {

FrameGraph tableGraph(std::string_view shots, std::string_view step, bool whiteBalance, std::int32_t order)
{
    FrameGraph g;
    const ShotsRow* s = findIn<ShotsRow>(kShots, shots, &ShotsRow::value);
    const StepRow* st = findStep(step);
    if (!s || !st)
        return g;
    // The plus side lies to the left: a plus row with reach 2 covers positions 2 to 4, a minus row
    // 4 to 6.
    const int left = s->side == Side::minus ? kGraphCentre : kGraphCentre - s->reach;
    const int right = s->side == Side::plus ? kGraphCentre : kGraphCentre + s->reach;
    writeOrders(g, left, right, order);
    // A fractional step under white-balance bracketing has no labels; its
    // order numbers stay.
    if (whiteBalance && st->whiteBalanceSteps == 0)
        return g;
    g.values[kGraphCentre] = whiteBalance ? " 0" : "0.0";
    for (int k = 1; k <= s->reach; ++k) {
        if (s->side != Side::minus)
            g.values[kGraphCentre - k] = label(*st, *s, whiteBalance, k, true);
        if (s->side != Side::plus)
            g.values[kGraphCentre + k] = label(*st, *s, whiteBalance, k, false);
    }
    return g;
}

// A list as the log shows it: ["NA", "1", ...].
std::string listLine(const std::array<std::string, kGraphPositions>& list)
{
    std::string line = "[";
    for (std::size_t i = 0; i < list.size(); ++i)
        line += (i ? ", \"" : "\"") + list[i] + "\"";
    return line + "]";
}

} // namespace

FrameGraph exposureGraph(std::string_view shots, std::string_view step, bool whiteBalance, std::int32_t order)
{
    FrameGraph g = tableGraph(shots, step, whiteBalance, order);
    // What the graph was asked for and what it holds, nothing reads them.
    applog::print(std::string(shots) + " " + std::string(step) + " " + (whiteBalance ? "true" : "false") + " "
        + std::to_string(order));
    applog::print(listLine(g.orders));
    applog::print(listLine(g.values));
    return g;
}

std::string_view shbLevelKey(std::string_view level)
{
    const ShbLevel* l = findIn<ShbLevel>(kShbLevels, level, &ShbLevel::level);
    return l ? l->key : std::string_view();
}

FrameGraph shbGraph(std::string_view shots, std::string_view level, const std::vector<std::string>* offered,
    const std::function<std::string(std::string_view key)>& text)
{
    FrameGraph g;
    auto put = [&](int position, std::string_view key, int shot) {
        g.values[position] = text(key);
        g.orders[position] = std::to_string(shot);
    };
    if (const ShbLayout* layout = findIn<ShbLayout>(kShbLayouts, shots, &ShbLayout::shots)) {
        // Slot i lands on position 2 * i as shot i + 1, so total_4Shots puts the off shot at 0 and
        // the high level at 6 as shot 4. A null slot is skipped, whereas an empty string means the
        // off shot.
        for (int i = 0; i < 5; ++i)
            if (const char* l = layout->levels[i])
                put(2 * i, *l ? shbLevelKey(l) : kShbOffKey, i + 1);
        return g;
    }
    if (shots == BracketingNumberOfShotsType::total_2Shots) {
        const ShbLevel* l = findIn<ShbLevel>(kShbLevels, level, &ShbLevel::level);
        if (!l)
            return g; // the off shot goes too
        put(0, kShbOffKey, 1);
        put(l->secondOfTwo, l->key, 2);
        return g;
    }
    if (shots != BracketingNumberOfShotsType::total_5Shots)
        return g;
    // The five-shot graph follows the camera's levels; a level no table
    // knows discards what stood before it, the off shot included.
    put(0, kShbOffKey, 1);
    if (!offered)
        return g;
    // Levels after an unknown one are still drawn, but the off shot does not come back.
    for (const std::string& e : *offered) {
        const ShbLevel* l = findIn<ShbLevel>(kShbLevels, e, &ShbLevel::level);
        if (!l)
            g = FrameGraph();
        else if (l->fivePosition >= 0)
            put(l->fivePosition, l->key, l->fiveOrder);
    }
    return g;
}

} // namespace solvane::settingpane
