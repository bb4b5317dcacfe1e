#pragma once

#include "GridLayout.h"

#include <optional>
#include <string>
#include <string_view>

// Which dialog a click on a cell opens (DialogTable.def). The view's opener
// turns the class into a dialog; a class it cannot make yet opens nothing.
namespace solvane::shootingsettings {

struct DialogRow {
    int section;
    CellId cell;
    std::string_view className;
};

// The row of the cell at (section, item), or none: an item that no code
// claims opens nothing.
std::optional<DialogRow> dialogFor(const PositionCodes& codes, int section, int item);
// The dialog's layout name at the display size.
std::string dialogLayoutName(const DialogRow& row, bool view150);

} // namespace solvane::shootingsettings
