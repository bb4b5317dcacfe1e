#pragma once

#include "platform/ui/TextField.h"

#include <QImage>
#include <QTest>

// Whether the field, given the focus in its active window, draws a white
// caret: somewhere in its cursor rectangle, on the rectangle's middle row.
namespace settingpanetest {

inline bool whiteCaretShows(platform::ui::TextField& field)
{
    const QRect caret = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QImage shot = field.grab().toImage();
    for (int x = caret.left(); x <= caret.right(); ++x)
        if (shot.pixelColor(QPoint(x, caret.center().y()) * shot.devicePixelRatio()) == QColor(Qt::white))
            return true;
    return false;
}

} // namespace settingpanetest
