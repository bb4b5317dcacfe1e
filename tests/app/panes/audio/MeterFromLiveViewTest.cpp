// The movie-sound dialog's meter fed by the live-view screen: frames whose
// headers carry known microphone levels reach the open dialog's meter
// unchanged, frame by frame.
#include "../../liveview/window/TestScreenHost.h"
#include "../../shared/CameraLinkDouble.h"
#include "../settingpane/DialogCameraDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/panes/audio/view/RecordingSettingVC.h"

#include "app/bridge/TrovNotifications.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../liveview/window/ShowFrame.h"
#include "../../liveview/window/TestJpeg.h"
#include "../../shared/FakeAppDelegate.h"

#include <gtest/gtest.h>

using namespace solvane;

namespace {

class MeterFromLiveView : public QtAppSuite {
protected:
    FakeAppDelegate appDelegateDouble;
};

TEST_F(MeterFromLiveView, EachFramesLevelsReachTheOpenDialog)
{
    bridge::AppController controller;
    auto camera = std::make_shared<bridge::DeviceDetails>();
    liveview::LiveViewWindowController window(false);
    TestScreenHost host;
    BridgeLinkDouble screenLink([&] { return &controller; });
    liveview::LiveViewScreen screen(window, host, screenLink, &controller, [&] { return camera; });
    window.show();
    screen.viewDidLoad();
    // The dialog's mark is the one the screen sets through its host as it loads.
    ASSERT_EQ(host.displayed, std::optional<bool>(true));

    settingpane::DialogContext context = settingpanetest::fakeContext();
    settingpanetest::fakeCamera(context).modelOf = [&] { return camera; };
    settingpanetest::fakeCamera(context).inMovie = [] { return true; };
    settingpanetest::fakeCamera(context).settable = [](std::int64_t) { return true; };
    auto dialog = audio::makeRecordingSettingDialog(
        "RecordingSettingVC", context, [&host] { return host.displayed.value_or(false); });
    auto& d = static_cast<audio::RecordingSettingVC&>(*dialog);
    d.show();

    const auto jpeg = testCard();
    struct Levels {
        std::int8_t peakL, peakR, left, right;
    };
    for (const Levels& l : {Levels {7, 9, 3, 5}, Levels {12, 4, 11, 2}, Levels {0, 0, 0, 0}}) {
        ASSERT_TRUE(showFrame(screen, jpeg, [&l](HvLiveViewHeader& h) {
            h.m_MicrophoneIndicatorPeakL = l.peakL;
            h.m_MicrophoneIndicatorPeakR = l.peakR;
            h.m_MicrophoneIndicatorL = l.left;
            h.m_MicrophoneIndicatorR = l.right;
        }));
        // The meter's update is queued behind the frame's other main-loop
        // work: turn the loop until it has run (a second at most).
        const MicLevels wanted {l.peakL, l.peakR, l.left, l.right};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (d.levelMeter().levels() != wanted && std::chrono::steady_clock::now() < until)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(1));
        EXPECT_EQ(d.levelMeter().levels(), wanted);
    }
}

} // namespace
