// The PC-mode lock: commands on every set, the camera's state on every get,
// no change while a movie records to the card.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

int32_t lock(IHvCapability* c, bool on)
{
    return c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t {on ? 1u : 0u}), nullptr);
}

TEST(CameraLock, EverySetSendsItsCommandObserversHearOfChanges)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    auto* c = world.create(kHvClassCHvCapLockCamera.classId);
    ASSERT_TRUE(world.initialize(c));
    void* subject = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_IDObserverSubject, &subject), hv::kHvOk);
    struct Counter : vendortest::Uncounted<IHvIDObserver> {
        int32_t QueryInterface(uint32_t, void**) override { return hv::kHvNoInterface; }
        bool UpdateObserver(uint32_t, int32_t) override { return ++calls > 0; }
        int calls = 0;
    } counter;
    static_cast<IHvIDObserverSubject*>(subject)->Attach(&counter);

    EXPECT_EQ(lock(c, true), hv::kOpDone);
    EXPECT_EQ(lock(c, true), hv::kOpDone);
    EXPECT_EQ(std::count(world.facade.calls.begin(), world.facade.calls.end(), "LockCamera"), 2);
    EXPECT_EQ(counter.calls, 1);

    // The camera's state: above 0 is locked.
    for (auto [state, locked] : {std::pair {2, true}, {0, false}, {-1, false}}) {
        world.facade.properties["DeviceGetLockCamera"].value = state;
        uint8_t flag = 9;
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataBoolPtr, &flag, nullptr), hv::kOpDone);
        EXPECT_EQ(flag, locked ? 1 : 0) << state;
    }

    // Recording to the card takes the set away, with event 4.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_LockCamera}}));
    world.facade.calls.clear();
    EXPECT_EQ(lock(c, false), hv::kOpFailed);
    EXPECT_TRUE(world.facade.calls.empty());
    static_cast<IHvIDObserverSubject*>(subject)->Detach(&counter);
    static_cast<IHvIDObserverSubject*>(subject)->Release();
}

// A lock whose first camera read failed offers no set (it never took its
// operations), but stays attached to the recording and takes its changes:
// the end of a recording gives it its set and tells the client.
TEST(CameraLock, AFailedStartStillFollowsTheRecording)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 1);
    world.facade.failOnce["GetLockCamera"] = hv::kErrDeviceLost;
    auto* c = world.create(kHvClassCHvCapLockCamera.classId);
    ASSERT_FALSE(world.initialize(c));
    ASSERT_EQ(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    world.sink.events.clear();
    EXPECT_TRUE(world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0));
    EXPECT_NE(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_LockCamera}}));
}

TEST(CameraLock, FailedCommandKeepsTheValue)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    auto* c = world.create(kHvClassCHvCapLockCamera.classId);
    ASSERT_TRUE(world.initialize(c));
    world.facade.failures["LockCamera"] = 9;
    EXPECT_EQ(lock(c, true), hv::kOpFailed);
    world.facade.failures["LockCamera"] = hv::kErrBusy;
    EXPECT_EQ(lock(c, true), hv::kOpDone);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransBoolean, &face), hv::kHvOk);
    EXPECT_FALSE(static_cast<IHvTransBoolean*>(face)->GetValue());
    EXPECT_TRUE(static_cast<IHvTransBoolean*>(face)->SetValue(1));
    EXPECT_FALSE(static_cast<IHvTransBoolean*>(face)->GetValue()) << "a camera report waits for the next read";
    static_cast<IHvTransBoolean*>(face)->Release();
}

} // namespace
