/*
 * Gives views geometry setters, layer-like styling and hover hit tests on top of Qt widgets.
 * Corner and shadow values live in a LayerStyle child that the first style write creates; each
 * setter stores its value there and then rebuilds the widget's mask or its shadow effect from all
 * stored values. Border values stay in the platform view, but their getters report them only once
 * that child exists. Frame coordinates grow upwards and widget coordinates downwards, so corners
 * and shadow offsets are flipped on the way to Qt.
 */
#include "app/liveview/LVImageLayers/ViewExtensions.h"

#include "platform/ui/ColorQt.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainterPath>
#include <QRegion>

#include <cmath>
#include <cstdint>
#include <utility>

namespace solvane::liveview {
namespace {

// The layer's styles that the platform view does not keep itself, held by
// the view as a child object so they live and die with it.
class LayerStyle : public QObject {
public:
    // Parenting to the view hands it ownership, the object name is what styleOf and layerOf search
    // for, and the event filter keeps the mask in step with resizes.
    explicit LayerStyle(QWidget& v) : QObject(&v), view_(v)
    {
        setObjectName(kName);
        v.installEventFilter(this);
    }
    static constexpr const char* kName = "solvaneLayerStyle";
    double cornerRadius = 0;
    unsigned maskedCorners = allCorners;
    bool masksToBounds = false;
    std::optional<platform::ui::Color> shadowColor;
    Size shadowOffset {0, 0};
    float shadowOpacity = 0;
    double shadowRadius = 0;

    void applyMask()
    {
        // Until a corner radius has been set, the widget's mask is left untouched.
        if (!masksToBounds)
            return;
        QPainterPath path;
        const QRect r = view_.rect();
        path.addRoundedRect(QRectF(r), cornerRadius, cornerRadius);
        QRegion region(path.toFillPolygon().toPolygon());
        // A square corner gets its quarter back; the widget's y grows downwards.
        const int side = int(std::ceil(cornerRadius));
        // The frame's minY corners are the widget's bottom ones. QRect's right and bottom are the
        // last pixel inside, hence the + 1: in a 100 by 40 view with radius 3, bottom is 39 and
        // the square covers rows 37 to 39.
        const std::pair<unsigned, QRect> squares[] {
            {minXMinYCorner, QRect(r.left(), r.bottom() - side + 1, side, side)},
            {maxXMinYCorner, QRect(r.right() - side + 1, r.bottom() - side + 1, side, side)},
            {minXMaxYCorner, QRect(r.left(), r.top(), side, side)},
            {maxXMaxYCorner, QRect(r.right() - side + 1, r.top(), side, side)},
        };
        for (const auto& [corner, square] : squares)
            if (!(maskedCorners & corner))
                region += square;
        view_.setMask(region);
    }
    void applyShadow()
    {
        if (!shadowColor || shadowOpacity <= 0) {
            // Qt deletes the installed effect here, so a later call that has a colour and a
            // positive opacity builds a new one.
            view_.setGraphicsEffect(nullptr);
            return;
        }
        // An existing shadow effect is updated in place; an effect of another kind fails the cast
        // and is replaced. The view owns whatever is installed.
        auto* effect = dynamic_cast<QGraphicsDropShadowEffect*>(view_.graphicsEffect());
        if (!effect) {
            effect = new QGraphicsDropShadowEffect;
            view_.setGraphicsEffect(effect);
        }
        QColor c = platform::ui::toQColor(*shadowColor);
        // Opacity multiplies the colour's own alpha: alpha 0.5 with opacity 0.5 gives 0.25.
        // Opacity above 1 counts as 1.
        c.setAlphaF(c.alphaF() * std::min(1.0f, shadowOpacity));
        effect->setColor(c);
        effect->setOffset(shadowOffset.width, -shadowOffset.height); // our y grows upwards
        effect->setBlurRadius(shadowRadius * 2);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &view_ && e->type() == QEvent::Resize)
            applyMask();
        // Returning false lets the view still handle the event itself.
        return false;
    }

private:
    QWidget& view_;
};

// Searches direct children only, so a styled subview does not make its parent look styled. It
// creates nothing, which keeps the getters free of side effects.
const LayerStyle* styleOf(const QWidget& v) { return v.findChild<LayerStyle*>(LayerStyle::kName, Qt::FindDirectChildrenOnly); }

LayerStyle& layerOf(QWidget& v)
{
    auto* s = v.findChild<LayerStyle*>(LayerStyle::kName, Qt::FindDirectChildrenOnly);
    return s ? *s : *new LayerStyle(v);
}

} // namespace

Point origin(const platform::ui::View& v) { return v.frame().origin; }

void setOrigin(platform::ui::View& v, Point p)
{
    Rect f = v.frame();
    f.origin.x = p.x;
    v.setFrame(f);
    // The frame is read again so that the y step builds on what the view kept from the x step.
    f = v.frame();
    f.origin.y = p.y;
    v.setFrame(f);
}

Size size(const platform::ui::View& v) { return v.frame().size; }

void setSize(platform::ui::View& v, Size s)
{
    setWidth(v, s.width);
    setHeight(v, s.height);
}

double width(const platform::ui::View& v) { return v.frame().width(); }

void setWidth(platform::ui::View& v, double w)
{
    Rect f = v.frame();
    f.size.width = w;
    v.setFrame(f);
}

double height(const platform::ui::View& v) { return v.frame().height(); }

void setHeight(platform::ui::View& v, double h)
{
    Rect f = v.frame();
    f.size.height = h;
    v.setFrame(f);
}

bool hasLayer(const platform::ui::View& v) { return styleOf(v) != nullptr; }

std::optional<platform::ui::Color> borderColor(const platform::ui::View& v)
{
    return hasLayer(v) ? v.borderColor() : std::nullopt;
}

void setBorderColor(platform::ui::View& v, std::optional<platform::ui::Color> c)
{
    // Called only to create the style object; without it borderColor would go on reporting no
    // colour.
    layerOf(v);
    v.setBorderColor(c);
}

double borderWidth(const platform::ui::View& v) { return hasLayer(v) ? v.borderWidth() : 0; }

void setBorderWidth(platform::ui::View& v, double w)
{
    layerOf(v);
    v.setBorderWidth(w);
}

// Truncates towards zero, then drops the sign: 3.456 becomes 345 and then 3.45, and -2.5 becomes
// 2.5.
double storedCornerRadius(double r) { return std::abs(double(static_cast<std::int64_t>(r * 100)) / 100); }

double cornerRadius(const QWidget& v)
{
    const LayerStyle* s = styleOf(v);
    return s ? s->cornerRadius : 0;
}

void setCornerRadius(QWidget& v, double r)
{
    auto& s = layerOf(v);
    // Must be set before applyMask, which returns at once while it is false.
    s.masksToBounds = true;
    s.cornerRadius = storedCornerRadius(r);
    s.applyMask();
}

unsigned maskedCorners(const QWidget& v)
{
    const LayerStyle* s = styleOf(v);
    return s ? s->maskedCorners : unsigned(allCorners);
}

void setMaskedCorners(QWidget& v, unsigned corners)
{
    auto& s = layerOf(v);
    // Unknown bits are dropped: 17 is kept as 1. Corners chosen before any radius are stored and
    // take effect with the first setCornerRadius.
    s.maskedCorners = corners & allCorners;
    s.applyMask();
}

bool masksToBounds(const QWidget& v)
{
    const LayerStyle* s = styleOf(v);
    return s && s->masksToBounds;
}

void setButtonBorder(platform::ui::Button& b)
{
    setCornerRadius(b, 3);
    // The border goes straight to the button; its style object comes from setCornerRadius above.
    b.setBorder(1, platform::ui::Color::components(0, 0, 0, 0));
}

void setViewBorder(platform::ui::View& v)
{
    setCornerRadius(v, 3);
    setBorderWidth(v, 1);
    setBorderColor(v, platform::ui::Color::components(0, 0, 0, 0));
}

std::optional<platform::ui::Color> shadowColor(const platform::ui::View& v)
{
    return hasLayer(v) ? styleOf(v)->shadowColor : std::nullopt;
}

// The shadow setters may be called in any order, since each reapplies the whole shadow; nothing
// shows until there is both a colour and an opacity above 0.
void setShadowColor(platform::ui::View& v, std::optional<platform::ui::Color> c)
{
    auto& s = layerOf(v);
    s.shadowColor = c;
    s.applyShadow();
}

Size shadowOffset(const platform::ui::View& v) { return hasLayer(v) ? styleOf(v)->shadowOffset : Size {0, 0}; }

void setShadowOffset(platform::ui::View& v, Size o)
{
    auto& s = layerOf(v);
    s.shadowOffset = o;
    s.applyShadow();
}

float shadowOpacity(const platform::ui::View& v) { return hasLayer(v) ? styleOf(v)->shadowOpacity : 0.0f; }

void setShadowOpacity(platform::ui::View& v, float o)
{
    auto& s = layerOf(v);
    s.shadowOpacity = o;
    s.applyShadow();
}

double shadowRadius(const platform::ui::View& v) { return hasLayer(v) ? styleOf(v)->shadowRadius : 0; }

void setShadowRadius(platform::ui::View& v, double r)
{
    auto& s = layerOf(v);
    s.shadowRadius = r;
    s.applyShadow();
}

// One matching area is enough, and with no areas the answer is false. For an area from (0, 0) to
// (10, 10), the point (0, 10) is inside, while (10, 5) and (5, 0) are outside.
bool HoverTracking::tracks(Point p) const
{
    for (const auto& r : areas_)
        // As a pointer is in an unflipped view: the left and top edges belong
        // to it, the right and bottom ones do not, so the pixel row under the
        // top edge is inside.
        if (p.x >= r.minX() && p.x < r.maxX() && p.y > r.minY() && p.y <= r.maxY())
            return true;
    return false;
}

void bringSubviewToFront(QWidget& superview, QWidget& subview)
{
    // raise() reorders a widget among its own parent's children, so without this check a view from
    // elsewhere would be moved within its own parent.
    if (subview.parentWidget() == &superview)
        subview.raise();
}

} // namespace solvane::liveview
