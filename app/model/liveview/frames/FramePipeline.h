#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Works on live-view frames one at a time on a thread of its own, so the
// camera's delivery thread hands a frame on and goes back to fetching the
// next one while this one is prepared and shown. A frame handed on while the
// one before is still being worked on waits for it: frames are never queued
// behind each other or dropped, and a slow display still slows the camera.
namespace solvane::liveview {

class FramePipeline {
public:
    FramePipeline();
    // Finishes the work under way, then ends the thread.
    ~FramePipeline();
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    // Waits until the work handed before has finished, then starts `work` on
    // the pipeline's thread and returns. Not from inside a work item.
    void hand(std::function<void()> work);
    // Returns once no work is under way.
    void drain();

private:
    void run();
    std::mutex mutex_;
    std::condition_variable cv_;
    std::function<void()> work_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

} // namespace solvane::liveview
