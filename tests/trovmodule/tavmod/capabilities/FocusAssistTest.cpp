// Focus assists: where each list comes from, the codes selected for values
// the list lacks, refreshes and their events, and gets that never reach the
// camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

size_t readsOf(const vendortest::FakeFacade& facade, const std::string& op)
{
    return static_cast<size_t>(std::count(facade.calls.begin(), facade.calls.end(), op));
}

class FocusAssist : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvClassCHvCapAFSubjectDetection.capabilityId, 0x1E},
            {kHvClassCHvCapMovieAFSubjectDetection.capabilityId, 0x1E}, {kHvClassCHvCapFocusPointLock.capabilityId, 0x1E},
            {kHvClassCHvCapMovieFocusPointLock.capabilityId, 0x1E}});
    }
};

TEST_F(FocusAssist, SubjectDetectionListIsFixedAtInitialize)
{
    auto& camera = world.facade.properties["DeviceAFSubjectDetection"];
    camera.value = 5;
    camera.defaultValue = 5;
    camera.enumValues = {7, 8};
    auto* still = make(kHvClassCHvCapAFSubjectDetection);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(vendortest::listOf(still), (std::vector<uint32_t> {0, 1, 2, 3, 4, 6})) << "not the camera's list";
    EXPECT_EQ(vendortest::enumOf(still)->GetValue(), 1u) << "5 is no subject: 1 is selected";
    EXPECT_EQ(vendortest::enumOf(still)->currentIndex(), 1u);
    EXPECT_EQ(vendortest::enumOf(still)->defaultIndex(), 1u);

    // A configured list without 1 keeps every index inside the list.
    vendortest::useConfiguredList(kHvClassCHvCapMovieAFSubjectDetection.capabilityId, {2, 3}, 3);
    world.facade.properties["DeviceMovieAFSubjectDetection"].value = 9;
    auto* movie = make(kHvClassCHvCapMovieAFSubjectDetection);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(vendortest::listOf(movie), (std::vector<uint32_t> {2, 3}));
    EXPECT_LT(vendortest::enumOf(movie)->currentIndex(), 2u);

    // Gets report what Initialize read: no camera request.
    const size_t reads = readsOf(world.facade, "GetAFSubjectDetection");
    camera.value = 2;
    tagHvTROVEnum record {};
    ASSERT_EQ(still->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulIndex, 1u);
    EXPECT_EQ(readsOf(world.facade, "GetAFSubjectDetection"), reads);

    // A set writes the code of the index; a refused write keeps the old one.
    ASSERT_EQ(still->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(5), nullptr), hv::kOpDone);
    EXPECT_EQ(camera.value, 6);
    world.facade.failures["SetAFSubjectDetection"] = hv::kErrDeviceGone;
    EXPECT_EQ(still->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(0), nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::enumOf(still)->GetValue(), 6u);
}

// Subject detection traces the value it keeps and the value it writes, and
// names a refused write; the focus-point lock traces the camera's value.
TEST_F(FocusAssist, SubjectDetectionAndFocusLockTraceTheirValues)
{
    world.facade.properties["DeviceAFSubjectDetection"].value = 5;
    world.facade.properties["DeviceFocusPointLock"] = {4, 0, 0, 0, {3, 0, 4}, true};
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* still = make(kHvClassCHvCapAFSubjectDetection);
    ASSERT_NE(still, nullptr);
    ASSERT_NE(make(kHvClassCHvCapFocusPointLock), nullptr);
    world.facade.failures["SetAFSubjectDetection"] = hv::kErrDeviceGone;
    EXPECT_EQ(still->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(5), nullptr), hv::kOpFailed);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " GetAFSubjectDetection m_ulValue = 1")) << "the kept value after 5 fell back";
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " write AFSubjectDetection m_ulValue = 6"));
    const auto& lines = logcapture::lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        const std::string tail = " Error in SetAFSubjectDetection";
        return line.size() > tail.size() + 1 && line.compare(line.size() - tail.size(), tail.size(), tail) == 0
            && line[line.size() - tail.size() - 1] != ' ';
    })) << "one blank before the text";
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " SetupEnumData ") && logcapture::loggedAt("1 2 ", " m_ulValue = 4"));
}

TEST_F(FocusAssist, DetectionPeakingFollowsTheCameraAtRefreshOnly)
{
    auto& camera = world.facade.properties["DeviceDetectionPeaking"];
    camera.enumValues = {0, 1, 2};
    camera.value = 1;
    camera.defaultValue = 2;
    auto* c = make(kHvClassCHvCapDetectionPeaking);
    ASSERT_NE(c, nullptr);
    const uint32_t id = kHvTROVCapability_DetectionPeaking;

    // Refreshes: a new code is 6, a new list 4, a withdrawn set 4.
    world.sink.events.clear();
    camera.value = 0;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(77));
    camera.enumValues = {0, 2};
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    camera.settable = false;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, id}, {4, id}, {4, id}}));

    // Not settable: refused before the camera; a value the list lacks
    // selects the default.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrNotSupported);
    EXPECT_FALSE(world.facade.called("SetDetectionPeaking"));
    camera.value = 9;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 2u);

    // A failed refresh fails and leaves an empty list, never an index past it.
    world.facade.failures["GetDetectionPeaking"] = hv::kErrDeviceGone;
    EXPECT_FALSE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), 0u);
    EXPECT_TRUE(vendortest::listOf(c).empty());
}

TEST_F(FocusAssist, FocusPointLockTakesZeroForWhatItCannotRead)
{
    auto& camera = world.facade.properties["DeviceFocusPointLock"];
    camera.enumValues = {3, 0, 4};
    camera.value = 4;
    auto* c = make(kHvClassCHvCapFocusPointLock);
    ASSERT_NE(c, nullptr);
    const uint32_t id = kHvClassCHvCapFocusPointLock.capabilityId;
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 4u);

    // A code outside the camera's list selects 0: watchers and client hear it.
    vendortest::CountingObserver watcher(c);
    world.sink.events.clear();
    camera.value = 8;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 0u);
    EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), 1u);
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, id}}));

    // A camera that cannot be read offers 0 alone.
    world.facade.failures["GetFocusPointLock"] = hv::kErrDeviceGone;
    EXPECT_TRUE(vendortest::enumOf(c)->SetValue(0));
    EXPECT_EQ(vendortest::listOf(c), (std::vector<uint32_t> {0}));
    EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), 0u);
}

TEST_F(FocusAssist, FocusPointLockRuleReadsTheCameraAgain)
{
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    TrovCapabilityEntry entry = vendortest::modelEntry(kHvClassCHvCapMovieFocusPointLock.capabilityId);
    entry.defaultOperation = 0x1E;
    // While a movie records: read-only, and the list is read again.
    entry.observerRules.push_back(
        {kHvTROVCapability_MovRecInCardStatus, true, true, true, {{1, false}}, {{1, true}}});
    vendortest::useModelEntries({entry});
    auto& camera = world.facade.properties["DeviceMovieFocusPointLock"];
    camera.enumValues = {0, 1};
    auto* c = make(kHvClassCHvCapMovieFocusPointLock);
    ASSERT_NE(c, nullptr);
    const uint32_t id = kHvClassCHvCapMovieFocusPointLock.capabilityId;

    camera.value = 1;
    world.sibling(kHvTROVCapability_MovRecInCardStatus).value = 1;
    void* p = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_IDObserver, &p), hv::kHvOk);
    auto* observer = static_cast<IHvIDObserver*>(p);
    world.sink.events.clear();
    EXPECT_TRUE(observer->UpdateObserver(kHvTROVCapability_MovRecInCardStatus, 1));
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 1u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, id}, {6, id}}));
    observer->Release();
}

} // namespace

namespace {

// The detection peaking's get is its own: a wrong data type is refused in
// its unit, without the value base's line.
TEST_F(FocusAssist, DetectionPeakingGetRefusalsAreItsOwn)
{
    world.facade.properties["DeviceDetectionPeaking"].enumValues = {0, 1, 2};
    auto* c = make(kHvClassCHvCapDetectionPeaking);
    ASSERT_NE(c, nullptr);
    vendortest::expectOwnGetRefusal(c, hv::kDataUInt32Ptr, 0x14);
}

} // namespace
