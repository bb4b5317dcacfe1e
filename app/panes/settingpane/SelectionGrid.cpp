/*
 * Chooses a cell's button state and background together; with no selection the cell is off.
 */
#include "app/panes/settingpane/SelectionGrid.h"

namespace solvane::settingpane {

GridCellLook gridCellLook(ListPosition cell, std::optional<ListPosition> selected)
{
    if (selected == cell)
        return {true, PaletteColour::Primary_100};
    return {false, PaletteColour::Colorsgrey_56};
}

} // namespace solvane::settingpane
