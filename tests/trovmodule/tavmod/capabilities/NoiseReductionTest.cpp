// Still noise reduction: no camera read before the first get, the hold
// while recording or measuring (and, for the switch, live-view photo
// shooting), only the camera's 1 as "on", and the setting number passed
// through.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

IHvTransBoolean* booleanOf(IHvCapability* c)
{
    return vendortest::faceOf<IHvTransBoolean>(c, hv::kIID_TransBoolean);
}

class NoiseReduction : public vendortest::WorldTest {
protected:
    // The three siblings must exist before a capability is made: MissingSiblingFailsInitialize
    // takes one away and initialization fails. At 0 none of them holds a set, so a test starts
    // with both settings free.
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                 kHvTROVCapability_LiveViewPhotoShootingMode}) {
            world.sibling(id, 0);
        }
    }
    // The value travels in the pointer argument itself, not behind it. This suits the by-value
    // types kDataBoolValue and kDataUInt32Value; the Ptr types used for a get take a real address.
    static int32_t set(IHvCapability* c, uint32_t dataType, uintptr_t value)
    {
        return c->Operation(hv::kCmdSet, dataType, reinterpret_cast<void*>(value), nullptr);
    }
};

TEST_F(NoiseReduction, NothingIsReadBeforeTheFirstGet)
{
    // The camera's 5 differs from the 1 that the high ISO number shows before a get, so an early
    // read would show there as well as in the call list. The 2 checks that a nonzero value other
    // than 1 counts as off.
    world.facade.properties["DeviceNoiseReduction"].value = 2;
    world.facade.properties["DeviceNoiseReductionHighISO"].value = 5;
    auto* onOff = make(kHvClassCHvCapNoiseReduction);
    auto* highIso = make(kHvClassCHvCapNoiseReductionHighISO);
    ASSERT_NE(onOff, nullptr);
    ASSERT_NE(highIso, nullptr);
    EXPECT_TRUE(world.facade.calls.empty());
    EXPECT_FALSE(booleanOf(onOff)->GetValue());
    EXPECT_EQ(vendortest::integerOf(highIso)->GetValue(), 1u);

    // 0xFF is neither answer, so a get that reports done without writing the byte would fail the
    // next check.
    uint8_t on = 0xFF;
    ASSERT_EQ(onOff->Operation(hv::kCmdGet, hv::kDataBoolPtr, &on, nullptr), hv::kOpDone);
    EXPECT_EQ(on, 0) << "only the camera's 1 is on";
    uint32_t number = 0;
    ASSERT_EQ(highIso->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &number, nullptr), hv::kOpDone);
    EXPECT_EQ(number, 5u);
    ASSERT_EQ(set(highIso, hv::kDataUInt32Value, 77), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceNoiseReductionHighISO"].value, 77);
}

TEST_F(NoiseReduction, HeldWhileRecordingMeasuringOrInLiveViewPhoto)
{
    auto* onOff = make(kHvClassCHvCapNoiseReduction);
    auto* highIso = make(kHvClassCHvCapNoiseReductionHighISO);
    ASSERT_NE(onOff, nullptr);
    ASSERT_NE(highIso, nullptr);
    struct Case {
        uint32_t sibling;
        bool switchHeld;
        bool numberHeld;
    };
    const Case cases[] = {
        {kHvTROVCapability_MovRecInCardStatus, true, true},
        {kHvTROVCapability_SpotWBMode, true, true},
        {kHvTROVCapability_LiveViewPhotoShootingMode, true, false},
    };
    // One pass raises one sibling, tries both sets and lowers it again. The events are compared in
    // order, switch before number; in live-view photo the second is absent because the number
    // stays settable there.
    for (const Case& k : cases) {
        world.sink.events.clear();
        world.sibling(k.sibling).change(1);
        EXPECT_EQ(set(onOff, hv::kDataBoolValue, 1) == hv::kOpFailed, k.switchHeld) << k.sibling;
        EXPECT_EQ(set(highIso, hv::kDataUInt32Value, 3) == hv::kOpFailed, k.numberHeld) << k.sibling;
        std::vector<Event> expected;
        if (k.switchHeld) {
            expected.push_back({267, kHvTROVCapability_NoiseReduction});
        }
        if (k.numberHeld) {
            expected.push_back({267, kHvTROVCapability_NoiseReductionHighISO});
        }
        EXPECT_EQ(world.sink.events, expected) << k.sibling;
        // Back at 0 before the next pass, or two holds would overlap and hide which sibling caused
        // a failure.
        world.sibling(k.sibling).change(0);
        world.facade.lastCommands.clear();
        set(onOff, hv::kDataBoolValue, 0);
        set(highIso, hv::kDataUInt32Value, 1);
    }
    EXPECT_NE(vendortest::operationsOf(onOff) & hv::kOpSet, 0u);
}

TEST_F(NoiseReduction, ReportedSwitchNotifiesWithoutWriting)
{
    auto* c = make(kHvClassCHvCapNoiseReduction);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    // A reported 1 and then a reported 2 both return true and notify, giving two calls, though the
    // 2 leaves the switch off.
    EXPECT_TRUE(booleanOf(c)->SetValue(1));
    EXPECT_TRUE(booleanOf(c)->SetValue(2));
    EXPECT_FALSE(booleanOf(c)->GetValue());
    EXPECT_EQ(watcher.calls, 2);
    EXPECT_TRUE(world.facade.calls.empty());
}

TEST_F(NoiseReduction, MissingSiblingFailsInitialize)
{
    world.siblings.erase(kHvTROVCapability_LiveViewPhotoShootingMode);
    // Creation and initialization are called apart because the object is needed after the failure:
    // error kind 5 is read from it.
    auto* c = world.create(kHvClassCHvCapNoiseReduction.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), 5);
}

} // namespace
