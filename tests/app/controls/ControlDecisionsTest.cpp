/*
 * Checks the plain calculations behind the controls, without putting a widget on screen: which
 * texts a digits field admits, where meter segments and slider parts lie, how a colour becomes
 * luma and a highlight mask, and how images are counted, turned and written. Expected values are
 * mostly literal numbers, so a changed constant in the controls shows up here first. The luma and
 * mask tests belong together, since the mask must agree with the conversion for each colour. The
 * two PNG tests write real files into the folder named by SOLVANE_TEST_TMP, or /tmp when it is
 * unset.
 */
#include "app/controls/ImageOperations.h"
#include "app/controls/LVGraphicUtilities.h"

#include <QPainter>
#include "app/controls/LVMicLevelView.h"
#include "app/controls/OnlyNumber.h"
#include "app/controls/SliderCellGeometry.h"

#include "../shared/CapturedLog.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

using platform::ui::Rect;

TEST(OnlyNumber, DefaultsAdmitUpToTwoAsciiDigits)
{
    OnlyNumber f;
    struct Case {
        const char* text;
        bool admitted;
    };
    // The refusals have separate causes: "123" fails by length alone, the others by a character
    // that is not 0 to 9. The last one is a digit to Unicode and short enough, so it fails only if
    // the check is limited to ASCII digits.
    const Case cases[] = {{"", true},    {"7", true},     {"42", true},  {"123", false},
                          {"1a", false}, {" 1", false},   {"+1", false}, {"-1", false},
                          {"1.5", false}, {"\xD9\xA3", false} /* an Arabic-Indic digit */};
    for (const auto& c : cases)
        EXPECT_EQ(f.isPartialStringValid(c.text), c.admitted) << c.text;
}

// With the range on, every text the field holds lies in it: a first digit
// below the minimum is refused, so the field never holds such a value, even
// on the way to a larger one; the empty text stays so the field can be cleared.
TEST(OnlyNumber, EveryAdmittedTextLiesInTheRange)
{
    OnlyNumber f;
    f.maxLength = 2;
    f.minnumber = 2;
    f.maxnumber = 99;
    f.useMaXNumber = true;
    struct Case {
        const char* text;
        bool admitted;
    };
    // A leading zero counts towards the length but not the value: "05" is 5 and lies in 2..99,
    // while "01" is 1 and falls below the minimum.
    const Case cases[] = {{"1", false}, {"0", false}, {"05", true}, {"99", true}, {"", true}, {"2", true}, {"01", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(f.isPartialStringValid(c.text), c.admitted) << c.text;
        // Both questions get the same answer, so there is no text that may be typed but not kept.
        EXPECT_EQ(f.isCompleteStringValid(c.text), c.admitted) << c.text;
    }

    // With 30..45 the digit 3 cannot be typed first, because 3 is below 30; "30" passes when it
    // arrives as a whole, for instance by pasting.
    f.minnumber = 30;
    f.maxnumber = 45;
    EXPECT_FALSE(f.isPartialStringValid("3"));
    EXPECT_TRUE(f.isPartialStringValid("30"));
    EXPECT_FALSE(f.isPartialStringValid("46"));

    // Without the range the two figures have no effect.
    f.useMaXNumber = false;
    // The figures are still 30 and 45 here, so 3 and 99 would both be refused if the range were
    // consulted.
    EXPECT_TRUE(f.isPartialStringValid("3"));
    EXPECT_TRUE(f.isCompleteStringValid("99"));
    QString text = "5";
    int pos = 1;
    f.useMaXNumber = true;
    // Invalid, not Intermediate, makes a line edit drop the keystroke: 5 lies below 30. The 33
    // that follows lies within 30..45.
    EXPECT_EQ(f.validate(text, pos), QValidator::Invalid);
    text = "33";
    EXPECT_EQ(f.validate(text, pos), QValidator::Acceptable);
}

TEST(PaddedTextFieldCell, TextBand)
{
    // The band reaches 2 points past the cell on both sides: from -2 to 202 for a width of 200.
    EXPECT_EQ(paddedTextFieldDrawingRect(200, 25, false), (PaddedTextRect {-2, 0, 204, 32}));
    EXPECT_EQ(paddedTextFieldDrawingRect(200, 35, true), (PaddedTextRect {-2, 0, 204, 51}));
    // The band moves by half the height difference: 20 is 5 less than the 25 at which y is 0,
    // which gives -2.5.
    EXPECT_EQ(paddedTextFieldDrawingRect(200, 20, false).y, -2.5);
}

TEST(MicMeter, SegmentRectangles)
{
    const auto g100 = MicMeterGeometry::forMic150(false);
    const auto g150 = MicMeterGeometry::forMic150(true);
    // A current level is one bar from the first segment on. At the small size a segment is 16 wide
    // with a gap of 1, so level 3 takes 3 * 16 + 2 = 50 points.
    EXPECT_EQ(micCurrentVolumeRect(g100, 3, true), (Rect {26, 28, 50, 8}));
    // A peak is a single segment at its own place: 26 + 4 * 17 = 94 for level 5. The last argument
    // picks the row, y 28 for true and y 4 for false.
    EXPECT_EQ(micPeakVolumeRect(g100, 5, false), (Rect {94, 4, 16, 8}));
    EXPECT_EQ(micCurrentVolumeRect(g150, 3, true), (Rect {35, 42, 76.5, 12}));
    // At level 1 the bar and the peak segment coincide, which ties the two formulas to the same
    // origin.
    EXPECT_EQ(micCurrentVolumeRect(g100, 1, true), micPeakVolumeRect(g100, 1, true));
    EXPECT_EQ(micCurrentVolumeRect(g100, 1, true), (Rect {26, 28, 16, 8}));
    // Level 0 has no segment; an empty rectangle keeps the peak from landing one place before the
    // first.
    EXPECT_TRUE(micPeakVolumeRect(g100, 0, true).isEmpty());
}

TEST(MicMeter, LevelsComeFromTheHeaderLayoutOfItsSize)
{
    // Everything but the four level bytes is zero, so reading at a wrong offset gives zeros or
    // shifted levels instead of 1, 2, 3, 4.
    auto header = [](std::size_t size, std::size_t at) {
        std::vector<std::uint8_t> h(size, 0);
        for (int i = 0; i < 4; ++i)
            h[at + i] = std::uint8_t(i + 1);
        return h;
    };
    const MicLevels expected {1, 2, 3, 4};
    struct Case {
        std::size_t size, at;
    };
    // The place depends on the header's size and is no fixed distance from its end: the distances
    // here are 124, 32, 200 and 56 bytes.
    for (const auto& c : {Case {512, 388}, Case {384, 352}, Case {1024, 824}, Case {400, 344}}) {
        const auto h = header(c.size, c.at);
        EXPECT_EQ(micLevelsFromLiveViewHeader(h.data(), h.size()), expected) << c.size;
    }
    // Filled with 9 so that any byte taken from a header that is too short would show up as a
    // level.
    const std::vector<std::uint8_t> tiny(100, 9);
    EXPECT_EQ(micLevelsFromLiveViewHeader(tiny.data(), tiny.size()), MicLevels {});
    // The length claims a full header, so the pointer has to be checked before the size is
    // believed.
    EXPECT_EQ(micLevelsFromLiveViewHeader(nullptr, 512), MicLevels {});
}

TEST(ColourConversion, Bt601Luma)
{
    struct Case {
        std::uint8_t r, g, b;
        std::uint16_t y;
    };
    // Results are cut off, not rounded: yellow gives 0.886 * 255 = 225.93 and becomes 225. Greys
    // can lose one as well, 128 to 127 and 249 to 248, which matters when a threshold lies close
    // by.
    for (const auto& c : {Case {255, 255, 255, 255}, Case {128, 128, 128, 127}, Case {255, 0, 0, 76},
                          Case {249, 249, 249, 248}, Case {255, 255, 0, 225}}) {
        std::uint16_t y = 0;
        // Each output is optional: a null pointer skips that component, here the two colour
        // differences and further down the luma.
        GetYCbCrFromRGB(&y, nullptr, nullptr, c.r, c.g, c.b, &YCbCrFromRGBParamsITURBT601);
        EXPECT_EQ(y, c.y);
    }
    std::int16_t cb = 0;
    std::int16_t cr = 0;
    GetYCbCrFromRGB(nullptr, &cb, &cr, 255, 0, 0, &YCbCrFromRGBParamsITURBT601);
    // Pure red gives about -0.169 * 255 = -43.03 for cb and 0.5 * 255 = 127.5 for cr, both cut
    // towards zero.
    EXPECT_EQ(cb, -43);
    EXPECT_EQ(cr, 127);
}

TEST(HighlightMask, MarksPixelsAtOrAboveTheThreshold)
{
    QImage frame(5, 1, QImage::Format_RGB32);
    // Three greys around the threshold 248, then yellow, which is full in two channels but has a
    // luma of 225.
    const QRgb px[] = {qRgb(247, 247, 247), qRgb(248, 248, 248), qRgb(249, 249, 249), qRgb(255, 255, 0),
                       qRgb(255, 255, 255)};
    for (int i = 0; i < 5; ++i)
        frame.setPixel(i, 0, px[i]);
    // The mask holds one byte per pixel, 255 for marked and 0 for not, so the scan line is indexed
    // directly by x.
    auto marks = [&](std::int64_t threshold) {
        const QImage m = LVGraphicUtilities::createMask(frame, threshold);
        std::vector<int> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(m.constScanLine(0)[i]);
        return out;
    };
    EXPECT_EQ(marks(248), (std::vector<int> {0, 255, 255, 0, 255}));
    EXPECT_EQ(marks(255), (std::vector<int> {0, 0, 0, 0, 255}));
    // A threshold outside 0..255 acts as 255. For -1 this differs from clamping to the nearest
    // bound, since 0 would mark the whole frame.
    EXPECT_EQ(marks(300), marks(255));
    EXPECT_EQ(marks(-1), marks(255));
    EXPECT_EQ(marks(0), (std::vector<int> {255, 255, 255, 255, 255}));
}

// Every colour, at two thresholds: the mask says what the conversion says.
TEST(HighlightMask, EveryColourIsMarkedAsItsLumaSays)
{
    // 4096 * 4096 is 2^24, one pixel for each 24-bit colour.
    QImage frame(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < 4096; ++y) {
        auto* px = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < 4096; ++x) {
            // The pixel's running number is its colour: row 16, column 515 gives 66051, which is
            // red 1, green 2, blue 3.
            const int c = y * 4096 + x;
            px[x] = qRgb(c >> 16, (c >> 8) & 255, c & 255);
        }
    }
    for (const std::int64_t threshold : {248, 128}) {
        const QImage m = LVGraphicUtilities::createMask(frame, threshold);
        // Differences are counted and checked once per threshold, since a check per pixel could
        // print millions of failures.
        int wrong = 0;
        for (int y = 0; y < 4096; ++y)
            for (int x = 0; x < 4096; ++x) {
                const int c = y * 4096 + x;
                std::uint16_t luma = 0;
                GetYCbCrFromRGB(&luma, nullptr, nullptr, std::uint8_t(c >> 16), std::uint8_t((c >> 8) & 255),
                                std::uint8_t(c & 255), &YCbCrFromRGBParamsITURBT601);
                wrong += (m.constScanLine(y)[x] == 255) != (luma >= threshold);
            }
        EXPECT_EQ(wrong, 0) << threshold;
    }
}

// The overlay cut to the marked pixels' rectangle: there the pattern,
// stretched over the whole frame, where a pixel is marked, clear elsewhere;
// the same from a frame of another pixel format.
TEST(HighlightMask, TheCutOverlayHoldsEveryMarkedPixel)
{
    QImage frame(8, 6, QImage::Format_RGB32);
    frame.fill(qRgb(100, 100, 100));
    QImage pattern(4, 3, QImage::Format_ARGB32_Premultiplied);
    // Each pattern pixel has its own colour, so an overlay that is shifted by a pixel or not
    // stretched cannot match by chance.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            pattern.setPixel(x, y, qRgb(40 * x + 10, 60 * y + 20, 200));
    EXPECT_TRUE(LVGraphicUtilities::createCutMaskImage(frame, 248, pattern).image.isNull()); // nothing blown out
    frame.setPixel(2, 1, qRgb(248, 248, 248));
    frame.setPixel(5, 3, qRgb(255, 255, 255));
    // If it were marked, the rectangle would grow from 4 by 3 to 5 by 4.
    frame.setPixel(6, 4, qRgb(200, 255, 255)); // bright, but luma 238: not marked
    QImage stretched(frame.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&stretched);
        // Source mode overwrites the pixels; the image was never filled, so blending would mix in
        // whatever its memory held.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(stretched.rect(), pattern);
    }
    for (const QImage& in : {frame, frame.convertToFormat(QImage::Format_RGB888)}) {
        const auto cut = LVGraphicUtilities::createCutMaskImage(in, 248, pattern);
        // From (2, 1) to (5, 3), both included. A failure stops the test here, because the loops
        // below read a 4 by 3 image.
        ASSERT_EQ(cut.at, QRect(2, 1, 4, 3));
        ASSERT_EQ(cut.image.size(), QSize(4, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                // Positions inside the cut: (2, 1) becomes (0, 0) and (5, 3) becomes (3, 2). The
                // pattern is still looked up at frame positions, hence 2 + x and 1 + y.
                const bool marked = (x == 0 && y == 0) || (x == 3 && y == 2);
                EXPECT_EQ(cut.image.pixel(x, y), marked ? stretched.pixel(2 + x, 1 + y) : 0u) << x << "," << y;
            }
    }
    EXPECT_TRUE(LVGraphicUtilities::createCutMaskImage(frame, 248, QImage()).image.isNull()); // no pattern: clear
}

TEST(ImageOperations, HistogramsReadBytesInRgbaOrder)
{
    QImage img(3, 2, QImage::Format_RGBA8888);
    img.fill(QColor(10, 20, 30, 255));
    const auto h = ImageOperations::histogram(img);
    EXPECT_EQ(h.red[10], 6u);
    EXPECT_EQ(h.green[20], 6u);
    EXPECT_EQ(h.blue[30], 6u);
    EXPECT_EQ(h.alpha[255], 6u);
    EXPECT_EQ(h.red[20], 0u);
    const auto y = ImageOperations::getHistogramImageYData(img);
    ASSERT_EQ(y.size(), 256u);
    // Each channel's count is weighted and added at that channel's own value, so one colour leaves
    // three entries: 6 pixels at red 10 give 0.299 / 100 * 6 there.
    EXPECT_NEAR(y[10], 0.00299 * 6, 1e-12);
    EXPECT_NEAR(y[20], 0.00587 * 6, 1e-12);
    EXPECT_NEAR(y[30], 0.00114 * 6, 1e-12);
    EXPECT_EQ(y[0], 0.0);
    QImage grey(1, 1, QImage::Format_RGB32);
    grey.fill(QColor(77, 77, 77));
    // In a grey the three entries meet at one value and the weights add up to 0.299 + 0.587 +
    // 0.114 = 1, hence 0.01 for one pixel.
    EXPECT_NEAR(ImageOperations::getHistogramImageYData(grey)[77], 0.01, 1e-12);
    // A null image still yields the full table, so callers may index 0..255 without asking first.
    EXPECT_EQ(ImageOperations::getHistogramImageYData(QImage()).size(), 256u);
}

TEST(ImageOperations, RotationTurnsCounterClockwise)
{
    QImage img(40, 30, QImage::Format_ARGB32);
    img.fill(Qt::black);
    img.setPixel(39, 0, qRgb(255, 0, 0)); // top right corner
    const QImage quarter = ImageOperations::rotated(img, 90);
    EXPECT_EQ(quarter.size(), QSize(30, 40));
    // Counter-clockwise: the top-right corner goes to the top left.
    EXPECT_EQ(qRed(quarter.pixel(0, 0)), 255);
    // Half a turn takes the top right corner to the bottom left, the last of the 30 rows.
    const QImage half = ImageOperations::rotated(img, 180);
    EXPECT_EQ(half.size(), QSize(40, 30));
    EXPECT_EQ(qRed(half.pixel(0, 29)), 255);
    // A negative angle turns clockwise: the top right corner goes to the bottom right.
    const QImage back = ImageOperations::rotated(img, -90);
    EXPECT_EQ(back.size(), QSize(30, 40));
    EXPECT_EQ(qRed(back.pixel(29, 39)), 255);
}

TEST(ImageOperations, PngWriteReplacesTheFileWhole)
{
    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    const std::filesystem::path file = std::filesystem::path(tmp ? tmp : "/tmp") / "out.png";
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(ImageOperations::pngWrite(img, file));
    // Reading the file back shows that it decodes, which the return value alone does not.
    QImage back(QString::fromStdString(file.string()));
    EXPECT_EQ(back.size(), QSize(4, 4));
    for (auto options : {ImageOperations::WritingOptions::atomic, ImageOperations::WritingOptions::none}) {
        // The failure's description goes to standard output, whatever the log's level.
        CapturedLog log(solvane::applog::Level::error);
        // The folder does not exist, so the write fails with either option.
        EXPECT_FALSE(ImageOperations::pngWrite(img, "/nonexistent-folder/x.png", options));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first, solvane::applog::Level::output);
        EXPECT_FALSE(log.lines[0].second.empty());
    }
    // A null image has nothing to encode, which is reported as a missing result.
    EXPECT_FALSE(ImageOperations::pngData(QImage()));
}

// Atomically the file is replaced, so a second name of the old file keeps the
// old image; without the option the file itself is rewritten.
TEST(ImageOperations, PngWriteOptions)
{
    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp");
    using ImageOperations::WritingOptions;
    const struct {
        WritingOptions options;
        QSize linked; // what the old file's other name shows afterwards
    } cases[] = {{WritingOptions::atomic, {4, 4}}, {WritingOptions::none, {8, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.options));
        const auto file = dir / "options.png";
        const auto link = dir / "options-link.png";
        // Leftovers of an earlier run or of the previous case must go first: create_hard_link
        // throws when the link's name is taken, while remove accepts a missing file.
        std::filesystem::remove(file);
        std::filesystem::remove(link);
        QImage small(4, 4, QImage::Format_ARGB32);
        small.fill(Qt::red);
        ASSERT_TRUE(ImageOperations::pngWrite(small, file));
        // Both names now lead to the same stored file, so the second one tells a replaced file
        // from a rewritten one.
        std::filesystem::create_hard_link(file, link);
        QImage big(8, 8, QImage::Format_ARGB32);
        big.fill(Qt::blue);
        ASSERT_TRUE(ImageOperations::pngWrite(big, file, c.options));
        EXPECT_EQ(QImage(QString::fromStdString(file.string())).size(), QSize(8, 8));
        EXPECT_EQ(QImage(QString::fromStdString(link.string())).size(), c.linked);
    }
}

namespace sg = SliderCellGeometry;

TEST(SliderCell, KnobBarAndArrow)
{
    const auto o = sg::offsetsFor(true);
    const Rect k {40, 2, 15, 20};
    // The knob is a square placed by the offsets: 12 points with one set, 17 with the other, from
    // the same 15 by 20 rectangle.
    EXPECT_EQ(sg::knobRect(k, o, true), (Rect {40.3, 7, 12, 12}));
    EXPECT_EQ(sg::knobRect(k, sg::offsetsFor(false), false), (Rect {41, 5, 17, 17}));
    // The bar is 3 points high in each case. The first flag changes its width, 200 + 4 or 200 - 8;
    // the second moves the narrower bar's start from 0 to 5.
    EXPECT_EQ(sg::barRect({0, 10, 200, 5}, false, true), (Rect {0, 10, 204, 3}));
    EXPECT_EQ(sg::barRect({0, 10, 200, 5}, true, true), (Rect {0, 10, 192, 3}));
    EXPECT_EQ(sg::barRect({0, 10, 200, 5}, true, false), (Rect {5, 10, 192, 3}));
    EXPECT_EQ(sg::barRectFlipped({7, 4, 100, 3}, false), (Rect {0, 4, 105, 3}));
    EXPECT_EQ(sg::downArrowApexX(40, o, true), 46);
    EXPECT_EQ(sg::downArrowApexX(40, o, false), 52); // a system that reports 10.16
    EXPECT_EQ(sg::downArrowApexX(40, sg::offsetsFor(false), false), 50);
}

TEST(SliderCell, TickLengthsAndTheZeroTick)
{
    const auto o = sg::offsetsFor(true);
    // Seven ticks, zero at index 3, a tick every third: first, short, short,
    // zero, short, short, last.
    const auto t = sg::tickMarks({0, 10, 20, 30, 40, 50, 60}, 3, 2, false, 0, o, true);
    std::vector<double> lengths;
    for (const auto& tick : t.ticks)
        lengths.push_back(tick.rect.height());
    EXPECT_EQ(lengths, (std::vector<double> {18, 3, 3, 18, 3, 3, 18}));
    // The end ticks are pulled inwards by 3 points, 0 to 3 and 60 to 57, while the zero tick's
    // place is 8 points right of its position.
    EXPECT_EQ(t.ticks.front().rect.minX(), 3);
    EXPECT_EQ(t.ticks.back().rect.minX(), 57);
    ASSERT_TRUE(t.tickZeroXPosition);
    EXPECT_EQ(*t.tickZeroXPosition, 30 + 8);
    // Whole steps every second tick once the counter reaches tickSteps 1.
    const auto halves = sg::tickMarks({0, 10, 20, 30, 40, 50}, -1, 1, false, 0, o, true);
    // The index -1 for zero matches no tick, so none gets the zero length and no zero place is
    // reported. Tick 2 gets the middle length of 12.
    EXPECT_EQ(halves.ticks[2].rect.height(), 12);
    EXPECT_EQ(halves.ticks[2].rect.minY(), 13);
    EXPECT_FALSE(halves.tickZeroXPosition);
    // One tick: the first-tick rule.
    const auto one = sg::tickMarks({5}, 0, 0, false, 0, o, true);
    // Index 0 is also given as the zero here, but the first-tick rule wins: x is 5 + 3 = 8, and
    // the zero place stays unset.
    EXPECT_EQ(one.ticks[0].rect, (Rect {8, 8, 3, 18}));
    EXPECT_FALSE(one.tickZeroXPosition);
    // Negative steps never match; no tick marks: zero lengths at the same places.
    const auto none = sg::tickMarks({0, 10, 20, 30}, -1, -1, true, 0, o, true);
    for (const auto& tick : none.ticks)
        EXPECT_EQ(tick.rect.height(), 0);
    EXPECT_EQ(none.ticks[1].rect.minY(), 22);
}

TEST(SliderControl, WheelSteps)
{
    sg::Wheel up {0, 1, false};
    // A delta of 1 moves the value by a hundredth of the range, here by 1.
    EXPECT_EQ(sg::wheelValue(0, 100, 50, up, false, false, false), 51.0f);
    sg::Wheel inverted {0, 1, true};
    EXPECT_EQ(sg::wheelValue(0, 100, 50, inverted, false, false, false), 49.0f);
    // A range without width has nowhere to move, which gives no value instead of the old one.
    EXPECT_FALSE(sg::wheelValue(5, 5, 5, up, false, false, false));
    // Circular 0..360: past a bound wraps by the step's size.
    sg::Wheel two {0, 2.0 / 3.6, false};
    // A delta of 2.0 / 3.6 is a step of 2 in a range of 360. From 359 the result is 0 + 2, not the
    // 1 that a modulo would give.
    EXPECT_NEAR(*sg::wheelValue(0, 360, 359, two, false, true, false), 2, 1e-3);
    sg::Wheel minusTwo {0, -2.0 / 3.6, false};
    // Likewise downwards: 1 - 2 passes the lower bound and gives 360 - 2 = 358, not 359.
    EXPECT_NEAR(*sg::wheelValue(0, 360, 1, minusTwo, false, true, false), 358, 1e-3);
    // A linear slider at its maximum still moves past it.
    EXPECT_EQ(sg::wheelValue(0, 100, 100, up, false, false, false), 101.0f);
    // Horizontal deltas: subtracted left to right, added right to left.
    sg::Wheel sideways {1, 0, false};
    EXPECT_EQ(sg::wheelValue(0, 100, 50, sideways, false, false, false), 49.0f);
    EXPECT_EQ(sg::wheelValue(0, 100, 50, sideways, false, false, true), 51.0f);
    // With a deltaY of 0 a vertical slider has no step at all, so the answer is empty and not 50.
    EXPECT_EQ(sg::wheelValue(0, 100, 50, sideways, true, false, false), std::nullopt); // vertical: deltaY only
}
