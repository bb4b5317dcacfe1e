// The live picture's ground and the overlays are drawn no more than the
// picture needs: the same pixels as filling the whole ground first, and no
// repaint for content set again unchanged or an overlay already on top.
#include "app/liveview/overlays/PictureOverlayView.h"
#include "app/liveview/window/LiveViewViews.h"
#include "platform/ui/ImageStore.h"

#include "../../../platform/ui/QtTestApp.h"
#include "TestJpeg.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace solvane::liveview;

namespace {

class PaintOnce : public QtAppSuite { };

QImage rendered(QWidget& w)
{
    QImage out(w.size(), QImage::Format_RGB32);
    out.fill(Qt::magenta); // whatever is not drawn shows
    w.render(&out);
    return out;
}

// A picture of stripes, so an edge one pixel off shows; `shift` moves them.
std::shared_ptr<const QImage> stripes(int width, int height, int shift = 0)
{
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y, qRgb(((x + shift) * 37) & 255, (y * 53) & 255, ((x + y + shift) % 2) * 255));
    return std::make_shared<const QImage>(std::move(img));
}

TEST_F(PaintOnce, GroundRoundThePictureDrawsWhatAFullFillDraws)
{
    const platform::ui::Color black = platform::ui::Color::components(0, 0, 0);
    struct Case {
        int viewWidth, viewHeight, pictureWidth, pictureHeight;
        double rotation;
    };
    // Bands left and right, above and below, at fractional edges, none, and turned.
    const Case cases[] = {{333, 211, 100, 67, 0}, {211, 333, 100, 67, 0}, {1000, 682, 1024, 682, 0},
        {200, 100, 200, 100, 0}, {333, 211, 100, 67, 90}};
    for (const auto& c : cases) {
        FrameImageView full, ground;
        full.setBackgroundColor(black);
        ground.setGroundColor(black);
        for (FrameImageView* v : {&full, &ground}) {
            v->resize(c.viewWidth, c.viewHeight);
            v->setFrameImage(stripes(c.pictureWidth, c.pictureHeight));
            v->setBoundsRotation(c.rotation);
        }
        EXPECT_EQ(rendered(ground), rendered(full)) << c.viewWidth << "x" << c.viewHeight << " " << c.rotation;
    }
    // Without a picture the ground is all there is.
    FrameImageView empty;
    empty.setGroundColor(black);
    empty.resize(50, 40);
    EXPECT_EQ(rendered(empty).pixel(25, 20), qRgb(0, 0, 0));
}

TEST_F(PaintOnce, PictureDrawnAheadPaintsWhatTheViewScalesItself)
{
    const auto jpeg = testCard(100, 67);
    struct Case {
        int width, height;
    };
    // Enlarged at fractional edges both ways, shrunk, and at the frame's own size.
    for (const Case c : {Case {333, 211}, Case {211, 333}, Case {64, 50}, Case {100, 67}}) {
        FrameImageView view, reference;
        view.setSharesDrawTarget(true);
        for (FrameImageView* v : {&view, &reference}) {
            v->setGroundColor(platform::ui::Color::components(0, 0, 0));
            v->resize(c.width, c.height);
        }
        setFrameDrawTarget({}, 1);
        const auto first = prepareFrame(jpeg);
        ASSERT_TRUE(first);
        EXPECT_FALSE(first->scaled) << "no target yet";
        view.setFrameImage(first->image);
        const QImage scaledHere = rendered(view); // tells where the picture lies
        const auto next = prepareFrame(jpeg);
        ASSERT_TRUE(next && next->scaled) << c.width << "x" << c.height;
        view.setFrameImage(next->image, next->scaled);
        EXPECT_EQ(rendered(view), scaledHere) << c.width << "x" << c.height;

        // A frame drawn ahead is what the view copies; one for another size is not used.
        auto marked = std::make_shared<ScaledFrame>(*next->scaled);
        QImage magenta(next->scaled->image->size(), QImage::Format_RGB32);
        magenta.fill(Qt::magenta);
        marked->image = std::make_shared<const QImage>(std::move(magenta));
        view.setFrameImage(next->image, marked);
        const QImage copied = rendered(view);
        EXPECT_EQ(copied.pixel(c.width / 2, c.height / 2), qRgb(255, 0, 255));
        view.resize(c.width + 7, c.height + 3);
        reference.resize(view.size());
        reference.setFrameImage(next->image);
        EXPECT_EQ(rendered(view), rendered(reference)) << "stale size " << c.width << "x" << c.height;
    }
    setFrameDrawTarget({}, 1);
    EXPECT_FALSE(prepareFrame(jpeg)->scaled);
}

TEST_F(PaintOnce, TintedPanelDrawsWhatATintedBackgroundDraws)
{
    // Over a picture, at a height of many bands and one that is not a whole number of them.
    for (int height : {119, 40}) {
        QWidget window;
        window.resize(300, 200);
        auto* picture = new FrameImageView(&window);
        picture->resize(300, 200);
        picture->setFrameImage(stripes(300, 200));
        const auto tint = platform::ui::Color::components(0, 0, 0, 0.3);
        auto* background = new platform::ui::View(&window);
        background->setBackgroundColor(tint);
        background->setGeometry(10, 10, 260, height);
        const QImage reference = rendered(window);
        delete background;
        auto* panel = new TintedPanelView(&window);
        panel->setTint(tint);
        panel->setGeometry(10, 10, 260, height);
        EXPECT_EQ(rendered(window), reference) << height;
    }
}

// The largest difference of one colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// The histogram panel is copied from an image, drawn ahead with the frame or
// by the view: the curve, its fill, the grid and the frame line come out as
// stroking them straight onto the panel does, at either pixel ratio, and a
// panel drawn for other levels or another size is not copied.
TEST_F(PaintOnce, HistogramPanelCopiedFromAnImageDrawsWhatStrokingItInPlaceDraws)
{
    QWidget window;
    window.resize(300, 200);
    auto* picture = new FrameImageView(&window);
    picture->resize(300, 200);
    picture->setFrameImage(stripes(300, 200));
    auto* panel = new TintedPanelView(&window);
    panel->setTint(platform::ui::Color::components(0, 0, 0, 0.3));
    panel->setGeometry(10, 10, 260, 119);
    auto* view = new HistogramView(panel);
    view->setGeometry(2, 2, 258, 117);
    view->setSharesDrawTarget(true);
    // Steps, a spike above the panel's top, slopes and empty levels.
    std::array<double, 256> levels {};
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = i < 40 ? 0 : i == 90 ? 500 : i < 128 ? double(i % 17) * 6 : 110 - double(i) * 0.4;
    view->histYData = levels;
    setHistogramPanelShown(true);
    for (double ratio : {1.0, 2.0}) {
        const auto at = [ratio](QWidget& w) {
            QImage out(w.size() * ratio, QImage::Format_RGB32);
            out.setDevicePixelRatio(ratio);
            out.fill(Qt::magenta);
            w.render(&out);
            return out;
        };
        // The panel as the view used to paint it: stroked on what lies under it.
        view->hide();
        QImage inPlace = at(window);
        {
            const QRect place(int(12 * ratio), int(12 * ratio), int(258 * ratio), int(117 * ratio));
            QImage under = inPlace.copy(place);
            under.setDevicePixelRatio(ratio);
            {
                QPainter p(&under);
                HistogramView::paintPanel(p, QSizeF(258, 117), &levels);
            }
            QPainter back(&inPlace);
            back.setCompositionMode(QPainter::CompositionMode_Source);
            back.drawImage(QPointF(12, 12), under);
        }
        view->show();
        const QImage copied = at(window); // also tells frame preparation the panel's size
        EXPECT_LE(largestDifference(copied, inPlace), 1) << "at " << ratio;

        // A frame comes with the panel drawn for its levels at that size.
        const auto frame = prepareFrame(testCard(160, 100 + int(ratio)));
        ASSERT_TRUE(frame && frame->histogramPanel) << "at " << ratio;
        EXPECT_EQ(frame->histogramPanel->levels, frame->histogram);
        EXPECT_EQ(frame->histogramPanel->size, QSizeF(258, 117));
        EXPECT_EQ(frame->histogramPanel->pixelRatio, ratio);
        view->histYData = frame->histogram;
        view->drawnAhead = nullptr;
        const QImage drawnHere = at(window);
        view->drawnAhead = frame->histogramPanel;
        EXPECT_EQ(at(window), drawnHere) << "at " << ratio;

        // What is copied is the panel drawn ahead, when it is for these levels and this size.
        auto marked = std::make_shared<DrawnPanel>(*frame->histogramPanel);
        QImage magenta(marked->image->size(), QImage::Format_ARGB32_Premultiplied);
        magenta.fill(Qt::magenta);
        magenta.setDevicePixelRatio(ratio);
        marked->image = std::make_shared<const QImage>(std::move(magenta));
        view->drawnAhead = marked;
        EXPECT_EQ(at(window).pixel(int(140 * ratio), int(60 * ratio)), qRgb(255, 0, 255)) << "at " << ratio;
        auto otherLevels = std::make_shared<DrawnPanel>(*marked);
        otherLevels->levels[7] += 1;
        view->drawnAhead = otherLevels;
        EXPECT_EQ(at(window), drawnHere) << "other levels at " << ratio;
        auto otherSize = std::make_shared<DrawnPanel>(*marked);
        otherSize->size = QSizeF(257, 117);
        view->drawnAhead = otherSize;
        EXPECT_EQ(at(window), drawnHere) << "other size at " << ratio;
        view->histYData = levels;
        view->drawnAhead = nullptr;
    }
    setHistogramPanelShown(false);
    EXPECT_FALSE(prepareFrame(testCard(160, 90))->histogramPanel) << "no histogram wanted";
    delete view; // no panel drawn ahead for a view that is gone
    setHistogramPanelShown(true);
    EXPECT_FALSE(prepareFrame(testCard(160, 91))->histogramPanel);
    setHistogramPanelShown(false);
}

// Lets the window paint what is pending.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class CountingOverlay : public PictureOverlayView {
public:
    using PictureOverlayView::PictureOverlayView;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        PictureOverlayView::paintEvent(e);
    }
};

TEST_F(PaintOnce, OverlaySetAgainUnchangedIsNotRepainted)
{
    QWidget window;
    window.resize(300, 200);
    auto* picture = new FrameImageView(&window);
    picture->resize(300, 200);
    auto* overlay = new CountingOverlay(picture);
    overlay->resize(300, 200);
    window.show();
    OverlayContent content;
    content.mapping = CameraViewMapping::make({0, 0, 6000, 4000}, {300, 200}, {0, 0, 300, 200}, 0);
    ASSERT_TRUE(content.mapping);
    content.frames = {{{10, 10, 40, 30}, FrameColour::green}};
    overlay->setContent(content);
    settle();
    const int first = overlay->paints;
    EXPECT_GE(first, 1);
    overlay->setContent(content);
    settle();
    EXPECT_EQ(overlay->paints, first);

    content.frames[0].colour = FrameColour::red;
    overlay->setContent(content);
    settle();
    EXPECT_GT(overlay->paints, first);
}

class RecordingImageView : public FrameImageView {
public:
    using FrameImageView::FrameImageView;
    QRegion lastPainted;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        lastPainted = e->region();
        ++paints;
        FrameImageView::paintEvent(e);
    }
};

// The camera sends its last picture again until it has a new one: the
// repeat, prepared as the same picture, paints nothing.
TEST_F(PaintOnce, ARepeatedFrameIsNotRepainted)
{
    QWidget window;
    window.resize(300, 200);
    auto* picture = new RecordingImageView(&window);
    picture->setSharesDrawTarget(true);
    picture->resize(300, 200);
    window.show();
    const auto jpeg = testCard(150, 100), other = testCard(150, 99);
    setFrameDrawTarget({}, 1);
    const auto show = [&](const std::vector<std::uint8_t>& bytes) {
        const auto frame = prepareFrame(bytes);
        ASSERT_TRUE(frame);
        picture->setFrameImage(frame->image, frame->scaled);
        settle();
    };
    show(jpeg);
    show(jpeg); // now drawn ahead for the rectangle the first paint used
    const int painted = picture->paints;
    ASSERT_GE(painted, 2);
    show(jpeg);
    show(jpeg);
    EXPECT_EQ(picture->paints, painted);
    show(other);
    EXPECT_GT(picture->paints, painted);
    setFrameDrawTarget({}, 1);
}

// The indicators name their image with every frame, repeats included: the
// image already shown is not painted again, another one is, and so is a name
// again after a frame took its place.
TEST_F(PaintOnce, NamedImageSetAgainIsNotRepainted)
{
    QWidget window;
    window.resize(120, 80);
    auto* view = new RecordingImageView(&window);
    view->resize(120, 80);
    window.show();
    view->setNamedImage("audioMic0");
    settle();
    const int first = view->paints;
    ASSERT_GE(first, 1);
    const auto shown = view->image();
    ASSERT_TRUE(shown);
    view->setNamedImage("audioMic0");
    settle();
    EXPECT_EQ(view->paints, first);
    EXPECT_EQ(view->image(), shown);

    view->setNamedImage("LVOFF");
    settle();
    const int second = view->paints;
    EXPECT_GT(second, first);
    view->setFrameImage(stripes(60, 40));
    settle();
    EXPECT_GT(view->paints, second);
    const int third = view->paints;
    view->setNamedImage("LVOFF");
    settle();
    EXPECT_GT(view->paints, third);
    ASSERT_TRUE(view->image());
    EXPECT_EQ(*view->image(), platform::ui::ImageStore::shared().image("LVOFF"));
}

TEST_F(PaintOnce, FramesAndOverlaysRepaintWhatChangedAndShowWhatAFullPaintShows)
{
    QWidget window;
    window.resize(400, 300);
    auto* picture = new RecordingImageView(&window);
    picture->setGroundColor(platform::ui::Color::components(0, 0, 0));
    picture->setAttribute(Qt::WA_OpaquePaintEvent);
    picture->resize(400, 300);
    auto* overlay = new CountingOverlay(picture);
    overlay->resize(400, 300);
    window.show();
    // What the window's backing store holds after the paints so far.
    const auto onScreen = [&] {
        return window.windowHandle()->screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The picture lies between bands left and right.
    picture->setFrameImage(stripes(301, 300));
    OverlayContent content;
    content.mapping = CameraViewMapping::make({0, 0, 6000, 4000}, {400, 300}, {50, 0, 301, 300}, 0);
    ASSERT_TRUE(content.mapping);
    content.frames = {{{60, 40, 50, 40}, FrameColour::green}};
    content.verticalLevel = LevelPicture {"LevelSideTop4", 0};
    overlay->setContent(content);
    settle();
    ASSERT_EQ(onScreen(), rendered(window));

    // A frame of the same size paints the picture's rectangle, not the bands.
    picture->setFrameImage(stripes(301, 300, 5));
    settle();
    EXPECT_EQ(picture->lastPainted.boundingRect(), QRect(50, 0, 301, 300));
    EXPECT_EQ(onScreen(), rendered(window)) << "new frame";

    // Frames that move, one past the picture's edge, the level's step, the
    // highlight marks: what was drawn before is gone, the rest is drawn.
    content.frames = {{{120, 150, 60, 60}, FrameColour::red}, {{-20, 100, 40, 40}, FrameColour::yellow}};
    content.verticalLevel = LevelPicture {"LevelSideTop7", 2};
    QImage marks(20, 10, QImage::Format_ARGB32_Premultiplied);
    marks.fill(qRgba(255, 255, 255, 255));
    content.highlight = {std::make_shared<const QImage>(marks), 100, 50, 20, 10, 301, 300};
    overlay->setContent(content);
    settle();
    EXPECT_EQ(onScreen(), rendered(window)) << "overlay changed";
    content.frames.clear();
    content.verticalLevel.reset();
    content.highlight = {};
    overlay->setContent(content);
    picture->setFrameImage(stripes(301, 300, 9));
    settle();
    EXPECT_EQ(onScreen(), rendered(window)) << "overlay cleared";

    // A frame of another size repaints the whole view.
    picture->setFrameImage(stripes(200, 300));
    settle();
    EXPECT_EQ(picture->lastPainted.boundingRect(), QRect(0, 0, 400, 300));
    EXPECT_EQ(onScreen(), rendered(window)) << "other size";
}

} // namespace
