/*
 * Exercises WorkQueue and TaskGroup: the order and overlap of tasks, sync, delayed tasks,
 * destruction of a queue, and groups that count open work and announce when none is left. Queued
 * tasks run away from the test's thread, so results come back through atomics and promises, or
 * through plain data read after an empty sync(). On a serial queue such a sync works as a barrier,
 * since it returns after the earlier tasks. Waits on futures are limited by kPatience, so a lost
 * task shows up as a failure and not as a hang.
 */
#include "platform/runloop/TaskGroup.h"
#include "platform/runloop/WorkQueue.h"

#include "LoopThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

using test::kPatience;
using test::LoopThread;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;


// A gate that tasks wait at until the test opens it (bounded).
class Gate {
public:
    // There is no way to close the gate again, so a task that arrives after the opening passes at
    // once.
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    bool pass()
    {
        std::unique_lock lock(mutex_);
        // The condition is checked before and after waiting, which covers an earlier open() and
        // spurious wakes. False means that the time ran out.
        return cv_.wait_for(lock, kPatience, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

TEST(WorkQueue, SerialQueueRunsOneTaskAtATimeInOrder)
{
    WorkQueue queue("test-serial");
    std::vector<int> order;
    std::atomic<int> inside {0};
    std::atomic<int> overlap {0};
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(queue.async([&, i] {
            // fetch_add returns the count before the addition: 0 when the task is alone, more when
            // another is still inside.
            if (inside.fetch_add(1) != 0)
                ++overlap;
            // A plain vector without a lock, which relies on the very property under test: one
            // task at a time.
            order.push_back(i);
            inside.fetch_sub(1);
        }));
    }
    queue.sync([] {});
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_EQ(overlap.load(), 0);
}

TEST(WorkQueue, ConcurrentQueueRunsTasksSideBySide)
{
    WorkQueue queue("test-concurrent", WorkQueue::Kind::concurrent, 4);
    std::mutex mutex;
    std::condition_variable cv;
    int arrived = 0;
    std::atomic<int> allMet {0};
    TaskGroup group;
    for (int i = 0; i < 4; ++i) {
        queue.async(group, [&] {
            // The wait gives up the mutex, so the other tasks can arrive. With three running at
            // once, `arrived` would stop at 3 and the waits would run out.
            std::unique_lock lock(mutex);
            ++arrived;
            cv.notify_all();
            // Only possible when all four run at once.
            if (cv.wait_for(lock, kPatience, [&] { return arrived == 4; }))
                ++allMet;
        });
    }
    // Twice the patience, because the tasks themselves may wait for one; a failed meeting then
    // shows in `allMet` and not as an unfinished group.
    EXPECT_TRUE(group.wait(2 * kPatience));
    EXPECT_EQ(allMet.load(), 4);
}

TEST(WorkQueue, SyncWaitsForEarlierTasksAndRunsOnTheCaller)
{
    WorkQueue queue("test-sync");
    Gate gate;
    std::atomic<bool> earlierDone {false};
    // Holds the serial queue until the gate opens after about 50 ms, so the sync below really has
    // something to wait for.
    queue.async([&] {
        gate.pass();
        earlierDone = true;
    });
    std::thread opener([&] {
        std::this_thread::sleep_for(50ms);
        gate.open();
    });
    std::thread::id ranOn;
    bool sawCurrent = false;
    bool sawEarlier = false;
    queue.sync([&] {
        ranOn = std::this_thread::get_id();
        sawCurrent = queue.isCurrent();
        sawEarlier = earlierDone;
    });
    opener.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(sawCurrent);
    EXPECT_TRUE(sawEarlier);
    // The same thread was current inside sync(); the state must end with the call.
    EXPECT_FALSE(queue.isCurrent());
}

TEST(WorkQueue, SyncFromTheQueuesOwnTaskDoesNotDeadlock)
{
    WorkQueue queue("test-reentrant");
    std::promise<bool> done;
    queue.async([&] {
        bool inner = false;
        // The calling task occupies the serial queue. If sync waited its turn behind that task,
        // neither could finish, so it has to run in place.
        queue.sync([&] { inner = true; });
        done.set_value(inner);
    });
    auto future = done.get_future();
    ASSERT_EQ(future.wait_for(kPatience), std::future_status::ready);
    EXPECT_TRUE(future.get());
}

TEST(WorkQueue, AfterRunsOnTheQueueOnceTheDelayPassedUnlessCancelled)
{
    WorkQueue queue("test-after");
    std::promise<Clock::duration> fired;
    std::atomic<bool> cancelledRan {false};
    const auto start = Clock::now();
    // Due before the 80 ms task, so its time is over when that one fires, and it would have run by
    // then if the cancel had failed.
    Timer cancelled = queue.after(50ms, [&] { cancelledRan = true; });
    queue.after(80ms, [&] {
        EXPECT_TRUE(queue.isCurrent());
        fired.set_value(Clock::now() - start);
    });
    cancelled.cancel();
    auto future = fired.get_future();
    ASSERT_EQ(future.wait_for(kPatience), std::future_status::ready);
    EXPECT_GE(future.get(), 80ms);
    queue.sync([] {});
    EXPECT_FALSE(cancelledRan.load());
}

TEST(WorkQueue, DestroyingTheQueueRunsWhatWasQueued)
{
    std::atomic<int> ran {0};
    {
        // The scope ends with most of the 50 tasks, at 1 ms each, still waiting; the counter lives
        // outside it to be read afterwards.
        WorkQueue queue("test-drain");
        for (int i = 0; i < 50; ++i)
            queue.async([&] {
                std::this_thread::sleep_for(1ms);
                ++ran;
            });
    }
    EXPECT_EQ(ran.load(), 50);
}

// A queue destroyed at exit used to return while its last worker was still
// ending, which raced with the rest of the process's teardown (the leak
// checker's thread scan crashed on it). The worker's thread-exit work here
// holds on until the destruction returns or half a second has passed.
TEST(WorkQueue, DestroyingTheQueueReturnsOnceItsWorkersHaveEnded)
{
    struct Ending {
        std::mutex mutex;
        std::condition_variable cv;
        bool destroyed = false; // the queue's destruction returned
        bool ended = false;     // the worker's thread-exit work ran
    };
    struct AtThreadExit {
        std::shared_ptr<Ending> ending;
        ~AtThreadExit()
        {
            // Null if the thread-local was created but not yet given its state; there is nothing
            // to signal then.
            if (ending == nullptr)
                return;
            std::unique_lock lock(ending->mutex);
            // Waiting releases the mutex, so the test can look at `ended` meanwhile. If the
            // destruction does wait for the worker, `destroyed` stays false, the 500 ms run out,
            // and `ended` is set before reset() returns.
            ending->cv.wait_for(lock, 500ms, [&] { return ending->destroyed; });
            ending->ended = true;
        }
    };
    auto ending = std::make_shared<Ending>();
    auto queue = std::make_unique<WorkQueue>("test-ending");
    std::promise<void> ran;
    ASSERT_TRUE(queue->async([&ran, ending] {
        // Created on the worker when the task runs, and destroyed when that thread ends, which
        // puts the destructor's work after the task.
        thread_local AtThreadExit atExit;
        atExit.ending = ending;
        ran.set_value();
    }));
    ASSERT_EQ(ran.get_future().wait_for(kPatience), std::future_status::ready);
    queue.reset();
    std::lock_guard lock(ending->mutex);
    EXPECT_TRUE(ending->ended) << "the destruction returned while its worker was still ending";
    // Lets a worker that is still waiting go at once; it holds its own share of the state, so it
    // may outlast this test.
    ending->destroyed = true;
    ending->cv.notify_all();
}

TEST(WorkQueue, ATaskMayDestroyItsOwnQueue)
{
    auto queue = std::make_unique<WorkQueue>("test-self-destroy");
    // The task empties `queue` on a worker's thread, so the call goes through a plain pointer
    // instead of reading `queue` at the same time.
    WorkQueue* raw = queue.get();
    std::promise<void> destroyed;
    raw->async([&] {
        queue.reset(); // must not wait for itself
        destroyed.set_value();
    });
    EXPECT_EQ(destroyed.get_future().wait_for(kPatience), std::future_status::ready);
}

TEST(WorkQueue, GlobalQueueRunsWork)
{
    std::promise<void> done;
    WorkQueue::global().async([&] { done.set_value(); });
    EXPECT_EQ(done.get_future().wait_for(kPatience), std::future_status::ready);
}

TEST(TaskGroup, WaitTimesOutWhileWorkIsOpenAndSucceedsAfterwards)
{
    WorkQueue queue("test-group", WorkQueue::Kind::concurrent);
    TaskGroup group;
    Gate gate;
    queue.async(group, [&] { gate.pass(); });
    // Two items are open now, the queued task and this one. Opening the gate ends the first, and
    // leave() the second.
    group.enter();
    const auto start = Clock::now();
    EXPECT_FALSE(group.wait(60ms));
    EXPECT_GE(Clock::now() - start, 60ms);
    gate.open();
    EXPECT_FALSE(group.wait(60ms)); // the manual enter is still open
    EXPECT_TRUE(group.leave());
    EXPECT_TRUE(group.wait(kPatience));
    EXPECT_FALSE(group.leave()); // nothing left to leave
    EXPECT_TRUE(group.wait(0ms));
}

TEST(TaskGroup, NotifyRunsOnTheChosenLoopOrQueueOnceAllHaveLeft)
{
    LoopThread loopThread;
    WorkQueue target("test-notify-target");
    TaskGroup group;
    // Entered twice, so that the first leave() must not set off the notifications.
    group.enter();
    group.enter();

    std::promise<bool> onLoop;
    std::promise<bool> onQueue;
    std::atomic<bool> allLeft {false};
    group.notify(loopThread.loop(), [&] { onLoop.set_value(allLeft && loopThread.loop().isCurrent()); });
    group.notify(target, [&] { onQueue.set_value(allLeft && target.isCurrent()); });

    group.leave();
    // Gives a notification sent too early time to run while `allLeft` is still false, which would
    // make its promise deliver false.
    std::this_thread::sleep_for(50ms);
    allLeft = true;
    group.leave();

    auto loopFuture = onLoop.get_future();
    auto queueFuture = onQueue.get_future();
    ASSERT_EQ(loopFuture.wait_for(kPatience), std::future_status::ready);
    ASSERT_EQ(queueFuture.wait_for(kPatience), std::future_status::ready);
    EXPECT_TRUE(loopFuture.get());
    EXPECT_TRUE(queueFuture.get());

    // With nothing open, notify queues its task straight away.
    std::promise<void> immediate;
    group.notify(target, [&] { immediate.set_value(); });
    EXPECT_EQ(immediate.get_future().wait_for(kPatience), std::future_status::ready);
}

} // namespace
} // namespace platform
