/*
 * Derives the selected button and the title colours from an optional model value, for display and
 * after a write.
 */
#include "app/panes/settingpane/OnOffPair.h"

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

bool selectsOnAfterWrite(OnOffSide side, std::optional<std::int32_t> value)
{
    // An empty optional differs from 0, so the OFF side answers true.
    return side == OnOffSide::on ? value == 1 : value != 0;
}

} // namespace solvane::settingpane
