/*
 * Turns pointer positions into values, and values into the rectangles a subclass draws with. Press
 * and drag both go through trackTo, which stores a changed value and then sends the action;
 * setValue alone only repaints. Tracking and drawing share barInsideRect, so the knob's centre
 * lands where the pointer was read.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/Keyboard.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace platform::ui {

Slider::Slider(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

void Slider::setMinValue(double v)
{
    min_ = v;
    update();
}

void Slider::setMaxValue(double v)
{
    max_ = v;
    update();
}

void Slider::setValue(double v)
{
    value_ = v;
    update();
}

void Slider::setNumberOfTickMarks(int n)
{
    ticks_ = n;
    update();
}

void Slider::sendAction()
{
    if (action_)
        action_(*this);
}

void Slider::setTint(std::optional<Color> tint)
{
    tint_ = std::move(tint);
    update();
}

Rect Slider::barInsideRect() const
{
    // Half a knob stays free at each end, so the knob fits at both extremes: width 200 and
    // thickness 15 give a bar from 7.5 to 192.5.
    const double half = knobThickness() / 2;
    return {half, 6, width() - 2 * half, 3};
}

Rect Slider::knobRectForValue() const
{
    const Rect bar = barInsideRect();
    const double span = max_ - min_;
    // An empty or reversed range puts the knob at the left end instead of dividing by zero.
    // setValue stores what it is given, so a value out of range is clamped here, for drawing only.
    const double f = span > 0 ? std::clamp((value_ - min_) / span, 0.0, 1.0) : 0.0;
    const double x = bar.minX() + f * bar.width() - knobThickness() / 2;
    return {x, -4.5, knobThickness(), 20};
}

Rect Slider::rectOfTickMarkAtIndex(int i) const
{
    const Rect bar = barInsideRect();
    // A single tick goes to the bar's middle, which also keeps the divisor above zero.
    const double x = ticks_ > 1 ? bar.minX() + bar.width() * i / (ticks_ - 1) : bar.midX();
    return {x - 1.5, 0, 3, double(height())};
}

void Slider::paintEvent(QPaintEvent*)
{
    const double dpr = devicePixelRatioF();
    // Drawn apart on a transparent layer, in device pixels, so that the tint below meets only the
    // slider's own pieces.
    QImage layer(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        drawBar(p, barInsideRect());
        if (ticks_ > 0)
            drawTickMarks(p);
        drawKnob(p, knobRectForValue());
        if (tint_) {
            // SourceIn keeps the coverage already drawn and replaces its colour; straight on the
            // widget it would recolour the background too.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(QRectF(0, 0, width(), height()), toQColor(*tint_));
        }
    }
    QPainter out(this);
    out.drawImage(0, 0, layer);
    if (showsFocusRing(*this))
        drawFocusRing(out, QRectF(rect()), 3);
}

void Slider::trackTo(double x)
{
    const Rect bar = barInsideRect();
    if (bar.width() <= 0)
        return;
    const double f = std::clamp((x - bar.minX()) / bar.width(), 0.0, 1.0);
    double v = min_ + f * (max_ - min_);
    // Rounds to the nearest tick: 0 to 10 with 5 ticks has a step of 2.5, so 6 becomes 5 and 6.5
    // becomes 7.5.
    if (tickValuesOnly_ && ticks_ > 1) {
        const double step = (max_ - min_) / (ticks_ - 1);
        v = min_ + std::round((v - min_) / step) * step;
    }
    if (v != value_) {
        setValue(v);
        sendAction();
    }
}

void Slider::mousePressEvent(QMouseEvent* e)
{
    if (!isEnabled() || e->button() != Qt::LeftButton)
        return;
    trackTo(e->position().x());
}

void Slider::mouseMoveEvent(QMouseEvent* e)
{
    if (isEnabled() && (e->buttons() & Qt::LeftButton))
        trackTo(e->position().x());
}

void Slider::wheelEvent(QWheelEvent* e)
{
    // Taken whole: the wheel over a slider never scrolls the pane behind it.
    e->accept();
    // One AppKit wheel unit is one notch, 120 in Qt's angle units; Qt's y is
    // positive away from the user, as AppKit's deltaY.
    WheelEvent w;
    w.deltaX = e->angleDelta().x() / 120.0;
    w.deltaY = e->angleDelta().y() / 120.0;
    w.invertedFromDevice = e->inverted();
    // The base scrollWheel does nothing, so the wheel changes the value only where a subclass
    // makes it.
    scrollWheel(w);
}

} // namespace platform::ui
