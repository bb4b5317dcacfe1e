// Exposure locks: a set only sends the lock action, the rules that take the
// set away (warning, spot white balance, no aperture, lens, mirror), the
// lock states from the two camera properties and the moves between them.
#include <gtest/gtest.h>

#include "ExposureLock.h"
#include "HvClassRows.h"
#include "HvFactoryTestSeam.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;
using vendortest::Event;
using vendortest::listOf;

// The mask comes from a zeroed record and the result of GetInfo is not looked at, so a call that
// fills nothing in reads as 0, no operations.
uint32_t operations(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    c->GetInfo(&info);
    return info.ulOperations;
}

// A byte other than 1 counts as unlocked, including the 9 that stays when the get writes nothing;
// the EXPECT_EQ is what tells such a refused get from a real unlocked answer.
bool getLock(IHvCapability* c)
{
    uint8_t value = 9;
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataBoolPtr, &value, nullptr), hv::kOpDone);
    return value == 1;
}

int32_t setLock(IHvCapability* c, bool lock)
{
    // With kDataBoolValue the pointer argument carries the value itself, not an address, so true
    // travels as the pointer value 1 and false as a null pointer.
    return c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t {lock ? 1u : 0u}), nullptr);
}

// The number is a position in the offered list, not a state: with the list {0, 2}, index 1 asks
// for state 2.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
}

IHvIDObserver* observer(IHvCapability* c)
{
    void* p = nullptr;
    c->QueryInterface(hv::kIID_IDObserver, &p);
    // QueryInterface hands out a reference, which is given back at once. The returned pointer is
    // therefore borrowed: it may be used while the source keeps the capability, and not after
    // releaseAll.
    static_cast<IHvIDObserver*>(p)->Release(); // the source holds it
    return static_cast<IHvIDObserver*>(p);
}

// Borrowed in the same way as the observer above. The tests use this interface to read the state
// and its default, and to play the camera's change report through SetValue.
IHvTransInteger* face(IHvCapability* c)
{
    void* p = nullptr;
    c->QueryInterface(hv::kIID_TransInteger, &p);
    static_cast<IHvTransInteger*>(p)->Release();
    return static_cast<IHvTransInteger*>(p);
}

class ExposureLock : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        // The siblings exist before a lock is created, and at 0 none of them withholds the set. A
        // test that needs a rule in force from the start must change its sibling before calling
        // make.
        for (uint32_t id : {kHvTROVCapability_Aperture, kHvTROVCapability_SpotWBMode,
                 kHvTROVCapability_RetractableLensWarningStatus, kHvTROVCapability_FlexibleProgram,
                 kHvTROVCapability_LiveViewSelector, kHvTROVCapability_LiveViewStatus, kHvTROVCapability_MovieWBMode,
                 kHvTROVCapability_WBMode}) {
            world.sibling(id, 0);
        }
    }
    // The two lock properties: AE lock and extended lock.
    void cameraLock(int32_t locked, int32_t extended)
    {
        // Writes the fake camera's properties without notifying anyone. A lock learns of the new
        // state when it next reads, through a get, a first read or a reported change.
        world.facade.properties["DeviceLockExposure"].value = locked;
        world.facade.properties["DeviceLockExposureEx"].value = extended;
    }
};

// Without its first lock state neither lock comes up.
TEST_F(ExposureLock, FailedFirstReadFailsInitialize)
{
    // Just the plain property's read is refused, yet the extended lock must fail as well: it
    // derives its state from both properties, so its own one is not enough.
    world.facade.failures["GetLockExposure"] = hv::kErrDeviceLost;
    for (const HvCapabilityIdentity* row : {&kHvClassCHvCapLockExposure, &kHvClassCHvCapLockExposureEx}) {
        auto* c = world.create(row->classId);
        EXPECT_FALSE(world.initialize(c)) << row->capabilityId;
    }
}

TEST_F(ExposureLock, SetSendsTheActionAndTheValueStaysTheCameras)
{
    auto* c = make(kHvClassCHvCapLockExposure);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(operations(c), 0x16u);
    // The camera goes on reporting unlocked through all three rounds, so the second one shows that
    // UnLockAE goes out even when nothing is locked. The plain lock does not compare a request
    // with the present state.
    for (bool lock : {true, false, true}) {
        // The comparison below is against the whole call list, so calls left from an earlier
        // round, or an additional read made by the set, would fail it.
        world.facade.calls.clear();
        ASSERT_EQ(setLock(c, lock), hv::kOpDone);
        EXPECT_EQ(world.facade.calls, (std::vector<std::string> {lock ? "LockAE" : "UnLockAE"}));
    }
    // The last accepted request was a lock. A capability that remembered its own request would
    // answer true here; this one answers from the property, which no command of this test has
    // changed.
    EXPECT_FALSE(getLock(c)) << "the camera did not report a lock";
    cameraLock(1, 0);
    EXPECT_TRUE(getLock(c));

    // The kind of a refused command must reach the caller unchanged, so that a vanished device can
    // be told from a request the capability itself turned down.
    world.facade.failures["LockAE"] = hv::kErrDeviceGone;
    EXPECT_EQ(setLock(c, true), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrDeviceGone);
    // A number, the form in which the extended lock takes its index, is the wrong data type for
    // the plain lock.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrDataType);
}

TEST_F(ExposureLock, RulesTakeTheSetAway)
{
    auto* lock = make(kHvClassCHvCapLockExposure);
    auto* extended = make(kHvClassCHvCapLockExposureEx);
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(extended, nullptr);
    // One sibling per row with the value that withholds the set. The aperture blocks with
    // 0xFFFFFFFF, the other two with 1, and 0 lifts the rule for all three.
    const struct {
        uint32_t sibling;
        uint32_t blocking;
    } rules[] = {
        {kHvTROVCapability_Aperture, 0xFFFFFFFFu},
        {kHvTROVCapability_SpotWBMode, 1},
        {kHvTROVCapability_RetractableLensWarningStatus, 1},
    };
    for (const auto& rule : rules) {
        // Lifting the previous row's rule may have raised events too; they must not mix with those
        // of this row.
        world.sink.events.clear();
        world.sibling(rule.sibling).change(rule.blocking);
        EXPECT_EQ(operations(lock) & hv::kOpSet, 0u) << rule.sibling;
        EXPECT_EQ(operations(extended) & hv::kOpSet, 0u) << rule.sibling;
        // Event 267 reports changed operations. It is expected once per lock, in the order in
        // which the two were created.
        EXPECT_EQ(world.sink.events,
            (std::vector<Event> {{267, kHvTROVCapability_LockExposure}, {267, kHvTROVCapability_LockExposureEx}}));
        // While a rule holds, the set is refused with kErrNotSupported, so taking the operation
        // out of the mask is more than a hint to the caller.
        EXPECT_EQ(setLock(lock, true), hv::kOpFailed);
        EXPECT_EQ(errorKind(lock), hv::kErrNotSupported);
        // The rule is lifted before the next row starts, which shows that each sibling withholds
        // the set by itself.
        world.sibling(rule.sibling).change(0);
        EXPECT_NE(operations(lock) & hv::kOpSet, 0u) << rule.sibling;
    }

    // Warning bit 0x1 counts from the next flexible-program change on.
    world.facade.warning = 0x1;
    // The failure stays on for both steps below. With 0x1 the set is withheld and with 0x2 it is
    // offered, so the warning bits decide even when the call that delivers them reports an error.
    world.facade.warningFails = true;
    world.sibling(kHvTROVCapability_FlexibleProgram).change(1);
    EXPECT_EQ(operations(lock) & hv::kOpSet, 0u);
    EXPECT_EQ(operations(extended) & hv::kOpSet, 0u);
    world.facade.warning = 0x2;
    world.sibling(kHvTROVCapability_FlexibleProgram).change(0);
    EXPECT_NE(operations(lock) & hv::kOpSet, 0u) << "only bit 0x1 withholds the lock";
}

TEST_F(ExposureLock, W80StartsWithDefaultOnlyAndReadsNothing)
{
    world.modelBit = 512;
    // Spot white balance has to run before make, because this test is about the operations the
    // lock starts with.
    world.sibling(kHvTROVCapability_SpotWBMode, 1);
    auto* c = make(kHvClassCHvCapLockExposure);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(operations(c), 0x10u);
    // The other models need this read to start at all; here initialization succeeds without it.
    EXPECT_FALSE(world.facade.called("GetLockExposure"));
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    // From 0x10 to 0x14 one bit is added, 0x04 for the set. Bit 0x02, part of the 0x16 seen on an
    // ordinary start, stays absent.
    EXPECT_EQ(operations(c), 0x14u) << "the rule may allow the set";
}

TEST_F(ExposureLock, StatesFromTheTwoProperties)
{
    // The low bytes of both properties choose the present state: 1/0 is state 1, 1/1 is state 2,
    // 0/1 is state 3 and the remaining pairs are state 0. A locked camera is offered state 0 and
    // its present state. An unlocked one is offered all four, or 0 and 1 when the white balance
    // rules the extended states out, as value 1 does. The index is a position, so state 3 in {0,
    // 3} has index 1.
    const struct {
        int32_t locked;
        int32_t extended;
        uint32_t whiteBalance;
        std::vector<uint32_t> list;
        uint32_t index;
    } cases[] = {
        {1, 0, 0, {0, 1}, 1},
        {1, 1, 0, {0, 2}, 1},
        {0x101, 0x201, 0, {0, 2}, 1}, // only the low bytes count
        {0, 1, 0, {0, 3}, 1},
        {0, 0, 0, {0, 1, 2, 3}, 0},
        {0, 0, 14, {0, 1, 2, 3}, 0},
        {0, 0, 1, {0, 1}, 0},
        {1, 2, 0, {0, 1, 2, 3}, 0},
    };
    for (const auto& each : cases) {
        cameraLock(each.locked, each.extended);
        // Set quietly before make, so the list built during initialization already takes it into
        // account.
        world.sibling(kHvTROVCapability_WBMode).value = each.whiteBalance;
        auto* c = make(kHvClassCHvCapLockExposureEx);
        ASSERT_NE(c, nullptr);
        uint32_t index = 9;
        EXPECT_EQ(listOf(c, &index), each.list) << each.locked << " " << each.extended;
        EXPECT_EQ(index, each.index) << each.locked << " " << each.extended;
        EXPECT_EQ(face(c)->GetDefaultValue(), 0u);
        // The next row needs a lock that initializes from its own values; c must not be used after
        // this.
        world.releaseAll();
    }
}

TEST_F(ExposureLock, ExtendedStatesFollowLiveViewAndWhiteBalance)
{
    // With selector 0 the still white balance decides: 14 is allowed although movie is 3. With
    // selector 1 the movie value decides, so 0 and 14 are allowed and 3 is not. Movie value 15
    // defers to the still value: 15 with still 0 is allowed, 15 with still 2 is not. Selector 2
    // withholds the extended states although both values are 0.
    const struct {
        uint32_t liveView;
        uint32_t selector;
        uint32_t still;
        uint32_t movie;
        bool allowed;
    } cases[] = {
        {1, 0, 14, 3, true},
        {1, 0, 2, 0, false},
        {1, 1, 2, 0, true},
        {1, 1, 2, 14, true},
        {1, 1, 0, 15, true},
        {1, 1, 2, 15, false},
        {1, 1, 0, 3, false},
        {1, 2, 0, 0, false},
    };
    // The camera must be unlocked for this test, since a locked one is offered two states whatever
    // the white balance is.
    cameraLock(0, 0);
    auto* c = make(kHvClassCHvCapLockExposureEx);
    ASSERT_NE(c, nullptr);
    for (const auto& each : cases) {
        world.sibling(kHvTROVCapability_LiveViewSelector).value = each.selector;
        world.sibling(kHvTROVCapability_WBMode).value = each.still;
        world.sibling(kHvTROVCapability_MovieWBMode).value = each.movie;
        world.sibling(kHvTROVCapability_LiveViewStatus).change(each.liveView);
        // The white balance and selector values above are stored without a notification, and the
        // live view status is 1 in every row. The direct call rebuilds the list once all four
        // values are in place.
        observer(c)->UpdateObserver(kHvTROVCapability_WBMode, 1);
        EXPECT_EQ(listOf(c).size(), each.allowed ? 4u : 2u)
            << each.liveView << " " << each.selector << " " << each.still << " " << each.movie;
    }
    // A rebuild that changes the list is event 4.
    world.sibling(kHvTROVCapability_WBMode).value = 0;
    // Stored without change, so the one event expected below comes from the direct call.
    world.sibling(kHvTROVCapability_LiveViewStatus).value = 0;
    world.sink.events.clear();
    EXPECT_TRUE(observer(c)->UpdateObserver(kHvTROVCapability_LiveViewStatus, 1));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_LockExposureEx}}));
}

TEST_F(ExposureLock, MovesBetweenStates)
{
    // The properties fix the present state and the list the index points into. In ChangeAELock the
    // first number is 0 for leaving a state and 1 for entering it; the second is 2 for state 2 and
    // 1 for state 3. Thus 1/1 with index 0 leaves state 2 by ChangeAELock_0_2, while 0/0 with
    // index 3 enters state 3 by ChangeAELock_1_1. Plain state 1 uses LockAE and UnLockAE.
    const struct {
        int32_t locked;
        int32_t extended;
        uint32_t index; // of the requested state in the list
        const char* command;
    } moves[] = {
        {1, 1, 0, "ChangeAELock_0_2"},
        {0, 1, 0, "ChangeAELock_0_1"},
        {1, 0, 0, "UnLockAE"},
        {0, 0, 1, "LockAE"},
        {0, 0, 2, "ChangeAELock_1_2"},
        {0, 0, 3, "ChangeAELock_1_1"},
        {1, 0, 1, nullptr}, // the present state: nothing sent
    };
    for (const auto& move : moves) {
        cameraLock(move.locked, move.extended);
        auto* c = make(kHvClassCHvCapLockExposureEx);
        ASSERT_NE(c, nullptr);
        world.facade.calls.clear();
        uint32_t before = 9;
        listOf(c, &before);
        // Reading the list may itself call the camera, so the record is emptied again right before
        // the set.
        world.facade.calls.clear();
        ASSERT_EQ(setIndex(c, move.index), hv::kOpDone) << move.index;
        EXPECT_EQ(world.facade.calls,
            move.command ? std::vector<std::string> {move.command} : std::vector<std::string> {});
        uint32_t after = 9;
        listOf(c, &after);
        EXPECT_EQ(after, before) << "the selection waits for the camera";
        // The longest list has four entries, which puts index 4 out of range in every row.
        EXPECT_EQ(setIndex(c, 4), hv::kOpFailed);
        EXPECT_EQ(errorKind(c), hv::kErrRange);
        world.releaseAll();
    }
}

// An extended lock whose list offers a state no action reaches.
class LockWithAStrayState : public CHvCapLockExposureEx {
protected:
    bool initialize() override
    {
        const bool started = CHvCapLockExposureEx::initialize();
        // Appended after the base class has built its list. With the camera at 1/0 the list {0, 1}
        // becomes {0, 1, 4}, and index 2 passes the range check but names a state without a
        // command.
        m_values.push_back(4);
        return started;
    }
};

// A state without an action sends nothing and fails with the facade's last error.
TEST_F(ExposureLock, AStateWithoutAnActionFailsWithTheFacadesError)
{
    hvSetFactoryOverrideForTesting([](int32_t classId, uint32_t iid, void** out, int32_t* result) {
        // The override claims the extended lock's class id alone, so it replaces no other
        // capability.
        if (classId != kHvClassCHvCapLockExposureEx.classId) {
            return false;
        }
        *result = static_cast<IHvCapability*>(new LockWithAStrayState)->QueryInterface(iid, out);
        return true;
    });
    cameraLock(1, 0);
    auto* c = make(kHvClassCHvCapLockExposureEx);
    // Removed before the assertion, which can leave the test early; an override still in place
    // would reach into later tests.
    hvSetFactoryOverrideForTesting(nullptr);
    ASSERT_NE(c, nullptr);
    // Kind 41 is planted in the facade beforehand. As no command is sent, finding it on the
    // capability shows that it was taken over from there.
    world.facade.error.SetError(41, 0xFF0000 | 1, 0);
    world.facade.calls.clear();
    EXPECT_EQ(setIndex(c, 2), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), 41);
    EXPECT_TRUE(world.facade.calls.empty());
}

TEST_F(ExposureLock, ReportedChangeRereadsBothProperties)
{
    cameraLock(0, 0);
    auto* c = make(kHvClassCHvCapLockExposureEx);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    world.sink.events.clear();
    cameraLock(1, 0);
    // The camera now reads 1/0, which is state 1. The argument 3 would be another state, so the
    // call serves as a trigger for reading again.
    EXPECT_TRUE(face(c)->SetValue(3)) << "the value given is not used";
    EXPECT_EQ(face(c)->GetValue(), 1u);
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_LockExposureEx}}));

    // The second property's read is refused while the first still works. Half an answer must not
    // change the state, nor may the argument 0 replace it.
    world.facade.failures["GetLockExposureEx"] = hv::kErrDeviceGone;
    EXPECT_FALSE(face(c)->SetValue(0));
    EXPECT_EQ(face(c)->GetValue(), 1u) << "a failed read keeps the state";
}

} // namespace
