/*
 * Supplies live-view pictures by working out a frame number from the time since start and mapping
 * it onto a ring of JPEGs encoded beforehand. start() or largestJpeg() must run before jpeg(),
 * because only they fill the ring.
 */
#include "simulator/core/LiveViewSource.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "simulator/core/PictureMaker.h"

namespace sim {

LiveViewSource::LiveViewSource(int width, int height, int framesPerSecond) : width_(width), height_(height), fps_(1)
{
    setRate(framesPerSecond);
}

void LiveViewSource::setRate(int framesPerSecond) { fps_ = std::clamp(framesPerSecond, 1, 120); }

void LiveViewSource::start(Clock::time_point now)
{
    started_ = now;
    encode();
}

std::size_t LiveViewSource::largestJpeg()
{
    encode();
    std::size_t largest = 0;
    for (const auto& frame : *ring_)
        largest = std::max(largest, frame.size());
    return largest;
}

void LiveViewSource::encode()
{
    if (ring_)
        return;
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::shared_ptr<const std::vector<std::vector<std::uint8_t>>>> rings;
    // Held while encoding too, so a second source of the same size waits and then shares the
    // finished ring instead of making its own.
    std::lock_guard lock(mutex);
    auto& shared = rings[{width_, height_}];
    if (!shared) {
        // The scene of each sequence number places its marks differently, so the
        // ring played in order shows them moving.
        auto frames = std::make_shared<std::vector<std::vector<std::uint8_t>>>();
        frames->reserve(kRingSize);
        for (int i = 0; i < kRingSize; ++i)
            frames->push_back(PictureMaker::jpeg(width_, height_, static_cast<std::uint32_t>(i + 1), 70));
        shared = std::move(frames);
    }
    ring_ = shared;
}

std::uint32_t LiveViewSource::frameNumber(Clock::time_point now) const
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - started_).count();
    // Times before the start count as 0. At 60 frames per second, 50000 microseconds give 1 + 3,
    // frame 4.
    return 1 + static_cast<std::uint32_t>(std::max<long long>(0, elapsed) * fps_ / 1000000);
}

const std::vector<std::uint8_t>& LiveViewSource::jpeg(std::uint32_t frameNumber) const
{
    // Numbers start at 1 and wrap around the ring: with 30 pictures, frame 31 shows the first
    // again, as does 0.
    return ring_->at((frameNumber == 0 ? 0 : frameNumber - 1) % ring_->size());
}

} // namespace sim
