// What every refresh of the live-view screen pushes onto its window: the
// panels the hide rules take away, the close button a shooting holds, the grid
// only over live frames, the overflow menu's ticks and the spot button's look.
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewViews.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/model/liveview/frames/LiveViewImage.h"

#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/controls/LVMicLevelView.h"
#include "app/controls/NSButton_Hover.h"
#include "app/shared/Palette.h"
#include "app/liveview/overlays/LiveViewOverlays.h"
#include "app/shared/lang/QM5String.h"
#include "app/utilities/AppState.h"

#include "platform/runloop/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ImageStore.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../window/ScreenOverCamera.h"
#include "../window/ScreenPump.h"
#include "../window/ScreenWithoutBridge.h"
#include "../window/ShowFrame.h"
#include "../window/TestJpeg.h"
#include "../window/TestScreenHost.h"

#include <QAction>
#include <array>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class ControlStateScreen : public QtAppSuite, protected ScreenOverCamera {
protected:
    void SetUp() override
    {
        QtAppSuite::SetUp();
        camera->liveView().iSLiveViewStatusON = true;
        app.connectedDeviceDetails = camera;
        window.show();
        // An earlier test's close stopped live view, and with it the frames.
        bridge::reopenLiveViewHandoff();
    }
    void refresh() { refreshOnce(screen); }
    bool histogramShown() const { return window.histogramShown(); }
    // The histogram on and a white picture shown.
    bool histogramOverAWhitePicture()
    {
        window.state.isHistogramDispalyOnLV = true;
        refresh();
        const int w = 320, h = 200;
        const std::vector<std::uint8_t> white(std::size_t(w * h * 3), 255);
        return showFrame(screen, encodeJpeg(white, w, h, TJSAMP_444, 95), [](HvLiveViewHeader&) { });
    }
    bool closable() const { return platform::ui::isWindowButtonEnabled(window, platform::ui::WindowButton::Close); }
};

} // namespace

// The histogram shows only over a running live view the screen shows, and
// never with spot white balance: each cause hides it, and it comes back after.
TEST_F(ControlStateScreen, TheHistogramHidesWheneverItsRuleSays)
{
    window.state.isHistogramDispalyOnLV = true;
    refresh();
    ASSERT_TRUE(histogramShown());
    struct Cause {
        const char* name;
        std::function<void(bool)> set;
    };
    const Cause causes[] = {
        {"spot white balance", [this](bool on) { window.state.isSpotWBDispalyOnLV = on; }},
        {"the live-view switch off", [this](bool on) { window.state.isLvButtonON = !on; }},
        {"the camera's live view off", [this](bool on) { camera->liveView().iSLiveViewStatusON = !on; }},
    };
    for (const Cause& c : causes) {
        SCOPED_TRACE(c.name);
        c.set(true);
        refresh();
        EXPECT_FALSE(histogramShown());
        // A resize lays the panels out again: the rule still holds.
        window.resize(window.width() - 10, window.height());
        EXPECT_FALSE(histogramShown());
        c.set(false);
        window.state.isLvButtonON = true;
        refresh();
        EXPECT_TRUE(histogramShown());
    }
    // A still shooting disables the button but leaves the histogram up.
    camera->release().isSingleShootStart = 1;
    refresh();
    EXPECT_FALSE(window.controls().histogramButton->isEnabled());
    EXPECT_TRUE(histogramShown());
}

// A shooting disables the window's close button and the window stays; with
// spot white balance on the same shooting leaves it closable.
TEST_F(ControlStateScreen, AShootingHoldsTheWindowOpen)
{
    refresh();
    EXPECT_TRUE(closable());
    camera->release().isSingleShootStart = 1;
    refresh();
    EXPECT_FALSE(closable());
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    window.state.isSpotWBDispalyOnLV = true;
    refresh();
    EXPECT_TRUE(closable());
    window.state.isSpotWBDispalyOnLV = false;
    camera->release().isSingleShootStart = 0;
    refresh();
    EXPECT_TRUE(closable());
}

// The close button a shooting holds is no hold on Escape: an interval series
// running, Escape still closes the window out of full screen.
TEST_F(ControlStateScreen, EscapeClosesTheWindowDuringAShooting)
{
    int stops = 0;
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        "LiveViewStop", nullptr, [&stops](const auto&) { ++stops; });
    camera->interval().isIntervalShootingStart = 1;
    refresh();
    ASSERT_FALSE(closable());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    platform::NotificationCenter::defaultCenter().removeObserver(id);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(stops, 1);
}

// The screen's release button asks no running shooting nor spot white
// balance: a press during either sends another release.
TEST_F(ControlStateScreen, TheReleaseButtonPressesDuringAShooting)
{
    auto* shoot = window.findChild<NSButton_Hover*>("shootButton");
    ASSERT_TRUE(shoot);
    camera->release().isSingleShootStart = 1;
    for (const bool spot : {false, true}) {
        SCOPED_TRACE(spot);
        window.state.isSpotWBDispalyOnLV = spot;
        refresh();
        EXPECT_TRUE(shoot->isEnabled());
        const int before = host.releases;
        shoot->sendAction();
        EXPECT_EQ(host.releases, before + 1);
    }
}

// A hand-edited options file cannot make the grid draw millions of lines:
// the rows and columns the options read are kept to the options window's 0 to 12.
TEST_F(ControlStateScreen, TheGridTakesAtMostTwelveRowsAndColumns)
{
    app.OptionObj.emplace();
    window.state.isGridDisplayOnLV = true;
    struct Case {
        std::int64_t asked;
        double drawn;
    };
    for (const Case& c : {Case {1000000, 12}, Case {200000000, 12}, Case {-5, 0}, Case {7, 7}}) {
        SCOPED_TRACE(c.asked);
        app.OptionObj->LVSetting.numberofRow = c.asked;
        app.OptionObj->LVSetting.numberOfCol = c.asked;
        refresh();
        EXPECT_EQ(window.overlayer().numberOfRow, c.drawn);
        EXPECT_EQ(window.overlayer().numberOfCol, c.drawn);
    }
}

// The grid lies over live frames only: with the camera's live view off the
// window shows its "Lv OFF" picture without a grid, and frames bring it back.
TEST_F(ControlStateScreen, NoGridOverTheLiveViewOffPicture)
{
    window.state.isGridDisplayOnLV = true;
    refresh();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
    EXPECT_TRUE(window.overlayer().isVisible());
    camera->liveView().iSLiveViewStatusON = false;
    refresh();
    EXPECT_EQ(window.liveViewOffText(), "Lv OFF");
    EXPECT_FALSE(window.overlayer().isVisible());
    window.resize(window.width() - 10, window.height());
    EXPECT_FALSE(window.overlayer().isVisible());
    // The switch went off with the camera's live view; the user turns it on again.
    camera->liveView().iSLiveViewStatusON = true;
    EXPECT_FALSE(window.state.isLvButtonON);
    screen.liveON_OFF();
    refresh();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader& h) { h.m_cSpotWbState = 1; }));
    EXPECT_TRUE(window.overlayer().isVisible());
}

// Each overflow item ticks while its display is on, from the refresh after
// the switch, without anyone asking for the ticks.
TEST_F(ControlStateScreen, OverflowItemsTickWhatIsOn)
{
    const auto ticked = [this](const char* member) {
        for (const QAction* a : screen.doubleArrowMenu().findChildren<QAction*>())
            if (a->objectName() == member)
                return a->isChecked();
        ADD_FAILURE() << member << " is no item";
        return false;
    };
    window.state.isHistogramDispalyOnLV = false;
    window.state.isGridDisplayOnLV = true;
    refresh();
    EXPECT_FALSE(ticked("histogramMenuItem"));
    EXPECT_TRUE(ticked("gridMenuItem"));
    screen.toggleButtonAction(UpperBarToggle::histogram);
    screen.toggleButtonAction(UpperBarToggle::grid);
    refresh();
    EXPECT_TRUE(ticked("histogramMenuItem"));
    EXPECT_FALSE(ticked("gridMenuItem"));
}

// The spot button is selected exactly while spot white balance is on.
TEST_F(ControlStateScreen, TheSpotButtonShowsTheSwitch)
{
    NSButton_Hover& spot = *window.controls().spotWBButton;
    window.state.isSpotWBDispalyOnLV = true;
    refresh();
    EXPECT_TRUE(spot.isOn());
    window.state.isSpotWBDispalyOnLV = false;
    refresh();
    EXPECT_FALSE(spot.isOn());
}

// Not zoomed, the navigator's frame marks the area the header says the camera
// displays, not a fixed middle part of the thumbnail.
TEST_F(ControlStateScreen, TheNavigatorFrameFollowsTheDisplayedAreaUnzoomed)
{
    window.state.isZoomNavigationDisplayOnLV = true;
    refresh();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader& h) {
        h.m_DispAreaW = 3000;
        h.m_DispAreaH = 2000;
        h.m_DispCenterW = 2000;
        h.m_DispCenterH = 1500;
    }));
    refresh(); // the navigator's refresh builds its frame
    ASSERT_FALSE(window.zoomed());
    const Rect r = window.navigatorImageView().imageRect();
    ASSERT_FALSE(r.isEmpty());
    const Rect f = window.zoomView().frame();
    // Half of each side, centred a third in and 3/8 down from the top.
    EXPECT_NEAR(f.width(), r.width() / 2, 1);
    EXPECT_NEAR(f.height(), r.height() / 2, 1);
    EXPECT_NEAR(f.minX(), r.minX() + r.width() / 3 - r.width() / 4, 1);
    EXPECT_NEAR(f.minY(), r.minY() + r.height() - (r.height() * 3 / 8 + r.height() / 4), 1);
}

// Turning the highlight display on marks the camera's newest frame at once,
// before the refresh it asks for, not only the next frame.
TEST_F(ControlStateScreen, HighlightMarksShowAsTheDisplayTurnsOn)
{
    window.state.isHighLightDispalyOnLV = false;
    refresh();
    // A picture blown out in its left half.
    const int w = 320, h = 200;
    std::vector<std::uint8_t> rgb(std::size_t(w * h * 3), 90);
    for (int y = 0; y < h; ++y)
        std::fill_n(rgb.begin() + std::ptrdiff_t(y * w * 3), w / 2 * 3, std::uint8_t(255));
    ASSERT_TRUE(showFrame(screen, encodeJpeg(rgb, w, h, TJSAMP_444, 95), [](HvLiveViewHeader&) { }));
    auto* overlays = screen.component<LiveViewOverlays>();
    ASSERT_TRUE(overlays);
    EXPECT_FALSE(overlays->mainContent().highlight.mask);
    screen.toggleButtonAction(UpperBarToggle::highLight);
    EXPECT_TRUE(overlays->mainContent().highlight.mask);
    refresh();
    EXPECT_TRUE(overlays->mainContent().highlight.mask);
    // The live-view switch turned off takes the marks away; turned on again,
    // no marks of the old frame come back before a new frame does.
    ASSERT_TRUE(window.state.isLvButtonON);
    screen.liveON_OFF();
    EXPECT_FALSE(overlays->mainContent().highlight.mask);
    screen.liveON_OFF();
    refresh();
    EXPECT_FALSE(overlays->mainContent().highlight.mask);
    ASSERT_TRUE(showFrame(screen, encodeJpeg(rgb, w, h, TJSAMP_444, 95), [](HvLiveViewHeader&) { }));
    EXPECT_TRUE(overlays->mainContent().highlight.mask);
}

// Every pixel of the whole frame whose luma reaches 248 carries the blend
// pattern's own pixel (the pattern stretched smoothly over the frame), every other
// pixel is clear: a block of 248 beside one of 247 in a large frame.
TEST_F(ControlStateScreen, HighlightMarksAreThePatternOverEveryBlownOutPixel)
{
    window.state.isHighLightDispalyOnLV = true;
    refresh();
    const int w = 4096, h = 2048;
    std::vector<std::uint8_t> rgb(std::size_t(w) * std::size_t(h) * 3, 70);
    // Flat 8 x 8 blocks on the coder's own blocks decode to their level exactly.
    for (const auto& [x0, level] : {std::pair {16, 248}, std::pair {24, 247}})
        for (int y = 16; y < 24; ++y)
            std::fill_n(rgb.begin() + std::ptrdiff_t((std::size_t(y) * w + std::size_t(x0)) * 3), 24, std::uint8_t(level));
    ASSERT_TRUE(showFrame(screen, encodeJpeg(rgb, w, h, TJSAMP_444, 100), [](HvLiveViewHeader&) { }));
    auto* overlays = screen.component<LiveViewOverlays>();
    ASSERT_TRUE(overlays);
    const HighlightMarks& m = overlays->mainContent().highlight;
    ASSERT_TRUE(m.mask);
    EXPECT_EQ((std::array {m.x, m.y, m.width, m.height, m.frameWidth, m.frameHeight}),
        (std::array {16, 16, 8, 8, w, h}));
    const QImage pattern = platform::ui::ImageStore::shared().image("LiveView_HighlightBlendImage_Slash");
    ASSERT_FALSE(pattern.isNull());
    QImage stretched(w, h, QImage::Format_ARGB32_Premultiplied);
    stretched.fill(Qt::transparent);
    {
        QPainter p(&stretched);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(stretched.rect(), pattern);
    }
    ASSERT_EQ(m.mask->size(), QSize(8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(m.mask->convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(x, y),
                stretched.pixel(16 + x, 16 + y))
                << x << "," << y;
}

// Over a white picture the histogram's ground is two 30 % black layers, the
// panel's and the histogram view's own: about 125 where no curve is drawn.
TEST_F(ControlStateScreen, TheHistogramGroundDarkensAWhitePictureTwice)
{
    ASSERT_TRUE(histogramOverAWhitePicture());
    ASSERT_TRUE(histogramShown());
    HistogramView* histogram = &window.histogramView();
    // A tenth across and half down: off the grid and the curve of a white picture.
    const QImage shot = window.grab().toImage();
    const QPoint at = histogram->mapTo(&window, QPoint(histogram->width() / 10, histogram->height() / 2))
        * shot.devicePixelRatio();
    const QColor ground = shot.pixelColor(at);
    EXPECT_NEAR(ground.red(), 125, 3);
    EXPECT_NEAR(ground.green(), 125, 3);
    EXPECT_NEAR(ground.blue(), 125, 3);
    auto* image = window.findChild<QWidget*>("histogramImgView");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->parentWidget(), histogram->parentWidget());
}

// Every refresh draws the histogram again from the picture on screen: with
// live view switched off, the off picture's levels, not the last frame's. A
// screen without the camera bridge keeps what was drawn.
TEST_F(ControlStateScreen, ARefreshDrawsTheHistogramOfThePictureOnScreen)
{
    ASSERT_TRUE(histogramOverAWhitePicture());
    const auto whiteLevels = window.histogramView().histYData;
    ASSERT_TRUE(whiteLevels);
    ASSERT_GT((*whiteLevels)[255], 0);
    window.setLiveViewOn(false);
    ASSERT_TRUE(window.mainImageView().image());
    const auto offLevels = histogramYData(framePixels(*window.mainImageView().image()));
    ASSERT_NE(offLevels, *whiteLevels);
    EXPECT_EQ(window.histogramView().histYData, whiteLevels); // until the refresh
    refresh();
    EXPECT_EQ(window.histogramView().histYData, offLevels);

    ScreenWithoutBridge bare;
    bare.window.state.isHistogramDispalyOnLV = true;
    refreshOnce(bare.screen);
    std::array<double, 256> drawn {};
    drawn[7] = 1;
    bare.window.histogramView().histYData = drawn;
    bare.window.setLiveViewOn(false);
    refreshOnce(bare.screen);
    EXPECT_EQ(bare.window.histogramView().histYData, drawn);
}

// The grid's switch lays the grid at once, before the refresh it asks for;
// the navigator's grid is not laid again while its zoom frame is dragged.
TEST_F(ControlStateScreen, TheGridSwitchLaysTheGridAtOnce)
{
    window.show();
    window.state.isZoomNavigationDisplayOnLV = true;
    window.state.isGridDisplayOnLV = false;
    refresh();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
    ASSERT_FALSE(window.overlayer().isVisible());
    window.controls().GridRowButton->sendAction();
    ASSERT_TRUE(window.state.isGridDisplayOnLV);
    EXPECT_TRUE(window.overlayer().isVisible()); // no turn of the loop yet
    refresh();
    const Rect navigatorGrid = window.zoomOverlayer().frame();
    ASSERT_FALSE(navigatorGrid.isEmpty());
    lvZoomNavigatorIsDragging() = true;
    window.navigatorImageView().resize(window.navigatorImageView().width() / 2, window.navigatorImageView().height());
    window.drawGridView();
    EXPECT_EQ(window.zoomOverlayer().frame(), navigatorGrid);
    lvZoomNavigatorIsDragging() = false;
    window.drawGridView();
    EXPECT_NE(window.zoomOverlayer().frame(), navigatorGrid);
}

// Each button of the menu list is enabled by its toggle's rule at every
// refresh, and its title takes the colour of that state in the same pass:
// spot white balance disables the focus-area pair, not the grid pair.
TEST_F(ControlStateScreen, TheMenuListFollowsItsTogglesRules)
{
    const LiveViewControls& c = window.controls();
    const auto twin = [&](const char* name) { return window.findChild<NSButton_Hover*>(name); };
    NSButton_Hover* focus = twin("menuFocusButton");
    NSButton_Hover* grid = twin("menuGridButton");
    ASSERT_TRUE(focus && grid);
    for (bool spot : {true, false}) {
        SCOPED_TRACE(spot);
        window.state.isSpotWBDispalyOnLV = spot;
        refresh();
        EXPECT_EQ(c.showFocusAreaButton->isEnabled(), !spot);
        EXPECT_EQ(focus->isEnabled(), !spot);
        EXPECT_EQ(focus->titleTextColor(), spot ? Palette::buttonTextdisabledColor() : Palette::buttonTextNormalColor());
        EXPECT_TRUE(c.GridRowButton->isEnabled());
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_EQ(grid->titleTextColor(), Palette::buttonTextNormalColor());
    }
}

namespace {

class ControlStateWithoutBridge : public QtAppSuite { };

// With a camera but no bridge to ask for movie mode, the microphone meter
// is not hidden.
TEST_F(ControlStateWithoutBridge, TheMicrophoneMeterShows)
{
    ScreenWithoutBridge s;
    s.window.show();
    refreshOnce(s.screen);
    EXPECT_FALSE(s.window.controls().zQmicrophoneLevelView->isHidden());
}

} // namespace
