// The live-view selector: photo while live view is off, the conditions
// that take its set away, a refresh that reports a change of the camera,
// and the configuration path.
#include <gtest/gtest.h>

#include <algorithm>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// Second member of the sink events compared below: 6 tells the client of a new value, 267 of
// changed operations.
constexpr uint32_t kSelector = kHvTROVCapability_LiveViewSelector;

// SetUp puts the siblings in the world first because the selector looks for them while it
// initializes; one added later is not consulted.
class LiveViewSelector : public vendortest::WorldTest {
protected:
    // A camera in PC mode with live view on, idle.
    void SetUp() override
    {
        // These values allow a set: the lock and the live-view status permit it at 1, the other
        // two at 0. No mirror-up status is added here, which EachConditionTakesTheSetAway relies
        // on.
        world.sibling(kHvTROVCapability_LockCamera, 1);
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        world.sibling(kHvTROVCapability_LiveViewStatus, 1);
    }
    vendortest::Property& camera() { return world.facade.properties["DeviceLiveViewSelector"]; }
    IHvCapability* selector(int32_t value)
    {
        camera().value = value;
        return make(kHvClassCHvCapLiveViewSelector);
    }
    static uint32_t index(IHvCapability* c)
    {
        tagHvTROVEnum r{};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &r, nullptr), hv::kOpDone);
        EXPECT_EQ(r.ulCount, 2u);
        return r.ulIndex;
    }
    static bool settable(IHvCapability* c)
    {
        tagHvTROVCapInfo info{};
        EXPECT_TRUE(c->GetInfo(&info));
        return (info.ulOperations & hv::kOpSet) != 0;
    }
    // The returned pointer carries no reference of its own: a caller must not release it, nor use
    // it after the world has let the capability go.
    static IHvTransInteger* face(IHvCapability* c)
    {
        void* p = nullptr;
        c->QueryInterface(hv::kIID_TransInteger, &p);
        static_cast<IHvTransInteger*>(p)->Release(); // the source holds it
        return static_cast<IHvTransInteger*>(p);
    }
};

TEST_F(LiveViewSelector, MovieWhileLiveViewIsOffReadsAsPhoto)
{
    world.sibling(kHvTROVCapability_LiveViewStatus).value = 0;
    auto* c = selector(1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(index(c), 0u);
    EXPECT_EQ(face(c)->GetValue(), 0u);
    EXPECT_FALSE(settable(c)) << "live view off";

    // Live view comes on: the camera is read again, movie now holds.
    world.sink.events.clear();
    // The camera still reports 1, so the reading goes from 0 to 1 and the set comes back. The
    // exact list below fixes the order too: the value event first, then the operations event, each
    // once.
    world.sibling(kHvTROVCapability_LiveViewStatus).change(1);
    EXPECT_EQ(face(c)->GetValue(), 1u);
    EXPECT_TRUE(settable(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kSelector}, {267, kSelector}}));
}

TEST_F(LiveViewSelector, EachConditionTakesTheSetAway)
{
    auto* c = selector(0);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(settable(c));
    // blocking is the sibling's value that removes the set, clear the one that gives it back. The
    // lock and the live-view status block at 0, recording at 1, spot white balance at 2.
    struct Condition {
        uint32_t sibling;
        uint32_t blocking;
        uint32_t clear;
    };
    world.sibling(kHvTROVCapability_MirrorUpStatus, 0);
    // The mirror-up status was not there at Initialize: it has no say.
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_TRUE(settable(c));
    for (const Condition& condition :
         {Condition{kHvTROVCapability_LockCamera, 0, 1}, Condition{kHvTROVCapability_MovRecInCardStatus, 1, 0},
          Condition{kHvTROVCapability_SpotWBMode, 2, 0}, Condition{kHvTROVCapability_LiveViewStatus, 0, 1}}) {
        world.sink.events.clear();
        world.sibling(condition.sibling).change(condition.blocking);
        EXPECT_FALSE(settable(c)) << std::hex << condition.sibling;
        EXPECT_NE(std::find(world.sink.events.begin(), world.sink.events.end(), Event{267, kSelector}),
                  world.sink.events.end())
            << std::hex << condition.sibling;
        // Index 1 is within the list, so the failure comes from the withdrawn operation and not
        // from a range check.
        EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
                  hv::kOpFailed);
        // Restored before the next round; otherwise a later condition could seem to block because
        // of an earlier one.
        world.sibling(condition.sibling).change(condition.clear);
        EXPECT_TRUE(settable(c)) << std::hex << condition.sibling;
    }
}

TEST_F(LiveViewSelector, SetWritesTheSelectionAndRefreshReportsCameraChanges)
{
    auto* c = selector(0);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver observer(c);
    // With kDataUInt32Value the number travels in the pointer argument itself, which is why
    // nullptr further down asks for index 0.
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetLiveViewSelector"].lValue, 1);
    EXPECT_EQ(observer.calls, 1);
    // A refused write leaves value and selection with what the camera has.
    world.facade.failures["SetLiveViewSelector"] = hv::kErrDeviceLost;
    // Asks for photo while the selector stands at movie, so reading 1 afterwards shows that the
    // refused 0 was not kept.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(face(c)->GetValue(), 1u);
    EXPECT_EQ(index(c), 1u);
    world.facade.failures.clear();
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2}), nullptr),
              hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrRange);

    // The camera went back to photo: a refresh tells the observers and the client once.
    camera().value = 0;
    world.sink.events.clear();
    // The argument 7 is ignored, as SetValue here means reading the camera again. The first call
    // finds 0 instead of 1 and reports it; the second finds the same 0, still succeeds and reports
    // nothing. With the earlier set that makes two observer calls.
    EXPECT_TRUE(face(c)->SetValue(7));
    EXPECT_TRUE(face(c)->SetValue(7));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kSelector}}));
    EXPECT_EQ(observer.calls, 2);

    // A value outside {0, 1} takes the default reported with it.
    camera().value = 5;
    camera().defaultValue = 1;
    // 5 is not in the list but the default 1 is, so the index goes from 0 to 1.
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(index(c), 1u);
    // Neither listed: the selection stays.
    camera().defaultValue = 9;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(index(c), 1u);

    world.facade.failures["GetLiveViewSelector"] = hv::kErrDeviceLost;
    EXPECT_FALSE(face(c)->SetValue(0));
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrDeviceLost);
}

TEST_F(LiveViewSelector, RequiredSiblingsAreChecked)
{
    // A separate source is used because the fixture's world already holds the siblings. Creation
    // succeeds without them; it is Initialize that refuses.
    vendortest::FakeSource bare;
    bare.sibling(kHvTROVCapability_LockCamera, 1);
    bare.sibling(kHvTROVCapability_SpotWBMode, 0);
    auto* c = bare.create(kHvClassCHvCapLiveViewSelector.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(bare.initialize(c)) << "no recording status";
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrUnexpected);
    bare.releaseAll();
}

// Siblings that observe each other hold each other: Uninitialize lets go,
// or they outlive the source.
TEST_F(LiveViewSelector, UninitializeLetsGoOfTheSiblings)
{
    auto* lock = world.create(kHvClassCHvCapLockCamera.classId);
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(world.initialize(lock));
    // Release returns the count that remains, so the pair reads the reference count without
    // changing it.
    auto count = [lock] {
        lock->AddRef();
        return lock->Release();
    };
    const uint32_t alone = count();
    auto* c = selector(0);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(count(), alone);
    void* init = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_Initialize, &init), hv::kHvOk);
    static_cast<IHvInitialize*>(init)->Uninitialize();
    static_cast<IHvInitialize*>(init)->Release();
    EXPECT_EQ(count(), alone);
}

TEST_F(LiveViewSelector, ConfigurationPathTakesOperationsFromTheEntry)
{
    world.modelBit = 64;
    TrovCapabilityEntry e;
    e.capId = kSelector;
    e.defaultOperation = 0x1E;
    e.description = "Live view selector";
    // The entry must be in place before selector(1), since initialization takes the operations and
    // the description from it.
    vendortest::useModelEntries({e});
    auto* c = selector(1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(index(c), 1u);
    EXPECT_TRUE(settable(c));
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_STREQ(info.szDescription, "Live view selector");
}

} // namespace
