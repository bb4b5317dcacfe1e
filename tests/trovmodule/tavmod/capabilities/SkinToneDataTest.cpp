// Skin tone balance data: the camera's table read into the record (signed
// brightness and hue, at most the record's 64 entries), and the two-byte
// write with its live-view mode check.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTrovConstants.h"
#include "SkinToneData.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;

class SkinToneData : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvClassCHvCapSkinToneBalanceDataSet.capabilityId, 0x06}});
    }
    int32_t run(uint32_t command, HvSkinToneBalanceDataSet& record)
    {
        return c->Operation(command, hv::kDataGeneric, &record, nullptr);
    }
    IHvCapability* c = nullptr;
};

TEST_F(SkinToneData, TableFromTheCamera)
{
    // Two entries: mode 3 (brightness -2, hue 5), mode 4 (1, -1).
    world.facade.dataReplies["GetSkinToneBalanceDataSet"] = {2, 0, 4, 0, 3, 0, 0xFE, 5, 4, 0, 4, 0, 1, 0xFF};
    c = make(kHvClassCHvCapSkinToneBalanceDataSet);
    HvSkinToneBalanceDataSet record{};
    record.ulLiveViewMode = 1;
    ASSERT_EQ(run(hv::kCmdGet, record), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["GetSkinToneBalanceDataSet"].dwParam2, 1u);
    EXPECT_EQ(record.ulElement, 2u);
    EXPECT_EQ(record.table[0].ulMode, 3u);
    EXPECT_EQ(record.table[0].lBrightness, -2);
    EXPECT_EQ(record.table[1].lHue, -1);

    // A count beyond the record's room.
    world.facade.dataReplies["GetSkinToneBalanceDataSet"] = {0xFF, 0xFF};
    ASSERT_EQ(run(hv::kCmdGet, record), hv::kOpDone);
    EXPECT_EQ(record.ulElement, 64u);
}

TEST_F(SkinToneData, WriteChecksTheLiveViewMode)
{
    c = make(kHvClassCHvCapSkinToneBalanceDataSet);
    HvSkinToneBalanceDataSet record{};
    record.ulLiveViewMode = 2;
    EXPECT_EQ(run(hv::kCmdSet, record), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrRange);
    record.ulLiveViewMode = 0;
    record.ulMode = 5;
    record.lBrightness = -3;
    ASSERT_EQ(run(hv::kCmdSet, record), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetSkinToneBalanceDataSet"].dwParam1, 5u);
    EXPECT_EQ(world.facade.lastCommands["SetSkinToneBalanceDataSet"].ulDataSize, 2u);
}

} // namespace
