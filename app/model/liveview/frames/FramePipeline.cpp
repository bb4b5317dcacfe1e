/*
 * Callers queue numbered work under one mutex; a worker prepares it unlocked, waits for its number
 * to come up, hands it over, and only then frees its place for another caller.
 */
#include "app/model/liveview/frames/FramePipeline.h"

#include <algorithm>

namespace solvane::liveview {

FramePipeline::FramePipeline(int depth) : depth_(std::max(1, depth))
{
    for (int i = 0; i < depth_; ++i)
        threads_.emplace_back([this] { run(); });
}

FramePipeline::~FramePipeline()
{
    {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return underWay_ == 0; });
        stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_)
        t.join();
}

void FramePipeline::handInTurn(Prepare prepare)
{
    {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return underWay_ < depth_; });
        ++underWay_;
        // Numbering and queueing under one lock leaves no gap in the turns, which would stall
        // every later hand-over.
        waiting_.emplace_back(handed_++, std::move(prepare));
    }
    cv_.notify_all();
}

void FramePipeline::hand(std::function<void()> work)
{
    // The work runs as the prepare step, so at depth 2 two works can overlap.
    handInTurn(Prepare([work = std::move(work)]() mutable {
        work();
        // What the work held goes before the next frame is taken.
        work = nullptr;
        return std::function<void()>();
    }));
}

void FramePipeline::drain()
{
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return underWay_ == 0; });
}

void FramePipeline::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [&] { return stop_ || !waiting_.empty(); });
        if (waiting_.empty())
            return;
        auto [turn, prepare] = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        auto handOver = prepare();
        prepare = nullptr;
        lock.lock();
        // Frames go over in the order they came, whichever was ready first.
        cv_.wait(lock, [&, turn = turn] { return handedOver_ == turn; });
        lock.unlock();
        if (handOver)
            handOver();
        handOver = nullptr;
        lock.lock();
        // With turns 0 and 1 under way, turn 1 waits until this goes from 0 to 1, so hand-overs
        // run unlocked yet never overlap.
        ++handedOver_;
        --underWay_;
        // Callers, drain and workers wait here for different conditions, so waking just one could
        // pick the wrong one.
        cv_.notify_all();
    }
}

} // namespace solvane::liveview
