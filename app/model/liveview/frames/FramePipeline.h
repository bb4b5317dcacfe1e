#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Works on live-view frames on threads of its own, so the camera's delivery
// thread hands a frame on and goes back to fetching the next one while this
// one is prepared and shown. Up to `depth` frames are prepared at once, each
// on its own thread, and handed over (shown) one after the other in the order
// they came. A frame handed on while `depth` are still being worked on waits
// for the oldest: frames are never queued behind each other or dropped, and
// a slow display still slows the camera.
namespace solvane::liveview {

class FramePipeline {
public:
    // Prepares a frame, and gives what hands it over (may be empty).
    using Prepare = std::function<std::function<void()>()>;

    explicit FramePipeline(int depth = 1);
    // Finishes the work under way, then ends the threads.
    ~FramePipeline();
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    // Waits until fewer than `depth` frames are under way, then starts
    // `prepare` on one of the pipeline's threads and returns; what it gives
    // runs once every frame handed before has been handed over. Not from
    // inside a work item.
    void handInTurn(Prepare prepare);
    // One frame's work, prepared and handed over in one go.
    void hand(std::function<void()> work);
    // Returns once no work is under way.
    void drain();

private:
    void run();
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::pair<std::uint64_t, Prepare>> waiting_;
    std::uint64_t handed_ = 0, handedOver_ = 0;
    int depth_, underWay_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

} // namespace solvane::liveview
