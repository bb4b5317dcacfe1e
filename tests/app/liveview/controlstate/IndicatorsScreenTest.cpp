// The live-view screen's indicators follow each shown frame's header: HDMI
// recording and temperature show and hide frame by frame, and the microphone
// levels reach the camera model with the notice the other panes hear, also
// while the camera repeats its picture (which is decoded once).
#include "../window/OnScreen.h"
#include "../../shared/CameraLinkDouble.h"
#include "../window/TestScreenHost.h"
#include "app/model/DeviceDetails.h"
#include "app/bridge/TrovNotifications.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/controls/LVMicLevelView.h"
#include "app/liveview/controlstate/LiveViewIndicators.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewViews.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/shared/lang/QM5String.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../window/ScreenPump.h"
#include "../window/ShowFrame.h"
#include "../window/TestJpeg.h"
#include "../window/ScreenOverCamera.h"
#include "../window/TraceLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace solvane;
using namespace solvane::liveview;

namespace {

// The window's texts as the program shows them, not their keys.
class IndicatorsScreen : public QtAppSuite {
protected:
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }
};

// A header carrying the four levels as the camera sends them.
void withLevels(HvLiveViewHeader& h, const MicLevels& l)
{
    h.m_MicrophoneIndicatorPeakL = std::int8_t(l.peakLeft);
    h.m_MicrophoneIndicatorPeakR = std::int8_t(l.peakRight);
    h.m_MicrophoneIndicatorL = std::int8_t(l.currentLeft);
    h.m_MicrophoneIndicatorR = std::int8_t(l.currentRight);
}

TEST_F(IndicatorsScreen, FollowEveryFramesHeader)
{
    bridge::AppController controller;
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->liveView().iSLiveViewStatusON = true;
    LiveViewWindowController window(false);
    TestScreenHost host;
    BridgeLinkDouble screenLink([&] { return &controller; });
    LiveViewScreen screen(window, host, screenLink, &controller, [&] { return camera; });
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
        EXPECT_EQ(camera->liveView().audioMic_Level_LValue, s.micL);
    }
    EXPECT_LE(jpegDecodes() - decodes, 1u);
    EXPECT_GE(notices, 3);
    platform::NotificationCenter::defaultCenter().removeObserver(id);
}

// Records, whenever one indicator comes into sight, whether another one is
// in sight then.
class ShownWith : public QObject {
public:
    ShownWith(QWidget& watched, const QWidget& other) : other_(other) { watched.installEventFilter(this); }
    std::vector<bool> seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ShowToParent)
            seen.push_back(!other_.isHidden());
        return false;
    }

private:
    const QWidget& other_;
};

// A frame sets the white-balance mark right after the microphone levels,
// before the HDMI and temperature marks.
TEST_F(IndicatorsScreen, TheWhiteBalanceMarkComesBeforeTheHdmiMark)
{
    ScreenOverCamera over;
    over.camera->liveView().iSLiveViewStatusON = true;
    auto& window = over.window;
    auto& screen = over.screen;
    window.show();
    const auto& c = window.controls();
    const auto jpeg = testCard();
    ASSERT_TRUE(showFrame(screen, jpeg, [](HvLiveViewHeader& h) {
        h.m_cHDMIRecStatus = 0;
        h.m_LiveViewWBStatus = 0;
    }));
    ASSERT_TRUE(c.lvStandBy_Rec_Image->isHidden());
    ASSERT_TRUE(c.lv_WBStatus_Image->isHidden());
    ShownWith hdmi(*c.lvStandBy_Rec_Image, *c.lv_WBStatus_Image);
    ASSERT_TRUE(showFrame(screen, jpeg, [](HvLiveViewHeader& h) {
        h.m_cHDMIRecStatus = 1;
        h.m_LiveViewWBStatus = 1;
    }));
    EXPECT_FALSE(c.lv_WBStatus_Image->isHidden());
    EXPECT_EQ(hdmi.seen, std::vector<bool> {true}); // the mark was set already
}

// The microphone meter shows in movie mode only and lights, frame by frame,
// the segments each channel's current and peak level name; without a camera
// and once live view stops it lights none.
TEST_F(IndicatorsScreen, TheMicrophoneMeterFollowsTheFramesInMovieMode)
{
    const auto jpeg = testCard();
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        bridge::AppController controller;
        auto camera = std::make_shared<bridge::DeviceDetails>();
        camera->liveView().iSLiveViewStatusON = true;
        std::shared_ptr<bridge::DeviceDetails> connected = camera;
        LiveViewWindowController window(big);
        fitAsOpened(window);
        window.show();
        TestScreenHost host;
        BridgeLinkDouble screenLink([&] { return &controller; });
        LiveViewScreen screen(window, host, screenLink, &controller, [&] { return connected; });
        LVMicLevelView& meter = *window.controls().zQmicrophoneLevelView;
        EXPECT_EQ(meter.isMic150, big);
        EXPECT_EQ(meter.zeroVolumeImage, big ? "LevelIndicator_0ZQ_150" : "LevelIndicator_0ZQ");
        EXPECT_EQ(meter.fullVolumeImage, big ? "LevelIndicator_FullZQ_150" : "LevelIndicator_FullZQ");
        refreshOnce(screen);
        EXPECT_TRUE(meter.isHidden()) << "photo mode";
        controller.isMovieMode = true;
        refreshOnce(screen);
        EXPECT_FALSE(meter.isHidden()) << "movie mode";
        for (const MicLevels& l : {MicLevels {9, 6, 7, 4}, MicLevels {}, MicLevels {12, 12, 12, 11}}) {
            ASSERT_TRUE(showFrame(screen, jpeg, [&l](HvLiveViewHeader& h) { withLevels(h, l); }));
            EXPECT_EQ(meter.levels(), l) << l.currentLeft;
            EXPECT_EQ(camera->liveView().audioMic_Level_PeakLValue, l.peakLeft);
        }
        EXPECT_TRUE(screens::save(window, std::string("liveview-microphone-") + (big ? "150" : "100")));
        // At any width the meter lies in the information bar, clear of the
        // time field and the count, which the width moves.
        const auto& c = window.controls();
        ASSERT_EQ(meter.parentWidget(), c.videoRemainingTimerView->parentWidget());
        ASSERT_EQ(meter.parentWidget(), c.remaningCountinfoLabel->parentWidget());
        for (int width : {1200, 946, 800, 600}) {
            window.resize(int(width * window.scale()), window.height());
            fitAsOpened(window);
            refreshOnce(screen);
            SCOPED_TRACE(width);
            EXPECT_GT(meter.width(), 0);
            EXPECT_GE(meter.x(), 0);
            EXPECT_TRUE(meter.parentWidget()->rect().contains(meter.geometry()));
            EXPECT_FALSE(meter.geometry().intersects(c.videoRemainingTimerView->geometry()));
            EXPECT_FALSE(meter.geometry().intersects(c.remaningCountinfoLabel->geometry()));
        }
        const auto lit = [&] {
            return showFrame(screen, jpeg, [](HvLiveViewHeader& h) { h.m_MicrophoneIndicatorL = 5; })
                && meter.levels().currentLeft == 5;
        };
        ASSERT_TRUE(lit());
        connected = nullptr;
        ASSERT_TRUE(showFrame(screen, jpeg, [](HvLiveViewHeader& h) { h.m_MicrophoneIndicatorL = 5; }));
        EXPECT_EQ(meter.levels(), MicLevels {}) << "no camera";
        connected = camera;
        ASSERT_TRUE(lit());
        camera->liveView().iSLiveViewStatusON = false;
        refreshOnce(screen);
        EXPECT_EQ(meter.levels(), MicLevels {}) << "live view stopped";
    }
}

// The white-balance icon asks the camera for its view mode first, in either
// mode (the question writes its line when the camera lacks it); movie mode
// then hides the icon of a status that is off. The question is asked for the
// icon's visibility while the battery shows, and again for its picture while
// a camera is connected: twice, once or not at all.
TEST_F(IndicatorsScreen, TheViewModeQuestionComesBeforeMovieMode)
{
    ScreenOverCamera s;
    s.window.show();
    auto* indicators = s.screen.component<LiveViewIndicators>();
    ASSERT_TRUE(indicators);
    const auto connected = s.camera;
    struct Case {
        bool batteryHidden, camera;
        long asks;
    };
    for (bool movie : {false, true}) {
        for (const Case c : {Case {false, true, 2}, Case {true, true, 1}, Case {false, false, 1}, Case {true, false, 0}}) {
            SCOPED_TRACE(std::string(movie ? "movie" : "still") + (c.batteryHidden ? ", battery hidden" : "")
                + (c.camera ? "" : ", no camera"));
            s.controller.isMovieMode = movie;
            s.window.controls().batteryIMage->setHidden(c.batteryHidden);
            s.camera = c.camera ? connected : nullptr;
            TraceLines trace;
            indicators->setLVWB(0);
            const auto lines = trace.lines();
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("capability not found"); }),
                c.asks);
            EXPECT_TRUE(s.window.controls().lv_WBStatus_Image->isHidden());
        }
    }
    s.camera = connected;
}

} // namespace
