/*
 * Checks a thread's run loop: posted functions, timers, descriptor watches, stop requests, the
 * replaceable backend, and the descriptor through which a foreign event loop can drive it. Many
 * tests turn the calling thread's own loop with runOnce or spinUntil, so callbacks run on the
 * test's thread and may write plain locals. Those tests share one loop when run in the same
 * process, so a source left behind would disturb the next one. Tests that swap the backend or need
 * an idle loop to start from use a fresh thread, and LoopThread serves where a loop has to run at
 * the same time as the test.
 */
#include "platform/runloop/RunLoop.h"
#include "platform/runloop/RunLoopBackend.h"

#include "LoopThread.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace platform {
namespace {

using test::kPatience;
using test::LoopThread;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;


// Runs `loop` (the calling thread's) until `done` or kPatience passed.
template <class Pred>
bool spinUntil(RunLoop& loop, Pred done)
{
    const auto limit = Clock::now() + kPatience;
    // The condition is checked before the time limit, so one that already holds succeeds without
    // turning the loop.
    while (!done()) {
        if (Clock::now() > limit)
            return false;
        // The 100 ms cap makes the condition and the limit get checked again even when no source
        // wakes the loop.
        loop.runOnce(100ms);
    }
    return true;
}

// A pipe closed at the end of the test.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe()
    {
        closeWrite();
        ::close(fds[0]);
    }
    // May be called repeatedly: a test closes the end early to cause a hang-up, and the destructor
    // calls this again.
    void closeWrite()
    {
        if (fds[1] >= 0)
            ::close(fds[1]);
        // Without this mark the destructor would close the same number twice, and by then it may
        // belong to another descriptor.
        fds[1] = -1;
    }
    int readEnd() const { return fds[0]; }
    int writeEnd() const { return fds[1]; }
    int fds[2] {-1, -1};
};

TEST(RunLoop, EachThreadHasItsOwnLoopAndTheMainThreadHasTheMainLoop)
{
    ASSERT_TRUE(RunLoop::isMainThread());
    EXPECT_EQ(&RunLoop::current(), &RunLoop::main());
    EXPECT_EQ(&RunLoop::current(), &RunLoop::current());

    RunLoop* mainSeenThere = nullptr;
    RunLoop* currentThere = nullptr;
    // Starts as the wrong answer, so the check fails if the thread does not store its own.
    bool mainThreadThere = true;
    std::thread([&] {
        mainSeenThere = &RunLoop::main();
        currentThere = &RunLoop::current();
        mainThreadThere = RunLoop::isMainThread();
    }).join();
    EXPECT_EQ(mainSeenThere, &RunLoop::main());
    // The other thread has ended by now, so its loop pointer is compared but not dereferenced.
    EXPECT_NE(currentThere, &RunLoop::main());
    EXPECT_FALSE(mainThreadThere);
    EXPECT_TRUE(RunLoop::main().isCurrent());
}

TEST(RunLoop, PostsFromManyThreadsKeepEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    RunLoop& loop = RunLoop::current();
    // Needs no lock although four threads post: the posted functions, which do the writing, all
    // run on this thread.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&loop, &seen, t] {
            for (int i = 0; i < kPosts; ++i)
                ASSERT_TRUE(loop.post([&seen, t, i] { seen[t].push_back(i); }));
        });
    }
    // The posters finish before the loop is turned, so all 4 * 500 = 2000 functions are accepted
    // and kept while nobody runs it.
    for (auto& p : posters)
        p.join();
    std::size_t total = 0;
    EXPECT_TRUE(spinUntil(loop, [&] {
        total = 0;
        for (auto& s : seen)
            total += s.size();
        return total == kThreads * kPosts;
    }));
    // Functions of different threads may interleave in whatever way; what counts is that each
    // thread's own numbers come out as 0, 1, 2 and so on.
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(RunLoop, PostsOfOneThreadRunFirstInFirstOutAndEachRunOnceHandlesOne)
{
    RunLoop& loop = RunLoop::current();
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        loop.post([&order, i] { order.push_back(i); });
    // One call handles one source, even with five waiting: 0 has run and 1 to 4 are still queued.
    EXPECT_EQ(loop.runOnce(1s), RunLoop::RunResult::handledSource);
    EXPECT_EQ(order, std::vector<int>({0}));
    ASSERT_TRUE(spinUntil(loop, [&] { return order.size() == 5; }));
    EXPECT_EQ(order, std::vector<int>({0, 1, 2, 3, 4}));
}

TEST(RunLoop, RunOnceTimesOutAfterItsLimitAndWakesEarlyForAPost)
{
    RunLoop& loop = RunLoop::current();
    auto start = Clock::now();
    EXPECT_EQ(loop.runOnce(80ms), RunLoop::RunResult::timedOut);
    auto took = Clock::now() - start;
    EXPECT_GE(took, 80ms);
    // The upper bound is loose on purpose, as a loaded machine may wake the thread late; the lower
    // bound above is exact.
    EXPECT_LT(took, kPatience);

    bool ran = false;
    std::thread poster([&] {
        std::this_thread::sleep_for(50ms);
        loop.post([&] { ran = true; });
    });
    start = Clock::now();
    // The post comes after about 50 ms. Returning within kPatience (10 s) shows that the post
    // ended the wait and not the 60 s limit.
    EXPECT_EQ(loop.runOnce(60s), RunLoop::RunResult::handledSource);
    EXPECT_LT(Clock::now() - start, kPatience);
    EXPECT_TRUE(ran);
    poster.join();
}

TEST(RunLoop, RunningAnotherThreadsLoopIsRefused)
{
    LoopThread other;
    // The other thread is inside run() on this loop; the call from here is turned down with a
    // result of its own.
    EXPECT_EQ(other.loop().runOnce(10ms), RunLoop::RunResult::wrongThread);
    EXPECT_FALSE(other.loop().setBackend(nullptr));
}

TEST(RunLoop, TimersFireInDeadlineOrderAndCancelledOnesNever)
{
    RunLoop& loop = RunLoop::current();
    std::vector<int> fired;
    const auto start = Clock::now();
    Clock::duration firstAt {};
    // Added first but due last, so the expected order {1, 2} can come from the deadlines alone and
    // not from the order of adding.
    loop.addTimer(120ms, [&] { fired.push_back(2); });
    loop.postAfter(40ms, [&] {
        firstAt = Clock::now() - start;
        fired.push_back(1);
    });
    Timer cancelled = loop.addTimer(60ms, [&] { fired.push_back(99); });
    EXPECT_TRUE(cancelled.isActive());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isActive());

    ASSERT_TRUE(spinUntil(loop, [&] { return fired.size() >= 2; }));
    EXPECT_EQ(fired, std::vector<int>({1, 2}));
    EXPECT_GE(firstAt, 40ms);
    // The cancelled timer's 60 ms are long over here, so if it were still alive this extra turn
    // would record its 99.
    loop.runOnce(100ms);
    EXPECT_EQ(fired.size(), 2u);
}

TEST(RunLoop, OneShotTimerIsInactiveAfterFiring)
{
    RunLoop& loop = RunLoop::current();
    int count = 0;
    Timer t = loop.addTimer(1ms, [&] { ++count; });
    ASSERT_TRUE(spinUntil(loop, [&] { return count == 1; }));
    EXPECT_FALSE(t.isActive());
    // A further turn, long enough for a 1 ms timer to fire again if it had stayed armed.
    loop.runOnce(50ms);
    EXPECT_EQ(count, 1);
}

// A spent one-shot timer lets go of what its callback captured; that may
// cancel other sources of the same loop without deadlocking it.
TEST(RunLoop, SpentTimerReleasesItsCaptureOutsideTheLoopLock)
{
    RunLoop& loop = RunLoop::current();
    // One hour is far beyond the test's length: this timer exists to be active until the guard's
    // destructor cancels it.
    Timer other = loop.addTimer(1h, [] {});
    struct CancelOnDestroy {
        Timer target;
        ~CancelOnDestroy() { target.cancel(); }
    };
    auto guard = std::make_shared<CancelOnDestroy>();
    guard->target = other;
    std::atomic<bool> fired {false};
    // The guard is moved in, so the test keeps no reference. It is destroyed when the loop drops
    // the spent callback, and its destructor then calls cancel() back into the same loop.
    loop.addTimer(1ms, [guard = std::move(guard), &fired] { fired = true; });
    ASSERT_TRUE(other.isActive());
    ASSERT_TRUE(spinUntil(loop, [&] { return fired.load(); }));
    // spinUntil looks at `fired` after runOnce has returned, so the capture must have been
    // released within that turn.
    EXPECT_FALSE(other.isActive());
}

TEST(RunLoop, RepeatingTimerFiresUntilItCancelsItself)
{
    RunLoop& loop = RunLoop::current();
    int count = 0;
    // Declared first so that the callback can capture it. The callback cannot see it unassigned,
    // because it runs when this thread turns the loop, further down.
    Timer repeating;
    repeating = loop.addRepeatingTimer(5ms, [&] {
        if (++count == 3)
            repeating.cancel();
    });
    ASSERT_TRUE(spinUntil(loop, [&] { return count >= 3; }));
    // A 5 ms timer that survived its own cancel would be due again well within 100 ms and bring
    // the count to 4.
    loop.runOnce(100ms);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(repeating.isActive());
}

TEST(RunLoop, TimerCancelledFromAnotherThreadDoesNotFire)
{
    LoopThread other;
    std::atomic<int> count {0};
    // The long delay leaves time to cancel before the timer is due, even on a slow machine; the
    // 500 ms sleep then passes the deadline.
    Timer t = other.loop().addTimer(300ms, [&] { ++count; });
    t.cancel();
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(count.load(), 0);
}

TEST(RunLoop, TimerAddedFromAnotherThreadRunsOnTheLoopsThread)
{
    LoopThread other;
    std::promise<std::thread::id> where;
    // Added from here while the other thread sits in its wait, so the new timer has to wake or
    // re-aim that wait to fire in time.
    other.loop().addTimer(10ms, [&] { where.set_value(std::this_thread::get_id()); });
    auto future = where.get_future();
    ASSERT_EQ(future.wait_for(kPatience), std::future_status::ready);
    EXPECT_NE(future.get(), std::this_thread::get_id());
}

TEST(RunLoop, RunEndsOnStopFromAnotherThreadAndAfterAnEarlierStop)
{
    RunLoop& loop = RunLoop::current();
    std::thread stopper([&] {
        std::this_thread::sleep_for(50ms);
        loop.stop();
    });
    EXPECT_EQ(loop.run(), RunLoop::RunResult::stopped);
    stopper.join();

    // A stop that comes before run() is remembered. If it were dropped, this run would have
    // nothing to end it.
    loop.stop();
    EXPECT_EQ(loop.run(), RunLoop::RunResult::stopped);
    // The stop was used up: a plain runOnce now times out.
    EXPECT_EQ(loop.runOnce(10ms), RunLoop::RunResult::timedOut);
}

TEST(RunLoop, PostToTheLoopOfAnEndedThreadFails)
{
    std::shared_ptr<RunLoop> orphan;
    // The shared pointer keeps the loop object alive after its thread has ended, so the calls
    // below are valid and report failure: false, and a timer that is not active.
    std::thread([&] { orphan = RunLoop::current().shared(); }).join();
    EXPECT_FALSE(orphan->post([] {}));
    EXPECT_FALSE(orphan->addTimer(1ms, [] {}).isActive());
}

TEST(RunLoop, WatchedDescriptorReportsReadabilityAndHangUp)
{
    RunLoop& loop = RunLoop::current();
    Pipe pipe;
    std::string received;
    FdEvents last = 0;
    // The callback cancels through `watch`, which is assigned by the time the loop is turned.
    FdWatch watch = loop.watchFd(pipe.readEnd(), kFdReadable, [&](FdEvents ready) {
        last = ready;
        char buf[16];
        ssize_t n = ::read(pipe.readEnd(), buf, sizeof buf);
        if (n > 0)
            received.append(buf, static_cast<std::size_t>(n));
        else
            watch.cancel();
    });
    // Nothing is in the pipe yet and its write end is open, so the watch must stay quiet.
    EXPECT_EQ(loop.runOnce(30ms), RunLoop::RunResult::timedOut);

    std::thread writer([&] {
        std::this_thread::sleep_for(20ms);
        ASSERT_EQ(::write(pipe.writeEnd(), "abc", 3), 3);
    });
    ASSERT_TRUE(spinUntil(loop, [&] { return received == "abc"; }));
    writer.join();
    EXPECT_EQ(last, kFdReadable);

    // Closing the one write end makes the read return 0, and the callback then cancels; a hung-up
    // pipe would otherwise stay ready and call it again and again.
    pipe.closeWrite();
    ASSERT_TRUE(spinUntil(loop, [&] { return !watch.isActive(); }));
    // Tests the bit instead of the whole value, as readability may be reported together with the
    // hang-up.
    EXPECT_TRUE(last & kFdError);
}

TEST(RunLoop, WatchedSocketReportsWritability)
{
    RunLoop& loop = RunLoop::current();
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    FdEvents seen = 0;
    // A new socket pair has room in its send buffer, so it is writable at once, and stays so; the
    // callback cancels to be called a single time.
    FdWatch watch = loop.watchFd(sv[0], kFdWritable, [&](FdEvents ready) {
        seen = ready;
        watch.cancel();
    });
    ASSERT_TRUE(spinUntil(loop, [&] { return seen != 0; }));
    EXPECT_EQ(seen, kFdWritable);
    ::close(sv[0]);
    ::close(sv[1]);
}

TEST(RunLoop, NestedRunHandlesOtherSourcesButDoesNotReenterTheRunningWatch)
{
    RunLoop& loop = RunLoop::current();
    Pipe pipe;
    // Written before the watch exists, so the descriptor is ready from the first turn.
    ASSERT_EQ(::write(pipe.writeEnd(), "x", 1), 1);
    int entered = 0;
    bool nestedPostRan = false;
    FdWatch watch = loop.watchFd(pipe.readEnd(), kFdReadable, [&](FdEvents) {
        ++entered;
        // The pipe stays readable while we wait here, as a driver's wait would.
        loop.post([&] { nestedPostRan = true; });
        const auto limit = Clock::now() + kPatience;
        // Turns the same loop from inside the watch's callback until the post has run. The byte is
        // still unread, so a loop that called the running watch again would raise `entered` to 2.
        while (!nestedPostRan && Clock::now() < limit)
            loop.runOnce(1ms, false);
        char c;
        EXPECT_EQ(::read(pipe.readEnd(), &c, 1), 1);
        watch.cancel();
    });
    ASSERT_TRUE(spinUntil(loop, [&] { return !watch.isActive(); }));
    EXPECT_TRUE(nestedPostRan);
    EXPECT_EQ(entered, 1);
}

TEST(RunLoop, SourcesDoNotStarveEachOther)
{
    RunLoop& loop = RunLoop::current();
    bool timerFired = false;
    int posts = 0;
    // Posts itself again until the timer has fired, so a post is waiting at every turn. A loop
    // that preferred posts to timers would spin here until the limit.
    std::function<void()> again = [&] {
        ++posts;
        if (!timerFired)
            loop.post(again);
    };
    loop.post(again);
    loop.addTimer(20ms, [&] { timerFired = true; });
    EXPECT_TRUE(spinUntil(loop, [&] { return timerFired; }));
    // One more `again` may still be queued after the timer fired. It refers to locals of this
    // test, so it has to run before they go.
    loop.runOnce(10ms);
    EXPECT_GT(posts, 1);
}

// Records what the loop asks of its backend and defers to poll.
class RecordingBackend : public RunLoopBackend {
public:
    bool wait(int loopFd, std::optional<std::chrono::nanoseconds> timeout, bool allowUserInput) override
    {
        ++calls;
        lastAllowUserInput = allowUserInput;
        // The flag is cleared before the event runs, because the event may turn the loop and so
        // enter wait() again; left set, it would recurse.
        if (pendingOwnEvent) {
            pendingOwnEvent = false;
            if (ownEvent)
                ownEvent();
            // Reports an event of the backend's own without looking at the loop's descriptor;
            // runOnce then returns handledSource.
            return true;
        }
        return poll.wait(loopFd, timeout, allowUserInput);
    }
    PollBackend poll;
    int calls = 0;
    bool lastAllowUserInput = true;
    bool pendingOwnEvent = false;
    std::function<void()> ownEvent;
};

TEST(RunLoop, InstalledBackendCarriesTheWaitAndItsOwnEvents)
{
    // A thread of its own, so that the calling thread's loop keeps its backend.
    std::thread([] {
        RunLoop& loop = RunLoop::current();
        auto owned = std::make_unique<RecordingBackend>();
        // The loop takes ownership below. This pointer stays good until the backend is replaced at
        // the end of the thread, and is not used after that.
        RecordingBackend* backend = owned.get();
        ASSERT_TRUE(loop.setBackend(std::move(owned)));

        EXPECT_EQ(loop.runOnce(20ms, false), RunLoop::RunResult::timedOut);
        EXPECT_GE(backend->calls, 1);
        EXPECT_FALSE(backend->lastAllowUserInput);

        // The backend's own event runs the loop again from inside its wait,
        // as a click handler that waits for the camera would.
        bool nestedPostRan = false;
        bool swapRefused = false;
        backend->ownEvent = [&] {
            // The backend's wait() is on the stack at this moment, so replacing the backend would
            // destroy an object that is still running; the loop has to refuse.
            swapRefused = !loop.setBackend(nullptr);
            loop.post([&] { nestedPostRan = true; });
            EXPECT_EQ(loop.runOnce(5s, false), RunLoop::RunResult::handledSource);
        };
        backend->pendingOwnEvent = true;
        EXPECT_EQ(loop.runOnce(5s, true), RunLoop::RunResult::handledSource);
        EXPECT_TRUE(nestedPostRan);
        EXPECT_TRUE(swapRefused);
        // The outer call passed true and the nested one false. False as the last value shows that
        // the nested run also went through this backend, with its own setting.
        EXPECT_FALSE(backend->lastAllowUserInput);

        // A post from elsewhere wakes the backend's wait through the loop's descriptor.
        std::thread poster([&] {
            std::this_thread::sleep_for(30ms);
            loop.post([] {});
        });
        const auto start = Clock::now();
        EXPECT_EQ(loop.runOnce(60s), RunLoop::RunResult::handledSource);
        EXPECT_LT(Clock::now() - start, kPatience);
        poster.join();

        EXPECT_TRUE(loop.setBackend(nullptr));
    }).join();
}

bool readable(int fd)
{
    pollfd p {fd, POLLIN, 0};
    // A zero timeout makes this a look that neither waits nor consumes, so it can be repeated
    // between steps.
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

TEST(RunLoop, ReadyDescriptorShowsPendingWork)
{
    std::thread([] {
        RunLoop& loop = RunLoop::current();
        // Fetched once and used to the end: the same descriptor has to speak for posts, timers and
        // watches alike.
        const int fd = loop.readyFd();
        EXPECT_FALSE(readable(fd));

        // Joined at once, so the post is complete before the descriptor is looked at.
        std::thread([&] { loop.post([] {}); }).join();
        EXPECT_TRUE(readable(fd)) << "a post from another thread";
        EXPECT_EQ(loop.runOnce(0ns), RunLoop::RunResult::handledSource);
        // A limit of 0 handles what is ready without waiting. This second call finds nothing, and
        // the descriptor must then be quiet.
        EXPECT_EQ(loop.runOnce(0ns), RunLoop::RunResult::timedOut);
        EXPECT_FALSE(readable(fd));

        loop.addTimer(20ms, [] {});
        EXPECT_FALSE(readable(fd)) << "a timer not yet due";
        pollfd p {fd, POLLIN, 0};
        // Nobody turns the loop during this poll, so the descriptor has to become readable by
        // itself when the 20 ms are over.
        EXPECT_EQ(::poll(&p, 1, 10000), 1) << "a due timer";
        EXPECT_EQ(loop.runOnce(0ns), RunLoop::RunResult::handledSource);
        EXPECT_EQ(loop.runOnce(0ns), RunLoop::RunResult::timedOut);
        EXPECT_FALSE(readable(fd));

        Pipe pipe;
        // Reading the byte ends the readiness; if it stayed in the pipe, the loop's descriptor
        // would remain readable.
        FdWatch watch = loop.watchFd(pipe.readEnd(), kFdReadable, [&](FdEvents) {
            char c;
            EXPECT_EQ(::read(pipe.readEnd(), &c, 1), 1);
        });
        EXPECT_FALSE(readable(fd));
        ASSERT_EQ(::write(pipe.writeEnd(), "x", 1), 1);
        EXPECT_TRUE(readable(fd)) << "a ready descriptor";
        EXPECT_EQ(loop.runOnce(0ns), RunLoop::RunResult::handledSource);
        EXPECT_FALSE(readable(fd));
        watch.cancel();
    }).join();
}

// A toolkit's own event loop (here plain poll) keeps the run loop serviced
// through readyFd(), as a modal dialog's loop would.
TEST(RunLoop, ForeignEventLoopServicesTheRunLoopThroughItsReadyDescriptor)
{
    std::thread([] {
        RunLoop& loop = RunLoop::current();
        Pipe pipe;
        bool postRan = false;
        bool timerFired = false;
        bool watchFired = false;
        FdWatch watch = loop.watchFd(pipe.readEnd(), kFdReadable, [&](FdEvents) {
            char c;
            EXPECT_EQ(::read(pipe.readEnd(), &c, 1), 1);
            watchFired = true;
        });
        // Brings the three kinds of source at different times: the post at once, the timer after
        // about 30 ms, and the byte after about 60 ms.
        std::thread producer([&] {
            loop.post([&] { postRan = true; });
            loop.addTimer(30ms, [&] { timerFired = true; });
            std::this_thread::sleep_for(60ms);
            EXPECT_EQ(::write(pipe.writeEnd(), "x", 1), 1);
        });
        const auto limit = Clock::now() + kPatience;
        while (!(postRan && timerFired && watchFired) && Clock::now() < limit) {
            pollfd p {loop.readyFd(), POLLIN, 0};
            if (::poll(&p, 1, 100) == 1) {
                // One wake may stand for several sources while runOnce handles one, so the loop is
                // drained until a call handles nothing.
                while (loop.runOnce(0ns) == RunLoop::RunResult::handledSource) {
                }
            }
        }
        producer.join();
        EXPECT_TRUE(postRan);
        EXPECT_TRUE(timerFired);
        EXPECT_TRUE(watchFired);
        watch.cancel();
    }).join();
}

TEST(RunLoop, ReadAndWriteWatchesOnOneDescriptorGetTheirOwnEvents)
{
    RunLoop& loop = RunLoop::current();
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    int reads = 0;
    int writes = 0;
    // Both watches sit on the same end of the pair. It is writable from the start but not readable
    // until the peer writes, so `reads` has to be 0 after the first wait.
    FdWatch reader = loop.watchFd(sv[0], kFdReadable, [&](FdEvents ready) {
        EXPECT_EQ(ready, kFdReadable);
        char c;
        EXPECT_EQ(::read(sv[0], &c, 1), 1);
        ++reads;
    });
    FdWatch writer = loop.watchFd(sv[0], kFdWritable, [&](FdEvents ready) {
        EXPECT_EQ(ready, kFdWritable);
        ++writes;
        // The socket stays writable, so without this the writer would be called on turn after
        // turn.
        writer.cancel();
    });
    ASSERT_TRUE(spinUntil(loop, [&] { return writes == 1; }));
    EXPECT_EQ(reads, 0);
    ASSERT_EQ(::write(sv[1], "y", 1), 1);
    ASSERT_TRUE(spinUntil(loop, [&] { return reads == 1; }));
    EXPECT_EQ(writes, 1);
    reader.cancel();
    ::close(sv[0]);
    ::close(sv[1]);
}

// The timer descriptor is left aimed at a timer that went away; the wake it
// then gives is for nothing, and the next timer still fires at its own time,
// never before. Each case: the first timer's delay, whether it is cancelled,
// the second's delay (none: no second timer).
TEST(RunLoop, TimersFireAtTheirTimeAfterAnEarlierOneWentAway)
{
    struct Case {
        std::chrono::milliseconds first;
        bool cancelFirst;
        std::optional<std::chrono::milliseconds> second;
    };
    const Case cases[] = {
        {20ms, true, 80ms},  // cancelled before it was due
        {20ms, false, 80ms}, // fired
        {80ms, false, 20ms}, // a later add that is earlier aims at once
        {20ms, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first.count() << " ms, cancelled " << c.cancelFirst);
        // Each case gets a new thread and with it a new loop, so no timer state carries over from
        // the case before.
        std::thread([&] {
            RunLoop& loop = RunLoop::current();
            const auto start = Clock::now();
            bool firstFired = false;
            std::optional<Clock::duration> secondAt;
            Timer first = loop.addTimer(c.first, [&] { firstFired = true; });
            if (c.cancelFirst)
                first.cancel();
            if (c.second)
                loop.addTimer(*c.second, [&] { secondAt = Clock::now() - start; });
            // The turning goes on until 30 ms after the later deadline. For 20 ms and 80 ms that
            // is 110 ms; with no second timer, 20 + 30 = 50 ms.
            const auto last = std::max(c.first, c.second.value_or(0ms));
            while (Clock::now() - start < last + 30ms)
                loop.runOnce(5ms);
            EXPECT_EQ(firstFired, !c.cancelFirst);
            if (c.second) {
                ASSERT_TRUE(secondAt);
                // `start` is taken before either timer is added, so a timer that keeps its delay
                // cannot show less than it, and no slack is needed.
                EXPECT_GE(*secondAt, *c.second);
            }
            // Nothing is due any more: the loop's descriptor is quiet after one look.
            loop.runOnce(0ns);
            EXPECT_FALSE(readable(loop.readyFd()));
        }).join();
    }
}

// A nested run while a watch runs sleeps, though the watch's descriptor stays ready.
TEST(RunLoop, NestedRunSleepsWhileTheRunningWatchsDescriptorStaysReady)
{
    RunLoop& loop = RunLoop::current();
    Pipe pipe;
    ASSERT_EQ(::write(pipe.writeEnd(), "x", 1), 1);
    // Measures processor time of this thread, not elapsed time: sleeping adds next to nothing,
    // spinning adds all of it.
    const auto threadCpu = [] {
        timespec t {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    std::optional<std::chrono::nanoseconds> spent;
    FdWatch watch = loop.watchFd(pipe.readEnd(), kFdReadable, [&](FdEvents) {
        const auto before = threadCpu();
        const auto start = Clock::now();
        // The byte stays unread for the whole 100 ms, so the watch's descriptor is ready
        // throughout the nested turns.
        while (Clock::now() - start < 100ms)
            loop.runOnce(20ms, false);
        spent = threadCpu() - before;
        char c;
        EXPECT_EQ(::read(pipe.readEnd(), &c, 1), 1);
        watch.cancel();
    });
    ASSERT_TRUE(spinUntil(loop, [&] { return spent.has_value(); }));
    // A nested run that kept waking would burn close to the full 100 ms; one that sleeps in 20 ms
    // steps stays far below 30 ms.
    EXPECT_LT(*spent, 30ms) << "the nested run kept waking for the running watch";
}

// A watch waits for what it is changed to, in place.
TEST(RunLoop, WatchChangedInPlaceReportsItsNewEvents)
{
    RunLoop& loop = RunLoop::current();
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    std::vector<FdEvents> seen;
    // Records without reading, so a ready state lasts and can be reported more than once; the
    // checks therefore look at the last entry and not at the count.
    FdWatch watch = loop.watchFd(sv[0], kFdReadable, [&](FdEvents ready) { seen.push_back(ready); });
    loop.runOnce(20ms);
    EXPECT_TRUE(seen.empty()) << "writable is not reported to a watch for readable";
    ASSERT_TRUE(watch.setEvents(kFdReadable | kFdWritable));
    ASSERT_TRUE(spinUntil(loop, [&] { return !seen.empty(); }));
    // The peer has sent nothing yet, so of the two events now asked for just the writable one can
    // be reported.
    EXPECT_EQ(seen.back(), kFdWritable);
    ASSERT_TRUE(watch.setEvents(kFdReadable));
    // Cleared after the change back, so that an entry recorded from here on was reported under the
    // narrower setting.
    seen.clear();
    loop.runOnce(20ms);
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(::write(sv[1], "x", 1), 1);
    ASSERT_TRUE(spinUntil(loop, [&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), kFdReadable);

    Timer timer = loop.addTimer(1h, [] {});
    // Events belong to descriptor watches: a timer refuses them even while active, and so does a
    // watch once cancelled.
    EXPECT_FALSE(timer.setEvents(kFdReadable));
    timer.cancel();
    watch.cancel();
    EXPECT_FALSE(watch.setEvents(kFdReadable));
    ::close(sv[0]);
    ::close(sv[1]);
}

} // namespace
} // namespace platform
