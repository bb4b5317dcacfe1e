/*
 * Paints a slider and handles its wheel and key input, taking the positions of bar, ticks, knob
 * and arrow from SliderCellGeometry, which is told the system's layout generation.
 * awakeFromLayout() chooses the offsets, range and colours; until then the offsets are zero, and a
 * part whose colour is unset is not drawn. drawKnob() also records the knob's first place, which
 * drawDownArrow() reads on later paints. Wheel and key changes follow one path: hold the new value
 * in the range, store it, then send the action.
 */
#include "app/controls/CustomSlider.h"

#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/ImageStore.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdio>


namespace {

bool newLayout()
{
    const auto& v = Constants::osVersion();
    // Version 10.15 fails both tests and 10.16 passes the first; 11.0 has a minor version below 16
    // and passes by the second.
    return (v.majorVersion >= 10 && v.minorVersion >= 16) || v.majorVersion >= 11;
}

bool arrowNewLayout() { return Constants::osVersion().majorVersion >= 11; }

void logValue(const char* label, double value)
{
    char text[64];
    // A text longer than 63 characters is cut here, not written past the array.
    std::snprintf(text, sizeof text, "%s%f", label, value);
    solvane::applog::debug(text);
}

QRectF q(const platform::ui::Rect& r) { return {r.minX(), r.minY(), r.width(), r.height()}; }

} // namespace

CustomSlider::CustomSlider(QWidget* parent) : Slider(parent), offsets_ {0, 0, 0, 0} {}

void CustomSlider::awakeFromLayout()
{
    offsets_ = SliderCellGeometry::offsetsFor(newLayout());
    setMinValue(0);
    setMaxValue(100);
    barColor = Palette::Normal_Slider();
    knobColor = Palette::colorC8();
    downArrowColor = Palette::colorC8();
    iSdarwDownArrow = false;
}

void CustomSlider::addFilter() { setTint(barColor); }

void CustomSlider::drawBar(QPainter& p, const platform::ui::Rect& r)
{
    if (!barColor)
        return;
    const QRectF bar = q(SliderCellGeometry::barRect(r, isWhiteBalanceTickMark, newLayout()));
    // A track picture (hue, colour temperature) spans the bar rather than repeating along it.
    if (barColor->isPattern()) {
        // The picture is asked for at the paint device's pixel ratio, to suit high-density
        // screens. If it comes back null, the plain fill below still draws a bar.
        const QImage track = platform::ui::ImageStore::shared().image(barColor->patternImage, p.device()->devicePixelRatioF());
        if (!track.isNull()) {
            p.drawImage(bar, track);
            return;
        }
    }
    p.fillRect(bar, platform::ui::toQBrush(*barColor));
}

void CustomSlider::drawTickMarks(QPainter& p)
{
    if (!barColor)
        return;
    std::vector<double> xs;
    for (int i = 0; i < numberOfTickMarks(); ++i)
        xs.push_back(rectOfTickMarkAtIndex(i).minX());
    const auto ticks = SliderCellGeometry::tickMarks(xs, tickZeroSteps, tickSteps, isDrawNOTickMark,
                                                     zeroXPositionvalueDiff, offsets_, newLayout());
    // Painting updates this public field, because the zero tick's place is known only once the
    // ticks are laid out. When the geometry reports none, the last value stays.
    if (ticks.tickZeroXPosition)
        tickZeroXPosition = *ticks.tickZeroXPosition;
    // Stroked with a one-point line, then filled: a tick of no length is
    // still a line, and every tick stands half a point out of its rectangle.
    const QBrush brush = platform::ui::toQBrush(*barColor);
    p.save();
    p.setPen(QPen(brush, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (const auto& t : ticks.ticks) {
        QPainterPath path;
        path.addRect(q(t.rect));
        p.strokePath(path, p.pen());
        p.fillPath(path, brush);
    }
    p.restore();
}

void CustomSlider::drawDownArrow(QPainter& p)
{
    if (!isKelvinDrawDownArrow || !iSdarwDownArrow || !currentKnobRect_ || !downArrowColor)
        return;
    // The arrow is 10 points wide and 5 high, hanging from the top edge: an apex x of 50 gives the
    // corners (55, 0), (50, 5) and (45, 0).
    const double a = SliderCellGeometry::downArrowApexX(currentKnobRect_->minX(), offsets_, arrowNewLayout());
    QPainterPath path;
    path.moveTo(a + 5, 0);
    path.lineTo(a, 5);
    path.lineTo(a - 5, 0);
    path.closeSubpath();
    p.fillPath(path, platform::ui::toQColor(*downArrowColor));
}

void CustomSlider::drawKnob(QPainter& p, const platform::ui::Rect& k)
{
    // This has to come before drawDownArrow(), so that the arrow shows in the same paint that
    // records its place. The arrow is drawn ahead of the knob, which therefore covers it where
    // they overlap, and it needs no knob colour.
    if (!currentKnobRect_ && isKelvinDrawDownArrow) {
        currentKnobRect_ = k; // the first place; the arrow stays there
        iSdarwDownArrow = true;
    }
    drawDownArrow(p);
    if (!knobColor)
        return;
    const auto knob = SliderCellGeometry::knobRect(k, offsets_, newLayout());
    QPainterPath path;
    path.addEllipse(q(knob));
    p.fillPath(path, platform::ui::toQColor(*knobColor));
}

void CustomSlider::scrollWheel(const WheelEvent& e)
{
    if (!isEnabled())
        return;
    const auto next = SliderCellGeometry::wheelValue(
        float(minValue()), float(maxValue()), float(value()), {e.deltaX, e.deltaY, e.invertedFromDevice}, isVertical(),
        isCircular(), layoutDirection() == Qt::RightToLeft);
    logValue("Value -------->", std::ceil(next.value_or(float(value()))));
    logValue(" self.floatValue -------->", float(value()));
    // Without a new value the timer keeps running and no action goes out.
    if (!next)
        return;
    solvane::applog::debug(" Timer called  -------->");
    // The value is written as the platform slider takes one: held within its range.
    double v = *next;
    // std::clamp() is undefined when the lower bound is above the upper one, so a reversed range
    // leaves the value as it is.
    if (minValue() <= maxValue())
        v = std::clamp(v, minValue(), maxValue());
    setValue(v);
    // Stopped ahead of the action, so a timer started by the action survives; actionTo() stops it
    // afterwards and would end that one too.
    timer.stop();
    sendAction();
}

void CustomSlider::actionTo()
{
    solvane::applog::debug(" Sleder action called -------->");
    sendAction();
    timer.stop();
}

void CustomSlider::keyPressEvent(QKeyEvent* e)
{
    if (!takesKeys || !isEnabled()) {
        Slider::keyPressEvent(e);
        return;
    }
    // The ticks include both ends, so 5 ticks over 0 to 100 make 4 steps of 25. One tick would
    // divide by zero; it takes a hundredth of the range, as no ticks do.
    const double step = numberOfTickMarks() > 1 ? (maxValue() - minValue()) / (numberOfTickMarks() - 1)
                                                : (maxValue() - minValue()) / 100;
    double v = value();
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        v -= step;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        v += step;
        break;
    case Qt::Key_Home:
        v = minValue();
        break;
    case Qt::Key_End:
        v = maxValue();
        break;
    // Other keys go to the base class and send no action from here.
    default:
        Slider::keyPressEvent(e);
        return;
    }
    if (minValue() <= maxValue())
        v = std::clamp(v, minValue(), maxValue());
    setValue(v);
    keyChange_ = true;
    sendAction();
    keyChange_ = false;
}
