// The movie shutter speed: the camera's codes as texts, settability by the
// exposure mode, movie live view and the camera's own flag, and an unlisted
// camera value standing for the camera's default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "MovieShutterSpeed.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

// A code packs the numerator into the upper sixteen bits and the denominator into the lower
// sixteen: 1/25 is 65536 + 25 = 65561.
constexpr int32_t k1_25 = (1 << 16) | 25;
constexpr int32_t k1_50 = (1 << 16) | 50;
constexpr int32_t k15_10 = (15 << 16) | 10;
constexpr int32_t k4 = (4 << 16) | 1;
// Below one second the text turns the fraction round: 13 / 10 = 1.3, so this code reads "1/1.3".
constexpr int32_t k10_13 = (10 << 16) | 13;

// Tests fill in the camera property before start(), so the shutter speed finds its list and value
// when it is initialized; mode and status are null until then and let a test change a sibling
// afterwards.
class MovieShutterSpeed : public ::testing::Test {
protected:
    vendortest::Property& property() { return world.facade.properties["DeviceMovieShutterSpeed"]; }
    // The siblings are in place before the shutter speed is created and initialized. Exposure mode
    // 3 is M, status 1 is movie live view running. A failed assertion leaves start() only; the
    // calling test goes on.
    void start(uint32_t exposureMode, uint32_t liveViewStatus)
    {
        mode = &world.sibling(kHvTROVCapability_ExposureMode, exposureMode);
        status = &world.sibling(kHvTROVCapability_LiveViewStatus, liveViewStatus);
        world.sibling(kHvTROVCapability_LiveViewSelector, 1);
        shutter = world.create(kHvClassCHvCapMovieShutterSpeed.classId);
        ASSERT_TRUE(world.initialize(shutter));
    }
    tagHvTROVCapInfo info()
    {
        tagHvTROVCapInfo out {};
        EXPECT_TRUE(shutter->GetInfo(&out));
        return out;
    }

    FakeSource world;
    vendortest::FakeSibling* mode = nullptr;
    vendortest::FakeSibling* status = nullptr;
    IHvCapability* shutter = nullptr;
};

TEST_F(MovieShutterSpeed, ARefusedWriteNamesTheOperation)
{
    property().enumValues = {k1_25, k1_50};
    property().value = k1_25;
    start(3, 1);
    // Emptied after start() so that lines written during initialization cannot satisfy the check
    // below.
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    // Failures are keyed by the operation's name. The set asks for index 1 while index 0 is
    // selected, so a write to the camera is due and meets the refusal.
    world.facade.failures["SetMovieShutterSpeed"] = hv::kErrUnexpected;
    EXPECT_EQ(shutter->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {1}), nullptr),
              hv::kOpFailed);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in SetMovieShutterSpeed(). "));
}

// A camera that lists no movie shutter speed: the get array of the empty
// list is refused (error kind 4).
TEST_F(MovieShutterSpeed, TheArrayOfAnEmptyListIsRefused)
{
    property().enumValues = {};
    property().value = k1_25;
    start(3, 1);
    tagHvTROVEnum record {};
    // The record of an empty list is still answered, with a count of 0; it is fetching the array
    // that fails.
    ASSERT_EQ(shutter->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 0u);
    EXPECT_EQ(shutter->Operation(hv::kCmdGetArray, hv::kDataEnum, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(shutter), hv::kErrBufferSize);
    // Its refusals of the get array are the unit's own.
    EXPECT_EQ(shutter->Operation(hv::kCmdGetArray, hv::kDataRange, &record, nullptr), hv::kOpFailed);
    const auto [kind, code] = vendortest::errorOf(shutter);
    EXPECT_EQ(kind, hv::kErrDataType);
    EXPECT_EQ(code >> 16, 0x15u) << std::hex << code;
}

TEST_F(MovieShutterSpeed, ListsTheCameraCodesAsTexts)
{
    property().enumValues = {k1_25, k1_50, k15_10, k4, k10_13};
    property().value = k15_10;
    start(3, 1);
    // 9 is no index of a five-entry list, so the 2 checked below must have been written by the
    // helper: 15/10 is the third code.
    uint32_t current = 9;
    EXPECT_EQ(
        vendortest::packedTexts(shutter, &current), (std::vector<std::string> {"1/25", "1/50", "1.5", "4", "1/1.3"}));
    EXPECT_EQ(current, 2u);
}

TEST_F(MovieShutterSpeed, SettableOnlyInMWithMovieLiveViewRunning)
{
    property().enumValues = {k1_25, k1_50};
    property().value = k1_25;
    start(3, 0);
    EXPECT_FALSE(info().ulOperations & hv::kOpSet);
    // M is already set, so the live view status alone brings the set back, and the change is told
    // as event 4.
    status->change(1);
    EXPECT_TRUE(info().ulOperations & hv::kOpSet);
    EXPECT_EQ(world.sink.events.back(), (Event {4, kHvTROVCapability_MovieShutterSpeed}));
    // The set takes an index and sends the code behind it: 1 becomes 65586, which is 1/50.
    EXPECT_EQ(shutter->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpDone);
    EXPECT_EQ(property().value, k1_50);
    mode->change(1);
    EXPECT_FALSE(info().ulOperations & hv::kOpSet);
}

// A warning read that answers false sets the flag only: the capability's error stays.
TEST_F(MovieShutterSpeed, AWarningIsNoErrorOfItsOwn)
{
    auto& flexible = world.sibling(kHvTROVCapability_FlexibleProgram, 0);
    property().enumValues = {k1_25, k1_50};
    property().value = k1_25;
    start(3, 1);
    // Compared with the kind from before the warning rather than with a fixed value, so the test
    // holds whatever start() left there.
    const int32_t kindBefore = vendortest::errorKind(shutter);
    world.facade.warning = 0x1;
    world.facade.warningFails = true;
    flexible.change(1);
    EXPECT_TRUE(world.facade.called("GetWarningStatus"));
    EXPECT_EQ(vendortest::errorKind(shutter), kindBefore);
}

TEST_F(MovieShutterSpeed, CameraRefusingTheSettingWithdrawsIt)
{
    property().enumValues = {k1_25, k1_50};
    // Exposure mode and live view both allow the set here, which leaves the camera's own flag as
    // the one reason for withdrawing it.
    property().settable = false;
    start(3, 1);
    const tagHvTROVCapInfo refused = info();
    EXPECT_FALSE(refused.ulOperations & hv::kOpSet);
    EXPECT_TRUE(refused.ulVisibility & 0x20);
}

TEST_F(MovieShutterSpeed, UnlistedValueStandsForTheDefaultAndWritesStayInTheList)
{
    property().enumValues = {k1_25, k1_50};
    property().value = k4;
    property().defaultValue = k1_50;
    start(3, 1);
    void* face = nullptr;
    ASSERT_EQ(shutter->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* integer = static_cast<IHvTransInteger*>(face);
    // The camera's 4 s is not in the list, so its default 1/50 is answered instead.
    EXPECT_EQ(integer->GetValue(), static_cast<uint32_t>(k1_50));
    // Neither value listed: the first entry.
    property().defaultValue = k4;
    // The 0 is no listed code either and is not taken as the value; the answer becomes entry 0,
    // 1/25.
    EXPECT_TRUE(integer->SetValue(0));
    EXPECT_EQ(integer->GetValue(), static_cast<uint32_t>(k1_25));
    integer->Release();
}

} // namespace
