#include "app/controls/LVGraphicUtilities.h"

#include "app/model/liveview/frames/LiveViewImage.h"
#include "platform/ui/ImageStore.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>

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

namespace {

// For one threshold, the least blue that brings each red and green to it
// (256: none does), worked out once through the conversion itself, so that
// a pixel costs one look-up and its answer is the conversion's to the bit.
class LumaLimit {
public:
    explicit LumaLimit(std::int64_t threshold)
    {
        const auto reaches = [threshold](int r, int g, int b) {
            std::uint16_t y = 0;
            GetYCbCrFromRGB(&y, nullptr, nullptr, std::uint8_t(r), std::uint8_t(g), std::uint8_t(b),
                            &YCbCrFromRGBParamsITURBT601);
            return y >= threshold;
        };
        // Luma does not fall as blue grows: the least blue is found by halving.
        for (int r = 0; r < 256; ++r)
            for (int g = 0; g < 256; ++g) {
                int low = 0, high = 256;
                while (low < high) {
                    const int mid = (low + high) / 2;
                    if (reaches(r, g, mid))
                        high = mid;
                    else
                        low = mid + 1;
                }
                leastBlue_[std::size_t(r) << 8 | std::size_t(g)] = std::uint16_t(low);
                if (low < 256 && g < leastGreen_)
                    leastGreen_ = g;
            }
    }
    // `px` as 0xAARRGGBB.
    bool reaches(QRgb px) const
    {
        return int((px >> 8) & 0xFF) >= leastGreen_ && (px & 0xFF) >= leastBlue_[(px >> 8) & 0xFFFF];
    }

private:
    std::array<std::uint16_t, 65536> leastBlue_ {};
    int leastGreen_ = 256; // below it no red and blue reach the threshold
};

const LumaLimit& lumaLimit(std::int64_t threshold)
{
    static std::mutex mutex;
    static std::map<std::int64_t, std::unique_ptr<const LumaLimit>> limits;
    std::lock_guard lock(mutex);
    auto& limit = limits[threshold];
    if (!limit)
        limit = std::make_unique<const LumaLimit>(threshold);
    return *limit;
}

std::int64_t usedThreshold(std::int64_t threshold)
{
    return threshold < 0 || threshold > LVGraphicUtilities::yAcceptableValueMax() ? 255 : threshold;
}

// The frame as 0xAARRGGBB words whose red, green and blue are what the
// first three bytes of its RGBA8888 form hold: read in place where its format
// is one of those.
QImage wordsOf(const QImage& frame)
{
    if (frame.format() == QImage::Format_RGB32 || frame.format() == QImage::Format_ARGB32)
        return frame;
    return frame.convertToFormat(QImage::Format_ARGB32);
}

const QRgb* row(const QImage& words, int y) { return reinterpret_cast<const QRgb*>(words.constScanLine(y)); }

} // namespace

QImage LVGraphicUtilities::createMask(const QImage& frame, std::int64_t threshold)
{
    const LumaLimit& limit = lumaLimit(usedThreshold(threshold));
    const QImage words = wordsOf(frame);
    QImage mask(frame.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < frame.height(); ++y) {
        const QRgb* in = row(words, y);
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < frame.width(); ++x)
            out[x] = limit.reaches(in[x]) ? 255 : 0;
    }
    return mask;
}

LVGraphicUtilities::CutOverlay LVGraphicUtilities::createCutMaskImage(const QImage& frame, std::int64_t yValueOver,
                                                                      const QImage& pattern, const Canvas& canvas)
{
    CutOverlay out;
    if (frame.isNull() || pattern.isNull())
        return out; // nothing to cover the highlights with: a clear overlay
    const LumaLimit& limit = lumaLimit(usedThreshold(yValueOver));
    const QImage words = wordsOf(frame);
    const int width = frame.width();
    // A row's first and last marked pixel, each looked for from its own end.
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < frame.height(); ++y) {
        const QRgb* in = row(words, y);
        int first = 0;
        while (first < width && !limit.reaches(in[first]))
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while (!limit.reaches(in[last]))
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (right < 0)
        return out;
    out.at = QRect(left, top, right - left + 1, bottom - top + 1);
    out.image = canvas ? canvas(out.at.size()) : QImage(out.at.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.image.isNull())
        return {};
    {
        // The pattern covers the whole frame, so every pixel of the image is written.
        QPainter p(&out.image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Stretched as a picture is, smoothly, not in blocks of its pixels.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect over(-out.at.topLeft(), frame.size());
        solvane::liveview::paintInRowBands(p, 0, out.at.height(), 1, [&] { p.drawImage(over, pattern); });
    }
    // The mask's samples act as alpha: the pattern stays where they are 255.
    for (int y = 0; y < out.at.height(); ++y) {
        const QRgb* in = row(words, top + y) + left;
        auto* px = reinterpret_cast<QRgb*>(out.image.scanLine(y));
        for (int x = 0; x < out.at.width(); ++x)
            if (!limit.reaches(in[x]))
                px[x] = 0;
    }
    return out;
}

QImage LVGraphicUtilities::createMaskImageWithJpegData(const QImage& frame) const
{
    return createMaskImageWithJpegData(frame, yAcceptableValueMax());
}

QImage LVGraphicUtilities::createMaskImageWithJpegData(const QImage& frame, std::int64_t yValueOver) const
{
    QImage result(frame.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    const CutOverlay cut = createCutMaskImage(
        frame, yValueOver, platform::ui::ImageStore::shared().image("LiveView_HighlightBlendImage_Slash"));
    if (!cut.image.isNull()) {
        QPainter p(&result);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(cut.at.topLeft(), cut.image);
    }
    return result;
}
