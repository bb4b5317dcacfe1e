#pragma once

#include "app/panes/settingpane/PaletteColour.h"

#include "platform/uitypes/Color.h"

// The application palette's colour for each colour the controls' decisions name.
namespace solvane::settingpane {

const platform::ui::Color& colourOf(PaletteColour c);

} // namespace solvane::settingpane
