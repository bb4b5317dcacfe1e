#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Hands each live-view frame from the delivery thread to the main thread and
// waits until the main thread has shown it, so frames are neither queued nor
// dropped: the camera's frame rate is slowed to the display's pace.
//
// The wait is bounded and can be broken: a main thread that itself waits for
// the delivery thread (stopping live view joins it) would otherwise deadlock.
namespace solvane::liveview {

class FrameHandoff {
public:
    using Post = std::function<void(std::function<void()>)>;
    FrameHandoff(Post postToMain, std::thread::id mainThread, std::chrono::milliseconds bound);
    ~FrameHandoff();
    FrameHandoff(const FrameHandoff&) = delete;
    FrameHandoff& operator=(const FrameHandoff&) = delete;

    // Runs `show` on the main thread and returns once it has run (true), or
    // when the handoff is closed or the bound has passed (false; `show` then
    // does not run if it has not started).
    bool deliver(std::function<void()> show);
    // Releases a waiting delivery and refuses the next ones. Any thread.
    void close();
    void reopen();

private:
    struct Slot;
    Post post_;
    std::thread::id main_;
    std::chrono::milliseconds bound_;
    std::shared_ptr<std::mutex> mutex_;
    std::shared_ptr<std::condition_variable> cv_;
    std::shared_ptr<bool> closed_;
};

} // namespace solvane::liveview
