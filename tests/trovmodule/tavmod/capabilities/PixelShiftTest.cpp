// Pixel shift: whose list counts (camera, model layer, built in), values
// outside it, the running status's start and end events, and the interval
// between the camera's bounds.
#include <gtest/gtest.h>

#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "ConfiguredEntry.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

CHvCapEnumeration* listOf(IHvCapability* c)
{
    return dynamic_cast<CHvCapEnumeration*>(c);
}

class PixelShift : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvClassCHvCapPixelShiftShootingNumberOfShots.capabilityId, 0xE},
                                     {kHvTROVCapability_MovieRecDestination, 0xE},
                                     {kHvClassCHvCapAudioInputSelection.capabilityId, 0xE},
                                     {kHvClassCHvCapPixelShiftShootingStatus.capabilityId, 0xE},
                                     {kHvClassCHvCapPixelShiftShootingInterval.capabilityId, 0x6}});
    }
};

TEST_F(PixelShift, ListsAndFallbacks)
{
    auto& shots = world.facade.properties["DevicePixelShiftShootingNumberOfShots"];
    shots.value = 12;
    auto* c = make(kHvClassCHvCapPixelShiftShootingNumberOfShots);
    tagHvTROVEnum record{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 4u) << "built in: the camera and the model layer name none";
    EXPECT_EQ(listOf(c)->GetValue(), 16u) << "a value outside the list";

    vendortest::useConfiguredList(kHvClassCHvCapPixelShiftShootingNumberOfShots.capabilityId, {8, 12}, 8);
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_EQ(listOf(c)->GetValue(), 12u) << "the model layer's list";
    shots.enumValues = {4, 12, 64};
    world.sink.events.clear();
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_EQ(listOf(c)->FindValueIndex(64), 2u) << "the camera's own list first";
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvClassCHvCapPixelShiftShootingNumberOfShots.capabilityId}}));
}

TEST_F(PixelShift, RunningStatusEvents)
{
    auto& status = world.facade.properties["DevicePixelShiftShootingStatus"];
    auto* c = make(kHvClassCHvCapPixelShiftShootingStatus);
    const uint64_t id = kHvClassCHvCapPixelShiftShootingStatus.capabilityId;
    vendortest::CountingObserver watcher(c);
    status.value = 1;
    world.sink.events.clear();
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, id}, {293, id}}));
    EXPECT_EQ(watcher.calls, 1);
    world.sink.events.clear();
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_TRUE(world.sink.events.empty());
    status.value = 0;
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, id}, {294, id}}));
}

TEST_F(PixelShift, IntervalBetweenTheCamerasBounds)
{
    auto& interval = world.facade.properties["DevicePixelShiftShootingInterval"];
    interval.minimum = 1;
    interval.maximum = 30;
    interval.value = 40;
    auto* c = make(kHvClassCHvCapPixelShiftShootingInterval);
    tagHvTROVRange range{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_EQ(range.ulSteps, 30u);
    EXPECT_EQ(range.ulValueIndex, 29u) << "held at the camera's maximum";
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{4}), nullptr),
              hv::kOpDone);
    EXPECT_EQ(interval.value, 5);
}

// The movie record destination and the movie skin softening tell the
// client of a rule's change once started, even when the caller asks for no
// events.
TEST_F(PixelShift, RecordDestinationAndSkinSofteningReportWhateverTheFlag)
{
    const uint32_t watched = kHvTROVCapability_MovRecInCardStatus;
    auto& recording = world.sibling(watched, 0);
    for (const HvCapabilityIdentity* row : {&kHvClassCHvCapMovieRecordDestination, &kHvClassCHvCapMovieSkinSoftening}) {
        vendortest::useModelEntries(
            {vendortest::entryWatching(row->capabilityId, 0xE, watched, {{1, false}}, {{1, true}, {0, true}})});
        auto* c = make(*row);
        ASSERT_NE(c, nullptr);
        world.sink.events.clear();
        recording.value = recording.value == 0 ? 1 : 0;
        EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(watched, 0));
        EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, row->capabilityId}, {267, row->capabilityId}}))
            << row->capabilityId;
    }
}

// The same lists serve the movie record destination and the audio input.
TEST_F(PixelShift, RecordDestinationAndAudioInput)
{
    auto& slot = world.facade.properties["DeviceMovieRecDestination"];
    auto* destination = make(kHvClassCHvCapMovieRecordDestination);
    EXPECT_EQ(listOf(destination)->GetValue(), 1u) << "camera 0 is not a slot of 1, 2";
    EXPECT_EQ(listOf(destination)->FindValueIndex(2), 1u);
    slot.enumValues = {1, 2, 3};
    world.sink.events.clear();
    EXPECT_TRUE(listOf(destination)->SetValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_MovieRecDestination},
                                                     {6, kHvTROVCapability_MovieRecDestination}}));

    vendortest::useConfiguredList(kHvClassCHvCapAudioInputSelection.capabilityId, {0, 1}, 0);
    auto& audio = world.facade.properties["DeviceAudioInputSelection"];
    audio.enumValues = {5, 6, 7};
    audio.value = 6;
    auto* input = make(kHvClassCHvCapAudioInputSelection);
    tagHvTROVEnum record{};
    ASSERT_EQ(input->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 3u) << "the camera's own list";
    EXPECT_EQ(record.ulIndex, 1u);
}

} // namespace
