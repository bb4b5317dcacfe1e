// The live-view screen's set-up, notification wiring, menu shortcuts and
// full-screen handling, over a camera state model without a module.
#include "TestScreenHost.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/liveview/controlstate/LiveViewControlState.h"
#include "app/liveview/focus/LiveViewFocus.h"
#include "app/liveview/overlays/LiveViewOverlays.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "ScreenOverCamera.h"
#include "../../panes/settingpane/FakeSettingCamera.h"
#include "ScreenPump.h"
#include "ShowFrame.h"
#include "TestHeader.h"
#include "TestJpeg.h"
#include "TraceLines.h"
#include "app/bridge/TrovNotifications.h"
#include "app/controls/NSButton_Hover.h"
#include "app/shared/Constants.h"
#include "app/shared/lang/QM5String.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/utilities/AppState.h"

#include "platform/runloop/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ImageStore.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeCameraRoad.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QEnterEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <condition_variable>
#include <mutex>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

using namespace solvane;
using namespace solvane::liveview;
using solvane::camera::TouchSent;

namespace {

class LiveViewScreenWiring : public QtAppSuite, protected ScreenOverCamera {
protected:
    void SetUp() override
    {
        QtAppSuite::SetUp();
        camera->liveView().iSLiveViewStatusON = true;
        app.connectedDeviceDetails = camera;
    }
    void TearDown() override
    {
        if (releaseObserver)
            platform::NotificationCenter::defaultCenter().removeObserver(*releaseObserver);
        screen.viewWillDisappear();
        pumpUntil([] { return false; }, 2);
    }

    // One refresh run, so the buttons carry the rules of the current state.
    void refresh() { refreshOnce(screen); }
    static void post(std::string_view name) { platform::NotificationCenter::defaultCenter().post(std::string(name)); }

    // The camera writes of a kind the screen has put on the road (which keeps them).
    long onRoad(std::int32_t setting) const { return std::count(road.settings.begin(), road.settings.end(), setting); }
    // The window shown, its camera work and its setting writes on the test's road.
    void showOnRoad()
    {
        controller.setRoad(&road);
        screenLink.roads = &road;
        window.show();
    }

    // Live view on in the shown window with a frame on screen, the screen on
    // screen and its camera writes on the test's road.
    bool liveWithAFrame()
    {
        window.state.isLvButtonON = true;
        window.show();
        bridge::reopenLiveViewHandoff();
        if (!showFrame(screen, testCard(), [](HvLiveViewHeader&) { }))
            return false;
        controller.setRoad(&road);
        screenLink.roads = &road;
        screen.viewWillAppear();
        return true;
    }

    // Touch option 2 releasing after `pause` (each release counted in
    // `releases`), live view with a frame, and the pointer come into the
    // window at its corner, as the display server tells it: the window's
    // surface, for the pointer's moves and presses.
    QWindow* touchingWithRelease(std::chrono::milliseconds pause)
    {
        releaseObserver = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(Constants::photoShortcutKeyActionNotif), nullptr, [this](const auto&) { ++releases; });
        app.OptionObj.emplace();
        app.OptionObj->LVSetting.lvTouchViewType = 2;
        screen.component<LiveViewFocus>()->releasePause = pause;
        QWindow* surface = liveWithAFrame() ? window.windowHandle() : nullptr;
        if (surface) {
            QEnterEvent entering(QPointF(1, 1), QPointF(1, 1), QPointF(window.mapToGlobal(QPoint(1, 1))));
            QCoreApplication::sendEvent(surface, &entering);
        }
        return surface;
    }

    // The focus component, with touch option 0: a touch sends the point alone.
    LiveViewFocus* sendingThePointAlone()
    {
        app.OptionObj.emplace();
        app.OptionObj->LVSetting.lvTouchViewType = 0;
        return screen.component<LiveViewFocus>();
    }
    // A record the camera announces without a picture, so it is never shown.
    static void announce(const HvLiveViewHeader& header)
    {
        auto frame = std::make_shared<bridge::LiveViewFrame>();
        frame->record.stLiveViewHeader = header;
        completeRecord(frame->record, 0);
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif), nullptr,
            {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(frame)}});
    }

    int releases = 0;
    std::optional<platform::NotificationCenter::ObserverId> releaseObserver;
    const int& beeps = host.beeps;
    FakeCameraRoad road;
};

} // namespace

TEST_F(LiveViewScreenWiring, ShortcutsReachTheScreenOnlyWhileOnScreenAndOnce)
{
    constexpr std::int32_t zoom = bridge::setting::LiveViewZoomArea;
    camera->liveView().liveViewZoomArray
        = std::make_shared<bridge::TitleList>(bridge::TitleList {"Fit", "100%", "200%"});
    camera->liveView().liveViewZoomCurrentIndex = 2;
    controller.setRoad(&road);
    screenLink.roads = &road;
    refresh();
    post("lVZoomToNormalButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(onRoad(zoom), 0); // not on screen yet
    screen.viewWillAppear();
    screen.viewWillAppear(); // twice without disappearing
    post("lVZoomToNormalButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(onRoad(zoom), 1);
    screen.viewWillDisappear();
    post("lVZoomToNormalButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(onRoad(zoom), 1);
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
    // The lifetime set stays: both refresh names still queue a refresh each.
    const int before = screen.refreshes();
    post("UpdateUINotif");
    post("timerShootingNotif");
    pumpUntil([&] { return screen.refreshes() >= before + 2; });
    EXPECT_EQ(screen.refreshes(), before + 2);
}

TEST_F(LiveViewScreenWiring, DisabledButtonsSoundTheAlertInstead)
{
    // The zoom buttons write the neighbouring index of the camera's list
    // (nextZoomIndex's); a disabled one writes nothing.
    constexpr std::int32_t zoom = bridge::setting::LiveViewZoomArea;
    camera->liveView().liveViewZoomArray
        = std::make_shared<bridge::TitleList>(bridge::TitleList {"Fit", "100%", "200%"});
    controller.setRoad(&road);
    screenLink.roads = &road;
    screen.viewWillAppear();
    camera->liveView().liveViewZoomCurrentIndex = 1;
    refresh();
    post("lVZoomINButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(onRoad(zoom), 0);
    EXPECT_EQ(beeps, 1);
    post("lVZoomOutButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(onRoad(zoom), 1);
    camera->liveView().liveViewZoomCurrentIndex = 0;
    refresh();
    post("lVZoomINButtonAction_MenuShrotcutNotif");
    post("lVZoomOutButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(onRoad(zoom), 2); // in from 0 goes round to the last
    EXPECT_EQ(beeps, 2);
    // Without a module the camera accepts no manual-focus drive: the arrows refuse.
    const std::size_t writes = road.settings.size();
    post("lVZfocusRightArrow2ButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(road.settings.size(), writes);
    EXPECT_EQ(beeps, 3);
    // Without a camera every checked shortcut refuses.
    camera.reset();
    refresh();
    post("lVZoomToNormalButtonAction_MenuShrotcutNotif");
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(road.settings.size(), writes);
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

TEST_F(LiveViewScreenWiring, FullScreenKeepsTheInformationBarHeight)
{
    screen.viewWillAppear();
    window.show();
    app.restoreSetting = settings::RestoreModal {};
    window.state.infoBarHeight = 0; // folded
    // The full-screen shortcut toggles even while its buttons are disabled.
    window.controls().windowStretch->setEnabled(false);
    post("lVZFullScreenButtonAction_MenuShrotcutNotif");
    EXPECT_TRUE(window.state.isLVFullScreen);
    EXPECT_EQ(app.restoreSetting->lvinfoBarHeightConstraint, 0);
    refresh();
    EXPECT_TRUE(window.controls().upperBar->isHidden());
    EXPECT_TRUE(window.controls().lowerBar->isHidden());
    // The exit button stands over the picture, inside the window, while the bars are gone.
    const QWidget& exit = *window.controls().lVExitFullScreenButton;
    EXPECT_TRUE(exit.isVisible());
    EXPECT_TRUE(window.rect().contains(QRect(exit.mapTo(&window, QPoint(0, 0)), exit.size())));
    EXPECT_GT(exit.width(), 0);
    EXPECT_EQ(window.state.upperViewDefaultHeight, 0);
    post("lVZFullScreenButtonAction_MenuShrotcutNotif");
    EXPECT_FALSE(window.state.isLVFullScreen);
    refresh();
    EXPECT_EQ(window.state.infoBarHeight, 0); // comes back folded
    EXPECT_EQ(window.state.upperViewDefaultHeight, 64);
    EXPECT_FALSE(window.controls().upperBar->isHidden());
    EXPECT_TRUE(window.controls().lVExitFullScreenButton->isHidden());

    // Another window's transition reaches the screen too; without a record
    // the bar comes back 80 points high.
    app.restoreSetting.reset();
    post(std::string(Constants::windowWillEnterFullScreenNotif));
    EXPECT_TRUE(window.state.isLVFullScreen);
    post(std::string(Constants::windowWillExitFullScreenNotif));
    EXPECT_EQ(window.state.infoBarHeight, 80);
}

// The bars follow the screen's one full-screen flag: while the live-view
// window stays in full screen, another window's leaving brings them back
// with that flag, not half of them with the exit button gone.
TEST_F(LiveViewScreenWiring, AnotherWindowLeavingFullScreenBringsTheBarsBack)
{
    screen.viewWillAppear();
    window.show();
    post("lVZFullScreenButtonAction_MenuShrotcutNotif");
    refresh();
    ASSERT_TRUE(window.controls().upperBar->isHidden());
    post(std::string(Constants::windowWillEnterFullScreenNotif));
    post(std::string(Constants::windowWillExitFullScreenNotif));
    refresh();
    EXPECT_FALSE(window.state.isLVFullScreen);
    EXPECT_TRUE(window.controls().lVExitFullScreenButton->isHidden());
    for (const QWidget* bar : {window.controls().upperBar, window.controls().lowerBar, window.controls().infoBar})
        EXPECT_FALSE(bar->isHidden());
    // Escape still takes the window itself out of full screen.
    EXPECT_TRUE(window.isLVFullScreen());
}

TEST_F(LiveViewScreenWiring, TheTitleNamesTheCameraAndTheSwitchFollowsItsLiveView)
{
    camera->Name = std::make_shared<std::string>("Studio A");
    window.state.isLvButtonON = true;
    refresh();
    EXPECT_EQ(window.windowTitle().toStdString(), "Studio A");
    EXPECT_TRUE(window.state.isLvButtonON);
    // The camera's live view stopped: the switch goes off with it.
    camera->liveView().iSLiveViewStatusON = false;
    refresh();
    EXPECT_FALSE(window.state.isLvButtonON);
    EXPECT_FALSE(window.controls().lvSwitchButton->isOn());
    // Without a camera the window takes the application's title, and the
    // switch's press still refreshes the screen.
    camera.reset();
    const int before = screen.refreshes();
    screen.liveON_OFF();
    pumpUntil([&] { return screen.refreshes() > before; });
    EXPECT_EQ(screen.refreshes(), before + 1);
    EXPECT_EQ(window.windowTitle().toStdString(), Constants::main_Window_Title());
    EXPECT_FALSE(window.windowTitle().isEmpty());
}

// The screen's release button runs the screen's own road: the status text
// says what starts, a folder that is gone becomes the Pictures folder, and a
// refused start raises the warning; the shutter pane's road is not taken.
TEST_F(LiveViewScreenWiring, TheReleaseButtonRunsTheScreensOwnRoad)
{
    struct Release final : LiveViewReleaseHost {
        compact::ReleaseSettings releaseSettings() const override { return settings; }
        // -1 for a count left as it is.
        void setTransferCounters(std::optional<std::int64_t> total, std::optional<std::int64_t> remaining,
            std::optional<std::int64_t> transferred) override
        {
            counters.push_back({total.value_or(-1), remaining.value_or(-1), transferred.value_or(-1)});
        }
        compact::ReleaseSettings settings;
        void showWarning(const std::string& key) override { warnings.push_back(key); }
        std::vector<std::array<std::int64_t, 3>> counters;
        std::vector<std::string> warnings;
    } release;
    screen.setReleaseHost(&release);
    camera->release().releaseModeSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"S"});
    camera->image().saveMediaCurrentIndex = 1; // to the computer
    app.picturesFolder = "/home/someone/Pictures";
    controller.setTransferLocation("/nowhere/that/exists");
    refresh();
    auto& shoot = screen.component<LiveViewControlState>()->shootButton();
    ASSERT_TRUE(shoot.isEnabled());
    // Left over from a series the camera ended (a running one would hold the button).
    camera->specialShooting().isFocusShiftShootingStart = 1;
    shoot.sendAction();
    pumpUntil([&] { return !release.warnings.empty(); });
    EXPECT_EQ(controller.transferLocation(), app.picturesFolder);
    EXPECT_EQ(window.controls().infoLabel->text(), "Single Shoot Start");
    // No focus-shift series is started here: a flag left over is cleared.
    EXPECT_EQ(camera->specialShooting().isFocusShiftShootingStart, 0);
    // The module refuses (there is none): the one warning.
    EXPECT_EQ(release.warnings, std::vector<std::string> {"IDS_ERROR_INVALID_SHOOTING"});
    EXPECT_EQ(release.counters, (std::vector<std::array<std::int64_t, 3>> {{0, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(host.releases, 0);
    // A bulb shot names no counter: only the press's reset writes them, so a
    // capture counted while the request goes out is kept.
    release.counters.clear();
    release.warnings.clear();
    release.settings.isBulbShoot = true;
    shoot.sendAction();
    pumpUntil([&] { return !release.warnings.empty(); });
    EXPECT_EQ(window.controls().infoLabel->text(), HvLocalizedString("IDS_INFO_BULB_SHOOTING_MODE"));
    EXPECT_EQ(release.counters, (std::vector<std::array<std::int64_t, 3>> {{0, 0, 0}}));
}

// A frame shown without focus frames ends a drag of the navigator's frame,
// so the zoom area follows the camera again; with them the drag goes on.
TEST_F(LiveViewScreenWiring, AFrameWithoutFocusFramesEndsTheNavigatorDrag)
{
    camera->liveView().liveViewZoomCurrentIndex = 1;
    auto& s = window.state;
    s.isLvButtonON = s.isZoomNavigationDisplayOnLV = s.isFocusAreaDisplayOnLV = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    const auto jpeg = testCard();
    const auto none = [](HvLiveViewHeader&) { };
    ASSERT_TRUE(showFrame(screen, jpeg, none));
    auto& zoom = window.zoomView();
    zoom.pressAt({5, 5});
    zoom.dragTo({40, 40});
    ASSERT_TRUE(zoom.isMouseDragging);
    ASSERT_TRUE(lvZoomNavigatorIsDragging());
    ASSERT_TRUE(showFrame(screen, jpeg, none));
    EXPECT_TRUE(lvZoomNavigatorIsDragging());
    s.isFocusAreaDisplayOnLV = false;
    ASSERT_TRUE(showFrame(screen, jpeg, none));
    EXPECT_FALSE(lvZoomNavigatorIsDragging());
    zoom.release();
}

// The zoom-navigation refresh a button or the control state asks for sets
// the zoom frame to the camera's area also while the user drags it.
TEST_F(LiveViewScreenWiring, TheNavigatorRefreshPlacesTheZoomFrameDuringADrag)
{
    auto& s = window.state;
    s.isLvButtonON = s.isZoomNavigationDisplayOnLV = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    const auto jpeg = testCard();
    // Not zoomed first, so the navigator holds the picture; then a quarter shown.
    ASSERT_TRUE(showFrame(screen, jpeg, [](HvLiveViewHeader&) { }));
    camera->liveView().liveViewZoomCurrentIndex = 1;
    ASSERT_TRUE(showFrame(screen, jpeg, [](HvLiveViewHeader& h) {
        h.m_DispAreaW = 3000;
        h.m_DispAreaH = 2000;
    }));
    // The frame is built where the navigator shows or refreshes.
    screen.component<LiveViewOverlays>()->showZoomNavigationViewOnLV();
    auto& zoom = window.zoomView();
    const Rect cameras = zoom.frame();
    ASSERT_TRUE(zoom.isVisibleTo(&window));
    zoom.pressAt({5, 5});
    zoom.dragTo({40, 40});
    ASSERT_TRUE(lvZoomNavigatorIsDragging());
    ASSERT_NE(zoom.frame(), cameras);
    screen.component<LiveViewOverlays>()->showZoomNavigationViewOnLV();
    EXPECT_EQ(zoom.frame(), cameras);
    zoom.release();
}

// The battery image follows every report of the level; the warning comes at
// every report of 10 or less, as a sheet on the main window, and a level the
// camera could not read (-1) shows full, as in the shutter pane. Without a
// main window no alert shows.
TEST_F(LiveViewScreenWiring, TheBatteryFollowsEveryReportAndWarnsWhileLow)
{
    QWidget main;
    main.show();
    LiveViewWindowController beside(false, &main);
    BridgeLinkDouble besideLink([this] { return &controller; });
    LiveViewScreen besideScreen {beside, host, besideLink, &controller, [this] { return camera; }, &app};
    std::vector<std::string> warnings;
    appServices.onWarning = [&](const std::string& key) { warnings.push_back(key); };
    const auto sheets = [&] { return main.findChildren<QMessageBox*>(); };
    const auto& battery = *beside.controls().batteryIMage;
    struct Case {
        std::int32_t level;
        const char* image;
        qsizetype warnings;
    };
    const Case cases[] = {{50, "icon_Battery_3", 0}, {10, "icon_Battery_1", 1}, {9, "icon_Battery_1", 2},
        {0, "icon_Battery_1", 3}, {11, "icon_Battery_1", 3}, {20, "icon_Battery_1", 3}, {21, "icon_Battery_2", 3},
        {81, "icon_Battery_5", 3}, {-1, "icon_Battery_5", 3}, {-2, "icon_Battery_0", 3}, {101, "icon_Battery_0", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        camera->release().batteryLevelValue = c.level;
        post(Constants::batteryStatusNotif);
        ASSERT_TRUE(battery.image());
        EXPECT_EQ(*battery.image(), platform::ui::ImageStore::shared().image(c.image));
        EXPECT_EQ(sheets().size(), c.warnings);
    }
    ASSERT_FALSE(sheets().empty());
    EXPECT_EQ(sheets().back()->informativeText().toStdString(), HvLocalizedString("IDS_WARNING_Camera_BATTERY_LEVEL"));
    EXPECT_EQ(sheets().back()->text().toStdString(), "Warning");
    // The fixture's screen heard the same reports; its window has no main
    // window, so it showed no alert of any kind.
    EXPECT_TRUE(warnings.empty());
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(top)) {
            EXPECT_EQ(top->parentWidget(), &main);
        }
    }
}

// The navigator's refresh timer runs only while the navigator is shown:
// full screen and the live-view switch off stop it, as the panel goes.
TEST_F(LiveViewScreenWiring, TheNavigatorTimerRunsOnlyWhileTheNavigatorShows)
{
    auto& s = window.state;
    s.isLvButtonON = s.isZoomNavigationDisplayOnLV = true;
    refresh();
    EXPECT_TRUE(screen.zoomNavigationTimer.isActive());
    s.isLVFullScreen = true;
    refresh();
    EXPECT_FALSE(screen.zoomNavigationTimer.isActive());
    s.isLVFullScreen = false;
    refresh();
    EXPECT_TRUE(screen.zoomNavigationTimer.isActive());
    window.setLiveViewOn(false);
    refresh();
    EXPECT_FALSE(screen.zoomNavigationTimer.isActive());
    window.setLiveViewOn(true);
    refresh();
    EXPECT_TRUE(screen.zoomNavigationTimer.isActive());
    s.isZoomNavigationDisplayOnLV = false;
    refresh();
    EXPECT_FALSE(screen.zoomNavigationTimer.isActive());
}

// Only the whole frame (zoom index 0) starts the navigator's timer: a camera
// without a zoom list (-1) starts none, nor does a zoomed one.
TEST_F(LiveViewScreenWiring, TheNavigatorTimerStartsOnlyAtZoomIndexZero)
{
    auto& s = window.state;
    s.isLvButtonON = s.isZoomNavigationDisplayOnLV = true;
    struct Case {
        std::int32_t index;
        bool starts;
    };
    for (const Case c : {Case {-1, false}, Case {0, true}, Case {1, false}, Case {2, false}}) {
        SCOPED_TRACE(c.index);
        camera->liveView().liveViewZoomCurrentIndex = c.index;
        refresh();
        EXPECT_EQ(screen.zoomNavigationTimer.isActive(), c.starts);
        screen.zoomNavigationTimer.cancel();
    }
}

// A tick of the navigator's timer gives the thumbnail the main picture only
// at zoom index 0; at -1 or zoomed it keeps the last whole picture.
TEST_F(LiveViewScreenWiring, TheNavigatorTickTakesTheMainPictureOnlyAtZoomIndexZero)
{
    window.state.isZoomNavigationDisplayOnLV = true;
    ASSERT_TRUE(liveWithAFrame());
    camera->liveView().liveViewZoomCurrentIndex = 1;
    ASSERT_TRUE(showFrame(screen, testCard(1024, 680), [](HvLiveViewHeader&) { }));
    const auto thumbnail = window.navigatorImageView().image();
    ASSERT_TRUE(thumbnail);
    ASSERT_NE(window.mainImageView().image(), thumbnail);
    auto& overlays = *screen.component<LiveViewOverlays>();
    for (const std::int32_t index : {-1, 1}) {
        SCOPED_TRACE(index);
        camera->liveView().liveViewZoomCurrentIndex = index;
        overlays.updateZoomNavigationImage();
        EXPECT_EQ(window.navigatorImageView().image(), thumbnail);
    }
    camera->liveView().liveViewZoomCurrentIndex = 0;
    overlays.updateZoomNavigationImage();
    EXPECT_EQ(window.navigatorImageView().image(), window.mainImageView().image());
}

// A frame that comes while no camera is connected reaches the main picture
// only: the thumbnail keeps the last camera's whole picture.
TEST_F(LiveViewScreenWiring, WithoutACameraTheThumbnailKeepsItsPicture)
{
    window.state.isZoomNavigationDisplayOnLV = true;
    ASSERT_TRUE(liveWithAFrame());
    const auto thumbnail = window.navigatorImageView().image();
    ASSERT_TRUE(thumbnail);
    ASSERT_EQ(window.mainImageView().image(), thumbnail);
    camera.reset();
    app.connectedDeviceDetails.reset();
    ASSERT_TRUE(showFrame(screen, testCard(1024, 680), [](HvLiveViewHeader&) { }));
    ASSERT_TRUE(window.mainImageView().image());
    EXPECT_NE(window.mainImageView().image(), thumbnail);
    EXPECT_EQ(window.navigatorImageView().image(), thumbnail);
}

// Each refresh asks the camera's capabilities as the rules reach them, each
// ask writing its line for a camera that lacks it: the AF, tracking and spot
// white-balance tests once each and the power zoom at each of its five
// controls, always; the manual-focus drive at each of its six arrows, only
// with the live-view switch on and spot white balance off.
TEST_F(LiveViewScreenWiring, EachRefreshAsksTheCapabilitiesAsTheRulesReachThem)
{
    auto& s = window.state;
    const auto asks = [&] {
        const TraceLines trace;
        refresh();
        const auto lines = trace.lines();
        return std::count(lines.begin(), lines.end(), "capability not found");
    };
    s.isLvButtonON = false;
    EXPECT_EQ(asks(), 9);
    s.isLvButtonON = s.isSpotWBDispalyOnLV = true;
    EXPECT_EQ(asks(), 9);
    s.isSpotWBDispalyOnLV = false;
    EXPECT_EQ(asks(), 15);
}

// The camera's focus-point lock, as its model holds it, holds back the AF
// point's key moves, without a trace; unlocked, a key move reaches the
// camera's road and is traced once its camera calls have run.
TEST_F(LiveViewScreenWiring, TheCamerasFocusPointLockHoldsKeyMoves)
{
    const TraceLines trace;
    const auto touched = [&] {
        const auto lines = trace.lines();
        return std::count(lines.begin(), lines.end(), "Touched");
    };
    long seen = 0;
    ASSERT_TRUE(liveWithAFrame());
    for (const std::int32_t lock : {1, 0, 1}) {
        SCOPED_TRACE(lock);
        road.settings.clear();
        camera->focus().iSfocusPointLock = lock;
        post(Constants::lVFoucsPointUpButtonAction_MenuShrotcutNotif);
        post(Constants::lVFoucsPointRightButtonAction_MenuShrotcutNotif);
        EXPECT_EQ(road.settings.size(), lock ? 0u : 2u);
        // The line comes after the camera calls: none while they wait on the road.
        pumpUntil([&] { return touched() > seen; }, 5);
        EXPECT_EQ(touched(), seen);
        road.runAll();
        const long expected = seen + (lock ? 0 : 2);
        pumpUntil([&] { return touched() > expected; }, 5); // nothing more comes
        pumpUntil([&] { return touched() >= expected; });
        EXPECT_EQ(touched(), expected);
        seen = touched();
    }
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// A key move starts from the camera's newest live-view data, whether the
// screen has shown that record yet or not, and the recognition its send
// looks at is that record's too: the AF centre when not zoomed, the display
// centre while zoomed. Before any record the move names the picture it aims
// at all the same, and its send comes back before the records come.
TEST_F(LiveViewScreenWiring, AKeyMoveStartsFromTheNewestLiveViewData)
{
    app.OptionObj.emplace();
    app.OptionObj->LVSetting.lvTouchViewType = 0; // the point alone
    auto* focus = screen.component<LiveViewFocus>();
    ASSERT_TRUE(focus);
    trackAreaView() = TrackViewType::NoTrackView;
    focus->focusPointRightAction();
    EXPECT_EQ(trackAreaView(), TrackViewType::MainView);
    pumpUntil([&] { return focus->lastTouch.has_value(); });
    ASSERT_TRUE(focus->lastTouch);
    EXPECT_EQ(focus->lastTouch->point, (HvPoint {300, 50})); // from the all-zero data
    ASSERT_TRUE(liveWithAFrame()); // shown: AF centre (3000, 1000), no recognition
    window.state.isZoomNavigationDisplayOnLV = window.state.isFocusAreaDisplayOnLV = true;
    const auto newer = [](const std::function<void(HvLiveViewHeader&)>& edit) {
        // Without a picture: announced, never shown.
        auto frame = std::make_shared<bridge::LiveViewFrame>();
        frame->record.stLiveViewHeader = testHeader();
        frame->record.stLiveViewHeader.m_cFaceRecognition = 1;
        edit(frame->record.stLiveViewHeader);
        completeRecord(frame->record, 0);
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif), nullptr,
            {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(frame)}});
    };
    const auto sent = [&](std::string_view key) -> std::optional<TouchSent> {
        focus->lastTouch.reset();
        post(key);
        for (int i = 0; i < 100 && !focus->lastTouch; ++i) {
            road.runAll();
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
        }
        return focus->lastTouch;
    };
    const int shown = screen.framesShown();
    newer([](HvLiveViewHeader& h) { std::tie(h.m_AFCenterW, h.m_AFCenterH) = std::tuple {1200, 2500}; });
    auto touch = sent(Constants::lVFoucsPointRightButtonAction_MenuShrotcutNotif);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->point, (HvPoint {1500, 2550}));
    EXPECT_EQ(touch->kind, TouchPoint::trackingPoint); // recognition on: the camera is asked
    camera->liveView().liveViewZoomCurrentIndex = 1;
    newer([](HvLiveViewHeader& h) {
        std::tie(h.m_DispAreaW, h.m_DispAreaH, h.m_DispCenterW, h.m_DispCenterH) = std::tuple {1500, 1000, 2000, 1500};
    });
    touch = sent(Constants::lVFoucsPointUpButtonAction_MenuShrotcutNotif);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->point, (HvPoint {1999, 1400}));
    EXPECT_EQ(touch->kind, TouchPoint::trackingPointUnasked);
    EXPECT_EQ(trackAreaView(), TrackViewType::NavigatorView);
    EXPECT_EQ(screen.framesShown(), shown);
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// A key move takes the camera's data as it finds it: before the first record
// it starts from the all-zero data, and a record with no whole area still
// moves its AF centre; each move is traced once.
TEST_F(LiveViewScreenWiring, AKeyMoveStartsFromZeroDataAndIgnoresTheWholeArea)
{
    auto* focus = sendingThePointAlone();
    ASSERT_TRUE(focus);
    window.state.isLvButtonON = true;
    showOnRoad();
    screen.viewWillAppear();
    const TraceLines trace;
    const auto touched = [&] {
        const auto lines = trace.lines();
        return std::count(lines.begin(), lines.end(), "Touched");
    };
    struct Case {
        const char* name;
        std::function<void()> before;
        HvPoint want;
    };
    const Case cases[] = {
        {"no record yet", [] { }, {300, 50}},
        {"no whole area", [] {
             auto h = testHeader();
             h.m_TotalW = 0;
             std::tie(h.m_AFCenterW, h.m_AFCenterH) = std::tuple {1000, 800};
             announce(h);
         }, {1300, 850}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const long seen = touched();
        focus->lastTouch.reset();
        post(Constants::lVFoucsPointRightButtonAction_MenuShrotcutNotif);
        for (int i = 0; i < 100 && (!focus->lastTouch || touched() == seen); ++i) {
            road.runAll();
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(focus->lastTouch);
        EXPECT_EQ(focus->lastTouch->point, c.want);
        EXPECT_EQ(focus->lastTouch->kind, TouchPoint::afPoint);
        EXPECT_EQ(touched(), seen + 1);
        EXPECT_EQ(trackAreaView(), TrackViewType::MainView);
    }
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// With the focus point locked, a click on the AF frame starts AF and, with
// touch option 2, releases; the frame counts only where it is drawn: with
// the focus frames hidden the same click sends the point and nothing more.
// The pointer moves and presses through the window, as a user's does.
TEST_F(LiveViewScreenWiring, ALockedFocusPointTakesAFOnlyOnTheDrawnFrame)
{
    camera->focus().iSfocusPointLock = 1;
    QWindow* surface = touchingWithRelease(std::chrono::milliseconds(0));
    ASSERT_TRUE(surface);
    QPoint onFrame;
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        window.state.isFocusAreaDisplayOnLV = shown;
        refresh();
        if (shown) {
            ASSERT_TRUE(window.focusView);
            onFrame = window.focusView->mapTo(&window, window.focusView->rect().center());
        } else {
            EXPECT_FALSE(window.focusView);
        }
        screen.component<LiveViewFocus>()->lastTouch.reset();
        releases = 0;
        QTest::mouseMove(surface, onFrame);
        QTest::mousePress(surface, Qt::LeftButton, {}, onFrame);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, onFrame);
        for (int i = 0; i < 100 && !screen.component<LiveViewFocus>()->lastTouch; ++i) {
            road.runAll();
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        }
        pumpUntil([&] { return releases > 0; }, 10);
        const auto& sent = screen.component<LiveViewFocus>()->lastTouch;
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->af.has_value(), shown);
        EXPECT_EQ(releases, shown ? 1 : 0);
        QTest::mouseMove(surface, QPoint(1, 1));
    }
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// Touch option 2 releases by the lock as it stands once the point's and the
// AF start's pauses have passed, whatever it was at the press: a locked point
// pressed away from its frame and unlocked meanwhile is released, without AF;
// one locked meanwhile is not.
TEST_F(LiveViewScreenWiring, TheTouchReleaseAsksTheLockWhenItsPausesEnd)
{
    QWindow* surface = touchingWithRelease(std::chrono::milliseconds(200));
    ASSERT_TRUE(surface);
    auto* focus = screen.component<LiveViewFocus>();
    const QPoint inside(window.mainTrack().mapTo(&window, window.mainTrack().rect().center()));
    struct Case {
        std::int32_t atPress, atEnd;
        bool af, released;
    };
    for (const Case c : {Case {1, 0, false, true}, Case {0, 1, true, false}, Case {1, 1, false, false},
             Case {0, 0, true, true}}) {
        SCOPED_TRACE(std::to_string(c.atPress) + " then " + std::to_string(c.atEnd));
        camera->focus().iSfocusPointLock = c.atPress;
        focus->lastTouch.reset();
        releases = 0;
        QTest::mouseMove(surface, inside);
        QTest::mousePress(surface, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, inside);
        for (int i = 0; i < 100 && !focus->lastTouch; ++i) {
            road.runAll();
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(focus->lastTouch);
        EXPECT_EQ(focus->lastTouch->af.has_value(), c.af);
        EXPECT_EQ(releases, 0); // not before the pauses
        camera->focus().iSfocusPointLock = c.atEnd;
        pumpUntil([&] { return releases > 0; }, 30);
        EXPECT_EQ(releases, c.released ? 1 : 0);
    }
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// A key move's release, with touch option 2, comes once its point's and its
// AF start's pauses have passed, also when the focus point became locked
// meanwhile: only a press on the picture asks the lock again.
TEST_F(LiveViewScreenWiring, AKeyMovesReleaseComesWhateverTheLockBecameInItsPauses)
{
    ASSERT_TRUE(touchingWithRelease(std::chrono::milliseconds(200)));
    auto* focus = screen.component<LiveViewFocus>();
    camera->focus().iSfocusPointLock = 0;
    post(Constants::lVFoucsPointRightButtonAction_MenuShrotcutNotif);
    for (int i = 0; i < 100 && !focus->lastTouch; ++i) {
        road.runAll();
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(focus->lastTouch);
    ASSERT_TRUE(focus->lastTouch->releaseDue);
    EXPECT_EQ(releases, 0); // not before the pauses
    camera->focus().iSfocusPointLock = 1;
    pumpUntil([&] { return releases > 0; }, 30);
    EXPECT_EQ(releases, 1);
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// The pointer coming in through the picture's top pixel row counts as over
// the picture; a click is the left button's, and the right or middle one
// places no AF point. The middle of the picture, under the "Lv OFF" text's
// place, takes clicks too.
TEST_F(LiveViewScreenWiring, OnlyALeftClickPlacesThePointAndTheTopRowIsInside)
{
    ASSERT_TRUE(liveWithAFrame());
    QWindow* surface = window.windowHandle();
    ASSERT_TRUE(surface);
    trackAreaView() = TrackViewType::NoTrackView;
    const QRect picture(window.mainTrack().mapTo(&window, QPoint(0, 0)), window.mainTrack().size());
    const QPoint above(picture.center().x(), picture.top() - 1), topRow(picture.center().x(), picture.top());
    const QPointF at(above);
    QEnterEvent entering(at, at, QPointF(window.mapToGlobal(above)));
    QCoreApplication::sendEvent(surface, &entering);
    QTest::mouseMove(surface, topRow);
    EXPECT_EQ(trackAreaView(), TrackViewType::MainView);
    const QPoint inside = picture.center();
    QTest::mouseMove(surface, inside);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        SCOPED_TRACE(int(button));
        const std::size_t before = road.works.size();
        QTest::mousePress(surface, button, {}, inside);
        QTest::mouseRelease(surface, button, {}, inside);
        EXPECT_EQ(road.works.size(), before + (button == Qt::LeftButton ? 1 : 0));
    }
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// A press on the picture scales by the camera's newest live-view data,
// shown or not: a record announced after the shown frame with half the
// displayed width puts the picture's middle at half the distance.
TEST_F(LiveViewScreenWiring, APressScalesByTheNewestLiveViewData)
{
    app.OptionObj.emplace();
    app.OptionObj->LVSetting.lvTouchViewType = 0; // the point alone
    auto* focus = screen.component<LiveViewFocus>();
    ASSERT_TRUE(focus);
    ASSERT_TRUE(liveWithAFrame()); // shown: 6000 x 4000 displayed
    QWindow* surface = window.windowHandle();
    ASSERT_TRUE(surface);
    const QRect picture(window.mainTrack().mapTo(&window, QPoint(0, 0)), window.mainTrack().size());
    const auto pressedPoint = [&]() -> std::optional<HvPoint> {
        focus->lastTouch.reset();
        trackAreaView() = TrackViewType::MainView;
        QTest::mouseMove(surface, picture.center());
        QTest::mousePress(surface, Qt::LeftButton, {}, picture.center());
        QTest::mouseRelease(surface, Qt::LeftButton, {}, picture.center());
        for (int i = 0; i < 100 && !focus->lastTouch; ++i) {
            road.runAll();
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
        }
        return focus->lastTouch ? std::optional(focus->lastTouch->point) : std::nullopt;
    };
    const auto shownPoint = pressedPoint();
    ASSERT_TRUE(shownPoint);
    auto frame = std::make_shared<bridge::LiveViewFrame>();
    frame->record.stLiveViewHeader = testHeader();
    frame->record.stLiveViewHeader.m_DispAreaW = 3000;
    completeRecord(frame->record, 0);
    const int shown = screen.framesShown();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif), nullptr,
        {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(frame)}});
    const auto newerPoint = pressedPoint();
    ASSERT_TRUE(newerPoint);
    EXPECT_EQ(screen.framesShown(), shown); // the newer record was never drawn
    EXPECT_NEAR(double(newerPoint->point_x), shownPoint->point_x / 2.0, 2.0);
    EXPECT_EQ(newerPoint->point_y, shownPoint->point_y);
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// A drag of the navigator's zoom frame scales its centre as a press does: by
// the camera's newest live-view data, shown or not, with the view and the
// extent of the surface the pointer last entered; over none it sends nothing.
TEST_F(LiveViewScreenWiring, AZoomFrameDragScalesByTheNewestDataOfTheEnteredView)
{
    auto* focus = sendingThePointAlone();
    ASSERT_TRUE(focus);
    window.state.isZoomNavigationDisplayOnLV = true;
    // Shown while not zoomed, so the navigator holds the picture: 6000 x 4000,
    // whole and displayed.
    ASSERT_TRUE(liveWithAFrame());
    camera->liveView().liveViewZoomCurrentIndex = 1;
    refresh(); // the navigator builds its zoom frame
    auto& zoom = window.zoomView();
    const Rect start = zoom.frame();
    // The drag's camera work goes on the road as the drag is made; each drag
    // starts from the same place.
    const auto drag = [&](TrackViewType track) {
        road.runAll();
        focus->lastTouch.reset();
        trackAreaView() = track;
        zoom.setFrame(start);
        zoom.pressAt({5, 5});
        zoom.dragTo({25, 15});
        zoom.release();
        return !road.works.empty();
    };
    const auto dragged = [&](TrackViewType track) -> std::optional<TouchSent> {
        if (!drag(track))
            return std::nullopt;
        for (int i = 0; i < 100 && !focus->lastTouch; ++i) {
            road.runAll();
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
        }
        return focus->lastTouch;
    };
    const auto shownNavigator = dragged(TrackViewType::NavigatorView);
    ASSERT_TRUE(shownNavigator);
    EXPECT_EQ(shownNavigator->kind, TouchPoint::afPoint);
    const auto shownMain = dragged(TrackViewType::MainView);
    ASSERT_TRUE(shownMain);
    // Halved whole width (the navigator's extent) and displayed width (the
    // main picture's, from the left edge), in a record announced after the
    // shown frame.
    auto halved = testHeader();
    halved.m_TotalW = halved.m_DispAreaW = 3000;
    halved.m_DispCenterW = 1500;
    const int shown = screen.framesShown();
    announce(halved);
    struct Case {
        TrackViewType track;
        std::optional<TouchSent> before;
    };
    for (const Case& c : {Case {TrackViewType::NavigatorView, shownNavigator}, Case {TrackViewType::MainView, shownMain}}) {
        SCOPED_TRACE(int(c.track));
        const auto newer = dragged(c.track);
        ASSERT_TRUE(newer);
        EXPECT_NEAR(double(newer->point.point_x), c.before->point.point_x / 2.0, 2.0);
        EXPECT_EQ(newer->point.point_y, c.before->point.point_y);
    }
    EXPECT_EQ(screen.framesShown(), shown); // the newer record was never drawn
    EXPECT_FALSE(drag(TrackViewType::NoTrackView));
    EXPECT_FALSE(focus->lastTouch);
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// The display switches save nothing: the restore record keeps what was
// saved, and nothing is written, until the screen closes. The navigator's
// switch turned on draws the navigator at once, before the refresh.
TEST_F(LiveViewScreenWiring, DisplaySwitchesSaveNothingAndTheNavigatorDrawsAtOnce)
{
    app.restoreSetting = settings::RestoreModal {};
    window.state.isLvButtonON = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
    const settings::RestoreModal before = *app.restoreSetting;
    const int saves = host.saves;
    window.state.isZoomNavigationDisplayOnLV = false;
    window.zoomView().setFrame({0, 0, 1, 1});
    for (UpperBarToggle t : {UpperBarToggle::histogram, UpperBarToggle::grid, UpperBarToggle::info,
             UpperBarToggle::focus, UpperBarToggle::search})
        screen.toggleButtonAction(t);
    EXPECT_NE(window.zoomView().frame(), (Rect {0, 0, 1, 1})); // no refresh has run yet
    screen.autoRotationAction();
    EXPECT_EQ(app.restoreSetting->lvHistogramDispaly, before.lvHistogramDispaly);
    EXPECT_EQ(app.restoreSetting->lvGridDisplay, before.lvGridDisplay);
    EXPECT_EQ(app.restoreSetting->lvinfoBarHeightConstraint, before.lvinfoBarHeightConstraint);
    EXPECT_EQ(app.restoreSetting->lvFocusAreaDisplay, before.lvFocusAreaDisplay);
    EXPECT_EQ(app.restoreSetting->lvZoomNavigationDisplay, before.lvZoomNavigationDisplay);
    EXPECT_EQ(app.restoreSetting->lvAutoRotateChecked, before.lvAutoRotateChecked);
    EXPECT_EQ(host.saves, saves);
}

// Only touch option 2's road traces "setAFPointSDK" and "setAFButtonActionSDK",
// after the point's and the AF start's pauses; the other options trace neither.
TEST_F(LiveViewScreenWiring, TheReleaseRoadTracesItsStepsAfterTheirPauses)
{
    auto* focus = screen.component<LiveViewFocus>();
    focus->releasePause = std::chrono::milliseconds(200);
    ASSERT_TRUE(liveWithAFrame());
    app.OptionObj.emplace();
    for (const std::int64_t option : {1, 2}) {
        SCOPED_TRACE(option);
        app.OptionObj->LVSetting.lvTouchViewType = option;
        const TraceLines trace;
        const auto count = [&](const std::string& line) {
            const auto lines = trace.lines();
            return std::count(lines.begin(), lines.end(), line);
        };
        focus->lastTouch.reset();
        post(Constants::lVFoucsPointRightButtonAction_MenuShrotcutNotif);
        for (int i = 0; i < 100 && !focus->lastTouch; ++i) {
            road.runAll();
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(focus->lastTouch);
        EXPECT_EQ(count("setAFPointSDK") + count("setAFButtonActionSDK"), 0); // not at once
        pumpUntil([] { return false; }, 20);
        EXPECT_EQ(count("setAFPointSDK"), option == 2 ? 1 : 0);
        EXPECT_EQ(count("setAFButtonActionSDK"), option == 2 ? 1 : 0);
    }
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// With automatic rotation, every frame that shows the upside-down side
// refreshes the controls; the other sides do not.
TEST_F(LiveViewScreenWiring, TheUpsideDownSideRefreshesAtEveryFrame)
{
    window.state.isLvButtonON = true;
    window.state.isAutoRotateChecked = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
    pumpUntil([] { return false; }, 3);
    for (const std::int8_t code : {3, 3, 0}) {
        SCOPED_TRACE(int(code));
        const int before = screen.refreshes();
        ASSERT_TRUE(showFrame(screen, testCard(), [code](HvLiveViewHeader& h) { h.m_cRotation = code; }));
        pumpUntil([] { return false; }, 3);
        if (code == 3) {
            EXPECT_GT(screen.refreshes(), before);
            EXPECT_EQ(window.mainImageView().boundsRotation(), 180);
        } else {
            EXPECT_EQ(screen.refreshes(), before);
        }
    }
}

// Told each frame the screen has shown, within the frame's own display.
struct AtFrame : LiveViewScreenComponent {
    AtFrame(LiveViewScreenBase&, LiveViewScreenContext&, std::function<void()> f) : seen(std::move(f)) { }
    void frameShown() override { seen(); }
    std::function<void()> seen;
};

// The camera's side is applied after the frame's display has run, not
// before it; the switch of automatic rotation runs after the call too, and
// the upside-down side chosen by button refreshes the controls once more.
TEST_F(LiveViewScreenWiring, RotationIsAppliedAfterItsCallersTurn)
{
    // The screen outlives the test's body: the record goes with it.
    const auto seen = std::make_shared<std::vector<double>>();
    auto& atFrame = *seen;
    screen.add<AtFrame>(screen.context(), [seen, &view = window.mainImageView()] { seen->push_back(view.boundsRotation()); });
    window.state.isLvButtonON = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
    screen.autoRotationAction();
    EXPECT_FALSE(window.state.isAutoRotateChecked); // not yet
    pumpUntil([&] { return window.state.isAutoRotateChecked; });
    ASSERT_TRUE(window.state.isAutoRotateChecked);
    atFrame.clear();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader& h) { h.m_cRotation = 3; }));
    ASSERT_EQ(atFrame.size(), 1u);
    EXPECT_EQ(atFrame[0], 0); // the frame was shown on the side it had
    pumpUntil([&] { return window.mainImageView().boundsRotation() == 180; });
    EXPECT_EQ(window.mainImageView().boundsRotation(), 180);
    window.state.isAutoRotateChecked = false; // no frame's side comes in between
    pumpUntil([] { return false; }, 3); // the side's own refresh
    const int before = screen.refreshes();
    screen.rotationAction(roateDirectionSide::upandDownSide);
    pumpUntil([] { return false; }, 3);
    EXPECT_EQ(screen.refreshes(), before + 2);
    screen.rotationAction(roateDirectionSide::defaultSide);
}

// A turn by button while the side a frame found under automatic rotation
// still waits on the main queue: the frame's side comes first and the
// button's stays.
TEST_F(LiveViewScreenWiring, AButtonsSideStaysOverTheSideAFrameQueuedBeforeThePress)
{
    const auto& c = window.controls();
    const auto press = std::make_shared<NSButton_Hover*>(nullptr);
    screen.add<AtFrame>(screen.context(), [press] {
        if (auto* b = std::exchange(*press, nullptr))
            b->sendAction();
    });
    window.state.isLvButtonON = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    struct Case {
        const char* name;
        NSButton_Hover* button;
        std::int8_t cameraSide;
        int side, angle;
    };
    const Case cases[] = {
        {"right, the camera on its left side", c.rotateRight, 1, 2, 270},
        {"left, the camera on its right side", c.rotateLeft, 2, 1, 90},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        c.rotateNone->sendAction();
        window.state.isAutoRotateChecked = true;
        *press = t.button;
        const std::int8_t code = t.cameraSide;
        ASSERT_TRUE(showFrame(screen, testCard(), [code](HvLiveViewHeader& h) { h.m_cRotation = code; }));
        ASSERT_EQ(*press, nullptr);
        pumpUntil([] { return false; }, 5);
        EXPECT_FALSE(window.state.isAutoRotateChecked);
        EXPECT_EQ(window.state.rotateDirectionValue, t.side);
        EXPECT_EQ(window.state.lvImageRatationAngle, t.angle);
        EXPECT_EQ(window.mainImageView().boundsRotation(), t.angle);
        EXPECT_EQ(window.navigatorImageView().boundsRotation(), t.angle);
    }
    c.rotateNone->sendAction();
}

// The navigator's zoom frame and its band are built where the navigator is
// shown or refreshed, from the newest header, at whole points rounded up; a
// frame shown does not move them. A header without the whole area's size
// takes the frame away and makes none. A build while the user drags puts the
// frame back on the camera's area.
TEST_F(LiveViewScreenWiring, TheZoomFrameIsBuiltWithTheNavigatorNotWithEachFrame)
{
    window.state.isLvButtonON = window.state.isZoomNavigationDisplayOnLV = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader& h) { h.m_DispCenterW = 3001; }));
    refresh();
    auto* overlays = screen.component<LiveViewOverlays>();
    EXPECT_TRUE(overlays->navigatorContent().zoomArea.has_value()); // not zoomed
    const Rect at = window.zoomView().frame();
    EXPECT_TRUE(window.zoomView().isVisibleTo(&window));
    EXPECT_EQ(at.minX(), std::ceil(at.minX()));
    EXPECT_EQ(at.minY(), std::ceil(at.minY()));
    // The band and the border lie around the frame the user drags, rounded alike.
    ASSERT_TRUE(screen.context().navigatorMapping());
    const auto built = overlays->navigatorContent().zoomArea;
    EXPECT_EQ(built, screen.context().navigatorMapping()->viewToPicture(at));
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader& h) { h.m_TotalW = 0; }));
    EXPECT_TRUE(window.zoomView().isVisibleTo(&window));
    EXPECT_EQ(overlays->navigatorContent().zoomArea, built);
    refresh();
    EXPECT_FALSE(window.zoomView().isVisibleTo(&window));
    EXPECT_FALSE(overlays->navigatorContent().zoomArea.has_value());

    // Zoomed: the frame shown leaves the zoom frame; the next refresh builds it.
    camera->liveView().liveViewZoomArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"Fit", "100%", "200%"});
    camera->liveView().liveViewZoomCurrentIndex = 1;
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader& h) {
        h.m_DispAreaW = 1500;
        h.m_DispAreaH = 1000;
    }));
    EXPECT_FALSE(overlays->navigatorContent().zoomArea.has_value());
    refresh();
    auto& frame = window.zoomView();
    const auto before = overlays->navigatorContent().zoomArea;
    ASSERT_TRUE(before);
    const Rect camerasArea = frame.frame();
    // The band goes with the frame the user drags.
    frame.pressAt({5, 5});
    frame.dragTo({25, 15});
    const auto mapping = screen.context().navigatorMapping();
    ASSERT_TRUE(mapping);
    const auto during = overlays->navigatorContent().zoomArea;
    ASSERT_TRUE(during);
    EXPECT_NE(*during, *before);
    EXPECT_EQ(*during, mapping->viewToPicture(frame.frame()));
    // A refresh during the drag builds the frame on the camera's area again.
    refresh();
    EXPECT_EQ(frame.frame(), camerasArea);
    frame.release();
}

// The zoom area's 2-point border lies inside the area, the half-dark band
// right outside it: across the zoomed area's left edge, at its middle row.
TEST_F(LiveViewScreenWiring, TheZoomAreasBorderLiesInsideTheArea)
{
    window.state.isLvButtonON = window.state.isZoomNavigationDisplayOnLV = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    // The navigator takes its picture while not zoomed.
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
    camera->liveView().liveViewZoomArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"Fit", "100%", "200%"});
    camera->liveView().liveViewZoomCurrentIndex = 1;
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader& h) {
        h.m_DispAreaW = 1500;
        h.m_DispAreaH = 1000;
    }));
    refresh();
    const QWidget& frame = window.zoomView();
    ASSERT_TRUE(frame.isVisibleTo(&window));
    const QImage image = screens::grab(window);
    const QPoint left = frame.mapTo(&window, QPoint(0, frame.height() / 2));
    const auto grey = [&](int dx) { return QColor(image.pixel(left.x() + dx, left.y())) == QColor(0xB0, 0xB0, 0xB0); };
    EXPECT_FALSE(grey(-1));
    EXPECT_TRUE(grey(0));
    EXPECT_TRUE(grey(1));
    EXPECT_FALSE(grey(2));
}

// From a press on the zoom frame to its release the navigator is not built
// again (while focus frames show), also while the camera is not zoomed and so
// no drag moves the frame.
TEST_F(LiveViewScreenWiring, APressedZoomFrameStaysUntilItsRelease)
{
    auto& s = window.state;
    s.isLvButtonON = s.isZoomNavigationDisplayOnLV = s.isFocusAreaDisplayOnLV = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    const auto centredAt = [](std::uint16_t x) {
        return [x](HvLiveViewHeader& h) {
            h.m_DispAreaW = 1500;
            h.m_DispAreaH = 1000;
            h.m_DispCenterW = x;
        };
    };
    ASSERT_TRUE(showFrame(screen, testCard(), centredAt(3000)));
    refresh();
    auto& frame = window.zoomView();
    const Rect before = frame.frame();
    frame.pressAt({5, 5});
    frame.dragTo({25, 5}); // not zoomed: refused
    ASSERT_TRUE(showFrame(screen, testCard(), centredAt(1500)));
    EXPECT_EQ(frame.frame(), before);
    frame.release();
    ASSERT_TRUE(showFrame(screen, testCard(), centredAt(1500)));
    refresh();
    EXPECT_LT(frame.frame().minX(), before.minX());
}

TEST_F(LiveViewScreenWiring, FullScreenSwitchesTheCamerasImageSize)
{
    constexpr std::int32_t size = bridge::setting::LiveViewImageSize;
    showOnRoad();
    // Entering and leaving full screen each write the camera's image size
    // (index 2, then 1); another window's transition writes nothing.
    screen.handle(ScreenHandler::directFullScreenAction, {});
    EXPECT_EQ(onRoad(size), 1);
    screen.handle(ScreenHandler::directFullScreenAction, {});
    EXPECT_EQ(onRoad(size), 2);
    post(std::string(Constants::windowWillEnterFullScreenNotif));
    post(std::string(Constants::windowWillExitFullScreenNotif));
    EXPECT_EQ(onRoad(size), 2);
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// Every announcement of a frame is one display, the same frame announced
// again included: none is skipped or merged.
TEST_F(LiveViewScreenWiring, EveryAnnouncementIsOneDisplay)
{
    window.state.isLvButtonON = true;
    window.show();
    auto frame = std::make_shared<bridge::LiveViewFrame>();
    frame->image = testCard();
    frame->record.stLiveViewHeader = testHeader();
    completeRecord(frame->record, frame->image.size());
    const std::shared_ptr<const bridge::LiveViewFrame> announced = frame;
    const int before = screen.framesShown();
    for (int i = 0; i < 3; ++i)
        platform::NotificationCenter::defaultCenter().post(
            std::string(Constants::liveViewDataNotif), nullptr, {{bridge::kDataKey, announced}});
    EXPECT_EQ(screen.framesShown(), before + 3);
}

// A full screen the window system makes (its own key or menu) is the
// window's too: the camera's image size is written for it, and Escape then
// only leaves full screen.
TEST_F(LiveViewScreenWiring, AFullScreenTheWindowSystemMakesIsTheWindowsToo)
{
    constexpr std::int32_t size = bridge::setting::LiveViewImageSize;
    showOnRoad();
    app.restoreSetting.emplace();
    window.state.infoBarHeight = 0; // collapsed
    window.setWindowState(window.windowState() | Qt::WindowFullScreen);
    EXPECT_TRUE(window.isLVFullScreen());
    EXPECT_EQ(onRoad(size), 1);
    // The screen's own handlers run too: its flag, and the bar's height kept to come back to.
    EXPECT_TRUE(window.state.isLVFullScreen);
    EXPECT_EQ(app.restoreSetting->lvinfoBarHeightConstraint, 0);
    window.state.infoBarHeight = 50;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isLVFullScreen());
    EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(onRoad(size), 2);
    EXPECT_FALSE(window.state.isLVFullScreen);
    EXPECT_EQ(window.state.infoBarHeight, 0); // back collapsed
    // Left by the window system as well; a state that stays writes nothing.
    window.setWindowState(window.windowState() | Qt::WindowFullScreen);
    EXPECT_TRUE(window.state.isLVFullScreen);
    window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
    window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
    EXPECT_FALSE(window.isLVFullScreen());
    EXPECT_FALSE(window.state.isLVFullScreen);
    EXPECT_EQ(onRoad(size), 4);
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// The image size is a setting write on the road: the road's camera takes the
// index, and nothing is read, undone or posted after it.
TEST_F(LiveViewScreenWiring, TheImageSizeIsASettingWriteOnTheRoad)
{
    constexpr std::int32_t size = bridge::setting::LiveViewImageSize;
    showOnRoad();
    screen.handle(ScreenHandler::directFullScreenAction, {});
    ASSERT_EQ(road.writes.size(), 1u);
    const solvane::camera::SettingWrite entered = road.writes.front();
    EXPECT_EQ(entered.setting, size);
    EXPECT_EQ(entered.mode, solvane::camera::WriteMode::apply);
    EXPECT_FALSE(entered.postUpdate);
    EXPECT_TRUE(entered.reads.empty());
    ASSERT_TRUE(entered.write);
    settingpanetest::FakeCamera camera;
    EXPECT_TRUE(entered.write(camera));
    EXPECT_EQ(camera.log(), std::vector<std::string> {"enum " + std::to_string(size) + "=2"});
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

TEST_F(LiveViewScreenWiring, SetUpCountsRestoresAndStartsLiveView)
{
    camera->liveView().m_LVMovieRemainTimeMSec = std::make_shared<std::string>("00:10");
    app.restoreSetting = settings::RestoreModal {};
    app.restoreSetting->lvHistogramDispaly = true;
    app.restoreSetting->lvGridDisplay = false;
    app.restoreSetting->lvFullScreen = true;
    window.show();
    screen.viewDidLoad();
    EXPECT_EQ(host.counted, std::vector<int> {11401});
    EXPECT_EQ(host.displayed, true);
    EXPECT_EQ(*camera->liveView().m_LVMovieRemainTimeMSec, "");
    EXPECT_TRUE(window.state.isHistogramDispalyOnLV);
    EXPECT_FALSE(window.state.isGridDisplayOnLV);
    EXPECT_TRUE(window.controls().rec_Info->isHidden());
    {
        // The recording badge: the red dot before " REC" in white.
        const QImage badge = window.controls().rec_Info->pixmap().toImage();
        ASSERT_FALSE(badge.isNull());
        const double ratio = badge.devicePixelRatio();
        const QColor dot = badge.pixelColor(int(9 * ratio), badge.height() / 2);
        EXPECT_GT(dot.red(), 150);
        EXPECT_LT(dot.green(), 120);
        bool white = false;
        for (int x = int(20 * ratio); x < badge.width() && !white; ++x)
            for (int y = 0; y < badge.height() && !white; ++y)
                white = badge.pixelColor(x, y).lightness() > 200 && badge.pixelColor(x, y).alpha() > 200;
        EXPECT_TRUE(white);
        // Set in Helvetica Neue, bold, at 16 points (19 at 150 %).
        const QFont font = window.controls().rec_Info->font();
        ASSERT_FALSE(font.families().isEmpty());
        EXPECT_EQ(font.families().front(), "Helvetica Neue");
        EXPECT_EQ(font.weight(), QFont::Bold);
        EXPECT_EQ(font.pointSizeF(), 16);
    }
    EXPECT_TRUE(window.controls().powerZoomProgressBarOuterView->isHidden());
    pumpUntil([&] { return screen.refreshes() > 0; });
    for (QWidget* never : std::initializer_list<QWidget*> {window.controls().stableLineLable_L,
             window.controls().stableLineLable_R, window.controls().audioMic_Level_L, window.controls().audioMic_Level_R})
        EXPECT_TRUE(never->isHidden()) << never->objectName().toStdString();
    // Restored full screen: the window goes there once live view has been asked for.
    pumpUntil([&] { return window.isLVFullScreen(); });
    EXPECT_TRUE(window.isLVFullScreen());
    EXPECT_TRUE(window.state.isLVFullScreen);

    // Closing stores the switches and the full-screen flag, and leaves full screen.
    const int saved = host.saves;
    window.state.isZoomNavigationDisplayOnLV = true;
    post("liveViewWindowCloseNotify");
    EXPECT_TRUE(app.restoreSetting->lvFullScreen);
    EXPECT_FALSE(window.isLVFullScreen());
    screen.viewWillDisappear();
    EXPECT_TRUE(app.restoreSetting->lvZoomNavigationDisplay);
    EXPECT_EQ(host.saves - saved, 2);
}

// A start of live view takes a window kept in full screen there only when it
// is not there yet: the switch turned on while the camera reports live view
// stopped starts it again, and the window in full screen stays there.
TEST_F(LiveViewScreenWiring, ALiveViewStartLeavesAWindowInFullScreenThere)
{
    app.restoreSetting = settings::RestoreModal {};
    app.restoreSetting->lvFullScreen = true;
    // Taken again once the start's camera work is done: its mark here.
    app.restoreSetting->lvHistogramDispaly = true;
    window.state.isHistogramDispalyOnLV = false;
    window.show();
    window.controls().windowStretch->sendAction();
    pumpUntil([&] { return window.state.isLVFullScreen; });
    ASSERT_TRUE(window.isLVFullScreen());
    ASSERT_TRUE(window.state.isLVFullScreen);
    window.state.isLvButtonON = false;
    camera->liveView().iSLiveViewStatusON = false;
    window.controls().lvSwitchButton->sendAction();
    EXPECT_TRUE(window.state.isLvButtonON);
    pumpUntil([&] { return window.state.isHistogramDispalyOnLV; });
    ASSERT_TRUE(window.state.isHistogramDispalyOnLV);
    EXPECT_TRUE(window.isLVFullScreen());
    EXPECT_TRUE(window.state.isLVFullScreen);
}

TEST_F(LiveViewScreenWiring, SetUpInMovieModeWithoutRecord)
{
    // A new screen's timers are placeholders, so a start that checks them schedules one.
    EXPECT_FALSE(screen.zoomNavigationTimer.isActive());
    EXPECT_FALSE(screen.movieRecordingTimer.isActive());
    EXPECT_FALSE(screen.powerZoomProgressBarTimer.isActive());
    controller.isMovieMode = true;
    screen.viewDidLoad();
    EXPECT_EQ(host.counted, std::vector<int> {11402});
    EXPECT_FALSE(window.state.isLVFullScreen);
    pumpUntil([&] { return screen.refreshes() > 1; });
    EXPECT_FALSE(window.isLVFullScreen());
}

TEST_F(LiveViewScreenWiring, OverflowMenuListsHiddenToggles)
{
    EXPECT_TRUE(screen.doubleArrowMenuTitles().empty());
    window.controls().GridRowButton->hide();
    window.controls().lvInfoButton->hide();
    ASSERT_NE(languageLoaded, 0);
    EXPECT_EQ(screen.doubleArrowMenuTitles(), (std::vector<std::string> {"Grid", "Information"}));
    // The same items come back after every refill; choosing one runs its toggle.
    window.controls().histogramButton->hide();
    EXPECT_EQ(screen.doubleArrowMenuTitles().size(), 3u);
    screen.doubleArrowMenu().actions().front()->trigger();
    EXPECT_TRUE(window.state.isHistogramDispalyOnLV);
    // States follow the functions as of the last update.
    EXPECT_FALSE(screen.doubleArrowMenu().actions().front()->isChecked());
    screen.setMenuItemStates();
    EXPECT_TRUE(screen.doubleArrowMenu().actions().front()->isChecked());
    EXPECT_TRUE(screen.doubleArrowMenu().actions()[1]->isChecked()); // the grid is on by default
}

TEST_F(LiveViewScreenWiring, ClosingWhileTheCameraStillAnswers)
{
    // The camera call of a stop blocks while the screen goes away: the call
    // ends on its own copies and nothing of the screen is touched after it.
    std::mutex m;
    std::condition_variable cv;
    bool entered = false, release = false;
    auto other = std::make_unique<LiveViewWindowController>(false);
    // The link reaches the same controller without waiting.
    BridgeLinkDouble closingLink([&] { return &controller; });
    // The bridge's live-view work whose stream's stop blocks off the main
    // thread: its commands run on the bridge's queue over its own calls.
    struct BlockingStop final : camera::LiveViewCamera, camera::LiveViewCalls {
        bridge::AppController& c;
        std::function<void()> block;
        BlockingStop(bridge::AppController& c, std::function<void()> block) : c(c), block(std::move(block)) { }
        bool movieMode() const override { return c.movieMode(); }
        std::int32_t mapCapValue(std::int32_t n) const override { return c.mapCapValue(n); }
        bool CheckCapability(std::int64_t cap, std::uint32_t op) const override { return c.CheckCapability(cap, op); }
        bool startLiveView() override { return c.startLiveView(); }
        bool stopLiveView() override
        {
            if (!platform::RunLoop::isMainThread())
                block();
            return c.stopLiveView();
        }
        bool getLiveStatus() override { return c.getLiveStatus(); }
        std::shared_ptr<const bridge::LiveViewFrame> hVLiveViewData() const override { return c.hVLiveViewData(); }
        std::string flickerReductionShuuterCurrentvalue() const override { return c.flickerReductionShuuterCurrentvalue(); }
        bool startShooting(const bridge::ShootingInfo& info, bool async) override { return c.startShooting(info, async); }
        std::int32_t StartRecording() override { return c.StartRecording(); }
        bool StopRecording() override { return c.StopRecording(); }
        std::optional<std::string> transferLocation() const override { return c.transferLocation(); }
        void setTransferLocation(const std::string& folder) override { c.setTransferLocation(folder); }
        bridge::LiveViewZoomLists liveViewZoomLists() override { return c.liveViewZoomLists(); }
        std::int32_t liveViewSelector() override { return c.liveViewSelector(); }
        void command(camera::LiveViewCommand command, std::function<bool()> wanted) override
        {
            c.inBackground([this, command = std::move(command), wanted = std::move(wanted)](bridge::AppController&) mutable {
                if (wanted())
                    camera::runLiveViewCommand(command, this);
            });
        }
    } blocking(controller, [&] {
        std::unique_lock lock(m);
        entered = true;
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
    });
    auto closing = std::make_unique<LiveViewScreen>(*other, host, closingLink, &blocking, [this] { return camera; }, &app);
    camera->liveView().iSLiveViewStatusON = true;
    closing->stopLV();
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return entered; }));
    }
    closing.reset();
    other.reset();
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    for (int i = 0; i < 50 && camera->liveView().iSLiveViewStatusON; ++i)
        pumpUntil([] { return false; }, 1);
    EXPECT_FALSE(camera->liveView().iSLiveViewStatusON); // the stop still reached the model
}

// The collapse button shows the information bar's fold state with a drawn
// image and hands its click to the information toggle's action.
TEST_F(LiveViewScreenWiring, CollapseButtonShowsTheFoldStateAndFoldsThroughTheInformationToggle)
{
    auto* collapse = window.controls().collapseButton;
    const auto& store = platform::ui::ImageStore::shared();
    for (double height : {80.0, 0.0}) {
        window.state.infoBarHeight = height;
        refresh();
        EXPECT_EQ(collapse->imageName(), height == 0 ? "Disclosure Reveal" : "Disclosure On");
        EXPECT_TRUE(store.contains(collapse->imageName())) << collapse->imageName();
    }
    collapse->sendAction();
    EXPECT_EQ(window.state.infoBarHeight, 80);
    refresh();
    EXPECT_FALSE(window.controls().infoStillBar->isHidden());
    collapse->sendAction();
    EXPECT_EQ(window.state.infoBarHeight, 0);
    refresh();
    EXPECT_TRUE(window.controls().infoStillBar->isHidden());
}

// Folding the information bar keeps its button on screen, 2 points above
// the lower bar, and a click there unfolds it. Full screen has no bars, no
// collapse button and no information bar height; without a camera the bars
// and the button are hidden.
TEST_F(LiveViewScreenWiring, TheFoldedInformationBarKeepsItsButton)
{
    window.show();
    auto* collapse = window.controls().collapseButton;
    const auto& c = window.controls();
    refresh();
    collapse->sendAction();
    refresh();
    ASSERT_EQ(window.state.infoBarHeight, 0);
    EXPECT_TRUE(collapse->isVisibleTo(&window));
    const QRect onWindow(collapse->mapTo(&window, QPoint(0, 0)), collapse->size());
    EXPECT_TRUE(window.rect().contains(onWindow));
    EXPECT_EQ(window.height() - onWindow.bottom() - 1, c.lowerBar->height() + 2);
    // Standing over the picture's corner, it leaves the navigator whole.
    QWidget& navigator = window.navigatorImageView();
    const QRect navigatorOnWindow(navigator.mapTo(&window, QPoint(0, 0)), navigator.size());
    EXPECT_FALSE(navigatorOnWindow.isEmpty());
    EXPECT_FALSE(navigatorOnWindow.intersects(onWindow));
    QTest::mouseClick(collapse, Qt::LeftButton, {}, collapse->rect().center());
    refresh();
    EXPECT_EQ(window.state.infoBarHeight, 80);
    EXPECT_TRUE(collapse->isVisibleTo(&window));

    screen.handle(ScreenHandler::directFullScreenAction, {});
    post(std::string(Constants::windowWillEnterFullScreenNotif));
    refresh();
    EXPECT_EQ(window.state.infoBarHeight, 0);
    EXPECT_FALSE(collapse->isVisibleTo(&window));
    screen.handle(ScreenHandler::directFullScreenAction, {});
    post(std::string(Constants::windowWillExitFullScreenNotif));
    refresh();
    EXPECT_TRUE(collapse->isVisibleTo(&window));

    app.connectedDeviceDetails.reset();
    camera.reset();
    refresh();
    for (QWidget* hidden : std::initializer_list<QWidget*> {c.upperBar, c.infoBar, c.lowerBar, collapse})
        EXPECT_FALSE(hidden->isVisibleTo(&window)) << hidden->objectName().toStdString();
}

// The refresh judges the still-information bar before it sets the
// information bar's height for full screen: the pass that enters full screen
// keeps the bar as the height before it left it, the next pass hides it.
TEST_F(LiveViewScreenWiring, TheStillBarFollowsTheFullScreensHeightOnTheNextPass)
{
    window.show();
    const auto& still = *window.controls().infoStillBar;
    refresh();
    ASSERT_NE(window.state.infoBarHeight, 0);
    ASSERT_FALSE(still.isHidden());
    window.state.isLVFullScreen = true;
    refresh();
    EXPECT_EQ(window.state.infoBarHeight, 0);
    EXPECT_FALSE(still.isHidden());
    refresh();
    EXPECT_TRUE(still.isHidden());
}

TEST_F(LiveViewScreenWiring, FrameHeaderGivesTimeCodeAndSpotWhiteBalanceState)
{
    struct Case {
        std::int8_t timeCode, spotWb;
        long long wantSpotWb;
    };
    const auto jpeg = testCard(64, 48);
    bridge::reopenLiveViewHandoff(); // an earlier screen's stop closed it
    for (const Case& c : {Case {1, 3, 3}, Case {0, -1, -1}, Case {1, 4, 4}}) {
        auto frame = std::make_shared<bridge::LiveViewFrame>();
        frame->image = jpeg;
        completeRecord(frame->record, jpeg.size());
        frame->record.stLiveViewHeader.m_cTimeCodeStatus = c.timeCode;
        frame->record.stLiveViewHeader.m_cSpotWbState = c.spotWb;
        const int before = screen.framesShown();
        bridge::SendLVData(frame);
        pumpUntil([&] { return screen.framesShown() > before; });
        ASSERT_EQ(screen.framesShown(), before + 1);
        EXPECT_EQ(camera->liveView().m_LVTimeCodeStatus, c.timeCode);
        EXPECT_EQ(window.state.spotWbMeasureState.load(), c.wantSpotWb);
    }
}

// A component that keeps what the context gave it at each event.
struct RecordingComponent : LiveViewScreenComponent {
    RecordingComponent(LiveViewScreenBase&, LiveViewScreenContext& cx) : context(cx) { }
    void frameShown() override
    {
        seenCentres.push_back(context.header() ? context.header()->afFrame.centreX : -1);
        mapped = context.mainMapping().has_value();
    }
    void liveViewStopped() override { ++stops; }
    LiveViewScreenContext& context;
    std::vector<int> seenCentres;
    bool mapped = false;
    int stops = 0;
};

TEST_F(LiveViewScreenWiring, ComponentsDrawTheShownFramesHeaderAndARefusedRecordIsNotShown)
{
    auto& component = screen.add<RecordingComponent>(screen.context());
    window.resize(1024, 768);
    const auto jpeg = testCard(64, 48);
    bridge::reopenLiveViewHandoff();
    const auto send = [&](std::uint16_t centre, std::size_t claimedBytes) {
        auto frame = std::make_shared<bridge::LiveViewFrame>();
        frame->image = jpeg;
        frame->record.stLiveViewHeader = testHeader();
        frame->record.stLiveViewHeader.m_AFCenterW = centre;
        completeRecord(frame->record, claimedBytes);
        const int before = screen.framesShown();
        bridge::SendLVData(frame);
        pumpUntil([&] { return screen.framesShown() > before || component.seenCentres.size() > 5; }, 10);
    };
    send(1200, jpeg.size());
    send(2400, jpeg.size() + 1); // torn: claims a byte it does not hold
    send(3600, jpeg.size());
    EXPECT_EQ(component.seenCentres, (std::vector<int> {1200, 3600}));
    EXPECT_EQ(screen.framesShown(), 2);
    EXPECT_TRUE(component.mapped);
    ASSERT_NE(screen.context().header(), nullptr);
    EXPECT_EQ(screen.context().header()->afFrame.centreX, 3600);
    screen.stopLV();
    pumpUntil([&] { return component.stops > 0; });
    EXPECT_EQ(component.stops, 1);
    EXPECT_EQ(screen.context().header(), nullptr);
}

TEST_F(LiveViewScreenWiring, OverlayShownOnlyWhileAModalWindowIsOpen)
{
    bool* modal = &host.modal;
    screen.viewDidLoad();
    auto* overlay = window.controls().lvOverlayButton;
    EXPECT_TRUE(overlay->isHidden());
    for (bool open : {true, false, true}) {
        *modal = open;
        post("about_option_DisplayNotif");
        pumpUntil([&] { return overlay->isHidden() != open; });
        EXPECT_EQ(overlay->isHidden(), !open);
    }
}

// A camera whose live view does not start (here: no module answers) leaves
// the window with "Lv OFF" and the off picture, not black; the switch goes
// off with it.
TEST_F(LiveViewScreenWiring, AFailedStartShowsTheOffLook)
{
    camera->liveView().iSLiveViewStatusON = false;
    window.show();
    screen.startLV(true);
    pumpUntil([&] { return screen.refreshes() > 0 && window.liveViewOffText() == "Lv OFF"; });
    refresh();
    EXPECT_FALSE(camera->liveView().iSLiveViewStatusON);
    EXPECT_EQ(window.liveViewOffText(), "Lv OFF");
    EXPECT_FALSE(window.state.isLvButtonON);
    const QImage off = platform::ui::ImageStore::shared().image("LVOFF");
    ASSERT_FALSE(off.isNull());
    ASSERT_TRUE(window.mainImageView().image());
    EXPECT_EQ(*window.mainImageView().image(), off);
}

// Every upper-bar button acts on the screen: the display toggles switch their
// view (the restore record takes them only at the close), the live-view switch, full screen and
// the rotation buttons change what the window shows.
TEST_F(LiveViewScreenWiring, UpperBarButtonsActOnTheScreen)
{
    app.restoreSetting = settings::RestoreModal {};
    window.resize(1024, 906);
    const auto jpeg = testCard(120, 80);
    window.updateLV(jpeg);
    refresh();
    const auto& c = window.controls();
    struct Toggle {
        NSButton_Hover* button;
        bool LiveViewScreenState::*flag;
        bool settings::RestoreModal::*stored;
    };
    for (const Toggle& t : {Toggle {c.GridRowButton, &LiveViewScreenState::isGridDisplayOnLV, &settings::RestoreModal::lvGridDisplay},
             Toggle {c.histogramButton, &LiveViewScreenState::isHistogramDispalyOnLV, &settings::RestoreModal::lvHistogramDispaly},
             Toggle {c.searchBarButton, &LiveViewScreenState::isZoomNavigationDisplayOnLV,
                 &settings::RestoreModal::lvZoomNavigationDisplay},
             Toggle {c.showFocusAreaButton, &LiveViewScreenState::isFocusAreaDisplayOnLV, &settings::RestoreModal::lvFocusAreaDisplay},
             Toggle {c.showHighlightButton, &LiveViewScreenState::isHighLightDispalyOnLV, &settings::RestoreModal::lvHighLightDispaly},
             Toggle {c.showVirtualHorizonButton, &LiveViewScreenState::isLevelBarDisplayOnLV, &settings::RestoreModal::lvLevelBarDisplay}}) {
        const bool before = window.state.*t.flag;
        const bool saved = (*app.restoreSetting).*t.stored;
        t.button->sendAction();
        EXPECT_NE(window.state.*t.flag, before) << t.button->objectName().toStdString();
        EXPECT_EQ((*app.restoreSetting).*t.stored, saved) << t.button->objectName().toStdString();
        refresh();
        EXPECT_EQ(t.button->isOn(), !before) << t.button->objectName().toStdString();
    }
    // The grid went off and the histogram and navigator on: the views follow.
    EXPECT_TRUE(window.overlayer().isHidden());
    EXPECT_TRUE(window.histogramShown());
    EXPECT_FALSE(window.navigatorImageView().isHidden());

    // Rotation: each button steps round its way; the stored side and angle,
    // and both pictures turned. Left and right store the side at once and
    // turn the pictures after the press, the default button within it.
    struct Turn {
        NSButton_Hover* button;
        int side, angle;
    };
    for (const Turn& t : {Turn {c.rotateLeft, 1, 90}, Turn {c.rotateLeft, 3, 180}, Turn {c.rotateRight, 1, 90},
             Turn {c.rotateRight, 0, 0}, Turn {c.rotateRight, 2, 270}, Turn {c.rotateNone, 0, 0}}) {
        const int before = window.state.lvImageRatationAngle;
        t.button->sendAction();
        EXPECT_EQ(window.state.rotateDirectionValue, t.side);
        EXPECT_EQ(window.state.lvImageRatationAngle, t.button == c.rotateNone ? t.angle : before);
        pumpUntil([&] { return window.state.lvImageRatationAngle == t.angle; }, 5);
        EXPECT_EQ(window.state.lvImageRatationAngle, t.angle);
        EXPECT_EQ(window.mainImageView().boundsRotation(), t.angle);
        EXPECT_EQ(window.navigatorImageView().boundsRotation(), t.angle);
    }
    // A quarter turn fits the turned picture: taller than wide.
    c.rotateLeft->sendAction();
    pumpUntil([&] { return window.state.lvImageRatationAngle == 90; }, 5);
    const auto turned = window.mainImageView().imageRect();
    EXPECT_GT(turned.height(), turned.width());
    c.rotateNone->sendAction();

    // The live-view switch turns showing frames off and on again; the grid
    // does not lie over the off picture.
    c.GridRowButton->sendAction();
    refresh();
    EXPECT_FALSE(window.overlayer().isHidden());
    c.lvSwitchButton->sendAction();
    EXPECT_FALSE(window.state.isLvButtonON);
    EXPECT_EQ(window.liveViewOffText(), "Lv OFF");
    refresh();
    EXPECT_TRUE(window.overlayer().isHidden());
    c.lvSwitchButton->sendAction();
    EXPECT_TRUE(window.state.isLvButtonON);

    // Full screen in through the stretch button, out through the exit button.
    window.show();
    c.windowStretch->sendAction();
    EXPECT_TRUE(window.isLVFullScreen());
    pumpUntil([&] { return window.state.isLVFullScreen; });
    EXPECT_TRUE(window.state.isLVFullScreen);
    c.lVExitFullScreenButton->sendAction();
    EXPECT_FALSE(window.isLVFullScreen());
    pumpUntil([&] { return !window.state.isLVFullScreen; });
    EXPECT_FALSE(window.state.isLVFullScreen);
}

// Automatic rotation turns the picture to each frame's orientation; switched
// off (or on), the picture goes upright first.
TEST_F(LiveViewScreenWiring, AutoRotateFollowsTheFrameOrientation)
{
    app.restoreSetting = settings::RestoreModal {};
    const auto& c = window.controls();
    c.rotateRight->sendAction();
    // The switch runs after the click's turn, as the frame's side does after the frame.
    c.autoRotateCheckBox->sendAction();
    pumpUntil([&] { return window.state.isAutoRotateChecked; });
    EXPECT_TRUE(window.state.isAutoRotateChecked);
    EXPECT_TRUE(app.restoreSetting->lvAutoRotateChecked);
    refresh();
    EXPECT_TRUE(c.autoRotateCheckBox->isOn());
    const auto jpeg = testCard(64, 48);
    bridge::reopenLiveViewHandoff();
    for (const auto& [orientation, angle] : std::vector<std::pair<std::int8_t, double>> {{1, 90}, {3, 180}, {9, 0}}) {
        auto frame = std::make_shared<bridge::LiveViewFrame>();
        frame->image = jpeg;
        completeRecord(frame->record, jpeg.size());
        frame->record.stLiveViewHeader.m_cRotation = orientation;
        const int before = screen.framesShown();
        bridge::SendLVData(frame);
        pumpUntil([&] { return screen.framesShown() > before; });
        ASSERT_EQ(screen.framesShown(), before + 1);
        pumpUntil([&] { return window.mainImageView().boundsRotation() == angle; }, 5);
        EXPECT_EQ(window.mainImageView().boundsRotation(), angle) << int(orientation);
    }
    c.autoRotateCheckBox->sendAction();
    pumpUntil([&] { return !window.state.isAutoRotateChecked; });
    EXPECT_FALSE(window.state.isAutoRotateChecked);
    EXPECT_EQ(window.mainImageView().boundsRotation(), 0); // upright, whatever side was chosen before
    EXPECT_EQ(window.state.rotateDirectionValue, 0);
    // A turn by hand while the picture follows the camera ends following it.
    c.autoRotateCheckBox->sendAction();
    pumpUntil([&] { return window.state.isAutoRotateChecked; });
    ASSERT_TRUE(window.state.isAutoRotateChecked);
    c.rotateLeft->sendAction();
    EXPECT_FALSE(window.state.isAutoRotateChecked);
}

// The manual-focus arrows drive by their step and direction; the lower
// bar's AF, tracking-end, white-balance and power-zoom buttons reach their hooks.
TEST_F(LiveViewScreenWiring, LowerBarButtonsReachTheirActions)
{
    // A drive goes down the camera's road in order with the other writes.
    controller.setRoad(&road);
    screenLink.roads = &road;
    const auto& c = window.controls();
    refresh();
    for (auto* arrow : {c.focusLeftArrow3Button, c.focusRightArrow1Button})
        arrow->sendAction();
    EXPECT_TRUE(road.settings.empty()); // disabled: the camera takes no manual-focus drive without a module
    screen.focusArrowButtonAction(*mfDriveStepFor(ShortcutButton::focusLeftArrow3Button));
    screen.focusArrowButtonAction(*mfDriveStepFor(ShortcutButton::focusRightArrow1Button));
    EXPECT_EQ(road.settings, (std::vector<std::int32_t> {solvane::camera::kNoSetting, solvane::camera::kNoSetting}));
    camera.reset();
    screen.focusArrowButtonAction(*mfDriveStepFor(ShortcutButton::focusRightArrow1Button));
    EXPECT_EQ(road.settings.size(), 2u); // nothing without a camera
    road.runAll();
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
    // The spot button reaches the white-balance part (a press marks the
    // measurement good until a frame says otherwise), the W and T buttons the
    // focus part's power zoom (a press holds the drive), the AF and tracking-end
    // buttons its camera lane (a refresh follows each).
    camera = std::make_shared<bridge::DeviceDetails>();
    app.connectedDeviceDetails = camera;
    window.state.isSpotWBResultSuceess = false;
    c.spotWBButton->sendAction();
    EXPECT_TRUE(window.state.isSpotWBResultSuceess);
    const auto* focus = screen.component<LiveViewFocus>();
    ASSERT_NE(focus, nullptr);
    for (auto* b : {c.zoomWButton, c.zoomTButton}) {
        b->behaviour().mosueEventState = mouseEventState::mouseDown;
        b->sendAction();
        EXPECT_TRUE(focus->powerZoomHeld()) << b->objectName().toStdString();
        b->behaviour().mosueEventState = mouseEventState::mouseUp;
        b->sendAction();
        EXPECT_FALSE(focus->powerZoomHeld()) << b->objectName().toStdString();
    }
    for (auto* b : {c.focusAFButton, c.focusCCButton}) {
        const int before = screen.refreshes();
        b->sendAction();
        pumpUntil([&] { return screen.refreshes() > before; });
        EXPECT_GT(screen.refreshes(), before) << b->objectName().toStdString();
    }
}

// Every frame carries the histogram of its whole decoded picture, whatever
// the panel; only the panel drawn ahead follows the panel's being shown, on
// the histogram button's road and on any road that hides the panel.
TEST_F(LiveViewScreenWiring, EveryFrameCarriesItsHistogramAndThePanelIsDrawnAheadWhileShown)
{
    app.restoreSetting = settings::RestoreModal {};
    window.resize(1024, 906);
    window.show();
    refresh();
    for (int step = 0; step < 4; ++step) {
        const bool before = window.histogramShown();
        window.controls().histogramButton->sendAction();
        refresh();
        ASSERT_NE(window.histogramShown(), before);
        EXPECT_EQ(histogramPanelShown(), window.histogramShown()) << step;
        const auto jpeg = testCard(120, 80 + step); // a new picture each step
        const auto frame = prepareFrame(jpeg);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->histogram, histogramYData(*decodeJpeg(jpeg))) << step;
    }
    window.histogramView().parentWidget()->hide();
    EXPECT_FALSE(histogramPanelShown());
    window.histogramView().parentWidget()->show();
    EXPECT_EQ(histogramPanelShown(), window.histogramShown());
}

// With the histogram off, each frame shown still refills the histogram view
// from every pixel of the whole frame, also one larger than the picture
// drawn; the panel that comes up shows that curve before any further frame.
TEST_F(LiveViewScreenWiring, EachFrameShownRefillsTheHistogramWhateverTheSwitch)
{
    app.restoreSetting = settings::RestoreModal {};
    window.resize(1024, 906);
    window.show();
    refresh();
    if (window.histogramShown()) {
        window.controls().histogramButton->sendAction();
        refresh();
    }
    ASSERT_FALSE(window.histogramShown());
    bridge::reopenLiveViewHandoff();
    // Twice the picture's size on screen: a half would still fill it.
    const auto jpeg = testCard(2048, 1364);
    const auto whole = histogramYData(*decodeJpeg(jpeg));
    const auto levels = [&] { return window.histogramView().histYData.value_or(std::array<double, 256> {}); };
    ASSERT_TRUE(showFrame(screen, jpeg, [](HvLiveViewHeader&) { }));
    EXPECT_EQ(levels(), whole);
    const int frames = screen.framesShown();
    window.controls().histogramButton->sendAction();
    refresh();
    ASSERT_TRUE(window.histogramShown());
    EXPECT_EQ(screen.framesShown(), frames);
    EXPECT_EQ(levels(), whole);
}

// The speed list opens from its frame or label while the pop-up is enabled,
// a pick shows the speed in the label, and the window going closes an open list.
TEST_F(LiveViewScreenWiring, TheSpeedFrameOpensTheSpeedListAndTheWindowClosesIt)
{
    window.resize(1024, 906);
    window.show();
    refresh();
    const auto& c = window.controls();
    auto* list = c.powerZoomTouchPopUpButton;
    const auto press = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    ASSERT_FALSE(list->isEnabled()); // the camera cannot drive a power zoom
    for (QWidget* w : std::initializer_list<QWidget*> {list, c.powerZoomPopUpView}) {
        const auto* faded = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        ASSERT_TRUE(faded) << w->objectName().toStdString();
        EXPECT_DOUBLE_EQ(faded->opacity(), 0.4);
    }
    press(c.powerZoomPopUpView);
    EXPECT_FALSE(list->view()->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*> {c.powerZoomPopUpView, c.powerZoomPopUpLabel}) {
        SCOPED_TRACE(w->objectName().toStdString());
        list->setEnabled(true);
        press(w);
        pumpUntil([&] { return list->view()->isVisible(); });
        ASSERT_TRUE(list->view()->isVisible());
        list->hidePopup();
        pumpUntil([&] { return !list->view()->isVisible(); });
    }
    list->setCurrentIndex(8);
    EXPECT_EQ(c.powerZoomPopUpLabel->text(), "+3");
    EXPECT_EQ(window.state.powerZoomSelectedIndex, 8);
    press(c.powerZoomPopUpLabel);
    pumpUntil([&] { return list->view()->isVisible(); });
    ASSERT_TRUE(list->view()->isVisible());
    screen.viewWillDisappear();
    pumpUntil([&] { return !list->view()->isVisible(); });
    EXPECT_FALSE(list->view()->isVisible());
}

// The screen's appearing and closing lines are the system log's, not a
// terminal's.
TEST_F(LiveViewScreenWiring, AppearingAndClosingLinesGoToTheSystemLog)
{
    const TraceLines trace;
    screen.viewWillAppear();
    screen.viewWillDisappear();
    pumpUntil([&] { return trace.lines().size() >= 3; });
    using L = applog::Level;
    EXPECT_EQ(trace.lines(L::info), (std::vector<std::string> {"LiveviewWillAppear", "LiveviewWillDisappear", "Live window Closed"}));
    EXPECT_TRUE(trace.lines(L::output).empty());
}

// Turning the main picture alone adds the whole stored angle to its turn (not
// a difference), and leaves the navigator and the stored side as they were.
TEST_F(LiveViewScreenWiring, TheMainPictureAloneTurnsByTheWholeStoredAngle)
{
    screen.rotateMainImageView();
    EXPECT_EQ(window.mainImageView().boundsRotation(), 0);
    window.controls().rotateLeft->sendAction();
    pumpUntil([&] { return window.state.lvImageRatationAngle == 90; }, 5);
    screen.rotateMainImageView();
    EXPECT_EQ(window.mainImageView().boundsRotation(), 180);
    EXPECT_EQ(window.navigatorImageView().boundsRotation(), 90);
    EXPECT_EQ(window.state.lvImageRatationAngle, 90);
    EXPECT_EQ(window.state.rotateDirectionValue, 1);
}

// A disconnection closes the window and the setting pop-ups once, and says
// so on standard output with the handler's name.
TEST_F(LiveViewScreenWiring, ADisconnectionClosesTheWindowAndSaysSo)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    int popUps = 0;
    const auto id = center.addObserver("ShootingPopUp", nullptr, [&](const platform::Notification&) { ++popUps; });
    const int closes = host.closes;
    {
        const TraceLines trace;
        center.post("DisConnectDeviceNotif");
        EXPECT_EQ(trace.lines(applog::Level::output), std::vector<std::string> {"deviceDisconnected"});
    }
    center.removeObserver(id);
    EXPECT_EQ(host.closes, closes + 1);
    EXPECT_EQ(popUps, 1);
}
