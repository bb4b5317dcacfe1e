#pragma once

#include "platform/PlatformExport.h"
#include "platform/runloop/RunLoop.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class TaskGroup;

// A queue of tasks run on worker threads of its own: a serial queue runs one
// task at a time in the order they were queued; a concurrent queue runs up to
// `maxThreads` at once. Workers start when work arrives and end after a while
// without work.
//
// Destroying the queue lets the queued tasks run and waits a bounded time for
// them; what is still running then finishes on its own.
class SLV_PLATFORM_API WorkQueue {
public:
    enum class Kind { serial, concurrent };

    // maxThreads 0: as many as the machine has cores (at least 2); serial: 1.
    explicit WorkQueue(std::string label, Kind kind = Kind::serial, unsigned maxThreads = 0);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // The process-wide concurrent queue for background work.
    static WorkQueue& global();

    bool async(Task task);
    // Enters the group now and leaves it when the task has run.
    bool async(TaskGroup& group, Task task);
    // Runs the task on the calling thread and returns when it has: on a serial
    // queue after the tasks queued before it and exclusive of them. Called from
    // the queue's own task it runs at once instead of waiting for itself.
    void sync(const Task& task);
    Timer after(std::chrono::nanoseconds delay, Task task);

    // True on a worker of this queue or inside its sync().
    bool isCurrent() const;
    const std::string& label() const;

    struct State;

private:
    friend class TaskGroup;
    // Posts to the queue while it exists, fails afterwards.
    std::function<bool(Task)> poster() const;

    std::shared_ptr<State> state_;
};

} // namespace platform
