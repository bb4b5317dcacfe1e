/*
 * Paints views in bottom-left points through Painter and keeps external borders beside them. A
 * view's paintEvent() fills the background, lets drawRect() draw, then strokes the layer border.
 * An external border is a sibling widget that filters its view's events to follow its position,
 * visibility, parent and stacking. The view holds no list of its bands: externalBorders() finds
 * them among the parent's children, and adding, restacking and removing rely on that.
 */
#include "platform/ui/View.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/GeometryQt.h"
#include "platform/ui/ImageStore.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace platform::ui {

namespace {

// The band of an external border: drawn as a frame `width` wide inside its own
// rectangle, kept in the view's place among its siblings as a sublayer would be.
class ExternalBorder final : public QWidget {
public:
    ExternalBorder(View& view, double width, const Color& color)
        : QWidget(view.parentWidget()), view_(&view), width_(width), color_(color)
    {
        setObjectName(View::kExternalBorderName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QRect g = view.geometry();
        // Rounded to whole pixels in the same way as in follow(): a 100 by 50 view with a width of
        // 10 gets a 120 by 70 band.
        const int w = int(std::lround(width));
        resize(g.width() + 2 * w, g.height() + 2 * w);
        follow();
        view.installEventFilter(this);
    }

    const View* owner() const { return view_; }

    // Directly under the view, below the bands already there.
    static void stackUnderView(View& view, const std::vector<QWidget*>& bands)
    {
        QWidget* above = &view;
        // Walks from the highest band down, each going under the one placed before it, so the
        // list's order becomes the stacking order.
        for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
            (*it)->stackUnder(above);
            above = *it;
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != view_)
            return false;
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            follow();
            break;
        case QEvent::ParentChange:
            // Without a parent there is nowhere to place the band. Its deletion waits for the
            // event loop because its own filter is still running.
            if (!view_->parentWidget()) {
                deleteLater();
                break;
            }
            // setParent() hides the band and puts it above its new siblings; follow() restores its
            // visibility, and the fallthrough its place under the view.
            setParent(view_->parentWidget());
            follow();
            [[fallthrough]];
        case QEvent::ZOrderChange:
            stackUnderView(*view_, view_->externalBorders());
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QBrush brush = toQBrush(color_);
        const QRectF all = rect();
        const double w = width_;
        p.fillRect(QRectF(all.left(), all.top(), all.width(), w), brush);
        p.fillRect(QRectF(all.left(), all.bottom() - w + 1, all.width(), w), brush);
        p.fillRect(QRectF(all.left(), all.top() + w, w, all.height() - 2 * w), brush);
        p.fillRect(QRectF(all.right() - w + 1, all.top() + w, w, all.height() - 2 * w), brush);
    }

private:
    // The band's origin is width points left of and below the view's origin, its lower left.
    void follow()
    {
        const QRect g = view_->geometry();
        const int w = int(std::lround(width_));
        // Measured from the bottom edge, because the view's height may change while the band's
        // does not. For a view at y 100, 50 high, and a band 10 wide and 70 high, y is 90; if the
        // view grows to 80, y is 120 and the band still ends 10 below it.
        move(g.x() - w, g.y() + g.height() + w - height());
        setVisible(!view_->isHidden());
    }

    QPointer<View> view_;
    double width_;
    Color color_;
};

} // namespace

void Painter::fillRect(const Rect& r, const Color& c)
{
    fillRect(r, c, 0);
}

void Painter::fillRect(const Rect& r, const Color& c, double radius)
{
    if (radius <= 0) {
        p_.fillRect(toQtRect(r, height_), toQBrush(c));
        return;
    }
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setPen(Qt::NoPen);
    p_.setBrush(toQBrush(c));
    p_.drawRoundedRect(toQtRect(r, height_), radius, radius);
    p_.restore();
}

void Painter::strokeRect(const Rect& r, const Color& c, double lineWidth)
{
    strokeRect(r, c, lineWidth, 0);
}

void Painter::strokeRect(const Rect& r, const Color& c, double lineWidth, double radius)
{
    p_.save();
    p_.setPen(QPen(toQColor(c), lineWidth));
    p_.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half a line to keep the stroke inside:
    // 4 wide on 100 by 50 strokes a 96 by 46 box.
    const double half = lineWidth / 2;
    const QRectF box = toQtRect(r.insetBy(half, half), height_);
    if (radius > 0) {
        p_.setRenderHint(QPainter::Antialiasing);
        p_.drawRoundedRect(box, radius, radius);
    } else
        p_.drawRect(box);
    p_.restore();
}

void Painter::drawImage(const std::string& imageName, const Rect& destination, const Rect& source)
{
    auto& store = ImageStore::shared();
    const double dpr = p_.device() ? p_.device()->devicePixelRatioF() : 1.0;
    const QImage img = store.image(imageName, dpr);
    if (img.isNull())
        return;
    const QSize pts = store.pointSize(imageName);
    // The source, in the image's own bottom-left points, as pixels from its top.
    const QRectF src = toQtRect(source, pts.height());
    // The image was asked for at this ratio, so the source scales by it too: at 2, 20 points
    // become 40 pixels.
    const QRectF srcPixels(src.x() * dpr, src.y() * dpr, src.width() * dpr, src.height() * dpr);
    p_.drawImage(toQtRect(destination, height_), img, srcPixels);
}

void Painter::drawImage(const std::string& imageName, const Rect& destination)
{
    const QSize pts = ImageStore::shared().pointSize(imageName);
    drawImage(imageName, destination, Rect {0, 0, double(pts.width()), double(pts.height())});
}

View::View(QWidget* parent) : QWidget(parent) {}

// The bands are the parent's children, so they would otherwise outlive the view.
View::~View() { removeExternalBorders(); }

Rect View::frame() const { return frameOf(*this); }

void View::setFrame(const Rect& frame) { platform::ui::setFrame(*this, frame); }

void View::setBorderColor(std::optional<Color> c)
{
    wantsLayer_ = true;
    borderColor_ = std::move(c);
    update();
}

void View::setBorderWidth(double w)
{
    wantsLayer_ = true;
    borderWidth_ = w;
    update();
}

void View::addBorder(double width, const Color& color)
{
    wantsLayer_ = true;
    borderWidth_ = width;
    borderColor_ = color;
    update();
}

void View::setCornerRadius(double radius)
{
    wantsLayer_ = true;
    cornerRadius_ = radius;
    update();
}

// Leaves wantsLayer_ alone, unlike the border and corner setters, so a background by itself does
// not make external borders possible.
void View::setBackgroundColor(std::optional<Color> c)
{
    background_ = std::move(c);
    update();
}

QWidget* View::addExternalBorder(double borderWidth, const Color& borderColor)
{
    if (!wantsLayer_ || !parentWidget())
        return nullptr;
    // Read before the new band is made: its constructor already makes it a child of the parent, so
    // a later read would list it twice after the insert.
    std::vector<QWidget*> bands = externalBorders();
    auto* band = new ExternalBorder(*this, borderWidth, borderColor); // owned by the parent
    bands.insert(bands.begin(), band);
    ExternalBorder::stackUnderView(*this, bands);
    return band;
}

// In stacking order, the lowest first.
std::vector<QWidget*> View::externalBorders() const
{
    std::vector<QWidget*> out;
    if (!parentWidget())
        return out;
    // Qt keeps child widgets in stacking order, which gives the result its order. Other views in
    // this parent may have bands too, hence the owner test.
    for (QObject* o : parentWidget()->children()) {
        auto* band = dynamic_cast<ExternalBorder*>(o);
        if (band && band->owner() == this)
            out.push_back(band);
    }
    return out;
}

void View::removeExternalBorders()
{
    for (QWidget* w : externalBorders())
        delete w;
}

void View::removeExternalBorder(QWidget* externalBorder)
{
    if (externalBorder && externalBorder->objectName() == kExternalBorderName)
        delete externalBorder;
}

void View::paintEvent(QPaintEvent*)
{
    QPainter qp(this);
    Painter painter(qp, height());
    if (background_)
        painter.fillRect(bounds(), *background_, cornerRadius_);
    drawRect(painter);
    // Drawn last so that it lies over what drawRect() painted; a width without a colour, or the
    // reverse, draws nothing.
    if (borderWidth_ > 0 && borderColor_)
        painter.strokeRect(bounds(), *borderColor_, borderWidth_, cornerRadius_);
}

} // namespace platform::ui
