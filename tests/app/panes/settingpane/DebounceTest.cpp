#include "Debounce.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace solvane::settingpane;

namespace {

// A clock the test moves by hand; due timers fire in order of their time.
class TestClock final : public TimerSource {
public:
    std::unique_ptr<Handle> start(std::chrono::milliseconds delay, std::function<void()> task) override
    {
        const int id = next_++;
        timers_[id] = {now_ + delay, std::move(task)};
        return std::make_unique<TestHandle>(*this, id);
    }

    void advanceTo(std::chrono::milliseconds t)
    {
        for (;;) {
            auto due = timers_.end();
            for (auto it = timers_.begin(); it != timers_.end(); ++it) {
                if (it->second.at <= t && (due == timers_.end() || it->second.at < due->second.at))
                    due = it;
            }
            if (due == timers_.end())
                break;
            now_ = due->second.at;
            auto task = std::move(due->second.task);
            timers_.erase(due);
            task();
        }
        now_ = t;
    }
    std::size_t waiting() const { return timers_.size(); }
    std::chrono::milliseconds now() const { return now_; }

private:
    struct Pending {
        std::chrono::milliseconds at;
        std::function<void()> task;
    };
    class TestHandle final : public Handle {
    public:
        TestHandle(TestClock& c, int id)
            : clock_(c)
            , id_(id)
        {
        }
        void cancel() override { clock_.timers_.erase(id_); }

    private:
        TestClock& clock_;
        int id_;
    };

    std::chrono::milliseconds now_ {0};
    int next_ = 0;
    std::map<int, Pending> timers_;
};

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
    clock.advanceTo(1299ms);
    EXPECT_TRUE(commits.empty());
    clock.advanceTo(3000ms);
    EXPECT_EQ(commits, (std::vector<Commit> {{"lower", 9, 1300ms}, {"upper", 4, 1400ms}}));
    EXPECT_FALSE(upper.pending());
    EXPECT_FALSE(lower.pending());
    EXPECT_EQ(clock.waiting(), 0u);
}

TEST(Debounce, AControlThatGoesDropsItsPendingWrite)
{
    TestClock clock;
    int commits = 0;
    {
        Debounce slider(clock);
        slider.changed([&] { ++commits; });
        EXPECT_TRUE(slider.pending());
    }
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
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!fired && std::chrono::steady_clock::now() < deadline)
        platform::RunLoop::main().runOnce(50ms);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(slider.pending());
}

} // namespace
