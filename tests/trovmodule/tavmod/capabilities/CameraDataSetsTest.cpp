// Tracking AF point, manual lens data and time-code origin: what each record
// sends to the camera or receives, the two-step lens-data read with its
// cache, and when the time-code origin may be set.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CameraDataSets.h"
#include "HvClassRows.h"
#include "HvFactoryTestSeam.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;
using vendortest::Event;

// The record starts zeroed, so if GetInfo fails without filling it the result is 0, no operations
// at all. The call's own result is not looked at.
uint32_t operations(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    c->GetInfo(&info);
    return info.ulOperations;
}

class CameraDataSets : public vendortest::WorldTest { };

TEST_F(CameraDataSets, TrackingSendsThePointAsGivenAndRefusesOtherStatuses)
{
    // The entry has to be in place before the capability is made, because its operations come from
    // there. 0x16 is the bits 0x10, 0x04 and 0x02; the last part of the test uses 0x02 alone,
    // which lacks the set bit.
    vendortest::useModelEntries({{kHvTROVCapability_TrackingAFArea, 0x16}});
    auto* c = make(kHvClassCHvCapTrackingAFArea);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(operations(c), 0x16u) << "as the entry gives them";
    auto& calls = world.facade.calls;

    // Status 1 starts tracking. A negative coordinate and one with the top bit set show that the
    // bits pass unchanged: -5 must arrive as 0xFFFFFFFB, neither clamped nor refused.
    HvTrackingPoint start {1, -5, static_cast<int32_t>(0x80000001u)};
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &start, nullptr), hv::kOpDone);
    const DevCommand& sent = world.facade.lastCommands["StartTracking"];
    EXPECT_EQ(sent.dwParam1, static_cast<uint32_t>(-5));
    EXPECT_EQ(sent.dwParam2, 0x80000001u);

    // Status 0 goes out as a different command, EndTracking, through the same set operation.
    HvTrackingPoint end {0, 7, 7};
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &end, nullptr), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("EndTracking"));

    // Counted after the valid start and end, so any further call must come from the refused
    // statuses, one above the valid pair and one below it.
    const size_t before = calls.size();
    for (int32_t status : {2, -1}) {
        HvTrackingPoint other {status, 0, 0};
        EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &other, nullptr), hv::kOpFailed) << status;
        EXPECT_EQ(errorKind(c), hv::kErrRange) << status;
    }
    EXPECT_EQ(calls.size(), before) << "an unknown status asks nothing of the camera";

    // Only set, only its record; a camera refusal is the facade's error.
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &start, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
    tagHvTROVPoint point {1, 2};
    // The command is right and only the record type is wrong, so the error differs from that of
    // the refused get.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataPoint, &point, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrDataType);
    world.facade.failures["StartTracking"] = hv::kErrDeviceGone;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &start, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrDeviceGone);

    // Without the set bit nothing is looked at.
    world.releaseAll();
    // The old capability is released and its entry dropped before the new one is registered. Until
    // the next make, c points to a released object and must not be used.
    vendortest::clearModelEntries();
    vendortest::useModelEntries({{kHvTROVCapability_TrackingAFArea, 0x02}});
    c = make(kHvClassCHvCapTrackingAFArea);
    ASSERT_NE(c, nullptr);
    // The same wrong record gave kErrDataType under 0x16. Here the answer is kErrNotSupported, so
    // the set bit is checked before the data type.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataPoint, &point, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
}

TEST_F(CameraDataSets, LensDataIsReadInTwoStepsFromItsCache)
{
    auto* c = make(kHvClassCHvCapGetManualSettingLensData);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(operations(c), 0x02u);
    // Twelve bytes, 0xA0 to 0xAB, all different and none equal to the filler 0xEE, so a shifted or
    // overlong copy would show.
    std::vector<uint8_t> camera(12);
    for (size_t k = 0; k < camera.size(); ++k) {
        camera[k] = static_cast<uint8_t>(0xA0 + k);
    }
    world.facade.dataReplies["GetManualSettingLensData"] = camera;

    // Before any size query: lens 0 with a buffer gets nothing, size 0.
    std::vector<uint8_t> buffer(40, 0xEE);
    // This is not refused: the capability behaves as if it held zero bytes for lens 0, so ulSize
    // drops from 40 to 0 and the buffer keeps its filler.
    HvLensDataRequest request {0, 40, buffer.data()};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &request, nullptr), hv::kOpDone);
    EXPECT_EQ(request.ulSize, 0u);
    EXPECT_EQ(buffer[0], 0xEE);

    // Size 0 with no buffer is the size query. It is the step that goes to the camera, with the
    // lens number as dwParam1, and it leaves the block in the cache for the read that follows.
    request = {5, 0, nullptr};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &request, nullptr), hv::kOpDone);
    EXPECT_EQ(request.ulSize, 12u);
    EXPECT_EQ(world.facade.lastCommands["GetManualSettingLensData"].dwParam1, 5u);

    world.facade.calls.clear();
    // On the way in ulSize is the room, 40; on the way out it is the block's length, 12. Byte 12
    // still holding 0xEE shows that nothing was written past the block.
    request = {5, 40, buffer.data()};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &request, nullptr), hv::kOpDone);
    EXPECT_EQ(request.ulSize, 12u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 12), camera);
    EXPECT_EQ(buffer[12], 0xEE);
    EXPECT_TRUE(world.facade.calls.empty()) << "the block comes from the cache";

    // Another lens, a short buffer or none at all: out of range.
    for (HvLensDataRequest wrong : {HvLensDataRequest {7, 40, buffer.data()}, HvLensDataRequest {5, 11, buffer.data()},
             HvLensDataRequest {5, 12, nullptr}}) {
        // The cache holds 12 bytes for lens 5. The first request names lens 7, the second has room
        // for 11, and the third has the right size but no buffer.
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &wrong, nullptr), hv::kOpFailed);
        EXPECT_EQ(errorKind(c), hv::kErrRange);
    }
    // Lens numbers outside -1 and 0 to 19 never reach the camera.
    for (int32_t lens : {20, -2}) {
        // These have the form of a size query, which would otherwise go to the camera, so it is
        // the lens number alone that stops them.
        request = {lens, 0, nullptr};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &request, nullptr), hv::kOpFailed) << lens;
        EXPECT_EQ(errorKind(c), hv::kErrRange);
    }
    // The calls were last cleared before the read of lens 5, so this covers that read and all the
    // refusals since.
    EXPECT_TRUE(world.facade.calls.empty());

    // The whole block: 88 bytes, the camera's short answer padded with zeros.
    request = {-1, 0, nullptr};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &request, nullptr), hv::kOpDone);
    EXPECT_EQ(request.ulSize, 88u);
    // The filler matters for the last byte: it reads 0 only if the padding was really copied out.
    // With 12 bytes from the camera, 76 of the 88 are padding.
    std::vector<uint8_t> whole(88, 0xEE);
    request = {-1, 88, whole.data()};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &request, nullptr), hv::kOpDone);
    EXPECT_EQ(whole[11], camera[11]);
    EXPECT_EQ(whole[87], 0);

    // A camera that answers busy still gives the request back as done.
    world.facade.failures["GetManualSettingLensData"] = hv::kErrBusy;
    // The result alone does not show that the camera was busy; the caller sees it only in a ulSize
    // of 0.
    request = {3, 0, nullptr};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &request, nullptr), hv::kOpDone);
    EXPECT_EQ(request.ulSize, 0u);

    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &request, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataText, &request, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrDataType);
}

TEST_F(CameraDataSets, LensDataHeldNoLongerAfterUninitialize)
{
    auto* c = make(kHvClassCHvCapGetManualSettingLensData);
    ASSERT_NE(c, nullptr);
    // The size query makes lens 2 the one held, so the refusal at the end can only come from
    // Uninitialize in between.
    HvLensDataRequest request {2, 0, nullptr};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &request, nullptr), hv::kOpDone);
    void* init = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_Initialize, &init), hv::kHvOk);
    static_cast<IHvInitialize*>(init)->Uninitialize();
    // Gives back the reference that QueryInterface added; the capability itself stays alive and is
    // used again below.
    static_cast<IHvInitialize*>(init)->Release();
    std::vector<uint8_t> buffer(12);
    // Refused with the same kind as a lens that was never asked for, such as lens 7 in the test
    // above.
    request = {2, 12, buffer.data()};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &request, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrRange);
}

// Starts each test with siblings and a camera flag that permit the set, and with a camera in mode
// 2. The camera's answer can be changed at any time, but the capability sees it only when it reads
// again.
class TimeCodeOrigin : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus}) {
            world.sibling(id, 0);
        }
        world.sibling(kHvTROVCapability_RecordTimeCodes, 1);
        // The two nines after mode 2 are there to be ignored: the first get must not show them as
        // a time code.
        cameraSays({2, 9, 9}, true);
    }
    // Replaces the camera's whole answer. The record is cleared first, so a shorter list is
    // followed by zeros and not by elements of the previous one. The list must fit alValue, as the
    // copy has no bound of its own; the longest one used here has five elements.
    void cameraSays(std::vector<int32_t> elements, bool settable)
    {
        HvTimeCodeOrigin& camera = world.facade.timeCodeOrigin;
        camera = {};
        camera.lCount = static_cast<int32_t>(elements.size());
        std::copy(elements.begin(), elements.end(), camera.alValue);
        camera.ucGetSet = settable ? 1 : 0;
    }
    // Lends the interface without keeping a reference: what QueryInterface added is released at
    // once. The pointer is good only while the source holds the capability, and the caller must
    // not release it.
    IHvTransGenericEx* face(IHvCapability* c)
    {
        void* p = nullptr;
        c->QueryInterface(hv::kIID_TransGenericEx, &p);
        static_cast<IHvTransGenericEx*>(p)->Release(); // the source holds it
        return static_cast<IHvTransGenericEx*>(p);
    }
    // Takes just the lCount elements that were sent, so comparing with it checks the record's
    // length as well as its values.
    std::vector<int32_t> sent() const
    {
        const HvTimeCodeOrigin& record = world.facade.sentTimeCodeOrigin;
        return {record.alValue, record.alValue + record.lCount};
    }
};

TEST_F(TimeCodeOrigin, OnlyModeOneCarriesATimeCode)
{
    auto* c = make(kHvClassCHvCapTimeCodeOrigin);
    ASSERT_NE(c, nullptr);
    // Filled with nines so that each field must be overwritten by the get to pass.
    HvTimeCodeOriginValue value {9, 9, 9, 9, 9};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &value, nullptr), hv::kOpDone);
    EXPECT_EQ(value.ucOriginMode, 2);
    EXPECT_EQ(value.ucHours + value.ucMinutes + value.ucSeconds + value.ulFrames, 0u);

    HvTimeCodeOriginValue origin {1, 10, 20, 30, 15};
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &origin, nullptr), hv::kOpDone);
    EXPECT_EQ(sent(), (std::vector<int32_t> {1, 10, 20, 30, 15}));
    // The same time as before but mode 0, so only the mode is sent: one element in place of five.
    HvTimeCodeOriginValue other {0, 10, 20, 30, 15};
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &other, nullptr), hv::kOpDone);
    EXPECT_EQ(sent(), (std::vector<int32_t> {0}));

    // A camera that sends mode 1 with fewer elements gives zeros for the rest.
    cameraSays({1, 4}, true);
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataGeneric, &value, nullptr), hv::kOpDone);
    EXPECT_EQ(value.ucHours, 4);
    EXPECT_EQ(value.ucMinutes + value.ucSeconds + value.ulFrames, 0u);

    // The camera now reports mode 1, yet the default is still mode 2, so it does not follow the
    // current value.
    HvTimeCodeOriginValue fallback {};
    ASSERT_EQ(c->Operation(hv::kCmdGetDefault, hv::kDataGeneric, &fallback, nullptr), hv::kOpDone);
    EXPECT_EQ(fallback.ucOriginMode, 2);

    // With no record GetValue only reports the size needed, 8 bytes. A size of 7, one short, is
    // then refused.
    uint32_t size = 0;
    EXPECT_TRUE(face(c)->GetValue(nullptr, &size));
    EXPECT_EQ(size, 8u);
    size = 7;
    EXPECT_FALSE(face(c)->GetValue(&value, &size));
    EXPECT_EQ(errorKind(c), hv::kErrBufferSize);

    // A refusal keeps the value; busy counts as done.
    world.facade.failures["SetTimeCodeOrigin"] = hv::kErrBusy;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &origin, nullptr), hv::kOpDone);
    world.facade.failures["SetTimeCodeOrigin"] = hv::kErrDeviceGone;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &origin, nullptr), hv::kOpFailed);
    // The size still holds the 7 of the refused call and has to be set again.
    size = 8;
    ASSERT_TRUE(face(c)->GetValue(&value, &size));
    EXPECT_EQ(value.ucOriginMode, 1);
    // Hours are the 4 the camera gave, not the 10 of the two sets just tried.
    EXPECT_EQ(value.ucHours, 4);
}

TEST_F(TimeCodeOrigin, SetOnlyWhileTheCameraAndTheSiblingsAllow)
{
    auto* c = make(kHvClassCHvCapTimeCodeOrigin);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(operations(c), 0x16u);
    HvTimeCodeOriginValue origin {1, 1, 2, 3, 4};

    world.sink.events.clear();
    world.siblings[kHvTROVCapability_RecordTimeCodes]->change(0);
    // Losing the set is announced with 267 under this capability's id; the refresh test below gets
    // event 4 when the value changes.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, 0x8510}}));
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataGeneric, &origin, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
    // Put back so that the loop sees each of the other two siblings forbid the set on its own.
    // Those forbid it at 1, this one at 0.
    world.siblings[kHvTROVCapability_RecordTimeCodes]->change(1);

    for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus}) {
        world.siblings[id]->change(1);
        EXPECT_EQ(operations(c) & hv::kOpSet, 0u) << id;
        world.siblings[id]->change(0);
        EXPECT_NE(operations(c) & hv::kOpSet, 0u) << id;
    }

    // The camera's flag counts from the next refresh.
    cameraSays({2}, false);
    world.sink.events.clear();
    // The flag is read here, not when the camera's answer changes. The mode stays 2, so the one
    // event is for the operations and none is raised for the value.
    EXPECT_TRUE(face(c)->RefreshValue());
    EXPECT_EQ(operations(c) & hv::kOpSet, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, 0x8510}}));
}

TEST_F(TimeCodeOrigin, RefreshComparesTheTimeCodeOnlyInModeOne)
{
    cameraSays({1, 0, 0, 0, 10}, true);
    auto* c = make(kHvClassCHvCapTimeCodeOrigin);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    // Returns the events by value, so the clear in the next call does not touch a result already
    // handed out.
    auto refreshed = [&] {
        world.sink.events.clear();
        EXPECT_TRUE(face(c)->RefreshValue());
        return world.sink.events;
    };
    // Only the last element moves, from 10 to 11, and in mode 1 that counts as a change.
    cameraSays({1, 0, 0, 0, 11}, true);
    EXPECT_EQ(refreshed(), (std::vector<Event> {{4, 0x8510}}));
    EXPECT_EQ(watcher.calls, 1);
    cameraSays({0, 5}, true);
    EXPECT_EQ(refreshed(), (std::vector<Event> {{4, 0x8510}}));
    // The mode stays 0 and only the elements behind it differ, 5 against 6 and 7, so neither the
    // sink nor the observer hears of it.
    cameraSays({0, 6, 7}, true);
    EXPECT_TRUE(refreshed().empty());
    EXPECT_EQ(watcher.calls, 2);
}

} // namespace

namespace {

// The refusals of the three records carry the codes their classes fix.
TEST_F(TimeCodeOrigin, RefusalsOfTheThreeRecordsCarryTheirClassCodes)
{
    vendortest::useModelEntries({{kHvTROVCapability_TrackingAFArea, 0x16}});
    auto* tracking = make(kHvClassCHvCapTrackingAFArea);
    auto* lens = make(kHvClassCHvCapGetManualSettingLensData);
    auto* origin = make(kHvClassCHvCapTimeCodeOrigin);
    ASSERT_TRUE(tracking != nullptr && lens != nullptr && origin != nullptr);
    HvTrackingPoint point {1, 0, 0};
    // Lens 25 is outside 0 to 19, while lens 3 is valid but was never queried. Both end in
    // kErrRange and are told apart by their codes, 0x17223F and 0x17224A.
    HvLensDataRequest badLens {25, 0, nullptr};
    HvLensDataRequest otherLens {3, 12, nullptr};
    HvTimeCodeOriginValue value {};
    // The bad lens is also sent with a wrong command and a wrong type, and gets the errors for
    // those. So the lens record checks command and data type before the lens number.
    vendortest::expectRefused({
        {tracking, {hv::kCmdGet, hv::kDataGeneric, &point, hv::kErrNotSupported, 0x171F0F}},
        {tracking, {hv::kCmdSet, hv::kDataPoint, &point, hv::kErrDataType, 0x171F12}},
        {lens, {hv::kCmdSet, hv::kDataGeneric, &badLens, hv::kErrNotSupported, 0x172214}},
        {lens, {hv::kCmdGet, hv::kDataPoint, &badLens, hv::kErrDataType, 0x1721FD}},
        {lens, {hv::kCmdGet, hv::kDataGeneric, &badLens, hv::kErrRange, 0x17223F}},
        {lens, {hv::kCmdGet, hv::kDataGeneric, &otherLens, hv::kErrRange, 0x17224A}},
        {origin, {hv::kCmdGet, hv::kDataPoint, &value, hv::kErrDataType, 0x171BF9}},
        {origin, {hv::kCmdStart, hv::kDataGeneric, &value, hv::kErrNotSupported, 0x171C2D}},
    });

    // A set the siblings forbid, and a value asked for into too small a room.
    world.siblings[kHvTROVCapability_RecordTimeCodes]->change(0);
    // The kind is the same as for the start command above, but the code is 0x171C18 and not
    // 0x171C2D: a known command that is forbidden now against one that is not offered.
    EXPECT_EQ(origin->Operation(hv::kCmdSet, hv::kDataGeneric, &value, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorOf(origin), (std::pair<int32_t, uint32_t> {hv::kErrNotSupported, 0x171C18}));
    uint32_t size = sizeof value - 1;
    EXPECT_FALSE(face(origin)->GetValue(&value, &size));
    EXPECT_EQ(vendortest::errorOf(origin), (std::pair<int32_t, uint32_t> {hv::kErrBufferSize, 0x171C50}));

    // Without a resource manager none of the three tells what it is.
    hvSetFactoryOverrideForTesting([](int32_t classId, uint32_t, void** out, int32_t* result) {
        // Only this class is made to fail; for the others false declines, so they are not given
        // the null object and the error set below.
        if (classId != 0x8003) {
            return false;
        }
        *out = nullptr;
        *result = hv::kHvOutOfMemory;
        return true;
    });
    for (const auto& [capability, code] :
        {std::pair {tracking, 0x171EC1u}, std::pair {lens, 0x1721ECu}, std::pair {origin, 0x171BE8u}}) {
        tagHvTROVCapInfo info {};
        EXPECT_FALSE(capability->GetInfo(&info));
        EXPECT_EQ(vendortest::errorOf(capability), (std::pair<int32_t, uint32_t> {hv::kErrOutOfMemory, code}));
    }
    // The override is global. Left in place it would reach the capability made below and the tests
    // that run later.
    hvSetFactoryOverrideForTesting(nullptr);

    // Without the set bit a tracking set is refused at a place of its own.
    world.releaseAll();
    vendortest::useModelEntries({{kHvTROVCapability_TrackingAFArea, 0x02}});
    tracking = make(kHvClassCHvCapTrackingAFArea);
    ASSERT_NE(tracking, nullptr);
    EXPECT_EQ(tracking->Operation(hv::kCmdSet, hv::kDataGeneric, &point, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorOf(tracking), (std::pair<int32_t, uint32_t> {hv::kErrNotSupported, 0x171EDF}));
}

} // namespace
