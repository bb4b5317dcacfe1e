// The camera clock: month numbering both ways, refused records, the
// recording rule and a failed read that leaves the record as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

class ClockDateTime : public vendortest::WorldTest {
protected:
    // Registers the recording status before the object is made, because Initialize fails without
    // it. A recording value of 1 gives a clock that starts out read-only.
    IHvCapability* clock(uint32_t recording = 0)
    {
        world.sibling(kHvTROVCapability_MovRecInCardStatus, recording);
        return make(kHvClassCHvCapClockDateTime);
    }
    static int32_t get(IHvCapability* c, tagHvTROVDateTime* record)
    {
        return c->Operation(hv::kCmdGet, hv::kDataDateTime, record, nullptr);
    }
    // The record is taken by value, so callers can pass a braced list and the command still gets
    // an address.
    static int32_t set(IHvCapability* c, tagHvTROVDateTime record)
    {
        return c->Operation(hv::kCmdSet, hv::kDataDateTime, &record, nullptr);
    }
};

TEST_F(ClockDateTime, ReadsAndWritesTheCameraClockWithMonthsShifted)
{
    auto* c = clock();
    ASSERT_NE(c, nullptr);
    // Has to precede the first get, which does call the camera.
    EXPECT_TRUE(world.facade.calls.empty()) << "no first read";
    tagHvTROVDateTime read{};
    // Filled with a pattern so that the comparison below fails if the get leaves these bytes
    // alone.
    std::memset(read.reserved, 0xAB, sizeof read.reserved);
    ASSERT_EQ(get(c, &read), hv::kOpDone);
    // The record counts months from 0 and the camera from 1: a 2 here is March, and the 11 written
    // further down arrives at the camera as 12.
    const tagHvTROVDateTime expected{2024, 2, 5, 12, 34, 56, {}};
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << "further fields cleared";

    // A camera without a month gives January, never a month past the calendar.
    world.facade.clock.month = 0;
    ASSERT_EQ(get(c, &read), hv::kOpDone);
    // Subtracting one from the camera's 0 would leave the range, so the result is held at 0.
    EXPECT_EQ(read.wMonth, 0);

    ASSERT_EQ(set(c, {2025, 11, 31, 23, 59, 59, {}}), hv::kOpDone);
    const HvDeviceDateTime december{2025, 12, 31, 23, 59, 59};
    EXPECT_EQ(std::memcmp(&world.facade.clock, &december, sizeof december), 0);
}

TEST_F(ClockDateTime, RefusesRecordsOutsideTheCalendarWithoutWriting)
{
    auto* c = clock();
    ASSERT_NE(c, nullptr);
    // Each bad record differs from this one in a single field, so a refusal can be pinned on that
    // field. This record is set at the end to show that the other fields are acceptable.
    const tagHvTROVDateTime good{2025, 5, 15, 10, 20, 30, {}};
    struct Case {
        const char* what;
        tagHvTROVDateTime record;
    };
    // The upper cases are the first values past each range. For the month that is 12, because 11
    // is already December.
    for (const Case& bad : {Case{"month 12", {2025, 12, 15, 10, 20, 30, {}}}, Case{"day 0", {2025, 5, 0, 10, 20, 30, {}}},
                            Case{"day 32", {2025, 5, 32, 10, 20, 30, {}}}, Case{"hour 24", {2025, 5, 15, 24, 20, 30, {}}},
                            Case{"minute 60", {2025, 5, 15, 10, 60, 30, {}}},
                            Case{"second 60", {2025, 5, 15, 10, 20, 60, {}}}}) {
        // Cleared for each case, so a write let through for one record is not blamed on the next.
        world.facade.calls.clear();
        EXPECT_EQ(set(c, bad.record), hv::kOpFailed) << bad.what;
        EXPECT_EQ(vendortest::errorKind(c), hv::kErrRange) << bad.what;
        EXPECT_FALSE(world.facade.called("SetDateTime")) << bad.what;
    }
    EXPECT_EQ(set(c, good), hv::kOpDone);
}

TEST_F(ClockDateTime, FailedReadKeepsTheRecordBusyCountsAsDone)
{
    auto* c = clock();
    ASSERT_NE(c, nullptr);
    // A busy camera is not an error for the get: it succeeds and hands out the record the object
    // holds.
    world.facade.failures["GetDateTime"] = hv::kErrBusy;
    tagHvTROVDateTime read{};
    ASSERT_EQ(get(c, &read), hv::kOpDone);
    // Nothing has been read yet, so the record held is still the initial one, the first of January
    // 2018 with month 0.
    const tagHvTROVDateTime initial{2018, 0, 1, 0, 0, 0, {}};
    EXPECT_EQ(std::memcmp(&read, &initial, sizeof read), 0);
    world.facade.failures["GetDateTime"] = hv::kErrDeviceLost;
    EXPECT_EQ(get(c, &read), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrDeviceLost);

    // A failed write keeps the previous record.
    world.facade.failures.clear();
    // A good read first, so that the object now holds the camera's 2024 record.
    ASSERT_EQ(get(c, &read), hv::kOpDone);
    world.facade.failures["SetDateTime"] = hv::kErrDeviceLost;
    EXPECT_EQ(set(c, {2030, 0, 1, 0, 0, 0, {}}), hv::kOpFailed);
    // Making the camera busy is the way to see the object's own record. It must show 2024, not the
    // 2030 of the failed write.
    world.facade.failures["GetDateTime"] = hv::kErrBusy;
    tagHvTROVDateTime kept{};
    ASSERT_EQ(get(c, &kept), hv::kOpDone);
    EXPECT_EQ(kept.wYear, 2024);
}

TEST_F(ClockDateTime, NotSettableWhileAMovieRecordsToTheCard)
{
    auto* c = clock(1);
    ASSERT_NE(c, nullptr);
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(c->GetInfo(&info));
    // Just the get is left. A set is then refused as unsupported before its record matters, since
    // the one given here is valid.
    EXPECT_EQ(info.ulOperations, hv::kOpGet);
    EXPECT_EQ(set(c, {2025, 0, 1, 0, 0, 0, {}}), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrNotSupported);
    EXPECT_TRUE(world.sink.events.empty()) << "Initialize posts nothing";

    // The first change ends the recording and gives the set back with one event. The second
    // repeats the same state and must post nothing, hence the single entry in the list.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_ClockDateTime}}));
    EXPECT_EQ(set(c, {2025, 0, 1, 0, 0, 0, {}}), hv::kOpDone);
}

TEST_F(ClockDateTime, TheSameOnEveryModelAndWithoutTheRecordingStatusNone)
{
    world.modelBit = 64;
    ASSERT_NE(clock(), nullptr) << "no configuration needed";
    // A fresh world without the recording status, which clock() would have registered.
    vendortest::FakeSource bare;
    auto* c = bare.create(kHvClassCHvCapClockDateTime.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(bare.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrUnexpected);
    bare.releaseAll();
}

// A missing object control is kind 7 here, not the usual 5.
TEST_F(ClockDateTime, MissingObjectControlIsKindSeven)
{
    // Switched on before the object is created, so Initialize is sure to meet a world without the
    // control.
    world.withoutObjectControl = true;
    auto* c = world.create(kHvClassCHvCapClockDateTime.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrOutOfMemory);
}

} // namespace
