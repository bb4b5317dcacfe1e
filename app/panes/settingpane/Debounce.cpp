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
    task_ = std::move(commit);
    pending_ = timers_.start(delay_, [this] {
        // The handle and the task go first: the commit may start the next wait.
        auto fired = std::move(pending_);
        std::exchange(task_, {})();
    });
}

void Debounce::flush()
{
    if (!pending_)
        return;
    pending_->cancel();
    pending_.reset();
    std::exchange(task_, {})();
}

void Debounce::cancel()
{
    if (pending_) {
        pending_->cancel();
        pending_.reset();
    }
    task_ = {};
}

} // namespace solvane::settingpane
