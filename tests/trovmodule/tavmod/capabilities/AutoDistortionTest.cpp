// Auto distortion control: a lens that corrects itself holds the setting,
// a lens change re-reads the lens word, the lens information is required,
// and the default stays 1.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

int32_t setValue(IHvCapability* c, uint32_t value)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {value}), nullptr);
}

class AutoDistortion : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id :
            {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_LensInfo}) {
            world.sibling(id, 0);
        }
    }
};

TEST_F(AutoDistortion, TheMountedLensDecidesTheSetBit)
{
    auto& lens = world.facade.properties["DeviceLensInfo_D0E2"];
    lens.value = 0x201;
    auto* c = make(kHvClassCHvCapAutoDistortion);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(world.sink.events.empty());
    EXPECT_EQ(setValue(c, 0), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrNotSupported);

    lens.value = 0x1;
    world.sibling(kHvTROVCapability_LensInfo).change(2);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kHvTROVCapability_AutoDistortion}}));
    EXPECT_EQ(setValue(c, 0), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceAutoDistortion"].value, 0);

    world.facade.properties["DeviceAutoDistortion"].defaultValue = 0;
    uint32_t value = 9;
    ASSERT_EQ(c->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
    EXPECT_EQ(value, 1u);

    // A lens that cannot be read leaves the set bit as it was.
    world.facade.failures["GetLensInfo_D0E2"] = 7;
    lens.value = 0x200;
    world.sibling(kHvTROVCapability_LensInfo).change(3);
    EXPECT_EQ(setValue(c, 1), hv::kOpDone);
}

TEST_F(AutoDistortion, LensInformationIsRequired)
{
    world.siblings.erase(kHvTROVCapability_LensInfo);
    auto* c = world.create(kHvClassCHvCapAutoDistortion.classId);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), 5);
}

} // namespace
