/*
 * Turns a left press into two points measured from the bottom left: the view's own goes to onClick
 * first, then the window's is posted to observers.
 */
#include "app/liveview/overlays/SpotWbView.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ImageStore.h"

#include <QMouseEvent>

#include "app/shared/Constants.h"
#include <cmath>

namespace solvane::liveview {

SpotWbView::SpotWbView(QWidget* parent) : View(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(QCursor(platform::ui::ImageStore::shared().pixmap("LV_SpotWB_Pen_Icon"), 1, 1));
}

void SpotWbView::mousePressEvent(QMouseEvent* e)
{
    const QWidget* top = window();
    if (e->button() != Qt::LeftButton || !top)
        return;
    // Qt counts y downwards, so it is flipped before rounding: in a view 100 high, a press at
    // (10.2, 30.5) gives (11, 70).
    const platform::ui::Point local {std::ceil(e->position().x()), std::ceil(height() - e->position().y())};
    const QPointF inTop = mapTo(top, e->position());
    if (onClick)
        onClick(local);
    // Taken here, the click never reaches the picture below.
    platform::NotificationCenter::defaultCenter().post(
        std::string(Constants::spotWBPointNotif), nullptr, {{"data", platform::ui::Point {inTop.x(), top->height() - inTop.y()}}});
    e->accept();
}

} // namespace solvane::liveview
