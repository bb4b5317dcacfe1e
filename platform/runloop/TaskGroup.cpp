#include "platform/runloop/TaskGroup.h"

#include "platform/runloop/WorkQueue.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

struct TaskGroup::State {
    std::mutex mutex;
    std::condition_variable cv;
    unsigned count = 0;
    std::vector<std::pair<std::function<bool(Task)>, Task>> waiting;
};

TaskGroup::TaskGroup() : state_(std::make_shared<State>()) {}

void TaskGroup::enter()
{
    std::lock_guard lock(state_->mutex);
    ++state_->count;
}

bool TaskGroup::leave()
{
    std::vector<std::pair<std::function<bool(Task)>, Task>> ready;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->count == 0)
            return false;
        if (--state_->count > 0)
            return true;
        ready.swap(state_->waiting);
        state_->cv.notify_all();
    }
    for (auto& [post, task] : ready)
        post(std::move(task));
    return true;
}

bool TaskGroup::wait(std::chrono::nanoseconds timeout) const
{
    // wait_for overflows on limits near the clock's range.
    constexpr std::chrono::nanoseconds kLongest = std::chrono::hours(24 * 365);
    std::unique_lock lock(state_->mutex);
    if (timeout >= kLongest) {
        state_->cv.wait(lock, [&] { return state_->count == 0; });
        return true;
    }
    return state_->cv.wait_for(lock, timeout, [&] { return state_->count == 0; });
}

void TaskGroup::wait() const
{
    std::unique_lock lock(state_->mutex);
    state_->cv.wait(lock, [&] { return state_->count == 0; });
}

void TaskGroup::notify(WorkQueue& queue, Task task) { notifyWith(queue.poster(), std::move(task)); }

void TaskGroup::notify(RunLoop& loop, Task task)
{
    notifyWith(
        [weak = std::weak_ptr<RunLoop>(loop.shared())](Task t) {
            auto target = weak.lock();
            return target && target->post(std::move(t));
        },
        std::move(task));
}

void TaskGroup::notifyWith(std::function<bool(Task)> post, Task task)
{
    {
        std::lock_guard lock(state_->mutex);
        if (state_->count > 0) {
            state_->waiting.emplace_back(std::move(post), std::move(task));
            return;
        }
    }
    post(std::move(task));
}

} // namespace platform
