// Skin tone balance data: the camera's table read into the record (signed
// brightness and hue, at most the record's 64 entries), and the two-byte
// write with its live-view mode check.
#include <gtest/gtest.h>

#include <string>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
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

// A read traces the reply's size, its count and each whole entry; a write
// traces what it sends.
TEST_F(SkinToneData, ReadsAndWritesTraceTheirValues)
{
    // Two whole entries and the start of a third the count announces.
    world.facade.dataReplies["GetSkinToneBalanceDataSet"] = {3, 0, 4, 0, 3, 0, 0xFE, 5, 4, 0, 4, 0, 1, 0xFF, 4, 0};
    world.facade.sizedReplies.insert("GetSkinToneBalanceDataSet");
    c = make(kHvClassCHvCapSkinToneBalanceDataSet);
    HvSkinToneBalanceDataSet record{};
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    ASSERT_EQ(run(hv::kCmdGet, record), hv::kOpDone);
    record.ulMode = 5;
    record.lBrightness = -3;
    record.lHue = 2;
    ASSERT_EQ(run(hv::kCmdSet, record), hv::kOpDone);
    hvlog::setOutput(nullptr, nullptr);
    for (const std::string line : std::initializer_list<const char*>{
             " ReadValue ", "SkinToneBalanceDataSet::ReadValue() ulBlockSize = 16", "SkinToneBalanceDataSet::ReadValue() ulElement = 3",
          "SkinToneBalanceDataSet::ReadValue() ulElementSize = 4,Element Num = 1,ulBlockSize = 12",
          "SkinToneBalanceDataSet::ReadValue() ulMode = 3,lBrightness = -2,lHue = 5",
          "SkinToneBalanceDataSet::ReadValue() ulElementSize = 4,Element Num = 2,ulBlockSize = 6",
          "SkinToneBalanceDataSet::ReadValue() ulMode = 4,lBrightness = 1,lHue = -1",
          "SkinToneBalanceDataSet::ReadValue() buff = \x03, ulBlockSize = 16",
          " WriteValue ", "Portrait lBrightness = -3, lHue = 2,ulMode = 5,ulLiveViewMode = 0, size = 792"}) {
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", line)) << line;
    }
    EXPECT_FALSE(logcapture::loggedAt("1 2 ", "Element Num = 3")) << "the cut third entry";
}

} // namespace
