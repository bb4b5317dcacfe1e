#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

// The camera's live-view picture: a ring of frames encoded once, each with the
// moving overlay in its own place, handed out at the camera's frame rate. Serving
// a frame costs a copy, not an encode, so high rates stay cheap.
class LiveViewSource {
public:
    using Clock = std::chrono::steady_clock;

    LiveViewSource(int width, int height, int framesPerSecond);

    // Frames per second, 1 to 120 (values outside are brought inside).
    void setRate(int framesPerSecond);
    int rate() const { return fps_; }
    // Starts counting frames from `now`; the ring is encoded on the first start.
    void start(Clock::time_point now);
    // The number of the newest frame at `now` (1 on the first).
    std::uint32_t frameNumber(Clock::time_point now) const;
    // The size of the largest frame of the ring (encoding it when not yet done).
    std::size_t largestJpeg();
    // The JPEG of a frame number.
    const std::vector<std::uint8_t>& jpeg(std::uint32_t frameNumber) const;
    int width() const { return width_; }
    int height() const { return height_; }

    static constexpr int kRingSize = 30;

private:
    void encode();

    int width_, height_, fps_;
    Clock::time_point started_{};
    // Shared by every camera of one frame size in the process: encoded once.
    std::shared_ptr<const std::vector<std::vector<std::uint8_t>>> ring_;
};

} // namespace sim
