// The manual lens number: the camera's number both ways, stored without a
// camera write when the lens data reads it, and held while a movie records
// to the card or a spot white balance is measured.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

class ManualLensNumber : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus}) {
            world.sibling(id, 0);
        }
        lens.value = 4;
        lens.defaultValue = 0;
    }
    uint32_t get(IHvCapability* c, uint32_t command = hv::kCmdGet)
    {
        uint32_t value = 0xDEAD;
        EXPECT_EQ(c->Operation(command, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
        return value;
    }
    vendortest::Property& lens = world.facade.properties["DeviceAperture_D093"];
};

TEST_F(ManualLensNumber, TheLensDataStoresTheNumberItReadsWithoutAWrite)
{
    auto* number = make(kHvClassCHvCapManualSetLensNo);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(get(number), 4u);
    EXPECT_EQ(get(number, hv::kCmdGetDefault), 0u);
    ASSERT_EQ(number->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {25}), nullptr),
        hv::kOpDone)
        << "the camera judges the number";
    EXPECT_EQ(lens.value, 25);

    // The maximum aperture of a manual lens reads the camera's number into it.
    auto* f0 = make(kHvClassCHvCapF0Manual);
    ASSERT_NE(f0, nullptr);
    lens.value = 7;
    world.facade.calls.clear();
    tagHvTROVEnum record {};
    ASSERT_EQ(f0->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    void* face = nullptr;
    ASSERT_EQ(number->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(), 7u);
    static_cast<IHvTransInteger*>(face)->Release();
    EXPECT_FALSE(world.facade.called("SetAperture_D093"));

    // A camera without the number does not offer it.
    world.releaseAll();
    world.facade.failures["GetAperture_D093"] = hv::kErrNotSupported;
    IHvCapability* again = world.create(kHvClassCHvCapManualSetLensNo.classId);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(world.initialize(again));
    EXPECT_EQ(vendortest::errorKind(again), hv::kErrNotSupported);
}

TEST_F(ManualLensNumber, HeldWhileRecordingOrMeasuring)
{
    auto* number = make(kHvClassCHvCapManualSetLensNo);
    ASSERT_NE(number, nullptr);
    auto operations = [&] {
        tagHvTROVCapInfo info {};
        EXPECT_TRUE(number->GetInfo(&info));
        return info.ulOperations;
    };
    EXPECT_EQ(operations(), 0x16u);
    for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode}) {
        world.sink.events.clear();
        world.siblings[id]->change(1);
        EXPECT_EQ(operations(), 0x12u) << id;
        world.siblings[id]->change(0);
        EXPECT_EQ(operations(), 0x16u) << id;
        EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, 0x8256}, {267, 0x8256}})) << id;
    }
    EXPECT_EQ(number->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {1}), nullptr),
        hv::kOpDone);
}

} // namespace
