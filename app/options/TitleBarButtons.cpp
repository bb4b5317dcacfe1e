#include "app/options/TitleBarButtons.h"

#include <QWindow>

namespace solvane::options {

namespace {

constexpr Qt::WindowFlags kButtons = Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
constexpr Qt::WindowFlags kTitleBar = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | kButtons;

// Setting a widget's flags the ordinary way recreates a shown window (it is
// hidden and shown again); the widget's record and its native window are
// told separately instead.
void setInPlace(QWidget& window, Qt::WindowFlags flags)
{
    if (window.windowFlags() == flags)
        return;
    window.overrideWindowFlags(flags);
    if (QWindow* native = window.windowHandle())
        native->setFlags(flags);
}

} // namespace

Qt::WindowFlags withoutTitleBarButtons(Qt::WindowFlags flags)
{
    if (!(flags & Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    return flags & ~kButtons;
}

Qt::WindowFlags withTitleBarOf(Qt::WindowFlags now, Qt::WindowFlags before)
{
    return (now & ~kTitleBar) | (before & kTitleBar);
}

TitleBarButtonsRest::TitleBarButtonsRest(const std::vector<QWidget*>& windows)
{
    for (QWidget* w : windows) {
        if (!w || !w->isWindow())
            continue;
        held_.push_back({w, w->windowFlags()});
        setInPlace(*w, withoutTitleBarButtons(w->windowFlags()));
    }
}

void TitleBarButtonsRest::end()
{
    for (const Held& h : held_)
        if (h.window)
            setInPlace(*h.window, withTitleBarOf(h.window->windowFlags(), h.before));
    held_.clear();
}

} // namespace solvane::options
