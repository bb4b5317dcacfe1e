#include "app/model/liveview/frames/LiveViewImage.h"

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
    // A buffer of `size` bytes: the kept one of the least room that holds
    // them, so that what changes its size from frame to frame (the marks)
    // reuses a larger buffer instead of leaving the heap in pieces of every
    // size. Buffers let go beyond those kept are freed here, on the thread
    // that prepares frames.
    std::vector<std::uint8_t> take(std::size_t size)
    {
        std::vector<std::vector<std::uint8_t>> stale;
        std::vector<std::uint8_t> out;
        {
            std::lock_guard lock(mutex_);
            stale.swap(stale_);
            auto match = kept_.end();
            for (auto b = kept_.begin(); b != kept_.end(); ++b)
                if (b->capacity() >= size && (match == kept_.end() || b->capacity() < match->capacity()))
                    match = b;
            if (match != kept_.end()) {
                out = std::move(*match);
                kept_.erase(match);
            }
        }
        if (out.capacity() < size)
            ++allocated_;
        out.resize(size);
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

PixelBuffers& scaledBuffers()
{
    static auto* buffers = new PixelBuffers;
    return *buffers;
}

PixelBuffers& panelBuffers()
{
    static auto* buffers = new PixelBuffers;
    return *buffers;
}

// An image of 4-byte pixels over a buffer from `pool`, which gets it back
// when the image's last copy goes: the main thread, which lets go of most
// images, then frees and unmaps nothing.
QImage pooledImage(PixelBuffers& pool, int width, int height, QImage::Format format)
{
    auto buffer = std::make_unique<std::vector<std::uint8_t>>(pool.take(std::size_t(width) * std::size_t(height) * 4));
    auto* pixels = buffer->data();
    struct Return {
        PixelBuffers* pool;
        std::unique_ptr<std::vector<std::uint8_t>> buffer;
    };
    return QImage(pixels, width, height, width * 4, format,
        [](void* p) {
            std::unique_ptr<Return> back(static_cast<Return*>(p));
            back->pool->give(std::move(*back->buffer));
        },
        new Return {&pool, std::move(buffer)});
}

// The largest of 1/2, 1/4 and 1/8 that divides the frame's sides exactly and
// leaves at least `atLeast` pixels: the decoder then skips the detail that a
// smaller picture cannot show. An empty size asks for every pixel.
int reductionFor(int width, int height, QSize atLeast)
{
    if (atLeast.isEmpty())
        return 1;
    for (int r : {8, 4, 2})
        if (width % r == 0 && height % r == 0 && width / r >= atLeast.width() && height / r >= atLeast.height())
            return r;
    return 1;
}

// The width and height of a frame's JPEG bytes; false when they are not a
// JPEG image of a size that is taken.
bool frameSize(tjhandle h, std::span<const std::uint8_t> jpeg, int& width, int& height, std::string* error)
{
    auto fail = [&](const char* why) {
        if (error)
            *error = why;
        return false;
    };
    if (jpeg.size() < 4 || jpeg.size() > 0x7FFFFFFF)
        return fail("not a JPEG image");
    int subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(h, const_cast<unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()), &width,
            &height, &subsamp, &colorspace) != 0)
        return fail(tjGetErrorStr2(h));
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide)
        return fail("frame size out of range");
    return true;
}

tjhandle threadDecoder()
{
    thread_local Handle handle;
    return handle.h;
}

// Decodes into a buffer that `pooled` frames take from the kept ones, at
// 1/`reduction` of the frame's size (a divisor of both sides).
std::optional<DecodedFrame> decode(std::span<const std::uint8_t> jpeg, std::string* error, bool pooled, int reduction = 1)
{
    const tjhandle h = threadDecoder();
    auto fail = [&](const char* why) -> std::optional<DecodedFrame> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!h)
        return fail("no decoder");
    int fullWidth = 0, fullHeight = 0;
    if (!frameSize(h, jpeg, fullWidth, fullHeight, error))
        return std::nullopt;
    if (reduction < 1 || fullWidth % reduction != 0 || fullHeight % reduction != 0)
        reduction = 1;
    auto* data = const_cast<unsigned char*>(jpeg.data());
    const auto size = static_cast<unsigned long>(jpeg.size());
    const int width = fullWidth / reduction, height = fullHeight / reduction;
    DecodedFrame frame;
    frame.width = width;
    frame.height = height;
    frame.reduction = reduction;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (pooled)
        frame.bgrx = pixelBuffers().take(bytes);
    else
        frame.bgrx.resize(bytes);
    ++decodes;
    // Every row is written, a truncated frame's too, so a reused buffer shows nothing of its last frame.
    if (tjDecompress2(h, data, size, frame.bgrx.data(), width, 0, height, TJPF_BGRX, TJFLAG_FASTDCT) != 0) {
        // A truncated frame decodes with a warning; anything worse is refused.
        if (tjGetErrorCode(h) != TJERR_WARNING) {
            if (pooled)
                pixelBuffers().give(std::move(frame.bgrx));
            return fail(tjGetErrorStr2(h));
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
std::uint64_t framePixelBuffersMade()
{
    return pixelBuffers().allocated() + maskBuffers().allocated() + scaledBuffers().allocated()
        + panelBuffers().allocated();
}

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
QSizeF panelTarget;
double panelTargetRatio = 1;
PanelPainter panelPainter;

// The first pixel whose centre lies at or after `edge`.
int firstCentreFrom(double edge) { return int(std::ceil(edge - 0.5)); }

} // namespace

void setFrameDrawTarget(const QRectF& target, double pixelRatio)
{
    std::lock_guard lock(drawTargetMutex);
    drawTarget = target;
    drawTargetRatio = pixelRatio;
}

void setHistogramDrawTarget(QSizeF size, double pixelRatio, PanelPainter painter)
{
    std::lock_guard lock(drawTargetMutex);
    panelTarget = size;
    panelTargetRatio = pixelRatio;
    panelPainter = std::move(painter);
}

std::shared_ptr<const DrawnPanel> drawPanel(QSizeF size, double pixelRatio, const std::array<double, 256>& levels,
    const PanelPainter& painter)
{
    const int width = int(std::ceil(size.width() * pixelRatio)), height = int(std::ceil(size.height() * pixelRatio));
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide)
        return nullptr;
    QImage image = pooledImage(panelBuffers(), width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(pixelRatio);
    {
        QPainter p(&image);
        painter(p, size, levels);
    }
    auto panel = std::make_shared<DrawnPanel>();
    panel->size = size;
    panel->pixelRatio = pixelRatio;
    panel->levels = levels;
    panel->image = std::make_shared<const QImage>(std::move(image));
    return panel;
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
    QImage out = pooledImage(scaledBuffers(), size.width(), size.height(), QImage::Format_RGB32);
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

namespace {

// The frame's pixel under the centre of each of `cells` cells over `pixels`,
// as a scale without smoothing samples it.
std::vector<int> cellCentres(int cells, int pixels)
{
    std::vector<int> at(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i)
        at[std::size_t(i)] = std::min(pixels - 1, int((i + 0.5) * pixels / cells));
    return at;
}

// Every `step`th cell of each `step`th row counts towards the histogram.
int histogramStep(std::size_t cells)
{
    int step = 1;
    while (cells / (std::size_t(step) * std::size_t(step)) > std::size_t(kHistogramSamples))
        ++step;
    return step;
}

struct LevelCounts {
    std::array<std::uint32_t, 256> r {}, g {}, b {};
    std::size_t counted = 0;
    void add(const std::uint8_t* bgrx)
    {
        ++b[bgrx[0]];
        ++g[bgrx[1]];
        ++r[bgrx[2]];
        ++counted;
    }
    // Scaled to `pixels`, the camera frame's count.
    std::array<double, 256> yData(double pixels) const
    {
        std::array<double, 256> y {};
        if (counted == 0)
            return y;
        const double scale = 0.01 * pixels / double(counted);
        for (std::size_t i = 0; i < 256; ++i)
            y[i] = scale * (0.299 * r[i] + 0.587 * g[i] + 0.114 * b[i]);
        return y;
    }
};

double cameraPixels(const DecodedFrame& frame)
{
    return double(frame.width) * frame.height * frame.reduction * frame.reduction;
}

bool wholeFrame(const DecodedFrame& frame)
{
    return frame.width > 0 && frame.height > 0
        && frame.bgrx.size() >= std::size_t(frame.width) * std::size_t(frame.height) * 4;
}

// The histogram and the highlight marks of a frame in one pass over its
// pixels, each only when asked for.
struct Survey {
    std::array<double, 256> histogram {};
    HighlightMarks highlight;
};

Survey surveyFrame(const DecodedFrame& frame, QSize markGrid, bool histogram, bool highlight)
{
    Survey out;
    const int w = frame.width, h = frame.height;
    if (!histogram && !highlight)
        return out;
    if (markGrid.isEmpty() || markGrid.width() >= w || markGrid.height() >= h)
        markGrid = QSize(w, h);
    out.highlight.frameWidth = markGrid.width();
    out.highlight.frameHeight = markGrid.height();
    if (!wholeFrame(frame))
        return out;
    // Without marks the histogram walks the frame's own pixels.
    const QSize grid = highlight ? markGrid : QSize(w, h);
    const std::vector<int> columns = cellCentres(grid.width(), w), rows = cellCentres(grid.height(), h);
    const auto pixel = [&](int cx, int cy) {
        return frame.bgrx.data() + (std::size_t(rows[std::size_t(cy)]) * std::size_t(w) + std::size_t(columns[std::size_t(cx)])) * 4;
    };
    const int step = histogramStep(std::size_t(grid.width()) * std::size_t(grid.height()));
    // A sample that starts half a step in stays centred on the frame.
    const int first = step / 2;
    LevelCounts counts;
    int left = grid.width(), right = -1, top = grid.height(), bottom = -1;
    for (int y = 0; y < grid.height(); ++y) {
        if (histogram && y % step == first)
            for (int x = first; x < grid.width(); x += step)
                counts.add(pixel(x, y));
        if (!highlight)
            continue;
        for (int x = 0; x < grid.width(); ++x)
            if (blownOut(pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    if (histogram)
        out.histogram = counts.yData(cameraPixels(frame));
    if (right < 0)
        return out;
    HighlightMarks& m = out.highlight;
    m.x = left;
    m.y = top;
    m.width = right - left + 1;
    m.height = bottom - top + 1;
    QImage mask = pooledImage(maskBuffers(), m.width, m.height, QImage::Format_ARGB32_Premultiplied);
    const QRgb stripeA = qRgba(0xE0, 0x45, 0x2E, 0xFF), stripeB = qRgba(0xFF, 0xFF, 0xFF, 0xFF);
    // The stripes follow the camera frame's own pixels, whatever the grid
    // and whatever the scale the frame was decoded at.
    const int r = frame.reduction;
    for (int y = 0; y < m.height; ++y) {
        auto* marks = reinterpret_cast<QRgb*>(mask.scanLine(y));
        const int sy = rows[std::size_t(top + y)] * r;
        for (int x = 0; x < m.width; ++x) {
            const int sx = columns[std::size_t(left + x)] * r;
            marks[x] = blownOut(pixel(left + x, top + y)) ? (((sx + sy) / 4) % 2 ? stripeA : stripeB) : 0u;
        }
    }
    m.mask = std::make_shared<const QImage>(std::move(mask));
    return out;
}

} // namespace

std::array<double, 256> sampledHistogramYData(const DecodedFrame& frame)
{
    return surveyFrame(frame, {}, true, false).histogram;
}

HighlightMarks highlightMarks(const DecodedFrame& frame) { return highlightMarks(frame, {}); }

HighlightMarks highlightMarks(const DecodedFrame& frame, QSize grid)
{
    return surveyFrame(frame, grid, false, true).highlight;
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

// The panel for `levels` at the panel target, `kept` when it is that one
// already; null without a target.
std::shared_ptr<const DrawnPanel> panelAtTarget(std::shared_ptr<const DrawnPanel> kept, const std::array<double, 256>& levels)
{
    QSizeF size;
    double ratio = 1;
    PanelPainter painter;
    {
        std::lock_guard lock(drawTargetMutex);
        size = panelTarget;
        ratio = panelTargetRatio;
        painter = panelPainter;
    }
    if (size.isEmpty() || !painter)
        return nullptr;
    if (kept && kept->size == size && kept->pixelRatio == ratio && kept->levels == levels)
        return kept;
    return drawPanel(size, ratio, levels, painter);
}

} // namespace

std::optional<ShownFrame> prepareFrame(std::span<const std::uint8_t> jpeg)
{
    thread_local LastFrame last;
    QRectF target;
    double ratio = 1;
    {
        std::lock_guard lock(drawTargetMutex);
        target = drawTarget;
        ratio = drawTargetRatio;
    }
    // A picture drawn smaller than the frame is decoded at the smallest scale
    // that still has a pixel for each of the target's.
    const QSize drawn = target.isEmpty() ? QSize() : QSize(int(std::ceil(target.width())), int(std::ceil(target.height())));
    bool repeat = last.pixels && std::ranges::equal(jpeg, last.jpeg);
    // A repeat decoded for a smaller picture than is drawn now is decoded again.
    if (repeat) {
        const DecodedFrame& kept = *last.pixels;
        repeat = reductionFor(kept.width * kept.reduction, kept.height * kept.reduction, drawn) >= kept.reduction;
    }
    if (!repeat) {
        last = {};
        int width = 0, height = 0;
        const tjhandle h = threadDecoder();
        if (!h || !frameSize(h, jpeg, width, height, nullptr))
            return std::nullopt;
        auto decoded = decode(jpeg, nullptr, true, reductionFor(width, height, drawn));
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
    // Marks for a picture drawn smaller than the frame come at the size it is
    // painted, so the main thread draws them unscaled whatever the camera's size.
    const QSize markGrid = target.isEmpty() ? QSize() : target.size().toSize();
    const bool histogram = histogramOn, highlight = highlightWanted;
    const bool needHistogram = histogram && !last.hasHistogram;
    const bool needHighlight = highlight && (!last.hasHighlight || last.highlightGrid != markGrid);
    if (needHistogram || needHighlight) {
        Survey found = surveyFrame(*last.pixels, markGrid, needHistogram, needHighlight);
        if (needHistogram)
            out.histogram = found.histogram;
        if (needHighlight)
            out.highlight = std::move(found.highlight);
    }
    if (!histogram)
        out.histogram = {};
    out.histogramPanel = histogram ? panelAtTarget(std::move(out.histogramPanel), out.histogram) : nullptr;
    if (!highlight)
        out.highlight = {};
    last.hasHistogram = histogram;
    last.hasHighlight = highlight;
    last.highlightGrid = markGrid;
    if (target.isEmpty())
        out.scaled = nullptr;
    else if (!out.scaled || out.scaled->target != target || out.scaled->pixelRatio != ratio)
        out.scaled = scaleFrame(*out.image, target, ratio);
    return out;
}

} // namespace solvane::liveview
