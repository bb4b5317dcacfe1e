#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

// Tells a live-view frame that repeats the last one let through. The module
// fetches as fast as it is allowed, and a camera that has no new picture yet
// sends its last one again, header and all; such a frame shows nothing new, so
// it is stopped on the thread it arrives on, and neither the frame thread nor
// the main thread wakes for it. A repeat still goes through once the last
// frame let through is `refresh` old: what the screen reads beside the frame
// (the image counter, the spot white balance button) is looked at no less
// often than at the module's own pace, and a frame that was let through but
// never reached the screen (the hand-over closed meanwhile) is shown later.
namespace solvane::liveview {

class RepeatStop {
public:
    using Clock = std::chrono::steady_clock;
    explicit RepeatStop(Clock::duration refresh);
    RepeatStop(const RepeatStop&) = delete;
    RepeatStop& operator=(const RepeatStop&) = delete;

    // True when `record` (the frame's header fields) and `jpeg` are those of
    // the last frame let through and it went less than the bound before `now`;
    // otherwise the frame is let through and remembered. A frame without image
    // bytes is always let through. Any thread.
    bool stops(std::span<const std::uint8_t> record, std::span<const std::uint8_t> jpeg, Clock::time_point now);

private:
    Clock::duration refresh_;
    std::mutex mutex_;
    bool any_ = false;
    Clock::time_point passedAt_;
    std::vector<std::uint8_t> record_, jpeg_;
};

// How many repeats this process has stopped.
std::uint64_t repeatsStopped();

} // namespace solvane::liveview
