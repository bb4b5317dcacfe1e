// Automatic ISO of stills: only the camera's 1 is on, a reported value is
// stored and told without a write, and the set is held while recording,
// measuring, with the mirror up or in an exposure mode above M.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

class StillIsoControl : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                 kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_ExposureMode, kHvTROVCapability_EffectMode}) {
            world.sibling(id, 0);
        }
    }
    static int32_t set(IHvCapability* c, uintptr_t value)
    {
        return c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(value), nullptr);
    }
};

TEST_F(StillIsoControl, OnlyOneIsOnAndAReportedValueIsToldNotWritten)
{
    world.facade.properties["DeviceIsoControl"].value = 1;
    auto* c = make(kHvClassCHvCapIsoControl);
    ASSERT_NE(c, nullptr);
    auto* flag = vendortest::faceOf<IHvTransBoolean>(c, hv::kIID_TransBoolean);
    EXPECT_TRUE(flag->GetValue());
    vendortest::CountingObserver watcher(c);
    world.facade.lastCommands.clear();
    EXPECT_TRUE(flag->SetValue(2));
    EXPECT_FALSE(flag->GetValue()) << "only 1 counts as on";
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_TRUE(flag->SetValue(0));
    EXPECT_EQ(watcher.calls, 1) << "an unchanged value tells nobody";
    EXPECT_TRUE(world.facade.lastCommands.empty());

    world.facade.properties["DeviceIsoControl"].value = 7;
    uint8_t on = 9;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataBoolPtr, &on, nullptr), hv::kOpDone);
    EXPECT_EQ(on, 0);
    ASSERT_EQ(set(c, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceIsoControl"].value, 1);
}

using vendortest::RefusingObserver;

// A refused notification of a reported value, and a missing event
// capability, are named in the log.
TEST_F(StillIsoControl, RefusedNotificationAndMissingSinkAreLogged)
{
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapIsoControl);
    ASSERT_NE(c, nullptr);
    {
        RefusingObserver refusing(c);
        EXPECT_FALSE(vendortest::faceOf<IHvTransBoolean>(c, hv::kIID_TransBoolean)->SetValue(1));
    }
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " SetFlag ") && logcapture::loggedAt("1 2 ", " Error in NotifySubject(). "));
    // A world of its own: the fixture's keeps the capability made above.
    vendortest::FakeSource bare;
    bare.withoutEventSink = true;
    EXPECT_EQ(bare.ready(kHvClassCHvCapIsoControl), nullptr);
    bare.releaseAll();
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in  getting kHvTROVCapability_EventProc. "));
}

TEST_F(StillIsoControl, HeldWhileRecordingMeasuringMirrorUpOrAboveManual)
{
    auto* c = make(kHvClassCHvCapIsoControl);
    ASSERT_NE(c, nullptr);
    struct Case {
        uint32_t sibling;
        int32_t value;
    };
    const Case cases[] = {
        {kHvTROVCapability_MovRecInCardStatus, 1},
        {kHvTROVCapability_SpotWBMode, 1},
        {kHvTROVCapability_MirrorUpStatus, 1},
        {kHvTROVCapability_ExposureMode, 5},
    };
    for (const Case& k : cases) {
        world.sink.events.clear();
        world.sibling(k.sibling).change(k.value);
        EXPECT_EQ(set(c, 1), hv::kOpFailed) << k.sibling;
        EXPECT_EQ(vendortest::errorKind(c), hv::kErrNotSupported) << k.sibling;
        world.sibling(k.sibling).change(0);
        EXPECT_EQ(set(c, 1), hv::kOpDone) << k.sibling;
        const std::vector<Event> expected{{267, kHvTROVCapability_IsoControl}, {267, kHvTROVCapability_IsoControl}};
        EXPECT_EQ(world.sink.events, expected) << k.sibling;
    }
    // The effect mode reaches the class and changes nothing.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_EffectMode).change(2);
    EXPECT_EQ(set(c, 0), hv::kOpDone);
    EXPECT_TRUE(world.sink.events.empty());
}

} // namespace
