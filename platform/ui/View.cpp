#include "platform/ui/View.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/GeometryQt.h"
#include "platform/ui/ImageStore.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace platform::ui {

namespace {

// The band of an external border: drawn as a frame `width` wide inside its own rectangle.
class ExternalBorder final : public QWidget {
public:
    ExternalBorder(QWidget* parent, double width, const Color& color) : QWidget(parent), width_(width), color_(color)
    {
        setObjectName(View::kExternalBorderName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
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
    const QRectF srcPixels(src.x() * dpr, src.y() * dpr, src.width() * dpr, src.height() * dpr);
    p_.drawImage(toQtRect(destination, height_), img, srcPixels);
}

void Painter::drawImage(const std::string& imageName, const Rect& destination)
{
    const QSize pts = ImageStore::shared().pointSize(imageName);
    drawImage(imageName, destination, Rect {0, 0, double(pts.width()), double(pts.height())});
}

View::View(QWidget* parent) : QWidget(parent) {}

View::~View() { removeExternalBorders(); }

Rect View::frame() const { return frameOf(*this); }

void View::setFrame(const Rect& frame) { platform::ui::setFrame(*this, frame); }

void View::setBorderColor(std::optional<Color> c)
{
    borderColor_ = std::move(c);
    update();
}

void View::setBorderWidth(double w)
{
    borderWidth_ = w;
    update();
}

void View::addBorder(double width, const Color& color)
{
    borderWidth_ = width;
    borderColor_ = color;
    update();
}

void View::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    update();
}

void View::setBackgroundColor(std::optional<Color> c)
{
    background_ = std::move(c);
    update();
}

QWidget* View::addExternalBorder(double borderWidth, const Color& borderColor)
{
    QWidget* parent = parentWidget();
    if (!parent)
        return nullptr;
    auto* band = new ExternalBorder(parent, borderWidth, borderColor); // owned by the parent
    const QRect g = geometry();
    band->setGeometry(QRectF(g.x() - borderWidth, g.y() - borderWidth, g.width() + 2 * borderWidth,
                             g.height() + 2 * borderWidth)
                          .toAlignedRect());
    band->show();
    band->raise();
    band->setProperty("solvaneBorderOwner", QVariant::fromValue<QObject*>(this));
    return band;
}

std::vector<QWidget*> View::externalBorders() const
{
    std::vector<QWidget*> out;
    if (!parentWidget())
        return out;
    for (QWidget* w : parentWidget()->findChildren<QWidget*>(kExternalBorderName, Qt::FindDirectChildrenOnly)) {
        if (w->property("solvaneBorderOwner").value<QObject*>() == this)
            out.push_back(w);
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
    if (borderWidth_ > 0 && borderColor_)
        painter.strokeRect(bounds(), *borderColor_, borderWidth_, cornerRadius_);
}

} // namespace platform::ui
