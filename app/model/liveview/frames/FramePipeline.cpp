#include "app/model/liveview/frames/FramePipeline.h"

#include <utility>

namespace solvane::liveview {

FramePipeline::FramePipeline() : thread_([this] { run(); }) { }

FramePipeline::~FramePipeline()
{
    {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return !busy_; });
        stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

void FramePipeline::hand(std::function<void()> work)
{
    {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return !busy_; });
        work_ = std::move(work);
        busy_ = true;
    }
    cv_.notify_all();
}

void FramePipeline::drain()
{
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return !busy_; });
}

void FramePipeline::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [&] { return stop_ || busy_; });
        if (!busy_)
            return;
        auto work = std::move(work_);
        work_ = nullptr;
        lock.unlock();
        work();
        // What the work held goes before the next frame is taken.
        work = nullptr;
        lock.lock();
        busy_ = false;
        cv_.notify_all();
    }
}

} // namespace solvane::liveview
