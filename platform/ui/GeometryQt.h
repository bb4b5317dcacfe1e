#pragma once

#include "platform/uitypes/Geometry.h"
#include "platform/ui/UiExport.h"

#include <QMargins>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>

// Conversions between bottom-left frames and Qt's top-left geometry. A widget
// frame is relative to its parent; without a parent (a window) the screen's
// available height stands in, as AppKit places windows from the screen's bottom.

namespace platform::ui {

inline QSizeF toQt(Size s) { return {s.width, s.height}; }
inline Size fromQt(QSizeF s) { return {s.width(), s.height()}; }

inline QPointF toQtPoint(Point p, double parentHeight) { return {p.x, flipY(p.y, parentHeight)}; }
inline Point fromQtPoint(QPointF p, double parentHeight) { return {p.x(), flipY(p.y(), parentHeight)}; }

inline QRectF toQtRect(const Rect& r, double parentHeight)
{
    const Rect f = flipRect(r, parentHeight);
    return {f.origin.x, f.origin.y, f.size.width, f.size.height};
}
inline Rect fromQtRect(const QRectF& r, double parentHeight)
{
    return flipRect(Rect {r.x(), r.y(), r.width(), r.height()}, parentHeight);
}

// The height that a widget's frame is measured in.
SLV_UI_API double parentHeightOf(const QWidget& w);

// The widget's frame in its parent, bottom-left form.
SLV_UI_API Rect frameOf(const QWidget& w);
SLV_UI_API void setFrame(QWidget& w, const Rect& frame);
// Moves a window whose frame (title bar and borders as far as they are known
// yet) reaches off the visible area of the screen it lies on wholly onto it;
// a window larger than that area is cut to it. A window inside stays.
// The frame is known only once the window manager has framed a window just
// shown: the fit is then made again, late. While setFrame moves a window (so
// while this fit does), the window's property kKeepingOnScreen is true: the
// move is the program's, not the user's.
// Each fit first tells the window, as its property kRoomHeight, how high it
// may be inside its frame on that screen: a window that can give up height
// (its content scrolls) takes it from there.
SLV_UI_API void keepWindowOnScreen(QWidget& window);
inline constexpr const char* kKeepingOnScreen = "keepingOnScreen";
inline constexpr const char* kRoomHeight = "roomHeight";
// Sets kRoomHeight of a window from the screen it lies on, inside the frame it
// gets: until the window manager has framed it, the frame it gave the window
// or another of its kind and flags, else one like a titled window's neither
// maximised nor full screen. A window the program leaves where the user put it
// is told too.
SLV_UI_API void tellRoomOnScreen(QWidget& window);
// The margins of the frame the window manager has put around a window, none
// while it has not framed it, are the window system's answer unless a test
// stands in for the window manager here (an empty function gives it back).
SLV_UI_API void setFrameMarginsLookup(std::function<QMargins(const QWidget&)> lookup);
// Whether a move that the window system reports for a window is its own, not
// the user's: it tells where it put a window in its own time, so it may tell
// a place the program has since left (its late answer to a placing) or one
// of its own (a frame it keeps on the screen), and a window manager puts a
// window it maps where it likes before it shows it.
// Every move, resize and show event of the window passes here, so that the
// places the program gave it are known.
SLV_UI_API bool isWindowSystemsMove(QWidget& window, const QEvent& event);
// The widget's own bounds: origin 0, its size.
inline Rect boundsOf(const QWidget& w) { return {0, 0, double(w.width()), double(w.height())}; }
// A point of a mouse event (top-left, widget coordinates) in bottom-left form.
inline Point pointInWidget(const QWidget& w, QPointF qtPoint) { return fromQtPoint(qtPoint, w.height()); }

} // namespace platform::ui
