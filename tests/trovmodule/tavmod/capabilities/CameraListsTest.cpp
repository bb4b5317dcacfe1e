// Enumerations over the camera's own list: the movie file type ordered by
// the configuration, the fallback list, refreshes that report only real
// changes, and an index that never equals the list's length.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "TrovModelConfig.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;
const auto entry = vendortest::modelEntry;
using vendortest::listOf;

constexpr uint32_t kFileType = kHvTROVCapability_MovieFileType;

// The callback is a plain function with no argument for test data, so the list has to live outside
// the fixture.
std::vector<int32_t> g_configured;
// Another capability or an empty list gets null, meaning no configuration. The result only points
// at the global list, so that list must not be changed while a result is in use.
RangeValueResult* configuredList(const char*, const char*, uint32_t capId)
{
    if (capId != kFileType || g_configured.empty()) {
        return nullptr;
    }
    auto* result = new RangeValueResult;
    result->kind = 6;
    result->values = &g_configured;
    return result;
}

// In these tests SetValue on this interface makes the capability read the camera again; the number
// passed is not taken as the value.
IHvTransInteger* face(IHvCapability* c)
{
    void* p = nullptr;
    c->QueryInterface(hv::kIID_TransInteger, &p);
    static_cast<IHvTransInteger*>(p)->Release(); // the source holds it
    return static_cast<IHvTransInteger*>(p);
}

class CameraLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        setRangeValueCallback(&configuredList);
        vendortest::useModelEntries({entry(kFileType), entry(kHvTROVCapability_LiveViewImageStatus)});
    }
    void TearDown() override
    {
        // Callback and list are both global and would otherwise carry over into later tests.
        setRangeValueCallback(nullptr);
        g_configured.clear();
    }
    // The camera's list and value are put in place before the capability is made, as initialize
    // reads them.
    IHvCapability* fileType(std::vector<int32_t> camera, int32_t current)
    {
        auto& p = world.facade.properties["DeviceMovieFileType"];
        p.enumValues = std::move(camera);
        p.value = current;
        auto* c = world.create(kHvClassCHvCapMovieFileType.classId);
        EXPECT_TRUE(world.initialize(c));
        return c;
    }

    FakeSource world;
};

TEST_F(CameraLists, ConfigurationOrdersTheCameraList)
{
    g_configured = {10, 20, 30};
    const struct {
        std::vector<int32_t> camera;
        std::vector<uint32_t> expected;
    } cases[] = {
        {{30, 40, 10}, {10, 30, 40}}, // configured order, then the camera's extras
        {{}, {10, 20, 30}}, // the camera offers none: the configuration's
    };
    for (const auto& c : cases) {
        // The cases share one world, so the capability of the previous case has to go before a new
        // one is made.
        world.releaseAll();
        EXPECT_EQ(listOf(fileType(c.camera, 30)), c.expected);
    }

    // The camera's count at a category of its own, each value taken in
    // the configuration's order.
    world.releaseAll();
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    fileType({30, 40, 10}, 30);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 3 ", "DC_PSHT_MOV_FILETYPE vDevCommand.lEnumCount = 3"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "MovieFileType val = 10"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "MovieFileType val = 30"));
    // 20 is configured but the camera does not offer it, so it is never taken.
    EXPECT_FALSE(logcapture::loggedAt("1 2 ", "MovieFileType val = 20"));
}

TEST_F(CameraLists, EmptyListFallsBackToZeroAndAnUnlistedZeroNamesNoEntry)
{
    auto* c = fileType({}, 5);
    // Starts at 9, which is no valid result, to show that the index is really written.
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t> {0}));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(face(c)->GetValue(), 0u);

    // Neither the camera's value nor the fallback is listed: the index of 0
    // is the list's length, and the value the fallback.
    world.facade.properties["DeviceMovieFileType"].enumValues = {7, 8};
    world.facade.properties["DeviceMovieFileType"].value = 9;
    // Reads the changed list. The value 9 is not in it and neither is 0, so the index becomes 2,
    // one past the last entry, and must not be used to look up a value.
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t> {7, 8}));
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(face(c)->GetValue(), 0u);
    // The set takes a position, not a value: 1 picks the second entry of 7 and 8, so the camera
    // receives 8.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceMovieFileType"].value, 8);
    EXPECT_EQ(face(c)->GetValue(), 8u) << "the camera's value, not the position";
}

TEST_F(CameraLists, RefreshReportsOnlyRealChanges)
{
    auto* c = fileType({0, 1}, 0);
    world.sink.events.clear();
    // Nothing changed on the camera, so 123 has no effect and no event is raised.
    EXPECT_TRUE(face(c)->SetValue(123));
    EXPECT_TRUE(world.sink.events.empty());
    world.facade.properties["DeviceMovieFileType"].value = 1;
    // A changed value gives event 6, while a changed list, further down, gives event 4 with the
    // value left at 1.
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kFileType}}));
    world.facade.properties["DeviceMovieFileType"].enumValues = {0, 1, 2};
    world.sink.events.clear();
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kFileType}}));
    world.facade.failures["GetMovieFileType"] = 9;
    EXPECT_FALSE(face(c)->SetValue(0));
}

TEST_F(CameraLists, LiveViewImageStatusSetStaysInTheModule)
{
    world.facade.properties["DeviceLiveViewImageStatus"].enumValues = {0, 1};
    world.facade.properties["DeviceLiveViewImageStatus"].value = 1;
    auto* c = world.create(kHvClassCHvCapLiveViewImageStatus.classId);
    ASSERT_TRUE(world.initialize(c));
    uint32_t index = 9;
    listOf(c, &index);
    EXPECT_EQ(index, 1u);
    world.facade.calls.clear();
    // The null pointer is the position 0 itself, as the value travels in the pointer. The index
    // goes from 1 to 0 without a call to the camera, and the listing asks for none either.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpDone);
    listOf(c, &index);
    EXPECT_EQ(index, 0u);
    EXPECT_TRUE(world.facade.calls.empty());
    // A failed refresh changes nothing and still answers true.
    world.facade.failures["GetLiveViewImageStatus"] = 9;
    EXPECT_TRUE(face(c)->SetValue(0));
}

} // namespace
