// Save destination and card-recording state: the movie-recording state
// decides whether the destination can be set; recording starts and stops
// through camera commands; the camera's reports arrive as value sets.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::errorKind;
using vendortest::Event;
using vendortest::FakeSource;

constexpr uint32_t kSaveMedia = kHvTROVCapability_SaveMedia;
constexpr uint32_t kMovRec = kHvTROVCapability_MovRecInCardStatus;
constexpr uint32_t kSpotWB = kHvTROVCapability_SpotWBMode;
constexpr uint32_t kLiveView = kHvTROVCapability_LiveViewStatus;
constexpr uint32_t kSelector = kHvTROVCapability_LiveViewSelector;

uint32_t getUnsigned(IHvCapability* c)
{
    uint32_t v = 0xDEAD;
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    return v;
}

int32_t setUnsigned(IHvCapability* c, uint32_t v)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(static_cast<uintptr_t>(v)), nullptr);
}

IHvTransInteger* integerFace(IHvCapability* c)
{
    void* p = nullptr;
    c->QueryInterface(hv::kIID_TransInteger, &p);
    auto* face = static_cast<IHvTransInteger*>(p);
    face->Release(); // the source keeps the capability alive
    return face;
}

class SaveDestination : public ::testing::Test {
protected:
    // A Y 20 in still live view with the movie selector: the recording
    // state may be set.
    void SetUp() override
    {
        world.sibling(kLiveView, 3);
        world.sibling(kSelector, 1);
        world.sibling(kSpotWB, 0);
        world.facade.properties["DeviceSaveMedia"].value = 2;
        movRec = world.create(kHvClassCHvCapMovRecInCardStatus.classId);
        saveMedia = world.create(kHvClassCHvCapSaveMedia.classId);
        ASSERT_TRUE(world.initialize(movRec));
        ASSERT_TRUE(world.initialize(saveMedia));
    }

    FakeSource world;
    IHvCapability* movRec = nullptr;
    IHvCapability* saveMedia = nullptr;
};

TEST_F(SaveDestination, ReadsTheCameraValueAndKeepsDefaultZero)
{
    EXPECT_EQ(getUnsigned(saveMedia), 2u);
    uint32_t def = 7;
    EXPECT_EQ(saveMedia->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &def, nullptr), hv::kOpDone);
    EXPECT_EQ(def, 0u);
    EXPECT_EQ(setUnsigned(saveMedia, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceSaveMedia"].value, 1);
}

TEST_F(SaveDestination, RecordingWithdrawsTheSetAndReturnsItWithOneEvent)
{
    // Start: one camera command, the state becomes 1 without notification.
    EXPECT_EQ(setUnsigned(movRec, 1), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("StartMovieRecInCard"));
    EXPECT_EQ(getUnsigned(movRec), 1u);
    EXPECT_EQ(setUnsigned(saveMedia, 1), hv::kOpDone) << "nobody was told yet";

    // The camera reports the start: SaveMedia withdraws its set.
    world.sink.events.clear();
    EXPECT_TRUE(integerFace(movRec)->SetValue(1)); // same value: nothing
    EXPECT_TRUE(world.sink.events.empty());
    // Stop: the state stays 1 until the camera reports the end; observers hear.
    EXPECT_EQ(setUnsigned(movRec, 0), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("EndMovieRecInCard"));
    EXPECT_EQ(getUnsigned(movRec), 1u);
    EXPECT_EQ(setUnsigned(saveMedia, 0), hv::kOpFailed);
    EXPECT_EQ(errorKind(saveMedia), hv::kErrNotSupported);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kSaveMedia}}));

    // The completion report: state 0, the set comes back, events 267 and 6.
    world.sink.events.clear();
    EXPECT_TRUE(integerFace(movRec)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kSaveMedia}, {6, kMovRec}}));
    EXPECT_EQ(setUnsigned(saveMedia, 0), hv::kOpDone);
}

TEST_F(SaveDestination, RecordingStateRulesAndRefusals)
{
    // The same value sends nothing; another value than 0 or 1 is refused.
    world.facade.calls.clear();
    EXPECT_EQ(setUnsigned(movRec, 0), hv::kOpDone);
    EXPECT_TRUE(world.facade.calls.empty());
    EXPECT_EQ(setUnsigned(movRec, 2), hv::kOpFailed);
    EXPECT_EQ(errorKind(movRec), hv::kErrRange);
    EXPECT_EQ(getUnsigned(movRec), 0u);

    // Spot white balance withdraws the set, with event 4 (not 267).
    world.sink.events.clear();
    world.sibling(kSpotWB).change(1);
    EXPECT_EQ(setUnsigned(movRec, 1), hv::kOpFailed);
    EXPECT_EQ(errorKind(movRec), hv::kErrNotSupported);
    EXPECT_NE(
        std::find(world.sink.events.begin(), world.sink.events.end(), Event {4, kMovRec}), world.sink.events.end());

    // A busy camera (kind 112) answers done and keeps the state.
    world.sibling(kSpotWB).change(0);
    world.facade.failures["StartMovieRecInCard"] = hv::kErrBusy;
    EXPECT_EQ(setUnsigned(movRec, 1), hv::kOpDone);
    EXPECT_EQ(getUnsigned(movRec), 0u);
    // Any other failure fails and keeps it too.
    world.facade.failures["StartMovieRecInCard"] = 9;
    EXPECT_EQ(setUnsigned(movRec, 1), hv::kOpFailed);
    EXPECT_EQ(errorKind(movRec), 9);
    EXPECT_EQ(getUnsigned(movRec), 0u);
}

TEST(SaveDestinationAlone, MissingOptionalSiblings)
{
    // A camera without spot white balance or mirror-up: SaveMedia still
    // initialises and only the recording state decides its set.
    FakeSource world;
    auto* saveMedia = world.create(kHvClassCHvCapSaveMedia.classId);
    ASSERT_TRUE(world.initialize(saveMedia));
    EXPECT_EQ(setUnsigned(saveMedia, 1), hv::kOpDone);

    // A failed first read fails Initialize with the facade's error.
    FakeSource broken;
    broken.facade.failures["GetSaveMedia"] = 9;
    auto* failing = broken.create(kHvClassCHvCapSaveMedia.classId);
    EXPECT_FALSE(broken.initialize(failing));
    EXPECT_EQ(errorKind(failing), 9);
    tagHvTROVCapInfo info {};
    failing->GetInfo(&info);
    EXPECT_EQ(info.ulID, 0u) << "no information before the camera answered";
}

TEST(SaveDestinationAlone, RecordingStateNeedsItsSiblingsOnBuiltInModels)
{
    FakeSource world;
    world.sibling(kLiveView, 0);
    auto* movRec = world.create(kHvClassCHvCapMovRecInCardStatus.classId);
    EXPECT_FALSE(world.initialize(movRec));
    EXPECT_EQ(errorKind(movRec), hv::kErrUnexpected);
}

TEST(SaveDestinationAlone, ShootNoCardInvertsTheCameraValue)
{
    FakeSource world;
    world.modelBit = 64;
    TrovCapabilityEntry entry;
    entry.capId = kHvTROVCapability_ShootNoCard;
    entry.defaultOperation = 0x16;
    vendortest::useModelEntries({entry});
    auto* shoot = world.create(kHvClassCHvCapShootNoCard.classId);
    ASSERT_TRUE(world.initialize(shoot));
    world.facade.properties["DeviceShootNoCard"].value = 2;
    uint8_t flag = 1;
    EXPECT_EQ(shoot->Operation(hv::kCmdGet, hv::kDataBoolPtr, &flag, nullptr), hv::kOpDone);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(shoot->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(1), nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceShootNoCard"].value, 0);
    EXPECT_EQ(shoot->Operation(hv::kCmdSet, hv::kDataBoolValue, nullptr, nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceShootNoCard"].value, 1);
}

} // namespace
