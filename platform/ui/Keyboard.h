#pragma once

#include "platform/ui/UiExport.h"

#include <QRectF>
#include <Qt>

#include <cstddef>
#include <optional>
#include <vector>

class QApplication;
class QPainter;
class QWidget;

// The keyboard's reach over the windows, as the desktop's own toolkit gives
// it and Qt leaves to us: a dialog opens with its first control focused, Tab
// and Shift+Tab go round the controls the user can see in the active window
// only, and the focused control shows a ring while the keyboard moved the
// focus there (a click puts the ring away).
namespace platform::ui {

// Installs the rules on the application; once, before its first window.
SLV_UI_API void useKeyboardNavigation(QApplication& app);

// The controls Tab visits in `window`, in its focus order: shown (not clipped
// away by a parent), enabled, taking focus from Tab, and a control rather
// than a bare container.
SLV_UI_API std::vector<QWidget*> tabControls(QWidget& window);

// Moves the focus by the keyboard: the window's ring is shown.
SLV_UI_API void focusByKeyboard(QWidget& control, Qt::FocusReason reason = Qt::TabFocusReason);

// True while `control` has the focus and the keyboard put it there.
SLV_UI_API bool showsFocusRing(const QWidget& control);

// The ring around `bounds` (a control's whole rectangle), inside it.
SLV_UI_API void drawFocusRing(QPainter& painter, const QRectF& bounds, double cornerRadius);

// Of `among`, the one next to `from` in the arrow key's direction (the nearest
// along that axis, a neighbour in the same row or column first); null when
// none lies that way.
SLV_UI_API QWidget* neighbourTowards(const QWidget& from, const std::vector<QWidget*>& among, Qt::Key arrow);

// Where the focus stands among controls that are about to be built anew (a
// list refilled after the choice it took), so that it comes back to the new
// control at the same place, with its ring when it had one.
struct FocusPlace {
    std::optional<std::size_t> index;
    bool ring = false;
};
SLV_UI_API FocusPlace focusPlaceAmong(const std::vector<QWidget*>& controls);
SLV_UI_API void restoreFocusPlace(const FocusPlace& place, const std::vector<QWidget*>& controls);

} // namespace platform::ui
