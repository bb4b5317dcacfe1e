/*
 * Ties deferred tasks and notification handlers to a pane's lifetime: tasks carry a shared flag
 * that the destructor clears, and observers are removed by their kept ids.
 */
#include "PaneLife.h"

#include "platform/runloop/RunLoop.h"
#include "platform/runloop/WorkQueue.h"

namespace solvane::panes {

PaneLife::~PaneLife()
{
    alive_->store(false);
    for (auto id : observers_)
        platform::NotificationCenter::defaultCenter().removeObserver(id);
}

std::function<void()> PaneLife::guarded(std::function<void()> task) const
{
    // The flag is captured apart from the pane, so a late task can still read it. It is checked
    // once, before the task starts, not while it runs.
    return [alive = alive_, task = std::move(task)] {
        if (alive->load())
            task();
    };
}

void PaneLife::onMain(std::function<void()> task) const { platform::RunLoop::main().post(guarded(std::move(task))); }

void PaneLife::onBackground(std::function<void()> task) const
{
    platform::WorkQueue::global().async(guarded(std::move(task)));
}

void PaneLife::after(std::chrono::milliseconds delay, std::function<void()> task) const
{
    platform::RunLoop::main().postAfter(delay, guarded(std::move(task)));
}

void PaneLife::observe(const std::string& name, std::function<void(const platform::Notification&)> handler)
{
    observers_.push_back(platform::NotificationCenter::defaultCenter().addObserver(name, nullptr, std::move(handler), this));
}

} // namespace solvane::panes
