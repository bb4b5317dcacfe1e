// Spot white balance on the live-view screen: the state follows only what
// the camera took; the measurement's outcome follows each frame's state.
#include "../window/ScreenWithoutBridge.h"
#include "../window/TestScreenHost.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/liveview/controlstate/LiveViewSpotWhiteBalance.h"
#include "app/liveview/controlstate/SpotWhiteBalanceRules.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::liveview;
using namespace solvane::liveview::controlstate;

namespace {

TEST(SpotWhiteBalanceRules, TheStateFollowsOnlyAnAcceptedWrite)
{
    EXPECT_EQ(spotWBModeToWrite(false), 1u);
    EXPECT_EQ(spotWBModeToWrite(true), 0u);
    struct Case {
        bool wasOn, written, after;
    };
    const Case cases[] = {
        {false, true, true},
        {true, true, false},
        {false, false, false}, // a refused switch-on leaves it off
        {true, false, false},  // a refused switch-off ends it all the same
    };
    for (const Case& c : cases)
        EXPECT_EQ(spotWBStateAfterWrite(c.wasOn, c.written), c.after) << c.wasOn << c.written;
    EXPECT_FALSE(spotWBResultAfterFrame(true, 4));
    EXPECT_TRUE(spotWBResultAfterFrame(false, 3));
    for (long long state : {-1, 0, 1, 2, 5})
        EXPECT_FALSE(spotWBResultAfterFrame(false, state));
}

class SpotWhiteBalanceScreen : public QtAppSuite { };

TEST_F(SpotWhiteBalanceScreen, ASwitchTheCameraCannotTakeChangesNothing)
{
    // No camera facade: the camera cannot take the mode.
    ScreenWithoutBridge s;
    auto& window = s.window;
    const auto& camera = s.camera;
    auto& screen = s.screen;
    int notices = 0;
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        "Live_View_SpotWBONNotif", nullptr, [&](const platform::Notification&) { ++notices; });
    auto* spot = screen.component<LiveViewSpotWhiteBalance>();
    // Until the answer is applied.
    const auto settle = [spot] {
        for (int i = 0; i < 250 && spot->switching(); ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
        EXPECT_FALSE(spot->switching());
    };
    spot->showSpotWBButtonAction();
    settle();
    EXPECT_FALSE(window.state.isSpotWBDispalyOnLV);
    EXPECT_FALSE(camera->colour().isSpotWBON);
    EXPECT_EQ(notices, 1); // told all the same

    // On, with no facade left to switch it off: it goes off, and the panes hear it.
    window.state.isSpotWBDispalyOnLV = true;
    camera->colour().isSpotWBON = true;
    spot->showSpotWBButtonAction();
    settle();
    EXPECT_FALSE(window.state.isSpotWBDispalyOnLV);
    EXPECT_FALSE(camera->colour().isSpotWBON);
    EXPECT_EQ(notices, 2);
    platform::NotificationCenter::defaultCenter().removeObserver(id);
}

} // namespace
