#pragma once

#include "platform/ui/UiExport.h"

struct xcb_connection_t;

namespace platform::ui {

// Qt's connection to the X server the program's windows are on, or null when
// they are not on one: any platform but "xcb" (offscreen, Wayland), or no
// application yet. Another platform may hand out an X11 interface too, its
// connection null or unusable, so anything X11-specific asks this first.
SLV_UI_API xcb_connection_t* x11Connection();

} // namespace platform::ui
