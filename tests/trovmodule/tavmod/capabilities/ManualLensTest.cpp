// Manual lens data: the lens number goes first both ways, unlisted camera
// values (kept for the aperture, the camera's default for the focal
// length), and card recording that holds both.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

// Checks the manual lens aperture and focal length by setting list positions and reading values
// back, compared with the fake camera's properties and the order of its calls. setIndex sends a
// position, not a camera value, while valueOf does an enum get first, since that get reads the
// camera, and then asks the integer interface. Sibling capabilities made in SetUp hold the lens
// number and the recording status, which the tests change to steer the capability under test.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
}

// The enum record is dropped on purpose of the value: a number the list lacks, such as 19 mm, has
// no entry to look up, but the integer interface still gives it.
uint32_t valueOf(IHvCapability* c)
{
    tagHvTROVEnum record {};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    void* face = nullptr;
    EXPECT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    const uint32_t value = static_cast<IHvTransInteger*>(face)->GetValue();
    static_cast<IHvTransInteger*>(face)->Release();
    return value;
}

class ManualLens : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_ManualSetLensNo, kHvTROVCapability_SpotWBMode,
                 kHvTROVCapability_MovRecInCardStatus}) {
            world.sibling(id, 0);
        }
    }
};

TEST_F(ManualLens, TheLensNumberGoesFirstBothWays)
{
    auto* f0 = make(kHvClassCHvCapF0Manual);
    ASSERT_NE(f0, nullptr);
    auto& lensNumber = *world.siblings.at(kHvTROVCapability_ManualSetLensNo);
    world.facade.properties["DeviceAperture_D093"].value = 3;
    world.facade.properties["DeviceF0Manual"].value = 28;
    EXPECT_EQ(valueOf(f0), 28u);
    // The get has copied the camera's lens number 3 into the sibling on its way.
    EXPECT_EQ(lensNumber.value, 3u);

    lensNumber.value = 5;
    world.facade.calls.clear();
    // Position 12 holds 56, ten times the f-number. The sibling's 5 is written before it and
    // replaces the camera's 3.
    EXPECT_EQ(setIndex(f0, 12), hv::kOpDone) << "f/5.6";
    EXPECT_EQ(world.facade.calls, (std::vector<std::string> {"SetAperture_D093", "SetF0Manual"}));
    EXPECT_EQ(world.facade.properties["DeviceAperture_D093"].value, 5);
    EXPECT_EQ(world.facade.properties["DeviceF0Manual"].value, 56);

    // Once the lens number is refused the set stops, so SetF0Manual is not called and the camera
    // keeps its 56.
    world.facade.failures["SetAperture_D093"] = 7;
    world.facade.calls.clear();
    EXPECT_EQ(setIndex(f0, 3), hv::kOpFailed);
    EXPECT_EQ(world.facade.calls, (std::vector<std::string> {"SetAperture_D093"}));
}

TEST_F(ManualLens, UnlistedCameraValues)
{
    auto* f0 = make(kHvClassCHvCapF0Manual);
    auto* fmm = make(kHvClassCHvCapFmmManual);
    ASSERT_NE(f0, nullptr);
    ASSERT_NE(fmm, nullptr);
    world.facade.properties["DeviceF0Manual"].value = 40;
    EXPECT_EQ(valueOf(f0), 40u);
    // 40 was listed and taken; 17 is not, so the value read before stays.
    world.facade.properties["DeviceF0Manual"].value = 17;
    EXPECT_EQ(valueOf(f0), 40u) << "an unlisted aperture is ignored";

    auto& focal = world.facade.properties["DeviceFmmManual"];
    focal.value = 17;
    focal.defaultValue = 50;
    EXPECT_EQ(valueOf(fmm), 50u) << "an unlisted focal length takes the default";
}

TEST_F(ManualLens, AnUnlistedFocalLengthAndDefaultKeepTheDefault)
{
    auto* fmm = make(kHvClassCHvCapFmmManual);
    ASSERT_NE(fmm, nullptr);
    auto& focal = world.facade.properties["DeviceFmmManual"];
    focal.value = 17;
    focal.defaultValue = 19;
    EXPECT_EQ(valueOf(fmm), 19u);
    tagHvTROVEnum record {};
    ASSERT_EQ(fmm->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    // An index equal to the count is one past the last entry and marks a value without a position,
    // so it must not be used to look one up.
    EXPECT_EQ(record.ulIndex, record.ulCount) << "no entry holds 19 mm";
}

TEST_F(ManualLens, CardRecordingHoldsIt)
{
    auto* fmm = make(kHvClassCHvCapFmmManual);
    ASSERT_NE(fmm, nullptr);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(setIndex(fmm, 2), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(fmm), hv::kErrNotSupported);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    EXPECT_EQ(setIndex(fmm, 2), hv::kOpDone);
    // Position 2 of the focal list holds 8; the same set was refused while the recording status
    // was 1.
    EXPECT_EQ(world.facade.properties["DeviceFmmManual"].value, 8);
}

} // namespace
