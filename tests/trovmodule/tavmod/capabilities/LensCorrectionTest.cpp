// Lens corrections: the idle rule and the lens's bit 0x200, camera values
// outside the camera's list, and shake damping that follows the camera's
// get/set flag.
#include <gtest/gtest.h>

#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// Drives lens correction capabilities over a fake camera and checks what their sets answer, which
// events reach the client and which error they keep. A test first prepares siblings, model entries
// or camera properties, then makes the capability, then changes the camera or a sibling to watch
// the reaction. The index of a set travels inside the pointer argument itself, so nothing is
// dereferenced, and it counts list positions rather than camera values.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

class LensCorrection : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        // The siblings exist at 0 before a capability is made, so the later changes to 1 or 2 are
        // real changes.
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_LensInfo}) {
            world.sibling(id, 0);
        }
        world.facade.enumTemplate = {{0, 1, 2}, 1, 0};
    }
};

TEST_F(LensCorrection, IdleRuleAndTheLens)
{
    auto* diffraction = make(kHvClassCHvCapDiffractionCompensation);
    auto* distortion = make(kHvClassCHvCapMovieAutoDistortion);
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(setIndex(diffraction, 0), hv::kOpFailed);
    EXPECT_EQ(setIndex(distortion, 0), hv::kOpFailed);
    // Drops what the change to 1 sent, so the comparison sees only the return to 0; it is also
    // sensitive to the order of the two events.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_DiffractionCompensation},
                                                     {267, kHvTROVCapability_MovieAutoDistortion}}));

    // The bit has to be in the camera before the sibling changes, because that change is what
    // brings the new lens state in. Only the distortion is refused afterwards; the diffraction
    // still takes index 2.
    world.facade.properties["DeviceLensInfo_D0E2"].value = 0x200;
    world.sibling(kHvTROVCapability_LensInfo).change(1);
    EXPECT_EQ(setIndex(distortion, 0), hv::kOpFailed) << "the lens forbids it";
    EXPECT_EQ(setIndex(diffraction, 2), hv::kOpDone);

    // A lens that cannot be read leaves the state as it was.
    world.facade.failures["GetLensInfo_D0E2"] = hv::kErrDeviceGone;
    // A successful read would now find no 0x200 and allow the set, so the refusal below shows that
    // the earlier state was kept.
    world.facade.properties["DeviceLensInfo_D0E2"].value = 0;
    world.sibling(kHvTROVCapability_LensInfo).change(2);
    EXPECT_EQ(setIndex(distortion, 0), hv::kOpFailed);
}

TEST_F(LensCorrection, UnlistedValueReadsAsOne)
{
    auto& camera = world.facade.properties["DeviceMovieDiffractionCompensation"];
    camera.enumValues = {0, 1};
    camera.value = 7;
    auto* c = make(kHvClassCHvCapMovieDiffractionCompensation);
    EXPECT_EQ(dynamic_cast<CHvCapEnumeration*>(c)->GetValue(), 1u);
    EXPECT_EQ(dynamic_cast<CHvCapEnumeration*>(c)->currentIndex(), 1u);
}

TEST_F(LensCorrection, ShakeDampingFollowsTheCamerasFlag)
{
    auto& camera = world.facade.properties["DeviceMovieShakeDamping"];
    camera.enumValues = {0, 1, 2};
    auto* c = make(kHvClassCHvCapMovieShakeDamping);
    EXPECT_EQ(setIndex(c, 2), hv::kOpDone);
    camera.settable = false;
    world.sink.events.clear();
    // The cleared flag shows its effect through this call: one 267 event is sent, and the set of
    // index 1 that follows is refused although index 2 was accepted before.
    EXPECT_TRUE(dynamic_cast<CHvCapEnumeration*>(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_MovieShakeDamping}}));
    EXPECT_EQ(setIndex(c, 1), hv::kOpFailed);

    vendortest::useModelEntries({{kHvTROVCapability_ShakeDamping, 0xE}});
    auto* still = make(kHvClassCHvCapShakeDamping);
    EXPECT_EQ(setIndex(still, 1), hv::kOpDone);

    // Their get is their own: a wrong data type carries its own place.
    for (auto [capability, code] : {std::pair{still, 0x1702CEu}, std::pair{c, 0x1703E9u}}) {
        uint32_t value = 0;
        EXPECT_EQ(capability->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpFailed);
        const auto [kind, place] = vendortest::errorOf(capability);
        EXPECT_EQ(kind, hv::kErrDataType);
        EXPECT_EQ(place, code) << std::hex << place;
    }
    world.releaseAll();

    // An entry without the get bit: the refusal has a place of its own.
    vendortest::useModelEntries({{kHvTROVCapability_ShakeDamping, hv::kOpSet}});
    // The release above ended the earlier objects, so the pointer is taken anew under the new
    // entry. The data type is a valid one this time, which leaves the missing get bit as the
    // reason for the refusal.
    still = make(kHvClassCHvCapShakeDamping);
    tagHvTROVEnum list{};
    EXPECT_EQ(still->Operation(hv::kCmdGet, hv::kDataEnum, &list, nullptr), hv::kOpFailed);
    const auto [kind, place] = vendortest::errorOf(still);
    EXPECT_EQ(kind, hv::kErrNotSupported);
    EXPECT_EQ(place, 0x1702C9u) << std::hex << place;
}

} // namespace
