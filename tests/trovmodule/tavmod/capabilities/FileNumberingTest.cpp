// File numbering and the reset commands: the values each reset writes, the
// states that withdraw them, HDR mode for the numbering pair only, and a
// numbering value outside the list.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;
using vendortest::Event;

int32_t start(IHvCapability* c)
{
    return c->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr);
}

tagHvTROVCapInfo infoOf(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    EXPECT_TRUE(c->GetInfo(&info));
    return info;
}

class FileNumbering : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::loadNameTable();
        for (uint32_t id :
            {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_HDRMode}) {
            world.sibling(id, 0);
        }
    }
};

TEST_F(FileNumbering, EachResetWritesItsPropertyOnce)
{
    auto* file = make(kHvClassCHvCapResetFileNumber);
    auto* custom = make(kHvClassCHvCapResetCustomSetting);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(start(file), hv::kOpDone);
    EXPECT_EQ(world.facade.calls, (std::vector<std::string> {"SetNumberingMode"}));
    EXPECT_EQ(world.facade.properties["DeviceNumberingMode"].value, 2);
    world.facade.calls.clear();
    EXPECT_EQ(start(custom), hv::kOpDone);
    EXPECT_EQ(world.facade.calls, (std::vector<std::string> {"SetResetCustomSetting"}));
    EXPECT_EQ(world.facade.properties["DeviceResetCustomSetting"].value, 1);

    world.facade.failures["SetResetCustomSetting"] = 7;
    EXPECT_EQ(start(custom), hv::kOpFailed);
    EXPECT_EQ(errorKind(custom), 7);
}

TEST_F(FileNumbering, HdrWithdrawsTheNumberingPairOnly)
{
    auto* file = make(kHvClassCHvCapResetFileNumber);
    auto* custom = make(kHvClassCHvCapResetCustomSetting);
    auto* mode = make(kHvClassCHvCapNumberingMode);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_HDRMode).change(1);
    EXPECT_EQ(world.sink.events,
        (std::vector<Event> {{267, kHvTROVCapability_ResetFileNumber}, {267, kHvTROVCapability_NumberingMode}}));
    EXPECT_EQ(start(file), hv::kOpFailed);
    EXPECT_EQ(errorKind(file), hv::kErrNotSupported);
    EXPECT_EQ(infoOf(file).ulVisibility & 0x20, 0x20u);
    EXPECT_EQ(infoOf(mode).ulOperations & hv::kOpSet, 0u);
    EXPECT_EQ(start(custom), hv::kOpDone);

    world.sibling(kHvTROVCapability_HDRMode).change(0);
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(start(custom), hv::kOpFailed);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    EXPECT_EQ(world.sink.events.size(), 3u) << "each of the three once";
    const tagHvTROVCapInfo info = infoOf(custom);
    EXPECT_EQ(info.ulOperations & hv::kOpStart, hv::kOpStart);
    EXPECT_EQ(info.ulVisibility & 0x20, 0u);
}

TEST_F(FileNumbering, MissingHdrModeFailsTheNumberingPair)
{
    world.siblings.erase(kHvTROVCapability_HDRMode);
    for (const HvCapabilityIdentity* row : {&kHvClassCHvCapNumberingMode, &kHvClassCHvCapResetFileNumber}) {
        auto* c = world.create(row->classId);
        EXPECT_FALSE(world.initialize(c));
        EXPECT_EQ(errorKind(c), 5);
    }
    EXPECT_NE(make(kHvClassCHvCapResetCustomSetting), nullptr);
}

TEST_F(FileNumbering, NumberingStartsSequentialAndAnUnlistedValueTakesTheDefault)
{
    auto* mode = make(kHvClassCHvCapNumberingMode);
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(world.facade.called("GetNumberingMode"));
    auto& camera = world.facade.properties["DeviceNumberingMode"];
    camera.value = 2;
    camera.defaultValue = 0;
    uint32_t index = 9;
    EXPECT_EQ(vendortest::packedTexts(mode, &index),
        (std::vector<std::string> {"Normal filename assignment", "Sequential filename assignment"}));
    EXPECT_EQ(index, 0u);
}

} // namespace
