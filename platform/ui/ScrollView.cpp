/*
 * Swallows wheel events while scrolling is switched off, both at the viewport and in the view's
 * own handler, and paints a scroll bar's background and knob by hand.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/ColorQt.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace platform::ui {

ScrollView::ScrollView(QWidget* parent) : QScrollArea(parent) {}

bool ScrollView::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::Wheel && disableScroll) {
        e->accept(); // dropped here, so no parent scrolls either
        return true;
    }
    return QScrollArea::viewportEvent(e);
}

void ScrollView::wheelEvent(QWheelEvent* e)
{
    if (disableScroll) {
        e->accept();
        return;
    }
    QScrollArea::wheelEvent(e);
}

void OpaqueScrollBar::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (background)
        p.fillRect(e->rect(), toQBrush(*background));
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style gives the slider's rectangle, so the painted knob follows the bar's range, value
    // and page step.
    const QRect knob = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150)); // the light knob
    // The radius shrinks with the 2 pixel inset: a knob 12 thick is drawn 8 thick with radius 4,
    // fully round ends.
    const double r = std::min(knob.width(), knob.height()) / 2.0;
    p.drawRoundedRect(QRectF(knob).adjusted(2, 2, -2, -2), r - 2, r - 2);
}

} // namespace platform::ui
