// The output queue's signals and what the two response threads need before
// they start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "CHVCommandExecutionThread.h"
#include "CHVControlServiceUtility.h"
#include "CHVInputQueue.h"
#include "CHVOutputQueue.h"
#include "CHVResponseThread.h"
#include "CSLConstants.h"
#include "ComponentRegistry.h"
#include "HvTROVSdk.h"

namespace {

using namespace csl;

TEST(OutputQueue, AnEventSignalOnlyWhenTheListTurnsNonEmpty)
{
    setClientMemoryFunctions(&std::malloc, [](void* block, uint32_t) { std::free(block); });
    CHVOutputQueue queue;
    const uint64_t before = queue.eventSignals();
    queue.PushEvent(kHvTROVEvent_ImageSaved, 1);
    queue.PushEvent(kHvTROVEvent_ImageSaved, 2);
    queue.PushEvent(kHvTROVEvent_CapChangeValueOnly, 0x8112);
    EXPECT_EQ(queue.eventSignals(), before + 1) << "pushes onto a non-empty list give no signal";

    int32_t id = 0;
    uint64_t datum = 0;
    for (int i = 0; i < 3; ++i) {
        queue.PopEvent(&id, &datum);
    }
    queue.PushEvent(kHvTROVEvent_CapChangeValueOnly, 0x8113);
    EXPECT_EQ(queue.eventSignals(), before + 2);

    // Only capability events queued: they go, and nothing is left to deliver.
    queue.RemoveAllCapEvents();
    EXPECT_EQ(queue.eventCount(), 0u);
    EXPECT_EQ(queue.eventSignals(), before + 2);

    // Another event stays: the sub-thread is woken for it.
    queue.PushEvent(kHvTROVEvent_ImageSaved, 3);
    queue.PushEvent(kHvTROVEvent_CapChangeValueOnly, 0x8114);
    queue.RemoveAllCapEvents();
    EXPECT_EQ(queue.eventCount(), 1u);
    EXPECT_EQ(queue.eventSignals(), before + 4);
    setClientMemoryFunctions(nullptr, nullptr);
}

// Holds the components a test makes present, letting go of them at the end.
struct Present {
    std::vector<std::unique_ptr<OwnedComponent<IHVRefrenceObj>>> held;
    explicit Present(const std::vector<uint32_t>& ids)
    {
        for (uint32_t id : ids) {
            held.push_back(std::make_unique<OwnedComponent<IHVRefrenceObj>>(id));
        }
    }
};

std::vector<uint32_t> without(std::vector<uint32_t> ids, uint32_t missing)
{
    std::erase(ids, missing);
    return ids;
}

// Each component in `missing` left out in turn keeps the thread from
// starting; all of `uses` present, it starts.
template <class Thread>
void expectStartsOnlyWith(const std::vector<uint32_t>& uses, const std::vector<uint32_t>& missing)
{
    for (uint32_t left : missing) {
        Present present(without(uses, left));
        Thread thread;
        EXPECT_EQ(thread.Initialize(), 1) << "component " << left << " missing";
        EXPECT_FALSE(thread.IsRunning());
    }
    Present present(uses);
    Thread thread;
    EXPECT_EQ(thread.Initialize(), 0);
    EXPECT_TRUE(thread.IsRunning());
}

TEST(ResponseThreads, StartOnlyWithEveryComponentTheyUse)
{
    // The shared client list comes from another library; any object stands in.
    setComponentCreator(kCidSharedMemoryAccess, [] { return static_cast<IHVRefrenceObj*>(new CHVInputQueue); });
    const std::vector<uint32_t> subUses = {kCidStateMachine, kCidOutputQueue, kCidFunProc};
    expectStartsOnlyWith<CHVResponseSubThread>(subUses, subUses);
    expectStartsOnlyWith<CHVResponseThread>(
        {kCidOutputQueue, kCidTROVInterface, kCidSharedMemoryAccess, kCidStateMachine, kCidFunProc},
        {kCidTROVInterface, kCidSharedMemoryAccess});
    const std::vector<uint32_t> commandUses = {
        kCidSharedMemoryAccess, kCidOutputQueue, kCidInputQueue, kCidFunProc, kCidStateMachine};
    std::vector<uint32_t> withInterface = commandUses;
    withInterface.push_back(kCidTROVInterface);
    expectStartsOnlyWith<CHVCommandExecutionThread>(withInterface, commandUses);
    setComponentCreator(kCidSharedMemoryAccess, nullptr);
}

} // namespace
