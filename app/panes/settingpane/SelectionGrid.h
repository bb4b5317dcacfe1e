#pragma once

#include "app/panes/settingpane/PaletteColour.h"
#include "app/panes/settingpane/SettingTypes.h"

// The icon or text grid of a setting: the selected cell's button is on with
// the cell background Primary_100, every other cell off on Colorsgrey_56.
namespace solvane::settingpane {

struct GridCellLook {
    bool on = false;
    PaletteColour background = PaletteColour::Colorsgrey_56;
};

GridCellLook gridCellLook(ListPosition cell, std::optional<ListPosition> selected);

} // namespace solvane::settingpane
