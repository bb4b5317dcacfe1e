// The live-view window's close as the other windows hear it, and what the
// screen's zoom write and a press on its picture write on standard output.
#include "ScreenOverCamera.h"
#include "ScreenPump.h"
#include "ScreenWithoutBridge.h"
#include "ShowFrame.h"
#include "TestJpeg.h"
#include "TraceLines.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeCameraRoad.h"
#include "../../panes/settingpane/FakeSettingCamera.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class LiveViewScreenTraces : public QtAppSuite, protected ScreenOverCamera {
protected:
    void SetUp() override
    {
        app.connectedDeviceDetails = camera;
        camera->liveView().iSLiveViewStatusON = true;
        camera->liveView().liveViewZoomArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"Fit", "100%", "200%"});
    }
};

} // namespace

// What the window's stop, close and refresh tell the other windows: live view
// is no longer displayed, spot white balance has ended (and was announced
// first) and the recording texts are empty, before any of them is posted.
TEST_F(LiveViewScreenTraces, TheCameraModelIsClearedBeforeTheStopIsPosted)
{
    auto& live = camera->liveView();
    live.m_LVTimeCodeString = std::make_shared<std::string>("01:02:03:04");
    live.m_LVTimeCodeStatus = 1;
    live.m_LVMovieRemainTimeMSec = std::make_shared<std::string>("[00h10m00s]");
    camera->colour().isSpotWBON = true;
    host.displayed = true;

    struct Seen {
        bool displayed = true;
        bool spotWB = true;
        std::string timeCode, remaining;
        std::int32_t status = -1;
    };
    std::vector<std::pair<std::string, Seen>> seen;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (std::string_view name : {Constants::Live_View_SpotWBONNotif, Constants::liveViewStopNotif,
             Constants::liveViewWindowCloseNotify, Constants::updateUINotif})
        ids.push_back(center.addObserver(std::string(name), nullptr, [&, name](const auto&) {
            seen.emplace_back(std::string(name),
                Seen {host.displayed.value_or(true), camera->colour().isSpotWBON,
                    bridge::DeviceDetails::text(live.m_LVTimeCodeString),
                    bridge::DeviceDetails::text(live.m_LVMovieRemainTimeMSec), live.m_LVTimeCodeStatus});
        }));
    window.show();
    window.close();
    for (auto id : ids)
        center.removeObserver(id);

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, Constants::Live_View_SpotWBONNotif);
    EXPECT_EQ(seen[1].first, Constants::liveViewStopNotif);
    EXPECT_EQ(seen[2].first, Constants::liveViewWindowCloseNotify);
    EXPECT_EQ(seen[3].first, Constants::updateUINotif);
    for (const auto& [name, s] : seen) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(s.displayed);
        EXPECT_FALSE(s.spotWB);
    }
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE(seen[i].first);
        EXPECT_EQ(seen[i].second.timeCode, "");
        EXPECT_EQ(seen[i].second.remaining, "");
        EXPECT_EQ(seen[i].second.status, 0);
    }
}

// The zoom buttons' write: its camera part and its hand-back each start with
// their line on standard output, in that order.
TEST_F(LiveViewScreenTraces, TheZoomWriteTracesItsTwoParts)
{
    FakeCameraRoad road;
    controller.setRoad(&road);
    screenLink.roads = &road;
    TraceLines trace;
    screen.setZoomValueToHvManager(2);
    ASSERT_EQ(road.settings, (std::vector<std::int32_t> {bridge::setting::LiveViewZoomArea}));
    settingpanetest::FakeCamera fake;
    road.runWrites(fake);
    const std::string handedBack = "This is run on the main queue, after the previous code in outer block";
    const auto printed = [&] { return trace.lines(applog::Level::output); };
    pumpUntil([&] {
        const auto lines = printed();
        return std::find(lines.begin(), lines.end(), handedBack) != lines.end();
    });
    road.runAll();
    controller.setRoad(nullptr);
    const auto lines = printed();
    const auto background = std::find(lines.begin(), lines.end(), "This is run on the background queue");
    const auto main = std::find(lines.begin(), lines.end(), handedBack);
    ASSERT_NE(background, lines.end());
    ASSERT_NE(main, lines.end());
    EXPECT_LT(background, main);
}

// A click on the picture sends its point and writes no line: the "Touched"
// line is the key moves' and the compact screen's.
TEST_F(LiveViewScreenTraces, APressOnThePictureWritesNoTouchedLine)
{
    FakeCameraRoad road;
    window.state.isLvButtonON = true;
    window.show();
    bridge::reopenLiveViewHandoff();
    ASSERT_TRUE(showFrame(screen, testCard(), [](HvLiveViewHeader&) { }));
    controller.setRoad(&road);
    screenLink.roads = &road;
    const TraceLines trace;
    QWindow* surface = window.windowHandle();
    ASSERT_TRUE(surface);
    const QPoint centre = QRect(window.mainTrack().mapTo(&window, QPoint(0, 0)), window.mainTrack().size()).center();
    const QPointF at(centre);
    QEnterEvent entering(at, at, QPointF(window.mapToGlobal(centre)));
    QCoreApplication::sendEvent(surface, &entering);
    QTest::mouseMove(surface, centre);
    QTest::mousePress(surface, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, centre);
    EXPECT_EQ(road.works.size(), 1u);
    road.runAll();
    pumpUntil([] { return false; }, 10);
    const auto printed = trace.lines(applog::Level::output);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "Touched"), 0);
    controller.setRoad(nullptr);
    screenLink.roads = nullptr;
}

// A mouse-up that no view takes writes its line for the left button only:
// the other buttons' releases are not the window's mouse-up.
TEST_F(LiveViewScreenTraces, OnlyALeftButtonReleaseWritesTheWindowsMouseUpLine)
{
    window.show();
    QWindow* surface = window.windowHandle();
    ASSERT_TRUE(surface);
    // The upper bar's bare corner: no control under it takes the press.
    const QPoint corner(2, 2);
    const QWidget* under = window.childAt(corner);
    ASSERT_TRUE(under);
    ASSERT_EQ(under->objectName(), "upperBar");
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        SCOPED_TRACE(int(button));
        const TraceLines trace;
        QTest::mousePress(surface, button, {}, corner);
        QTest::mouseRelease(surface, button, {}, corner);
        const auto printed = trace.lines(applog::Level::output);
        EXPECT_EQ(std::count(printed.begin(), printed.end(), "mouse up in LV..."), button == Qt::LeftButton ? 1 : 0);
    }
}

// Each refresh ends by telling the upper bar the window's width
// ("DragLiveView", after the title is set), and the bar is laid once for it:
// one "Drag live view" line a refresh.
TEST_F(LiveViewScreenTraces, EachRefreshPostsTheWindowsWidthToTheUpperBarOnce)
{
    camera->Name = std::make_shared<std::string>("Z 9");
    window.resize(1180, 760);
    struct Post {
        double width;
        std::string title;
    };
    std::vector<Post> posts;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(std::string(Constants::DragLiveView), nullptr, [&](const auto& n) {
        const auto* width = n.template find<double>("data");
        posts.push_back({width ? *width : -1, window.windowTitle().toStdString()});
    });
    const TraceLines trace;
    refreshOnce(screen);
    center.removeObserver(id);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].width, 1180);
    EXPECT_EQ(posts[0].title, "Z 9");
    const auto lines = trace.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Drag live view = "); }), 1);
}

// Entering or leaving full screen writes its system-log line also where the
// camera's image size cannot be written: without a camera bridge.
class LiveViewScreenTracesWithoutBridge : public QtAppSuite {};

TEST_F(LiveViewScreenTracesWithoutBridge, FullScreenLogsItsLineWithoutABridge)
{
    ScreenWithoutBridge bare;
    bare.window.show();
    const TraceLines trace;
    bare.window.toggleFullScreen();
    bare.window.toggleFullScreen();
    pumpUntil([&] {
        const auto lines = trace.lines(solvane::applog::Level::info);
        return std::count(lines.begin(), lines.end(), "Main windowDidEnterFullScreen") >= 2;
    });
    const auto lines = trace.lines(solvane::applog::Level::info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Main windowDidEnterFullScreen"), 2);
}
