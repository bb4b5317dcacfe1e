// The live-view screen's time field while a movie records: the recording time
// alone, or over the camera's time code from its last live-view data, each
// placed at its own height in the field's panel at both display sizes.
#include "app/model/DeviceDetails.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/liveview/controlstate/LiveViewMovieDisplay.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "app/bridge/TrovNotifications.h"
#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../window/OnScreen.h"
#include "../window/ShowFrame.h"
#include "../window/TestJpeg.h"
#include "../window/TestScreenHost.h"
#include "../window/ScreenOverCamera.h"
#include "../window/TraceLines.h"

#include <gtest/gtest.h>

#include <memory>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class MovieDisplayScreen : public QtAppSuite { };

TEST_F(MovieDisplayScreen, TheTimeFieldSitsHigherOverATimeCode)
{
    const auto jpeg = testCard();
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        bridge::AppController controller;
        controller.isMovieMode = true;
        auto camera = std::make_shared<bridge::DeviceDetails>();
        camera->liveView().iSLiveViewStatusON = true;
        camera->movie().isMovieRecordingStart = 1;
        camera->movie().movieRecordingTimeOnMainControl = 5;
        LiveViewWindowController window(big);
        fitAsOpened(window);
        window.show();
        TestScreenHost host;
        BridgeLinkDouble screenLink([&] { return &controller; });
        LiveViewScreen screen(window, host, screenLink, &controller, [&] { return camera; });
        // Refreshed once as it opens: the release and movie buttons in their place, one of them shown.
        screen.updateUI();
        for (int i = 0; i < 10 && screen.refreshes() == 0; ++i)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
        ASSERT_GT(screen.refreshes(), 0);
        auto* movie = screen.component<LiveViewMovieDisplay>();
        ASSERT_TRUE(movie);
        const auto& field = *window.controls().videoRemainingTimer;
        struct Case {
            std::int8_t status;
            int top100, top150; // 15.5 points rounded to whole ones
        };
        const Case cases[] = {{1, 6, 16}, {0, 16, 27}, {2, 16, 27}, {1, 6, 16}};
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.status));
            ASSERT_TRUE(showFrame(screen, jpeg, [&c](HvLiveViewHeader& h) {
                h.m_cTimeCodeStatus = c.status;
                h.m_stTimeCode = {1, 2, 3, 4};
            }));
            {
                // The time code's line is the system log's, not a terminal's.
                const TraceLines trace;
                movie->updateVideoRecInfoUI();
                using L = applog::Level;
                EXPECT_EQ(trace.lines(L::info),
                    c.status == 1 ? std::vector<std::string> {"tcfinalString TC:01:02:03.04"} : std::vector<std::string> {});
                EXPECT_TRUE(trace.lines(L::output).empty());
            }
            EXPECT_EQ(field.contentsMargins().top(), big ? c.top150 : c.top100);
            EXPECT_EQ(field.text(), c.status == 1 ? "00h00m05s \n TC:01:02:03.04" : "00h00m05s \n ");
            if (c.status == 1) {
                EXPECT_TRUE(screens::save(window, std::string("liveview-timecode-") + (big ? "150" : "100")));
            }
        }
    }
}

} // namespace

namespace {

class MovieTimerScreen : public QtAppSuite, protected ScreenOverCamera { };

} // namespace

// The screen's own recording count: one timer at most, a second a tick,
// its time handed to the time field; a display that finds no recording stops
// it and sets the count back to 0.
TEST_F(MovieTimerScreen, TheScreensTimerCountsUntilNoRecordingStopsIt)
{
    controller.isMovieMode = true;
    camera->movie().isMovieRecordingStart = 1;
    auto* movie = screen.component<LiveViewMovieDisplay>();
    ASSERT_TRUE(movie);
    const auto& field = *window.controls().videoRemainingTimer;
    auto& state = window.state;
    movie->startMovieRecordingTimer();
    EXPECT_TRUE(state.isMovieRecordingTimer);
    movie->startMovieRecordingTimer(); // one timer at most
    movie->updateMovieRecordingTimer();
    EXPECT_EQ(state.movieRecordingTimerSeconds, 1);
    EXPECT_EQ(field.text(), "00h00m01s \n ");
    for (int i = 0; i < 60 && state.movieRecordingTimerSeconds < 2; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(50));
    EXPECT_EQ(state.movieRecordingTimerSeconds, 2); // the timer's own tick, once
    camera->movie().isMovieRecordingStart = 0;
    movie->updateVideoRecInfoUI();
    EXPECT_FALSE(state.isMovieRecordingTimer);
    EXPECT_EQ(state.movieRecordingTimerSeconds, 0);
    EXPECT_EQ(field.text(), "00h00m00s \n ");
    for (int i = 0; i < 30; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(50));
    EXPECT_EQ(state.movieRecordingTimerSeconds, 0); // stopped
}

// While the camera records, the view laid over the picture frames it with a
// red border of 3 points and corners of 2; without a recording the same
// border is clear. The picture itself carries no border.
TEST_F(MovieTimerScreen, TheRecordingFrameIsTheOverlaysRoundedBorder)
{
    controller.isMovieMode = true;
    auto* movie = screen.component<LiveViewMovieDisplay>();
    ASSERT_TRUE(movie);
    const platform::ui::View& frame = window.mainTrack();
    for (const std::int32_t recording : {1, 0}) {
        SCOPED_TRACE(recording);
        camera->movie().isMovieRecordingStart = recording;
        movie->updateVideoRecInfoUI();
        EXPECT_EQ(frame.borderColor(), recording ? platform::ui::Color::components(1, 0, 0)
                                                 : platform::ui::Color::components(0, 0, 0, 0));
        EXPECT_EQ(frame.borderWidth(), 3);
        EXPECT_EQ(frame.cornerRadius(), 2);
        EXPECT_EQ(window.mainImageView().borderWidth(), 0);
    }
}

// The time code is the camera's last live-view data's, not the frame on
// screen's: a record the screen has not shown (none shown yet, or live view
// stopped since) still gives its time code, and each newer one replaces it.
TEST_F(MovieTimerScreen, TheTimeCodeIsTheLastLiveViewDatas)
{
    controller.isMovieMode = true;
    camera->movie().isMovieRecordingStart = 1;
    camera->movie().movieRecordingTimeOnMainControl = 5;
    auto* movie = screen.component<LiveViewMovieDisplay>();
    ASSERT_TRUE(movie);
    const auto& field = *window.controls().videoRemainingTimer;
    movie->updateVideoRecInfoUI();
    EXPECT_EQ(field.text(), "00h00m05s \n "); // no live-view data yet: no time code
    for (const HvCTimeCode tc : {HvCTimeCode {1, 2, 3, 4}, HvCTimeCode {5, 6, 7, 8}}) {
        // A record without a picture: announced, never shown.
        auto frame = std::make_shared<bridge::LiveViewFrame>();
        frame->record.stLiveViewHeader = testHeader();
        frame->record.stLiveViewHeader.m_cTimeCodeStatus = 1;
        frame->record.stLiveViewHeader.m_stTimeCode = tc;
        completeRecord(frame->record, 0);
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif), nullptr,
            {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(frame)}});
        movie->updateVideoRecInfoUI();
        char expected[48];
        std::snprintf(expected, sizeof expected, "00h00m05s \n TC:%02d:%02d:%02d.%02d", int(tc.hours), int(tc.minutes),
            int(tc.seconds), int(tc.frame));
        EXPECT_EQ(field.text(), expected);
        EXPECT_EQ(bridge::DeviceDetails::text(camera->liveView().m_LVTimeCodeString), expected + 12);
    }
    EXPECT_EQ(screen.framesShown(), 0);
}
