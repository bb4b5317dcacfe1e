// The live-view screen's indicators follow each shown frame's header: HDMI
// recording and temperature show and hide frame by frame, and the microphone
// levels reach the camera model with the notice the other panes hear, also
// while the camera repeats its picture (which is decoded once).
#include "LiveViewScreen.h"
#include "DeviceDetails.h"
#include "../TestScreenHost.h"
#include "LiveViewViews.h"
#include "LiveViewWindowController.h"
#include "TrovNotifications.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../ShowFrame.h"
#include "../TestJpeg.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class IndicatorsScreen : public QtAppSuite { };

TEST_F(IndicatorsScreen, FollowEveryFramesHeader)
{
    bridge::AppController controller;
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->iSLiveViewStatusON = true;
    LiveViewWindowController window(false);
    TestScreenHost host;
    LiveViewScreen screen(window, host, [&] { return &controller; }, [&] { return camera; });
    window.show();
    int notices = 0;
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        "Live_View_DataToMainUINotif", nullptr, [&](const platform::Notification&) { ++notices; });
    const auto jpeg = testCard();
    const auto& c = window.controls();
    struct Step {
        std::int8_t hdmi, temperature, micL;
        bool hdmiShown, temperatureShown;
    };
    const Step steps[] = {{2, 4, 5, true, true}, {0, 0, 0, false, false}, {1, 2, 3, true, true}};
    const auto decodes = jpegDecodes();
    for (const Step& s : steps) {
        ASSERT_TRUE(showFrame(screen, jpeg, [&s](HvLiveViewHeader& h) {
            h.m_cHDMIRecStatus = s.hdmi;
            h.m_cPictureTakingTemperatureStatus = s.temperature;
            h.m_MicrophoneIndicatorL = s.micL;
        }));
        ASSERT_FALSE(c.batteryIMage->isHidden());
        EXPECT_EQ(!c.lvStandBy_Rec_Image->isHidden(), s.hdmiShown) << int(s.hdmi);
        EXPECT_EQ(!c.lv_TempStatus_Image->isHidden(), s.temperatureShown) << int(s.temperature);
        EXPECT_EQ(camera->audioMic_Level_LValue, s.micL);
    }
    EXPECT_LE(jpegDecodes() - decodes, 1u);
    EXPECT_GE(notices, 3);
    platform::NotificationCenter::defaultCenter().removeObserver(id);
}

} // namespace
