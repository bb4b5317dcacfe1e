#pragma once

#include "platform/ui/UiExport.h"

class QWidget;

namespace platform::ui {

// Whether the window manager lets the user move a shown window (its title
// bar drag and move command), through the window's Motif hints: the other
// functions it offers stay as they are. Qt writes those hints again when the
// window is shown or its flags change, so this is called once it is shown.
// Does nothing off X11 or for a window without its native window.
SLV_UI_API void setWindowMovable(QWidget& window, bool movable);

} // namespace platform::ui
