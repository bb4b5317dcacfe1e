#include "app/model/liveview/frames/LiveViewImage.h"

#include <algorithm>
#include <atomic>

#include <turbojpeg.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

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

// Pixel buffers (and bytes) of frames no longer shown, kept for the next frames. A frame
// of millions of pixels freed and allocated anew would cost the thread that
// drops it last (the main thread, after painting it) the unmapping, and the
// decoding thread the page faults.
class PixelBuffers {
public:
    // Keeps `kept` buffers, those of the frames in flight at once: for
    // pixels a frame prepared, one shown, one being let go.
    explicit PixelBuffers(std::size_t kept = 3) : kept_count_(kept) {}
    // A buffer of `size` bytes (of `room` when made): the kept one of the least room that holds
    // them, so that what changes its size from frame to frame (the marks)
    // reuses a larger buffer instead of leaving the heap in pieces of every
    // size. A size larger than any before gets the whole set of buffers
    // that frames in flight hold at once, its pages written: the process
    // holds then what it holds frame after frame, whenever the frames' pace
    // first lets the set be in use together. Buffers let go beyond those
    // kept are freed here, on the thread that prepares frames.
    std::vector<std::uint8_t> take(std::size_t size, std::size_t room = 0)
    {
        room = std::max(room, size);
        std::vector<std::vector<std::uint8_t>> stale;
        std::vector<std::uint8_t> out;
        std::size_t make = 0;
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
            } else if (size > setRoom_) {
                make = kept_count_;
                setRoom_ = room;
            } else {
                make = 1;
            }
        }
        if (make > 0) {
            allocated_ += make;
            std::vector<std::vector<std::uint8_t>> spare(make - 1);
            for (auto& b : spare)
                b.resize(room);
            out.resize(room);
            std::lock_guard lock(mutex_);
            for (auto& b : spare)
                keep(std::move(b));
            stale.insert(stale.end(), std::make_move_iterator(stale_.begin()), std::make_move_iterator(stale_.end()));
            stale_.clear();
        }
        out.resize(size);
        return out;
    }
    // Any thread; frees nothing.
    void give(std::vector<std::uint8_t>&& buffer)
    {
        std::lock_guard lock(mutex_);
        keep(std::move(buffer));
    }

    std::uint64_t allocated() const { return allocated_; }

    void forget()
    {
        std::vector<std::vector<std::uint8_t>> kept, stale;
        std::lock_guard lock(mutex_);
        kept.swap(kept_);
        stale.swap(stale_);
        setRoom_ = 0;
    }

private:
    const std::size_t kept_count_;
    // Under the lock; beyond those kept the one of the least room goes.
    void keep(std::vector<std::uint8_t>&& buffer)
    {
        kept_.push_back(std::move(buffer));
        if (kept_.size() > kept_count_) {
            auto least = std::min_element(kept_.begin(), kept_.end(),
                [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
            stale_.push_back(std::move(*least));
            kept_.erase(least);
        }
    }
    std::atomic<std::uint64_t> allocated_ {0};
    std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> kept_, stale_;
    // The size the last set was made for.
    std::size_t setRoom_ = 0;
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

// The frames' bytes the bridge hands on: one being handed on, two being
// prepared, the one shown and the one it replaces.
PixelBuffers& byteBuffers()
{
    static auto* buffers = new PixelBuffers(5);
    return *buffers;
}

// An image of 4-byte pixels over a buffer from `pool`, which gets it back
// when the image's last copy goes: the main thread, which lets go of most
// images, then frees and unmaps nothing. The buffer holds at least `room` bytes.
QImage pooledImage(PixelBuffers& pool, int width, int height, QImage::Format format, std::size_t room = 0)
{
    auto buffer = std::make_unique<std::vector<std::uint8_t>>(
        pool.take(std::max(room, std::size_t(width) * std::size_t(height) * 4)));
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

// Decodes into a buffer that `pooled` frames take from the kept ones.
std::optional<DecodedFrame> decode(std::span<const std::uint8_t> jpeg, std::string* error, bool pooled)
{
    const tjhandle h = threadDecoder();
    auto fail = [&](const char* why) -> std::optional<DecodedFrame> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!h)
        return fail("no decoder");
    int width = 0, height = 0;
    if (!frameSize(h, jpeg, width, height, error))
        return std::nullopt;
    auto* data = const_cast<unsigned char*>(jpeg.data());
    const auto size = static_cast<unsigned long>(jpeg.size());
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

void keepFrameBytes(std::vector<std::uint8_t>& into, std::span<const std::uint8_t> bytes)
{
    // A kept faulty frame's room past the bound goes with the next picture.
    const bool oversized = into.capacity() > 2 * kPooledFrameBytes && bytes.size() <= kPooledFrameBytes;
    if (into.capacity() < bytes.size() || oversized) {
        std::vector<std::uint8_t>().swap(into);
        into.reserve(bytes.size() > kPooledFrameBytes ? bytes.size() : 2 * bytes.size());
    }
    into.assign(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> takeFrameBytes(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return {};
    // Far past any live-view picture: a camera's faulty frame is not worth
    // a set of ten times its size kept for the rest of the process.
    if (bytes.size() > kPooledFrameBytes)
        return {bytes.begin(), bytes.end()};
    // Room for twice the bytes, as the kept frame bytes: a later picture a little larger fits.
    auto buffer = byteBuffers().take(bytes.size(), 2 * bytes.size());
    std::ranges::copy(bytes, buffer.begin());
    return buffer;
}

void giveBackFrameBytes(std::vector<std::uint8_t>&& buffer)
{
    if (buffer.capacity() > 0 && buffer.size() <= kPooledFrameBytes && buffer.capacity() <= 2 * kPooledFrameBytes)
        byteBuffers().give(std::move(buffer));
}

std::uint64_t frameByteBuffersMade() { return byteBuffers().allocated(); }

std::uint64_t framePixelBuffersMade()
{
    return pixelBuffers().allocated() + maskBuffers().allocated() + scaledBuffers().allocated()
        + panelBuffers().allocated();
}

void forgetKeptFrameBuffers()
{
    for (PixelBuffers* pool : {&pixelBuffers(), &maskBuffers(), &scaledBuffers(), &panelBuffers(), &byteBuffers()})
        pool->forget();
}

std::optional<DecodedFrame> decodeJpeg(std::span<const std::uint8_t> jpeg, std::string* error)
{
    return decode(jpeg, error, false);
}

std::array<double, 256> histogramYData(const DecodedFrame& frame)
{
    // Four sets of counts taken in turn, so that runs of one level do not
    // wait on the same counter.
    std::array<std::array<std::uint32_t, 256>, 4> r {}, g {}, b {};
    const std::size_t pixels = std::min(frame.bgrx.size() / 4, std::size_t(frame.width) * std::size_t(frame.height));
    const std::uint8_t* p = frame.bgrx.data();
    std::size_t i = 0;
    for (; i + 4 <= pixels; i += 4, p += 16)
        for (std::size_t k = 0; k < 4; ++k) {
            ++b[k][p[4 * k]];
            ++g[k][p[4 * k + 1]];
            ++r[k][p[4 * k + 2]];
        }
    for (; i < pixels; ++i, p += 4) {
        ++b[0][p[0]];
        ++g[0][p[1]];
        ++r[0][p[2]];
    }
    std::array<double, 256> y {};
    for (std::size_t level = 0; level < 256; ++level) {
        const auto sum = [level](const std::array<std::array<std::uint32_t, 256>, 4>& c) {
            return double(c[0][level] + c[1][level] + c[2][level] + c[3][level]);
        };
        y[level] = 0.1 * (0.299 * (0.1 * sum(r)) + 0.587 * (0.1 * sum(g)) + 0.114 * (0.1 * sum(b)));
    }
    return y;
}

namespace {

std::atomic<bool> panelShown {false};

} // namespace

void setHistogramPanelShown(bool shown) { panelShown = shown; }
bool histogramPanelShown() { return panelShown; }

namespace {

std::mutex drawTargetMutex;
QRectF drawTarget;
double drawTargetRatio = 1;
QSizeF panelTarget;
double panelTargetRatio = 1;
PanelPainter panelPainter;
HighlightMarker highlightMarker;

// The first pixel whose centre lies at or after `edge`.
int firstCentreFrom(double edge) { return int(std::ceil(edge - 0.5)); }

} // namespace

void setFrameDrawTarget(const QRectF& target, double pixelRatio)
{
    std::lock_guard lock(drawTargetMutex);
    drawTarget = target;
    drawTargetRatio = pixelRatio;
}

void setHighlightMarker(HighlightMarker marker)
{
    std::lock_guard lock(drawTargetMutex);
    highlightMarker = std::move(marker);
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

// The last frame a thread prepared, with what was worked out for it so far.
struct LastFrame {
    std::vector<std::uint8_t> jpeg;
    std::shared_ptr<const DecodedFrame> pixels;
    ShownFrame shown;
    bool hasHighlight = false;
};

// Counts a frame's levels on a thread of its own while the thread that
// prepares frames makes the marks of the same pixels. The thread is made once,
// for the first frame that wants it, not per frame: making and joining one
// costs each frame, and one that cannot be made would end the frame thread.
class LevelCounter {
public:
    LevelCounter() = default;
    LevelCounter(const LevelCounter&) = delete;
    LevelCounter& operator=(const LevelCounter&) = delete;
    ~LevelCounter()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    // Starts counting `pixels`' levels; false when no thread can be made,
    // and the caller counts them itself.
    bool start(std::shared_ptr<const DecodedFrame> pixels)
    {
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                return false;
            }
        }
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return !pixels_; });
        pixels_ = std::move(pixels);
        counted_ = false;
        lock.unlock();
        cv_.notify_all();
        return true;
    }
    // Waits for the levels of the frame started last.
    std::array<double, 256> levels()
    {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return counted_; });
        return levels_;
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            cv_.wait(lock, [&] { return stop_ || (pixels_ && !counted_); });
            if (!pixels_ || counted_)
                return;
            const auto pixels = pixels_;
            lock.unlock();
            const auto levels = histogramYData(*pixels);
            lock.lock();
            levels_ = levels;
            counted_ = true;
            pixels_ = nullptr;
            cv_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::shared_ptr<const DecodedFrame> pixels_;
    std::array<double, 256> levels_ {};
    bool counted_ = true, stop_ = false;
    std::thread thread_;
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
    HighlightMarker marker;
    {
        std::lock_guard lock(drawTargetMutex);
        target = drawTarget;
        ratio = drawTargetRatio;
        marker = highlightMarker;
    }
    const bool highlight = bool(marker);
    // Every frame is decoded whole: its histogram, and its marks, take every pixel.
    const bool repeat = last.pixels && std::ranges::equal(jpeg, last.jpeg);
    if (!repeat) {
        // The bytes' buffer stays: a new one per frame, of another size each
        // time, leaves the heap in pieces.
        auto bytes = std::move(last.jpeg);
        last = {};
        last.jpeg = std::move(bytes);
        auto decoded = decode(jpeg, nullptr, true);
        if (!decoded)
            return std::nullopt;
        keepFrameBytes(last.jpeg, jpeg);
        auto pooled = std::make_shared<PooledFrame>();
        pooled->frame = std::move(*decoded);
        last.pixels = std::shared_ptr<const DecodedFrame>(pooled, &pooled->frame);
        last.shown.image = imageOver(last.pixels);
    }
    // A repeat gets what a switch turned on since; what was worked out stays.
    ShownFrame& out = last.shown;
    const bool count = !repeat, mark = highlight && !last.hasHighlight;
    // Both read the same pixels: the levels are counted beside the marks' making.
    thread_local LevelCounter beside;
    const bool countedBeside = count && mark && beside.start(last.pixels);
    if (count && !countedBeside)
        out.histogram = histogramYData(*last.pixels);
    if (mark)
        out.highlight = marker(*out.image);
    if (countedBeside)
        out.histogram = beside.levels();
    out.histogramPanel = panelShown ? panelAtTarget(std::move(out.histogramPanel), out.histogram) : nullptr;
    if (!highlight)
        out.highlight = {};
    out.highlightMade = highlight;
    last.hasHighlight = highlight;
    if (target.isEmpty())
        out.scaled = nullptr;
    else if (!out.scaled || out.scaled->target != target || out.scaled->pixelRatio != ratio)
        out.scaled = scaleFrame(*out.image, target, ratio);
    return out;
}

QImage marksImage(QSize size, QSize room)
{
    if (size.isEmpty() || size.width() > kMaxFrameSide || size.height() > kMaxFrameSide)
        return {};
    const bool roomTaken = !room.isEmpty() && room.width() <= kMaxFrameSide && room.height() <= kMaxFrameSide;
    return pooledImage(maskBuffers(), size.width(), size.height(), QImage::Format_ARGB32_Premultiplied,
        roomTaken ? std::size_t(room.width()) * std::size_t(room.height()) * 4 : 0);
}

std::shared_ptr<const QImage> frameImage(DecodedFrame frame)
{
    return imageOver(std::make_shared<const DecodedFrame>(std::move(frame)));
}

} // namespace solvane::liveview
