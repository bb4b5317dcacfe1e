/*
 * Checks how the movie recording timer counts and which labels it gives its host, without any real
 * waiting. TestClock stands in for the scheduler and stores the tick, while Fixture answers the
 * timer's questions about camera and pane state and keeps the labels it sends back. A test starts
 * the timer, fires ticks by hand and changes the camera or context in between. Starting comes
 * first, since firing does nothing until a tick is scheduled.
 */
#include "app/panes/shutter/MovieRecordingTimer.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"

#include <gtest/gtest.h>

using namespace solvane::panes;

namespace {

// Timers are driven by hand: the test fires the scheduled tick.
struct TestClock {
    int scheduled = 0;
    int cancelled = 0;
    std::chrono::milliseconds interval{0};
    std::function<void()> tick;
    // The returned function and the cancel function it hands out both hold this clock's address,
    // so the clock must stay in place and outlive them.
    MovieRecordingTimer::Schedule schedule()
    {
        return [this](std::chrono::milliseconds i, std::function<void()> t) {
            ++scheduled;
            interval = i;
            tick = std::move(t);
            return std::function<void()>([this] {
                ++cancelled;
                tick = nullptr;
            });
        };
    }
    void fire(int n)
    {
        // Testing tick on each round ends the loop once a cancel has emptied it.
        for (int i = 0; i < n && tick; ++i)
            tick();
    }
};

// The timer's host: the test's camera and pane state; the labels are kept.
struct Fixture : MovieRecordingTimer::Host {
    std::shared_ptr<DeviceDetails> recordingCamera() override { return camera; }
    PaneContext recordingContext() override { return ctx; }
    void showRecordingLabels(const MovieRecordingTimer::Labels& l) override { shown.push_back(l); }

    TestClock clock;
    std::shared_ptr<DeviceDetails> camera = std::make_shared<DeviceDetails>();
    PaneContext ctx;
    std::vector<MovieRecordingTimer::Labels> shown;
    // Declared last because its initializer calls clock.schedule(); members are built in
    // declaration order and destroyed in reverse, so the timer also goes before the clock.
    MovieRecordingTimer timer {clock.schedule(), *this};
};

} // namespace

TEST(MovieRecordingTimer, CountsTicksAndStops)
{
    Fixture f;
    f.camera->movie().isMovieRecordingStart = 1;
    f.timer.start();
    // A second start while running must not schedule again, or each second would count twice.
    f.timer.start();
    EXPECT_EQ(f.clock.scheduled, 1);
    EXPECT_EQ(f.clock.interval, std::chrono::milliseconds(1000));
    f.clock.fire(65);
    EXPECT_EQ(f.camera->movie().movieRecordingTimeOnMainControl, 65);
    ASSERT_FALSE(f.shown.empty());
    EXPECT_EQ(f.shown.back().info, "00h01m05s");
    EXPECT_FALSE(f.shown.back().remaining); // photo mode: the count label is left alone

    // Without a camera a tick changes nothing.
    auto kept = f.camera;
    f.camera = nullptr;
    f.clock.fire(3);
    EXPECT_DOUBLE_EQ(f.timer.seconds(), 65);
    // One label set per counted tick: 65 from the first run, none from the three without a camera.
    EXPECT_EQ(f.shown.size(), 65u);
    f.camera = kept;

    // The time code turning on during a 1-second timer makes every tick 0.01.
    f.camera->liveView().m_LVTimeCodeStatus = 1;
    f.clock.fire(1);
    EXPECT_DOUBLE_EQ(f.timer.seconds(), 65.01);

    f.timer.stop();
    EXPECT_FALSE(f.timer.running());
    EXPECT_EQ(f.clock.cancelled, 1);
    EXPECT_DOUBLE_EQ(f.timer.seconds(), 0);
}

TEST(MovieRecordingTimer, TimeCodeUnderLiveMovieView)
{
    Fixture f;
    f.ctx.movieMode = true;
    f.ctx.liveViewDisplayed = true;
    f.camera->liveView().m_LVTimeCodeStatus = 1;
    f.camera->movie().isMovieRecordingStart = 1;
    f.camera->image().selectedSlotValue = 8;
    f.camera->liveView().m_LVMovieRemainTimeMSec = std::make_shared<std::string>("12m");
    f.timer.start();
    // With the time code already on at the start, the timer ticks every 10 ms instead of every
    // 1000.
    EXPECT_EQ(f.clock.interval, std::chrono::milliseconds(10));
    f.clock.fire(1);
    EXPECT_EQ(f.shown.back().info, ""); // absent time code: the icon and spaces only
    f.camera->liveView().m_LVTimeCodeString = std::make_shared<std::string>("00:00:01:02");
    f.clock.fire(1);
    EXPECT_EQ(f.shown.back().info, "00:00:01:02");
    EXPECT_EQ(f.shown.back().remaining, "12m");
    EXPECT_EQ(f.shown.back().slotIcon, "LV_Still_Info_Count_2");

    f.ctx.liveViewDisplayed = false;
    // The remaining time and time code are still set on the camera, yet with live view hidden the
    // passed text is used and the count falls back to the placeholder.
    const auto l = MovieRecordingTimer::labelsFor(f.camera.get(), f.ctx, "00h00m01s");
    EXPECT_EQ(l.info, "00h00m01s");
    EXPECT_EQ(l.remaining, "[--]");
}
