/*
 * Checks that a debounced control runs only its latest task, one full pause after its last change.
 * Three tests move a TestClock by hand, which makes due times exact to the millisecond; the times
 * they expect put the pause at 800 ms when the constructor is given none. The last test uses the
 * main loop's real timers instead, so it must turn the loop itself.
 */
#include "app/panes/settingpane/Debounce.h"
#include "TestClock.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace solvane::settingpane;
using settingpanetest::TestClock;

namespace {

struct Commit {
    std::string control;
    int value;
    std::chrono::milliseconds at;
    bool operator==(const Commit&) const = default;
};

TEST(Debounce, EachControlCommitsItsOwnLastValueAfterItsOwnPause)
{
    TestClock clock;
    std::vector<Commit> commits;
    Debounce upper(clock), lower(clock);
    // The clock moves first, so a task already due by `at` runs before the new change. Name and
    // value are copied into the task, but the time is read when it runs.
    auto move = [&](Debounce& d, const char* name, int value, std::chrono::milliseconds at) {
        clock.advanceTo(at);
        d.changed([&commits, &clock, name, value] { commits.push_back({name, value, clock.now()}); });
    };

    // The upper slider moves three times within 0.8 s; the lower one moves
    // once in between and must not cancel the upper one's write.
    move(upper, "upper", 2, 0ms);
    move(upper, "upper", 3, 300ms);
    move(lower, "lower", 9, 500ms);
    move(upper, "upper", 4, 600ms);
    // One millisecond before the first due time, 500 + 800 = 1300. The upper moves at 0 and 300
    // would have committed at 800 and 1100 had later ones not replaced them.
    clock.advanceTo(1299ms);
    EXPECT_TRUE(commits.empty());
    clock.advanceTo(3000ms);
    EXPECT_EQ(commits, (std::vector<Commit> {{"lower", 9, 1300ms}, {"upper", 4, 1400ms}}));
    EXPECT_FALSE(upper.pending());
    EXPECT_FALSE(lower.pending());
    EXPECT_EQ(clock.waiting(), 0u);
}

// The control going (its dialog closed) neither sends the task early nor
// drops it: it runs when the pause runs out, once.
TEST(Debounce, AControlThatGoesStillCommitsWhenItsPauseRunsOut)
{
    TestClock clock;
    std::vector<std::chrono::milliseconds> commits;
    {
        Debounce slider(clock);
        slider.changed([&] { commits.push_back(clock.now()); });
        clock.advanceTo(300ms);
        slider.changed([&] { commits.push_back(clock.now()); });
        EXPECT_TRUE(slider.pending());
    }
    EXPECT_TRUE(commits.empty());
    clock.advanceTo(1099ms);
    EXPECT_TRUE(commits.empty());
    clock.advanceTo(5000ms);
    // 300 + 800 = 1100, and the single entry shows that the first task, due at 800, was replaced.
    EXPECT_EQ(commits, std::vector<std::chrono::milliseconds> {1100ms});
    EXPECT_EQ(clock.waiting(), 0u);
}

TEST(Debounce, ACancelledWaitRunsNothing)
{
    TestClock clock;
    int commits = 0;
    Debounce slider(clock);
    slider.changed([&] { ++commits; });
    slider.cancel();
    EXPECT_FALSE(slider.pending());
    clock.advanceTo(5000ms);
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(clock.waiting(), 0u);
}

TEST(Debounce, MainLoopTimersFireOnTheMainThread)
{
    Debounce slider(TimerSource::mainLoop(), 20ms);
    bool fired = false;
    slider.changed([&] {
        EXPECT_TRUE(platform::RunLoop::isMainThread());
        fired = true;
    });
    // Bounds a failing run only; the loop ends as soon as the task has fired.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!fired && std::chrono::steady_clock::now() < deadline)
        platform::RunLoop::main().runOnce(50ms);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(slider.pending());
}

} // namespace
