// Movie and live-view autofocus: camera lists taken whole, the exposure
// mode's part in low-light AF, and ranges whose steps are camera codes.
#include <gtest/gtest.h>

#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

class AutoFocus : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
    }
};

TEST_F(AutoFocus, LowLightFollowsTheExposureMode)
{
    auto& camera = world.facade.properties["DeviceLowLightAF"];
    camera.enumValues = {2, 0, 1};
    camera.value = 9;
    auto* c = make(kHvClassCHvCapLowLightAF);
    auto* list = dynamic_cast<CHvCapEnumeration*>(c);
    EXPECT_EQ(list->GetValue(), 0u) << "a value the list lacks";
    EXPECT_EQ(list->currentIndex(), 1u) << "the camera's order is kept";
    world.sibling(kHvTROVCapability_ExposureMode).change(5);
    EXPECT_EQ(setIndex(c, 0), hv::kOpFailed);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_ExposureMode).change(3);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_LowLightAF}}));
    EXPECT_EQ(setIndex(c, 0), hv::kOpDone);
    EXPECT_EQ(camera.value, 2);

    // The speed's moment ignores the exposure mode.
    world.facade.properties["DeviceMovieAfSpeedWhenToApply"].enumValues = {0, 1};
    auto* when = make(kHvClassCHvCapMovieAfSpeedWhenToApply);
    world.sibling(kHvTROVCapability_ExposureMode).change(5);
    EXPECT_EQ(setIndex(when, 1), hv::kOpDone);
}

TEST_F(AutoFocus, RangeStepsAreCameraCodes)
{
    auto* speed = make(kHvClassCHvCapMovieAfSpeed);
    auto* tracking = make(kHvClassCHvCapMovieAfTrackingSensitivity);
    struct Case {
        IHvCapability* capability;
        const char* property;
        uint32_t index;
        int32_t code;
    } cases[] = {{speed, "DeviceMovieAfSpeed", 0, -5},
                 {speed, "DeviceMovieAfSpeed", 10, 5},
                 {tracking, "DeviceMovieAfTrackingSensitivity", 0, 1},
                 {tracking, "DeviceMovieAfTrackingSensitivity", 6, 7}};
    for (const Case& each : cases) {
        EXPECT_EQ(setIndex(each.capability, each.index), hv::kOpDone) << each.property << each.index;
        EXPECT_EQ(world.facade.properties[each.property].value, each.code) << each.property << each.index;
    }
    EXPECT_EQ(setIndex(speed, 11), hv::kOpFailed);

    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_MovieAfSpeed},
                                                     {4, kHvTROVCapability_MovieAfTrackingSensitivity}}));
    EXPECT_EQ(setIndex(tracking, 1), hv::kOpFailed);
}

} // namespace
