// Movie recording options: the two-entry lists' fallback to the camera's
// default, the microphone's whole-number range, the read-only frame count,
// wind-noise reduction following the camera's flag, and the release
// button's read-only states.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "ConfiguredEntry.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;

// The index travels in the pointer argument itself: with kDataUInt32Value the pointer's bits are
// the number, and it is not an address to follow. Widening through uintptr_t first gives the cast
// an integer of pointer size. The number is a position in the capability's list or range, not a
// camera value: on the microphone below, index 3 writes 4.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

// The record starts zeroed, so a GetInfo that fills nothing in reads as no operations at all. The
// EXPECT marks the test as failed but lets the caller go on.
uint32_t operationsOf(IHvCapability* c)
{
    tagHvTROVCapInfo info{};
    EXPECT_TRUE(c->GetInfo(&info));
    return info.ulOperations;
}

// A camera property with its value and default.
void camera(vendortest::FakeSource& world, const char* property, int32_t value, int32_t defaultValue)
{
    // This writes the fake camera's state directly and notifies nobody. A test that calls it after
    // make can therefore tell a value the capability kept from one it read again.
    auto& p = world.facade.properties[property];
    p.value = value;
    p.defaultValue = defaultValue;
}

class MovieRecordingOptions : public vendortest::WorldTest {
protected:
    // Both siblings start idle at 0, and they and the model entries are in place before a test
    // calls make. Tests that need rules install their own entries, again ahead of make. The
    // release button gets no entry here, so the read-only states of
    // ReleaseButtonWaitsForRecordingAndSpot come without any configured rule.
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        vendortest::useModelEntries({{kHvTROVCapability_MovieImageQuality, 0x0E},
                                     {kHvTROVCapability_MovieRecMicrophoneValue, 0x06},
                                     {kHvTROVCapability_MovieRecordingZone, 0x16}});
    }
};

TEST_F(MovieRecordingOptions, UnlistedChoiceTakesTheCameraDefault)
{
    // The list is {0, 1}, so the camera's 7 has no entry and its default 0 decides: index 0. The 9
    // that index starts with lies outside the list and shows that listOf really wrote the result.
    camera(world, "DeviceMovieImageQuality", 7, 0);
    auto* c = make(kHvClassCHvCapMovieImageQuality);
    uint32_t index = 9;
    EXPECT_EQ(vendortest::listOf(c, &index), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(index, 0u);
    // Now neither 7 nor the default 9 is listed. The test fixes no particular entry, just that the
    // index still points at one of the two.
    camera(world, "DeviceMovieImageQuality", 7, 9);
    EXPECT_EQ(vendortest::listOf(c, &index).size(), 2u);
    EXPECT_LT(index, 2u) << "neither value listed: the index stays inside";
    ASSERT_EQ(setIndex(c, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceMovieImageQuality"].value, 1);
}

// The image quality's two entries are fixed and the microphone's range
// too: a list rule is only reported (event 4, the camera not asked again)
// and a lost set is event 267.
TEST_F(MovieRecordingOptions, ImageQualityAndMicrophoneRulesAreOnlyReported)
{
    // Each pass pairs a class row with the name of its camera read, so that the same rule can be
    // checked to cause no read on either class.
    for (const auto& [row, read] : {std::pair{&kHvClassCHvCapMovieImageQuality, "GetMovieImageQuality"},
                                   std::pair{&kHvClassCHvCapMovieRecMicrophoneValue, "GetMovieRecMicrophoneValue"}}) {
        const uint32_t id = row->capabilityId;
        // The first pair withdraws the set while the watched sibling is 1, the second raises the
        // list rule at the same value. One change to 1 therefore yields both events, 4 before 267.
        vendortest::useModelEntries({vendortest::entryWatching(id, 0x16, kHvTROVCapability_MovRecInCardStatus,
                                                               {{1, false}}, {{1, true}})});
        camera(world, "DeviceMovieImageQuality", 1, 1);
        auto* c = make(*row);
        ASSERT_NE(c, nullptr);
        // Making the capability may itself read the camera and raise events, so both records are
        // emptied here. What is checked below then stems from the sibling's change alone.
        world.sink.events.clear();
        world.facade.calls.clear();
        world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
        EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, id}, {267, id}})) << read;
        EXPECT_FALSE(world.facade.called(read));
        EXPECT_EQ(operationsOf(c) & hv::kOpSet, 0u) << read;
        // The sibling outlives the capability and is still at 1. It is put back to 0 for the next
        // row, by plain assignment after the release, so that the next change(1) is a real change
        // again.
        world.releaseAll();
        world.sibling(kHvTROVCapability_MovRecInCardStatus).value = 0;
    }
}

TEST_F(MovieRecordingOptions, ReleaseButtonWaitsForRecordingAndSpot)
{
    camera(world, "DeviceMovieReleaseButton", 1, 1);
    auto* c = make(kHvClassCHvCapMovieReleaseButton);
    // The operations go from 0x6 to 0x2 while recording: bit 0x4 is gone, and the set that follows
    // is refused. The single 267 comes from the change of operations; the refused set adds no
    // event of its own.
    EXPECT_EQ(operationsOf(c), 0x6u);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(operationsOf(c), 0x2u);
    EXPECT_EQ(setIndex(c, 0), hv::kOpFailed);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_MovieReleaseButton}}));
    // Once recording ends the set works again without a new make. The spot sibling then blocks it
    // in the same way, so either sibling is enough to withdraw it.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    ASSERT_EQ(setIndex(c, 0), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceMovieReleaseButton"].value, 0);
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(setIndex(c, 1), hv::kOpFailed);
}

// A configured camera: a rule that changes the list reads the button again
// and tells its observers; the client hears of new operations only (267).
TEST_F(MovieRecordingOptions, ConfiguredReleaseButtonTellsItsObservers)
{
    // The model bit and the watching entry both have to be there before make, since the capability
    // is set up from them.
    world.modelBit = 64;
    vendortest::useModelEntries({vendortest::entryWatching(kHvTROVCapability_MovieReleaseButton, 0xE,
        kHvTROVCapability_MovRecInCardStatus, {{1, false}}, {{1, true}})});
    camera(world, "DeviceMovieReleaseButton", 1, 1);
    auto* c = make(kHvClassCHvCapMovieReleaseButton);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    // The camera moves from 1 to 0 without telling anyone. Index 0 further down can then only come
    // from a fresh read caused by the rule, as the value read at make was 1.
    camera(world, "DeviceMovieReleaseButton", 0, 1);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(watcher.calls, 1);
    uint32_t index = 9;
    vendortest::listOf(c, &index);
    EXPECT_EQ(index, 0u) << "read again";
    // The list rule fires too, yet no event 4 reaches the client here, unlike the image quality
    // and the microphone above. The list change goes to the observer, which is called once.
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_MovieReleaseButton}}));
}

// A camera value handed to the value face selects its entry and tells the
// watchers: the camera is not read again and the client is not told.
TEST_F(MovieRecordingOptions, ValueFaceSelectsWithoutReading)
{
    vendortest::useModelEntries({{kHvTROVCapability_MovieImageQuality, 0x0E},
                                 {kHvTROVCapability_LiveViewImageSize, 0x0E}});
    world.sibling(kHvTROVCapability_MirrorUpStatus, 0);
    // given is a camera value and index the position it must end up at. The live view size is the
    // telling row: value 3 sits at index 2, while for the other two the numbers coincide and could
    // not show a mix-up.
    struct Case {
        const HvCapabilityIdentity& row;
        const char* property;
        const char* read;
        uint32_t given;
        uint32_t index;
    };
    for (const Case& k : {Case{kHvClassCHvCapMovieImageQuality, "DeviceMovieImageQuality", "GetMovieImageQuality", 1, 1},
                          Case{kHvClassCHvCapMovieReleaseButton, "DeviceMovieReleaseButton", "GetMovieReleaseButton", 1, 1},
                          Case{kHvClassCHvCapLiveViewImageSize, "DeviceLiveViewImageSize", "GetLiveViewImageSize", 3, 2}}) {
        // The camera stays at 0 for the whole pass, so GetValue returning the given value proves
        // that it came from the caller.
        camera(world, k.property, 0, 0);
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr);
        vendortest::CountingObserver watcher(c);
        world.facade.calls.clear();
        world.sink.events.clear();
        // On these classes the argument of SetValue is the value to select. On the wind-noise
        // capability below the same call is a refresh and its argument is not taken over.
        EXPECT_TRUE(vendortest::integerOf(c)->SetValue(k.given)) << k.property;
        EXPECT_EQ(std::count(world.facade.calls.begin(), world.facade.calls.end(), k.read), 0) << k.property;
        EXPECT_TRUE(world.sink.events.empty()) << k.property;
        EXPECT_EQ(watcher.calls, 1) << k.property;
        EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), k.index) << k.property;
        EXPECT_EQ(vendortest::integerOf(c)->GetValue(), k.given) << k.property;
        world.releaseAll();
    }
}

TEST_F(MovieRecordingOptions, MicrophoneRangeSpansWholeNumbers)
{
    auto* c = make(kHvClassCHvCapMovieRecMicrophoneValue);
    tagHvTROVRange range{};
    camera(world, "DeviceMovieRecMicrophoneValue", 15, 15);
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    // Steps count the positions, both ends included: 1 to 20 in whole numbers makes 20. Index 0 is
    // the lower limit, so index 3 writes 1 + 3 = 4.
    EXPECT_DOUBLE_EQ(range.lfLower, 1.0);
    EXPECT_DOUBLE_EQ(range.lfUpper, 20.0);
    EXPECT_EQ(range.ulSteps, 20u);
    ASSERT_EQ(setIndex(c, 3), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceMovieRecMicrophoneValue"].value, 4);
    world.releaseAll();

    // The first capability is released and the range replaced before the second make, so the new
    // object starts with the configured limits. From 0 to 10 there are 11 positions, one more than
    // the difference.
    vendortest::useConfiguredRange(10, 0, 5);
    c = make(kHvClassCHvCapMovieRecMicrophoneValue);
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_EQ(range.ulSteps, 11u);
}

TEST_F(MovieRecordingOptions, FrameCountIsReadOnly)
{
    auto* c = make(kHvClassCHvCapMovieRecFrameCount);
    uint32_t v = 0;
    // The default is answered as 50 although the test has put no frame count on the camera yet.
    ASSERT_EQ(c->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 50u);
    EXPECT_EQ(setIndex(c, 30), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
    // The count changes on the camera after make and the next get returns 25, so a get asks the
    // camera instead of repeating an earlier answer.
    world.facade.properties["DeviceMovieRecFrameCount"].value = 25;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 25u);
}

TEST_F(MovieRecordingOptions, WindNoiseFollowsTheCameraFlag)
{
    // Inside this test the name camera is the property itself and hides the helper function of the
    // same name. It is a reference, so later changes to the flag and value are seen by the
    // capability's next read.
    auto& camera = world.facade.properties["DeviceMovieWindNoiseReduction"];
    auto* c = make(kHvClassCHvCapMovieWindNoiseReduction);
    EXPECT_EQ(operationsOf(c) & hv::kOpSet, hv::kOpSet);
    camera.settable = false;
    uint32_t v = 9;
    // The flag is noticed during an ordinary get: the get succeeds, the set operation disappears
    // and the client receives event 4.
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(operationsOf(c) & hv::kOpSet, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_MovieWindNoiseReduction}}));

    // A refresh reports what changed, once.
    world.sink.events.clear();
    camera.value = 1;
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransInteger*>(face);
    // The 0 is not a value to write. The refresh finds the camera at 1 and reports the new value
    // with event 6; the flag has not changed since the get, so nothing else is sent.
    EXPECT_TRUE(value->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kHvTROVCapability_MovieWindNoiseReduction}}));
    camera.settable = true;
    EXPECT_TRUE(value->SetValue(0));
    // The list still holds the 6 from the previous refresh, so just the last event is compared. A
    // set regained through a refresh is told as 267, whereas its loss during the get was told as
    // 4.
    EXPECT_EQ(world.sink.events.back(), (Event{267, kHvTROVCapability_MovieWindNoiseReduction}));
    value->Release();
}

// The wind-noise get is the class's own: a wrong data type is refused in
// this unit, without a line.
TEST_F(MovieRecordingOptions, WindNoiseGetRefusalsAreItsOwn)
{
    auto* c = make(kHvClassCHvCapMovieWindNoiseReduction);
    // The unsigned kDataUInt32Ptr is what the get above accepts; its signed counterpart is the
    // wrong type handed in here.
    vendortest::expectOwnGetRefusal(c, hv::kDataInt32Ptr, 0x15);
}

} // namespace
