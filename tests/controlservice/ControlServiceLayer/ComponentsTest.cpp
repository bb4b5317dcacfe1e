// The layer's building blocks on their own: registry, state machine, queues,
// gateway nodes, timers, the live-view header decoder and small helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <thread>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "CHVControlServiceUtility.h"
#include "CHVInputQueue.h"
#include "CHVOutputQueue.h"
#include "CHVPrefetchLiveviewThread.h"
#include "CHVStateMachine.h"
#include "CHVTROVInterface.h"
#include "CHVTimerUtility.h"
#include "CSLSettings.h"
#include "CSLog.h"
#include "CSLConstants.h"
#include "ComponentRegistry.h"
#include "CountDown.h"
#include "CHVShootingSession.h"

namespace {

using namespace csl;

// Walks one slot through its life and pins the result codes: 0 for success, 1 for an id that does
// not exist, a missing instance or one still referenced, and 2 for a creator that returned null.
TEST(ComponentRegistry, CreatesOnceAndDestroysOnlyUnreferencedComponents)
{
    IHVRefrenceObj* component = nullptr;
    EXPECT_EQ(AcquireComponent(21, &component), 1);
    EXPECT_EQ(ReleaseComponent(21), 1);
    // Looking a component up does not create it. That takes AcquireComponent().
    EXPECT_EQ(GetComponent(kCidInputQueue, &component), 1);
    EXPECT_EQ(ReleaseComponent(kCidInputQueue), 0) << "never created";
    // A class that cannot make its instance.
    setComponentCreator(kCidSharedMemoryAccess, [] { return static_cast<IHVRefrenceObj*>(nullptr); });
    EXPECT_EQ(AcquireComponent(kCidSharedMemoryAccess, &component), 2);

    ASSERT_EQ(AcquireComponent(kCidInputQueue, &component), 0);
    IHVRefrenceObj* again = nullptr;
    ASSERT_EQ(AcquireComponent(kCidInputQueue, &again), 0);
    EXPECT_EQ(component, again);
    component->AddRef();
    component->AddRef();
    // The two extra references keep the instance alive: the release is refused with 1 and the slot
    // stays filled. Once both are given back, the same call succeeds and empties the slot.
    EXPECT_EQ(ReleaseComponent(kCidInputQueue), 1);
    ASSERT_EQ(GetComponent(kCidInputQueue, &again), 0) << "still usable";
    component->Release();
    component->Release();
    EXPECT_EQ(ReleaseComponent(kCidInputQueue), 0);
    EXPECT_EQ(GetComponent(kCidInputQueue, &again), 1);

    // A creator installed for a slot fills it, and its destroyer is used.
    static int destroyed = 0;
    // The lambdas capture nothing, so the counter they change has to be static.
    setComponentCreator(
        kCidSharedMemoryAccess, [] { return static_cast<IHVRefrenceObj*>(new CHVInputQueue); },
        [](IHVRefrenceObj* made) {
            ++destroyed;
            delete made;
        });
    EXPECT_EQ(AcquireComponent(kCidSharedMemoryAccess, &component), 0);
    EXPECT_EQ(ReleaseComponent(kCidSharedMemoryAccess), 0);
    EXPECT_EQ(destroyed, 1);
    // A creator installed without a destroyer still yields a component that can be released.
    setComponentCreator(kCidSharedMemoryAccess, [] { return static_cast<IHVRefrenceObj*>(new CHVInputQueue); });
    EXPECT_EQ(AcquireComponent(kCidSharedMemoryAccess, &component), 0);
    EXPECT_EQ(ReleaseComponent(kCidSharedMemoryAccess), 0);
    // Installed creators outlive the test that set them, so the slot is cleared for the tests that
    // follow.
    setComponentCreator(kCidSharedMemoryAccess, nullptr);
}

// A call holding the service while the last holder lets it go on another
// thread (a free during a listing): the hold and the destruction never meet
// on one object, and every instance made is destroyed once.
TEST(ComponentRegistry, AHoldTakenWhileTheLastHolderLetsGoNeverMeetsAFreedComponent)
{
    static std::atomic<int> made {0};
    static std::atomic<int> destroyed {0};
    setComponentCreator(
        kCidSharedMemoryAccess,
        [] {
            ++made;
            return static_cast<IHVRefrenceObj*>(new CHVInputQueue);
        },
        [](IHVRefrenceObj* gone) {
            ++destroyed;
            delete gone;
        });
    std::atomic<bool> stop {false};
    std::atomic<int> held {0};
    std::thread caller([&] {
        while (!stop) {
            // The reference is empty whenever the slot has no instance at that moment, which is
            // normal between two owners. Only successful holds are counted.
            ComponentRef<CHVInputQueue> ref(kCidSharedMemoryAccess);
            held += ref ? 1 : 0;
        }
    });
    // Each round acquires the component and lets it go at the end of the scope. The many rounds
    // are there to make the two threads overlap at creation and at destruction.
    for (int i = 0; i < 20000; ++i) {
        OwnedComponent<CHVInputQueue> owner(kCidSharedMemoryAccess);
        ASSERT_TRUE(owner);
    }
    stop = true;
    caller.join();
    // Clears away an instance that the last overlap may have left in the slot. With an empty slot
    // the call returns 0 as well, so the test need not know which case it met. Without this the
    // two counts below could differ by one.
    EXPECT_EQ(ReleaseComponent(kCidSharedMemoryAccess), 0);
    EXPECT_GT(made.load(), 0);
    EXPECT_EQ(made.load(), destroyed.load());
    setComponentCreator(kCidSharedMemoryAccess, nullptr);
}

// Setting a state does not always store it as given. From Movie, Shooting becomes ShootingInMovie,
// and Connected from there leads back to Movie, since the movie goes on after the shot. A further
// Connected, set while in Movie, finally gives Connected.
TEST(StateMachine, AllowsCallsByStateAndFoldsMovieStates)
{
    CHVStateMachine* machine = acquireComponentAs<CHVStateMachine>(kCidStateMachine);
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->IsCallAllowed(kCallInitializeSDK));
    EXPECT_FALSE(machine->IsCallAllowed(kCallConnectDevice));
    machine->SetState(kStateMovie);
    machine->SetState(kStateShooting);
    EXPECT_EQ(machine->GetState(), kStateShootingInMovie);
    EXPECT_EQ(machine->GetPrevState(), kStateMovie);
    machine->SetState(kStateConnected);
    EXPECT_EQ(machine->GetState(), kStateMovie);
    EXPECT_TRUE(machine->IsCallAllowed(1007));
    EXPECT_TRUE(machine->IsCallAllowed(1009));
    // Runs Movie, ShootingInMovie, Movie, Connected: the first Connected ends the shot, the second
    // ends the movie.
    machine->SetState(kStateShooting);
    machine->SetState(kStateConnected);
    machine->SetState(kStateConnected);
    EXPECT_EQ(machine->GetState(), kStateConnected);
    machine->SetState(kStateUnused);
    for (int32_t call = 1001; call <= 1023; ++call) {
        EXPECT_FALSE(machine->IsCallAllowed(call)) << call;
    }
    machine->SetState(kStateCameraLost);
    // After the camera is lost only two calls still pass, among them the disconnect that lets a
    // client clean up. Every other number from 1001 to 1023 has to be refused.
    for (int32_t call = 1001; call <= 1023; ++call) {
        EXPECT_EQ(machine->IsCallAllowed(call), call == kCallDisconnectDevice || call == kCallIsDeviceFullSupport)
            << call;
    }
    // Releasing the machine also takes down the state holder it had brought up, so looking that
    // one up afterwards finds nothing.
    EXPECT_EQ(ReleaseComponent(kCidStateMachine), 0);
    IHVRefrenceObj* holder = nullptr;
    EXPECT_EQ(GetComponent(kCidStateInfo, &holder), 1) << "the holders went with the machine";
}

TEST(CountDown, ThreadsTakeEachUnitOnceAndNeverGoBelowZero)
{
    std::atomic<int32_t> holds{0};
    EXPECT_EQ(takeOneAboveZero(holds), 0) << "nothing to take";
    EXPECT_EQ(holds.load(), 0);

    // Eight threads race to give back 1,000 holds, 2,000 times each: exactly
    // 1,000 takes succeed and the count stops at 0.
    holds = 1000;
    std::atomic<int32_t> taken{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                // The result is positive for every unit taken, including the one that brings the
                // count to 0. Were it the count left afterwards, the last success would look like
                // a failure and the total would be 999.
                if (takeOneAboveZero(holds) > 0) {
                    ++taken;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(taken.load(), 1000);
    EXPECT_EQ(holds.load(), 0);

    CHVShootingSession session;
    session.setRemainingShootingCount(2);
    // Unlike takeOneAboveZero(), this returns the shots left after the take: 2 becomes 1, then 0.
    // Further calls also return 0, so the result does not tell the last shot from none at all.
    EXPECT_EQ(session.takeShot(), 1u);
    EXPECT_EQ(session.takeShot(), 0u);
    EXPECT_EQ(session.takeShot(), 0u);
    EXPECT_EQ(session.remainingShootingCount(), 0u);
}

TEST(InputQueue, KeepsOrderAndDropsInternalShootingSteps)
{
    CHVInputQueue queue;
    int32_t id = -1;
    CSCommandRecord record;
    // Gives the record a non-zero content, so that the pop from an empty queue is seen to clear it
    // as well as to set the id to 0.
    record.ulCapability = 5;
    queue.PopCommand(&id, &record);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(record.ulCapability, 0u);
    EXPECT_FALSE(queue.RemoveInternalShootingCommands());
    queue.PushCommand(kHVCSAPI_CSLayerInternalShooting, record);
    queue.PushCommand(kCallStartShooting, record);
    queue.PushCommand(kHVCSAPI_CSLayerInternalShooting, record);
    EXPECT_TRUE(queue.ContainsCommand(kCallStartShooting));
    // Removes the internal steps on both sides of the client's command and reports that it found
    // some. The same call on the empty queue above returned false.
    EXPECT_TRUE(queue.RemoveInternalShootingCommands());
    queue.PopCommand(&id, &record);
    EXPECT_EQ(id, kCallStartShooting);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(OutputQueue, PendingCompletionsWaitAndHandlesAreNeverReused)
{
    CHVOutputQueue queue;
    CSCommandRecord record;
    record.lQueuedFlag = kCompletionPending;
    CompletionHandle pending = queue.PushCompletion(kCallStartShooting, record);
    record.lQueuedFlag = 0;
    queue.PushCompletion(kCallEnumDevices, record);
    int32_t id = 0;
    queue.PopCompletion(&id, &record);
    EXPECT_EQ(id, kCallEnumDevices) << "a finished entry passes a pending one";
    // The pending entry is still in the queue, yet the pop reports id 0 just as an empty queue
    // does. It becomes visible to the reader once FinishCompletion() stores a result in it.
    queue.PopCompletion(&id, &record);
    EXPECT_EQ(id, 0);
    queue.FinishCompletion(pending, 131);
    queue.PopCompletion(&id, &record);
    EXPECT_EQ(id, kCallStartShooting);
    EXPECT_EQ(record.lQueuedFlag, 131);

    // A new pending entry never takes the popped entry's handle, so a late
    // finish of the old handle cannot complete it.
    record.lQueuedFlag = kCompletionPending;
    CompletionHandle next = queue.PushCompletion(kCallStartOperation, record);
    EXPECT_NE(next, pending);
    // This late finish names the entry that was already popped and must have no effect. If handles
    // were reused, -5 would end up as the result of the new command.
    queue.FinishCompletion(pending, -5);
    EXPECT_TRUE(queue.HasPendingCompletion(next));
    // Gives all waiting entries the same result, so that clients get an answer for calls the
    // camera can no longer complete.
    queue.FailPendingCompletions(kResultCameraGone);
    queue.PopCompletion(&id, &record);
    EXPECT_EQ(record.lQueuedFlag, kResultCameraGone);
}

TEST(OutputQueue, RemoveAllCapEventsKeepsOtherEvents)
{
    // mem_calloc() gets its memory through these functions and has none without them. The free
    // function takes a size as its second argument, so std::free needs a wrapper.
    setClientMemoryFunctions(&std::malloc, [](void* block, uint32_t) { std::free(block); });
    CHVOutputQueue queue;
    auto* info = static_cast<tagHvTROVCapInfo*>(mem_calloc(sizeof(tagHvTROVCapInfo)));
    auto* other = static_cast<tagHvTROVCapInfo*>(mem_calloc(sizeof(tagHvTROVCapInfo)));
    // The event carries the record's address as a 64-bit number, and the queue takes over the duty
    // to free it.
    queue.PushEvent(kHvTROVEvent_CapChange, reinterpret_cast<uint64_t>(info));
    queue.PushEvent(kHvTROVEvent_ImageSaved, 8);
    // This capability event carries a plain number, not an address. The removal must drop it
    // without trying to free 0x8112.
    queue.PushEvent(kHvTROVEvent_CapChangeValueOnly, 0x8112);
    queue.PushEvent(kHvTROVEvent_CapChangeOperationOnly, reinterpret_cast<uint64_t>(other));
    const auto began = std::chrono::steady_clock::now();
    queue.RemoveAllCapEvents(); // frees both records (checked under ASan)
    // What stays is given time to be delivered before the caller goes on.
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(50));
    EXPECT_EQ(queue.eventCount(), 1u);
    int32_t id = 0;
    uint64_t datum = 0;
    queue.PopEvent(&id, &datum);
    EXPECT_EQ(id, static_cast<int32_t>(kHvTROVEvent_ImageSaved));
    setClientMemoryFunctions(nullptr, nullptr);
}

TEST(TrovInterface, NodesAreGuardedByTheirUsers)
{
    CHVTROVInterface gateway;
    tagHvTROVObject* record = nullptr;
    // The nodes form a chain: a source needs a module and an item needs a source. The error names
    // the first missing link, so it changes once the module is set.
    EXPECT_EQ(gateway.getSourceObject(&record, false), kGwNoModule);
    auto module = TrovObjectNode::make(kHvTROVObjectKind_Module, 1, nullptr);
    ASSERT_EQ(gateway.setModuleObject(module), kGwOk);
    EXPECT_EQ(gateway.getSourceObject(&record, false), kGwNoSource);
    auto source = TrovObjectNode::make(kHvTROVObjectKind_Source, 0x10, nullptr);
    ASSERT_EQ(gateway.setSourceObject(source), kGwOk);
    // A successful fetch counts as a use that releaseSourceObject() has to give back. Until then
    // the source cannot be replaced.
    ASSERT_EQ(gateway.getSourceObject(&record, false), kGwOk);
    auto other = TrovObjectNode::make(kHvTROVObjectKind_Source, 0x20, nullptr);
    EXPECT_EQ(gateway.setSourceObject(other), kGwInUse);
    auto item = TrovObjectNode::make(kHvTROVObjectKind_Item, 7, nullptr);
    ASSERT_EQ(gateway.setItemObject(item), kGwOk);
    auto same = TrovObjectNode::make(kHvTROVObjectKind_Item, 7, nullptr);
    EXPECT_EQ(gateway.setItemObject(same), kGwItemExists);
    EXPECT_EQ(gateway.releaseSourceObject(), kGwOk);
    EXPECT_EQ(gateway.releaseSourceObject(), kGwUsageZero);
    // No user is left, but item 7 still hangs below the source, which blocks the replacement as
    // well. Once the item is freed, the source can go too.
    EXPECT_EQ(gateway.setSourceObject(other), kGwHasChildren);
    EXPECT_EQ(gateway.freeItemObject(7), kGwOk);

    // Freeing waits for a user that gives the source back meanwhile; new
    // users are turned away during the wait.
    ASSERT_EQ(gateway.getSourceObject(&record, false), kGwOk);
    // The pause gives the main thread time to enter freeSourceObject() first. The fetch is then
    // turned away while the first use is still held, and giving that use back lets the waiting
    // call finish.
    std::thread user([&gateway] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        tagHvTROVObject* late = nullptr;
        EXPECT_EQ(gateway.getSourceObject(&late, false), kGwSourceClosing);
        gateway.releaseSourceObject();
    });
    EXPECT_EQ(gateway.freeSourceObject(), kGwOk);
    user.join();
    EXPECT_EQ(gateway.destroyModuleObject(), kGwOk);
}

TEST(TrovInterface, DestroyingTheModuleWaitsForItsLastUserWithinABound)
{
    CHVTROVInterface gateway;
    auto module = TrovObjectNode::make(kHvTROVObjectKind_Module, 1, nullptr);
    ASSERT_EQ(gateway.setModuleObject(module), kGwOk);
    tagHvTROVObject* record = nullptr;
    // A user that never gives the module back keeps it, past the bound.
    ASSERT_EQ(gateway.getModuleObject(&record), kGwOk);
    // The call gives up after its bound and leaves the module in place, so the same call can be
    // repeated below and succeed once the user is gone.
    EXPECT_EQ(gateway.destroyModuleObject(), kGwInUse);
    // One that gives it back a moment later (a dropped call's completion) lets it go.
    std::thread user([&gateway] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gateway.releaseModuleObject();
    });
    EXPECT_EQ(gateway.destroyModuleObject(), kGwOk);
    user.join();
    EXPECT_EQ(gateway.getModuleObject(&record), kGwNoModule);
}

// The timer procedure has no argument for a context pointer, so the counter is global. It is
// atomic because ticks arrive on other threads.
std::atomic<int> g_ticks{0};
void countTick(uint32_t, int32_t)
{
    ++g_ticks;
}

TEST(TrovInterface, FreeingASourceStillInUseGivesUpAfterElevenPauses)
{
    // Settings are shared by the whole process. The old values are kept and written back at the
    // end, so the 40 ms pause does not reach other tests.
    const auto saved = csl::settings();
    csl::settings().sourceFreeWaitMs = 40;
    CHVTROVInterface gateway;
    auto module = TrovObjectNode::make(kHvTROVObjectKind_Module, 1, nullptr);
    ASSERT_EQ(gateway.setModuleObject(module), kGwOk);
    auto source = TrovObjectNode::make(kHvTROVObjectKind_Source, 0x10, nullptr);
    ASSERT_EQ(gateway.setSourceObject(source), kGwOk);
    tagHvTROVObject* record = nullptr;
    ASSERT_EQ(gateway.getSourceObject(&record, false), kGwOk);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(gateway.freeSourceObject(), kGwInUse);
    // Ten checks 40 ms apart, then one more pause before giving up.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(11 * 40));
    // Giving up does not reopen the source: it stays marked as being freed. The wait comes to at
    // least 11 * 40 = 440 ms.
    EXPECT_TRUE(gateway.sourceBeingFreed());
    csl::settings() = saved;
}

TEST(TimerUtility, OneShotAndPeriodicSchedulesStopCleanly)
{
    // Two refusals: an interval above the limit, and a missing procedure with a valid interval.
    // Neither starts a timer, so there is nothing to stop afterwards.
    EXPECT_FALSE(CHVTimerUtility::StartTimer(std::make_shared<CHVTimer>(), 1, 0, 363600001, &countTick));
    EXPECT_FALSE(CHVTimerUtility::StartTimer(std::make_shared<CHVTimer>(), 1, 0, 10, nullptr));

    g_ticks = 0;
    auto once = std::make_shared<CHVTimer>();
    // An interval of 0 makes a one-shot timer, here due after 20 ms.
    ASSERT_TRUE(CHVTimerUtility::StartTimer(once, 1, 20, 0, &countTick));
    // Waits until the tick has come and the timer has ended, for at least a second before giving
    // up. The pause after the loop would reveal a second tick.
    for (int i = 0; i < 500 && (once->isRunning() || g_ticks.load() == 0); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(g_ticks.load(), 1);
    EXPECT_FALSE(CHVTimerUtility::StopTimer(once)) << "a finished one-shot timer is not running";

    g_ticks = 0;
    auto periodic = std::make_shared<CHVTimer>();
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(CHVTimerUtility::StartTimer(periodic, 2, 0, 20, &countTick));
    while (g_ticks.load() < 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // With a start of 0 the first tick comes at once and the third about 40 ms later. The bound of
    // 35 leaves a little room for clock rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(35));
    EXPECT_TRUE(CHVTimerUtility::StopTimer(periodic));
    // A call started before the stop may still be on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The count is taken after the pause, when calls already under way have had time to arrive.
    // From here on it must stand still.
    int after = g_ticks.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(g_ticks.load(), after) << "no tick after StopTimer returned";
}

// The timer threads write these lines while the test reads them.
struct TimerLog {
    std::mutex mutex;
    std::vector<std::string> lines;
};
TimerLog& timerLog()
{
    static TimerLog log;
    return log;
}
void keepTimerLine(const char* format, va_list arguments)
{
    char line[512];
    // Longer lines are cut to 511 characters and still terminated, so the stored text is valid.
    std::vsnprintf(line, sizeof line, format, arguments);
    std::lock_guard lock(timerLog().mutex);
    timerLog().lines.emplace_back(line);
}

// A stop is told at the tick it cut off only when it came in the last short
// stretch before that tick; earlier in a long wait it ends the wait unseen.
TEST(TimerUtility, OnlyAStopInTheLastStretchBeforeATickIsTold)
{
    cslog::setSink(&keepTimerLine);
    // Both rounds stop the timer about 20 ms after its first tick. With 90 ms some 70 ms remain
    // and the stop is logged; with 5000 ms the next tick is far off and nothing is logged.
    for (const auto& [interval, told] : {std::pair{90u, true}, std::pair{5000u, false}}) {
        SCOPED_TRACE(interval);
        {
            // The lock ends with this inner block, before the timer starts. Held any longer, it
            // would block the timer thread in the log sink.
            std::lock_guard lock(timerLog().mutex);
            timerLog().lines.clear();
        }
        g_ticks = 0;
        auto timer = std::make_shared<CHVTimer>();
        // The first tick at once; the next one 90 ms or 5 s later.
        ASSERT_TRUE(CHVTimerUtility::StartTimer(timer, 3, 0, interval, &countTick));
        while (g_ticks.load() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The log is read right after this call, so the line about the stop has to be written
        // before StopTimer() returns.
        EXPECT_TRUE(CHVTimerUtility::StopTimer(timer));
        std::lock_guard lock(timerLog().mutex);
        const bool logged = std::any_of(timerLog().lines.begin(), timerLog().lines.end(),
            [](const std::string& line) { return line.find("bExitSignal = true ulTmrId = 3") != std::string::npos; });
        EXPECT_EQ(logged, told);
    }
    // Detaches the sink so that later tests do not write into this log.
    cslog::setSink(nullptr);
}

// Only the interval is limited: a start of more than the interval's limit is
// taken, and its first tick lies start plus interval ahead, not at once.
TEST(TimerUtility, AStartBeyondTheIntervalLimitIsTakenAndWaitsForItsTick)
{
    g_ticks = 0;
    auto timer = std::make_shared<CHVTimer>();
    // 4000000000 fits an unsigned 32-bit number but not a signed one. Read as signed it would be
    // negative, and the tick would be due at once.
    ASSERT_TRUE(CHVTimerUtility::StartTimer(timer, 4, 4000000000u, CHVTimerUtility::kMaxIntervalMs, &countTick));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(g_ticks.load(), 0) << "the first tick came at once";
    EXPECT_TRUE(CHVTimerUtility::StopTimer(timer));
}

// Mended: each call of the procedure runs on a thread of its own, so one
// that does not return holds up none of the ticks after it.
std::mutex g_slowMutex;
std::condition_variable g_slowSignal;
bool g_slowRelease = false;
std::atomic<int> g_slowCalls{0};
void slowTick(uint32_t, int32_t)
{
    // Only the first call blocks. Later ones just count, which shows that ticks go on while it
    // hangs.
    if (++g_slowCalls == 1) {
        std::unique_lock lock(g_slowMutex);
        g_slowSignal.wait(lock, [] { return g_slowRelease; });
    }
}

TEST(TimerUtility, ASlowProcedureDoesNotDelayTheNextTick)
{
    auto periodic = std::make_shared<CHVTimer>();
    ASSERT_TRUE(CHVTimerUtility::StartTimer(periodic, 3, 0, 10, &slowTick));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline keeps the test from hanging if the blocked call does hold up the ticks. The
    // check after the loop then reports the failure.
    while (g_slowCalls.load() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(g_slowCalls.load(), 3) << "later ticks came while the first call still ran";
    // A stop ends the ticks, not the calls in progress: those are awaited apart.
    EXPECT_TRUE(CHVTimerUtility::StopTimer(periodic));
    // Expected to time out, because the first call is still waiting for its release.
    EXPECT_FALSE(CHVTimerUtility::WaitForCalls(std::chrono::milliseconds(50)));
    {
        // The flag is changed under the mutex that the waiting call uses for its check. Without it
        // the change could fall between that check and the wait, and the notification would be
        // lost.
        std::lock_guard lock(g_slowMutex);
        g_slowRelease = true;
    }
    g_slowSignal.notify_all();
    // Waits for the released call to return, so it cannot run on into the tests that follow.
    EXPECT_TRUE(CHVTimerUtility::WaitForCalls(std::chrono::seconds(10)));
}

// Linux lists one directory per thread under /proc/self/task, so the number of entries is the
// number of threads. The entries themselves are not needed.
size_t threadsOfThisProcess()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

TEST(ShootingTimers, StartsOfOneTimerFromTwoThreadsLeaveNoneRunningUnregistered)
{
    // The baseline is taken before any starter thread exists. Without it, threads left from
    // earlier tests would be counted as leaked timers.
    const size_t before = threadsOfThisProcess();
    // Each start replaces the timer of the id; racing starts must not leave a
    // replaced one running where no stop can reach it.
    std::vector<std::thread> starters;
    for (int t = 0; t < 8; ++t) {
        starters.emplace_back([] {
            for (int i = 0; i < 40; ++i) {
                // All 320 starts use the same id, so each replaces the timer before it. A replaced
                // timer that missed its stop would tick on with no id leading to it.
                StartShootingTimer(kTimerInterval, 20, 20);
            }
        });
    }
    for (auto& starter : starters) {
        starter.join();
    }
    EXPECT_TRUE(IsShootingTimerRunning(kTimerInterval));
    StopAllShootingTimers();
    EXPECT_FALSE(IsShootingTimerRunning(kTimerInterval));
    // Replaced timers end on their own once told; give them a generous while.
    size_t now = threadsOfThisProcess();
    // Polls for at least two seconds and leaves early once the count is back at the baseline.
    for (int i = 0; i < 200 && now > before; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        now = threadsOfThisProcess();
    }
    EXPECT_LE(now, before) << "timer threads still run after every timer was stopped";
}

TEST(TimerUtility, StartsAndIntervalsAboveTheShortWaitAddUp)
{
    struct Case {
        uint32_t start, interval, first, repeat;
    };
    // The rows follow one rule: a start above 101 has the interval added for the first delay, and
    // an interval above 101 has the start added for the repeat. So 102 and 101 give 203 and 101,
    // while 101 and 102 give 101 and 203. A short value stays as it is, even if the other is long:
    // 10 and 60000 give 10 and 60010.
    const Case cases[] = {
        {0, 1000, 0, 1000},       {50, 100, 50, 100},       {101, 101, 101, 101},  {102, 101, 203, 101},
        {101, 102, 101, 203},     {5000, 0, 5000, 0},       {150, 120, 270, 270},  {1000, 1000, 2000, 2000},
        {10, 60000, 10, 60010},   {0, 100, 0, 100},         {363600000, 363600000, 727200000, 727200000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CHVTimerUtility::firstDelayMs(c.start, c.interval), c.first) << c.start << "/" << c.interval;
        EXPECT_EQ(CHVTimerUtility::repeatDelayMs(c.start, c.interval), c.repeat) << c.start << "/" << c.interval;
    }
}

// Ticks are noted on timer threads, so the list is read and extended under this mutex.
std::mutex g_tickMutex;
std::vector<std::chrono::steady_clock::time_point> g_tickTimes;
void noteTick(uint32_t, int32_t)
{
    std::lock_guard lock(g_tickMutex);
    g_tickTimes.push_back(std::chrono::steady_clock::now());
}

TEST(TimerUtility, ALongStartAndIntervalTickAtStartPlusInterval)
{
    using namespace std::chrono;
    g_tickTimes.clear();
    auto timer = std::make_shared<CHVTimer>();
    auto started = steady_clock::now();
    ASSERT_TRUE(CHVTimerUtility::StartTimer(timer, 3, 150, 120, &noteTick));
    for (int i = 0; i < 300; ++i) {
        // Sleeps before taking the lock. Sleeping with it held would keep noteTick() from
        // recording the tick the loop waits for.
        std::this_thread::sleep_for(milliseconds(10));
        std::lock_guard lock(g_tickMutex);
        if (g_tickTimes.size() >= 2) {
            break;
        }
    }
    EXPECT_TRUE(CHVTimerUtility::StopTimer(timer));
    // The lock is still needed after the stop, since a call already under way may yet add its
    // time.
    std::lock_guard lock(g_tickMutex);
    ASSERT_GE(g_tickTimes.size(), 2u);
    // Not at the start (150) nor the interval (120) alone: 270 each time.
    EXPECT_GE(g_tickTimes[0] - started, milliseconds(265));
    EXPECT_LT(g_tickTimes[0] - started, milliseconds(1500));
    // Two full waits make 540 ms, less 5 ms of tolerance. The upper bounds are wide so that a
    // loaded machine does not fail the test.
    EXPECT_GE(g_tickTimes[1] - started, milliseconds(535));
    EXPECT_LT(g_tickTimes[1] - g_tickTimes[0], milliseconds(1500));
}

// Builds a 512-byte header followed by 8 image bytes. A face entry takes 8 bytes from offset 48:
// width, height, centre x and centre y as big-endian 16-bit words. The test values fit the low
// byte, hence the offsets +1 and +7.
std::vector<uint8_t> header512()
{
    std::vector<uint8_t> data(512 + 8, 0);
    data[44] = 3; // three faces
    for (int face = 0; face < 3; ++face) {
        data[48 + face * 8 + 1] = static_cast<uint8_t>(10 + face); // width
        data[48 + face * 8 + 7] = static_cast<uint8_t>(20 + face); // centre y
    }
    // Roll 5 + 0x8000 (half); pitch unknown; yaw 1 + 0xC000.
    const uint8_t angles[12] = {0, 5, 0x80, 0, 0xFF, 0xFF, 0, 0, 0, 1, 0xC0, 0};
    std::memcpy(&data[404], angles, sizeof angles);
    for (size_t i = 512; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>(i);
    }
    return data;
}

TEST(LiveViewData, DecodesThe512ByteHeader)
{
    setClientMemoryFunctions(&std::malloc, [](void* block, uint32_t) { std::free(block); });
    std::vector<uint8_t> data = header512();
    tagHvTROVLiveViewData record{};
    ASSERT_TRUE(ParseLiveViewData(data.data(), data.size(), &record, 512));
    const HvLiveViewHeader& h = record.stLiveViewHeader;
    EXPECT_EQ(h.m_cFaceRecogNum, 3);
    EXPECT_EQ(h.m_FaceRecogAF_FrameW[2], 12);
    EXPECT_EQ(h.m_FaceRecogAF_CenterY[1], 21);
    EXPECT_EQ(h.m_FaceRecogAF_FrameW[3], 0);
    EXPECT_EQ(h.m_AngleRollInteger, 5u);
    // The fraction word counts 65536ths and is delivered in ten-thousandths: 0x8000 is 32768 /
    // 65536 = 0.5, so 5000. In the same way 0xC000 gives 7500.
    EXPECT_EQ(h.m_AngleRollDecimal, 5000u);
    // 0xFFFF in the whole-number word marks the angle as unknown. Both fields then get the marker,
    // although the fraction word in the data is 0.
    EXPECT_EQ(h.m_AnglePichInteger, kHvLiveViewAngleUnknown);
    EXPECT_EQ(h.m_AnglePichDecimal, kHvLiveViewAngleUnknown);
    EXPECT_EQ(h.m_AngleYawDecimal, 7500u);
    ASSERT_EQ(record.ulLvImageSize, 8u);
    // Image bytes hold the low byte of their offset, so the first one, at 512, is 0. A copy that
    // started one byte off would begin with another value.
    EXPECT_EQ(record.pImageData[0], static_cast<uint8_t>(512));
    // The image was allocated through the client's memory functions and belongs to the caller, who
    // must free it with the matching function.
    std::free(record.pImageData);
    setClientMemoryFunctions(nullptr, nullptr);
}

TEST(LiveViewData, RefusesWhatItCannotDecode)
{
    setClientMemoryFunctions(&std::malloc, [](void* block, uint32_t) { std::free(block); });
    std::vector<uint8_t> data(1200, 0);
    tagHvTROVLiveViewData record{};
    EXPECT_FALSE(ParseLiveViewData(data.data(), data.size(), &record, 640)) << "unknown layout";
    // The buffer is cut to exactly the header, which leaves an image of 0 bytes. That counts as a
    // failure, not as an empty picture.
    EXPECT_FALSE(ParseLiveViewData(data.data(), 1024, &record, 1024)) << "no image after the header";
    EXPECT_FALSE(ParseLiveViewData(nullptr, 100, &record, 384));
    // A face count beyond the layout's room is cut to it (1024: 96 entries).
    data[44] = 127;
    ASSERT_TRUE(ParseLiveViewData(data.data(), data.size(), &record, 1024));
    // Apart from the face count all input bytes are 0, and still this flag comes out as 1. A zero
    // in the header therefore means that the elapsed time applies.
    EXPECT_EQ(record.stLiveViewHeader.m_cMovieElapsedTimeApplicable, 1);
    std::free(record.pImageData);
    setClientMemoryFunctions(nullptr, nullptr);
}

// A failed copy of the image names its size in the 1024 layout alone.
std::vector<std::string>& parseLog()
{
    // Has no mutex, unlike timerLog(), so it suits only lines written on the test's own thread.
    static std::vector<std::string> lines;
    return lines;
}

void keepParseLine(const char* format, va_list arguments)
{
    char line[512];
    std::vsnprintf(line, sizeof line, format, arguments);
    parseLog().emplace_back(line);
}

TEST(LiveViewData, OnlyThe1024LayoutNamesTheImageItCouldNotCopy)
{
    // An allocator that returns null makes the copy of the image fail, while header and image size
    // are valid.
    setClientMemoryFunctions([](size_t) -> void* { return nullptr; }, [](void*, uint32_t) {});
    cslog::setSink(&keepParseLine);
    for (uint32_t header : {384u, 512u, 1024u}) {
        parseLog().clear();
        std::vector<uint8_t> data(header + 6, 0);
        tagHvTROVLiveViewData record{};
        // The call fails in all three layouts. They differ just in whether the log names the 6
        // image bytes.
        EXPECT_FALSE(ParseLiveViewData(data.data(), data.size(), &record, header)) << header;
        const bool named = std::any_of(parseLog().begin(), parseLog().end(),
            [](const std::string& line) { return line.find("eMemoryAllocFailed ulLvImageSize = 6") != std::string::npos; });
        EXPECT_EQ(named, header == 1024) << header;
    }
    cslog::setSink(nullptr);
    setClientMemoryFunctions(nullptr, nullptr);
}

// A quiet fetch stays quiet after any failure of the same code, a loud one
// included; a success or another code makes it speak again.
TEST(TrovInterface, AQuietSourceFetchRepeatsNoFailureAlreadyLogged)
{
    cslog::setSink(&keepParseLine);
    CHVTROVInterface gateway;
    tagHvTROVObject* record = nullptr;
    // Clears the log, fetches once and tells whether that one fetch wrote the message. Without the
    // clearing, an earlier line would be found again.
    const auto logged = [&](bool quiet) {
        parseLog().clear();
        gateway.getSourceObject(&record, quiet);
        return std::any_of(parseLog().begin(), parseLog().end(),
            [](const std::string& line) { return line.find("Initialize not yet called") != std::string::npos; });
    };
    EXPECT_TRUE(logged(false));
    EXPECT_FALSE(logged(true)) << "the loud failure of the same code was the last";
    EXPECT_FALSE(logged(true));
    EXPECT_TRUE(logged(false));
    auto module = TrovObjectNode::make(kHvTROVObjectKind_Module, 1, nullptr);
    ASSERT_EQ(gateway.setModuleObject(module), kGwOk);
    // Setting the module may have logged lines of its own. They are cleared so that what is found
    // below comes from the fetch.
    parseLog().clear();
    EXPECT_EQ(gateway.getSourceObject(&record, true), kGwNoSource);
    EXPECT_FALSE(parseLog().empty()) << "another code is logged";
    cslog::setSink(nullptr);
    EXPECT_EQ(gateway.destroyModuleObject(), kGwOk);
}

// A 1024-byte header with a distinct value in every field.
std::vector<uint8_t> header1024(int8_t faces)
{
    std::vector<uint8_t> data(1024 + 6, 0);
    // Writes the high byte first, the order used in the header. So be32(12, 0x0A0B0C0D) puts 0A,
    // 0B, 0C and 0D at offsets 12 to 15, and a decoder reading them in reverse gets a different
    // number.
    auto be16 = [&data](size_t at, uint16_t v) {
        data[at] = static_cast<uint8_t>(v >> 8);
        data[at + 1] = static_cast<uint8_t>(v);
    };
    auto be32 = [&](size_t at, uint32_t v) {
        be16(at, static_cast<uint16_t>(v >> 16));
        be16(at + 2, static_cast<uint16_t>(v));
    };
    be16(0, 0x0102);
    be16(2, 0x0304);
    be32(8, 0x00010203);
    be32(12, 0x0A0B0C0D);
    const uint16_t sizes[] = {1000, 2000, 300, 400, 500, 600, 1024, 768};
    for (size_t i = 0; i < std::size(sizes); ++i) {
        be16(16 + i * 2, sizes[i]);
    }
    const uint8_t status[] = {1, 0, 0, 1, static_cast<uint8_t>(faces), 4, 6}; // offsets 40 to 46
    data[32] = 7;
    std::memcpy(&data[40], status, sizeof status);
    // Fills all 96 entries whatever the face count says, so a decoder that copies more than the
    // count is found out. Face 50 has the width 100 + 50 = 150, which must not appear in the
    // record. The table ends at 48 + 96 * 8 = 816, where the next field begins.
    for (int face = 0; face < 96; ++face) {
        for (int word = 0; word < 4; ++word) {
            be16(48 + face * 8 + word * 2, static_cast<uint16_t>((word + 1) * 100 + face));
        }
    }
    be32(816, 0x1234);
    be32(820, 0xABCDEF);
    const uint8_t movie[] = {11, 12, 13, 14, 2, 3, 0, 1, 1, 2, 3, 4}; // offsets 824 to 835
    std::memcpy(&data[824], movie, sizeof movie);
    be16(836, 3600);
    data[838] = 5;
    data[839] = 2;
    // Pairs of whole number and fraction. The yaw fraction 0x1000 is 4096 / 65536 = 0.0625 and is
    // delivered as 625.
    const uint16_t level[] = {5, 0x8000, 0xFFFF, 0, 1, 0x1000}; // roll, pitch, yaw
    for (size_t i = 0; i < std::size(level); ++i) {
        be16(840 + i * 2, level[i]);
    }
    data[852] = 9;
    data[853] = 1;
    for (size_t i = 1024; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>(0xD0 + i - 1024);
    }
    return data;
}

TEST(LiveViewData, DecodesThe1024ByteHeaderFieldByField)
{
    setClientMemoryFunctions(&std::malloc, [](void* block, uint32_t) { std::free(block); });
    std::vector<uint8_t> data = header1024(50); // more faces than the 512 layout has room for
    tagHvTROVLiveViewData record{};
    ASSERT_TRUE(ParseLiveViewData(data.data(), data.size(), &record, 1024));
    const HvLiveViewHeader& h = record.stLiveViewHeader;
    EXPECT_EQ(h.nMajorVersion, 0x0102);
    EXPECT_EQ(h.nMinorVersion, 0x0304);
    EXPECT_EQ(h.LvShowInfoLength, 0x00010203u);
    EXPECT_EQ(h.LvImageLength, 0x0A0B0C0Du);
    const HvSIZEINFO sizes[] = {h.m_TotalW,    h.m_TotalH,      h.m_DispAreaW, h.m_DispAreaH,
                                h.m_DispCenterW, h.m_DispCenterH, h.m_JpegW,     h.m_JpegH};
    EXPECT_EQ(std::vector<HvSIZEINFO>(std::begin(sizes), std::end(sizes)),
              (std::vector<HvSIZEINFO>{1000, 2000, 300, 400, 500, 600, 1024, 768}));
    uint32_t remain = 0;
    // The record keeps this value as raw bytes, so it is copied into an integer before the
    // comparison.
    std::memcpy(&remain, h.m_MovieRemainTime, sizeof remain);
    struct Field {
        const char* name;
        int64_t value;
        int64_t expected;
    };
    // A table lets one run report all wrong fields by name. The widest type is used so that signed
    // and unsigned members fit the same column.
    const Field fields[] = {
        {"compression", h.m_cLVImageCompression, 7},
        {"AF enable", h.m_cAFEnable, 1},
        {"AF driving", h.m_cAFDriveStatus, 0},
        {"focused (AF not driving)", h.m_cFocused, 0},
        {"face recognition", h.m_cFaceRecognition, 1},
        {"face count", h.m_cFaceRecogNum, 50},
        {"face index", h.m_cFaceRecogIdx, 4},
        {"tracking AF", h.m_cTrackingAFStatus, 6},
        // The AF frame is the first face entry.
        {"AF frame width", h.m_AFFrameSizeW, 100},
        {"AF frame height", h.m_AFFrameSizeH, 200},
        {"AF centre x", h.m_AFCenterW, 300},
        {"AF centre y", h.m_AFCenterH, 400},
        {"face 50 (not counted)", h.m_FaceRecogAF_FrameW[50], 0},
        {"movie remaining ms", h.m_MovieRemainTimeMSec, 0x1234},
        {"movie remaining bytes", remain, 0x1234},
        {"movie elapsed", h.m_MovieElapsedTimeMec, 0xABCDEF},
        {"elapsed applicable", h.m_cMovieElapsedTimeApplicable, 1},
        {"microphone peak left", h.m_MicrophoneIndicatorPeakL, 11},
        {"microphone peak right", h.m_MicrophoneIndicatorPeakR, 12},
        {"microphone left", h.m_MicrophoneIndicatorL, 13},
        {"microphone right", h.m_MicrophoneIndicatorR, 14},
        {"movie recording", h.m_MovieRecState, 2},
        {"HDMI recording", h.m_cHDMIRecStatus, 3},
        {"time code status", h.m_cTimeCodeStatus, 1},
        {"time code hours", h.m_stTimeCode.hours, 1},
        {"time code minutes", h.m_stTimeCode.minutes, 2},
        {"time code seconds", h.m_stTimeCode.seconds, 3},
        {"time code frame", h.m_stTimeCode.frame, 4},
        {"time remaining", h.m_TimeRemain, 3600},
        {"spot white balance", h.m_cSpotWbState, 5},
        {"rotation", h.m_cRotation, 2},
        {"roll word", h.m_SpiritLevel[0].Integer, 5},
        {"roll fraction word", h.m_SpiritLevel[0].Decimal, 0x8000},
        {"yaw fraction word", h.m_SpiritLevel[2].Decimal, 0x1000},
        {"roll", h.m_AngleRollInteger, 5},
        {"roll fraction", h.m_AngleRollDecimal, 5000},
        {"pitch (unknown)", h.m_AnglePichInteger, kHvLiveViewAngleUnknown},
        {"pitch fraction (unknown)", h.m_AnglePichDecimal, kHvLiveViewAngleUnknown},
        {"yaw", h.m_AngleYawInteger, 1},
        {"yaw fraction", h.m_AngleYawDecimal, 625},
        {"white balance", h.m_LiveViewWBStatus, 9},
        {"temperature", h.m_cPictureTakingTemperatureStatus, 1},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(f.value, f.expected) << f.name;
    }
    // Checks the first and the last counted face and two in between. Word 3 of face 49 must be 4 *
    // 100 + 49 = 449, so a wrong face or a wrong word shows in the number.
    for (int face : {0, 41, 42, 49}) {
        const HvSIZEINFO entry[] = {h.m_FaceRecogAF_FrameW[face], h.m_FaceRecogAF_FrameH[face],
                                    h.m_FaceRecogAF_CenterX[face], h.m_FaceRecogAF_CenterY[face]};
        for (int word = 0; word < 4; ++word) {
            EXPECT_EQ(entry[word], (word + 1) * 100 + face) << "face " << face << " word " << word;
        }
    }
    EXPECT_EQ(record.wPhysicalBytes, 1);
    EXPECT_EQ(record.wLogicalBits, 8);
    ASSERT_EQ(record.ulLvImageSize, 6u);
    EXPECT_EQ(std::vector<uint8_t>(record.pImageData, record.pImageData + 6),
              std::vector<uint8_t>(data.begin() + 1024, data.end()));
    std::free(record.pImageData);

    // A negative face count copies no face; the AF frame is still read.
    data = header1024(-1);
    // The record still holds the faces of the first parse. Without clearing it, the 0 expected
    // below would not show that nothing was copied.
    record = {};
    ASSERT_TRUE(ParseLiveViewData(data.data(), data.size(), &record, 1024));
    EXPECT_EQ(record.stLiveViewHeader.m_FaceRecogAF_FrameW[0], 0);
    EXPECT_EQ(record.stLiveViewHeader.m_AFFrameSizeW, 100);
    std::free(record.pImageData);
    setClientMemoryFunctions(nullptr, nullptr);
}

TEST(LiveViewData, DecodesThe384ByteHeader)
{
    setClientMemoryFunctions(&std::malloc, [](void* block, uint32_t) { std::free(block); });
    // This layout has its own offsets: faces start at 72 instead of 48 and the rotation sits at
    // 37. The four bytes after the header are the image.
    std::vector<uint8_t> data(384 + 4, 0);
    data[9] = 0x40;   // JPEG width 64
    data[37] = 3;     // rotation
    data[38] = 1;     // AF driving
    data[48] = 0;     // not focused: delivered as focused while AF drives
    data[70] = 2;     // two faces, but the layout always copies its 35
    data[72 + 1] = 9; // first face width
    data[359] = 4;    // spot white balance state
    tagHvTROVLiveViewData record{};
    ASSERT_TRUE(ParseLiveViewData(data.data(), data.size(), &record, 384));
    const HvLiveViewHeader& h = record.stLiveViewHeader;
    EXPECT_EQ(h.m_JpegW, 64);
    EXPECT_EQ(h.m_cRotation, 3);
    // The byte at 48 says not focused, but AF is driving and the record reports focus. In the 1024
    // layout test AF is not driving and the 0 is passed on.
    EXPECT_EQ(h.m_cFocused, 1);
    EXPECT_EQ(h.m_FaceRecogAF_FrameW[0], 9);
    EXPECT_EQ(h.m_cSpotWbState, 4);
    EXPECT_EQ(h.m_cMovieElapsedTimeApplicable, 1);
    EXPECT_EQ(record.ulLvImageSize, 4u);
    std::free(record.pImageData);
    setClientMemoryFunctions(nullptr, nullptr);
}

TEST(ControlServiceUtility, SmallHelpers)
{
    struct Case {
        int32_t result;
        int32_t status;
    };
    // Different results can share a status: 0 and 160 both give 0, and 152 and 164 both give 2.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 4}, Case{160, 0}, Case{164, 2}, Case{152, 2}}) {
        EXPECT_EQ(ShootingStatusFromResult(c.result), c.status) << c.result;
    }
    const uint32_t sorted[] = {1, 3, 5};
    // Both ends of the range are included, so 5 is found at index 2. A missing value and a range
    // whose start lies past its end both give 0xFFFFFFFF.
    EXPECT_EQ(FindSortedIndex(sorted, 0, 2, 5), 2u);
    EXPECT_EQ(FindSortedIndex(sorted, 0, 2, 4), 0xFFFFFFFFu);
    EXPECT_EQ(FindSortedIndex(sorted, 1, 0, 1), 0xFFFFFFFFu);

    static int freed = 0;
    setClientMemoryFunctions(&std::malloc, [](void* block, uint32_t) {
        ++freed;
        std::free(block);
    });
    // A size of 0 gives null even with a working allocator.
    EXPECT_EQ(mem_alloc(0), nullptr);
    auto* list = static_cast<tagHvTROVEnum*>(mem_calloc(sizeof(tagHvTROVEnum)));
    list->pData = mem_alloc(8);
    freed = 0;
    // An enum value owns two blocks, its data and the structure itself, so the counter must reach
    // 2. It was set to 0 just before, to count this call alone.
    FreeValue(list, kHvTROVDataType_Enum);
    EXPECT_EQ(freed, 2);
    uint32_t plain = 3;
    // A plain integer owns no memory and here lies on the stack, so passing it to free would be an
    // error. An unknown type number such as 21 must leave the value alone too.
    FreeValue(&plain, kHvTROVDataType_UnsignedInteger);
    FreeValue(&plain, 21);
    EXPECT_EQ(freed, 2);
    setClientMemoryFunctions(nullptr, nullptr);
    // Without client functions an allocation fails and does not fall back to malloc.
    EXPECT_EQ(mem_alloc(8), nullptr);
}

// A camera still busy with its release is asked again at once (50 us
// apart): thousands of busy answers pass in well under a second, and the
// first other answer ends the wait.
TEST(ControlServiceUtility, AStillBusyCameraIsAskedAgainAtOnce)
{
    int asked = 0;
    const auto started = std::chrono::steady_clock::now();
    // The first argument is the answer already at hand, and 165 stands for still busy. The camera
    // then answers busy 3000 times and ready once, which makes 3001 questions.
    EXPECT_EQ(AskReadyWhileStillBusy(165, [&asked] { return ++asked <= 3000 ? 165 : 0; }), 0);
    EXPECT_EQ(asked, 3001);
    // 3000 pauses of 50 us come to 0.15 s. Pauses of a millisecond or more would reach the bound
    // of 3 s.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    asked = 0;
    EXPECT_EQ(AskReadyWhileStillBusy(0, [&asked] { return ++asked, 165; }), 0) << "a ready camera is not asked";
    EXPECT_EQ(asked, 0);
}

} // namespace
