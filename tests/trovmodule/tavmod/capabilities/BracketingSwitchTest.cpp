// The bracketing switch (hidden in movie live view, its availability rule
// on the built-in models, a set of the shown value), the factor's start
// and labels, and the shot count's zero rule against a real switch.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

constexpr uint32_t kSwitch = kHvTROVCapability_EnableBracketing;

// A get of the boolean as the client sees it. The start value 9 is neither state, so a byte the
// call never wrote cannot read as switched on.
bool shown(IHvCapability* c)
{
    uint8_t value = 9;
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataBoolPtr, &value, nullptr), hv::kOpDone);
    return value == 1;
}

// Reads the flag kept for the camera, which may differ from what shown returns: in movie live view
// the client sees off while this one stays on.
bool cameraFlag(IHvCapability* c)
{
    return vendortest::faceOf<IHvTransBooleanEx>(c, hv::kIID_TransBooleanEx)->GetDeviceFlag();
}

// Looks at the set bit alone, so the tests do not depend on which other operations the capability
// offers.
bool settable(IHvCapability* c)
{
    return (vendortest::operationsOf(c) & hv::kOpSet) != 0;
}

// Visibility bit 0x20: the switch does not apply now.
bool withdrawn(IHvCapability* c)
{
    tagHvTROVCapInfo info{};
    // A GetInfo that fails reads as not withdrawn, because the bit is looked at after a successful
    // call.
    return c->GetInfo(&info) && (info.ulVisibility & 0x20u) != 0;
}

class BracketingSwitch : public vendortest::WorldTest {
protected:
    // Everything the switch may observe stands at 0, which lets it be set; each test then moves
    // just the siblings it is about.
    void SetUp() override
    {
        for (uint32_t id :
             {kHvTROVCapability_BracketingVary, kHvTROVCapability_CompressionLevel, kHvTROVCapability_HDRMode,
              kHvTROVCapability_LiveViewSelector, kHvTROVCapability_SpotWBMode,
              kHvTROVCapability_LiveViewPhotoShootingMode, kHvTROVCapability_MovRecInCardStatus,
              kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_LiveViewStatus, kHvTROVCapability_ShootingMode,
              kHvTROVCapability_FlashMode, kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
    }
    vendortest::Property& camera() { return world.facade.properties["DeviceEnableBracketing"]; }
};

TEST_F(BracketingSwitch, MovieLiveViewHidesASwitchedOnBracketing)
{
    camera().value = 1;
    auto* c = make(kHvClassCHvCapEnableBracketing);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(shown(c));
    EXPECT_TRUE(settable(c));

    // Assigned directly, so no notification goes out yet. The selector's change below is then the
    // one trigger, and the single event 4 can be matched exactly.
    world.sibling(kHvTROVCapability_LiveViewStatus).value = 2;
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_LiveViewSelector).change(1);
    EXPECT_FALSE(shown(c));
    EXPECT_TRUE(cameraFlag(c)) << "the camera keeps bracketing on";
    EXPECT_FALSE(settable(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kSwitch}}));

    // Leaving movie live view shows the camera's state again.
    world.sibling(kHvTROVCapability_LiveViewSelector).change(0);
    EXPECT_TRUE(shown(c));
    EXPECT_TRUE(settable(c));
}

TEST_F(BracketingSwitch, WhiteBalanceBracketingDoesNotApplyToRaw)
{
    // Variation 3 together with compression 7 is the case that does not apply. Both are set before
    // make, so the rule must already hold at the start and not just after a change.
    world.sibling(kHvTROVCapability_BracketingVary).value = 3;
    world.sibling(kHvTROVCapability_CompressionLevel).value = 7;
    auto* c = make(kHvClassCHvCapEnableBracketing);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(settable(c));
    EXPECT_TRUE(withdrawn(c));

    world.sink.events.clear();
    // Level 6 is enough to make the switch settable again with the variation still 3. Event 267
    // reports the changed availability; the value shown has not changed, so no other event
    // follows.
    world.sibling(kHvTROVCapability_CompressionLevel).change(6);
    EXPECT_TRUE(settable(c));
    EXPECT_FALSE(withdrawn(c));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kSwitch}}));

    // An earlier condition holds: read only, but not withdrawn.
    world.sibling(kHvTROVCapability_CompressionLevel).value = 7;
    // The compression level above was assigned without a notification, so it is this change that
    // makes the switch judge its state again. Both conditions hold at that moment, and the HDR
    // mode decides, which leaves the visibility bit clear.
    world.sibling(kHvTROVCapability_HDRMode).change(1);
    EXPECT_FALSE(settable(c));
    EXPECT_FALSE(withdrawn(c));
}

TEST_F(BracketingSwitch, WhatHoldsTheSwitch)
{
    struct Case {
        int32_t model;
        uint32_t sibling;
        uint32_t value;
        uint32_t vary;
        bool settable;
    };
    // Several rows come in pairs that differ in one number. Flash mode 262 holds the switch on
    // model 8192 with variation 2, but not on 4096 and not with variation 1; shooting mode 242
    // holds it and 245 does not.
    const Case cases[] = {
        {8192, kHvTROVCapability_FlashMode, 262, 2, false},
        {4096, kHvTROVCapability_FlashMode, 262, 2, true}, // not bound there
        {8192, kHvTROVCapability_FlashMode, 262, 1, true},
        {1, kHvTROVCapability_LiveViewPhotoShootingMode, 1, 2, false},
        {1, kHvTROVCapability_LiveViewPhotoShootingMode, 1, 0, true},
        {1, kHvTROVCapability_ShootingMode, 242, 0, false},
        {1, kHvTROVCapability_ShootingMode, 245, 0, true},
        {1, kHvTROVCapability_MirrorUpStatus, 1, 0, false},
        {1, kHvTROVCapability_SpotWBMode, 1, 0, false},
        {1, kHvTROVCapability_MovRecInCardStatus, 1, 0, false},
        {1, kHvTROVCapability_ExposureMode, 5, 0, false},
    };
    for (const Case& k : cases) {
        // The model and the sibling values are in place before make, so each case checks the state
        // the switch works out at its start.
        world.modelBit = k.model;
        world.sibling(kHvTROVCapability_BracketingVary).value = k.vary;
        world.sibling(k.sibling).value = k.value;
        auto* c = make(kHvClassCHvCapEnableBracketing);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(settable(c), k.settable)
            << "model " << k.model << " sibling " << k.sibling << " = " << k.value << " vary " << k.vary;
        world.releaseAll();
        // The siblings outlive releaseAll, so the value goes back to 0; otherwise this condition
        // would hold the switch in the cases that follow. The variation needs no reset because
        // every case assigns it.
        world.sibling(k.sibling).value = 0;
    }
}

TEST_F(BracketingSwitch, SetOfTheShownValueWritesNothing)
{
    camera().value = 1;
    auto* c = make(kHvClassCHvCapEnableBracketing);
    ASSERT_NE(c, nullptr);
    // The switch already shows on, so the call reports success without reaching the camera. That
    // is why the missing setter call is checked before the second write, which does go out.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    EXPECT_FALSE(world.facade.called("SetEnableBracketing"));
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t{0}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(camera().value, 0);
    EXPECT_FALSE(cameraFlag(c));
}

TEST_F(BracketingSwitch, ARefusedReadFailsTheStart)
{
    world.facade.failures["GetEnableBracketing"] = 9;
    auto* c = world.create(kHvClassCHvCapEnableBracketing.classId);
    ASSERT_NE(c, nullptr);
    // The automatic mode's exposure compensation starts despite a failed read; the switch does
    // not, and it keeps the facade's error 9.
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), 9);
}

// ---- the factor ----

class BracketingFactor : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::loadNameTable();
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                            kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
    }
    vendortest::Property& camera() { return world.facade.properties["DeviceBracketingFactor"]; }
};

TEST_F(BracketingFactor, SomeModelsStartWithoutReadingTheCamera)
{
    camera().value = 2;
    // Chosen before make, because the model decides whether the start reads the camera at all.
    world.modelBit = 128;
    auto* c = make(kHvClassCHvCapBracketingFactor);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(world.facade.called("GetBracketingFactor"));
    // The camera holds 2, but nothing has been read, so the value is still 0. The get below
    // fetches it, and the index moves to 2.
    EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 0u);
    uint32_t index = 9;
    EXPECT_EQ(vendortest::packedTexts(c, &index),
              (std::vector<std::string>{"ExposureTime + TTL control", "Exposure time + Aperture + TTL control",
                                        "Aperture + TTL control", "TTL control"}));
    EXPECT_EQ(index, 2u) << "the first get reads the camera";
}

TEST_F(BracketingFactor, OnlyY40OffersIsoAndAnUnlistedValueTakesTheCameraDefault)
{
    // 7 lies outside the five entries, so the camera's default 3 is taken and appears as index 3.
    // The default differs from 0 so that a plain fall to the first entry would be noticed.
    camera().value = 7;
    camera().defaultValue = 3;
    world.modelBit = 8192;
    auto* c = make(kHvClassCHvCapBracketingFactor);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(world.facade.called("GetBracketingFactor"));
    uint32_t index = 9;
    // Five entries here against the four listed for model 128 above.
    EXPECT_EQ(vendortest::packedTexts(c, &index).size(), 5u);
    EXPECT_EQ(index, 3u);

    // A recording to the card holds it; the value is not read again.
    world.sink.events.clear();
    // The camera moves to 1 before the sibling changes. Had the change caused a read, the value
    // checked last would be 1 and an event for it would stand beside 267.
    camera().value = 1;
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(vendortest::operationsOf(c), 0xAu);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_BracketingFactor}}));
    EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 3u);
}

// ---- the shot count, observing a real switch on the configuration path ----

class BracketingCount : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        world.modelBit = 64;
        TrovCapabilityEntry count = vendortest::modelEntry(kHvTROVCapability_BracketingCount);
        count.defaultOperation = 0x16;
        // The rules make the count observe the switch and the variation, the two settings that can
        // force it to 0.
        for (uint32_t observed : {kSwitch, kHvTROVCapability_BracketingVary}) {
            TrovObserverRule rule;
            rule.observedCapId = observed;
            rule.applicable = true;
            count.observerRules.push_back(rule);
        }
        TrovCapabilityEntry enable = vendortest::modelEntry(kSwitch);
        enable.defaultOperation = 0x16;
        vendortest::useModelEntries({enable, count});
        world.sibling(kHvTROVCapability_BracketingVary, 1);
        // A count other than 0 on the camera is needed, or a forced 0 could not be told from one
        // that was read.
        world.facade.properties["DeviceBracketingCount"].value = 5;
    }
    // Goes through a get, which applies the zero rule at that moment. GetValue on the integer
    // interface is used instead where a test wants the value held, without asking for a new one.
    // 99 marks a result that was never written.
    uint32_t count(IHvCapability* c)
    {
        uint32_t value = 99;
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
        return value;
    }
    // Makes the switch first, so that the count finds it when it starts, and keeps it in m_switch
    // for tests that turn it on later. The camera's state must be set before that, since the
    // switch reads it at its start. The count is what is returned.
    IHvCapability* makeBoth(bool enabled)
    {
        world.facade.properties["DeviceEnableBracketing"].value = enabled ? 1 : 0;
        m_switch = make(kHvClassCHvCapEnableBracketing);
        return make(kHvClassCHvCapBracketingCount);
    }
    IHvCapability* m_switch = nullptr;
};

TEST_F(BracketingCount, NoShotsWhileOffOrVaryingWhiteBalance)
{
    auto* c = makeBoth(false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(count(c), 0u) << "whatever the camera says";
    EXPECT_FALSE(settable(c)) << "the count is never written";

    ASSERT_EQ(m_switch->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(count(c), 5u);
    // Assigned without a notification, so the count has no change to react to; the 0 below comes
    // from the rule being checked at the get itself.
    world.sibling(kHvTROVCapability_BracketingVary).value = 3;
    EXPECT_EQ(count(c), 0u);
}

TEST_F(BracketingCount, AChangeReadsAgainOnlyForExposureAndShadowBoostPrograms)
{
    auto* c = makeBoth(true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(count(c), 5u);
    auto& vary = world.sibling(kHvTROVCapability_BracketingVary);
    // The camera moves to 7 unannounced. The held value stays 5 until something makes the count
    // read again, which is how the loop below tells a read from none.
    world.facade.properties["DeviceBracketingCount"].value = 7;
    for (uint32_t kept : {3u, 5u}) {
        // Changes to variation 3 and then 5 notify the count, yet the held 5 stays, so neither
        // leads to a read.
        vary.change(kept);
        EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 5u) << "vary " << kept;
    }
    world.sink.events.clear();
    // Variation 1 does lead to a read: 5 becomes 7 and the client gets event 6. The events of the
    // two earlier changes were cleared above, so the comparison covers this one alone.
    vary.change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kHvTROVCapability_BracketingCount}}));
    EXPECT_EQ(count(c), 7u);
}

} // namespace
