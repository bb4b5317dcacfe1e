// Electronic QS, Shadow Boost, flicker reduction and flash-used exposure
// compensation: the built-in levels, camera values outside the list, and
// the states that forbid a set.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;

// The number is an index into the list, despite the name: with levels 1, 2 and 4, passing 1 writes
// 2 to the camera. It travels in the pointer argument itself.
int32_t setValue(IHvCapability* c, uint32_t value)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{value}), nullptr);
}

class ImageSettings : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
        // The model entries have to be in place before a test makes a capability. Flash
        // compensation gets no entry here.
        vendortest::useModelEntries({{kHvTROVCapability_MovieShadow_Boost, 0xE},
                                     {kHvTROVCapability_ElectronicQS, 0x16},
                                     {kHvTROVCapability_FlickerReductionSetting, 0x16}});
    }
    vendortest::Property& shadowBoost() { return world.facade.properties["DeviceMovieShadow_Boost"]; }
    // Made with the camera at these levels, its lines kept from then on.
    IHvCapability* makeShadowBoost(int32_t value, int32_t defaultValue)
    {
        // Value and default are set before make because the capability reads the camera while it
        // is being made.
        shadowBoost().value = value;
        shadowBoost().defaultValue = defaultValue;
        logcapture::lines().clear();
        // The output is redirected before make, so the line of that first read is caught. It is
        // still redirected on return, so the caller has to set it back once it has the lines it
        // needs.
        hvlog::setOutput(nullptr, &logcapture::write);
        return make(kHvClassCHvCapMovieShadow_Boost);
    }
};

TEST_F(ImageSettings, ShadowBoostLevels)
{
    // Both 12 and 40 lie above the built-in levels 0 to 7, so value and default each fall back to
    // level 0, at index 0.
    auto* c = makeShadowBoost(12, 40);
    tagHvTROVEnum record{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 8u) << "0 to 7 without a configured list";
    EXPECT_EQ(record.ulIndex, 0u) << "a value outside the list";
    EXPECT_EQ(record.ulDefaultIndex, 0u);
    // The log output is still redirected here, since the line the write traces is checked below.
    // Index and level are both 7, as the built-in list starts at 0 without gaps.
    EXPECT_EQ(setValue(c, 7), hv::kOpDone);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(shadowBoost().value, 7);
    // The read traces the value it selected, the write the value it sends.
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "GetMovieShadow_Boost m_ulValue = 0"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "CHvCapMovieShadow_Boost m_ulValue = 7"));
}

TEST_F(ImageSettings, ShadowBoostTakesTheConfiguredLevels)
{
    // The configured list replaces the eight built-in levels. Camera value 4 is then the third
    // entry, so the index is 2 and not 4.
    vendortest::useConfiguredList(kHvTROVCapability_MovieShadow_Boost, {0, 2, 4}, 2);
    world.facade.properties["DeviceMovieShadow_Boost"].value = 4;
    auto* c = make(kHvClassCHvCapMovieShadow_Boost);
    tagHvTROVEnum record{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 3u);
    EXPECT_EQ(record.ulIndex, 2u);
}

// Without level 0 in the list an unlisted camera value selects no level:
// the index is the list size, and a set of that index is refused.
TEST_F(ImageSettings, ShadowBoostWithoutLevelZeroSelectsNoLevel)
{
    vendortest::useConfiguredList(kHvTROVCapability_MovieShadow_Boost, {1, 2, 4}, 3);
    // Neither 3 nor 5 is in the list 1, 2, 4, and the fallback level 0 is missing too. Both
    // indexes therefore become 3, one past the last valid index 2.
    auto* c = makeShadowBoost(3, 5);
    hvlog::setOutput(nullptr, nullptr);
    tagHvTROVEnum record{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 3u);
    EXPECT_EQ(record.ulIndex, 3u) << "neither 3 nor 0 is listed";
    EXPECT_EQ(record.ulDefaultIndex, 3u);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "GetMovieShadow_Boost m_ulValue = 0"));
    auto* list = dynamic_cast<CHvCapEnumeration*>(c);
    // With no level selected, the value read is all ones, so callers must not take it for a level.
    EXPECT_EQ(list->GetValue(), 0xFFFFFFFFu) << "the first listed level is not the camera's";
    EXPECT_EQ(setValue(c, 3), hv::kOpFailed) << "no level at the list size";
    EXPECT_EQ(shadowBoost().value, 3);
    // A valid index still works from the state without a selection: index 1 stands for level 2,
    // which reaches the camera.
    EXPECT_EQ(setValue(c, 1), hv::kOpDone);
    EXPECT_EQ(shadowBoost().value, 2);
}

TEST_F(ImageSettings, ConfiguredValuesReadOnTheFirstGet)
{
    world.facade.properties["DeviceElectronicQS"].value = 2;
    auto* qs = make(kHvClassCHvCapElectronicQS);
    // Making the capability must not read the camera; the get below is what fetches the 2.
    EXPECT_FALSE(world.facade.called("GetElectronicQS"));
    uint32_t v = 0;
    EXPECT_EQ(qs->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 2u);
    EXPECT_EQ(setValue(make(kHvClassCHvCapFlickerReductionSetting), 1), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceFlickerReductionSetting"].value, 1);
}

TEST_F(ImageSettings, FlashCompensationStates)
{
    auto& camera = world.facade.properties["DeviceExposureCompFlashUsed"];
    camera.value = 3;
    auto* c = make(kHvClassCHvCapExposureCompFlashUsed);
    // Nothing has been read at this point, and the set that follows succeeds without a get before
    // it.
    EXPECT_FALSE(world.facade.called("GetExposureCompFlashUsed"));
    EXPECT_EQ(setValue(c, 5), hv::kOpDone);
    // Each state goes back to 0 at the end of its round, so every refusal has one cause and the
    // exposure mode is later tested alone.
    for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus}) {
        world.sibling(id).change(1);
        EXPECT_EQ(setValue(c, 6), hv::kOpFailed) << id;
        EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
        world.sibling(id).change(0);
    }
    world.sibling(kHvTROVCapability_ExposureMode).change(4);
    EXPECT_EQ(setValue(c, 6), hv::kOpFailed);
    uint32_t v = 0;
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone) << "the get still reads";
    // 5 is the value of the one set that was accepted. The refused sets of 6 have not reached the
    // camera, and the exposure mode blocks the set but not the get.
    EXPECT_EQ(v, 5u);
}

} // namespace
