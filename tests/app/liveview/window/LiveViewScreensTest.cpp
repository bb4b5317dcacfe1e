// The live-view window drawn offscreen at 100 % and 150 % into build/screens/,
// with a frame shown and its overlays.
#include "TestScreenHost.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/bridge/TrovNotifications.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "ScreenPump.h"
#include "TraceLines.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/QM5String.h"

#include "platform/runloop/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ImageStore.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QMenu>

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>
#include <cmath>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include "TestHeader.h"
#include "TestJpeg.h"
#include "OnScreen.h"


using namespace solvane;
using namespace solvane::liveview;

namespace {

class LiveViewScreens : public QtAppSuite {
protected:
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }
};

// The trace lines `act` writes.
std::vector<std::string> linesWrittenBy(const std::function<void()>& act)
{
    const TraceLines trace;
    act();
    return trace.lines();
}

} // namespace

TEST_F(LiveViewScreens, FrameWithOverlaysAtBothSizes)
{
    const auto jpeg = testCard();
    for (bool big : {false, true}) {
        LiveViewWindowController window(big);
        fitAsOpened(window);
        window.state.isFocusAreaDisplayOnLV = true;
        window.state.isHistogramDispalyOnLV = true;
        window.state.isZoomNavigationDisplayOnLV = true;
        window.addBoderstoView();
        window.applyControlState({});
        ASSERT_TRUE(window.updateLV(jpeg));
        EXPECT_EQ(window.liveViewOffText(), "");
        ASSERT_TRUE(window.mainImageView().image());
        EXPECT_EQ(window.mainImageView().image()->width(), 1024);
        // The grid lies over the displayed image; the histogram fills its panel.
        EXPECT_EQ(window.overlayer().frame(), window.mainImageView().imageRect());
        EXPECT_NEAR(window.histogramView().frame().width(), 258 * window.scale(), 1);
        double sum = 0;
        for (double v : *window.histogramView().histYData)
            sum += v;
        EXPECT_NEAR(sum, 1024 * 682 * 0.01, 1);
        EXPECT_TRUE(screens::save(window, big ? "liveview-150" : "liveview-100"));
        // The next frame comes drawn ahead for the picture's place and shows the same screen.
        for (double ratio : {1.0, 2.0}) {
            const QImage scaledHere = screens::grab(window, ratio);
            const auto next = prepareFrame(jpeg);
            ASSERT_TRUE(next && next->scaled);
            EXPECT_EQ(next->scaled->pixelRatio, ratio);
            // The histogram panel comes drawn ahead too, and the screen's panel is given it.
            ASSERT_TRUE(next->histogramPanel) << "at " << ratio;
            EXPECT_EQ(next->histogramPanel->pixelRatio, ratio);
            ASSERT_TRUE(window.showFrame(next));
            EXPECT_EQ(window.histogramView().drawnAhead, next->histogramPanel);
            EXPECT_EQ(screens::grab(window, ratio), scaledHere) << "at " << ratio;
        }
    }
}

TEST_F(LiveViewScreens, BadFrameAndLiveViewOff)
{
    LiveViewWindowController window(false);
    const std::vector<std::uint8_t> junk(100, 0x55);
    EXPECT_FALSE(window.updateLV(junk));
    EXPECT_FALSE(window.mainImageView().image());
    window.setLiveViewOn(false);
    EXPECT_EQ(window.liveViewOffText(), "Lv OFF");
    EXPECT_FALSE(window.updateLV(testCard()) && window.liveViewOffText() != "Lv OFF");
}

TEST_F(LiveViewScreens, NavigatorDragIgnoredOnlyAtZoomIndexZero)
{
    // The screen shown in the window gives the zoom index.
    struct ZoomIndex final : LiveViewWindowScreen {
        void viewWillAppear() override { }
        void viewWillDisappear() override { }
        int liveViewZoomCurrentIndex() const override { return index; }
        bool cameraConnected() const override { return connected; }
        int index = 0;
        bool connected = true;
    } screen;
    LiveViewWindowController window(false);
    window.attach(&screen);
    ASSERT_TRUE(window.updateLV(testCard()));
    auto& zoom = window.zoomView();
    const auto before = zoom.frame();
    std::vector<Point> centres;
    zoom.onMoved = [&](Point c) { centres.push_back(c); };
    zoom.pressAt({5, 5});
    zoom.dragTo({500, 500});
    EXPECT_EQ(zoom.frame(), before); // not zoomed: ignored
    EXPECT_FALSE(zoom.isMouseDragging);
    EXPECT_TRUE(lvZoomNavigatorIsDragging()); // pressed all the same
    // A camera without a zoom list (-1) lets the frame move: the drag
    // announces its centre.
    screen.index = -1;
    zoom.dragTo({500, 500});
    EXPECT_NE(zoom.frame(), before);
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_EQ(centres.back(), (Point {zoom.frame().midX(), zoom.frame().midY()}));
    // A new picture (the same bytes again would be the same picture).
    const auto shownBefore = window.navigatorImageView().image();
    ASSERT_TRUE(window.updateLV(testCard(1024, 680)));
    EXPECT_NE(window.navigatorImageView().image(), shownBefore);
    screen.index = 2;
    zoom.dragTo({500, 500});
    ASSERT_EQ(centres.size(), 2u);
    const auto image = zoom.imageframe;
    EXPECT_NEAR(zoom.frame().maxX(), image.maxX() - 10, 1); // widgets sit on whole points
    EXPECT_NEAR(zoom.frame().maxY(), image.maxY() - 10, 1);
    EXPECT_EQ(linesWrittenBy([&] { zoom.release(); }), std::vector<std::string> {"mouse up in DraggedView..."});
    EXPECT_FALSE(zoom.isMouseDragging);
    EXPECT_FALSE(lvZoomNavigatorIsDragging());
    // With no camera connected the frame follows the pointer, zoom or not.
    screen.index = 0;
    screen.connected = false;
    zoom.pressAt({5, 5});
    zoom.dragTo({-500, -500});
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_NEAR(zoom.frame().minX(), image.minX() + 10, 1);
    zoom.release();
    // A frame that goes while pressed takes its press with it.
    {
        DraggableNSView pressed;
        pressed.pressAt({5, 5});
        EXPECT_TRUE(lvZoomNavigatorIsDragging());
    }
    EXPECT_FALSE(lvZoomNavigatorIsDragging());
}

// The frame's release waits a millisecond before the drag ends: the press
// holds the navigator still until then.
TEST_F(LiveViewScreens, TheNavigatorFramesReleaseEndsTheDragAMillisecondLater)
{
    DraggableNSView frame;
    frame.pressAt({5, 5});
    ASSERT_TRUE(lvZoomNavigatorIsDragging());
    const auto start = std::chrono::steady_clock::now();
    frame.release();
    const auto taken = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(lvZoomNavigatorIsDragging());
    EXPECT_GE(taken, std::chrono::milliseconds(1));
}

TEST_F(LiveViewScreens, FramesFromTheBridgeAreShown)
{
    bridge::AppController controller;
    auto camera = std::make_shared<bridge::DeviceDetails>();
    LiveViewWindowController window(false);
    TestScreenHost host;
    BridgeLinkDouble screenLink([&] { return &controller; });
    LiveViewScreen screen(window, host, screenLink, &controller, [&] { return camera; });
    const auto jpeg = testCard();
    for (int i = 0; i < 3; ++i) {
        auto frame = std::make_shared<bridge::LiveViewFrame>();
        frame->image = jpeg;
        completeRecord(frame->record, jpeg.size());
        bridge::SendLVData(frame);
    }
    for (int i = 0; i < 20 && screen.framesShown() < 3; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(50));
    EXPECT_EQ(screen.framesShown(), 3);
    EXPECT_TRUE(screen.updateLV(controller.hVLiveViewData())); // the same frame announced again is drawn again
    EXPECT_EQ(screen.framesShown(), 4);
    // The announcement carries its frame: the screen shows the frame it names,
    // not whatever the bridge holds by then.
    {
        auto announced = std::make_shared<bridge::LiveViewFrame>();
        announced->image = testCard(640, 426);
        completeRecord(announced->record, announced->image.size());
        const auto held = controller.hVLiveViewData();
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewNotif), nullptr,
            {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(announced)}});
        for (int i = 0; i < 20 && screen.framesShown() < 5; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(25));
        EXPECT_EQ(screen.framesShown(), 5);
        ASSERT_NE(screen.context().frame(), nullptr);
        EXPECT_EQ(screen.context().frame()->image.size(), announced->image.size());
        EXPECT_EQ(controller.hVLiveViewData(), held);
        // An announcement without a frame shows nothing.
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewNotif));
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(25));
        EXPECT_EQ(screen.framesShown(), 5);
    }
    ASSERT_TRUE(window.mainImageView().image());
    // The switch off: frames still arrive but the screen says so instead.
    screen.liveON_OFF();
    EXPECT_EQ(window.liveViewOffText(), "Lv OFF");
    platform::NotificationCenter::defaultCenter().post("DisConnectDeviceNotif");
    EXPECT_EQ(host.closes, 1);
}

TEST_F(LiveViewScreens, WindowFitsTheScreenAndAnnouncesItsClose)
{
    const Rect visible {0, 25, 1440, 875};
    // Only sizes are compared: a frame that fits stays, also partly off the
    // screen; a height too long is cut and moved onto the visible frame, a
    // width too long is cut where the window stands; a frame whose title bar
    // is off the screen is moved onto it, as nothing else could move it.
    EXPECT_EQ(LiveViewWindowController::fitToScreen({20, 30, 800, 600}, visible), (Rect {20, 30, 800, 600}));
    EXPECT_EQ(LiveViewWindowController::fitToScreen({-50, 10, 800, 600}, visible), (Rect {-50, 10, 800, 600}));
    EXPECT_EQ(LiveViewWindowController::fitToScreen({1000, 30, 800, 600}, visible), (Rect {1000, 30, 800, 600}));
    EXPECT_EQ(LiveViewWindowController::fitToScreen({30, 0, 1600, 1000}, visible), (Rect {30, 25, 1440, 875}));
    EXPECT_EQ(LiveViewWindowController::fitToScreen({-300, 30, 1600, 600}, visible), (Rect {-300, 30, 1440, 600}));
    // Cut where it stands, a title bar with too little of it left on the
    // screen is brought back all the same.
    EXPECT_EQ(LiveViewWindowController::fitToScreen({1420, 30, 1600, 600}, visible), (Rect {0, 30, 1440, 600}));
    EXPECT_EQ(LiveViewWindowController::fitToScreen({30, -400, 1000, 1359}, visible), (Rect {30, 25, 1000, 875}));
    EXPECT_EQ(LiveViewWindowController::fitToScreen({-790, 10, 800, 600}, visible), (Rect {0, 25, 800, 600}));
    EXPECT_EQ(LiveViewWindowController::fitToScreen({20, 500, 800, 600}, visible), (Rect {20, 300, 800, 600}));
    // The fresh record's frame lies above a 1080-point screen (its top was
    // 80 points off it): it opens beside the main window, tops level, when
    // there is room, and otherwise inside the screen all the same.
    const Rect screen {0, 0, 1920, 1080};
    const Rect main {0, 765, 530, 315};
    EXPECT_EQ(LiveViewWindowController::fitToScreen({5, 80, 1518, 1080}, screen, main), (Rect {5, 0, 1518, 1080}));
    // Narrowed into the wider side's room, down to the window's smallest width.
    EXPECT_EQ(LiveViewWindowController::fitToScreen({5, 80, 1518, 1080}, screen, main, 512), (Rect {530, 0, 1390, 1080}));
    EXPECT_EQ(LiveViewWindowController::fitToScreen({5, 80, 1518, 1080}, screen, Rect {873, 765, 530, 315}, 512),
        (Rect {0, 0, 873, 1080}));
    EXPECT_EQ(LiveViewWindowController::fitToScreen({5, 80, 1518, 1080}, screen, Rect {700, 765, 530, 315}, 800),
        (Rect {5, 0, 1518, 1080})); // no side has room enough: inside the screen all the same
    // A frame wholly above the screen comes down to its top where it is.
    EXPECT_EQ(LiveViewWindowController::fitToScreen({5, 1080, 1024, 700}, screen, main), (Rect {5, 380, 1024, 700}));
    const Rect mainOnTheRight {1390, 765, 530, 315};
    EXPECT_EQ(LiveViewWindowController::fitToScreen({5, 1080, 1024, 700}, screen, mainOnTheRight),
        (Rect {5, 380, 1024, 700}));

    LiveViewWindowController window(false);
    std::vector<std::string> posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (const char* name : {"LiveViewStop", "liveViewWindowCloseNotify", "UpdateUINotif"})
        ids.push_back(center.addObserver(name, nullptr, [&posted, name](const auto&) { posted.push_back(name); }));
    window.show();
    window.close();
    for (auto id : ids)
        center.removeObserver(id);
    EXPECT_EQ(posted, (std::vector<std::string> {"LiveViewStop", "liveViewWindowCloseNotify", "UpdateUINotif"}));
}

// Narrowed to sit beside the main window, the window stays wide enough for
// its upper bar with every toggle folded: the check box, which the rotation
// and zoom groups follow, starts after the live-view switch and the overflow
// button. The window cannot be made narrower than that either.
TEST_F(LiveViewScreens, TheUpperBarsNarrowestWidthKeepsItsGroupsApart)
{
    for (const bool view150 : {false, true}) {
        LiveViewWindowController window(view150);
        const double s = view150 ? 1.5 : 1.0;
        const auto gapAt = [&](double width) {
            window.fitIntoScreen({0, 0, std::ceil(width), 2000}, 4000, 2000); // cut to this width
            const QWidget& box = *window.controls().autoRotateCheckBox;
            const QWidget& lv = *window.controls().lvSwitchButton;
            const QWidget& arrow = *window.controls().forwordArrowMenuButton;
            const int gap = int(8 * s); // between two buttons of the bar
            return box.x() - (lv.x() + lv.width() + gap + arrow.width() + gap);
        };
        const double narrowest = upperBarMinimumWidth(s);
        EXPECT_GE(window.minimumWidth(), int(narrowest)) << view150;
        EXPECT_GE(gapAt(narrowest), 0) << view150;
        EXPECT_LT(gapAt(narrowest - 20 * s), 0) << view150;
    }
}

TEST_F(LiveViewScreens, WindowAt150FitsAThousandPixelScreenWithItsBottomBar)
{
    const auto jpeg = testCard();
    LiveViewWindowController window(true);
    window.state.isHistogramDispalyOnLV = true;
    window.state.isZoomNavigationDisplayOnLV = true;
    window.addBoderstoView();
    window.applyControlState({});
    ASSERT_GT(window.height(), 1000); // the layout alone is taller than the screen
    window.fitIntoScreen({0, 0, 1920, 1000}, 1920, 1000);
    EXPECT_EQ(window.height(), 1000);
    EXPECT_EQ(window.width(), 1536);
    ASSERT_TRUE(window.updateLV(jpeg));
    // The bottom bar, the histogram and the navigator lie inside the window.
    const QRect inside = window.rect();
    for (const QWidget* part : {static_cast<const QWidget*>(window.controls().lowerBar),
             static_cast<const QWidget*>(&window.histogramView()), static_cast<const QWidget*>(&window.navigatorImageView())})
        EXPECT_TRUE(inside.contains(QRect(part->mapTo(&window, QPoint(0, 0)), part->size())));
    // The picture keeps its shape in the smaller space.
    const Rect image = window.mainImageView().imageRect();
    EXPECT_NEAR(image.width() / image.height(), 1024.0 / 682, 0.01);
    EXPECT_TRUE(screens::save(window, "liveview-150-screen1000"));

    // A screen smaller than the window's smallest size still takes all of it.
    LiveViewWindowController small(true);
    small.fitIntoScreen({0, 0, 1024, 700}, 1024, 768);
    EXPECT_EQ(small.size(), QSize(1024, 700));
    EXPECT_EQ(small.maximumSize(), QSize(1024, 768));
}

TEST_F(LiveViewScreens, WindowLevelFollowsTheMainWindowOnEveryNotice)
{
    QWidget main;
    {
        // Without a main window the level stays normal.
        LiveViewWindowController alone(false);
        EXPECT_EQ(platform::ui::windowLevel(alone), platform::ui::kNormalWindowLevel);
        alone.setpopUpLiveViewWindowLevel();
        EXPECT_EQ(platform::ui::windowLevel(alone), platform::ui::kNormalWindowLevel);
    }
    LiveViewWindowController window(false, &main);
    for (int mainLevel : {platform::ui::kPopUpMenuWindowLevel, platform::ui::kNormalWindowLevel,
             platform::ui::kFloatingWindowLevel, platform::ui::kPopUpMenuWindowLevel}) {
        platform::ui::setWindowLevel(main, mainLevel);
        platform::NotificationCenter::defaultCenter().post("windowLevelNotif");
        EXPECT_EQ(platform::ui::windowLevel(window), mainLevel == platform::ui::kPopUpMenuWindowLevel
                ? platform::ui::kFloatingWindowLevel
                : platform::ui::kNormalWindowLevel)
            << "main window at level " << mainLevel;
    }
}

// A live resize of any window tells the upper bar the live-view window's
// width a pause after it starts, and the live-view window's own a pause after
// it ends; each writes its line and the window's size first.
TEST_F(LiveViewScreens, LiveResizesTellTheUpperBarThePauseAfter)
{
    QWidget other;
    other.resize(400, 300);
    other.show();
    LiveViewWindowController window(false);
    window.liveResizePause = std::chrono::milliseconds(80);
    window.liveResizeEnd = std::chrono::milliseconds(60);
    window.show();
    const auto pump = [](int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
    };
    pump(300); // the first showing's resizes are over
    std::vector<double> widths;
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        "DragLiveView", nullptr, [&](const platform::Notification& n) {
            if (const auto* w = n.find<double>("data"))
                widths.push_back(*w);
        });
    using L = solvane::applog::Level;
    const auto linesOf = [](const TraceLines& t, std::string_view first) {
        std::vector<std::string> out;
        for (const auto& line : t.lines(L::output))
            if (line.starts_with(first))
                out.push_back(line);
        return out;
    };
    {
        const TraceLines trace;
        other.resize(420, 300);
        other.resize(440, 300);
        EXPECT_TRUE(widths.empty()); // not at once
        pump(40);
        EXPECT_TRUE(widths.empty());
        pump(200);
        // The start only: the other window's end is no business of this one's.
        EXPECT_EQ(widths, std::vector<double> {double(window.width())});
        EXPECT_EQ(linesOf(trace, "windowWillResize").size(), 1u);
        EXPECT_TRUE(linesOf(trace, "windowDidEndLiveResize").empty());
    }
    widths.clear();
    {
        const TraceLines trace;
        window.resize(window.width() - 20, window.height());
        widths.clear(); // the resize's own post comes at once
        pump(400);
        // The start's and the end's, each with the width now.
        EXPECT_EQ(widths, (std::vector<double> {double(window.width()), double(window.width())}));
        EXPECT_EQ(linesOf(trace, "windowWillResize").size(), 1u);
        EXPECT_EQ(linesOf(trace, "windowDidEndLiveResize--------------->").size(), 1u);
    }
    platform::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(LiveViewScreens, CancelLeavesFullScreenFirstThenCloses)
{
    LiveViewWindowController window(false);
    int closes = 0;
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        "LiveViewStop", nullptr, [&closes](const auto&) { ++closes; });
    window.show();
    window.toggleFullScreen();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    EXPECT_FALSE(window.isLVFullScreen());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(closes, 0);
    window.cancel();
    platform::NotificationCenter::defaultCenter().removeObserver(id);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closes, 1);
}

TEST_F(LiveViewScreens, PointTrackReportsSurfaceAndClicks)
{
    PointTrackView main, navigator, histogram;
    main.ponitTag = 101;
    navigator.ponitTag = 102;
    histogram.ponitTag = 103;
    navigator.entered();
    EXPECT_EQ(trackAreaView(), TrackViewType::NavigatorView);
    histogram.entered();
    EXPECT_EQ(trackAreaView(), TrackViewType::NoTrackView);
    histogram.exited();
    EXPECT_EQ(trackAreaView(), TrackViewType::MainView); // leaving any surface says the main picture
    main.entered();
    EXPECT_EQ(trackAreaView(), TrackViewType::MainView);

    std::optional<Point> clicked;
    auto id = platform::NotificationCenter::defaultCenter().addObserver("afPointNotif", nullptr,
        [&](const platform::Notification& n) {
            if (const auto* p = n.find<Point>("data"))
                clicked = *p;
        });
    const std::vector<std::string> lines = linesWrittenBy([&] {
        navigator.entered();
        navigator.clicked({120, 80.5});
    });
    platform::NotificationCenter::defaultCenter().removeObserver(id);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(*clicked, (Point {120, 80.5}));
    // The click's two trace lines: the point, then the surface last entered.
    EXPECT_EQ(lines, (std::vector<std::string> {"firstMouseDownPoint Grid (120.0, 80.5)",
                         "firstMouseDownPoint trackAreaView NavigatorView"}));
}

// A surface covered by an overlay (the spot white-balance view lies over the
// picture) still hears the pointer enter and leave its area.
TEST_F(LiveViewScreens, APointTrackUnderAnOverlayFollowsThePointer)
{
    QWidget top;
    top.resize(200, 150);
    auto* navigator = new PointTrackView(&top);
    navigator->ponitTag = 102;
    navigator->setGeometry(20, 20, 100, 80);
    auto* cover = new QWidget(&top);
    cover->setGeometry(0, 0, 200, 150);
    top.show();
    ASSERT_TRUE(top.windowHandle());
    const auto moveTo = [&](QPoint local) {
        const QPoint global = top.mapToGlobal(local);
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(top.windowHandle(), &move);
    };
    trackAreaView() = TrackViewType::NoTrackView;
    moveTo({5, 5});
    EXPECT_EQ(trackAreaView(), TrackViewType::NoTrackView) << "outside the area";
    moveTo({60, 50});
    EXPECT_EQ(trackAreaView(), TrackViewType::NavigatorView) << "entered under the overlay";
    moveTo({150, 120});
    EXPECT_EQ(trackAreaView(), TrackViewType::MainView) << "left";
    moveTo({60, 50});
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(top.windowHandle(), &leave);
    EXPECT_EQ(trackAreaView(), TrackViewType::MainView) << "the pointer left the window";
}

TEST_F(LiveViewScreens, FullScreenShowsTheImageAlone)
{
    LiveViewWindowController window(false);
    window.state.isHistogramDispalyOnLV = true;
    window.show();
    ASSERT_TRUE(window.updateLV(testCard()));
    EXPECT_TRUE(window.histogramShown());
    // The screen's flag decides the layout; the screen sets it from the
    // window's announcement and lays the window out again.
    window.toggleFullScreen();
    window.state.isLVFullScreen = true;
    window.applyControlState({});
    EXPECT_TRUE(window.isLVFullScreen());
    EXPECT_FALSE(window.histogramShown());
    EXPECT_EQ(window.mainImageView().frame(), (Rect {0, 0, double(window.width()), double(window.height())}));
    EXPECT_EQ(window.overlayer().frame(), window.mainImageView().imageRect()); // the grid follows the image
    window.toggleFullScreen();
    window.state.isLVFullScreen = false;
    window.applyControlState({});
    EXPECT_TRUE(window.histogramShown());
    EXPECT_LT(window.mainImageView().frame().height(), double(window.height()));
}

TEST_F(LiveViewScreens, BarButtonsShowDrawnImagesOfTheirState)
{
    const char* source = std::getenv("SOLVANE_SOURCE_DIR");
    ASSERT_TRUE(source);
    const platform::ui::ImageStore store(std::filesystem::path(source) / "resources");
    for (bool big : {false, true}) {
        LiveViewWindowController window(big);
        const auto all = window.controls().buttonImages(big);
        EXPECT_EQ(all.size(), 28u);
        for (const auto& images : all)
            for (const auto& name : {images.normal, images.hover, images.selected, images.disabled}) {
                EXPECT_TRUE(store.contains(name)) << "\"" << name << "\" has no drawing";
                EXPECT_EQ(name.size() > 4 && name.substr(name.size() - 4) == "_150", big) << name;
            }
        for (const char* name : {"YellowTickMark", "EmptyTickMark", "check_on_en", "check_off"})
            EXPECT_TRUE(store.contains(name)) << name;

        // A toggle that is on shows its selected look, a disabled button its disabled one.
        window.state.isGridDisplayOnLV = true;
        window.state.isHistogramDispalyOnLV = false;
        window.applyControlState({}); // no camera: the zoom buttons are disabled
        const std::string size = big ? "_150" : "";
        EXPECT_EQ(window.controls().GridRowButton->imageName(), "LV_ShowGrid_Selected" + size);
        EXPECT_EQ(window.controls().histogramButton->imageName(), "LV_ShowHistogram_Normal" + size);
        EXPECT_FALSE(window.controls().zoomIn->isEnabled());
        // Each zoom button shows the family named after the other.
        EXPECT_EQ(window.controls().zoomIn->imageName(), "LV_ZoomOut_disable" + size);
        // A disabled command button's face darkens; an enabled one keeps the normal face.
        EXPECT_EQ(window.controls().zoomIn->backgroundColor(), Palette::buttondisabledBGColor());
        LVControlFacts live;
        live.cameraConnected = live.isLvButtonON = live.liveViewStatusOn = true;
        window.applyControlState(live);
        ASSERT_TRUE(window.controls().zoomToNormalButton->isEnabled());
        EXPECT_EQ(window.controls().zoomToNormalButton->backgroundColor(), Palette::buttonNormalColor());
        // Movie mode leaves 32 points between the upper bar and the picture at
        // both sizes; the bottom stays.
        const auto still = window.mainImageView().frame();
        live.movieMode = true;
        window.applyControlState(live);
        const auto movie = window.mainImageView().frame();
        EXPECT_EQ(movie.minY(), still.minY());
        EXPECT_DOUBLE_EQ(movie.height(), still.height() - 32);
        window.applyControlState({});
        EXPECT_EQ(window.mainImageView().frame(), still);
        EXPECT_EQ(window.controls().autoRotateCheckBox->imageName(), "check_off");
        window.state.isAutoRotateChecked = true;
        window.applyControlState({});
        EXPECT_EQ(window.controls().autoRotateCheckBox->imageName(), "check_on_en");
    }
    using Scheme = BarButtonImages::Scheme;
    EXPECT_EQ(barButtonImages("ShowHightLight", Scheme::toggle, true).disabled, "LV_ShowHightLight_Disablel_150");
    EXPECT_EQ(barButtonImages("ShowHightLight", Scheme::toggle, false).disabled, "LV_ShowHightLight_Disable");
    EXPECT_EQ(barButtonImages("Darg", Scheme::menu, false).selected, "LV_Darg_Normal");
    const auto command = barButtonImages("rotateLeft", Scheme::command, true);
    EXPECT_EQ(command.normal, "LV_rotateLeft_150");
    EXPECT_EQ(command.hover, "LV_rotateLeft_hover_150");
    EXPECT_EQ(command.disabled, "LV_rotateLeft_disable_150");
}

// The toolbar's buttons clicked: histogram and navigator on, the grid off,
// the information bar folded and the picture turned to the left.
TEST_F(LiveViewScreens, ToolbarClickedAtBothSizes)
{
    const auto jpeg = testCard();
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->liveView().iSLiveViewStatusON = true;
    for (bool big : {false, true}) {
        LiveViewWindowController window(big);
        fitAsOpened(window);
        TestScreenHost host;
        BridgeLinkDouble screenLink([] { return nullptr; });
        LiveViewScreen screen(window, host, screenLink, nullptr, [&] { return camera; });
        window.addBoderstoView();
        const auto& c = window.controls();
        for (auto* b : {c.histogramButton, c.searchBarButton, c.GridRowButton, c.collapseButton, c.rotateLeft})
            b->sendAction();
        // The left turn is shown after its press.
        pumpUntil([&] { return screen.refreshes() > 0 && window.state.lvImageRatationAngle == 90; });
        ASSERT_GT(screen.refreshes(), 0);
        ASSERT_TRUE(window.updateLV(jpeg));
        EXPECT_TRUE(window.histogramShown());
        EXPECT_TRUE(window.overlayer().isHidden());
        EXPECT_TRUE(c.infoStillBar->isHidden());
        EXPECT_EQ(window.mainImageView().boundsRotation(), 90);
        const std::string name = big ? "liveview-toolbar-150" : "liveview-toolbar-100";
        EXPECT_TRUE(screens::save(screens::grab(window), name));
        // The folded bar's button stands over the picture's corner, as it
        // should; nothing else may overlap.
        for (const std::string& fault : screens::fitFaults(window, name))
            if (fault.find("FrameImageView and collapseButton overlap") == std::string::npos)
                ADD_FAILURE() << fault;
    }
}

// Sizes the display size gives of its own, not the 100 % ones times 1.5: the
// check box's title (13 points, 18 at 150 %, padded 5 at both), the histogram (258 x 117, 388 x
// 176) and the overflow menu's corner, 30 points right of its button at both.
TEST_F(LiveViewScreens, SizesOfTheirOwnAtBothDisplaySizes)
{
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->liveView().iSLiveViewStatusON = true;
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        LiveViewWindowController window(big);
        fitAsOpened(window);
        TestScreenHost host;
        BridgeLinkDouble screenLink([] { return nullptr; });
        LiveViewScreen screen(window, host, screenLink, nullptr, [&] { return camera; });
        window.show();
        screen.updateUI();
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
        const auto& box = *window.controls().autoRotateCheckBox;
        EXPECT_EQ(box.titleFontSize(), big ? 18 : 13);
        // Its title starts 5 points further right, still whole.
        EXPECT_EQ(box.contentPaddings().textLeft, 5);
        EXPECT_LE(box.titleRect().left() + QFontMetricsF(box.titleFont()).horizontalAdvance(QString::fromStdString(box.title())),
            box.width());
        EXPECT_EQ(window.histogramView().frame(), (big ? Rect {2, 2, 388, 176} : Rect {2, 2, 258, 117}));
        // The focal-length track is as long as the width its bar is reckoned on: 308, 464 at 150 %.
        EXPECT_EQ(window.controls().powerZoomProgressView->width(), big ? 464 : 308);
        auto* arrow = window.controls().forwordArrowMenuButton;
        window.move(40, 40); // wholly on the screen, so the menu opens where it is put
        screen.forwordArrowMenuButtonAction();
        EXPECT_EQ(screen.doubleArrowMenu().pos(), window.mapToGlobal(QPoint(arrow->x() + 30, 30)));
        screen.doubleArrowMenu().hide();
        window.hide();
    }
}

// The window's resize trace goes to standard output, where a user running the
// program from a terminal sees it, whatever the log's level; its close is a
// line of the system log.
TEST_F(LiveViewScreens, TraceLinesGoToStandardOutput)
{
    std::vector<std::pair<applog::Level, std::string>> lines;
    const applog::Level threshold = applog::threshold();
    applog::setThreshold(applog::Level::info);
    applog::setSink([&](applog::Level level, std::string_view line) { lines.emplace_back(level, line); });
    {
        LiveViewWindowController window(false);
        window.show();
        window.resize(900, 800);
        window.close();
    }
    applog::setSink({});
    applog::setThreshold(threshold);
    const auto has = [&](applog::Level level, const char* line) {
        return std::find(lines.begin(), lines.end(), std::pair {level, std::string(line)}) != lines.end();
    };
    EXPECT_TRUE(has(applog::Level::output, "windowDidResize"));
    EXPECT_TRUE(has(applog::Level::info, "Live View window will close"));
    EXPECT_FALSE(has(applog::Level::output, "Live View window will close"));
}

// The histogram's curve is filled white and outlined 1.5 points wide: across
// a one-level spike, half-way up, the white covers the fill's point and
// three quarters of a point on either side of it. Its 0.2-grey border shows
// half a point wide.
TEST_F(LiveViewScreens, HistogramOutlineIsOneAndAHalfPointsWide)
{
    QWidget ground;
    QPalette black = ground.palette();
    black.setColor(QPalette::Window, Qt::black);
    ground.setPalette(black);
    ground.resize(260, 119);
    HistogramView view(&ground);
    view.setFrame({0, 0, 260, 119});
    std::array<double, 256> y {};
    y[100] = 60;
    view.histYData = y;
    const QImage image = screens::grab(ground);
    const int row = 119 - 30; // half-way up the spike, bottom-left points
    double white = 0;
    for (int x = 90; x < 111; ++x)
        white += QColor(image.pixel(x, row)).lightnessF();
    EXPECT_NEAR(white, 2.5, 0.2);
    // The 1-point border is drawn on the bounds: only its inner half shows.
    double border = 0;
    for (int x = 0; x < 4; ++x)
        border += QColor(image.pixel(x, 20)).lightnessF();
    EXPECT_NEAR(border, 0.1, 0.03);
    // The colour channels are held, never drawn; absent until set.
    EXPECT_FALSE(view.histRedData || view.histGreenData || view.histBlueData);
    std::array<double, 256> full {};
    full.fill(100);
    view.histRedData = view.histGreenData = view.histBlueData = full;
    EXPECT_EQ(screens::grab(ground), image);
}
