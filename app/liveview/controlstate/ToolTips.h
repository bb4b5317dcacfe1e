#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

// The live-view screen's tool tips: one row per control (its outlet name, the
// text's key and its keyboard combination, fixed), and the text a row shows.
namespace solvane::liveview::controlstate {

enum Modifier : unsigned { none = 0, command = 1, option = 2, shift = 4 };

struct ToolTipRow {
    std::string_view outlet;
    std::string_view key;
    unsigned modifiers;
    std::string_view keyText; // empty: no combination
};

extern const std::array<ToolTipRow, 28> kToolTips;

// The text, then a line break and the combination ("Alt + Ctrl + Shift + [,]").
std::string toolTipText(const ToolTipRow& row, const std::function<std::string(std::string_view)>& localized);

} // namespace solvane::liveview::controlstate
