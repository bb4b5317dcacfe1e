#include "app/liveview/toolbar/LiveViewToolbarLayout.h"

#include "app/shared/AppLog.h"

#include "app/controls/NSButton_Hover.h"
#include "app/liveview/component/LiveViewScreenBase.h"
#include "app/liveview/component/LiveViewScreenContext.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace solvane::liveview {
namespace {

// The bar's toggles in folding order (the controls list them in menu order).
NSButton_Hover* barToggle(const LiveViewControls& c, std::size_t barIndex)
{
    return c.toggles()[kUpperBarToggleCount - 1 - barIndex];
}

// A length as the trace writes it: 585 as "585.0".
std::string pointsText(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, v == std::floor(v) ? "%.1f" : "%g", v);
    return text;
}

} // namespace

LiveViewToolbarLayout::LiveViewToolbarLayout(LiveViewScreenBase& screen, LiveViewScreenContext& context)
    : screen_(screen)
    , context_(context)
{
}

void LiveViewToolbarLayout::setDefaultForwardButtonState()
{
    // The limits are those of the display size's own layout: no scaling.
    const double width = context_.window().width();
    context_.window().controls().forwordArrowMenuButton->setHidden(
        toolbar::forwardArrowHiddenAtLoad(width, context_.window().scale() > 1));
}

void LiveViewToolbarLayout::dragLiveView()
{
    LiveViewWindowController& window = context_.window();
    const LiveViewControls& c = window.controls();
    // The overflow panel closes, then the bar is laid out, both after the
    // event at hand.
    context_.tasks().onMain([&c] {
        c.menuView->hide();
        c.lvOverlayButton->hide();
    });
    const double s = window.scale();
    // The check box stands before the right-hand groups: its left edge is the
    // room the window leaves, measured in the display size's own points (the
    // thresholds of each size are its own).
    const double checkBox = c.autoRotateCheckBox->width();
    const double x = c.autoRotateCheckBox->x();
    applog::print("Drag live view = " + pointsText(x));
    toolbar::WidthPassInput in;
    in.view150 = s > 1;
    in.x = static_cast<int>(x);
    in.k = toolbar::bandMargin(checkBox, in.view150);
    // The place is the one measured now; the movie mode and the time's text
    // are read as the pass runs.
    context_.tasks().onMain([this, in]() mutable {
        in.movieMode = context_.controller() && context_.controller()->movieMode();
        in.remainingTimeEmpty = context_.window().controls().videoRemainingTimer->text().empty();
        layout_ = toolbar::widthLayoutPass(layout_, in);
        apply();
    });
}

void LiveViewToolbarLayout::apply()
{
    const LiveViewControls& c = context_.window().controls();
    const double s = context_.window().scale();
    for (std::size_t i = 0; i < toolbar::kBarToggles; ++i) {
        NSButton_Hover* toggle = barToggle(c, i);
        toggle->setHidden(layout_.folded[i]);
        toggle->setFocusPolicy(layout_.folded[i] ? Qt::NoFocus : Qt::TabFocus);
        // Its twin in the menu list, which lists the bar's toggles backwards.
        c.menuListButtons[kUpperBarToggleCount - 1 - i]->setHidden(!layout_.entryShown[i]);
    }
    c.forwordArrowMenuButton->setHidden(layout_.arrowHidden);
    c.forwordArrowMenuButton->setFocusPolicy(layout_.arrowHidden ? Qt::NoFocus : Qt::TabFocus);
    // The toggles left close up; the overflow button takes its band's place
    // behind them, never reaching the check box.
    placeBarButtons(c, s, layout_.zoomGroupWidth, layout_.arrowLeading);
    if (layout_.menuViewHidden)
        c.menuView->hide();
    // The information labels go and come back together.
    for (QWidget* label : std::initializer_list<QWidget*> {c.exposureModeLabel, c.infoLabel, c.remaningCountinfoLabel})
        label->setHidden(layout_.labelsHidden);
    c.batteryIMage->setHidden(layout_.batteryHidden);
    const bool zoomFolded = layout_.zoomGroupWidth == 0.0;
    context_.window().fitBarsToWidth(layout_.remainingTimeOffset, layout_.zoomGroupWidth, layout_.arrowLeading);
    for (QWidget* w : std::initializer_list<QWidget*> {c.zoomWButton, c.zoomTButton, c.powerZoomTouchPopUpButton})
        w->setFocusPolicy(zoomFolded ? Qt::NoFocus : Qt::TabFocus);
}

} // namespace solvane::liveview
