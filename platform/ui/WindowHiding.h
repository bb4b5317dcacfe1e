#pragma once

#include "platform/ui/UiExport.h"

#include <vector>

class QWidget;

namespace platform::ui {

// The application's Hide: the window manager iconifies each of the windows,
// and when the user brings one of them back (its task-bar entry, say) the
// others come back with it, the one picked in front with the focus.
SLV_UI_API void hideWindows(const std::vector<QWidget*>& windows);

} // namespace platform::ui
