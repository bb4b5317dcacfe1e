#include "PictureOverlayView.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>
#include <cstdint>
#include <utility>

namespace solvane::liveview {

namespace {

QColor qtColour(FrameColour c)
{
    switch (c) {
    case FrameColour::green: return QColor(0, 255, 0);
    case FrameColour::red: return QColor(255, 0, 0);
    case FrameColour::yellow: return QColor(255, 255, 0);
    case FrameColour::white: return QColor(255, 255, 255);
    }
    return Qt::red;
}

} // namespace

QTransform pictureTransform(const CameraViewMapping& m, double viewHeight)
{
    // Three corners fix the affine map: picture space in top-left form, then
    // bottom-left form, through the turn, then the view's top-left form.
    const double spaceHeight = m.pictureSpaceSize().height;
    const auto through = [&](double x, double y) {
        const Point v = m.pictureToView(Point {x, spaceHeight - y});
        return QPointF(v.x, viewHeight - v.y);
    };
    const QPointF o = through(0, 0), ex = through(1, 0), ey = through(0, 1);
    return QTransform(ex.x() - o.x(), ex.y() - o.y(), ey.x() - o.x(), ey.y() - o.y(), o.x(), o.y());
}

PictureOverlayView::PictureOverlayView(QWidget* imageView) : View(imageView)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

namespace {

bool sameHighlight(const HighlightMarks& a, const HighlightMarks& b)
{
    return a.mask == b.mask && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height
        && a.frameWidth == b.frameWidth && a.frameHeight == b.frameHeight;
}

bool sameDrawing(const OverlayContent& a, const OverlayContent& b)
{
    return a.mapping == b.mapping && a.frames == b.frames && sameHighlight(a.highlight, b.highlight)
        && a.spotWbFrame == b.spotWbFrame && a.spotWbSucceeded == b.spotWbSucceeded && a.zoomArea == b.zoomArea
        && a.verticalLevel == b.verticalLevel && a.horizontalLevel == b.horizontalLevel;
}

} // namespace

void PictureOverlayView::setContent(OverlayContent c)
{
    // Content is set for every frame; the same drawing again would only
    // repaint the picture under this transparent view.
    if (sameDrawing(content, c))
        return;
    // What changes under a transparent view is painted again from the
    // picture up: only where the old or the new drawing lies.
    const QRegion dirty = drawnRegion(content) | drawnRegion(c);
    content = std::move(c);
    QWidget::update(dirty);
}

namespace {

// Room for the widest pen, drawn half outside an edge, and its smoothing.
constexpr double kPenRoom = 4;

// Picture-space rectangles (bottom-left) in the painter's top-left form.
QRectF topLeftForm(const Rect& r, double spaceHeight)
{
    return QRectF(r.minX(), spaceHeight - r.maxY(), r.width(), r.height());
}

} // namespace

QRegion PictureOverlayView::drawnRegion(const OverlayContent& c) const
{
    QRegion out;
    const auto add = [&](const QRectF& inView) {
        out |= inView.adjusted(-kPenRoom, -kPenRoom, kPenRoom, kPenRoom).toAlignedRect();
    };
    if (c.mapping) {
        const auto& m = *c.mapping;
        const double spaceHeight = m.pictureSpaceSize().height;
        const QTransform toView = pictureTransform(m, height());
        const auto addPictureSpace = [&](const Rect& r) { add(toView.mapRect(topLeftForm(r, spaceHeight))); };
        // Marks and the zoom band lie on the picture; frames may reach past it.
        if (c.highlight.mask || c.zoomArea)
            addPictureSpace(m.picture());
        for (const auto& f : c.frames)
            addPictureSpace(f.picture);
        for (const auto& r : {c.spotWbFrame, c.zoomArea})
            if (r)
                addPictureSpace(*r);
    }
    for (const auto& level : levelMarks(c))
        out |= levelBounds(level.second);
    return out;
}

std::vector<std::pair<const LevelMark*, bool>> PictureOverlayView::levelMarks(const OverlayContent& c)
{
    std::vector<std::pair<const LevelMark*, bool>> out;
    if (c.verticalLevel)
        out.emplace_back(&*c.verticalLevel, true);
    if (c.horizontalLevel)
        out.emplace_back(&*c.horizontalLevel, false);
    return out;
}

QRect PictureOverlayView::levelBounds(bool vertical) const
{
    const LevelScale s = levelScale(vertical);
    // The ground line's round caps and the lit mark's reach across.
    const QPointF half = s.along * (s.length / 2 + 5) + s.across * 8;
    return QRectF(s.centre - half, s.centre + half).normalized().adjusted(-kPenRoom, -kPenRoom, kPenRoom, kPenRoom)
        .toAlignedRect();
}

void PictureOverlayView::clear() { setContent({}); }

void PictureOverlayView::paintEvent(QPaintEvent*)
{
    if (!content.mapping && !content.verticalLevel && !content.horizontalLevel)
        return;
    QPainter p(this);
    if (content.mapping) {
        const auto& m = *content.mapping;
        const double spaceHeight = m.pictureSpaceSize().height;
        const auto qt = [&](const Rect& r) { return topLeftForm(r, spaceHeight); };
        p.save();
        p.setTransform(pictureTransform(m, height()));
        const QRectF picture = qt(m.picture());
        if (const auto& h = content.highlight; h.mask && h.frameWidth > 0 && h.frameHeight > 0) {
            // Only the part that holds marks is drawn, scaled as the picture is.
            const double sx = picture.width() / h.frameWidth, sy = picture.height() / h.frameHeight;
            p.drawImage(QRectF(picture.x() + h.x * sx, picture.y() + h.y * sy, h.width * sx, h.height * sy), *h.mask);
        }
        if (content.zoomArea) {
            QPainterPath band;
            band.addRect(picture);
            band.addRect(qt(*content.zoomArea));
            p.fillPath(band, QColor(0, 0, 0, 128)); // odd-even: the area itself stays clear
            p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 2));
            p.drawRect(qt(*content.zoomArea));
        }
        for (const auto& f : content.frames) {
            QPen pen(qtColour(f.colour), 3);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.drawRect(qt(f.picture).adjusted(1.5, 1.5, -1.5, -1.5)); // the border lies inside the frame
        }
        if (content.spotWbFrame) {
            const QColor c = content.spotWbSucceeded ? QColor(0xFF, 0xF7, 0x00) : QColor(0xE0, 0x45, 0x2E);
            const QRectF r = qt(*content.spotWbFrame);
            p.setPen(QPen(c, 2));
            p.drawRect(r.adjusted(1, 1, -1, -1));
            // A cross marks the measured spot; a failed one is crossed out.
            const QPointF mid = r.center();
            if (content.spotWbSucceeded) {
                p.drawLine(QPointF(mid.x() - 8, mid.y()), QPointF(mid.x() + 8, mid.y()));
                p.drawLine(QPointF(mid.x(), mid.y() - 8), QPointF(mid.x(), mid.y() + 8));
            } else {
                p.drawLine(r.topLeft() + QPointF(20, 20), r.bottomRight() - QPointF(20, 20));
                p.drawLine(r.topRight() + QPointF(-20, 20), r.bottomLeft() + QPointF(20, -20));
            }
        }
        p.restore();
    }
    paintLevels(p);
}

PictureOverlayView::LevelScale PictureOverlayView::levelScale(bool vertical) const
{
    if (vertical)
        return {QPointF(width() - 24, height() / 2.0), QPointF(0, -1), QPointF(1, 0), std::min(240.0, height() * 0.6)};
    return {QPointF(width() / 2.0, height() - 24), QPointF(1, 0), QPointF(0, 1), std::min(320.0, width() * 0.6)};
}

void PictureOverlayView::paintLevels(QPainter& p) const
{
    // A scale of 19 half-degree steps each way from the centre mark; the lit
    // mark sits at its step on the side the tilt goes, an invalid tilt
    // greys the scale out.
    const auto scale = [&](const LevelMark& mark, bool vertical) {
        const auto [centre, along, across, length] = levelScale(vertical);
        const double stepSize = length / 2 / 20;
        const bool invalid = mark.kind == LevelMark::Kind::invalid;
        p.setPen(QPen(QColor(0, 0, 0, 140), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre - along * (length / 2), centre + along * (length / 2));
        p.setPen(QPen(invalid ? QColor(0x56, 0x56, 0x56) : QColor(0xC8, 0xC8, 0xC8), 1));
        for (int i = -19; i <= 19; i += 2)
            p.drawLine(centre + along * (i * stepSize) - across * 3, centre + along * (i * stepSize) + across * 3);
        if (invalid)
            return;
        // The upright vertical and the turned horizontal mark go to the lower or left side.
        const double sign = (vertical ? mark.halfTurn : !mark.halfTurn) ? 1 : -1;
        const double offset = mark.kind == LevelMark::Kind::centre ? 0 : sign * mark.step * stepSize;
        const QColor lit = mark.kind == LevelMark::Kind::centre ? QColor(0x5B, 0xD5, 0x4A) : QColor(0xFF, 0xF7, 0x00);
        p.setPen(QPen(lit, 4, Qt::SolidLine, Qt::RoundCap));
        const QPointF at = centre + along * offset;
        p.drawLine(at - across * 6, at + across * 6);
    };
    // The ground line is translucent: in bands of rows its fill stays on this thread.
    const double ratio = p.deviceTransform().m22();
    for (const auto& [mark, vertical] : levelMarks(content)) {
        const QRect rows = levelBounds(vertical);
        const int first = int(std::floor(rows.top() * ratio));
        paintInRowBands(p, first, int(std::ceil((rows.bottom() + 1) * ratio)) - first, ratio, [&] { scale(*mark, vertical); });
    }
}

} // namespace solvane::liveview
