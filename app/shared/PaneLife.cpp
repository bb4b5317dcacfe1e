#include "app/shared/PaneLife.h"

#include "platform/runloop/RunLoop.h"
#include "platform/runloop/WorkQueue.h"

namespace solvane::panes {

PaneLife::~PaneLife()
{
    alive_->store(false);
    stopObserving();
}

void PaneLife::stopObserving()
{
    for (auto id : observers_)
        platform::NotificationCenter::defaultCenter().removeObserver(id);
    observers_.clear();
}

namespace {
std::function<void()> guard(std::shared_ptr<std::atomic<bool>> alive, std::function<void()> task)
{
    return [alive = std::move(alive), task = std::move(task)] {
        if (alive->load())
            task();
    };
}
} // namespace

std::function<void()> PaneLife::guarded(std::function<void()> task) const { return guard(alive_, std::move(task)); }

void PaneLife::onMain(std::function<void()> task) const { platform::RunLoop::main().post(guarded(std::move(task))); }

std::function<void(std::function<void()>)> PaneLife::handOff() const
{
    return [alive = alive_](std::function<void()> task) { platform::RunLoop::main().post(guard(alive, std::move(task))); };
}

std::function<bool()> PaneLife::watch() const
{
    return [alive = alive_] { return alive->load(); };
}

void PaneLife::onBackground(std::function<void()> task) const
{
    platform::WorkQueue::global().async(guarded(std::move(task)));
}

void PaneLife::after(std::chrono::nanoseconds delay, std::function<void()> task) const
{
    platform::RunLoop::main().postAfter(delay, guarded(std::move(task)));
}

void PaneLife::observe(const std::string& name, std::function<void(const platform::Notification&)> handler)
{
    observers_.push_back(platform::NotificationCenter::defaultCenter().addObserver(name, nullptr, std::move(handler), this));
}

} // namespace solvane::panes
