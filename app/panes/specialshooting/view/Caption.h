#pragma once

#include "platform/ui/Controls.h"

// A caption of the special-shooting dialogs: the title colour at 13 points,
// scaled with the layout.
namespace solvane::settingpane {

platform::ui::Label* specialShootingCaption(QWidget& parent, double scale);

} // namespace solvane::settingpane
