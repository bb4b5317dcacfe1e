#include "platform/ui/GeometryQt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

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
    const int width = std::max(0, right - left), height = std::max(0, bottom - top);
    if (!w.isWindow()) {
        w.setGeometry(left, top, width, height);
        return;
    }
    // A window the program places is not moved by the user.
    const QVariant before = w.property(kKeepingOnScreen);
    w.setProperty(kKeepingOnScreen, true);
    w.setGeometry(left, top, width, height);
    w.setProperty(kKeepingOnScreen, before);
}

namespace {

// The window's last places that the program gave it, oldest first, and when
// it last placed it (steady clock, ms).
constexpr const char* kProgramPlaces = "programPlaces";
constexpr const char* kProgramPlacedAt = "programPlacedAt";
// More placings than the window system ever leaves unanswered at once.
constexpr qsizetype kProgramPlacesKept = 8;
// The window manager may answer a placing with a place of its own (one that
// keeps the frame on the screen, say); its answer comes well within this.
constexpr std::chrono::milliseconds kAnswerTime {1000};

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

bool isWindowSystemsMove(QWidget& window, const QEvent& event)
{
    const QEvent::Type type = event.type();
    if (!window.isWindow() || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show))
        return false;
    auto places = window.property(kProgramPlaces).value<QList<QPoint>>();
    if (!event.spontaneous()) {
        // The program's own placing, a resize in place and a show too: the
        // window system answers each in its own time.
        const QPoint at = window.geometry().topLeft();
        if (places.isEmpty() || places.back() != at) {
            places.push_back(at);
            if (places.size() > kProgramPlacesKept)
                places.removeFirst();
            window.setProperty(kProgramPlaces, QVariant::fromValue(places));
        }
        window.setProperty(kProgramPlacedAt, nowMs());
        return false;
    }
    if (type != QEvent::Move)
        return false;
    // Not on the screen yet: the window manager is placing what it maps.
    if (window.windowHandle() && !window.windowHandle()->isExposed())
        return true;
    // An answer to a placing, however late, or one the window manager gave
    // its own place to.
    const QVariant placedAt = window.property(kProgramPlacedAt);
    return places.contains(static_cast<const QMoveEvent&>(event).pos())
        || (placedAt.isValid() && nowMs() - placedAt.toLongLong() < kAnswerTime.count());
}

namespace {

const QScreen* screenOf(const QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::screenAt(window.geometry().center()))
        return screen;
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

std::function<QMargins(const QWidget&)>& frameMarginsLookup()
{
    static std::function<QMargins(const QWidget&)> lookup;
    return lookup;
}

// What the window manager's frame takes around the window, as far as known.
QMargins decorationOf(const QWidget& window)
{
    if (const auto& lookup = frameMarginsLookup())
        return lookup(window);
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom()};
}

void fitFrameOnScreen(QWidget& window)
{
    // Qt shows a minimised window again when it is moved (a fit that waited
    // for the frame would undo a Hide that came meanwhile).
    if (window.isMinimized())
        return;
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    // Told first: a window that gives up height for it has done so before it is fitted.
    tellRoomOnScreen(window);
    const QRect inner = window.geometry();
    const QMargins decoration = decorationOf(window);
    const double height = parentHeightOf(window);
    const Rect visible = fromQtRect(QRectF(screen->availableGeometry().marginsRemoved(decoration)), height);
    const Rect frame = fromQtRect(QRectF(inner), height);
    const Rect fitted = fitWindowFrame(frame, visible);
    if (fitted == frame)
        return;
    setFrame(window, fitted);
}

bool isFrameless(const QWidget& window) { return window.windowFlags().testFlag(Qt::FramelessWindowHint); }

bool isFramed(const QWidget& window)
{
    if (const auto& lookup = frameMarginsLookup())
        return !lookup(window).isNull();
    return window.windowHandle() && !window.windowHandle()->frameMargins().isNull();
}

bool awaitsItsFrame(const QWidget& window) { return window.isVisible() && !isFramed(window) && !isFrameless(window); }

bool isTitled(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return !isFrameless(window) && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

// The frame the window manager gives a window neither maximised nor full
// screen (a maximised one may lose its borders): the one it has now, else the
// last one seen so, kept on the window for when it is closed or maximised.
constexpr const char* kOrdinaryFrame = "ordinaryFrame";

std::optional<QMargins> ordinaryFrameOf(QWidget& window)
{
    if (isFramed(window) && !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QVariant now = QVariant::fromValue(decorationOf(window));
        if (window.property(kOrdinaryFrame) != now)
            window.setProperty(kOrdinaryFrame, now);
    }
    const QVariant seen = window.property(kOrdinaryFrame);
    return seen.isValid() ? std::optional(seen.value<QMargins>()) : std::nullopt;
}

// The frame the window will get: until the window manager has framed it, the
// one it gave the window or another of its kind and flags before (it may frame
// tool windows unlike the others), else that of a titled window neither
// maximised nor full screen, else that of any titled window it has framed.
QMargins decorationToCome(QWidget& window)
{
    if (isFrameless(window))
        return decorationOf(window);
    if (isFramed(window)) {
        ordinaryFrameOf(window);
        return decorationOf(window);
    }
    std::optional<QMargins> titled;
    const QWidget* framed = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* other : windows) {
        if (!isTitled(*other))
            continue;
        const std::optional<QMargins> ordinary = ordinaryFrameOf(*other);
        if (ordinary && other->windowFlags() == window.windowFlags())
            return *ordinary;
        if (!titled)
            titled = ordinary;
        if (!framed && other != &window && other->isVisible() && isFramed(*other))
            framed = other;
    }
    if (titled)
        return *titled;
    return decorationOf(framed ? *framed : window);
}

} // namespace

void setFrameMarginsLookup(std::function<QMargins(const QWidget&)> lookup)
{
    frameMarginsLookup() = std::move(lookup);
}

void tellRoomOnScreen(QWidget& window)
{
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QMargins decoration = decorationToCome(window);
    const int room = screen->availableGeometry().height() - decoration.top() - decoration.bottom();
    if (window.property(kRoomHeight) != QVariant(room))
        window.setProperty(kRoomHeight, room);
}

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
