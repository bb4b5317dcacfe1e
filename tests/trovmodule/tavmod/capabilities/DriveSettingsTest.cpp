// Drive settings: the built-in frame rates starting at three a second,
// an unlisted rate that takes the camera's default, the exposure delay's
// unchecked camera number, and card recording that holds both.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// The name table is loaded first because the frame rates are compared by their texts. Both
// siblings start at 0, the state in which settings can be changed.
class DriveSettings : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::loadNameTable();
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    }
};

// The start takes value 6 from the built-in list without asking the camera. Later reads do use the
// camera: its value 2 is not in the list, so its default of 8 is taken instead.
TEST_F(DriveSettings, FrameRatesStartAtThreeASecond)
{
    auto* speed = make(kHvClassCHvCapShootingSpeed);
    ASSERT_NE(speed, nullptr);
    EXPECT_FALSE(world.facade.called("GetShootingSpeed"));
    tagHvTROVEnum record {};
    void* face = nullptr;
    ASSERT_EQ(speed->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(), 6u);
    static_cast<IHvTransInteger*>(face)->Release();

    auto& camera = world.facade.properties["DeviceShootingSpeed"];
    camera.value = 2;
    camera.defaultValue = 8;
    // 9 lies outside the five entries, so the 4 expected below has to be written by the call.
    uint32_t index = 9;
    const auto texts = vendortest::packedTexts(speed, &index);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts.front(), "5 frames / second");
    EXPECT_EQ(texts.back(), "1 frame / second");
    EXPECT_EQ(index, 4u) << "the camera's default";
    ASSERT_EQ(speed->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    // The default index stays at 2 even though the camera's own default sits at index 4.
    EXPECT_EQ(record.ulDefaultIndex, 2u);

    // Neither listed: the camera's default is the value, the index stays on an entry.
    camera.defaultValue = 1;
    // The default of 1 is missing from the list as well. The value still becomes 1, but the index
    // must stay below 5, since callers use it to pick one of the five entries.
    ASSERT_EQ(speed->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_LT(record.ulIndex, 5u);
    ASSERT_EQ(speed->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_EQ(static_cast<IHvTransInteger*>(face)->GetValue(), 1u);
    static_cast<IHvTransInteger*>(face)->Release();
}

// Recording withdraws both settings and tells of each with event 267, the speed first and then the
// delay. The delay is also tried with a set, which fails while recording and works again once the
// sibling is back at 0.
TEST_F(DriveSettings, CardRecordingHoldsBoth)
{
    auto& camera = world.facade.properties["DeviceExposureDelayEx"];
    camera.value = 7;
    camera.defaultValue = 3;
    auto* speed = make(kHvClassCHvCapShootingSpeed);
    auto* delay = make(kHvClassCHvCapExposureDelayEx);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(delay, nullptr);
    uint32_t value = 0;
    ASSERT_EQ(delay->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
    EXPECT_EQ(value, 3u);
    // Dropped after both starts, as the list compared below is exact and in order.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(world.sink.events,
        (std::vector<Event> {{267, kHvTROVCapability_ShootingSpeed}, {267, kHvTROVCapability_ExposureDelayEx}}));
    EXPECT_EQ(delay->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpFailed);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    // 9 is neither the camera's value of 7 nor its default of 3, yet it is passed on as it is,
    // because the delay does not check the number against a list.
    EXPECT_EQ(delay->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(9), nullptr), hv::kOpDone);
    EXPECT_EQ(camera.value, 9);
}

} // namespace
