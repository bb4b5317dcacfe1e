#pragma once

// The palette colours the controls' decisions name; the widgets turn each
// into the application palette's colour of the same name.
namespace solvane::settingpane {

enum class PaletteColour {
    Primary_100, // selected grid cell
    Colorsgrey_56, // any other grid cell
    Colorsblack_19, // title of the selected on/off button
    Colorsgrey_c8, // title of the other one
};

} // namespace solvane::settingpane
