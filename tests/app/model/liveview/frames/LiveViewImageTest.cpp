#include "app/model/liveview/frames/LiveViewImage.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <array>
#include <atomic>
#include <thread>

#include <dlfcn.h>
#include <pthread.h>

#include "../../../liveview/window/TestJpeg.h"
#include <gtest/gtest.h>

using namespace solvane::liveview;

namespace {

std::atomic<std::uint64_t> threadsStarted {0};

} // namespace

// Every thread the process starts, std::thread's and std::async's among them,
// is counted on its way to the C library's.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
    void* argument) noexcept
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    threadsStarted.fetch_add(1);
    return next(thread, attributes, start, argument);
}

namespace {

// A small frame: the left half black, the right half one grey level.
std::vector<std::uint8_t> jpegOf(int w, int h, std::uint8_t grey)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[static_cast<std::size_t>((y * w + x) * 3 + c)] = x < w / 2 ? 0 : grey;
    return encodeJpeg(rgb, w, h, TJSAMP_444, 100);
}

// A marker that keeps the size of the frame it was given and gives a mask
// of a quarter of it, so prepared frames tell whether they were marked.
struct SizeMarker {
    std::shared_ptr<QSize> seen = std::make_shared<QSize>();
    HighlightMarker marker() const
    {
        return [seen = seen](const QImage& f) {
            *seen = f.size();
            HighlightMarks m;
            m.mask = std::make_shared<const QImage>(marksImage(f.size() / 2));
            m.width = f.width() / 2;
            m.height = f.height() / 2;
            m.frameWidth = f.width();
            m.frameHeight = f.height();
            return m;
        };
    }
};

// The pools of buffers are the process's: a count of what frames make starts
// as before the first frame, whatever was prepared before (bad bytes let go
// of this thread's last frame, which holds its buffers).
void startFromNoKeptBuffers()
{
    EXPECT_FALSE(prepareFrame(std::vector<std::uint8_t>(64, 0x55)));
    forgetKeptFrameBuffers();
}

} // namespace

TEST(LiveViewImage, DecodesAndCountsLevels)
{
    // 100 x 100 pixels of black, and of pure red.
    DecodedFrame black;
    black.width = black.height = 100;
    black.bgrx.assign(100 * 100 * 4, 0);
    DecodedFrame red = black;
    for (std::size_t i = 2; i < red.bgrx.size(); i += 4)
        red.bgrx[i] = 255;
    EXPECT_DOUBLE_EQ(histogramYData(black)[0], 100);
    EXPECT_DOUBLE_EQ(histogramYData(red)[255], 29.9);
    EXPECT_DOUBLE_EQ(histogramYData(red)[0], 70.1);

    const auto jpeg = jpegOf(16, 8, 200);
    const auto frame = decodeJpeg(jpeg);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 16);
    EXPECT_EQ(frame->height, 8);
    const auto y = histogramYData(*frame);
    // 64 black pixels in every channel: 0.01 * (0.299 + 0.587 + 0.114) * 64.
    EXPECT_NEAR(y[0], 0.64, 1e-9);
    double total = 0;
    for (double v : y)
        total += v;
    EXPECT_NEAR(total, 1.28, 1e-9); // every pixel counted once per channel
    EXPECT_NEAR(y[199] + y[200] + y[201], 0.64, 1e-9);
}

TEST(LiveViewImage, RefusesBadBytes)
{
    std::string why;
    const std::vector<std::uint8_t> junk {0xFF, 0xD8, 0x00, 0x01, 0x02};
    EXPECT_FALSE(decodeJpeg(junk, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(decodeJpeg({}));
    auto jpeg = jpegOf(64, 64, 10);
    jpeg.resize(jpeg.size() - 2); // without its end marker a frame still shows what arrived
    EXPECT_TRUE(decodeJpeg(jpeg));
    jpeg.resize(40); // cut inside the headers
    EXPECT_FALSE(decodeJpeg(jpeg));
    const DecodedFrame empty;
    for (double v : histogramYData(empty))
        EXPECT_EQ(v, 0);
}

TEST(LiveViewImage, RowBandsPaintWhatOnePaintDoes)
{
    QImage picture(97, 61, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 37) & 255, (y * 53) & 255, ((x + y) % 2) * 255));
    // A smoothed enlargement and a translucent fill, which a row drawn twice
    // or left out would show; at two pixel ratios, from a row inside.
    for (double ratio : {1.0, 2.0}) {
        QImage once(int(300 * ratio), int(200 * ratio), QImage::Format_RGB32), banded = once;
        for (QImage* out : {&once, &banded}) {
            out->fill(Qt::darkGreen);
            out->setDevicePixelRatio(ratio);
        }
        const auto draw = [&](QPainter& p) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(10.5, 7.25, 271.3, 180.6), picture);
            p.fillRect(QRectF(3, 2.5, 290, 190), QColor(0, 0, 0, 77));
        };
        const int first = int(5 * ratio), rows = int(190 * ratio);
        {
            QPainter p(&once);
            p.setClipRect(QRectF(0, first / ratio, 300, rows / ratio));
            draw(p);
        }
        {
            QPainter p(&banded);
            paintInRowBands(p, first, rows, ratio, [&] { draw(p); });
        }
        EXPECT_EQ(banded, once) << ratio;
        EXPECT_EQ(banded.pixel(150, first - 1), QColor(Qt::darkGreen).rgb()) << "above the bands";
    }
}

TEST(LiveViewImage, ARepeatedFrameIsNotDecodedAgain)
{
    const SizeMarker marker;
    setHistogramPanelShown(false);
    setHighlightMarker(nullptr);
    setFrameDrawTarget({}, 1);
    const auto a = jpegOf(32, 16, 255), b = jpegOf(32, 16, 90);
    // Bad bytes first: whatever this thread prepared before leaves nothing to repeat.
    const std::vector<std::uint8_t> junk(64, 0x55);
    EXPECT_FALSE(prepareFrame(junk));
    const auto decodes = jpegDecodes();
    const auto first = prepareFrame(a);
    ASSERT_TRUE(first && first->image);
    EXPECT_EQ(jpegDecodes(), decodes + 1);
    // Hidden histogram panel: the histogram all the same, but no panel.
    EXPECT_NEAR(first->histogram[255] + first->histogram[254], 0.01 * 256, 1e-9);
    EXPECT_FALSE(first->histogramPanel);
    // The same bytes again: the same picture, nothing decoded; what was
    // switched on since is worked out from the picture kept.
    setHistogramPanelShown(true);
    setHighlightMarker(marker.marker());
    setFrameDrawTarget(QRectF(0, 0, 64, 32), 1);
    const auto again = prepareFrame(a);
    ASSERT_TRUE(again);
    EXPECT_EQ(jpegDecodes(), decodes + 1);
    EXPECT_EQ(again->image, first->image);
    EXPECT_NEAR(again->histogram[255] + again->histogram[254], 0.01 * 256, 1e-9);
    EXPECT_TRUE(again->highlight.mask);
    ASSERT_TRUE(again->scaled);
    EXPECT_EQ(again->scaled->image->width(), 64);
    // Switched off again, a repeat carries none of it.
    setHistogramPanelShown(false);
    setHighlightMarker(nullptr);
    setFrameDrawTarget({}, 1);
    const auto bare = prepareFrame(a);
    EXPECT_EQ(jpegDecodes(), decodes + 1);
    EXPECT_FALSE(bare->highlight.mask);
    EXPECT_FALSE(bare->scaled);
    EXPECT_EQ(bare->histogram, first->histogram);
    // New bytes are decoded, and so are the old ones once another frame came between.
    const auto other = prepareFrame(b);
    ASSERT_TRUE(other);
    EXPECT_NE(other->image, first->image);
    EXPECT_EQ(jpegDecodes(), decodes + 2);
    EXPECT_TRUE(prepareFrame(a));
    EXPECT_EQ(jpegDecodes(), decodes + 3);
    // Bad bytes are refused every time, and leave no picture to repeat.
    EXPECT_FALSE(prepareFrame(junk));
    EXPECT_FALSE(prepareFrame(junk));
    EXPECT_TRUE(prepareFrame(a));
    EXPECT_EQ(jpegDecodes(), decodes + 4);
}

TEST(LiveViewImage, FramesOfOneSizeReuseAFewPixelBuffers)
{
    // The picture, the picture drawn ahead and the marks, each from buffers kept.
    setFrameDrawTarget(QRectF(0, 0, 500, 375), 1);
    const SizeMarker marker;
    setHighlightMarker(marker.marker());
    // As on screen: one frame shown while the next is prepared, and let go
    // on the thread that showed it.
    // The first frame has a buffer made for each.
    startFromNoKeptBuffers();
    const auto fresh = framePixelBuffersMade();
    std::optional<ShownFrame> shown = prepareFrame(jpegOf(656, 496, 250));
    ASSERT_TRUE(shown && shown->scaled && shown->highlight.mask);
    // The whole set of each at once, so that the frames after make none
    // whenever they come to be held together.
    const auto made = framePixelBuffersMade();
    EXPECT_EQ(made - fresh, 3 * 3u);
    for (int i = 0; i < 12; ++i) {
        auto next = prepareFrame(jpegOf(656, 496, static_cast<std::uint8_t>(250 + i % 6)));
        ASSERT_TRUE(next && next->scaled && next->highlight.mask);
        std::thread([old = std::move(shown)] {}).join();
        shown = std::move(next);
    }
    EXPECT_EQ(framePixelBuffersMade() - made, 0u);
    setHighlightMarker(nullptr);
    setFrameDrawTarget({}, 1);
    // A smaller size takes a buffer let go; a larger one gets a set of its own.
    const auto before = framePixelBuffersMade();
    EXPECT_TRUE(prepareFrame(jpegOf(320, 240, 10)));
    EXPECT_EQ(framePixelBuffersMade(), before);
    EXPECT_TRUE(prepareFrame(jpegOf(800, 608, 10)));
    EXPECT_EQ(framePixelBuffersMade(), before + 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(prepareFrame(jpegOf(800, 608, static_cast<std::uint8_t>(20 + i))));
    EXPECT_EQ(framePixelBuffersMade(), before + 3);
}

// The blown-out patch changes its size from frame to frame, and so do its
// marks: a smaller mask takes the buffer a larger one let go, so that frames
// of marks of every size make no new buffer (nor leave the heap in pieces).
TEST(LiveViewImage, MarksOfEverySmallerSizeTakeABufferLetGo)
{
    startFromNoKeptBuffers();
    ASSERT_FALSE(marksImage(QSize(90, 45)).isNull());
    const auto made = framePixelBuffersMade();
    for (int side = 89; side >= 40; --side) {
        const QImage marks = marksImage(QSize(side, side / 2));
        ASSERT_EQ(marks.size(), QSize(side, side / 2));
        EXPECT_EQ(marks.format(), QImage::Format_ARGB32_Premultiplied) << side;
    }
    EXPECT_EQ(framePixelBuffersMade() - made, 0u);
    EXPECT_TRUE(marksImage(QSize(0, 5)).isNull());
}

// Marks that grow from frame to frame take room for the whole frame, so a
// larger patch of one frame's size still takes a buffer let go, and only the
// first marks make any.
TEST(LiveViewImage, GrowingMarksOfOneFrameSizeTakeABufferLetGo)
{
    startFromNoKeptBuffers();
    const QSize frame(1012, 506);
    QImage held = marksImage(QSize(70, 35), frame);
    const auto made = framePixelBuffersMade();
    for (int side = 100; side <= 1000; side += 30) {
        QImage marks = marksImage(QSize(side, side / 2), frame);
        ASSERT_EQ(marks.size(), QSize(side, side / 2));
        held = std::move(marks); // one held on screen while the next is made
    }
    EXPECT_EQ(framePixelBuffersMade() - made, 0u);
}

namespace {

// A grey frame with a blown-out block whose edges lie on the decoder's 16
// pixel blocks, so a reduced decode keeps them where they are.
std::vector<std::uint8_t> blockFrame(int w, int h, QRect blown)
{
    std::vector<std::uint8_t> rgb(std::size_t(w) * std::size_t(h) * 3, 70);
    for (int y = blown.top(); y <= blown.bottom(); ++y)
        for (int x = blown.left(); x <= blown.right(); ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + std::size_t(c)] = 255;
    return encodeJpeg(rgb, w, h, TJSAMP_444, 95);
}

} // namespace

// Every frame is decoded whole, for a picture drawn smaller too, and with
// neither the histogram panel nor the marks wanted; a repeat drawn at
// another size is not decoded again.
TEST(LiveViewImage, EveryFrameIsDecodedWholeWhateverIsDrawn)
{
    const QRect blown(512, 256, 256, 128);
    const auto jpeg = blockFrame(2048, 1024, blown);
    const auto full = decodeJpeg(jpeg);
    ASSERT_TRUE(full);
    const SizeMarker marker;
    const QRectF target(10, 20, 600, 300);
    const auto decodes = jpegDecodes();
    for (int wanted = 0; wanted < 3; ++wanted) {
        setHistogramPanelShown(wanted == 1);
        setHighlightMarker(wanted == 2 ? marker.marker() : nullptr);
        setFrameDrawTarget(target, 1);
        const auto shown = prepareFrame(blockFrame(2048, 1024, QRect(0, 0, 64, 64 + 16 * wanted)));
        ASSERT_TRUE(shown && shown->image && shown->scaled) << wanted;
        EXPECT_EQ(shown->image->size(), QSize(2048, 1024)) << wanted;
        EXPECT_EQ(shown->scaled->image->size(), QSize(600, 300)) << wanted;
        EXPECT_EQ(shown->highlightMade, wanted == 2);
    }
    EXPECT_EQ(*marker.seen, QSize(2048, 1024));
    setHistogramPanelShown(false);
    setHighlightMarker(nullptr);
    ASSERT_TRUE(prepareFrame(jpeg));
    for (const QRectF at : {QRectF(0, 0, 1500, 750), QRectF(0, 0, 300, 150)}) {
        setFrameDrawTarget(at, 1);
        const auto again = prepareFrame(jpeg);
        ASSERT_TRUE(again && again->scaled);
        EXPECT_EQ(again->image->size(), QSize(2048, 1024));
        EXPECT_EQ(again->histogram, histogramYData(*full));
    }
    EXPECT_EQ(jpegDecodes(), decodes + 4);
    setFrameDrawTarget({}, 1);
}

namespace {

// A grey frame of 70 with 8 x 8 blocks of other greys: flat blocks on the
// coder's own blocks decode to their level exactly.
std::vector<std::uint8_t> greyBlocks(int w, int h, const std::vector<std::pair<QPoint, std::uint8_t>>& blocks)
{
    std::vector<std::uint8_t> rgb(std::size_t(w) * std::size_t(h) * 3, 70);
    for (const auto& [at, level] : blocks)
        for (int y = at.y(); y < at.y() + 8; ++y)
            std::fill_n(rgb.begin() + std::ptrdiff_t((std::size_t(y) * std::size_t(w) + std::size_t(at.x())) * 3), 24,
                level);
    return encodeJpeg(rgb, w, h, TJSAMP_444, 100);
}

// The value the histogram gives a level that `n` pixels have in all three channels.
double greyValue(double n) { return 0.1 * (0.299 * (0.1 * n) + 0.587 * (0.1 * n) + 0.114 * (0.1 * n)); }

} // namespace

// The histogram of a prepared frame counts every pixel of the whole frame,
// also a few that a picture drawn small, or a sample of the frame, leaves out.
TEST(LiveViewImage, TheHistogramCountsEveryPixelOfTheWholeFrame)
{
    const int w = 4096, h = 2048;
    // Where a picture of 400 x 200 from an eighth of the frame skips a cell.
    const auto jpeg = greyBlocks(w, h, {{QPoint(16, 16), 248}, {QPoint(24, 16), 247}, {QPoint(2048, 1024), 200}});
    // With the marks wanted too, as with every overlay on.
    const SizeMarker marker;
    setHighlightMarker(marker.marker());
    setHistogramPanelShown(true);
    setFrameDrawTarget(QRectF(0, 0, 400, 200), 1);
    const auto shown = prepareFrame(jpeg);
    setHighlightMarker(nullptr);
    setHistogramPanelShown(false);
    setFrameDrawTarget({}, 1);
    ASSERT_TRUE(shown);
    struct Level {
        int level;
        double pixels;
    };
    for (const Level l : {Level {248, 64}, Level {247, 64}, Level {200, 64}, Level {70, double(w) * h - 3 * 64},
             Level {255, 0}, Level {0, 0}})
        EXPECT_EQ(shown->histogram[std::size_t(l.level)], greyValue(l.pixels)) << l.level;
    // The same as the whole decoded frame's count.
    const auto whole = decodeJpeg(jpeg);
    ASSERT_TRUE(whole);
    EXPECT_EQ(shown->histogram, histogramYData(*whole));
}

// With the marks wanted, a frame's levels are counted beside its marks on a
// thread made once: none is made per frame, and each frame gets its own levels.
TEST(LiveViewImage, LevelsCountedBesideTheMarksTakeNoThreadPerFrame)
{
    const SizeMarker marker;
    setHighlightMarker(marker.marker());
    const std::vector<std::vector<std::uint8_t>> frames {jpegOf(96, 64, 250), jpegOf(96, 64, 40)};
    std::vector<std::array<double, 256>> levels;
    for (const auto& jpeg : frames) {
        const auto decoded = decodeJpeg(jpeg);
        ASSERT_TRUE(decoded);
        levels.push_back(histogramYData(*decoded));
    }
    ASSERT_NE(levels[0], levels[1]);
    // On a thread of its own, as a frame thread: it has made nothing yet.
    std::uint64_t started = 0;
    std::thread([&] {
        const auto before = threadsStarted.load();
        for (std::size_t i = 0; i < 100; ++i) {
            const auto shown = prepareFrame(frames[i % 2]);
            ASSERT_TRUE(shown && shown->highlightMade && shown->highlight.mask);
            EXPECT_EQ(shown->histogram, levels[i % 2]) << i;
        }
        started = threadsStarted.load() - before;
    }).join();
    setHighlightMarker(nullptr);
    EXPECT_LE(started, 1u);
}

// Frames' bytes in flight at once (one being handed on, two being prepared,
// one shown and the one it replaces), of sizes that vary up to nearly twice
// the first, take the buffers the first frame made, with their bytes as given.
TEST(LiveViewImage, FrameBytesInFlightTakeTheBuffersTheFirstFrameMade)
{
    startFromNoKeptBuffers();
    const auto bytesOf = [](std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 13 + size);
        return bytes;
    };
    const auto before = frameByteBuffersMade();
    std::vector<std::vector<std::uint8_t>> inFlight;
    inFlight.push_back(takeFrameBytes(bytesOf(1000)));
    const auto made = frameByteBuffersMade();
    EXPECT_GT(made, before);
    for (std::size_t i = 1; i < 60; ++i) {
        const auto bytes = bytesOf(1000 + (i * 37) % 999);
        inFlight.push_back(takeFrameBytes(bytes));
        EXPECT_EQ(inFlight.back(), bytes) << i;
        if (inFlight.size() == 5) {
            // Let go on another thread, as the main thread lets a shown one go.
            std::thread([old = std::move(inFlight.front())]() mutable { giveBackFrameBytes(std::move(old)); }).join();
            inFlight.erase(inFlight.begin());
        }
    }
    EXPECT_EQ(frameByteBuffersMade(), made);
    // No bytes: an empty buffer, made or not.
    EXPECT_TRUE(takeFrameBytes({}).empty());
}

// A frame far larger than live view sends (a faulty camera's) is copied alone
// and freed with its frame: no set of buffers made for it, none kept after.
TEST(LiveViewImage, AnOversizedFrameTakesNoKeptBuffers)
{
    startFromNoKeptBuffers();
    const std::vector<std::uint8_t> small(1000, 7);
    giveBackFrameBytes(takeFrameBytes(small));
    const auto made = frameByteBuffersMade();
    std::vector<std::uint8_t> huge(kPooledFrameBytes + 1);
    huge.back() = 9;
    auto copy = takeFrameBytes(huge);
    EXPECT_EQ(copy, huge);
    EXPECT_EQ(frameByteBuffersMade(), made);
    giveBackFrameBytes(std::move(copy));
    auto again = takeFrameBytes(huge);
    EXPECT_EQ(frameByteBuffersMade(), made);
    giveBackFrameBytes(std::move(again));
    // The frames in flight at once take the small set, the big ones gone.
    std::vector<std::vector<std::uint8_t>> inFlight;
    for (int i = 0; i < 5; ++i) {
        inFlight.push_back(takeFrameBytes(small));
        EXPECT_LT(inFlight.back().capacity(), kPooledFrameBytes) << i;
    }
    EXPECT_EQ(frameByteBuffersMade(), made);
    for (auto& b : inFlight)
        giveBackFrameBytes(std::move(b));
    // Kept frame bytes take no room to spare for it, and let its room go
    // with the next picture.
    std::vector<std::uint8_t> kept;
    keepFrameBytes(kept, huge);
    EXPECT_EQ(kept.capacity(), huge.size());
    std::vector<std::uint8_t> hugest(3 * kPooledFrameBytes);
    keepFrameBytes(kept, hugest);
    keepFrameBytes(kept, small);
    EXPECT_EQ(kept, small);
    EXPECT_LT(kept.capacity(), kPooledFrameBytes);
    // Bytes at the bound are pooled; a buffer of more room than the pool makes is not taken back.
    const std::vector<std::uint8_t> atBound(kPooledFrameBytes, 3);
    giveBackFrameBytes(takeFrameBytes(atBound));
    const auto withBound = frameByteBuffersMade();
    EXPECT_GT(withBound, made);
    giveBackFrameBytes(takeFrameBytes(atBound));
    EXPECT_EQ(frameByteBuffersMade(), withBound);
    std::vector<std::uint8_t> cut(hugest);
    cut.resize(small.size());
    giveBackFrameBytes(std::move(cut));
    inFlight.clear();
    for (int i = 0; i < 5; ++i) {
        inFlight.push_back(takeFrameBytes(small));
        EXPECT_LE(inFlight.back().capacity(), 2 * kPooledFrameBytes) << i;
    }
}

// Kept frame bytes grow with room to spare: pictures a little larger than the
// first, the largest of them coming late, take the buffer the first made.
TEST(LiveViewImage, KeptFrameBytesStopGrowingAfterTheFirstPicture)
{
    std::vector<std::uint8_t> kept;
    const std::uint8_t* buffer = nullptr;
    for (const std::size_t size : {1000u, 1100u, 900u, 1999u, 2000u}) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + size);
        keepFrameBytes(kept, bytes);
        EXPECT_EQ(kept, bytes) << size;
        if (!buffer)
            buffer = kept.data();
        EXPECT_EQ(kept.data(), buffer) << size;
    }
    // Past twice the first it grows once more, with room again.
    keepFrameBytes(kept, std::vector<std::uint8_t>(2001, 1));
    EXPECT_EQ(kept, std::vector<std::uint8_t>(2001, 1));
    EXPECT_GE(kept.capacity(), 4002u);
}
