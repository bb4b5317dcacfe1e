/*
 * Maps each colour name to the application palette's entry, returned by reference.
 */
#include "app/panes/settingpane/view/ControlColours.h"

#include "app/shared/Palette.h"

namespace solvane::settingpane {

const platform::ui::Color& colourOf(PaletteColour c)
{
    switch (c) {
    case PaletteColour::Primary_100:
        return ::Palette::Primary_100();
    case PaletteColour::Colorsgrey_56:
        return ::Palette::Colorsgrey_56();
    case PaletteColour::Colorsblack_19:
        return ::Palette::Colorsblack_19();
    // This case leaves the switch to share the final return, which also covers a value outside the
    // enumeration.
    case PaletteColour::Colorsgrey_c8:
        break;
    }
    return ::Palette::Colorsgrey_c8();
}

} // namespace solvane::settingpane
