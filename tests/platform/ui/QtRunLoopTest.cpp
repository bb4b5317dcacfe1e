/*
 * Checks that the program's main RunLoop and Qt's event loop serve each other while a
 * QtMainRunLoop exists. Some tests spin Qt's loop and expect posts and timers of the RunLoop to
 * run; others wait in runOnce() and expect Qt's events to arrive. Each test makes its own bridge
 * on the main thread, and the last one checks that the RunLoop works again without it. Waits are
 * bounded, so a lost wake-up shows as a failed check.
 */
#include "platform/ui/QtRunLoop.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;
using platform::RunLoop;

namespace {

class QtRunLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static and not locals of this function.
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        // The first RunLoop::main() call names the main thread: make it here.
        (void)RunLoop::main();
        app_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite()
    {
        delete app_;
        app_ = nullptr;
    }
    static QApplication* app_;
};
QApplication* QtRunLoopTest::app_ = nullptr;

// Runs Qt's own loop until `done` or the bound passes.
bool spinQtUntil(const std::atomic<bool>& done, std::chrono::milliseconds bound)
{
    QEventLoop loop;
    QTimer poll;
    // `done` may be set by code that knows nothing of this loop, so it is looked at on every tick
    // of the 5 ms timer.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done)
            loop.quit();
    });
    poll.start(5);
    // With `loop` as the receiver, the shot is dropped if the loop is gone before the bound
    // passes.
    QTimer::singleShot(int(bound.count()), &loop, &QEventLoop::quit);
    loop.exec();
    // Read again after the loop ends: false means the bound passed first.
    return done;
}

} // namespace

TEST_F(QtRunLoopTest, PostsFromAnotherThreadRunOnTheMainThreadWhileQtsLoopRuns)
{
    platform::ui::QtMainRunLoop bridge;
    ASSERT_TRUE(bridge.isInstalled());
    std::atomic<bool> ranOnMain {false};
    std::atomic<bool> done {false};
    std::thread poster([&] {
        // A notification observed on a worker hops to the main queue, as panes do.
        platform::NotificationCenter centre;
        centre.addObserver("UpdateUINotif", nullptr, [&](const platform::Notification&) {
            // The block runs after the worker and its `centre` are gone, so it may touch only what
            // the test itself holds. `done` is set last, so `ranOnMain` is final once the spin
            // ends.
            RunLoop::main().post([&] {
                ranOnMain = RunLoop::isMainThread();
                done = true;
            });
        });
        centre.post("UpdateUINotif");
    });
    // The main thread is blocked here, so the block can run only once Qt's loop spins below.
    poster.join();
    EXPECT_TRUE(spinQtUntil(done, 5s));
    EXPECT_TRUE(ranOnMain);
}

TEST_F(QtRunLoopTest, WaitingOnTheRunLoopKeepsQtEventsFlowing)
{
    platform::ui::QtMainRunLoop bridge;
    bool qtTimerRan = false;
    QTimer::singleShot(10, [&] { qtTimerRan = true; });
    const auto start = std::chrono::steady_clock::now();
    // Nothing but runOnce() runs here, so the Qt timer can fire only if that wait handles Qt's
    // events.
    while (!qtTimerRan && std::chrono::steady_clock::now() - start < 5s)
        RunLoop::main().runOnce(1s, false);
    EXPECT_TRUE(qtTimerRan);
}

TEST_F(QtRunLoopTest, WaitWithNothingToDoEndsAtItsTimeout)
{
    platform::ui::QtMainRunLoop bridge;
    // Let anything queued by earlier tests drain first.
    while (RunLoop::main().runOnce(0ns) == RunLoop::RunResult::handledSource) {
    }
    const auto start = std::chrono::steady_clock::now();
    // Any value but timedOut will do: it gets the loop below to run at least once.
    RunLoop::RunResult last = RunLoop::RunResult::handledSource;
    for (int i = 0; i < 100 && last != RunLoop::RunResult::timedOut; ++i)
        last = RunLoop::main().runOnce(50ms);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(last, RunLoop::RunResult::timedOut);
    EXPECT_LT(took, 3s);
}

TEST_F(QtRunLoopTest, RunLoopSourcesRunInsideAQtHandlerThatWaits)
{
    platform::ui::QtMainRunLoop bridge;
    std::atomic<bool> posted {false};
    std::atomic<bool> done {false};
    QTimer::singleShot(0, [&] {
        // A synchronous module call from a button handler: waits on the run loop
        // for a worker's answer, posted to the main queue.
        std::thread worker([&] { RunLoop::main().post([&] { posted = true; }); });
        const auto start = std::chrono::steady_clock::now();
        while (!posted && std::chrono::steady_clock::now() - start < 5s)
            RunLoop::main().runOnce(100ms, false);
        worker.join();
        done = true;
    });
    // The bound is longer than the handler's own 5 s wait. If the answer never comes, the handler
    // still ends first, and the failure shows in `posted` alone.
    EXPECT_TRUE(spinQtUntil(done, 10s));
    EXPECT_TRUE(posted);
}

TEST_F(QtRunLoopTest, TimersOfTheRunLoopFireUnderQtsLoop)
{
    platform::ui::QtMainRunLoop bridge;
    std::atomic<bool> fired {false};
    auto timer = RunLoop::main().addTimer(20ms, [&] { fired = true; });
    EXPECT_TRUE(spinQtUntil(fired, 5s));
}

TEST_F(QtRunLoopTest, DestructionRestoresThePollBackend)
{
    {
        platform::ui::QtMainRunLoop bridge;
        EXPECT_TRUE(bridge.isInstalled());
    }
    bool ran = false;
    RunLoop::main().post([&] { ran = true; });
    // handledSource, not timedOut, shows that the post was served with no bridge alive.
    EXPECT_EQ(RunLoop::main().runOnce(1s), RunLoop::RunResult::handledSource);
    EXPECT_TRUE(ran);
}
