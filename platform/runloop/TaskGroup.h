#pragma once

#include "platform/PlatformExport.h"
#include "platform/runloop/RunLoop.h"

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

class WorkQueue;

// Counts work in flight: enter() before, leave() after. Waiters and notify
// tasks run when the count returns to zero. Copies refer to the same group.
class SLV_PLATFORM_API TaskGroup {
public:
    TaskGroup();

    void enter();
    // False (and no effect) when there was nothing to leave.
    bool leave();
    // True when the count reached zero within `timeout`.
    bool wait(std::chrono::nanoseconds timeout) const;
    void wait() const;
    // Queues `task` on the target once the count is zero (at once when it is).
    void notify(WorkQueue& queue, Task task);
    void notify(RunLoop& loop, Task task);

    struct State;

private:
    void notifyWith(std::function<bool(Task)> post, Task task);

    std::shared_ptr<State> state_;
};

} // namespace platform
