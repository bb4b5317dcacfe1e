// The live-view screens' camera writes go down the connected camera's road,
// as the dialogs' writes do, never on a queue of their own.
#include "TestScreenHost.h"
#include "ShowFrame.h"
#include "TestJpeg.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/liveview/controlstate/LiveViewSpotWhiteBalance.h"
#include "app/liveview/focus/LiveViewFocus.h"
#include "app/liveview/overlays/LiveViewOverlays.h"
#include "app/controls/LVMicLevelView.h"
#include "ScreenPump.h"
#include "TraceLines.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewController.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "app/bridge/AppController.h"
#include "app/model/AppSettings.h"
#include "app/shared/lang/QM5String.h"
#include "app/utilities/AppState.h"

#include "platform/runloop/RunLoop.h"
#include "platform/notify/NotificationCenter.h"
#include "app/shared/Constants.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/settings/OptionsModal.h"

#include "app/shared/AppLog.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeCameraRoad.h"
#include "../../panes/settingpane/FakeSettingCamera.h"
#include "app/controls/NSButton_Hover.h"
#include "../../utilities/AppServicesDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

using namespace solvane;
using namespace solvane::liveview;

namespace {

// A compact screen's host that answers nothing of the application.
struct QuietCompactHost final : CompactLiveViewHost {
    compact::ReleaseSettings releaseSettings() const override { return {}; }
    void setTransferCounters(std::optional<std::int64_t>, std::optional<std::int64_t>, std::optional<std::int64_t>) override
    {
    }
    void enableLiveItem() override { }
    void showWarning(const std::string&) override { }
};

// The bridge's live-view side with one capability open for setting; its
// commands are kept, not run.
struct CameraDouble final : camera::LiveViewCamera {
    CameraDouble(bridge::AppController& c, std::int32_t settable) : c(c), settable(settable) { }
    bool movieMode() const override { return false; }
    std::int32_t mapCapValue(std::int32_t n) const override { return n; }
    bool CheckCapability(std::int64_t cap, std::uint32_t op) const override
    {
        return cap == settable && op == kHvTROVOperation_Set;
    }
    std::shared_ptr<const bridge::LiveViewFrame> hVLiveViewData() const override { return c.hVLiveViewData(); }
    std::string flickerReductionShuuterCurrentvalue() const override { return {}; }
    std::optional<std::string> transferLocation() const override { return {}; }
    void setTransferLocation(const std::string&) override { }
    bridge::LiveViewZoomLists liveViewZoomLists() override { return c.liveViewZoomLists(); }
    void command(camera::LiveViewCommand command, std::function<bool()>) override
    {
        commands.push_back(std::move(command));
    }
    bridge::AppController& c;
    std::int32_t settable;
    std::vector<camera::LiveViewCommand> commands;
};

// Touch option 2 (point, AF and a release), each release counted while it lives.
struct ReleasesCounted {
    explicit ReleasesCounted(utilities::AppState& app)
    {
        app.OptionObj.emplace();
        app.OptionObj->LVSetting.lvTouchViewType = 2;
    }
    ~ReleasesCounted() { platform::NotificationCenter::defaultCenter().removeObserver(id); }
    int releases = 0;
    platform::NotificationCenter::ObserverId id = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::photoShortcutKeyActionNotif), nullptr, [this](const auto&) { ++releases; });
};

class LiveViewCameraRoad : public QtAppSuite {
protected:
    void SetUp() override
    {
        QtAppSuite::SetUp();
        camera->liveView().iSLiveViewStatusON = true;
        camera->liveView().liveViewZoomArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"Fit", "100%", "200%"});
        app.connectedDeviceDetails = camera;
        controller.setRoad(&road);
    }
    void TearDown() override
    {
        road.runAll();
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        controller.setRoad(nullptr);
        QtAppSuite::TearDown();
    }

    FakeCameraRoad road;
    bridge::AppController controller;
    std::shared_ptr<bridge::DeviceDetails> camera = std::make_shared<bridge::DeviceDetails>();
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    const int languageLoaded = QM5LoadStrings("EN", "SolvaneLang.nlf");

    // A screen of `window` whose writes go down the test's road.
    struct ScreenOnTheRoad {
        ScreenOnTheRoad(LiveViewCameraRoad& t, LiveViewWindowController& window, TestScreenHost& host)
            : link([&t] { return &t.controller; })
            , screen {window, host, onRoad(link, t.road), &t.controller, [&t] { return t.camera; }, &t.app}
        {
        }
        static BridgeLinkDouble& onRoad(BridgeLinkDouble& link, FakeCameraRoad& road)
        {
            link.roads = &road;
            return link;
        }
        BridgeLinkDouble link;
        LiveViewScreen screen;
    };
};

} // namespace

TEST_F(LiveViewCameraRoad, TheScreensWritesReachTheCameraOnItsRoad)
{
    LiveViewWindowController window {false};
    TestScreenHost host;
    BridgeLinkDouble screenLink([this] { return &controller; });
    screenLink.roads = &road;
    LiveViewScreen screen {window, host, screenLink, &controller, [this] { return camera; }, &app};
    struct Case {
        const char* write;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"zoom", [&] { screen.setZoomValueToHvManager(1); }},
        {"manual focus drive",
            [&] {
                screen.setMFDriveStepValueToHvManager(MFDriveStep {3.0, 1});
            }},
        {"spot white balance", [&] { screen.component<LiveViewSpotWhiteBalance>()->showSpotWBButtonAction(); }},
        {"AF", [&] { screen.component<LiveViewFocus>()->focusAFButtonAction(); }},
    };
    for (const Case& c : cases) {
        const std::size_t before = road.settings.size();
        c.make();
        EXPECT_EQ(road.settings.size(), before + 1) << c.write << " did not go down the camera's road";
    }
    road.runAll();
    screen.viewWillDisappear();
}

// The screens' setting writes are setting writes on the road: the camera
// call each makes is the road's writer's, and the zoom reads its lists back.
TEST_F(LiveViewCameraRoad, TheScreensSettingWritesUseTheRoadsWriter)
{
    LiveViewWindowController window {false};
    TestScreenHost host;
    QuietCompactHost compactHost;
    BridgeLinkDouble screenLink([this] { return &controller; });
    screenLink.roads = &road;
    LiveViewScreen screen {window, host, screenLink, &controller, [this] { return camera; }, &app};
    LiveViewController compact(
        false, compactHost, screenLink, &controller, [this] { return camera; }, &app);
    using namespace bridge::setting;
    const auto call = [](const char* kind, std::int32_t setting, int value) {
        return std::string(kind) + " " + std::to_string(setting) + "=" + std::to_string(value);
    };
    struct Case {
        const char* write;
        std::function<void()> make;
        std::int32_t setting;
        std::string call;
        std::size_t reads;
    };
    const std::vector<Case> cases = {
        {"zoom", [&] { screen.setZoomValueToHvManager(1); }, LiveViewZoomArea, call("enum", LiveViewZoomArea, 1), 2},
        {"spot white balance", [&] { screen.component<LiveViewSpotWhiteBalance>()->showSpotWBButtonAction(); },
            SpotWBMode, call("uint", SpotWBMode, 1), 0},
        {"compact zoom", [&] { compact.setZoomValueToHvManager(2); }, LiveViewZoomArea,
            call("enum", LiveViewZoomArea, 2), 2},
        {"compact AF",
            [&] {
                compact.AFShootButton().setOn(true);
                compact.AFShootingAction();
            },
            ContrastAF, call("uint", ContrastAF, 0), 0},
    };
    for (const Case& c : cases) {
        road.writes.clear();
        c.make();
        ASSERT_EQ(road.writes.size(), 1u) << c.write;
        const solvane::camera::SettingWrite& w = road.writes.front();
        EXPECT_EQ(w.setting, c.setting) << c.write;
        EXPECT_EQ(w.reads.size(), c.reads) << c.write;
        settingpanetest::FakeCamera fake;
        ASSERT_TRUE(w.write) << c.write;
        EXPECT_TRUE(w.write(fake)) << c.write;
        EXPECT_EQ(fake.log(), std::vector<std::string> {c.call}) << c.write;
    }
    road.writes.clear();
    screen.viewWillDisappear();
}

TEST_F(LiveViewCameraRoad, TheCompactScreensWritesReachTheCameraOnItsRoad)
{
    // Nothing of the application is asked on these roads.
    QuietCompactHost host;
    BridgeLinkDouble screenLink([this] { return &controller; });
    screenLink.roads = &road;
    LiveViewController screen(false, host, screenLink, &controller, [this] { return camera; }, &app);
    std::vector<std::string> lines;
    const applog::Level threshold = applog::threshold();
    applog::setThreshold(applog::Level::debug);
    applog::setSink([&](applog::Level, std::string_view line) { lines.emplace_back(line); });
    screen.setZoomValueToHvManager(2);
    screen.AFShootingAction();
    EXPECT_EQ(
        road.settings, (std::vector<std::int32_t> {bridge::setting::LiveViewZoomArea, bridge::setting::ContrastAF}));
    road.runAll();
    settingpanetest::FakeCamera fake;
    road.runWrites(fake);
    // The zoom write traces its camera part, then its hand-back.
    const auto at = [&](std::string_view line) { return std::find(lines.begin(), lines.end(), line); };
    const std::string_view handedBack = "This is run on the main queue, after the previous code in outer block";
    for (int i = 0; i < 200 && at(handedBack) == lines.end(); ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
    applog::setSink({});
    applog::setThreshold(threshold);
    const auto background = at("This is run on the background queue");
    const auto main = at(handedBack);
    EXPECT_NE(background, lines.end());
    EXPECT_NE(main, lines.end());
    EXPECT_LT(background, main);
}

TEST_F(LiveViewCameraRoad, ASelfTimerReleaseAnnouncesItsShootingOnTheMainThread)
{
    // The observers of the shooting notice redraw the panes' widgets.
    QuietCompactHost host;
    camera->release().releaseModeSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"S", "L", "H"});
    camera->release().releaseModeSettingCurrentIndex = 0;
    camera->release().isSelfTimeOnOff = 1;
    std::atomic<int> onMain {0}, elsewhere {0};
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(std::string(Constants::timerShootingNotif), nullptr, [&](const auto&) {
        ++(&platform::RunLoop::current() == &platform::RunLoop::main() ? onMain : elsewhere);
    });
    BridgeLinkDouble screenLink([this] { return &controller; });
    screenLink.roads = &road;
    {
        LiveViewController screen(
            false, host, screenLink, &controller, [this] { return camera; }, &app);
        screen.shootButtonAction();
        for (int i = 0; i < 300 && onMain + elsewhere == 0; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
    }
    center.removeObserver(id);
    EXPECT_EQ(onMain, 1);
    EXPECT_EQ(elsewhere, 0);
}

// Spot white balance on, the camera is asked once to leave the mode: by the
// live-view stop of the window's close, or, for a screen ended without its
// window's close, as the screen ends. A screen ended before its close's
// switch-off ran sends its own, and the camera still gets one. The panes hear
// that it is over.
TEST_F(LiveViewCameraRoad, SpotWhiteBalanceEndsOnceWithTheWindowOrTheScreen)
{
    for (const bool windowClosed : {true, false}) {
        SCOPED_TRACE(windowClosed ? "window closed" : "screen ended");
        settingpanetest::FakeCamera fake;
        road.writes.clear();
        LiveViewWindowController window {false};
        TestScreenHost host;
        {
            ScreenOnTheRoad onTheRoad(*this, window, host);
            window.state.isSpotWBDispalyOnLV = true;
            camera->colour().isSpotWBON = true;
            window.show();
            road.settings.clear();
            if (windowClosed) {
                window.close();
                EXPECT_EQ(road.settings, (std::vector<std::int32_t> {bridge::setting::SpotWBMode}));
                EXPECT_FALSE(camera->colour().isSpotWBON);
            }
        }
        EXPECT_EQ(road.settings.back(), bridge::setting::SpotWBMode);
        EXPECT_FALSE(camera->colour().isSpotWBON);
        road.runWrites(fake);
        EXPECT_EQ(fake.log(), (std::vector<std::string> {"uint " + std::to_string(bridge::setting::SpotWBMode) + "=0"}));
    }
}

// A screen that ends before its camera work has run (the main window ends it
// at once on a quick reopen or a quit after the window's close) still takes
// the camera out of spot white balance, behind that work, whenever a switch
// is on its way or the display is on; a queued switch-on, or one taken but
// not yet answered, never leaves the camera in the mode once the screen is gone.
TEST_F(LiveViewCameraRoad, AScreenEndedBeforeItsWorkRanStillLeavesSpotWhiteBalance)
{
    using bridge::setting::SpotWBMode;
    const std::string on = "uint " + std::to_string(SpotWBMode) + "=1";
    const std::string off = "uint " + std::to_string(SpotWBMode) + "=0";
    struct Case {
        const char* what;
        bool displayOn, pressed, takenBeforeTheEnd;
        std::vector<std::string> reached;
    };
    for (const Case& c : std::vector<Case> {{"the display on, the close's switch-off queued", true, false, false, {off}},
             {"a switch-on queued, then the close", false, true, false, {off}},
             {"a switch-on taken, its answer not back", false, true, true, {on, off}},
             {"the display off, nothing on its way", false, false, false, {}}}) {
        SCOPED_TRACE(c.what);
        road.writes.clear();
        settingpanetest::FakeCamera fake;
        LiveViewWindowController window {false};
        TestScreenHost host;
        {
            ScreenOnTheRoad onTheRoad(*this, window, host);
            window.state.isSpotWBDispalyOnLV = camera->colour().isSpotWBON = c.displayOn;
            window.show();
            if (c.pressed)
                onTheRoad.screen.component<LiveViewSpotWhiteBalance>()->showSpotWBButtonAction();
            if (c.takenBeforeTheEnd) {
                ASSERT_EQ(road.writes.size(), 1u);
                road.writes[0].write(fake);
            }
            window.close();
        }
        road.runWrites(fake);
        std::vector<std::string> reached;
        for (const auto& line : fake.log())
            if (line.starts_with("uint " + std::to_string(SpotWBMode) + "="))
                reached.push_back(line);
        EXPECT_EQ(reached, c.reached);
        EXPECT_FALSE(camera->colour().isSpotWBON);
    }
}

// The camera's live view stopped under a shown screen: the refresh's off
// look writes nothing to the camera and leaves spot white balance and its
// frame as they were; the meter goes to 0. (The zoom area goes with the
// switch, by the navigator's own rule.)
TEST_F(LiveViewCameraRoad, TheOffLookWritesNothingToTheCamera)
{
    LiveViewWindowController window {false};
    TestScreenHost host;
    ScreenOnTheRoad onTheRoad(*this, window, host);
    auto& screen = onTheRoad.screen;
    auto& s = window.state;
    s.isLvButtonON = s.isSpotWBDispalyOnLV = true;
    camera->colour().isSpotWBON = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader& h) { h.m_MicrophoneIndicatorL = 5; }));
    const auto* overlays = screen.component<LiveViewOverlays>();
    ASSERT_TRUE(overlays->mainContent().spotWbFrame);
    ASSERT_EQ(window.controls().zQmicrophoneLevelView->levels().currentLeft, 5);
    road.settings.clear();
    camera->liveView().iSLiveViewStatusON = false;
    for (int i = 0; i < 3; ++i)
        refreshOnce(screen);
    EXPECT_EQ(window.liveViewOffText(), "Lv OFF");
    EXPECT_TRUE(road.settings.empty());
    EXPECT_TRUE(s.isSpotWBDispalyOnLV);
    EXPECT_TRUE(camera->colour().isSpotWBON);
    EXPECT_TRUE(overlays->mainContent().spotWbFrame);
    EXPECT_EQ(window.controls().zQmicrophoneLevelView->levels(), MicLevels {});
    s.isSpotWBDispalyOnLV = false;
    camera->colour().isSpotWBON = false;
    screen.viewWillDisappear();
}

// Spot white balance on while its button is disabled: every frame asks the
// camera to leave the mode until an answer is in, and the answer, a refusal
// too, ends it on the screen, so the frames after write nothing more.
TEST_F(LiveViewCameraRoad, EveryFrameAsksTheSwitchOffUntilAnAnswerEndsIt)
{
    LiveViewWindowController window {false};
    TestScreenHost host;
    ScreenOnTheRoad onTheRoad(*this, window, host);
    auto& screen = onTheRoad.screen;
    window.state.isLvButtonON = window.state.isSpotWBDispalyOnLV = true;
    camera->colour().isSpotWBON = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    refreshOnce(screen);
    ASSERT_FALSE(window.controls().spotWBButton->isEnabled()); // the camera offers no spot white balance
    road.writes.clear();
    // The switch-off comes at the frame's spot step, before the frame's own
    // measurement is read: a failed measurement leaves the result failed.
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader& h) { h.m_cSpotWbState = 4; }));
    EXPECT_FALSE(window.state.isSpotWBResultSuceess);
    ASSERT_EQ(road.writes.size(), 1u);
    // Until the answer is in, every frame asks again.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
    ASSERT_EQ(road.writes.size(), 3u);
    for (const auto& w : road.writes)
        EXPECT_EQ(w.setting, bridge::setting::SpotWBMode);
    // Answered without the camera taking them.
    auto refused = std::move(road.writes);
    road.writes.clear();
    for (auto& w : refused)
        w.refresh();
    pumpUntil([&] { return !window.state.isSpotWBDispalyOnLV; });
    EXPECT_FALSE(window.state.isSpotWBDispalyOnLV);
    EXPECT_FALSE(camera->colour().isSpotWBON);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
    EXPECT_TRUE(road.writes.empty());
    screen.viewWillDisappear();
}

// The power-zoom bar hides when the timer of a release fires, also while a
// later press holds a button: the next release only starts a new timer.
TEST_F(LiveViewCameraRoad, ThePowerZoomBarHidesOnItsTimerWhileAButtonIsHeld)
{
    // The camera takes every drive at once.
    int drives = 0;
    CameraLinkDouble link;
    link.onSubmit = [&drives](solvane::camera::RoadItem item) {
        if (auto* zoom = std::get_if<solvane::camera::PowerZoom>(&item)) {
            ++drives;
            zoom->done(solvane::camera::PowerZoomSent {true, {}});
            return true;
        }
        solvane::camera::answerNoCamera(std::move(item));
        return false;
    };
    // A lens the camera zooms: the W and T buttons stay enabled through the refreshes.
    CameraDouble lens(controller, bridge::setting::PowerZoomDrive);
    LiveViewWindowController window {false};
    TestScreenHost host;
    LiveViewScreen screen {window, host, link, &lens, [this] { return camera; }, &app};
    window.show();
    refreshOnce(screen);
    ASSERT_TRUE(window.controls().zoomWButton->isEnabled());
    auto* focus = screen.component<LiveViewFocus>();
    focus->powerZoomHidePause = std::chrono::milliseconds(60);
    auto& w = *window.controls().zoomWButton;
    QWidget& bar = *window.controls().powerZoomProgressBarOuterView;
    const auto send = [&w](mouseEventState state) {
        w.behaviour().mosueEventState = state;
        w.sendAction();
    };
    send(mouseEventState::mouseDown);
    ASSERT_EQ(drives, 1);
    ASSERT_FALSE(bar.isHidden());
    send(mouseEventState::mouseUp);
    send(mouseEventState::mouseDown); // held again before the release's timer fires
    EXPECT_EQ(drives, 3);
    pumpUntil([&] { return bar.isHidden(); }, 15);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_TRUE(w.isEnabled());
    send(mouseEventState::mouseUp);
    EXPECT_TRUE(bar.isHidden());
    screen.viewWillDisappear();
}

// The screen's movie control asks the camera whether it is on the movie side,
// once a press, and starts or stops no recording itself: the shutter pane's
// movie action does.
TEST_F(LiveViewCameraRoad, TheMovieControlAsksTheCamerasSideAndLeavesTheRecordingToTheShutterPane)
{
    CameraDouble bridgeSide(controller, -1);
    LiveViewWindowController window {false};
    TestScreenHost host;
    BridgeLinkDouble link([this] { return &controller; });
    LiveViewScreen screen {window, host, link, &bridgeSide, [this] { return camera; }, &app};
    auto* movie = window.findChild<NSButton_Hover*>("movieButton");
    ASSERT_TRUE(movie);
    movie->setEnabled(true);
    for (int press = 1; press <= 2; ++press) {
        movie->sendAction();
        ASSERT_EQ(bridgeSide.commands.size(), std::size_t(press));
        const auto* asked = std::get_if<camera::MovieRecording>(&bridgeSide.commands.back());
        ASSERT_TRUE(asked);
        EXPECT_FALSE(asked->record);
        EXPECT_EQ(host.movies, press);
    }
    screen.viewWillDisappear();
}

// Two presses from off before the camera answers: both switch on, and each
// answer tells the panes and refreshes the screen. No picture shown yet, the
// measuring spot starts at the picture's corner.
TEST_F(LiveViewCameraRoad, EachSpotWhiteBalanceAnswerIsToldAndRedrawn)
{
    LiveViewWindowController window {false};
    TestScreenHost host;
    BridgeLinkDouble screenLink([this] { return &controller; });
    screenLink.roads = &road;
    LiveViewScreen screen {window, host, screenLink, &controller, [this] { return camera; }, &app};
    int notices = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(
        std::string(Constants::Live_View_SpotWBONNotif), nullptr, [&](const auto&) { ++notices; });
    auto* spot = screen.component<LiveViewSpotWhiteBalance>();
    screen.context().spotWBYellowFramPoint = platform::ui::Point {300, 200};
    road.settings.clear();
    spot->showSpotWBButtonAction();
    spot->showSpotWBButtonAction();
    EXPECT_EQ(road.settings, (std::vector<std::int32_t> {bridge::setting::SpotWBMode, bridge::setting::SpotWBMode}));
    const int before = screen.refreshes();
    settingpanetest::FakeCamera fake;
    road.runWrites(fake);
    for (int i = 0; i < 200 && screen.refreshes() < before + 2; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
    center.removeObserver(id);
    EXPECT_FALSE(spot->switching());
    EXPECT_EQ(notices, 2);
    EXPECT_GE(screen.refreshes(), before + 2);
    EXPECT_TRUE(window.state.isSpotWBDispalyOnLV);
    EXPECT_TRUE(camera->colour().isSpotWBON);
    EXPECT_EQ(screen.context().spotWBYellowFramPoint, (platform::ui::Point {0, 0}));
    screen.viewWillDisappear();
}

// Without the camera facade a key move still takes its road: the camera
// calls find no camera, and the traces and the release come after their
// pauses all the same.
TEST_F(LiveViewCameraRoad, WithoutTheFacadeAKeyMoveStillReleases)
{
    ReleasesCounted counted(app);
    int& releases = counted.releases;
    camera->liveView().iSLiveViewStatusON = true;
    const TraceLines trace;
    LiveViewWindowController window {false};
    TestScreenHost host;
    BridgeLinkDouble screenLink([] { return nullptr; });
    LiveViewScreen screen {window, host, screenLink, nullptr, [this] { return camera; }, &app};
    window.state.isLvButtonON = true;
    auto* focus = screen.component<LiveViewFocus>();
    focus->releasePause = std::chrono::milliseconds(50);
    focus->focusPointRightAction();
    for (int i = 0; i < 100 && releases == 0; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
    EXPECT_EQ(releases, 1);
    const auto lines = trace.lines();
    for (const char* line : {"Touched", "setAFPointSDK", "setAFButtonActionSDK"})
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    screen.viewWillDisappear();
}

// Nothing cancels a key move's release: the user asked for it with the key.
// It comes after its pause also when the screen closed after the camera's
// answer or before the camera was asked, and when the camera went or
// another came during the pause. "Touched" comes all the same.
TEST_F(LiveViewCameraRoad, AKeyMovesReleaseIsNeverCancelled)
{
    ReleasesCounted counted(app);
    int& releases = counted.releases;
    enum class Then { closedAfterTheAnswer, closed, disconnected, otherCamera };
    for (const Then then : {Then::closedAfterTheAnswer, Then::closed, Then::disconnected, Then::otherCamera}) {
        SCOPED_TRACE(int(then));
        releases = 0;
        camera = std::make_shared<bridge::DeviceDetails>();
        app.connectedDeviceDetails = camera;
        const TraceLines trace;
        LiveViewWindowController window {false};
        TestScreenHost host;
        BridgeLinkDouble screenLink([this] { return &controller; });
        screenLink.roads = &road;
        {
            LiveViewScreen screen {window, host, screenLink, &controller, [this] { return camera; }, &app};
            window.state.isLvButtonON = true;
            window.show();
            bridge::reopenLiveViewHandoff();
            ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
            auto* focus = screen.component<LiveViewFocus>();
            focus->releasePause = std::chrono::milliseconds(100);
            focus->focusPointRightAction();
            if (then != Then::closed) {
                for (int i = 0; i < 100 && !focus->lastTouch; ++i) {
                    road.runAll();
                    platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
                }
                ASSERT_TRUE(focus->lastTouch);
                ASSERT_TRUE(focus->lastTouch->releaseDue);
            }
            screen.viewWillDisappear();
        }
        EXPECT_EQ(releases, 0); // not before its pause
        if (then == Then::closed)
            for (int i = 0; i < 20; ++i) {
                road.runAll();
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
            }
        if (then != Then::closedAfterTheAnswer)
            camera = then == Then::otherCamera ? std::make_shared<bridge::DeviceDetails>() : nullptr;
        for (int i = 0; i < 100 && releases == 0; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        EXPECT_EQ(releases, 1);
        const auto lines = trace.lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Touched"), 1);
    }
    camera = std::make_shared<bridge::DeviceDetails>();
}
