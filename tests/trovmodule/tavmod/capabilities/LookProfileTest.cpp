// Look profiles: blocks moved in the client's buffer with the right mode
// and movie flag, a refused set that restores the stored record, the
// information block's size rule and the deletion's number range.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "LookProfile.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::FakeSource;
using vendortest::errorKind;

// Passes client records and numbers through Operation to the look-profile data, information and
// deletion capabilities, then inspects the DevCommand that the fake facade kept. Replies, scripted
// failures and recorded calls all live in that facade, so a reply has to be set before the get
// that uses it, and lastCommands holds just the latest command of a name. Data and information
// records go through run() with the generic data type, while a deletion takes a plain number. The
// refused set relies on an earlier successful get, whose record is the one put back.
class LookProfile : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        // GetInfo later returns the 0x16 of the deletion entries unchanged. The information
        // capabilities have no entry in this list, yet the tests below make and use them.
        vendortest::useModelEntries({{kHvTROVCapability_LookProfileDataEx2, 0x16},
                                     {kHvTROVCapability_MovieLookProfileDataEx2, 0x16},
                                     {kHvTROVCapability_DeleteMovieCustomLookProfile, 0x16},
                                     {kHvTROVCapability_DeleteCustomLookProfile, 0x16}});
    }
    // Hands over the record's own address, so the capability works on the caller's structure and,
    // through pData, on the caller's buffer.
    static int32_t run(IHvCapability* c, uint32_t command, void* record)
    {
        return c->Operation(command, hv::kDataGeneric, record, nullptr);
    }

};

TEST_F(LookProfile, ModeAndMovieFlagGoWithEachTransfer)
{
    // Four bytes answer a 36-byte request, so the reply is shorter than the buffer and buffer[3]
    // receives its last byte.
    world.facade.dataReplies["GetLookPrfData"] = {1, 2, 3, 4};
    auto* movie = make(kHvClassCHvCapMovieLookProfileDataEx2);
    std::array<uint8_t, 36> buffer{};
    // Profile 100, 36 bytes, mode 1. With a non-zero mode, the 0 found in dwParam2 after the get
    // cannot have come from the record.
    HvLookPrfDataRecord record{100, 36, 1, buffer.data()};
    ASSERT_EQ(run(movie, hv::kCmdGet, &record), hv::kOpDone);
    // This refers to the entry inside lastCommands, which the default read further down
    // overwrites, so its fields are checked before that read.
    const DevCommand& get = world.facade.lastCommands["GetLookPrfData"];
    EXPECT_EQ(get.dwParam1, 100u);
    EXPECT_EQ(get.dwParam3, 1u) << "the movie flag";
    EXPECT_EQ(get.dwParam2, 0u) << "a get reads the current data whatever the record's mode";
    EXPECT_EQ(buffer[3], 4);
    EXPECT_EQ(record.pData, buffer.data());

    ASSERT_EQ(run(movie, hv::kCmdGetDefault, &record), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["GetLookPrfData"].dwParam2, 1u) << "the default data";

    auto* still = make(kHvClassCHvCapLookProfileDataEx2);
    // Set again because the record has been through two gets since it was filled.
    record.ulMode = 1;
    ASSERT_EQ(run(still, hv::kCmdSet, &record), hv::kOpDone);
    const DevCommand& set = world.facade.lastCommands["SetLookPrfData"];
    EXPECT_EQ(set.dwParam3, 0u) << "a still profile";
    EXPECT_EQ(set.dwParam2, 1u) << "a set sends the client's mode";
    EXPECT_EQ(set.pData, buffer.data());
}

TEST_F(LookProfile, NoBufferAndRefusedSets)
{
    auto* still = make(kHvClassCHvCapLookProfileDataEx2);
    // Only the buffer is missing here: all three commands answer with the range error, and the
    // camera is not asked.
    HvLookPrfDataRecord empty{3, 36, 0, nullptr};
    for (uint32_t command : {hv::kCmdGet, hv::kCmdGetDefault, hv::kCmdSet}) {
        EXPECT_EQ(run(still, command, &empty), hv::kOpFailed) << command;
        EXPECT_EQ(errorKind(still), hv::kErrRange) << command;
    }
    EXPECT_FALSE(world.facade.called("GetLookPrfData"));
    // The same record without a buffer, under data type 18, gives the data-type error instead of
    // the range error, so the type is judged before the buffer.
    EXPECT_EQ(still->Operation(hv::kCmdGet, 18, &empty, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(still), hv::kErrDataType);

    std::array<uint8_t, 36> buffer{};
    HvLookPrfDataRecord good{3, 36, 0, buffer.data()};
    // This get makes profile 3 the stored record, which the refused set of profile 5 has to bring
    // back.
    ASSERT_EQ(run(still, hv::kCmdGet, &good), hv::kOpDone);
    vendortest::CountingObserver counter(still);
    world.facade.failures["SetLookPrfData"] = hv::kErrUnexpected;
    // Both records point to the same buffer; the profile number is what tells them apart
    // afterwards.
    HvLookPrfDataRecord other{5, 36, 2, buffer.data()};
    EXPECT_EQ(run(still, hv::kCmdSet, &other), hv::kOpFailed);
    EXPECT_EQ(counter.calls, 2) << "the new record, then the old one again";
    void* face = nullptr;
    ASSERT_EQ(still->QueryInterface(hv::kIID_TransGeneric, &face), hv::kHvOk);
    HvLookPrfDataRecord stored{};
    uint32_t size = sizeof(stored);
    EXPECT_TRUE(static_cast<IHvTransGeneric*>(face)->GetValue(&stored, &size));
    EXPECT_EQ(stored.ulProfileNo, 3u);
    size = 0;
    // A null destination with size 0 asks for the size alone: the call succeeds and reports 24,
    // which fits three 32-bit numbers, four bytes of padding and an 8-byte pointer.
    EXPECT_TRUE(static_cast<IHvTransGeneric*>(face)->GetValue(nullptr, &size));
    EXPECT_EQ(size, 24u);
    static_cast<IHvTransGeneric*>(face)->Release();

    // The camera busy counts as done.
    world.facade.failures["SetLookPrfData"] = hv::kErrBusy;
    // The record that failed with kErrUnexpected goes through here, so the error code alone makes
    // the difference.
    EXPECT_EQ(run(still, hv::kCmdSet, &other), hv::kOpDone);
}

// A null record is refused as a wrong data type, without a line.
TEST_F(LookProfile, NullRecordRefusedSilently)
{
    auto* still = make(kHvClassCHvCapLookProfileDataEx2);
    ASSERT_NE(still, nullptr);
    // Cleared after make, so that lines logged while the capability is set up do not count.
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    for (uint32_t command : {hv::kCmdGet, hv::kCmdGetDefault, hv::kCmdSet}) {
        EXPECT_EQ(run(still, command, nullptr), hv::kOpFailed) << command;
        EXPECT_EQ(errorKind(still), hv::kErrDataType) << command;
    }
    hvlog::setOutput(nullptr, nullptr);
    // The streamed front() is evaluated only when the check fails, and then there is at least one
    // line to show.
    EXPECT_TRUE(logcapture::lines().empty()) << logcapture::lines().front();
}

TEST_F(LookProfile, InformationBlockIsTwentyEightBytes)
{
    world.facade.dataReplies["GetMovieLookPrfInfo"] = std::vector<uint8_t>(28, 0x5A);
    auto* info = make(kHvClassCHvCapGetMovieLookPrfInfo);
    // One byte longer than the block: the last byte keeps its 0 unless a transfer runs past 28.
    std::array<uint8_t, 29> buffer{};
    // Sizes on both sides of 28 are tried, because a rule with only a minimum or only a maximum
    // would let one of them through.
    for (uint32_t size : {27u, 29u}) {
        HvLookPrfInfoRecord record{201, size, buffer.data()};
        EXPECT_EQ(run(info, hv::kCmdGet, &record), hv::kOpFailed) << size;
        EXPECT_EQ(errorKind(info), hv::kErrRange);
    }
    HvLookPrfInfoRecord noBuffer{201, 28, nullptr};
    EXPECT_EQ(run(info, hv::kCmdGet, &noBuffer), hv::kOpFailed);
    EXPECT_FALSE(world.facade.called("GetMovieLookPrfInfo"));

    HvLookPrfInfoRecord record{201, 28, buffer.data()};
    ASSERT_EQ(run(info, hv::kCmdGet, &record), hv::kOpDone);
    EXPECT_EQ(record.ulItemID, 201u);
    EXPECT_EQ(record.ulDataSize, 28u);
    EXPECT_EQ(buffer[27], 0x5A);
    EXPECT_EQ(buffer[28], 0) << "nothing past the block";
    // The movie flag is in dwParam2 for this call, whereas the data transfers carry it in
    // dwParam3.
    EXPECT_EQ(world.facade.lastCommands["GetMovieLookPrfInfo"].dwParam2, 1u);
    EXPECT_EQ(run(info, hv::kCmdSet, &record), hv::kOpFailed);
    EXPECT_EQ(errorKind(info), hv::kErrNotSupported);
}

TEST_F(LookProfile, DeletionTakesCustomProfilesOnly)
{
    auto* deletion = make(kHvClassCHvCapDeleteMovieCustomLookProfile);
    auto set = [&](uint32_t number) {
        // The number travels in the pointer argument itself; widening it to uintptr_t first makes
        // the cast one between equal sizes.
        return deletion->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{number}),
                                   nullptr);
    };
    // The nearest refused numbers on either side: 209 is accepted below, and 201 by the still
    // deletion.
    for (uint32_t number : {200u, 210u}) {
        EXPECT_EQ(set(number), hv::kOpFailed) << number;
        EXPECT_EQ(errorKind(deletion), hv::kErrRange);
    }
    EXPECT_FALSE(world.facade.called("DeleteMovieCustomLookProfile"));
    EXPECT_EQ(set(209), hv::kOpDone);
    EXPECT_EQ(set(209), hv::kOpDone);
    // The second set of 209 reaches the camera as well: a number equal to the last one is not
    // skipped, as each set is a request of its own.
    EXPECT_EQ(std::count(world.facade.calls.begin(), world.facade.calls.end(), "DeleteMovieCustomLookProfile"), 2);
    EXPECT_EQ(world.facade.lastCommands["DeleteMovieCustomLookProfile"].dwParam1, 209u);

    uint32_t value = 0;
    EXPECT_EQ(deletion->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(deletion), hv::kErrNotSupported);
    EXPECT_EQ(deletion->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
    // The default is a fixed answer of its own and not the 209 set just before.
    EXPECT_EQ(value, 1u);
    // The entry's operations are shown as they stand, the get among them.
    // The world keeps one capability per id: the movie deletion made above is the one asked.
    auto* stills = make(kHvClassCHvCapDeleteCustomLookProfile);
    for (auto* shown : {deletion, stills}) {
        tagHvTROVCapInfo info{};
        ASSERT_TRUE(shown->GetInfo(&info));
        EXPECT_EQ(info.ulOperations, 0x16u);
    }
}

// A data type the deletion does not take is refused without a line of its own.
TEST_F(LookProfile, DeletionRefusesOtherDataTypesSilently)
{
    auto* deletion = make(kHvClassCHvCapDeleteMovieCustomLookProfile);
    // 205 lies between the 201 and 209 that other tests delete, so only the data type can be the
    // reason for the refusal.
    uint32_t value = 205;
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    for (uint32_t command : {hv::kCmdSet, hv::kCmdGetDefault}) {
        EXPECT_EQ(deletion->Operation(command, hv::kDataInt32Ptr, &value, nullptr), hv::kOpFailed) << command;
        EXPECT_EQ(errorKind(deletion), hv::kErrDataType) << command;
    }
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::lines().empty()) << logcapture::lines().front();
    EXPECT_FALSE(world.facade.called("DeleteMovieCustomLookProfile"));
}

// The still twins take the still camera calls, without the movie flag.
TEST_F(LookProfile, StillTwinsUseTheStillCalls)
{
    world.facade.dataReplies["GetLookPrfInfo"] = std::vector<uint8_t>(28, 0x33);
    auto* info = make(kHvClassCHvCapGetLookPrfInfo);
    std::array<uint8_t, 28> buffer{};
    // Item 7 is accepted here, so the lower limit on deletion numbers does not apply to
    // information reads.
    HvLookPrfInfoRecord record{7, 28, buffer.data()};
    ASSERT_EQ(run(info, hv::kCmdGet, &record), hv::kOpDone);
    EXPECT_EQ(buffer[0], 0x33);
    EXPECT_EQ(world.facade.lastCommands["GetLookPrfInfo"].dwParam1, 7u);
    EXPECT_EQ(world.facade.lastCommands["GetLookPrfInfo"].dwParam2, 0u);
    EXPECT_FALSE(world.facade.called("GetMovieLookPrfInfo"));

    auto* deletion = make(kHvClassCHvCapDeleteCustomLookProfile);
    EXPECT_EQ(deletion->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{201}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["DeleteCustomLookProfile"].dwParam1, 201u);
    EXPECT_EQ(world.facade.lastCommands["DeleteCustomLookProfile"].dwParam2, 0u);
    EXPECT_FALSE(world.facade.called("DeleteMovieCustomLookProfile"));
}

TEST_F(LookProfile, DeletionNeedsItsModelEntry)
{
    // Replaces the entries from SetUp with none. Creation and initialisation are called separately
    // because the latter is expected to fail.
    vendortest::useModelEntries({});
    auto* deletion = world.create(kHvClassCHvCapDeleteMovieCustomLookProfile.classId);
    EXPECT_FALSE(world.initialize(deletion));
}

} // namespace
