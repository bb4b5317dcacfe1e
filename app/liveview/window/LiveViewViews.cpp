#include "app/liveview/window/LiveViewViews.h"

#include "app/panes/common/ViewUtilities.h"
#include "app/shared/AppLog.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/ImageStore.h"
#include "platform/notify/NotificationCenter.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/shared/Constants.h"
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace solvane::liveview {

DecodedFrame framePixels(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    DecodedFrame pixels;
    pixels.width = rgb.width();
    pixels.height = rgb.height();
    const std::size_t row = std::size_t(rgb.width()) * 4;
    pixels.bgrx.resize(row * std::size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(pixels.bgrx.data() + std::size_t(y) * row, rgb.constScanLine(y), row);
    return pixels;
}
namespace {

// Our points are bottom-left; the painter's are top-left.
QPointF qt(const platform::ui::Painter& p, Point pt) { return {pt.x, p.height() - pt.y}; }

void stroke(platform::ui::Painter& p, const std::vector<Segment>& lines, const QColor& c, double width)
{
    QPen pen(c);
    pen.setWidthF(width);
    p.qt().setPen(pen);
    for (const auto& s : lines)
        p.qt().drawLine(qt(p, s.from), qt(p, s.to));
}

// Whether a view painted through `onSurface` is scaled evenly and moved by
// whole pixels: an image drawn ahead at its pixel ratio then lies on them.
bool onWholePixels(const QTransform& onSurface)
{
    const double ratio = onSurface.m11();
    return onSurface.type() <= QTransform::TxScale && onSurface.m22() == ratio && ratio > 0
        && onSurface.dx() == std::round(onSurface.dx()) && onSurface.dy() == std::round(onSurface.dy());
}

} // namespace

TrackViewType& trackAreaView()
{
    static TrackViewType value = TrackViewType::NoTrackView;
    return value;
}

bool& lvZoomNavigatorIsDragging()
{
    static bool value = false;
    return value;
}

TrackViewType trackViewForTag(long tag)
{
    return tag == 101 ? TrackViewType::MainView : tag == 102 ? TrackViewType::NavigatorView : TrackViewType::NoTrackView;
}

PointTrackView::PointTrackView(QWidget* parent) : View(parent) { setMouseTracking(true); }

void PointTrackView::entered() { trackAreaView() = trackViewForTag(ponitTag); }

void PointTrackView::exited() { trackAreaView() = TrackViewType::MainView; }

void PointTrackView::clicked(Point inWindow)
{
    static constexpr const char* kNames[] = {"NoTrackView", "MainView", "NavigatorView"};
    applog::print("firstMouseDownPoint Grid " + pointText(inWindow));
    applog::print(std::string("firstMouseDownPoint trackAreaView ") + kNames[static_cast<int>(trackAreaView())]);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::afPointNotif), nullptr, {{"data", inWindow}});
}

void PointTrackView::showEvent(QShowEvent* e)
{
    View::showEvent(e);
    QWindow* handle = window()->windowHandle();
    if (handle == watched_)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = handle;
    if (handle)
        handle->installEventFilter(this);
}

bool PointTrackView::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != watched_)
        return false;
    switch (e->type()) {
    case QEvent::MouseMove:
        follow(static_cast<QMouseEvent*>(e)->globalPosition());
        break;
    case QEvent::Enter:
        follow(static_cast<QEnterEvent*>(e)->globalPosition());
        break;
    case QEvent::Leave:
        if (pointerInside_) {
            pointerInside_ = false;
            exited();
        }
        break;
    default:
        break;
    }
    return false;
}

void PointTrackView::follow(QPointF global)
{
    const QPointF p = mapFromGlobal(global);
    const bool inside = isVisible() && tracks({p.x(), height() - p.y()});
    if (inside == pointerInside_)
        return;
    pointerInside_ = inside;
    if (inside)
        entered();
    else
        exited();
}

void PointTrackView::resizeEvent(QResizeEvent* e)
{
    View::resizeEvent(e);
    updateTrackingAreas(bounds());
}

void PointTrackView::mousePressEvent(QMouseEvent* e)
{
    View::mousePressEvent(e);
    // A click is the left button's; the others place no point.
    if (e->button() != Qt::LeftButton)
        return;
    const QWidget* top = window();
    const QPointF p = mapTo(top, e->position());
    clicked({p.x(), top->height() - p.y()});
}

TrackingAreaView::TrackingAreaView(QWidget* parent) : View(parent) { }

void TrackingAreaView::enterEvent(QEnterEvent*) { isMouseOverTheView = true; }

void TrackingAreaView::leaveEvent(QEvent*) { isMouseOverTheView = false; }

void TrackingAreaView::mousePressEvent(QMouseEvent* e)
{
    View::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        isMouseOverTheView = true;
}

void TrackingAreaView::resizeEvent(QResizeEvent* e)
{
    View::resizeEvent(e);
    updateTrackingAreas();
}

FrameImageView::~FrameImageView()
{
    // Frames need not be drawn ahead for a screen that is gone.
    if (sharesDrawTarget_)
        setFrameDrawTarget({}, 1);
}

void FrameImageView::setFrameImage(std::shared_ptr<const QImage> image, std::shared_ptr<const ScaledFrame> scaled)
{
    // The camera's last picture sent again is on the screen already.
    if (image && image == image_ && scaled == scaled_)
        return;
    // A frame of the same size lands where the last one lay: the ground
    // round it stays as it is.
    const bool samePlace = ground_ && image_ && image && image->size() == image_->size() && !image->hasAlphaChannel()
        && !image_->hasAlphaChannel() && std::fmod(rotation_, 90.0) == 0;
    image_ = std::move(image);
    scaled_ = image_ ? std::move(scaled) : nullptr;
    namedImage_.reset();
    if (samePlace)
        update(pictureBounds());
    else
        setNeedsDisplay();
}

QRect FrameImageView::pictureBounds() const
{
    const Rect r = imageRect();
    return QRectF(r.minX(), height() - r.maxY(), r.width(), r.height()).toAlignedRect();
}

void FrameImageView::paintEvent(QPaintEvent* e)
{
    exposed_ = e->region();
    View::paintEvent(e);
}

void FrameImageView::setNamedImage(const std::string& name)
{
    // The indicators name their image with every frame; one already shown
    // is on the screen as it is.
    if (namedImage_ && *namedImage_ == name)
        return;
    auto img = platform::ui::ImageStore::shared().image(name);
    image_ = img.isNull() ? nullptr : std::make_shared<const QImage>(std::move(img));
    scaled_ = nullptr;
    namedImage_ = name;
    setNeedsDisplay();
}

namespace {

bool quarterTurned(double degrees)
{
    const double a = std::fmod(std::abs(degrees), 180.0);
    return std::abs(a - 90.0) < 1.0;
}

} // namespace

Rect FrameImageView::imageRect() const
{
    if (!image_ || image_->isNull())
        return {};
    // The picture fills the view in one direction, centred in the other; a
    // picture turned a quarter fits with its sides exchanged.
    const panes::ImageViewLook fit {panes::ImageFrameStyle::None, panes::ImageScaling::ProportionallyUpOrDown,
        panes::ImageAlignment::Center};
    const bool turned = quarterTurned(rotation_);
    const platform::ui::Size size {double(turned ? image_->height() : image_->width()),
        double(turned ? image_->width() : image_->height())};
    return panes::imageRect(Rect {0, 0, double(width()), double(height())}, size, fit);
}

void FrameImageView::rotateByAngle(double degrees) { setBoundsRotation(rotation_ + degrees); }

void FrameImageView::setBoundsRotation(double degrees)
{
    rotation_ = std::fmod(degrees, 360.0);
    setNeedsDisplay();
}

void FrameImageView::setGroundColor(const platform::ui::Color& c)
{
    ground_ = c;
    setNeedsDisplay();
}

void FrameImageView::drawRect(platform::ui::Painter& p)
{
    const auto keep = image_; // held for the whole paint
    const auto ahead = scaled_;
    const Rect r = imageRect();
    QRectF target(r.minX(), p.height() - r.maxY(), r.width(), r.height());
    // A frame drawn ahead lies on the surface's pixels only when the view is
    // scaled evenly and moved by whole pixels on it.
    const double ratio = p.qt().deviceTransform().m11();
    const bool onPixels = onWholePixels(p.qt().deviceTransform());
    const QRectF device(target.x() * ratio, target.y() * ratio, target.width() * ratio, target.height() * ratio);
    const bool upright = onPixels && rotation_ == 0;
    if (sharesDrawTarget_)
        setFrameDrawTarget(upright && keep && !keep->hasAlphaChannel() ? device : QRectF(), ratio);
    if (ground_) {
        const QColor ground = platform::ui::toQColor(*ground_);
        const QRectF all(0, 0, width(), height());
        if (!keep || r.isEmpty() || rotation_ != 0 || keep->hasAlphaChannel()) {
            p.qt().fillRect(all, ground);
        } else {
            // The bands beside and above or below the picture, on the same edges.
            p.qt().fillRect(QRectF(0, 0, all.width(), target.top()), ground);
            p.qt().fillRect(QRectF(0, target.bottom(), all.width(), all.height() - target.bottom()), ground);
            p.qt().fillRect(QRectF(0, target.top(), target.left(), target.height()), ground);
            p.qt().fillRect(QRectF(target.right(), target.top(), all.width() - target.right(), target.height()), ground);
        }
    }
    if (!keep || r.isEmpty())
        return;
    if (ahead && upright && ahead->target == device && ahead->pixelRatio == ratio) {
        // One copy per rectangle of the exposed area: clipped to a single
        // rectangle Qt copies the rows itself, where an area of several
        // rectangles would have it hand the rows to its thread pool and wait.
        const QRect picture = pictureBounds();
        for (const QRect& part : exposed_) {
            if (!part.intersects(picture))
                continue;
            p.qt().save();
            p.qt().setClipRect(part & picture, Qt::IntersectClip);
            p.qt().drawImage(QPointF(ahead->origin) / ratio, *ahead->image);
            p.qt().restore();
        }
        return;
    }
    // The turn is for the picture only: the border drawn after it stays upright.
    p.qt().save();
    if (rotation_ != 0) {
        // Our angles turn counter-clockwise; the painter's clockwise. The
        // picture is drawn unturned about the centre of where it shows.
        const QPointF centre = target.center();
        p.qt().translate(centre);
        p.qt().rotate(-rotation_);
        if (quarterTurned(rotation_))
            target.setSize(target.size().transposed());
        target.moveCenter({0, 0});
    }
    // Scaled frames are smoothed; a frame at its own size is copied as it is.
    const bool smoothed = drawnSmoothed(target.width(), keep->width());
    p.qt().setRenderHint(QPainter::SmoothPixmapTransform, smoothed);
    if (smoothed && onPixels)
        paintViewInRowBands(p.qt(), height(), ratio, [&] { p.qt().drawImage(target, *keep); });
    else
        p.qt().drawImage(target, *keep);
    p.qt().restore();
}

GridView::GridView(QWidget* parent) : View(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GridView::drawRect(platform::ui::Painter& p)
{
    stroke(p, gridLines(numberOfRow, numberOfCol, width(), height(), showDiagnalGrid), platform::ui::toQColor(gridLineColor),
        tickness);
}

namespace {
constexpr double kCountIconWidth = 18, kCountIconDrop = 4;
} // namespace

void RemainingCountButton::setIconName(std::string name)
{
    icon_ = std::move(name);
    ContentPaddings p = contentPaddings();
    p.textLeft = icon_.empty() ? 0 : kCountIconWidth;
    setContentPaddings(p);
    updateGeometry();
    update();
}

QRectF RemainingCountButton::iconRect() const
{
    // The title is drawn centred upright in its room: its baseline lies its
    // ascent below the top of its line.
    const QRectF title = titleRect();
    const QFontMetricsF m(titleFont());
    const double baseline = title.center().y() - m.height() / 2 + m.ascent();
    const double high = titleFontSize();
    return {title.left() - kCountIconWidth, baseline + kCountIconDrop - high, kCountIconWidth, high};
}

namespace {
int countTitleMeasures = 0; // main thread, as the widgets
} // namespace

QSize RemainingCountButton::sizeHint() const
{
    const QString font = titleFont().key();
    if (sized_ && sized_->title == title() && sized_->font == font && sized_->image == imageName()
        && sized_->position == imagePosition() && sized_->icon == icon_)
        return sized_->size;
    ++countTitleMeasures;
    QSize s = Button::sizeHint();
    if (!icon_.empty())
        s.rwidth() += int(kCountIconWidth);
    sized_ = Sized {title(), imageName(), icon_, font, imagePosition(), s};
    return s;
}

int RemainingCountButton::titleMeasures()
{
    return countTitleMeasures;
}

void RemainingCountButton::paintEvent(QPaintEvent* e)
{
    Button::paintEvent(e);
    if (icon_.empty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(iconRect(), platform::ui::ImageStore::shared().image(icon_, devicePixelRatioF()));
}

void TintedPanelView::setTint(const platform::ui::Color& c)
{
    tint_ = c;
    setNeedsDisplay();
}

void TintedPanelView::drawRect(platform::ui::Painter& p)
{
    if (!tint_)
        return;
    paintViewInRowBands(p.qt(), height(), p.qt().deviceTransform().m22(), [&] { p.fillRect(bounds(), *tint_); });
}

HistogramView::~HistogramView()
{
    if (sharesDrawTarget_)
        setHistogramDrawTarget({}, 1, nullptr);
}

void HistogramView::paintPanel(QPainter& p, QSizeF size, const std::array<double, 256>* levels)
{
    const double height = size.height();
    const auto flipped = [height](Point pt) { return QPointF(pt.x, height - pt.y); };
    const Rect box {0, 0, size.width(), height};
    const QColor faint = QColor::fromRgbF(156 / 255.0, 156 / 255.0, 156 / 255.0, 0.3);
    paintViewInRowBands(p, height, p.deviceTransform().m22(), [&] {
        p.setPen(QPen(faint, 1.0));
        for (const auto& s : histogramGrid(box, box))
            p.drawLine(flipped(s.from), flipped(s.to));
    });
    // On the bounds, smoothed: the outer half of the line falls outside the view.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor::fromRgbF(0.2, 0.2, 0.2), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, size.width(), height));
    p.restore();
    // Values above the view are clipped at its top edge; drawing them there
    // looks the same and keeps the filled shape small.
    const double top = height + 2.0;
    QPolygonF outline;
    for (auto pt : histogramCurve(levels)) {
        pt.y = std::min(pt.y, top);
        outline << flipped(pt);
    }
    QPainterPath path;
    path.addPolygon(outline);
    // The smoothed outline covers the fill's edge, so the fill need not be
    // smoothed (both run for every frame).
    p.fillPath(path, Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawPolyline(outline);
}

void HistogramView::drawRect(platform::ui::Painter& p)
{
    if (isdrawing_)
        return;
    isdrawing_ = true;
    const QSizeF size(width(), height());
    // A panel drawn ahead lies on the surface's pixels only when the view is
    // scaled evenly and moved by whole pixels on it.
    const double ratio = p.qt().deviceTransform().m11();
    const bool onPixels = onWholePixels(p.qt().deviceTransform());
    const PanelPainter painter = [](QPainter& panel, QSizeF at, const std::array<double, 256>& levels) {
        paintPanel(panel, at, &levels);
    };
    if (sharesDrawTarget_)
        setHistogramDrawTarget(onPixels ? size : QSizeF(), ratio, painter);
    // On the surface's pixels the panel is always copied from an image, drawn
    // ahead or here, so both give the same pixels.
    auto panel = drawnAhead;
    const std::array<double, 256> levels = histYData.value_or(std::array<double, 256> {});
    if (onPixels && !(panel && panel->size == size && panel->pixelRatio == ratio && panel->levels == levels))
        panel = drawPanel(size, ratio, levels, painter);
    if (onPixels && panel && panel->image)
        p.qt().drawImage(QPointF(0, 0), *panel->image);
    else
        paintPanel(p.qt(), size, &levels);
    isdrawing_ = false;
}

void MovableImageView::pressAt(Point inView) { firstMouseDownPoint = inView; }

void MovableImageView::dragTo(Point inView)
{
    // The pointer is measured in the view, which moves with it: the new
    // origin is the pointer in the parent less the grab offset, so skipped
    // drag events leave no drift.
    liveview::setOrigin(*this, dragOrigin(frame(), firstMouseDownPoint, inView));
}

void MovableImageView::release() { applog::print("mouseUp"); }

DraggableNSView::DraggableNSView(QWidget* parent) : PointerDrag(parent) { setMouseTracking(true); }

DraggableNSView::BorderPosition DraggableNSView::cursorBorderPosition(Point p)
{
    const double z = resizableArea;
    BorderPosition at = BorderPosition::none;
    if (p.x < z)
        at = BorderPosition::left;
    else if (p.x > width() - z)
        at = BorderPosition::right;
    else if (p.y < z)
        at = BorderPosition::bottom;
    else if (p.y > height() - z)
        at = BorderPosition::top;
    const bool across = at == BorderPosition::left || at == BorderPosition::right;
    const bool upDown = at == BorderPosition::bottom || at == BorderPosition::top;
    setCursor(across ? Qt::SizeHorCursor : upDown ? Qt::SizeVerCursor : Qt::ArrowCursor);
    return at;
}

void DraggableNSView::mouseMoveEvent(QMouseEvent* e)
{
    PointerDrag::mouseMoveEvent(e);
    // A move without a press only sets the cursor.
    if (!(e->buttons() & Qt::LeftButton))
        cursorBorderPosition({e->position().x(), height() - e->position().y()});
}

DraggableNSView::~DraggableNSView()
{
    if (pressed_)
        lvZoomNavigatorIsDragging() = false;
}

void DraggableNSView::enterEvent(QEnterEvent* e)
{
    View::enterEvent(e);
    if (!tracks({e->position().x(), height() - e->position().y()}))
        return;
    showHoverBorder();
    trackAreaView() = TrackViewType::NavigatorView;
}

// Leaving keeps the region the pointer last entered.
void DraggableNSView::leaveEvent(QEvent*) { showHoverBorder(); }

void DraggableNSView::showHoverBorder()
{
    liveview::setBorderColor(*this, platform::ui::Color::components(0xB0 / 255.0, 0xB0 / 255.0, 0xB0 / 255.0));
    liveview::setBorderWidth(*this, 1);
}

void DraggableNSView::pressAt(Point inView)
{
    draggedPoint_ = inView;
    pressed_ = true;
    lvZoomNavigatorIsDragging() = true;
}

void DraggableNSView::dragTo(Point inView)
{
    if (canDrag && !canDrag())
        return;
    isMouseDragging = true;
    liveview::setBorderWidth(*this, 1);
    cursorBorderPosition(draggedPoint_);
    Rect f = frame();
    f.origin = dragOrigin(f, draggedPoint_, inView);
    f = pullBackInside(f, imageframe, borderPadding);
    setOrigin(*this, f.origin);
    applog::print("draggedPoint " + pointText({f.minX(), f.minY()}));
    if (onMoved)
        onMoved({f.midX(), f.midY()});
}

void DraggableNSView::release()
{
    applog::print("mouse up in DraggedView...");
    draggedPoint_ = {};
    // A millisecond before the drag ends, as the navigator's own release waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pressed_ = false;
    lvZoomNavigatorIsDragging() = false;
    isMouseDragging = false;
}


void DraggableNSView::resizeEvent(QResizeEvent* e)
{
    View::resizeEvent(e);
    updateTrackingAreas(bounds());
}

} // namespace solvane::liveview
