// The live-view window's close as the other windows hear it, and the screen's
// zoom write as a user at a terminal sees it.
#include "ScreenOverCamera.h"
#include "ScreenPump.h"
#include "TraceLines.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeCameraRoad.h"
#include "../../panes/settingpane/FakeSettingCamera.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class LiveViewClosing : public QtAppSuite, protected ScreenOverCamera {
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
// is no longer displayed and the recording texts are empty, before any of
// them is posted.
TEST_F(LiveViewClosing, TheCameraModelIsClearedBeforeTheStopIsPosted)
{
    auto& live = camera->liveView();
    live.m_LVTimeCodeString = std::make_shared<std::string>("01:02:03:04");
    live.m_LVTimeCodeStatus = 1;
    live.m_LVMovieRemainTimeMSec = std::make_shared<std::string>("[00h10m00s]");
    host.displayed = true;

    struct Seen {
        bool displayed = true;
        std::string timeCode, remaining;
        std::int32_t status = -1;
    };
    std::vector<std::pair<std::string, Seen>> seen;
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<platform::NotificationCenter::ObserverId> ids;
    for (std::string_view name : {Constants::liveViewStopNotif, Constants::liveViewWindowCloseNotify, Constants::updateUINotif})
        ids.push_back(center.addObserver(std::string(name), nullptr, [&, name](const auto&) {
            seen.emplace_back(std::string(name),
                Seen {host.displayed.value_or(true), bridge::DeviceDetails::text(live.m_LVTimeCodeString),
                    bridge::DeviceDetails::text(live.m_LVMovieRemainTimeMSec), live.m_LVTimeCodeStatus});
        }));
    window.show();
    window.close();
    for (auto id : ids)
        center.removeObserver(id);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, Constants::liveViewStopNotif);
    EXPECT_EQ(seen[1].first, Constants::liveViewWindowCloseNotify);
    EXPECT_EQ(seen[2].first, Constants::updateUINotif);
    for (const auto& [name, s] : seen) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(s.displayed);
        EXPECT_EQ(s.timeCode, "");
        EXPECT_EQ(s.remaining, "");
        EXPECT_EQ(s.status, 0);
    }
}

// The zoom buttons' write: its camera part and its hand-back each start with
// their line on standard output, in that order.
TEST_F(LiveViewClosing, TheZoomWriteTracesItsTwoParts)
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
