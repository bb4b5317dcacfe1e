#include "app/panes/shootingsettings/DialogTable.h"

namespace solvane::shootingsettings {

namespace {

struct TableRow {
    CellId cell;
    std::string_view className;
};

// One row per cell and per dialog class, in the order of both enums.
constexpr TableRow kDialogs[] = {
#define GRID_CELL(cell, titleKey, movieTitleKey, value, icon, shortcut, tips, letter, number, other, shape, dialog,    \
    kind)                                                                                                              \
    {CellId::cell, #dialog},
#include "app/panes/settingpane/GridCells.def"
#undef GRID_CELL
};
static_assert(std::size(kDialogs) == std::size_t(kCellCount));

} // namespace

std::string_view dialogClassName(GridDialog dialog)
{
    return kDialogs[static_cast<std::size_t>(dialog)].className;
}

std::optional<DialogRow> dialogFor(const PositionCodes& codes, int section, int item)
{
    CellId cell = cellAt(codes, section, item);
    // The first section's catch-all row: any item no code claims is the AE lock's.
    if (cell == CellId::NoCode && section == 0)
        cell = CellId::AELock;
    if (cell == CellId::NoCode)
        return std::nullopt;
    const TableRow& r = kDialogs[std::size_t(cell)];
    return DialogRow {section, cell, GridDialog(std::size_t(cell)), r.className};
}

std::string dialogLayoutName(const DialogRow& row, bool view150)
{
    return std::string(row.className) + (view150 ? "150" : "");
}

} // namespace solvane::shootingsettings
