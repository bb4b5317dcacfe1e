// The live-view screen with every overlay (focus frames, AF frame, zoom area,
// grid, virtual horizon, highlight, histogram, navigator) at each rotation
// and with the spot white-balance frame, drawn offscreen at 100 % and 150 %
// into build/screens/.
#include "TestScreenHost.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/bridge/TrovNotifications.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/controlstate/LiveViewSpotWhiteBalance.h"
#include "app/liveview/focus/LiveViewFocus.h"
#include "app/liveview/overlays/LiveViewOverlays.h"
#include "app/liveview/overlays/SpotWbView.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shared/lang/QM5String.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/ImageStore.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"

#include "ScreenPump.h"
#include "ShowFrame.h"
#include "TestHeader.h"
#include "TestJpeg.h"
#include "OnScreen.h"
#include "TraceLines.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

using namespace solvane;
using namespace solvane::liveview;

namespace {

// A sky with a blown-out sun and a dim ground: the sun's disc is what the
// highlight display marks.
std::vector<std::uint8_t> blownOutCard(int w = 1024, int h = 682)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = &rgb[static_cast<std::size_t>((y * w + x) * 3)];
            const bool sun = std::hypot(x - w * 0.3, y - h * 0.3) < h * 0.1;
            const auto v = static_cast<std::uint8_t>(y > h * 2 / 3 ? 50 + x % 40 : 120 + y / 6);
            p[0] = sun ? 255 : static_cast<std::uint8_t>(v / 2);
            p[1] = sun ? 255 : v;
            p[2] = sun ? 255 : static_cast<std::uint8_t>(y > h * 2 / 3 ? 40 : 230);
        }
    return encodeJpeg(rgb, w, h, TJSAMP_420, 90);
}

class LiveViewOverlayScreens : public QtAppSuite {
protected:
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }

    // A zoomed frame: half of each side around the middle, three recognised
    // subjects (the middle one focused), the AF frame, a tilt of the camera.
    static std::shared_ptr<bridge::LiveViewFrame> frame(const std::vector<std::uint8_t>& jpeg, bool zoomed = true)
    {
        auto f = std::make_shared<bridge::LiveViewFrame>();
        f->image = jpeg;
        HvLiveViewHeader& h = f->record.stLiveViewHeader;
        h = testHeader();
        if (zoomed)
            std::tie(h.m_DispAreaW, h.m_DispAreaH) = std::pair {3000, 2000};
        std::tie(h.m_AFCenterW, h.m_AFCenterH) = std::pair {2400, 1700};
        std::tie(h.m_cFaceRecognition, h.m_cFocused, h.m_cFaceRecogNum, h.m_cFaceRecogIdx) = std::tuple {2, 2, 3, -1};
        const std::uint16_t xs[] = {2000, 3000, 3800};
        for (int i = 0; i < 3; ++i) {
            h.m_FaceRecogAF_FrameW[i] = h.m_FaceRecogAF_FrameH[i] = 360;
            std::tie(h.m_FaceRecogAF_CenterX[i], h.m_FaceRecogAF_CenterY[i]) = std::pair {xs[i], 2200};
        }
        // Rolled 3 degrees, pitched 1.5 down.
        std::tie(h.m_AngleRollInteger, h.m_AnglePichInteger, h.m_AnglePichDecimal) = std::tuple {3, 358, 5000};
        completeRecord(f->record, jpeg.size());
        return f;
    }
};

// A screen at 100 % in a shown window, over a camera whose live view runs.
struct ShownScreen {
    ShownScreen()
    {
        camera->liveView().iSLiveViewStatusON = true;
        window.resize(1024, 760);
        window.show();
        screen.emplace(window, host, screenLink, &controller, [this] { return camera; });
    }
    bridge::AppController controller;
    std::shared_ptr<bridge::DeviceDetails> camera = std::make_shared<bridge::DeviceDetails>();
    LiveViewWindowController window {false};
    TestScreenHost host;
    BridgeLinkDouble screenLink {[this] { return &controller; }};
    std::optional<LiveViewScreen> screen;
};

// A screen in a shown window with its way to the camera facade, or
// without one (`facade` null) from its start.
struct ScreenWithFacade {
    explicit ScreenWithFacade(bool withFacade = true)
        : facade(withFacade ? &controller : nullptr)
    {
        camera->liveView().iSLiveViewStatusON = true;
        window.show();
    }
    bridge::AppController controller;
    bridge::AppController* facade;
    std::shared_ptr<bridge::DeviceDetails> camera = std::make_shared<bridge::DeviceDetails>();
    LiveViewWindowController window {false};
    TestScreenHost host;
    BridgeLinkDouble screenLink {[this] { return facade; }};
    LiveViewScreen screen {window, host, screenLink, facade, [this] { return camera; }};
};

// One refresh of the screen run, while no new frame comes.
void refreshWithoutFrame(LiveViewScreen& screen)
{
    const int before = screen.framesShown(), refreshes = screen.refreshes();
    screen.updateUI();
    for (int i = 0; i < 50 && screen.refreshes() == refreshes; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
    EXPECT_GT(screen.refreshes(), refreshes);
    EXPECT_EQ(screen.framesShown(), before); // no new frame came
}

} // namespace

TEST_F(LiveViewOverlayScreens, EveryOverlayAtEachRotationAndTheSpotFrame)
{
    const auto jpeg = blownOutCard();
    for (bool big : {false, true}) {
        bridge::AppController controller;
        auto camera = std::make_shared<bridge::DeviceDetails>();
        camera->liveView().iSLiveViewStatusON = true;
        camera->release().batteryLevelValue = 70;
        LiveViewWindowController window(big);
        window.resize(int(1024 * window.scale()), int(760 * window.scale()));
        fitAsOpened(window);
        window.show();
        TestScreenHost host;
        BridgeLinkDouble screenLink([&] { return &controller; });
        LiveViewScreen screen(window, host, screenLink, &controller, [&] { return camera; });
        auto& s = window.state;
        s.isFocusAreaDisplayOnLV = s.isGridDisplayOnLV = s.isLevelBarDisplayOnLV = true;
        s.isHighLightDispalyOnLV = s.isHistogramDispalyOnLV = s.isZoomNavigationDisplayOnLV = true;
        screen.component<LiveViewFocus>()->setBatteryLevelImage();
        auto* overlays = screen.component<LiveViewOverlays>();
        ASSERT_TRUE(overlays);
        bridge::reopenLiveViewHandoff();
        const auto show = [&](bool zoomed = true) {
            const int before = screen.framesShown();
            bridge::SendLVData(frame(jpeg, zoomed));
            for (int i = 0; i < 40 && screen.framesShown() == before; ++i)
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
            // The refresh, and what it left to the loop.
            refreshOnce(screen);
        };
        const std::string size = big ? "150" : "100";
        show(false); // the navigator keeps the whole picture of the last frame before the zoom
        camera->liveView().liveViewZoomCurrentIndex = 1;
        for (auto side : {roateDirectionSide::defaultSide, roateDirectionSide::leftSide, roateDirectionSide::upandDownSide,
                 roateDirectionSide::rightSide}) {
            SCOPED_TRACE(size + " turn " + std::to_string(storedAngle(side)));
            screen.rotationAction(side);
            show();
            // Faces, the AF frame, the highlight marks, both indicators and the navigator's zoom area.
            EXPECT_EQ(overlays->mainContent().frames.size(), 4u);
            EXPECT_TRUE(overlays->mainContent().highlight.mask);
            EXPECT_TRUE(overlays->mainContent().verticalLevel && overlays->mainContent().horizontalLevel);
            EXPECT_TRUE(overlays->navigatorContent().zoomArea);
            EXPECT_TRUE(screens::save(window, "liveview-overlays-" + size + "-turn" + std::to_string(storedAngle(side))));
        }
        // The live-view switch off: frames keep coming, the "Lv OFF" picture
        // shows without the highlight marks; on again, they come back.
        screen.rotationAction(roateDirectionSide::defaultSide);
        screen.liveON_OFF();
        show();
        EXPECT_EQ(window.liveViewOffText(), "Lv OFF");
        EXPECT_FALSE(overlays->mainContent().highlight.mask);
        EXPECT_TRUE(screens::save(window, "liveview-overlays-" + size + "-highlight-lv-off"));
        screen.liveON_OFF();
        show();
        EXPECT_TRUE(overlays->mainContent().highlight.mask);
        // Spot white balance: the surface over the picture and the frame at its
        // spot. This camera cannot take it: its button is let on by hand.
        s.isSpotWBDispalyOnLV = true;
        screen.context().spotWBYellowFramPoint = platform::ui::Point {300, 200};
        window.controls().spotWBButton->setEnabled(true);
        show();
        EXPECT_TRUE(overlays->spotWbViewShown());
        ASSERT_TRUE(overlays->mainContent().spotWbFrame);
        EXPECT_NEAR(overlays->mainContent().spotWbFrame->width(), 100, 1e-9);
        EXPECT_TRUE(screens::save(window, "liveview-overlays-" + size + "-spotwb"));
        s.isSpotWBResultSuceess = false;
        screen.rotationAction(roateDirectionSide::leftSide);
        // The turn's redraw finds the button off and ends the mode: on again by hand.
        pumpUntil([&] { return !s.isSpotWBDispalyOnLV; });
        ASSERT_FALSE(s.isSpotWBDispalyOnLV);
        runWaitingPosts();
        s.isSpotWBDispalyOnLV = true;
        window.controls().spotWBButton->setEnabled(true);
        show();
        EXPECT_TRUE(overlays->spotWbViewShown());
        EXPECT_TRUE(screens::save(window, "liveview-overlays-" + size + "-spotwb-failed-turn90"));
    }
}

// What the screen draws for the virtual horizon and the spot white-balance
// frame, frame by frame: pictures by name from the image table, each
// indicator upright or turned by a half turn.
TEST_F(LiveViewOverlayScreens, IndicatorsAndTheSpotFrameDrawTheirNamedPictures)
{
    const auto jpeg = testCard();
    ShownScreen shown;
    LiveViewWindowController& window = shown.window;
    LiveViewScreen& screen = *shown.screen;
    auto& s = window.state;
    s.isLevelBarDisplayOnLV = true;
    auto* overlays = screen.component<LiveViewOverlays>();
    ASSERT_TRUE(overlays);
    bridge::reopenLiveViewHandoff();
    auto& images = platform::ui::ImageStore::shared();

    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct State {
        const char* what;
        roateDirectionSide side;
        std::uint32_t pitch, pitchDecimal, roll, rollDecimal;
        LevelPicture vertical, horizontal;
    };
    const State states[] = {
        {"level", roateDirectionSide::defaultSide, 0, 0, 0, 0, {"LevelSattusCenterV", 2}, {"LevelSattusCenter", 0}},
        {"half a degree down the negative side", roateDirectionSide::defaultSide, 359, 5000, 359, 5000,
            {"LevelSideTop1", 0}, {"LevelBottomBarRight1", 2}},
        {"just past half a degree", roateDirectionSide::defaultSide, 0, 5001, 0, 5001, {"LevelSideTop1", 2},
            {"LevelBottomBarRight1", 0}},
        {"-10 and 30: the outermost step", roateDirectionSide::defaultSide, 350, 0, 30, 0, {"LevelSideTop19", 0},
            {"LevelBottomBarRight19", 0}},
        {"-5.2 and -4.8", roateDirectionSide::defaultSide, 354, 8000, 355, 2000, {"LevelSideTop10", 0},
            {"LevelBottomBarRight9", 2}},
        {"unavailable and beyond 30", roateDirectionSide::defaultSide, kNone, 0, 30, 1, {"LevelSideTopStatusInvalid", 0},
            {"LevelRightLeftStatusInvalid", 0}},
        {"turned left", roateDirectionSide::leftSide, 2, 0, 359, 0, {"LevelSideTop2", 0}, {"LevelBottomBarRight3", 0}},
        {"turned right", roateDirectionSide::rightSide, 2, 0, 359, 0, {"LevelSideTop1", 2}, {"LevelBottomBarRight4", 2}},
    };
    for (const State& st : states) {
        SCOPED_TRACE(st.what);
        screen.rotationAction(st.side);
        ASSERT_TRUE(showFrame(screen, jpeg, [&](HvLiveViewHeader& h) {
            std::tie(h.m_AnglePichInteger, h.m_AnglePichDecimal) = std::pair {st.pitch, st.pitchDecimal};
            std::tie(h.m_AngleRollInteger, h.m_AngleRollDecimal) = std::pair {st.roll, st.rollDecimal};
        }));
        const auto& c = overlays->mainContent();
        ASSERT_TRUE(c.verticalLevel && c.horizontalLevel);
        EXPECT_EQ(*c.verticalLevel, st.vertical) << c.verticalLevel->image;
        EXPECT_EQ(*c.horizontalLevel, st.horizontal) << c.horizontalLevel->image;
        EXPECT_TRUE(images.contains(st.vertical.image) && images.contains(st.horizontal.image));
    }
    screen.rotationAction(roateDirectionSide::defaultSide);

    // The vertical indicator's debug line at and beyond its outermost step.
    std::vector<std::string> lines;
    const applog::Level threshold = applog::threshold();
    applog::setThreshold(applog::Level::debug);
    applog::setSink([&](applog::Level, std::string_view line) { lines.emplace_back(line); });
    const std::pair<std::uint32_t, const char*> outermost[] = {{350, "== LevelUpDownStatusTooDown_Over =="},
        {30, "== LevelUpDownStatusTooUp_Over =="}, {kNone, "== LevelUpDownStatusInvalid =="}, {0, nullptr}};
    for (const auto& [pitch, line] : outermost) {
        lines.clear();
        ASSERT_TRUE(showFrame(screen, jpeg, [pitch](HvLiveViewHeader& h) { h.m_AnglePichInteger = pitch; }));
        const auto found = [&](std::string_view l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
        EXPECT_EQ(found("== LevelUpDownStatusTooDown_Over ==") + found("== LevelUpDownStatusTooUp_Over ==")
                + found("== LevelUpDownStatusInvalid =="),
            line ? 1 : 0) << pitch;
        if (line) {
            EXPECT_TRUE(found(line)) << pitch;
        }
    }
    applog::setSink({});
    applog::setThreshold(threshold);

    // With the switch off the indicators go, and the next frame brings none.
    s.isLevelBarDisplayOnLV = false;
    screen.updateUI();
    ASSERT_TRUE(showFrame(screen, jpeg, [](HvLiveViewHeader&) {}));
    EXPECT_FALSE(overlays->mainContent().verticalLevel || overlays->mainContent().horizontalLevel);

    // The spot frame shows the picture of the camera's last measurement. This
    // camera cannot take spot white balance, so after drawing each frame the
    // screen switches it off; it is switched on again for the next.
    auto* spot = screen.component<LiveViewSpotWhiteBalance>();
    ASSERT_TRUE(spot);
    screen.context().spotWBYellowFramPoint = platform::ui::Point {400, 250};
    constexpr std::int8_t kMeasured = 3, kFailed = 4;
    for (std::int8_t state : {kFailed, kMeasured, kFailed}) {
        for (int i = 0; i < 100 && spot->switching(); ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        ASSERT_FALSE(spot->switching());
        s.isSpotWBDispalyOnLV = true;
        // A frame's result is taken after its frame is laid: the second frame shows it.
        for (int twice = 0; twice < 2; ++twice)
            ASSERT_TRUE(showFrame(screen, jpeg, [state](HvLiveViewHeader& h) { h.m_cSpotWbState = state; }));
        ASSERT_TRUE(overlays->mainContent().spotWbFrame);
        const std::string want = state == kMeasured ? "spotWBSuccess" : "spotWBFailed";
        EXPECT_EQ(overlays->mainContent().spotWbImage, want);
        // A repaint without a build keeps the picture the build chose.
        s.isSpotWBResultSuceess = state != kMeasured;
        overlays->removeZoomAreaView();
        EXPECT_EQ(overlays->mainContent().spotWbImage, want);
        s.isSpotWBResultSuceess = state == kMeasured;
        EXPECT_TRUE(images.contains(want));
    }
}

// A refresh lays the focus frames from the frame on screen as the toggles
// say, without waiting for the next frame; spot white balance keeps them off.
TEST_F(LiveViewOverlayScreens, ARefreshLaysTheFocusFramesFromThePictureOnScreen)
{
    ShownScreen shown;
    LiveViewScreen& screen = *shown.screen;
    auto& s = shown.window.state;
    auto* overlays = screen.component<LiveViewOverlays>();
    ASSERT_TRUE(overlays);
    bridge::reopenLiveViewHandoff();
    s.isFocusAreaDisplayOnLV = s.isZoomNavigationDisplayOnLV = true;
    ASSERT_TRUE(showFrame(screen, blownOutCard(), [](HvLiveViewHeader&) {}));
    ASSERT_EQ(overlays->mainContent().frames.size(), 1u); // the AF frame
    const auto refreshed = [&](bool focusArea, bool spotWb) {
        s.isFocusAreaDisplayOnLV = focusArea;
        s.isSpotWBDispalyOnLV = spotWb;
        refreshWithoutFrame(screen);
        return std::pair(overlays->mainContent().frames.size(), overlays->navigatorContent().frames.size());
    };
    using Counts = std::pair<std::size_t, std::size_t>;
    EXPECT_EQ(refreshed(false, false), Counts(0, 0));
    EXPECT_EQ(refreshed(true, false), Counts(1, 1)); // the AF frame on both pictures
    EXPECT_EQ(refreshed(true, true), Counts(0, 0));
}

// The overlays and the spot white-balance part of a screen.
static std::pair<LiveViewOverlays*, LiveViewSpotWhiteBalance*> spotParts(LiveViewScreen& screen)
{
    return {screen.component<LiveViewOverlays>(), screen.component<LiveViewSpotWhiteBalance>()};
}

// A click on the spot surface places the frame at the clicked spot, rounded
// up to whole points in the surface's own bottom-left points; without a click
// the frame sits at (10, 10), held inside the picture.
TEST_F(LiveViewOverlayScreens, TheSpotFrameFollowsTheClickOnTheSurface)
{
    const auto jpeg = testCard();
    ShownScreen shown;
    LiveViewScreen& screen = *shown.screen;
    auto& s = shown.window.state;
    const auto [overlays, spot] = spotParts(screen);
    // The surface has no meta-object of its own: found by its C++ type.
    SpotWbView* surface = nullptr;
    for (QObject* child : shown.window.mainImageView().children())
        if (auto* v = dynamic_cast<SpotWbView*>(child))
            surface = v;
    ASSERT_TRUE(overlays && spot && surface);
    bridge::reopenLiveViewHandoff();
    // This camera cannot take spot white balance: the button is let on by
    // hand before each frame, and spot white balance set anew.
    const auto frameWithSpot = [&]() -> std::optional<Rect> {
        for (int i = 0; i < 100 && spot->switching(); ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        // A refresh still on its way takes the button's state from the camera.
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        s.isSpotWBDispalyOnLV = true;
        shown.window.controls().spotWBButton->setEnabled(true);
        if (!showFrame(screen, jpeg, [](HvLiveViewHeader&) {}))
            return std::nullopt;
        const auto m = screen.context().mainMapping();
        const auto& f = overlays->mainContent().spotWbFrame;
        if (!m || !f)
            return std::nullopt;
        return Rect {f->minX() - m->picture().minX(), f->minY() - m->picture().minY(), f->width(), f->height()};
    };
    const auto at = frameWithSpot();
    ASSERT_TRUE(at);
    EXPECT_EQ(std::pair(at->minX(), at->minY()), std::pair(1.0, 1.0));
    ASSERT_TRUE(overlays->spotWbViewShown());
    const double h = surface->height();
    struct Click {
        QPointF at;
        double wantX, wantY;
    };
    for (const Click& c : {Click {{200.2, h - 150.0}, 151, 80}, Click {{320.0, h - 240.5}, 270, 171}}) {
        ASSERT_TRUE(surface->isVisible());
        QMouseEvent e(QEvent::MouseButtonPress, c.at, surface->mapToGlobal(c.at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
        EXPECT_TRUE(e.isAccepted());
        const auto moved = frameWithSpot();
        ASSERT_TRUE(moved);
        EXPECT_EQ(std::pair(moved->minX(), moved->minY()), std::pair(c.wantX, c.wantY)) << c.at.x();
    }
    // On a turned picture the frame still lies under the click, upright, in
    // the surface's own points, and is held inside the surface as it stands.
    struct Turned {
        roateDirectionSide side;
        QPointF at; // in the surface's Qt points
    };
    for (const Turned& t : {Turned {roateDirectionSide::upandDownSide, {120.0, 90.0}},
             Turned {roateDirectionSide::leftSide, {150.0, 100.0}},
             Turned {roateDirectionSide::rightSide, {3.0, 40.0}}}) {
        screen.rotationAction(t.side);
        ASSERT_TRUE(frameWithSpot());
        QMouseEvent e(QEvent::MouseButtonPress, t.at, surface->mapToGlobal(t.at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
        ASSERT_TRUE(frameWithSpot());
        auto* view = dynamic_cast<const QWidget*>(surface->parent());
        ASSERT_TRUE(view);
        const auto drawn = spotWbFrameInView(overlays->mainContent(), view->height());
        ASSERT_TRUE(drawn);
        // Bottom-left: the frame's corner 50 left of and 70 below the click, at least 1.
        const double w = surface->width(), hh = surface->height();
        const double x = std::min(std::max(std::ceil(t.at.x()) - 50, 1.0), w - 100);
        const double yUp = std::min(std::max(std::ceil(hh - t.at.y()) - 70, 1.0), hh - 100);
        const QRectF want(surface->x() + x, surface->y() + hh - yUp - 100, 100, 100);
        EXPECT_NEAR(drawn->x(), want.x(), 1.0) << rawValue(t.side);
        EXPECT_NEAR(drawn->y(), want.y(), 1.0) << rawValue(t.side);
        EXPECT_NEAR(drawn->width(), 100, 1e-9) << rawValue(t.side);
    }
    screen.rotationAction(roateDirectionSide::defaultSide);
    // A frame that cannot be decoded leaves the image view without a picture:
    // the surface gets an empty frame, and no spot frame shows.
    ASSERT_TRUE(frameWithSpot());
    s.isSpotWBDispalyOnLV = true;
    shown.window.controls().spotWBButton->setEnabled(true);
    ASSERT_TRUE(showFrame(screen, std::vector<std::uint8_t>(64, 0x5A), [](HvLiveViewHeader&) {}));
    EXPECT_TRUE(surface->frame().isEmpty()) << surface->width() << "x" << surface->height();
    EXPECT_FALSE(spotWbFrameInView(overlays->mainContent(), shown.window.mainImageView().height()));
}

// A frame that finds the spot button off limits turns spot white balance
// off instead of laying the spot surface over the picture: the surface does
// not show, even for the frame that ends it.
TEST_F(LiveViewOverlayScreens, AFrameWithTheSpotButtonOffLimitsEndsSpotWhiteBalanceUndrawn)
{
    struct AtFrame : LiveViewScreenComponent {
        AtFrame(LiveViewScreenBase&, LiveViewScreenContext&, std::function<void()> f) : seen(std::move(f)) { }
        void frameShown() override { seen(); }
        std::function<void()> seen;
    };
    const auto jpeg = testCard();
    ShownScreen shown;
    LiveViewScreen& screen = *shown.screen;
    auto& s = shown.window.state;
    const auto [overlays, spot] = spotParts(screen);
    ASSERT_TRUE(overlays && spot);
    std::optional<bool> surfaceShown;
    bool switchingOff = false;
    // Added last: it sees the frame after every other component has.
    screen.add<AtFrame>(screen.context(), [&] {
        surfaceShown = overlays->spotWbViewShown();
        switchingOff = spot->switching() || !s.isSpotWBDispalyOnLV;
    });
    bridge::reopenLiveViewHandoff();
    // This camera cannot take spot white balance: a refresh puts its button off limits.
    const int refreshes = screen.refreshes();
    screen.updateUI();
    for (int i = 0; i < 50 && screen.refreshes() == refreshes; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
    ASSERT_FALSE(shown.window.controls().spotWBButton->isEnabled());
    s.isSpotWBDispalyOnLV = true;
    ASSERT_TRUE(showFrame(screen, jpeg, [](HvLiveViewHeader&) {}));
    ASSERT_TRUE(surfaceShown);
    EXPECT_FALSE(*surfaceShown);
    EXPECT_TRUE(switchingOff);
    for (int i = 0; i < 100 && spot->switching(); ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
}

// Turning the focus-area display off takes the frames off with the next
// frame, with one trace line for each face or subject frame of both pictures.
TEST_F(LiveViewOverlayScreens, FramesTakenOffTraceEachSubjectFrame)
{
    ShownScreen shown;
    LiveViewWindowController& window = shown.window;
    LiveViewScreen& screen = *shown.screen;
    window.state.isFocusAreaDisplayOnLV = window.state.isZoomNavigationDisplayOnLV = true;
    auto* overlays = screen.component<LiveViewOverlays>();
    ASSERT_TRUE(overlays);
    bridge::reopenLiveViewHandoff();
    const auto jpeg = blownOutCard();
    const auto show = [&] {
        const int before = screen.framesShown();
        bridge::SendLVData(frame(jpeg, false));
        for (int i = 0; i < 40 && screen.framesShown() == before; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
    };
    show();
    ASSERT_EQ(overlays->mainContent().frames.size(), 4u); // three subjects and the AF frame
    ASSERT_EQ(overlays->navigatorContent().frames.size(), 4u);
    const TraceLines trace;
    window.state.isFocusAreaDisplayOnLV = false;
    show();
    EXPECT_TRUE(overlays->mainContent().frames.empty());
    const auto lines = trace.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "for loop entered"), 6);
}

// Without a camera facade the navigator's grid is laid again but no zoom
// area is made: the zoom frame stays as it was; with one it is made and shown.
TEST_F(LiveViewOverlayScreens, WithoutAFacadeTheNavigatorKeepsItsZoomArea)
{
    for (const bool withFacade : {false, true}) {
        SCOPED_TRACE(withFacade);
        ScreenWithFacade shown(withFacade);
        LiveViewWindowController& window = shown.window;
        LiveViewScreen& screen = shown.screen;
        window.state.isZoomNavigationDisplayOnLV = true;
        auto* overlays = screen.component<LiveViewOverlays>();
        ASSERT_TRUE(overlays);
        bridge::reopenLiveViewHandoff();
        // Without a facade the frame is not drawn either.
        EXPECT_EQ(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }), withFacade);
        auto& zoomFrame = window.zoomView();
        zoomFrame.hide();
        overlays->showZoomNavigationViewOnLV();
        EXPECT_EQ(zoomFrame.isHidden(), !withFacade);
        EXPECT_EQ(bool(overlays->navigatorContent().zoomArea), withFacade);
    }
}

// A refresh that hides the navigator takes its zoom area away; the refresh that shows it again draws it at once from the picture on
// screen, with no new frame and no tick of the timer.
TEST_F(LiveViewOverlayScreens, TheNavigatorHiddenLosesItsZoomAreaAndShownDrawsItAgain)
{
    ShownScreen shown;
    LiveViewScreen& screen = *shown.screen;
    LiveViewWindowController& window = shown.window;
    auto& s = window.state;
    auto* overlays = screen.component<LiveViewOverlays>();
    ASSERT_TRUE(overlays);
    s.isZoomNavigationDisplayOnLV = true;
    bridge::reopenLiveViewHandoff();
    ASSERT_TRUE(showFrame(screen, blownOutCard(), [](HvLiveViewHeader&) { }));
    shown.camera->liveView().liveViewZoomCurrentIndex = 1;
    ASSERT_TRUE(showFrame(screen, blownOutCard(), [](HvLiveViewHeader& h) {
        std::tie(h.m_DispAreaW, h.m_DispAreaH, h.m_DispCenterW, h.m_DispCenterH) = std::tuple {1500, 1000, 4000, 1200};
    }));
    refreshWithoutFrame(screen); // the navigator's refresh builds the zoom area
    const auto drawn = overlays->navigatorContent().zoomArea;
    ASSERT_TRUE(drawn);
    const Rect frame = window.zoomView().frame();
    const double infoBar = s.infoBarHeight;
    s.isLVFullScreen = true;
    refreshWithoutFrame(screen);
    EXPECT_FALSE(overlays->navigatorContent().zoomArea);
    EXPECT_FALSE(screen.zoomNavigationTimer.isActive());
    // Leaving full screen brings the information bar back, and the layout with it.
    s.isLVFullScreen = false;
    s.infoBarHeight = infoBar;
    refreshWithoutFrame(screen);
    EXPECT_EQ(overlays->navigatorContent().zoomArea, drawn);
    EXPECT_FALSE(window.zoomView().isHidden());
    EXPECT_EQ(window.zoomView().frame(), frame);
    EXPECT_TRUE(screens::save(window, "liveview-navigator-shown-again"));
}

// Laid again (the search switch, the timer's tick, a refresh), the zoom area
// marks what the camera's newest live-view data displays, also before that
// record is on screen; the frame on screen does not hold it back.
TEST_F(LiveViewOverlayScreens, TheZoomAreaIsLaidFromTheNewestLiveViewData)
{
    ShownScreen shown;
    LiveViewScreen& screen = *shown.screen;
    LiveViewWindowController& window = shown.window;
    window.state.isZoomNavigationDisplayOnLV = true;
    auto* overlays = screen.component<LiveViewOverlays>();
    ASSERT_TRUE(overlays);
    bridge::reopenLiveViewHandoff();
    // The navigator takes the whole picture unzoomed.
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
    shown.camera->liveView().liveViewZoomCurrentIndex = 1;
    const auto displayed = [](std::uint16_t x, std::uint16_t y) {
        return [x, y](HvLiveViewHeader& h) {
            std::tie(h.m_DispAreaW, h.m_DispAreaH, h.m_DispCenterW, h.m_DispCenterH) = std::tuple {1500, 1000, x, y};
        };
    };
    ASSERT_TRUE(showFrame(screen, testCard(), displayed(4000, 1200)));
    refreshWithoutFrame(screen); // the navigator's refresh builds the zoom area
    const Rect onScreen = window.zoomView().frame();
    ASSERT_TRUE(overlays->navigatorContent().zoomArea);
    // A newer record, not shown (it carries no picture).
    auto newer = std::make_shared<bridge::LiveViewFrame>();
    newer->record.stLiveViewHeader = testHeader();
    displayed(1500, 2800)(newer->record.stLiveViewHeader);
    completeRecord(newer->record, 0);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif), nullptr,
        {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(newer)}});
    overlays->showZoomNavigationViewOnLV();
    const Rect laid = window.zoomView().frame();
    const auto laidArea = overlays->navigatorContent().zoomArea;
    EXPECT_NE(laid, onScreen);
    // Where that record puts it once it is shown.
    ASSERT_TRUE(showFrame(screen, testCard(), displayed(1500, 2800)));
    EXPECT_EQ(laid, window.zoomView().frame());
    EXPECT_EQ(laidArea, overlays->navigatorContent().zoomArea);
}

// Laid from live-view data while the navigator holds no picture yet, the
// zoom area is an empty area at the navigator's corner, its band round that
// point; the focus frames are laid after it.
TEST_F(LiveViewOverlayScreens, WithoutANavigatorPictureTheZoomAreaSitsAtItsCorner)
{
    ShownScreen shown;
    LiveViewScreen& screen = *shown.screen;
    LiveViewWindowController& window = shown.window;
    window.state.isZoomNavigationDisplayOnLV = window.state.isFocusAreaDisplayOnLV = true;
    auto* overlays = screen.component<LiveViewOverlays>();
    ASSERT_TRUE(overlays);
    bridge::reopenLiveViewHandoff();
    // Records that are not shown (they carry no picture).
    const auto post = [](std::uint16_t totalWidth) {
        auto record = std::make_shared<bridge::LiveViewFrame>();
        record->record.stLiveViewHeader = testHeader();
        record->record.stLiveViewHeader.m_TotalW = totalWidth;
        completeRecord(record->record, 0);
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif), nullptr,
            {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(record)}});
    };
    post(6000);
    ASSERT_TRUE(window.navigatorImageView().imageRect().isEmpty());
    overlays->showZoomNavigationViewOnLV();
    EXPECT_FALSE(window.zoomView().isHidden());
    EXPECT_EQ(window.zoomView().frame(), Rect {});
    EXPECT_EQ(overlays->navigatorContent().zoomArea, Rect {});
    EXPECT_TRUE(overlays->navigatorContent().zoomAreaInView);
    // A header without the whole area's size takes it away again.
    post(0);
    overlays->showZoomNavigationViewOnLV();
    EXPECT_TRUE(window.zoomView().isHidden());
    EXPECT_FALSE(overlays->navigatorContent().zoomArea);
}

// A turn draws the screen again, overlays and all, from the camera
// controller's last live-view record, also one the screen never drew; with
// no camera controller it only turns, and nothing is drawn until the next
// frame.
TEST_F(LiveViewOverlayScreens, ATurnDrawsTheControllersLastRecordAgain)
{
    const auto turned = [](LiveViewScreen& screen, roateDirectionSide side, const std::function<bool()>& drawn) {
        const int refreshes = screen.refreshes();
        screen.rotationAction(side);
        for (int i = 0; i < 100 && (screen.refreshes() == refreshes || !drawn()); ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        for (int i = 0; i < 5; ++i) // whatever the turn queued behind the refresh
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
    };
    for (const bool withFacade : {false, true}) {
        SCOPED_TRACE(withFacade);
        ScreenWithFacade shown(withFacade);
        LiveViewWindowController& window = shown.window;
        LiveViewScreen& screen = shown.screen;
        auto* overlays = screen.component<LiveViewOverlays>();
        ASSERT_TRUE(overlays);
        bridge::reopenLiveViewHandoff();
        showFrame(screen, testCard(), [](HvLiveViewHeader&) { });
        const auto first = window.mainImageView().image();
        const auto newer = frame(testCard(800, 600), false);
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif), nullptr,
            {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(newer)}});
        ASSERT_EQ(shown.controller.hVLiveViewData(), newer);
        window.state.isFocusAreaDisplayOnLV = true;
        if (!withFacade) {
            // Without a camera controller a newer record is not drawn, nor is anything on a turn.
            turned(screen, roateDirectionSide::leftSide, [] { return true; });
            EXPECT_EQ(window.mainImageView().boundsRotation(), 90);
            EXPECT_EQ(window.mainImageView().image(), first);
            EXPECT_TRUE(overlays->mainContent().frames.empty());
            continue;
        }
        // With one, the turn draws its last record with the focus frames.
        ASSERT_TRUE(first);
        turned(screen, roateDirectionSide::leftSide, [&] { return window.mainImageView().image() != first; });
        EXPECT_EQ(window.mainImageView().boundsRotation(), 90);
        ASSERT_TRUE(window.mainImageView().image());
        EXPECT_EQ(window.mainImageView().image()->width(), 800);
        EXPECT_FALSE(overlays->mainContent().frames.empty());
    }
}
