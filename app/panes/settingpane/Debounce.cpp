/*
 * Delays a commit until changes pause: a new change drops the waiting one and starts the delay
 * again. Timers come from a TimerSource, by default interface one on the main run loop, and the
 * callback shares its Wait with the Debounce.
 */
#include "app/panes/settingpane/Debounce.h"

#include "platform/runloop/RunLoop.h"

#include <utility>

namespace solvane::settingpane {

namespace {

class LoopHandle final : public TimerSource::Handle {
public:
    explicit LoopHandle(platform::Timer timer)
        : timer_(std::move(timer))
    {
    }
    void cancel() override { timer_.cancel(); }

private:
    platform::Timer timer_;
};

class MainLoopTimers final : public TimerSource {
public:
    std::unique_ptr<Handle> start(std::chrono::milliseconds delay, std::function<void()> task) override
    {
        return std::make_unique<LoopHandle>(platform::RunLoop::main().addTimer(delay, std::move(task)));
    }
};

} // namespace

TimerSource& TimerSource::mainLoop()
{
    static MainLoopTimers timers;
    return timers;
}

void Debounce::changed(std::function<void()> commit)
{
    cancel();
    auto wait = std::make_shared<Wait>();
    wait->task = std::move(commit);
    wait->handle = timers_.start(delay_, [wait] {
        // The handle and the task go first: the commit may start the next wait.
        auto fired = std::move(wait->handle);
        // Taking the task out leaves the Wait empty, so it runs at most once.
        if (auto task = std::exchange(wait->task, {}))
            task();
    });
    wait_ = std::move(wait);
}

// Does nothing when no wait exists. During a commit the handle has already been moved out, hence
// the null check. Clearing the task means a callback that still arrived would find nothing to run.
void Debounce::cancel()
{
    if (!wait_)
        return;
    if (wait_->handle)
        wait_->handle->cancel();
    wait_->handle.reset();
    wait_->task = {};
    wait_.reset();
}

} // namespace solvane::settingpane
