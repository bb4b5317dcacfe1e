// The lifetime token: what its owner queued or observes stops with the owner.
#include "app/shared/PaneLife.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using solvane::panes::PaneLife;
using namespace std::chrono_literals;

namespace {

// Turns the main loop at least once, even for 0ms, and until the time has passed. The five short
// turns after that give work posted by the last of those turns a chance to run too.
void turnMainLoop(std::chrono::milliseconds atLeast = 0ms)
{
    const auto end = std::chrono::steady_clock::now() + atLeast;
    do
        platform::RunLoop::main().runOnce(10ms);
    while (std::chrono::steady_clock::now() < end);
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(1ms);
}

// Each way of queueing work, posted before the owner ends and run after it.
TEST(PaneLife, WorkQueuedBeforeTheEndDoesNothingAfterIt)
{
    struct Way {
        const char* name;
        void (*queue)(const PaneLife&, std::function<void()>);
    };
    const Way ways[] = {
        {"onMain", [](const PaneLife& l, std::function<void()> t) { l.onMain(std::move(t)); }},
        {"after", [](const PaneLife& l, std::function<void()> t) { l.after(1ms, std::move(t)); }},
        {"handOff from another thread",
            [](const PaneLife& l, std::function<void()> t) {
                // The hand-off is taken on this thread and only called on the other. The join
                // makes sure the work is handed over before the owner can end.
                std::thread([toMain = l.handOff(), t = std::move(t)]() mutable { toMain(std::move(t)); }).join();
            }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        int ranAlive = 0;
        {
            PaneLife life;
            way.queue(life, [&] { ++ranAlive; });
            turnMainLoop(20ms);
        }
        // Without this half, a way that never ran anything would pass the check for zero below.
        EXPECT_EQ(ranAlive, 1) << "work of a living owner was dropped";
        int ranLate = 0;
        {
            PaneLife life;
            // The owner ends before the loop has turned, so the work is still waiting. The 20ms
            // turned afterwards is well past the 1ms delay of "after".
            way.queue(life, [&] { ++ranLate; });
        }
        turnMainLoop(20ms);
        EXPECT_EQ(ranLate, 0) << "work ran after its owner ended";
    }
}

TEST(PaneLife, ObserversAndWatchersEndWithTheOwner)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    int seen = 0;
    // Declared outside the scope so that it can still be asked once the owner is gone.
    std::function<bool()> alive;
    {
        PaneLife life;
        alive = life.watch();
        life.observe("paneLifeTestNotif", [&](const platform::Notification&) { ++seen; });
        center.post("paneLifeTestNotif");
        EXPECT_EQ(seen, 1);
        EXPECT_TRUE(alive());
        life.stopObserving();
        center.post("paneLifeTestNotif");
        EXPECT_EQ(seen, 1) << "an observer outlived stopObserving";
        // Observes anew, because the first observer is already gone and the owner's end must have
        // one to remove.
        life.observe("paneLifeTestNotif", [&](const platform::Notification&) { ++seen; });
    }
    center.post("paneLifeTestNotif");
    EXPECT_EQ(seen, 1) << "an observer outlived its owner";
    EXPECT_FALSE(alive());
}

} // namespace
