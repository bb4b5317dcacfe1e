/*
 * Holds a number within a range and draws the two arrows that change it. A left press picks a
 * direction and goes through step(), which stores the value, asks for a repaint and then calls the
 * action; setValue() and the range setters repaint without calling it.
 */
#include "platform/ui/Stepper.h"

#include "platform/ui/ColorQt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace platform::ui {

Stepper::Stepper(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Stepper::setMinValue(double v)
{
    min_ = v;
    setValue(value_);
}

void Stepper::setMaxValue(double v)
{
    max_ = v;
    setValue(value_);
}

void Stepper::setValue(double v)
{
    // The inner max keeps clamp's bounds in order while the range is changed one end at a time: a
    // minimum of 100 with the maximum still 59 gives 100.
    value_ = std::clamp(v, min_, std::max(min_, max_));
    update();
}

void Stepper::setArrowColor(const Color& c)
{
    arrow_ = c;
    update();
}

void Stepper::step(int direction)
{
    double next = value_ + direction * increment_;
    // Passing an end lands on an end, with no remainder: 50 plus 15 in 0 to 59 becomes 0 when
    // wrapping, 59 otherwise.
    if (next > max_)
        next = wraps_ ? min_ : max_;
    else if (next < min_)
        next = wraps_ ? max_ : min_;
    value_ = next;
    update();
    if (action_)
        action_(*this);
}

void Stepper::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double half = h / 2;
    const double a = std::min(w * 0.35, half * 0.35);
    QPainterPath up;
    up.moveTo(w / 2 - a, half / 2 + a / 2);
    up.lineTo(w / 2, half / 2 - a / 2);
    up.lineTo(w / 2 + a, half / 2 + a / 2);
    QPainterPath down;
    down.moveTo(w / 2 - a, half + half / 2 - a / 2);
    down.lineTo(w / 2, half + half / 2 + a / 2);
    down.lineTo(w / 2 + a, half + half / 2 - a / 2);
    QPen pen(toQColor(arrow_), 1.5);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(isEnabled() ? pen : QPen(QColor(0x77, 0x77, 0x77), 1.5));
    p.drawPath(up);
    p.drawPath(down);
}

void Stepper::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    step(e->position().y() < height() / 2.0 ? 1 : -1);
}

} // namespace platform::ui
