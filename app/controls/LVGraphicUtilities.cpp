#include "app/controls/LVGraphicUtilities.h"

#include "platform/ui/ImageStore.h"

#include <QPainter>

#include <algorithm>

const YCbCrFromRGBParams YCbCrFromRGBParamsITURBT601 = {
    {0.299, 0.587, 0.114},
    {-0.16874, -0.33126, 0.5},
    {0.5, -0.41869, -0.081},
};

void GetYCbCrFromRGB(std::uint16_t* y, std::int16_t* cb, std::int16_t* cr, std::uint8_t red, std::uint8_t green,
                     std::uint8_t blue, const YCbCrFromRGBParams* params)
{
    auto apply = [&](const double (&row)[3]) { return (row[0] * red + row[1] * green) + row[2] * blue; };
    if (y)
        *y = static_cast<std::uint16_t>(static_cast<std::int64_t>(apply(params->y)));
    if (cb)
        *cb = static_cast<std::int16_t>(static_cast<std::int64_t>(apply(params->cb)));
    if (cr)
        *cr = static_cast<std::int16_t>(static_cast<std::int64_t>(apply(params->cr)));
}

QImage LVGraphicUtilities::createMask(const QImage& frame, std::int64_t threshold)
{
    if (threshold < 0 || threshold > yAcceptableValueMax())
        threshold = 255;
    // Red, green and blue are the first three bytes of each pixel in RGBA8888.
    const QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
    QImage mask(rgba.size(), QImage::Format_Grayscale8);
    for (int row = 0; row < rgba.height(); ++row) {
        const uchar* in = rgba.constScanLine(row);
        uchar* out = mask.scanLine(row);
        for (int col = 0; col < rgba.width(); ++col) {
            std::uint16_t y = 0;
            GetYCbCrFromRGB(&y, nullptr, nullptr, in[4 * col], in[4 * col + 1], in[4 * col + 2],
                            &YCbCrFromRGBParamsITURBT601);
            out[col] = y >= threshold ? 255 : 0;
        }
    }
    return mask;
}

QImage LVGraphicUtilities::createMaskImageWithJpegData(const QImage& frame) const
{
    return createMaskImageWithJpegData(frame, yAcceptableValueMax());
}

QImage LVGraphicUtilities::createMaskImageWithJpegData(const QImage& frame, std::int64_t yValueOver) const
{
    QImage result(frame.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    if (frame.isNull())
        return result;
    const QImage mask = createMask(frame, yValueOver);
    QImage pattern = platform::ui::ImageStore::shared().image("LiveView_HighlightBlendImage_Slash");
    if (pattern.isNull())
        return result; // nothing to cover the highlights with: a clear overlay
    // One pattern stretched over the whole frame; the mask's samples become its alpha.
    {
        QPainter p(&result);
        p.drawImage(result.rect(), pattern);
    }
    QImage alpha(mask.size(), QImage::Format_Alpha8);
    for (int row = 0; row < mask.height(); ++row)
        std::copy_n(mask.constScanLine(row), mask.width(), alpha.scanLine(row));
    QPainter p(&result);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, alpha);
    return result;
}
