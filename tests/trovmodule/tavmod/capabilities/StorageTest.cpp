// Storage identifiers and storage information: the list handed on as the
// camera sent it, the information dataset read at its packed offsets, and
// the size and failure rules of both records.
#include <gtest/gtest.h>

#include <cstring>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "Storage.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::FakeSource;
using vendortest::errorKind;

template <class T>
void put(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i) {
        bytes[offset + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    }
}

class Storage : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvClassCHvCapGetStorageInfoDataSet.capabilityId, hv::kOpGet},
                                     {kHvClassCHvCapGetStorageIDS.capabilityId, hv::kOpGet}});
    }

};

TEST_F(Storage, IdentifierListIsTheCamerasAsItCame)
{
    std::vector<uint8_t> reply(260, 0);
    put<uint32_t>(reply, 0, 2);
    put<uint32_t>(reply, 4, 0x10001);
    put<uint32_t>(reply, 8, 0x20001);
    world.facade.dataReplies["GetStorageIDs"] = reply;
    auto* c = make(kHvClassCHvCapGetStorageIDS);

    std::vector<uint8_t> record(260, 0xAA);
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, record.data(), nullptr), hv::kOpDone);
    EXPECT_EQ(record, reply);

    // The camera busy: the last list is still handed out.
    world.facade.failures["GetStorageIDs"] = hv::kErrBusy;
    std::fill(record.begin(), record.end(), 0xAA);
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, record.data(), nullptr), hv::kOpDone);
    EXPECT_EQ(record, reply);
    world.facade.failures["GetStorageIDs"] = hv::kErrUnexpected;
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, record.data(), nullptr), hv::kOpFailed);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, record.data(), nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);

    // The size question and a short buffer never reach the camera.
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransGenericEx, &face), hv::kHvOk);
    auto* generic = static_cast<IHvTransGenericEx*>(face);
    world.facade.calls.clear();
    uint32_t size = 0;
    EXPECT_TRUE(generic->GetValue(nullptr, &size));
    EXPECT_EQ(size, 260u);
    size = 259;
    EXPECT_FALSE(generic->GetValue(record.data(), &size));
    EXPECT_EQ(errorKind(c), hv::kErrBufferSize);
    EXPECT_TRUE(world.facade.calls.empty());
    generic->Release();
}

TEST_F(Storage, ListLongerThanTheRecordIsCut)
{
    HvStorageIDList list{};
    list.ulCount = 1000;
    EXPECT_EQ(hvStorageIDCount(list), 64u);
    list.ulCount = 2;
    EXPECT_EQ(hvStorageIDCount(list), 2u);
}

// The dataset is packed: capacity at 6, free space at 14, free images at
// 22; the record holds them at 16, 24 and 32.
TEST_F(Storage, InformationComesFromThePackedDataset)
{
    std::vector<uint8_t> reply(288, 0);
    put<uint16_t>(reply, 0, 4);
    put<uint16_t>(reply, 2, 3);
    put<uint16_t>(reply, 4, 1);
    put<uint64_t>(reply, 6, 0x0000000123456789ull);
    put<uint64_t>(reply, 14, 0x00000000FEDCBA98ull);
    put<uint32_t>(reply, 22, 1234);
    world.facade.dataReplies["GetStorageInfo"] = reply;
    auto* c = make(kHvClassCHvCapGetStorageInfoDataSet);
    EXPECT_FALSE(world.facade.called("GetStorageInfo")) << "nothing is read before a request";

    HvStorageInfoRecord record{};
    record.ulStorageID = 0x20001;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["GetStorageInfo"].dwParam1, 0x20001u);
    EXPECT_EQ(record.ulStorageID, 0x20001u);
    EXPECT_EQ(record.usStorageType, 4);
    EXPECT_EQ(record.usFilesystemType, 3);
    EXPECT_EQ(record.usAccessCapability, 1);
    EXPECT_EQ(record.u64MaxCapacity, 0x0000000123456789ull);
    EXPECT_EQ(record.u64FreeSpace, 0x00000000FEDCBA98ull);
    EXPECT_EQ(record.ulFreeSpaceImages, 1234u);
}

TEST_F(Storage, InformationThroughGetStructure)
{
    auto* c = make(kHvClassCHvCapGetStorageInfoDataSet);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransGenericEx, &face), hv::kHvOk);
    auto* generic = static_cast<IHvTransGenericEx*>(face);
    uint32_t size = 0;
    EXPECT_TRUE(generic->GetValue(nullptr, &size));
    EXPECT_EQ(size, 296u);

    HvStorageInfoRecord record{};
    record.ulStorageID = 0x10001;
    size = sizeof(record);
    EXPECT_TRUE(generic->GetValue(&record, &size));
    EXPECT_EQ(world.facade.lastCommands["GetStorageInfo"].dwParam1, 0x10001u);

    // A storage the camera refuses: false with the camera's error, the
    // client's record untouched.
    world.facade.failures["GetStorageInfo"] = hv::kErrDeviceGone;
    HvStorageInfoRecord other{};
    other.ulStorageID = 0x30001;
    other.usAccessCapability = 7;
    EXPECT_FALSE(generic->GetValue(&other, &size));
    EXPECT_EQ(errorKind(c), hv::kErrDeviceGone);
    EXPECT_EQ(other.usAccessCapability, 7);
    generic->Release();
}

} // namespace
