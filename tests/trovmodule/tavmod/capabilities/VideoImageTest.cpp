// The movie file of a video object: its size from the file information or,
// for 4 GB and more, from the recording information; its bytes in pieces
// that land one after another in the client's buffer; its recording
// information read at every get.
#include <gtest/gtest.h>

#include <vector>

#include "HvClassRows.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"
#include "VideoImage.h"

namespace {

using vendortest::FakeSource;

constexpr uint32_t kItem = 7; // the fake object's item

// A plain get reports in ullBytes what is still unread and does not move the position, so the
// tests call this between pieces: 10, then 6, then 0.
uint64_t remaining(IHvCapability* video)
{
    HvVideoTransferRecord record {};
    EXPECT_EQ(video->Operation(hv::kCmdGet, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    return record.ullBytes;
}

TEST(VideoImage, PiecesLandInOrderUntilTheFileIsRead)
{
    FakeSource world;
    // The first field is the size from the file information, the last the size from the recording
    // information. The item has to be entered before initialize, which fails for an item without
    // file information.
    world.facade.itemFiles[kItem] = {10, 0, 0, 0, 0};
    world.facade.positionOffset = 0x11;
    world.facade.positionSecond = 0x22;
    IHvCapability* video = world.create(kHvClassCHvCapGetVideoImageEx.classId);
    ASSERT_TRUE(world.initialize(video));
    EXPECT_EQ(remaining(video), 10u);

    // The filler 0xEE differs from every expected byte (0 to 9), so a byte that was never written
    // shows up in the comparison below.
    std::vector<uint8_t> file(10, 0xEE);
    HvVideoTransferRecord record {0, 0, 4, file.data()};
    ASSERT_EQ(video->Operation(hv::kCmdGetArray, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ullBytesRead, 4u);
    // The position joins two 32-bit halves, the second value on top: 0x22 shifted up by 32 bits
    // plus 0x11 gives 0x2200000011.
    EXPECT_EQ(record.ullPosition, 0x2200000011u);
    EXPECT_EQ(world.facade.reads.back().lDataType, 7);
    EXPECT_EQ(world.facade.reads.back().lItemID, static_cast<int32_t>(kItem));
    EXPECT_EQ(remaining(video), 6u);
    // More wanted than is left: one piece of what is left, then nothing more.
    record = {0, 0, 100, file.data() + 4};
    // The client itself moves its pointer on by the 4 bytes it already has. The 100 wanted are cut
    // to 10 - 4 = 6, which keeps the write inside the 10-byte buffer.
    ASSERT_EQ(video->Operation(hv::kCmdGetArray, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ullBytesRead, 6u);
    // Byte i of the fake's file is i, so a second piece that started again at the beginning of the
    // file would put 0 at index 4.
    for (uint8_t i = 0; i < 10; ++i) {
        EXPECT_EQ(file[i], i) << "byte " << int {i};
    }
    EXPECT_EQ(remaining(video), 0u);
    EXPECT_EQ(video->Operation(hv::kCmdGetArray, hv::kDataGeneric, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(video), hv::kErrRange);
}

TEST(VideoImage, ZeroWantedAndRefusedRecords)
{
    FakeSource world;
    world.facade.itemFiles[kItem] = {10, 0, 0, 0, 0};
    IHvCapability* video = world.create(kHvClassCHvCapGetVideoImageEx.classId);
    ASSERT_TRUE(world.initialize(video));
    HvVideoTransferRecord record {0, 0, 0, nullptr};
    // Zero bytes wanted needs no buffer, yet it still goes to the camera as one read marked as the
    // last block, and the unread count stays at 10.
    ASSERT_EQ(video->Operation(hv::kCmdGetArray, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.reads.size(), 1u);
    EXPECT_EQ(world.facade.reads.back().lLastBlock, 1);
    EXPECT_EQ(world.facade.reads.back().lByteCount, 0);
    EXPECT_EQ(record.ullBytesRead, 0u);
    EXPECT_EQ(remaining(video), 10u);

    // One call is wrong in its command, one in its data type, and a null record is reported as a
    // wrong data type too.
    const struct {
        uint32_t command, dataType;
        HvVideoTransferRecord* record;
        int32_t kind;
    } refused[] = {
        {hv::kCmdSet, hv::kDataGeneric, &record, hv::kErrNotSupported},
        {hv::kCmdGet, hv::kDataUInt32Ptr, &record, hv::kErrDataType},
        {hv::kCmdGetArray, hv::kDataGeneric, nullptr, hv::kErrDataType},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(video->Operation(r.command, r.dataType, r.record, nullptr), hv::kOpFailed) << r.command;
        EXPECT_EQ(vendortest::errorKind(video), r.kind) << r.command;
    }
    // Bytes wanted with nowhere to put them are refused before the camera is asked.
    record = {0, 0, 4, nullptr};
    EXPECT_EQ(video->Operation(hv::kCmdGetArray, hv::kDataGeneric, &record, nullptr), hv::kOpFailed);
    // The one read counted is the zero-byte one above, so none of the four refusals reached the
    // camera.
    EXPECT_EQ(world.facade.reads.size(), 1u);
}

TEST(VideoImage, LargeFilesTakeTheRecordingSizeAndFailuresKeepCounters)
{
    FakeSource world;
    // 0xFFFFFFFF in the 32-bit size stands for a file too large for it; the size then comes from
    // the last field, here 4886718345 bytes.
    world.facade.itemFiles[kItem] = {0xFFFFFFFF, 0, 1, 2, 0x123456789ull};
    IHvCapability* video = world.create(kHvClassCHvCapGetVideoImageEx.classId);
    ASSERT_TRUE(world.initialize(video));
    EXPECT_EQ(remaining(video), 0x123456789ull);

    std::vector<uint8_t> buffer(4);
    HvVideoTransferRecord record {0, 0, 4, buffer.data()};
    world.facade.failures["GetVideoImage"] = hv::kErrDeviceLost;
    EXPECT_EQ(video->Operation(hv::kCmdGetArray, hv::kDataGeneric, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(remaining(video), 0x123456789ull);
    // A busy camera is no failure: the operation is done with 0 bytes read. A client has to look
    // at ullBytesRead, not just at the result, before it moves its pointer on.
    world.facade.failures["GetVideoImage"] = hv::kErrBusy;
    EXPECT_EQ(video->Operation(hv::kCmdGetArray, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ullBytesRead, 0u);

    FakeSource unknown; // no cached file information for the item
    EXPECT_FALSE(unknown.initialize(unknown.create(kHvClassCHvCapGetVideoImageEx.classId)));
}

TEST(RecordingInfo, ReadAtEveryGetAndTheClientRecordOnABusyCamera)
{
    FakeSource world;
    world.facade.itemFiles[kItem] = {10, 0, 5, 6, 1ull << 33};
    IHvCapability* info = world.create(kHvClassCHvCapGetRecordingInfo.classId);
    ASSERT_TRUE(world.initialize(info));
    HvRecordingInfoRecord record {};
    ASSERT_EQ(info->Operation(hv::kCmdGet, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulFirst, 5u);
    EXPECT_EQ(record.ulSecond, 6u);
    EXPECT_EQ(record.ullMovieSize, 1ull << 33);

    // When the camera is busy the get still reports success and leaves the client's 1, 2, 3 as
    // they were; a lost device makes it fail.
    world.facade.failures["GetItemRecordingInfo"] = hv::kErrBusy;
    record = {1, 2, 3};
    ASSERT_EQ(info->Operation(hv::kCmdGet, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulFirst, 1u);
    EXPECT_EQ(record.ullMovieSize, 3u);
    world.facade.failures["GetItemRecordingInfo"] = hv::kErrDeviceLost;
    EXPECT_EQ(info->Operation(hv::kCmdGet, hv::kDataGeneric, &record, nullptr), hv::kOpFailed);
    // The record's type is checked before the command.
    EXPECT_EQ(info->Operation(hv::kCmdSet, hv::kDataUInt32Ptr, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(info), hv::kErrDataType);
    // With the right data type the unsupported command is what gets reported; the call before was
    // wrong in both and named the type.
    EXPECT_EQ(info->Operation(hv::kCmdSet, hv::kDataGeneric, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(info), hv::kErrNotSupported);
}

} // namespace
