/*
 * Converts widget geometry between Qt's rectangles and Rect frames, and fits window frames into a
 * screen. The conversions need the height of the space the widget sits in, which parentHeightOf
 * supplies; reading and writing a frame must use the same height. fitWindowFrame is plain
 * arithmetic, while keepWindowOnScreen gives it the screen's room and applies the result through
 * setFrame.
 */
#include "platform/ui/GeometryQt.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace platform::ui {

double parentHeightOf(const QWidget& w)
{
    if (const QWidget* parent = w.parentWidget(); parent && !w.isWindow())
        return parent->height();
    // A window is measured against its screen even when it has a parent widget; with no screen at
    // all the height is 0.
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0.0;
}

Rect frameOf(const QWidget& w)
{
    return fromQtRect(QRectF(w.geometry()), parentHeightOf(w));
}

void setFrame(QWidget& w, const Rect& frame)
{
    const QRectF q = toQtRect(frame, parentHeightOf(w));
    // Widgets sit on whole pixels; round the edges, not origin and size, so
    // neighbouring frames keep touching.
    const int left = int(std::lround(q.left()));
    const int top = int(std::lround(q.top()));
    // Two frames 10.4 wide, the first at 10.4, share the edge 20.8: it rounds to 21 for both, so
    // the first spans 10 to 21. Rounding its origin and size would end it at 20.
    const int right = int(std::lround(q.left() + q.width()));
    const int bottom = int(std::lround(q.top() + q.height()));
    w.setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void keepWindowOnScreen(QWidget& window)
{
    const QRect inner = window.geometry();
    const QScreen* screen = QGuiApplication::screenAt(inner.center());
    if (!screen)
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect outer = window.frameGeometry();
    // geometry() excludes the title bar and borders, so the screen's room shrinks by them: a title
    // bar of 30 keeps the content 30 below the top.
    const QMargins decoration(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
    const double height = parentHeightOf(window);
    const Rect visible = fromQtRect(QRectF(screen->availableGeometry().marginsRemoved(decoration)), height);
    const Rect frame = fromQtRect(QRectF(inner), height);
    const Rect fitted = fitWindowFrame(frame, visible);
    if (fitted != frame)
        setFrame(window, fitted);
}

} // namespace platform::ui

namespace platform::ui {

Rect fitWindowFrame(Rect frame, const Rect& visible, const std::optional<Rect>& beside, double minimumWidth)
{
    // A cut side also moves onto the visible frame: the window system does
    // not pull a window back, so its title and bottom bar stay reachable.
    if (frame.height() > visible.height()) {
        frame.origin.y = visible.minY();
        frame.size.height = visible.height();
    }
    if (frame.width() > visible.width()) {
        frame.origin.x = visible.minX();
        frame.size.width = visible.width();
    }
    const bool inside = frame.minX() >= visible.minX() && frame.maxX() <= visible.maxX()
        && frame.minY() >= visible.minY() && frame.maxY() <= visible.maxY();
    if (inside)
        return frame;
    if (beside) {
        const double right = visible.maxX() - beside->maxX(), left = beside->minX() - visible.minX();
        // With 400 free at the right, 300 at the left, a frame 450 wide and a minimum of 350, the
        // width becomes 400 and the right side is then chosen.
        if (right < frame.width() && left < frame.width() && minimumWidth > 0 && std::max(left, right) >= minimumWidth)
            frame.size.width = std::max(left, right);
        if (right >= frame.width())
            frame.origin.x = beside->maxX();
        else if (left >= frame.width())
            frame.origin.x = beside->minX() - frame.width();
        frame.origin.y = beside->maxY() - frame.height();
    }
    // The cuts above keep the upper bounds from falling below the lower ones, as std::clamp
    // requires.
    frame.origin.x = std::clamp(frame.origin.x, visible.minX(), visible.maxX() - frame.width());
    frame.origin.y = std::clamp(frame.origin.y, visible.minY(), visible.maxY() - frame.height());
    return frame;
}

} // namespace platform::ui
