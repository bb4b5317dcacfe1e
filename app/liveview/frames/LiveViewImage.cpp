#include "app/liveview/frames/LiveViewImage.h"

#include <algorithm>
#include <atomic>

#include <turbojpeg.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <mutex>

namespace solvane::liveview {
namespace {

struct Handle {
    tjhandle h = tjInitDecompress();
    ~Handle()
    {
        if (h)
            tjDestroy(h);
    }
};

std::atomic<std::uint64_t> decodes {0};

// Pixel buffers of frames no longer shown, kept for the next frames. A frame
// of millions of pixels freed and allocated anew would cost the thread that
// drops it last (the main thread, after painting it) the unmapping, and the
// decoding thread the page faults.
class PixelBuffers {
public:
    // A buffer of `size` bytes, reused when one is kept. Buffers let go
    // beyond those kept are freed here, on the thread that prepares frames.
    std::vector<std::uint8_t> take(std::size_t size)
    {
        std::vector<std::vector<std::uint8_t>> stale;
        std::vector<std::uint8_t> out;
        {
            std::lock_guard lock(mutex_);
            stale.swap(stale_);
            const auto match = std::ranges::find_if(kept_, [&](const auto& b) { return b.size() == size; });
            if (match != kept_.end()) {
                out = std::move(*match);
                kept_.erase(match);
            }
        }
        if (out.size() != size) {
            out.resize(size);
            ++allocated_;
        }
        return out;
    }
    // Any thread; frees nothing.
    void give(std::vector<std::uint8_t>&& buffer)
    {
        std::lock_guard lock(mutex_);
        kept_.push_back(std::move(buffer));
        if (kept_.size() > kKept) {
            stale_.push_back(std::move(kept_.front()));
            kept_.erase(kept_.begin());
        }
    }

    std::uint64_t allocated() const { return allocated_; }

private:
    // A frame prepared, one shown, one being let go.
    static constexpr std::size_t kKept = 3;
    std::atomic<std::uint64_t> allocated_ {0};
    std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> kept_, stale_;
};

// Never destroyed: frames are let go on any thread, at exit too.
PixelBuffers& pixelBuffers()
{
    static auto* buffers = new PixelBuffers;
    return *buffers;
}

PixelBuffers& maskBuffers()
{
    static auto* buffers = new PixelBuffers;
    return *buffers;
}

// Decodes into a buffer that `pooled` frames take from the kept ones.
std::optional<DecodedFrame> decode(std::span<const std::uint8_t> jpeg, std::string* error, bool pooled)
{
    thread_local Handle handle;
    auto fail = [&](const char* why) -> std::optional<DecodedFrame> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!handle.h)
        return fail("no decoder");
    if (jpeg.size() < 4 || jpeg.size() > 0x7FFFFFFF)
        return fail("not a JPEG image");
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    auto* data = const_cast<unsigned char*>(jpeg.data());
    const auto size = static_cast<unsigned long>(jpeg.size());
    if (tjDecompressHeader3(handle.h, data, size, &width, &height, &subsamp, &colorspace) != 0)
        return fail(tjGetErrorStr2(handle.h));
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide)
        return fail("frame size out of range");
    DecodedFrame frame;
    frame.width = width;
    frame.height = height;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (pooled)
        frame.bgrx = pixelBuffers().take(bytes);
    else
        frame.bgrx.resize(bytes);
    ++decodes;
    // Every row is written, a truncated frame's too, so a reused buffer shows nothing of its last frame.
    if (tjDecompress2(handle.h, data, size, frame.bgrx.data(), width, 0, height, TJPF_BGRX, TJFLAG_FASTDCT) != 0) {
        // A truncated frame decodes with a warning; anything worse is refused.
        if (tjGetErrorCode(handle.h) != TJERR_WARNING) {
            if (pooled)
                pixelBuffers().give(std::move(frame.bgrx));
            return fail(tjGetErrorStr2(handle.h));
        }
    }
    return frame;
}

// A decoded frame whose buffer goes back to the kept ones when the last
// holder lets it go, on whatever thread that is.
struct PooledFrame {
    DecodedFrame frame;
    ~PooledFrame() { pixelBuffers().give(std::move(frame.bgrx)); }
};

} // namespace

std::uint64_t jpegDecodes() { return decodes.load(); }
std::uint64_t framePixelBuffersMade() { return pixelBuffers().allocated(); }

std::optional<DecodedFrame> decodeJpeg(std::span<const std::uint8_t> jpeg, std::string* error)
{
    return decode(jpeg, error, false);
}

std::array<double, 256> histogramYData(const DecodedFrame& frame)
{
    std::array<std::uint32_t, 256> r {}, g {}, b {};
    const std::size_t pixels = frame.bgrx.size() / 4;
    const std::uint8_t* p = frame.bgrx.data();
    for (std::size_t i = 0; i < pixels; ++i, p += 4) {
        ++b[p[0]];
        ++g[p[1]];
        ++r[p[2]];
    }
    std::array<double, 256> y {};
    for (std::size_t i = 0; i < 256; ++i)
        y[i] = 0.01 * (0.299 * r[i] + 0.587 * g[i] + 0.114 * b[i]);
    return y;
}

namespace {

std::atomic<bool> highlightWanted {false};
std::atomic<bool> histogramOn {false};

// Luma 0.299 R + 0.587 G + 0.114 B of 248 or more, in whole numbers.
bool blownOut(const std::uint8_t* bgrx)
{
    return 299u * bgrx[2] + 587u * bgrx[1] + 114u * bgrx[0] >= 248000u;
}

} // namespace

void setHighlightMarksWanted(bool wanted) { highlightWanted = wanted; }
void setHistogramWanted(bool wanted) { histogramOn = wanted; }
bool histogramWanted() { return histogramOn; }

namespace {

std::mutex drawTargetMutex;
QRectF drawTarget;
double drawTargetRatio = 1;

// The first pixel whose centre lies at or after `edge`.
int firstCentreFrom(double edge) { return int(std::ceil(edge - 0.5)); }

} // namespace

void setFrameDrawTarget(const QRectF& target, double pixelRatio)
{
    std::lock_guard lock(drawTargetMutex);
    drawTarget = target;
    drawTargetRatio = pixelRatio;
}

void paintInRowBands(QPainter& p, int firstRow, int rows, double pixelRatio, const std::function<void()>& draw)
{
    // Band edges at whole device rows, so no row is drawn twice or left out.
    constexpr double wide = 1e6;
    for (int top = firstRow; top < firstRow + rows; top += kRowsPerBand) {
        const int bottom = std::min(top + kRowsPerBand, firstRow + rows);
        p.save();
        const QTransform world = p.worldTransform();
        p.resetTransform();
        p.setClipRect(QRectF(-wide, top / pixelRatio, 2 * wide, (bottom - top) / pixelRatio), Qt::IntersectClip);
        p.setWorldTransform(world);
        draw();
        p.restore();
    }
}

void paintViewInRowBands(QPainter& p, double viewHeight, double pixelRatio, const std::function<void()>& draw)
{
    paintInRowBands(p, 0, static_cast<int>(std::ceil(viewHeight * pixelRatio)), pixelRatio, draw);
}

std::shared_ptr<const ScaledFrame> scaleFrame(const QImage& image, const QRectF& target, double pixelRatio)
{
    const QPoint origin(firstCentreFrom(target.left()), firstCentreFrom(target.top()));
    const QSize size(firstCentreFrom(target.right()) - origin.x(), firstCentreFrom(target.bottom()) - origin.y());
    if (image.isNull() || size.isEmpty() || size.width() > 4 * kMaxFrameSide || size.height() > 4 * kMaxFrameSide)
        return nullptr;
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::black);
    {
        // The same transform and smoothing as the screen's own paint, moved
        // by whole pixels only, so the pixels come out as it would draw them.
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform, drawnSmoothed(target.width() / pixelRatio, image.width()));
        p.translate(-origin);
        p.drawImage(target, image);
    }
    out.setDevicePixelRatio(pixelRatio);
    auto scaled = std::make_shared<ScaledFrame>();
    scaled->target = target;
    scaled->pixelRatio = pixelRatio;
    scaled->origin = origin;
    scaled->image = std::make_shared<const QImage>(std::move(out));
    return scaled;
}

HighlightMarks highlightMarks(const DecodedFrame& frame) { return highlightMarks(frame, {}); }

HighlightMarks highlightMarks(const DecodedFrame& frame, QSize grid)
{
    HighlightMarks out;
    const int w = frame.width, h = frame.height;
    if (grid.isEmpty() || grid.width() >= w || grid.height() >= h)
        grid = QSize(w, h);
    out.frameWidth = grid.width();
    out.frameHeight = grid.height();
    if (w <= 0 || h <= 0 || frame.bgrx.size() < std::size_t(w) * std::size_t(h) * 4)
        return out;
    // The frame's pixel under each cell's centre, as a scale without smoothing samples it.
    const auto sampled = [](int cells, int pixels) {
        std::vector<int> at(static_cast<std::size_t>(cells));
        for (int i = 0; i < cells; ++i)
            at[std::size_t(i)] = std::min(pixels - 1, int((i + 0.5) * pixels / cells));
        return at;
    };
    const std::vector<int> columns = sampled(grid.width(), w), rows = sampled(grid.height(), h);
    const auto pixel = [&](int cx, int cy) {
        return frame.bgrx.data() + (std::size_t(rows[std::size_t(cy)]) * std::size_t(w) + std::size_t(columns[std::size_t(cx)])) * 4;
    };
    // First the rectangle that holds the marks, then the marks inside it only.
    int left = grid.width(), right = -1, top = grid.height(), bottom = -1;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (blownOut(pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    if (right < 0)
        return out;
    out.x = left;
    out.y = top;
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    // The mask's pixels come from the kept buffers and go back to them, so
    // the main thread, which lets the last mask go, frees nothing.
    auto buffer = std::make_unique<std::vector<std::uint8_t>>(
        maskBuffers().take(std::size_t(out.width) * std::size_t(out.height) * 4));
    auto* pixels = buffer->data();
    QImage mask(pixels, out.width, out.height, out.width * 4, QImage::Format_ARGB32_Premultiplied,
        [](void* p) {
            std::unique_ptr<std::vector<std::uint8_t>> kept(static_cast<std::vector<std::uint8_t>*>(p));
            maskBuffers().give(std::move(*kept));
        },
        buffer.release());
    const QRgb stripeA = qRgba(0xE0, 0x45, 0x2E, 0xFF), stripeB = qRgba(0xFF, 0xFF, 0xFF, 0xFF);
    // The stripes follow the frame's own pixels, whatever the grid.
    for (int y = 0; y < out.height; ++y) {
        auto* marks = reinterpret_cast<QRgb*>(mask.scanLine(y));
        const int sy = rows[std::size_t(top + y)];
        for (int x = 0; x < out.width; ++x) {
            const int sx = columns[std::size_t(left + x)];
            marks[x] = blownOut(pixel(left + x, top + y)) ? (((sx + sy) / 4) % 2 ? stripeA : stripeB) : 0u;
        }
    }
    out.mask = std::make_shared<const QImage>(std::move(mask));
    return out;
}

namespace {

// The last frame a thread prepared, with what was worked out for it so far.
struct LastFrame {
    std::vector<std::uint8_t> jpeg;
    std::shared_ptr<const DecodedFrame> pixels;
    ShownFrame shown;
    bool hasHistogram = false, hasHighlight = false;
    QSize highlightGrid;
};

std::shared_ptr<const QImage> imageOver(std::shared_ptr<const DecodedFrame> pixels)
{
    // The image owns the pixel buffer through the shared frame.
    QImage view(pixels->bgrx.data(), pixels->width, pixels->height, pixels->width * 4, QImage::Format_RGB32,
        [](void* p) { delete static_cast<std::shared_ptr<const DecodedFrame>*>(p); },
        new std::shared_ptr<const DecodedFrame>(pixels));
    return std::make_shared<const QImage>(std::move(view));
}

} // namespace

std::optional<ShownFrame> prepareFrame(std::span<const std::uint8_t> jpeg)
{
    thread_local LastFrame last;
    const bool repeat = last.pixels && std::ranges::equal(jpeg, last.jpeg);
    if (!repeat) {
        last = {};
        auto decoded = decode(jpeg, nullptr, true);
        if (!decoded)
            return std::nullopt;
        last.jpeg.assign(jpeg.begin(), jpeg.end());
        auto pooled = std::make_shared<PooledFrame>();
        pooled->frame = std::move(*decoded);
        last.pixels = std::shared_ptr<const DecodedFrame>(pooled, &pooled->frame);
        last.shown.image = imageOver(last.pixels);
    }
    // A repeat gets what a switch turned on since; what was worked out stays.
    ShownFrame& out = last.shown;
    if (!histogramOn) {
        out.histogram = {};
        last.hasHistogram = false;
    } else if (!last.hasHistogram) {
        out.histogram = histogramYData(*last.pixels);
        last.hasHistogram = true;
    }
    QRectF target;
    double ratio = 1;
    {
        std::lock_guard lock(drawTargetMutex);
        target = drawTarget;
        ratio = drawTargetRatio;
    }
    // Marks for a picture drawn smaller than the frame come at the size it is
    // painted, so the main thread draws them unscaled whatever the camera's size.
    const QSize markGrid = target.isEmpty() ? QSize() : target.size().toSize();
    if (!highlightWanted) {
        out.highlight = {};
        last.hasHighlight = false;
    } else if (!last.hasHighlight || last.highlightGrid != markGrid) {
        out.highlight = highlightMarks(*last.pixels, markGrid);
        last.hasHighlight = true;
        last.highlightGrid = markGrid;
    }
    if (target.isEmpty())
        out.scaled = nullptr;
    else if (!out.scaled || out.scaled->target != target || out.scaled->pixelRatio != ratio)
        out.scaled = scaleFrame(*out.image, target, ratio);
    return out;
}

} // namespace solvane::liveview
