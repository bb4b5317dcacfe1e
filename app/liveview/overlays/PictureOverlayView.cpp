#include "app/liveview/overlays/PictureOverlayView.h"

#include "app/liveview/window/OverlayGeometry.h"
#include "platform/ui/ImageStore.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>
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
        && a.spotWbFrame == b.spotWbFrame && a.spotWbImage == b.spotWbImage && a.zoomArea == b.zoomArea
        && a.zoomAreaInView == b.zoomAreaInView
        && a.verticalLevel == b.verticalLevel && a.horizontalLevel == b.horizontalLevel && a.levelScale == b.levelScale;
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

std::optional<QRectF> spotWbFrameInView(const OverlayContent& c, double viewHeight)
{
    // It lies on the spot surface, which stands upright whatever the picture's turn.
    if (!c.mapping || !c.spotWbFrame)
        return std::nullopt;
    return topLeftForm(*c.spotWbFrame, viewHeight);
}

namespace {

constexpr double kZoomBand = 220;

// The half-dark band reaches out from the area as far as the view's edge (it
// is not cut at the picture); the 2-point border lies inside the area.
void paintZoomBand(QPainter& p, const QRectF& area, const QRectF& view)
{
    QPainterPath band;
    band.addRect(area.adjusted(-kZoomBand, -kZoomBand, kZoomBand, kZoomBand) & view);
    band.addRect(area);
    p.fillPath(band, QColor(0, 0, 0, 128)); // odd-even: the area itself stays clear
    QPen edge(QColor(0xB0, 0xB0, 0xB0), 2);
    edge.setJoinStyle(Qt::MiterJoin);
    p.setPen(edge);
    p.drawRect(area.adjusted(1, 1, -1, -1));
}

} // namespace

QRegion PictureOverlayView::drawnRegion(const OverlayContent& c) const
{
    QRegion out;
    const auto add = [&](const QRectF& inView) {
        out |= inView.adjusted(-kPenRoom, -kPenRoom, kPenRoom, kPenRoom).toAlignedRect();
    };
    if (c.zoomArea && c.zoomAreaInView)
        add(topLeftForm(*c.zoomArea, height()).adjusted(-kZoomBand, -kZoomBand, kZoomBand, kZoomBand) & QRectF(rect()));
    if (c.mapping) {
        const auto& m = *c.mapping;
        const double spaceHeight = m.pictureSpaceSize().height;
        const QTransform toView = pictureTransform(m, height());
        const auto addPictureSpace = [&](const Rect& r) { add(toView.mapRect(topLeftForm(r, spaceHeight))); };
        // Marks and the zoom band lie on the picture; frames may reach past it.
        if (c.highlight.mask || (c.zoomArea && !c.zoomAreaInView))
            addPictureSpace(m.picture());
        for (const auto& f : c.frames)
            addPictureSpace(f.picture);
        if (c.zoomArea && !c.zoomAreaInView)
            addPictureSpace(*c.zoomArea);
        if (const auto spot = spotWbFrameInView(c, height()))
            add(*spot);
    }
    for (const auto& [picture, vertical] : levelPictures(c))
        if (const QRectF r = levelRect(*picture, vertical, c.levelScale); !r.isEmpty())
            add(r);
    return out;
}

std::vector<std::pair<const LevelPicture*, bool>> PictureOverlayView::levelPictures(const OverlayContent& c)
{
    std::vector<std::pair<const LevelPicture*, bool>> out;
    if (c.verticalLevel)
        out.emplace_back(&*c.verticalLevel, true);
    if (c.horizontalLevel)
        out.emplace_back(&*c.horizontalLevel, false);
    return out;
}

QRectF PictureOverlayView::levelRect(const LevelPicture& picture, bool vertical, double scale) const
{
    const QSize points = platform::ui::ImageStore::shared().pointSize(picture.image);
    if (!points.isValid() || points.isEmpty())
        return {};
    const double length = vertical ? points.height() : points.width();
    const double k = std::min(scale, (vertical ? height() : width()) * kLevelScaleShare / length);
    if (k <= 0)
        return {};
    const QSizeF size(points.width() * k, points.height() * k);
    const QPointF centre = vertical ? QPointF(width() - 24 * scale, height() / 2.0)
                                    : QPointF(width() / 2.0, height() - 24 * scale);
    return {QPointF(std::round(centre.x() - size.width() / 2), std::round(centre.y() - size.height() / 2)), size};
}

void PictureOverlayView::clear() { setContent({}); }

void PictureOverlayView::paintEvent(QPaintEvent*)
{
    if (!content.mapping && !content.verticalLevel && !content.horizontalLevel && !content.zoomArea)
        return;
    QPainter p(this);
    if (content.zoomArea && content.zoomAreaInView)
        paintZoomBand(p, topLeftForm(*content.zoomArea, height()), QRectF(rect()));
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
            // Scaled smoothly, as the picture under it is.
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(picture.x() + h.x * sx, picture.y() + h.y * sy, h.width * sx, h.height * sy), *h.mask);
        }
        if (content.zoomArea && !content.zoomAreaInView)
            paintZoomBand(p, qt(*content.zoomArea), p.transform().inverted().mapRect(QRectF(rect())));
        for (const auto& f : content.frames) {
            QPen pen(qtColour(f.colour), 3);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.drawRect(qt(f.picture).adjusted(1.5, 1.5, -1.5, -1.5)); // the border lies inside the frame
        }
        p.restore();
        if (const auto spot = spotWbFrameInView(content, height()); spot && !content.spotWbImage.empty()) {
            const QImage frame = platform::ui::ImageStore::shared().image(content.spotWbImage, devicePixelRatioF());
            if (!frame.isNull())
                p.drawImage(*spot, frame);
        }
    }
    paintLevels(p);
}

void PictureOverlayView::paintLevels(QPainter& p) const
{
    // The other side of zero is the same picture turned by a half turn.
    const double ratio = p.deviceTransform().m22();
    for (const auto& [picture, vertical] : levelPictures(content)) {
        const QRectF r = levelRect(*picture, vertical, content.levelScale);
        if (r.isEmpty())
            continue;
        // Drawn at the display size's scale; a view too small for it shrinks the copy.
        QImage image = platform::ui::ImageStore::shared().image(picture->image, ratio * content.levelScale);
        if (image.isNull())
            continue;
        if (picture->turn % 4 == 2)
            image = image.mirrored(true, true);
        const int first = int(std::floor(r.top() * ratio));
        paintInRowBands(p, first, int(std::ceil(r.bottom() * ratio)) - first, ratio, [&] { p.drawImage(r, image); });
    }
}

} // namespace solvane::liveview
