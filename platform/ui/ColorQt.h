#pragma once

#include "platform/uitypes/Color.h"
#include "platform/ui/UiExport.h"

#include <QBrush>
#include <QColor>

namespace platform::ui {

// A pattern colour becomes the average tone of its image here; draw with
// toQBrush to tile it.
SLV_UI_API QColor toQColor(const Color& c);
SLV_UI_API QBrush toQBrush(const Color& c);
SLV_UI_API Color fromQColor(const QColor& c);

} // namespace platform::ui
