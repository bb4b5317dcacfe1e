#include "platform/ui/ColorQt.h"

#include "platform/ui/ImageStore.h"

namespace platform::ui {

QColor toQColor(const Color& c)
{
    if (c.isPattern()) {
        // The image's own tone: a pattern that is a plain tile gives its colour.
        const QImage img = ImageStore::shared().image(c.patternImage);
        if (img.isNull())
            return QColor(Qt::transparent);
        return img.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    }
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

QBrush toQBrush(const Color& c)
{
    if (c.isPattern())
        return QBrush(ImageStore::shared().pixmap(c.patternImage));
    return QBrush(toQColor(c));
}

Color fromQColor(const QColor& c)
{
    return Color::components(c.redF(), c.greenF(), c.blueF(), c.alphaF());
}

} // namespace platform::ui
