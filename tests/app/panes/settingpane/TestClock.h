/*
 * Stands in for the timer source so that tests decide when delays run out. Starting a timer files
 * its task under a new id, advanceTo runs what has come due on the caller's thread, and a handle
 * cancels by erasing its id.
 */
#pragma once

#include "app/panes/settingpane/Debounce.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace settingpanetest {

// A clock the test moves by hand; due timers fire in order of their time.
class TestClock final : public solvane::settingpane::TimerSource {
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
                // The strict comparison lets the lower id win a tie, so timers due at the same
                // time fire in the order they were started.
                if (it->second.at <= t && (due == timers_.end() || it->second.at < due->second.at))
                    due = it;
            }
            if (due == timers_.end())
                break;
            now_ = due->second.at;
            auto task = std::move(due->second.task);
            // Erased before it runs, as the task may itself start or cancel timers; one started
            // there for no later than t still fires in this call.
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

} // namespace settingpanetest
