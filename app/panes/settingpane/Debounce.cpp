#include "Debounce.h"

#include "platform/runloop/RunLoop.h"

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
    pending_ = timers_.start(delay_, [this, commit = std::move(commit)] {
        // The handle goes first: the commit may start the next wait.
        auto fired = std::move(pending_);
        commit();
    });
}

void Debounce::cancel()
{
    if (pending_) {
        pending_->cancel();
        pending_.reset();
    }
}

} // namespace solvane::settingpane
