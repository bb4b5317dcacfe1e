// Review cases: the allowed-call table of every state, entry by entry, and
// SDK calls made from the client's own procedures.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "CHVControlService.h"
#include "CHVPrefetchLiveviewThread.h"
#include "CHVStateMachine.h"
#include "CHVTROVInterface.h"
#include "CSLConstants.h"
#include "CSLSettings.h"
#include "IHVThread.h"
#include "ComponentRegistry.h"
#include "SdkTestSupport.h"

namespace {

using namespace csl;

// For each call, the states that allow it (the product's call table read
// by column, so that it is written independently of the code's rows).
struct CallColumn {
    int32_t call;
    std::vector<int32_t> states;
};

const std::vector<CallColumn>& expectedColumns()
{
    static const std::vector<CallColumn> columns = {
        {1000, {}},           {1001, {0}},          {1002, {1}},
        {1003, {1}},          {1004, {2, 6}},       {1005, {2, 5, 7}},
        {1006, {2, 5, 7}},    {1007, {5, 7}},       {1008, {1, 2, 3, 5, 7}},
        {1009, {0, 1, 2, 3, 5, 7}}, {1010, {0, 1, 2, 3, 5, 7}}, {1011, {2, 5, 7}},
        {1012, {1, 2, 3, 5, 7}}, {1013, {1, 2, 3, 5, 7}}, {1014, {2, 5}},
        {1015, {3, 5, 7}},    {1016, {2, 3}},       {1017, {3}},
        {1018, {2}},          {1019, {5, 7}},       {1020, {1, 2, 3, 5, 7}},
        {1021, {}},           {1022, {3}},          {1023, {2, 3, 5, 6, 7}},
        {1024, {}},
    };
    return columns;
}

TEST(StateMachineTable, EveryStateAllowsExactlyItsCalls)
{
    CHVStateMachine* machine = acquireComponentAs<CHVStateMachine>(kCidStateMachine);
    ASSERT_NE(machine, nullptr);
    // States 4, 8 and -1 allow nothing; 4 is in the table, the others are not.
    for (int32_t state : {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}) {
        // Directly into the holder: the movie folding of SetState would turn 3 into 7.
        machine->SetCurrentStateOnly(kStateUninitialised);
        machine->SetCurrentStateOnly(state);
        ASSERT_EQ(machine->GetState(), state);
        for (const CallColumn& column : expectedColumns()) {
            bool expected = std::find(column.states.begin(), column.states.end(), state) != column.states.end();
            EXPECT_EQ(machine->IsCallAllowed(column.call), expected) << "state " << state << " call " << column.call;
        }
    }
    machine->SetCurrentStateOnly(kStateUninitialised);
    EXPECT_EQ(ReleaseComponent(kCidStateMachine), 0);
}

class ReviewSdk : public csltest::SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        setProperty(csltest::kLiveViewImageStatus, 1);
        ASSERT_EQ(initialize(), 0);
        ASSERT_EQ(connect(), 0);
    }
};

TEST_F(ReviewSdk, TheClientMayDisconnectFromItsLiveViewProcedure)
{
    std::atomic<int32_t> disconnected{99};
    {
        std::lock_guard lock(csltest::client().mutex);
        csltest::client().onFrame = [&disconnected] {
            if (disconnected.load() == 99) {
                disconnected = -1;
                disconnected = DisconnectDevice();
            }
        };
    }
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    ASSERT_TRUE(csltest::waitFor([&disconnected](csltest::ClientLog&) {
        int32_t value = disconnected.load();
        return value != 99 && value != -1;
    }));
    EXPECT_EQ(disconnected.load(), 0);
    EXPECT_EQ(::controlService()->stateMachine()->GetState(), kStateModuleOpen);
    ASSERT_TRUE(csltest::waitFor(
        [](csltest::ClientLog&) { return !::controlService()->prefetchThread()->IsRunning(); }));
    // The camera connects again and live view runs.
    ASSERT_EQ(connect(), 0);
    setProperty(csltest::kLiveViewStatus, 0);
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    ASSERT_EQ(StopLiveView(nullptr, nullptr), 0);
}

TEST_F(ReviewSdk, ALiveViewProhibitOfAnotherDataTypeIsReadWithinItsValue)
{
    // A camera whose prohibit capability is a truth value (one byte).
    ASSERT_EQ(DisconnectDevice(), 0);
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        for (auto& [classId, config] : fakemodule::world().sourceCapabilities) {
            if (config.capabilityId == csltest::kLiveViewProhibit) {
                config.kind = fakemodule::FakeValueKind::boolean;
            }
        }
    }
    ASSERT_EQ(connect(), 0);
    for (uint32_t prohibit : {0u, 1u}) {
        SCOPED_TRACE(prohibit);
        setProperty(csltest::kLiveViewStatus, 0);
        setProperty(csltest::kLiveViewProhibit, prohibit);
        int32_t started = StartLiveView(nullptr, nullptr);
        EXPECT_EQ(started, prohibit == 0 ? 0 : kHvTROVResult_BatteryExhausted);
        if (started == 0) {
            ASSERT_EQ(StopLiveView(nullptr, nullptr), 0);
        }
    }
}


TEST_F(ReviewSdk, TheClientMayRestartLiveViewFromItsLiveViewProcedure)
{
    std::atomic<int32_t> stopped{99};
    std::atomic<int32_t> started{99};
    std::atomic<int64_t> tookMs{0};
    {
        std::lock_guard lock(csltest::client().mutex);
        csltest::client().onFrame = [&] {
            if (stopped.load() != 99) {
                return;
            }
            auto before = std::chrono::steady_clock::now();
            stopped = StopLiveView(nullptr, nullptr);
            started = StartLiveView(nullptr, nullptr);
            tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before)
                         .count();
        };
    }
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    ASSERT_TRUE(csltest::waitFor([&started](csltest::ClientLog&) { return started.load() != 99; },
                                 std::chrono::seconds(10)));
    EXPECT_EQ(stopped.load(), 0);
    EXPECT_EQ(started.load(), 0);
    EXPECT_LT(tookMs.load(), 1000);
    // Frames keep coming after the restart.
    size_t seen = 0;
    {
        std::lock_guard lock(csltest::client().mutex);
        seen = csltest::client().frames.size();
    }
    EXPECT_TRUE(csltest::waitFor([seen](csltest::ClientLog& log) { return log.frames.size() > seen + 1; }));
    ASSERT_EQ(StopLiveView(nullptr, nullptr), 0);
}

std::atomic<int32_t> g_disconnectFromEvent{99};

void disconnectingEventProc(void* reference, uint32_t event, uint64_t datum)
{
    if (event == kHvTROVEvent_ImageSavedInCard && g_disconnectFromEvent.load() == 99) {
        g_disconnectFromEvent = -1;
        g_disconnectFromEvent = DisconnectDevice();
        return;
    }
    csltest::callbacks().pfnEventProc(reference, event, datum);
}

class ReviewClientProcedures : public csltest::SdkTest {};

TEST_F(ReviewClientProcedures, TheClientMayDisconnectFromItsEventProcedure)
{
    tagHvTROVCSCallback procedures = csltest::callbacks();
    procedures.pfnEventProc = &disconnectingEventProc;
    ASSERT_EQ(InitializeSDK(&csltest::clientAlloc, &csltest::clientFree, &procedures, nullptr, nullptr), 0);
    ASSERT_EQ(connect(), 0);
    queueModuleEvent(kHvTROVEvent_ImageSavedInCard, 1);
    ASSERT_TRUE(csltest::waitFor([](csltest::ClientLog&) {
        int32_t value = g_disconnectFromEvent.load();
        return value != 99 && value != -1;
    }));
    EXPECT_EQ(g_disconnectFromEvent.load(), 0);
    EXPECT_EQ(::controlService()->stateMachine()->GetState(), kStateModuleOpen);
    // Queued calls still run afterwards.
    tagHvTROVEnumDevices* devices = nullptr;
    ASSERT_EQ(EnumDevices(&devices, &csltest::completion, nullptr), 0);
    ASSERT_TRUE(csltest::waitFor([](csltest::ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(csltest::client().completions[0].second, 0);
    ASSERT_NE(devices, nullptr);
    csltest::clientFree(devices->pDevices, 0);
    csltest::clientFree(devices, 0);
}

// A worker whose body can be held inside one pass.
class HeldWorker : public IHVThread {
public:
    ~HeldWorker() override { Stop(); }
    std::atomic<bool> hold{false};
    std::atomic<int> bodies{0};
    std::atomic<int> started{0};
    // Short while a held body must be given up on; long where a stop must join.
    std::atomic<uint32_t> boundMs{30};

protected:
    void Run() override
    {
        ++started;
        ++bodies;
        while (keepRunning()) {
            while (hold.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        --bodies;
    }
    uint32_t stopBoundMs() const override { return boundMs.load(); }
    const char* threadName() const override { return "HeldWorker"; }
};

bool eventually(const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Starts a body that stays inside its pass until released.
void startHeld(HeldWorker& worker)
{
    worker.hold = true;
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(eventually([&] { return worker.bodies.load() == 1; }));
}

TEST(LayerThread, ABodyLeftBehindByAStopNeverRunsBesideItsSuccessor)
{
    HeldWorker worker;
    startHeld(worker);
    // The body does not leave within the bound: the stop gives up on it.
    worker.Stop();
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(eventually([&] { return worker.bodies.load() == 2; }));
    worker.hold = false;
    // The old body leaves; the new one goes on.
    EXPECT_TRUE(eventually([&] { return worker.bodies.load() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_EQ(worker.bodies.load(), 1);
    worker.boundMs = 5000;
    EXPECT_TRUE(worker.Stop());
    EXPECT_EQ(worker.bodies.load(), 0);
}

TEST(LayerThread, AStartWhileTheOldBodyIsStillLeavingGetsANewBody)
{
    HeldWorker worker;
    startHeld(worker);
    // Asked to leave, but held: a new start (a queued call) still gets a body.
    worker.RequestStop();
    EXPECT_TRUE(worker.Start());
    EXPECT_TRUE(worker.IsRunning());
    worker.hold = false;
    // Both bodies have begun and one has left: the old one, as the new one was
    // never asked to stop.
    EXPECT_TRUE(eventually([&] { return worker.started.load() == 2 && worker.bodies.load() == 1; }));
    EXPECT_TRUE(worker.IsRunning());
    worker.boundMs = 5000;
    EXPECT_TRUE(worker.Stop());
    EXPECT_EQ(worker.bodies.load(), 0);
}

// A worker whose body, once held, uses nothing of the object, and tells
// when its thread has ended (after everything the layer runs around Run).
struct StuckFlags {
    std::atomic<bool> hold{true};
    std::atomic<bool> entered{false};
    std::atomic<bool> ended{false};
};

class StuckWorker : public IHVThread {
public:
    explicit StuckWorker(StuckFlags& flags) : m_flags(flags) {}
    ~StuckWorker() override { Stop(); }

protected:
    void Run() override
    {
        StuckFlags& flags = m_flags;
        thread_local ThreadEnd end;
        end.flag = &flags.ended;
        flags.entered = true;
        while (flags.hold.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    uint32_t stopBoundMs() const override { return 20; }
    const char* threadName() const override { return "StuckWorker"; }

private:
    struct ThreadEnd {
        std::atomic<bool>* flag = nullptr;
        ~ThreadEnd()
        {
            if (flag != nullptr) {
                flag->store(true);
            }
        }
    };
    StuckFlags& m_flags;
};

// FreeSDK destroys the layer's threads; a body that a stop gave up on returns
// afterwards and must touch nothing of its destroyed thread object (the
// sanitizers end the run where it does).
TEST(LayerThread, ABodyLeftBehindOutlivesItsThreadObjectUnharmed)
{
    StuckFlags flags;
    auto worker = std::make_unique<StuckWorker>(flags);
    ASSERT_TRUE(worker->Start());
    ASSERT_TRUE(eventually([&] { return flags.entered.load(); }));
    worker.reset(); // the stop gives up on the held body
    flags.hold = false;
    EXPECT_TRUE(eventually([&] { return flags.ended.load(); }));
}

// The scheduling of the thread that runs each client procedure.
struct Scheduling {
    std::atomic<int> policy{-1};
    std::atomic<int> priority{-1};
    void record()
    {
        sched_param parameter{};
        int current = -1;
        if (pthread_getschedparam(pthread_self(), &current, &parameter) == 0) {
            priority = parameter.sched_priority;
            policy = current;
        }
    }
    bool seen() const { return policy.load() != -1; }
};
Scheduling g_eventThread;
Scheduling g_completionThread;
Scheduling g_liveViewThread;

void schedulingEventProc(void* reference, uint32_t event, uint64_t datum)
{
    g_eventThread.record();
    csltest::callbacks().pfnEventProc(reference, event, datum);
}

void schedulingCompletion(void* reference, int32_t result)
{
    g_completionThread.record();
    csltest::completion(reference, result);
}

int schedulingLiveViewProc(void* reference, tagHvTROVLiveViewData* data)
{
    g_liveViewThread.record();
    return csltest::callbacks().pfnLiveViewDataProc(reference, data);
}

TEST_F(ReviewClientProcedures, ResponseAndLiveViewThreadsRunFirstInFirstOutWhenRealTimeIsSet)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "real-time scheduling needs root";
    }
    setProperty(csltest::kLiveViewImageStatus, 1);
    const int top = sched_get_priority_max(SCHED_FIFO);
    for (bool realtime : {true, false}) {
        SCOPED_TRACE(realtime);
        settings().realtime = realtime;
        for (Scheduling* s : {&g_eventThread, &g_completionThread, &g_liveViewThread}) {
            s->policy = -1;
        }
        tagHvTROVCSCallback procedures = csltest::callbacks();
        procedures.pfnEventProc = &schedulingEventProc;
        procedures.pfnLiveViewDataProc = &schedulingLiveViewProc;
        ASSERT_EQ(InitializeSDK(&csltest::clientAlloc, &csltest::clientFree, &procedures, nullptr, nullptr), 0);
        ASSERT_EQ(connect(), 0);
        queueModuleEvent(kHvTROVEvent_ImageSavedInCard, 1);
        tagHvTROVEnumDevices* devices = nullptr;
        ASSERT_EQ(EnumDevices(&devices, &schedulingCompletion, nullptr), 0);
        setProperty(csltest::kLiveViewStatus, 0);
        ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
        ASSERT_TRUE(csltest::waitFor([](csltest::ClientLog&) {
            return g_eventThread.seen() && g_completionThread.seen() && g_liveViewThread.seen();
        }));
        ASSERT_EQ(StopLiveView(nullptr, nullptr), 0);
        for (Scheduling* s : {&g_eventThread, &g_completionThread, &g_liveViewThread}) {
            EXPECT_EQ(s->policy.load(), realtime ? SCHED_FIFO : SCHED_OTHER);
            EXPECT_EQ(s->priority.load(), realtime ? top : 0);
        }
        if (devices != nullptr) {
            csltest::clientFree(devices->pDevices, 0);
            csltest::clientFree(devices, 0);
        }
        ASSERT_EQ(FreeSDK(), 0);
    }
}

} // namespace
