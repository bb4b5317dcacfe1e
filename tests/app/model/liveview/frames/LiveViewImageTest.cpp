#include "app/model/liveview/frames/LiveViewImage.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <array>
#include <thread>

#include "../../../liveview/window/TestJpeg.h"
#include <gtest/gtest.h>

using namespace solvane::liveview;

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

} // namespace

TEST(LiveViewImage, DecodesAndCountsLevels)
{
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

TEST(LiveViewImage, HighlightMarksCoverTheBlownOutPixelsAlone)
{
    DecodedFrame f;
    f.width = 8;
    f.height = 6;
    f.bgrx.assign(8 * 6 * 4, 100);
    const auto paint = [&](int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        auto* p = &f.bgrx[std::size_t(y * 8 + x) * 4];
        p[0] = b, p[1] = g, p[2] = r;
    };
    EXPECT_FALSE(highlightMarks(f).mask); // nothing blown out: nothing to draw
    paint(2, 1, 248, 248, 248); // luma 248: marked
    paint(5, 3, 255, 255, 255);
    paint(6, 4, 255, 255, 200); // bright, but luma 238.6: not marked
    const HighlightMarks m = highlightMarks(f);
    ASSERT_TRUE(m.mask);
    EXPECT_EQ((std::array {m.x, m.y, m.width, m.height}), (std::array {2, 1, 4, 3}));
    EXPECT_EQ((std::array {m.frameWidth, m.frameHeight}), (std::array {8, 6}));
    EXPECT_NE(qAlpha(m.mask->pixel(0, 0)), 0);
    EXPECT_NE(qAlpha(m.mask->pixel(3, 2)), 0);
    EXPECT_EQ(qAlpha(m.mask->pixel(1, 1)), 0);
    EXPECT_EQ(m.mask->size(), QSize(4, 3));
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
    setHistogramWanted(false);
    setHighlightMarksWanted(false);
    setFrameDrawTarget({}, 1);
    const auto a = jpegOf(32, 16, 255), b = jpegOf(32, 16, 90);
    const auto decodes = jpegDecodes();
    const auto first = prepareFrame(a);
    ASSERT_TRUE(first && first->image);
    EXPECT_EQ(jpegDecodes(), decodes + 1);
    // Hidden histogram: none worked out.
    for (double v : first->histogram)
        ASSERT_EQ(v, 0);
    // The same bytes again: the same picture, nothing decoded; what was
    // switched on since is worked out from the picture kept.
    setHistogramWanted(true);
    setHighlightMarksWanted(true);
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
    setHistogramWanted(false);
    setHighlightMarksWanted(false);
    setFrameDrawTarget({}, 1);
    const auto bare = prepareFrame(a);
    EXPECT_EQ(jpegDecodes(), decodes + 1);
    EXPECT_FALSE(bare->highlight.mask);
    EXPECT_FALSE(bare->scaled);
    EXPECT_EQ(bare->histogram[255], 0);
    // New bytes are decoded, and so are the old ones once another frame came between.
    const auto other = prepareFrame(b);
    ASSERT_TRUE(other);
    EXPECT_NE(other->image, first->image);
    EXPECT_EQ(jpegDecodes(), decodes + 2);
    EXPECT_TRUE(prepareFrame(a));
    EXPECT_EQ(jpegDecodes(), decodes + 3);
    // Bad bytes are refused every time, and leave no picture to repeat.
    const std::vector<std::uint8_t> junk(64, 0x55);
    EXPECT_FALSE(prepareFrame(junk));
    EXPECT_FALSE(prepareFrame(junk));
    EXPECT_TRUE(prepareFrame(a));
    EXPECT_EQ(jpegDecodes(), decodes + 4);
}

TEST(LiveViewImage, FramesOfOneSizeReuseAFewPixelBuffers)
{
    // The picture, the picture drawn ahead and the marks, each from buffers kept.
    setFrameDrawTarget(QRectF(0, 0, 500, 375), 1);
    setHighlightMarksWanted(true);
    // As on screen: one frame shown while the next is prepared, and let go
    // on the thread that showed it.
    // Sizes no other frame has had: the first frame has a buffer made for each.
    const auto fresh = framePixelBuffersMade();
    std::optional<ShownFrame> shown = prepareFrame(jpegOf(656, 496, 250));
    ASSERT_TRUE(shown && shown->scaled && shown->highlight.mask);
    const auto made = framePixelBuffersMade();
    EXPECT_EQ(made - fresh, 3u);
    for (int i = 0; i < 12; ++i) {
        auto next = prepareFrame(jpegOf(656, 496, static_cast<std::uint8_t>(250 + i % 6)));
        ASSERT_TRUE(next && next->scaled && next->highlight.mask);
        std::thread([old = std::move(shown)] {}).join();
        shown = std::move(next);
    }
    EXPECT_LE(framePixelBuffersMade() - made, 3 * 3u);
    setHighlightMarksWanted(false);
    setFrameDrawTarget({}, 1);
    // A smaller size takes a buffer let go; a larger one gets a buffer of its own.
    const auto before = framePixelBuffersMade();
    EXPECT_TRUE(prepareFrame(jpegOf(320, 240, 10)));
    EXPECT_EQ(framePixelBuffersMade(), before);
    EXPECT_TRUE(prepareFrame(jpegOf(800, 608, 10)));
    EXPECT_EQ(framePixelBuffersMade(), before + 1);
}

// The blown-out patch changes its size from frame to frame, and so do its
// marks: a smaller mask takes the buffer a larger one let go, so that frames
// of marks of every size make no new buffer (nor leave the heap in pieces).
TEST(LiveViewImage, MarksOfEverySmallerSizeTakeABufferLetGo)
{
    DecodedFrame f;
    f.width = 200;
    f.height = 100;
    const auto patch = [&](int side) {
        f.bgrx.assign(std::size_t(200 * 100 * 4), 90);
        for (int y = 10; y < 10 + side / 2; ++y)
            for (int x = 20; x < 20 + side; ++x)
                for (int c = 0; c < 3; ++c)
                    f.bgrx[std::size_t(y * 200 + x) * 4 + std::size_t(c)] = 255;
    };
    patch(90);
    ASSERT_TRUE(highlightMarks(f).mask);
    const auto made = framePixelBuffersMade();
    for (int side = 89; side >= 40; --side) {
        patch(side);
        const HighlightMarks marks = highlightMarks(f);
        ASSERT_TRUE(marks.mask);
        EXPECT_EQ((std::array {marks.width, marks.height}), (std::array {side, side / 2}));
        EXPECT_EQ(marks.mask->pixel(side - 1, side / 2 - 1) != 0u, true) << side;
    }
    EXPECT_EQ(framePixelBuffersMade() - made, 0u);
}

// Marks for a picture drawn smaller than the frame come at the painted size
// and show what the frame's own marks show when scaled without smoothing.
TEST(LiveViewImage, HighlightMarksForASmallerPictureComeAtItsSize)
{
    DecodedFrame f;
    f.width = 400;
    f.height = 200;
    f.bgrx.assign(std::size_t(400 * 200 * 4), 90);
    for (int y = 40; y < 100; ++y)
        for (int x = 100 + y % 7; x < 180; ++x)
            for (int c = 0; c < 3; ++c)
                f.bgrx[std::size_t(y * 400 + x) * 4 + std::size_t(c)] = 255;
    const HighlightMarks full = highlightMarks(f);
    const HighlightMarks small = highlightMarks(f, QSize(100, 50));
    ASSERT_TRUE(full.mask && small.mask);
    EXPECT_EQ((std::array {small.frameWidth, small.frameHeight}), (std::array {100, 50}));
    EXPECT_LE(small.mask->width() * small.mask->height() * 16, full.mask->width() * full.mask->height() * 2);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const int sx = int((x + 0.5) * 4), sy = int((y + 0.5) * 4);
            const bool inSmall = x >= small.x && x < small.x + small.width && y >= small.y && y < small.y + small.height;
            const bool inFull = sx >= full.x && sx < full.x + full.width && sy >= full.y && sy < full.y + full.height;
            const QRgb expected = inFull ? full.mask->pixel(sx - full.x, sy - full.y) : 0u;
            const QRgb got = inSmall ? small.mask->pixel(x - small.x, y - small.y) : 0u;
            ASSERT_EQ(got, expected) << x << "," << y;
        }
    // A grid not smaller than the frame is the frame's own.
    EXPECT_EQ(highlightMarks(f, QSize(800, 400)).frameWidth, 400);
    // Prepared frames come with marks at the size of the picture's rectangle.
    setHighlightMarksWanted(true);
    setFrameDrawTarget(QRectF(0, 0, 128, 64), 1);
    const auto prepared = prepareFrame(jpegOf(512, 256, 255));
    ASSERT_TRUE(prepared && prepared->highlight.mask);
    EXPECT_EQ((std::array {prepared->highlight.frameWidth, prepared->highlight.frameHeight}), (std::array {128, 64}));
    setFrameDrawTarget({}, 1);
    setHighlightMarksWanted(false);
}

namespace {

// A frame whose levels change across it both ways, each channel its own way,
// so a sample that missed a band of rows or columns would count other levels.
DecodedFrame gradientFrame(int w, int h)
{
    DecodedFrame f;
    f.width = w;
    f.height = h;
    f.bgrx.resize(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = &f.bgrx[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(x * 255 / w);
            p[1] = std::uint8_t(y * 255 / h);
            p[2] = std::uint8_t(y < h / 3 ? 30 : (x * 7 + y * 3) % 200);
        }
    return f;
}

double largest(const std::array<double, 256>& y) { return *std::max_element(y.begin(), y.end()); }

} // namespace

// The panel's curve from a sample lies where the full count's does: every
// level within 3 % of the tallest, and the same total.
TEST(LiveViewImage, ASampledHistogramDrawsTheShapeOfTheFullCount)
{
    for (auto [w, h] : {std::pair {3840, 2560}, std::pair {1024, 682}, std::pair {1000, 3}}) {
        const DecodedFrame f = gradientFrame(w, h);
        const auto exact = histogramYData(f), sampled = sampledHistogramYData(f);
        double exactTotal = 0, sampledTotal = 0, worst = 0;
        for (std::size_t i = 0; i < 256; ++i) {
            exactTotal += exact[i];
            sampledTotal += sampled[i];
            worst = std::max(worst, std::abs(exact[i] - sampled[i]));
        }
        EXPECT_NEAR(sampledTotal, exactTotal, exactTotal * 0.005) << w << "x" << h;
        EXPECT_LE(worst, 0.03 * largest(exact)) << w << "x" << h;
    }
    // A frame small enough is counted whole.
    const DecodedFrame small = gradientFrame(300, 200);
    EXPECT_EQ(sampledHistogramYData(small), histogramYData(small));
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

// A picture drawn smaller is decoded at the smallest scale that still covers
// it, and what it shows is what the whole frame shows at that size: the same
// marks, striped after the camera's pixels, and the same histogram.
TEST(LiveViewImage, APictureDrawnSmallerIsDecodedSmaller)
{
    const QRect blown(512, 256, 256, 128);
    const auto jpeg = blockFrame(2048, 1024, blown);
    const auto full = decodeJpeg(jpeg);
    ASSERT_TRUE(full);
    setHistogramWanted(true);
    setHighlightMarksWanted(true);
    // 600 wide: a quarter (512) would be too small, a half is not.
    const QRectF target(10, 20, 600, 300);
    setFrameDrawTarget(target, 1);
    const auto decodes = jpegDecodes();
    const auto shown = prepareFrame(jpeg);
    ASSERT_TRUE(shown && shown->image && shown->scaled && shown->highlight.mask);
    EXPECT_EQ(shown->image->size(), QSize(1024, 512));
    EXPECT_EQ(shown->scaled->image->size(), QSize(600, 300));

    const HighlightMarks wanted = highlightMarks(*full, QSize(600, 300));
    const HighlightMarks& got = shown->highlight;
    EXPECT_EQ((std::array {got.x, got.y, got.width, got.height, got.frameWidth, got.frameHeight}),
        (std::array {wanted.x, wanted.y, wanted.width, wanted.height, wanted.frameWidth, wanted.frameHeight}));
    ASSERT_EQ(got.mask->size(), wanted.mask->size());
    // Cell centres land a camera pixel apart at most: the stripes' edges may
    // move by a cell, their width may not.
    int same = 0;
    for (int y = 0; y < got.mask->height(); ++y)
        for (int x = 0; x < got.mask->width(); ++x)
            same += got.mask->pixel(x, y) == wanted.mask->pixel(x, y);
    EXPECT_GE(same, got.mask->width() * got.mask->height() * 8 / 10);

    const auto exact = histogramYData(*full);
    for (std::size_t i = 0; i < 256; ++i)
        EXPECT_NEAR(shown->histogram[i], exact[i], 0.03 * largest(exact)) << i;

    // Drawn larger again, the same bytes are decoded again at the size needed.
    setFrameDrawTarget(QRectF(0, 0, 1500, 750), 1);
    const auto larger = prepareFrame(jpeg);
    ASSERT_TRUE(larger);
    EXPECT_EQ(larger->image->size(), QSize(2048, 1024));
    EXPECT_EQ(jpegDecodes(), decodes + 2);
    // Drawn smaller, what was decoded larger serves.
    setFrameDrawTarget(QRectF(0, 0, 300, 150), 1);
    ASSERT_TRUE(prepareFrame(jpeg));
    EXPECT_EQ(jpegDecodes(), decodes + 2);
    setFrameDrawTarget({}, 1);
    setHistogramWanted(false);
    setHighlightMarksWanted(false);
}
