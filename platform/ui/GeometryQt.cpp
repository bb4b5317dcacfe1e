#include "platform/ui/GeometryQt.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWindow>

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
    // A window the program places is not moved by the user.
    const QVariant before = w.property(kKeepingOnScreen);
    if (w.isWindow())
        w.setProperty(kKeepingOnScreen, true);
    w.setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
    if (w.isWindow())
        w.setProperty(kKeepingOnScreen, before);
}

namespace {

void fitFrameOnScreen(QWidget& window)
{
    // Qt shows a minimised window again when it is moved (a fit that waited
    // for the frame would undo a Hide that came meanwhile).
    if (window.isMinimized())
        return;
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
    if (fitted == frame)
        return;
    setFrame(window, fitted);
}

bool awaitsItsFrame(const QWidget& window)
{
    return window.isVisible() && window.windowHandle() && window.windowHandle()->frameMargins().isNull()
        && !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

} // namespace

void keepWindowOnScreen(QWidget& window)
{
    fitFrameOnScreen(window);
    if (!awaitsItsFrame(window))
        return;
    // Just shown, the window manager has not framed it yet: its title bar is
    // unknown, so the fit is made again once the frame is known (for a while).
    auto* wait = new QTimer(&window);
    wait->setInterval(20);
    QPointer<QWidget> w = &window;
    QObject::connect(wait, &QTimer::timeout, wait, [wait, w, tries = 0]() mutable {
        if (w && awaitsItsFrame(*w) && ++tries < 150)
            return;
        if (w && w->isVisible())
            fitFrameOnScreen(*w);
        wait->deleteLater();
        wait->stop();
    });
    wait->start();
}

} // namespace platform::ui
