/*
 * Checks that delivering a frame from one thread blocks until the main thread has shown it, and
 * that the wait ends with false on close or timeout. A small thread with a task queue plays the
 * main thread. Each test gives the handoff a lambda that posts to that queue, the thread's id and
 * a limit on the wait. Holding the queue leaves posted frames pending, as a busy main thread
 * would.
 */
#include "app/model/liveview/frames/FrameHandoff.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <future>

using namespace solvane::liveview;
using namespace std::chrono_literals;

namespace {

// A main thread of the test's own with a plain task queue.
class MainThread {
public:
    MainThread() : thread_([this] { loop(); }) { }
    ~MainThread()
    {
        {
            std::lock_guard l(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void post(std::function<void()> t)
    {
        {
            std::lock_guard l(m_);
            q_.push_back(std::move(t));
        }
        cv_.notify_all();
    }
    void hold(bool h)
    {
        {
            std::lock_guard l(m_);
            held_ = h;
        }
        cv_.notify_all();
    }
    std::thread::id id() const { return thread_.get_id(); }

private:
    void loop()
    {
        std::unique_lock l(m_);
        for (;;) {
            cv_.wait(l, [&] { return stop_ || (!held_ && !q_.empty()); });
            // Stop wins over held and over queued tasks: whatever is still queued at destruction
            // is dropped unrun.
            if (stop_)
                return;
            auto t = std::move(q_.front());
            q_.pop_front();
            // Run unlocked, so a task may itself call post() or hold() without deadlock.
            l.unlock();
            t();
            l.lock();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> q_;
    bool stop_ = false, held_ = false;
    // Declared last: loop() starts at once and uses the members above, which must be constructed
    // first.
    std::thread thread_;
};

} // namespace

TEST(FrameHandoff, EveryFrameShownBeforeTheNext)
{
    MainThread main;
    FrameHandoff handoff([&](auto t) { main.post(std::move(t)); }, main.id(), 2s);
    std::vector<int> shown;
    std::atomic<int> inFlight {0};
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(handoff.deliver([&, i] {
            EXPECT_EQ(++inFlight, 1);
            shown.push_back(i);
            --inFlight;
        }));
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(i + 1)); // shown when deliver returns
    }
}

TEST(FrameHandoff, CloseReleasesAWaitingDelivery)
{
    MainThread main;
    main.hold(true); // the main thread is busy (say, stopping live view)
    FrameHandoff handoff([&](auto t) { main.post(std::move(t)); }, main.id(), 10s);
    std::atomic<bool> ran {false};
    std::thread delivery([&] { EXPECT_FALSE(handoff.deliver([&] { ran = true; })); });
    std::this_thread::sleep_for(50ms);
    const auto t0 = std::chrono::steady_clock::now();
    handoff.close();
    delivery.join();
    // Far below the 10 s limit, so close() ended the wait, not the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
    main.hold(false);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ran); // the abandoned frame is not shown late
    EXPECT_FALSE(handoff.deliver([] { }));
    handoff.reopen();
    EXPECT_TRUE(handoff.deliver([] { }));
}

TEST(FrameHandoff, BoundedWaitAndMainThreadCaller)
{
    MainThread main;
    main.hold(true);
    FrameHandoff handoff([&](auto t) { main.post(std::move(t)); }, main.id(), 100ms);
    EXPECT_FALSE(handoff.deliver([] { }));
    main.hold(false);
    // Delivered from the main thread itself: shown at once, no self-wait.
    std::promise<bool> result;
    // A frame queued here could not start until this task ended, so waiting for it would give
    // false after 100 ms.
    main.post([&] { result.set_value(handoff.deliver([] { })); });
    EXPECT_TRUE(result.get_future().get());
}
