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
