// Exposure base per metering mode: each member reaches its own camera
// property, values beyond the range hold at the bound, and recording a
// movie or measuring a spot white balance makes them read-only.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// The step index travels by value inside the pointer argument, so it is widened to pointer size
// first and must not be read as an address.
int32_t setStep(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
}

double valueOf(IHvCapability* c)
{
    tagHvTROVRange range {};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    // QueryInterface hands out a counted reference, so the value is read before Release gives it
    // back.
    void* face = nullptr;
    EXPECT_EQ(c->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    const double value = static_cast<IHvTransFloat*>(face)->GetValue();
    static_cast<IHvTransFloat*>(face)->Release();
    return value;
}

class ExposureBase : public vendortest::WorldTest {
protected:
    // Both siblings start at 0, so neither holds the exposure base when a test makes its member.
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    }
};

TEST_F(ExposureBase, EachMemberUsesItsOwnPropertyAndHoldsAtTheBounds)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
    } members[] = {{kHvClassCHvCapExpBaseMatrix, "DeviceExpBaseMatrix"},
        {kHvClassCHvCapExpBaseCenter, "DeviceExpBaseCenter"}, {kHvClassCHvCapExpBaseSpot, "DeviceExpBaseSpot"}};
    for (const auto& member : members) {
        auto* c = make(member.row);
        ASSERT_NE(c, nullptr);
        auto& camera = world.facade.properties[member.property];
        // Camera codes are sixths of an EV: -7 would be -7/6, which is below the range and reads
        // as -1.0, while 3 reads as 3/6 = 0.5.
        camera.value = -7;
        EXPECT_DOUBLE_EQ(valueOf(c), -1.0) << member.property;
        camera.value = 3;
        EXPECT_DOUBLE_EQ(valueOf(c), 0.5) << member.property;
        // Steps count up from -1 EV, so step 7 is code 7 - 6 = 1. The last step is 12 (+1 EV),
        // which makes 13 the first index refused.
        EXPECT_EQ(setStep(c, 7), hv::kOpDone) << "+1/6";
        EXPECT_EQ(camera.value, 1) << member.property;
        EXPECT_EQ(setStep(c, 13), hv::kOpFailed);
        EXPECT_EQ(vendortest::errorKind(c), hv::kErrRange);
    }
}

TEST_F(ExposureBase, RecordingOrSpotMeasurementMakesItReadOnly)
{
    auto* c = make(kHvClassCHvCapExpBaseCenter);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kHvTROVCapability_ExpBaseCenter}}));
    // Step 2 is within the range, so this refusal comes from the recording state, as the error
    // kind confirms.
    EXPECT_EQ(setStep(c, 2), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrNotSupported);
    // Spot measurement starts before recording ends, so the member is never released in between
    // and the next refusal rests on the measurement alone.
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    EXPECT_EQ(setStep(c, 2), hv::kOpFailed) << "still measuring spot white balance";
    // Earlier events are dropped so that the comparison sees only the one sent when the last hold
    // ends.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kHvTROVCapability_ExpBaseCenter}}));
    EXPECT_EQ(setStep(c, 2), hv::kOpDone);
}

// This test avoids the fixture, whose SetUp would supply the recording status that has to be
// absent here.
TEST(ExposureBaseSiblings, MissingRecordingStatusFailsInitialize)
{
    vendortest::FakeSource world;
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    auto* c = world.create(kHvClassCHvCapExpBaseSpot.classId);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), 5);
    world.releaseAll();
}

} // namespace
