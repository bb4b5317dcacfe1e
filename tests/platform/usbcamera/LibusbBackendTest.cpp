// The libusb bus as the camera browser runs it: starting and stopping it.
#include <gtest/gtest.h>

#include <sched.h>

#include <chrono>
#include <memory>

#include "platform/usbcamera/UsbBackend.h"
#include "platform/usbcamera/UsbCameraBrowser.h"

namespace platform::usbcamera {
namespace {

class QuietListener : public UsbBackendListener {
public:
    void backendAdded(std::shared_ptr<UsbCamera>) override {}
    void backendRemoved(const std::shared_ptr<UsbCamera>&) override {}
    void backendEnumerated() override {}
};

// Keeps the test's threads (and those they start) on one processor, so that
// a thread woken by another runs before the waker goes on, as it does at
// times on a loaded machine.
class OneProcessor {
public:
    OneProcessor()
    {
        saved_ = ::sched_getaffinity(0, sizeof before_, &before_) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (saved_ && CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        pinned_ = saved_ && ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor()
    {
        if (pinned_)
            ::sched_setaffinity(0, sizeof before_, &before_);
    }
    bool pinned() const { return pinned_; }

private:
    cpu_set_t before_{};
    bool saved_ = false;
    bool pinned_ = false;
};

// The bus's own thread waits for events in slices of 200 ms; a stop wakes it
// rather than waiting out the slice, also when the thread has just come
// round its loop. Closing the module waits for this stop, so a slow one is
// a slow close.
TEST(LibusbBackend, EveryStopEndsWithoutWaitingOutTheEventSlice)
{
    OneProcessor oneProcessor;
    ASSERT_TRUE(oneProcessor.pinned());
    constexpr int kCycles = 50;
    constexpr auto kBound = std::chrono::milliseconds(100); // half the slice, far above a wake-up
    int slow = 0;
    std::chrono::milliseconds slowest{0};
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        QuietListener listener;
        // The browser's first bus is libusb.
        auto backend = UsbCameraBrowser::defaultBackends().front()();
        backend->start(listener);
        const auto started = std::chrono::steady_clock::now();
        backend->stop();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        slowest = std::max(slowest, took);
        if (took >= kBound)
            ++slow;
    }
    EXPECT_EQ(slow, 0) << "slowest stop " << slowest.count() << " ms";
}

} // namespace
} // namespace platform::usbcamera
