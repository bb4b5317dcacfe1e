#include "app/model/liveview/frames/RepeatStop.h"

#include "app/model/liveview/frames/LiveViewImage.h"

#include <algorithm>
#include <atomic>

namespace solvane::liveview {
namespace {

std::atomic<std::uint64_t> stoppedCount {0};

} // namespace

RepeatStop::RepeatStop(Clock::duration refresh) : refresh_(refresh) { }

bool RepeatStop::stops(std::span<const std::uint8_t> record, std::span<const std::uint8_t> jpeg, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    if (any_ && !jpeg.empty() && now - passedAt_ < refresh_ && std::ranges::equal(record, record_)
        && std::ranges::equal(jpeg, jpeg_)) {
        stoppedCount.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    any_ = true;
    passedAt_ = now;
    record_.assign(record.begin(), record.end());
    keepFrameBytes(jpeg_, jpeg);
    return false;
}

std::uint64_t repeatsStopped() { return stoppedCount.load(std::memory_order_relaxed); }

} // namespace solvane::liveview
