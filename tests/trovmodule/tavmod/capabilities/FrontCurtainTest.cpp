// The electronic front-curtain shutter: the models without live-view photo
// shooting, the mirror (plain value only), and the list's usual choice.
#include <gtest/gtest.h>

#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

// The index travels in the pointer argument itself, so nothing is dereferenced and index 0 arrives
// as a null pointer. The result is the code Operation returns, unchanged.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

class FrontCurtain : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        // The watched states exist at zero before a test makes a capability, so a test can move
        // one of them with change() while the others stay at rest.
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_ExposureMode, kHvTROVCapability_MirrorUpStatus,
                            kHvTROVCapability_LiveViewPhotoShootingMode}) {
            world.sibling(id, 0);
        }
    }
    uint32_t defaultOf(IHvCapability* c)
    {
        // 99 is a value no test expects, so a get that writes nothing cannot pass for a default of
        // 0 or 2.
        uint32_t v = 99;
        EXPECT_EQ(c->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
        return v;
    }
};

TEST_F(FrontCurtain, ModelsWithoutPhotoShootingStartAtZero)
{
    // The model bit is set before make, and the first capability is released before the bit
    // changes, so each one is built and used under a single model.
    world.modelBit = 8;
    auto* y10 = make(kHvClassCHvCapElectronicFrontCurtainShutter);
    EXPECT_EQ(defaultOf(y10), 0u);
    // This state stays at 1 for the rest of the test. The first model still accepts index 1, while
    // the second refuses the same set because of it.
    world.sibling(kHvTROVCapability_LiveViewPhotoShootingMode).change(1);
    EXPECT_EQ(setIndex(y10, 1), hv::kOpDone) << "not watched on that model";
    world.releaseAll();

    world.modelBit = 2;
    auto* other = make(kHvClassCHvCapElectronicFrontCurtainShutter);
    EXPECT_EQ(defaultOf(other), 2u);
    EXPECT_EQ(setIndex(other, 1), hv::kOpFailed) << "live-view photo shooting";
}

TEST_F(FrontCurtain, MirrorCountsForThePlainValueOnly)
{
    auto& camera = world.facade.properties["DeviceProp_D20D"];
    camera.enumValues = {0, 1, 2};
    // 5 is not among 0, 1 and 2, so the default index cannot come from the camera. The listed
    // capability then falls back to index 2.
    camera.defaultValue = 5;
    auto* plain = make(kHvClassCHvCapElectronicFrontCurtainShutter);
    auto* listed = make(kHvClassCHvCapElectronicFrontCurtainShutterEx);
    tagHvTROVEnum record{};
    ASSERT_EQ(listed->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulDefaultIndex, 2u) << "the usual choice";
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_EQ(setIndex(plain, 1), hv::kOpFailed);
    EXPECT_EQ(setIndex(listed, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceElectronicFrontCurtainShutter"].value, 1);
    // The mirror is still at 1 here, but the listed capability has just accepted a set in that
    // state, so the refusal that follows can only come from the exposure mode.
    world.sibling(kHvTROVCapability_ExposureMode).change(5);
    EXPECT_EQ(setIndex(listed, 2), hv::kOpFailed) << "above M";
}

// A camera value the list lacks selects the default index, which need not
// be the usual choice.
TEST_F(FrontCurtain, UnlistedValueSelectsTheDefault)
{
    auto& camera = world.facade.properties["DeviceProp_D20D"];
    camera.enumValues = {0, 1, 2};
    // A default of 1 keeps the two fallbacks apart: the unlisted value 7 must end at index 1,
    // where the usual choice would give index 2.
    camera.defaultValue = 1;
    camera.value = 7;
    auto* listed = make(kHvClassCHvCapElectronicFrontCurtainShutterEx);
    tagHvTROVEnum record{};
    ASSERT_EQ(listed->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulDefaultIndex, 1u);
    EXPECT_EQ(record.ulIndex, 1u) << "the default, not value 2";
}

// A refresh compares the entry shown: after a write the camera refused, an
// unchanged camera is no news.
TEST_F(FrontCurtain, RefreshAfterARefusedWriteComparesTheShownEntry)
{
    auto& camera = world.facade.properties["DeviceProp_D20D"];
    camera.enumValues = {0, 1, 2};
    camera.value = 1;
    auto* listed = make(kHvClassCHvCapElectronicFrontCurtainShutterEx);
    ASSERT_NE(listed, nullptr);
    // The failure is entered after make, so it hits the write alone. The camera keeps 1, and index
    // 1 should remain the entry shown although index 2 was asked for.
    world.facade.failures["SetElectronicFrontCurtainShutter"] = hv::kErrDeviceLost;
    EXPECT_EQ(setIndex(listed, 2), hv::kOpFailed);
    world.facade.failures.clear();
    // Clearing here drops whatever the refused write sent, so the final check sees the events of
    // the refresh alone.
    world.sink.events.clear();
    void* face = nullptr;
    ASSERT_EQ(listed->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    // SetValue on this interface starts the refresh. It finds camera value 1 equal to the shown
    // entry; a comparison with the refused 2 would report a change.
    EXPECT_TRUE(static_cast<IHvTransInteger*>(face)->SetValue(0));
    static_cast<IHvTransInteger*>(face)->Release();
    EXPECT_TRUE(world.sink.events.empty());
}

} // namespace
