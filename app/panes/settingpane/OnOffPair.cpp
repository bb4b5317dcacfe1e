#include "OnOffPair.h"

namespace solvane::settingpane {

OnOffLook onOffLook(std::optional<std::int32_t> value, bool shownOnSelected)
{
    OnOffLook look;
    look.onSelected = value ? *value != 0 : shownOnSelected;
    if (value == 1)
        look.onTitle = PaletteColour::Colorsblack_19;
    if (value == 0)
        look.offTitle = PaletteColour::Colorsblack_19;
    return look;
}

} // namespace solvane::settingpane
