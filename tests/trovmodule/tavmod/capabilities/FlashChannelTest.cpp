// Optical flash channel: the built-in channels, an unlisted channel, and
// the camera's 255 and get/set flag making it read only.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::listOf;

class FlashChannel : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvClassCHvCapOpticalMultipleFlashChannel.capabilityId, 0x0E}});
    }
};

TEST_F(FlashChannel, UnlistedChannelIsTheFirst)
{
    world.facade.properties["DeviceOpticalMultipleFlashChannel"].value = 7;
    auto* c = make(kHvClassCHvCapOpticalMultipleFlashChannel);
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(index, 0u);
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceOpticalMultipleFlashChannel"].value, 3);
}

// The value face gives the camera's channel: the one written last, even when
// the camera refused it, and not the model layer's default before a read.
TEST_F(FlashChannel, ValueIsTheCamerasChannel)
{
    auto& camera = world.facade.properties["DeviceOpticalMultipleFlashChannel"];
    camera.value = 1;
    auto* c = make(kHvClassCHvCapOpticalMultipleFlashChannel);
    world.facade.failures["SetOpticalMultipleFlashChannel"] = hv::kErrDeviceLost;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2}), nullptr),
              hv::kOpFailed);
    EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 3u);
    world.releaseAll();
    world.facade.failures.clear();

    vendortest::useConfiguredList(kHvClassCHvCapOpticalMultipleFlashChannel.capabilityId, {1, 2, 3, 4}, 3);
    camera.value = 255;
    c = make(kHvClassCHvCapOpticalMultipleFlashChannel);
    uint32_t index = 9;
    listOf(c, &index);
    EXPECT_EQ(index, 2u) << "the default places the index";
    EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 1u) << "no read told another channel";
}

// A camera that never answered has not said a set is possible: the
// channel starts anyway, and its next update withdraws the set.
TEST_F(FlashChannel, FirstReadFailedLeavesItReadOnly)
{
    world.facade.failures["GetOpticalMultipleFlashChannel"] = hv::kErrDeviceLost;
    auto* c = make(kHvClassCHvCapOpticalMultipleFlashChannel);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_SpotWBMode, 0));
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_EQ(info.ulOperations & hv::kOpSet, 0u);
    EXPECT_NE(info.ulVisibility & 0x20, 0u);
}

TEST_F(FlashChannel, NoChannelKeepsTheLastAndIsReadOnly)
{
    auto& camera = world.facade.properties["DeviceOpticalMultipleFlashChannel"];
    camera.value = 3;
    auto* c = make(kHvClassCHvCapOpticalMultipleFlashChannel);
    world.sink.events.clear();
    camera.value = 255;
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    EXPECT_TRUE(static_cast<IHvTransInteger*>(face)->SetValue(0));
    static_cast<IHvTransInteger*>(face)->Release();
    uint32_t index = 9;
    listOf(c, &index);
    EXPECT_EQ(index, 2u) << "channel 3 stays";
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(c->GetInfo(&info));
    EXPECT_EQ(info.ulOperations & hv::kOpSet, 0u);
    EXPECT_NE(info.ulVisibility & 0x20, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvClassCHvCapOpticalMultipleFlashChannel.capabilityId}}));
}

} // namespace
