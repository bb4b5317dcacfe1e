#pragma once

#include "app/panes/shootingsettings/GridLayout.h"

#include <optional>
#include <string>
#include <string_view>

// Which dialog a click on a cell opens (the dialog column of GridCells.def):
// a cell opens its dialog in whatever section it stands. The view's opener
// turns the class into a dialog through its maker.
namespace solvane::shootingsettings {

// The grid's dialog classes, one per row of the table, in its order.
enum class GridDialog {
#define GRID_CELL(cell, titleKey, movieTitleKey, value, icon, shortcut, tips, letter, number, other, shape, dialog,    \
    kind)                                                                                                              \
    dialog,
#include "app/panes/settingpane/GridCells.def"
#undef GRID_CELL
};

struct DialogRow {
    int section;
    CellId cell;
    GridDialog dialog;
    std::string_view className;
};

// The class's name, which is also its layout name at 100 %.
std::string_view dialogClassName(GridDialog dialog);
// The row of the cell at (section, item), or none: an item that no code
// claims opens the AE-lock dialog in the first section, nothing in the others.
std::optional<DialogRow> dialogFor(const PositionCodes& codes, int section, int item);
// The dialog's layout name at the display size.
std::string dialogLayoutName(const DialogRow& row, bool view150);

} // namespace solvane::shootingsettings
