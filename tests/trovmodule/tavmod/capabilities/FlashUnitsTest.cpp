// External flash units: the two-call protocol of fetch and copy, the keys
// each class accepts, the answer sizes it reserves, and empty writes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <new>

#include "FlashUnits.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

// The size of the next array a nothrow new refuses (0: none), on this thread.
thread_local std::size_t refusedArrayBytes = 0;

} // namespace

// Refuses the armed size once; every other request takes the ordinary way.
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    if (bytes == refusedArrayBytes) {
        // Disarms before returning, so just one request is refused and a second request of the
        // same size gets its memory.
        refusedArrayBytes = 0;
        return nullptr;
    }
    // The ordinary array new reports failure by throwing. This form is noexcept, so an escaping
    // exception would end the program; it has to become a null pointer.
    try {
        return ::operator new[](bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

using vendortest::errorKind;

// The record is both request and answer: the capability writes the second key and the data size
// back into it, which is why it is passed by reference.
int32_t get(IHvCapability* c, HvXFRecord& record)
{
    return c->Operation(hv::kCmdGet, hv::kDataGeneric, &record, nullptr);
}

class FlashUnits : public vendortest::WorldTest {};

TEST_F(FlashUnits, HandlesFetchThenCopy)
{
    // The answer is a count followed by that many handles, 12 bytes here. The fetch reports 8,
    // because the leading count goes into the second key and is not part of the data handed to the
    // caller.
    const uint32_t answer[] = {2, 0xA1, 0xB2};
    auto& reply = world.facade.dataReplies["GetXFHandles"];
    reply.resize(sizeof answer);
    std::memcpy(reply.data(), answer, sizeof answer);
    auto* c = make(kHvClassCHvCapGetXFHandles);

    HvXFRecord record{3, 0, 0, nullptr};
    EXPECT_EQ(get(c, record), hv::kOpFailed) << "3 is not one group";
    EXPECT_EQ(errorKind(c), hv::kErrRange);

    // Size 0 and a null pointer make this the fetch call. The keys and size it writes back are
    // what the caller needs for the copy call.
    record = {2, 0, 0, nullptr};
    ASSERT_EQ(get(c, record), hv::kOpDone);
    EXPECT_EQ(record.ulSecondKey, 2u);
    EXPECT_EQ(record.ulDataSize, 8u);

    uint32_t handles[4] = {};
    // The second key of a copy must repeat the count the fetch gave. The fetch said 2, so 1 is
    // refused even though the buffer is large enough.
    record = {2, 1, sizeof handles, handles};
    EXPECT_EQ(get(c, record), hv::kOpFailed) << "the count of another fetch";
    // The buffer holds 16 bytes and only 8 are needed. A larger buffer is accepted, and the size
    // is set back to the bytes really given.
    record = {2, 2, sizeof handles, handles};
    ASSERT_EQ(get(c, record), hv::kOpDone);
    EXPECT_EQ(record.ulDataSize, 8u);
    EXPECT_EQ(handles[0], 0xA1u);
    EXPECT_EQ(handles[1], 0xB2u);
}

// The handles and the two descriptor sets follow no rule: every change of
// a watched capability is taken.
TEST_F(FlashUnits, ReadOnlyClassesTakeEveryChange)
{
    for (const auto* row : {&kHvClassCHvCapGetXFHandles, &kHvClassCHvCapGetXFAttrDesc,
             &kHvClassCHvCapGetXFGroupAttrDesc}) {
        auto* c = make(*row);
        ASSERT_NE(c, nullptr) << row->capabilityId;
        // A dynamic_cast takes no reference, so nothing is released here, unlike a face from
        // QueryInterface.
        auto* observer = dynamic_cast<IHvIDObserver*>(c);
        ASSERT_NE(observer, nullptr);
        EXPECT_TRUE(observer->UpdateObserver(kHvTROVCapability_ExposureMode, 1)) << row->capabilityId;
        EXPECT_TRUE(observer->UpdateObserver(row->capabilityId, 0)) << row->capabilityId;
    }
}

// Without room for the camera's answer the fetch fails with kind 7 and
// asks the camera nothing.
TEST_F(FlashUnits, HandlesWithoutRoomForTheAnswer)
{
    auto* c = make(kHvClassCHvCapGetXFHandles);
    ASSERT_NE(c, nullptr);
    HvXFRecord record{2, 0, 0, nullptr};
    // Must equal the exact byte count the handles fetch asks for. With any other number the
    // refusal would not trigger and the fetch would succeed.
    refusedArrayBytes = 1028;
    EXPECT_EQ(get(c, record), hv::kOpFailed);
    // Cleared by hand as well, so that a refusal that was never used up cannot hit a later
    // allocation.
    refusedArrayBytes = 0;
    EXPECT_EQ(errorKind(c), hv::kErrOutOfMemory);
    EXPECT_FALSE(world.facade.called("GetXFHandles"));
    EXPECT_EQ(get(c, record), hv::kOpDone) << "the next fetch has its room";
}

TEST_F(FlashUnits, AttributeKeysSizesAndCopies)
{
    world.facade.dataReplies["GetXFAttrDesc"] = {1, 2, 3, 4};
    auto* c = make(kHvClassCHvCapGetXFAttrDesc);
    HvXFRecord record{0, 0x1006, 0, nullptr};
    EXPECT_EQ(get(c, record), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrRange);

    record = {0, 0, 0, nullptr};
    ASSERT_EQ(get(c, record), hv::kOpDone);
    // The command carries the room reserved for the answer, not the length of the answer: 256 *
    // 3140 + 4 is 803844 bytes, although the camera sends only four.
    EXPECT_EQ(world.facade.lastCommands["GetXFAttrDesc"].ulDataSize, 256u * 3140u + 4u);
    std::vector<uint8_t> block(record.ulDataSize);
    // The copy must name the key that was fetched. 0x1001 differs from the fetched 0, so the kept
    // answer is not handed out for it.
    HvXFRecord copy{0, 0x1001, record.ulDataSize, block.data()};
    EXPECT_EQ(get(c, copy), hv::kOpFailed) << "keys of another fetch";
    copy.ulSecondKey = 0;
    world.facade.calls.clear();
    ASSERT_EQ(get(c, copy), hv::kOpDone);
    EXPECT_TRUE(world.facade.calls.empty()) << "a copy never asks the camera";
    // The fourth byte of the reply is also the fourth byte of the copy, so the leading four bytes
    // are passed on here, while the handles class strips its count.
    EXPECT_EQ(block[3], 4);

    auto* group = make(kHvClassCHvCapGetXFGroupAttrDesc);
    record = {0, 0, 0, nullptr};
    ASSERT_EQ(get(group, record), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["GetXFGroupAttrDesc"].ulDataSize, 7u * 7055u + 4u);
}

// Uninitialize frees the kept answer: a copy after it has nothing to give.
TEST_F(FlashUnits, UninitializeFreesTheKeptAnswer)
{
    world.facade.dataReplies["GetXFAttrDesc"] = {1, 2, 3, 4};
    auto* c = make(kHvClassCHvCapGetXFAttrDesc);
    HvXFRecord record{0, 0, 0, nullptr};
    ASSERT_EQ(get(c, record), hv::kOpDone);
    ASSERT_GT(record.ulDataSize, 0u);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_Initialize, &face), hv::kHvOk);
    // Only the kept answer goes away. The object itself is still alive and is asked again below,
    // after this face has been released.
    static_cast<IHvInitialize*>(face)->Uninitialize();
    static_cast<IHvInitialize*>(face)->Release();
    // Filled with 0xEE so that a byte written by the copy would show. The copy still reports
    // success, but with size 0 and the buffer untouched.
    std::vector<uint8_t> block(record.ulDataSize, 0xEE);
    HvXFRecord copy{0, 0, record.ulDataSize, block.data()};
    ASSERT_EQ(get(c, copy), hv::kOpDone);
    EXPECT_EQ(copy.ulDataSize, 0u);
    EXPECT_EQ(block[3], 0xEE);
}

TEST_F(FlashUnits, EmptyValueWriteIsRefused)
{
    // The entry grants both get and set, so the refusal below comes from the empty record and not
    // from a missing right to write.
    vendortest::useModelEntries({{kHvClassCHvCapXFGroupAttrValue.capabilityId, hv::kOpGet | hv::kOpSet}});
    auto* c = make(kHvClassCHvCapXFGroupAttrValue);
    HvXFRecord record{1, 0x4001, 0, nullptr};
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrRange);
    EXPECT_FALSE(world.facade.called("SetXFGroupAttrValue"));
    uint8_t block[3] = {7, 8, 9};
    record = {1, 0x4001, sizeof block, block};
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    // A write passes the caller's size and second key on unchanged: 3 bytes and 0x4001.
    EXPECT_EQ(world.facade.lastCommands["SetXFGroupAttrValue"].ulDataSize, 3u);
    EXPECT_EQ(world.facade.lastCommands["SetXFGroupAttrValue"].dwParam2, 0x4001u);
}

} // namespace
