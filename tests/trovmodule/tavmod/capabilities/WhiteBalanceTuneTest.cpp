// White-balance fine tuning: configured and built-in ranges, steps written
// as camera values, camera reports, and the states that make it read-only.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::errorKind;
using vendortest::Event;
using vendortest::FakeSource;

tagHvTROVRange rangeOf(IHvCapability* c)
{
    tagHvTROVRange r {};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpDone);
    return r;
}

// Takes a step index counted from the lower bound, not a camera value: with a range from -12 to
// 12, index 0 means -12.
int32_t setStep(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
}

// The siblings start at 0, where the tuning is writable, and a range is configured for every
// tuning but one. Both must be there before make(), which expects initialising to succeed.
class WhiteBalanceTune : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                 kHvTROVCapability_MovieWBMode, kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
        // The upper bound comes first, then the lower. The id in the list is the exception that
        // gets no range.
        vendortest::useConfiguredRange(12, -12, 0, {kHvTROVCapability_WBTuneSunny});
    }
    IHvCapability* make(const HvCapabilityIdentity& id)
    {
        auto* c = world.create(id.classId);
        EXPECT_TRUE(world.initialize(c)) << id.classId;
        return c;
    }

    FakeSource world;
};

TEST_F(WhiteBalanceTune, ConfiguredRangeStepsAreCameraValues)
{
    auto* shade = make(kHvClassCHvCapWBTuneShade);
    // Both ends count: 12 - (-12) + 1 = 25 steps, with indexes 0 to 24.
    EXPECT_EQ(rangeOf(shade).ulSteps, 25u);
    EXPECT_EQ(setStep(shade, 0), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceWBTuneShade"].value, -12);
    // The last index gives -12 + 24 = 12; index 25 would be 13, beyond the upper bound, and is
    // refused as out of range.
    EXPECT_EQ(setStep(shade, 24), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceWBTuneShade"].value, 12);
    EXPECT_EQ(setStep(shade, 25), hv::kOpFailed);
    EXPECT_EQ(errorKind(shade), hv::kErrRange);

    // Natural has its own range on every model.
    auto* natural = make(kHvClassCHvCapWBTuneNatural);
    const tagHvTROVRange r = rangeOf(natural);
    EXPECT_EQ(r.ulSteps, 1225u);
    EXPECT_DOUBLE_EQ(r.lfUpper, 1224.0);
}

TEST_F(WhiteBalanceTune, MissingRangeFailsAndIncandescentTakesTheConfiguredOne)
{
    // Created by hand because make() would report the expected failure as an error.
    auto* sunny = world.create(kHvClassCHvCapWBTuneSunny.classId);
    EXPECT_FALSE(world.initialize(sunny));
    EXPECT_EQ(errorKind(sunny), 6);
    auto* incandescent = make(kHvClassCHvCapWBTuneIncandescent);
    EXPECT_EQ(rangeOf(incandescent).ulSteps, 25u);
}

// Bounds the wrong way round would wrap the step count: such a range is as
// unusable as none.
TEST_F(WhiteBalanceTune, AReversedRangeIsNoRange)
{
    // Upper is -12 and lower 12, so the count would be -12 - 12 + 1 = -23, or 4294967273 as an
    // unsigned 32-bit number.
    vendortest::useConfiguredRange(-12, 12, 0);
    auto* shade = world.create(kHvClassCHvCapWBTuneShade.classId);
    EXPECT_FALSE(world.initialize(shade));
    EXPECT_EQ(errorKind(shade), 6);
    // Unlike shade, incandescent still initialises without a usable range, and then offers no
    // steps.
    auto* incandescent = make(kHvClassCHvCapWBTuneIncandescent);
    EXPECT_EQ(rangeOf(incandescent).ulSteps, 0u) << "no range of its own then";
}

TEST_F(WhiteBalanceTune, StatesThatMakeItReadOnly)
{
    auto* cloudy = make(kHvClassCHvCapWBTuneCloudy);
    EXPECT_EQ(setStep(cloudy, 3), hv::kOpDone);
    // Exposure modes above M leave it writable.
    world.sibling(kHvTROVCapability_ExposureMode).change(5);
    EXPECT_EQ(setStep(cloudy, 4), hv::kOpDone);

    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(setStep(cloudy, 5), hv::kOpFailed);
    // Drops the events told so far, so the list shows only what the end of the spot measurement
    // tells: becoming writable again is reported too.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kHvTROVCapability_WBTuneCloudy}}));

    // A movie recording leaves it writable only when the movie follows the still setting.
    world.sibling(kHvTROVCapability_MovieWBMode).change(15);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(setStep(cloudy, 5), hv::kOpDone);
    // Leaving 15 in the middle of a recording is enough to refuse the next step; the recording
    // need not start anew.
    world.sibling(kHvTROVCapability_MovieWBMode).change(2);
    EXPECT_EQ(setStep(cloudy, 6), hv::kOpFailed);
}

TEST_F(WhiteBalanceTune, CameraReportEqualToTheLastValueTellsNobody)
{
    auto* flash = make(kHvClassCHvCapWBTuneFlash);
    // Counts the notifications and answers true to each one.
    struct Counter : vendortest::Uncounted<IHvIDObserver> {
        int32_t QueryInterface(uint32_t, void**) override { return hv::kHvNoInterface; }
        bool UpdateObserver(uint32_t, int32_t) override { return ++calls > 0; }
        int calls = 0;
    } counter;
    void* subject = nullptr;
    ASSERT_EQ(flash->QueryInterface(hv::kIID_IDObserverSubject, &subject), hv::kHvOk);
    static_cast<IHvIDObserverSubject*>(subject)->Attach(&counter);
    void* face = nullptr;
    ASSERT_EQ(flash->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransFloat*>(face);
    // The report carries the signed value in an unsigned argument: -3 travels as 4294967293 and
    // must be read back as -3, not as a large positive number.
    EXPECT_TRUE(value->SetDeviceValue(static_cast<uint32_t>(-3)));
    EXPECT_DOUBLE_EQ(value->GetValue(), -3.0);
    EXPECT_TRUE(value->SetDeviceValue(static_cast<uint32_t>(-3)));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_FALSE(world.facade.called("SetWBTuneFlash")) << "a report is not written back";
    value->Release();
    // The counter lives on this function's stack, so it is detached before it goes out of scope.
    // The two interfaces obtained by QueryInterface are each released once.
    static_cast<IHvIDObserverSubject*>(subject)->Detach(&counter);
    static_cast<IHvIDObserverSubject*>(subject)->Release();
}

} // namespace
