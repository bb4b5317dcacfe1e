// Movie white balance: presets split into two camera properties, the list
// that follows the movie recording, the auto type's refused value, the
// tunes' ranges, the lamp type's fallbacks and the rule they all share.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../../common/LogCapture.h"
#include "CHvCapEnumeration.h"
#include "ConfiguredEntry.h"
#include "HvModuleLog.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;
using vendortest::errorKind;

// The number goes in the pointer argument itself. It is a position, not a camera value: an entry
// of a list or a step of a range, which the capability converts before it writes.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

// Each call makes a new get, so a test can change the camera property and see the range and its
// current step follow.
tagHvTROVRange rangeOf(IHvCapability* c)
{
    tagHvTROVRange r{};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpDone);
    return r;
}

// The same object under its list type, with no reference added, so nothing has to be released. The
// cast gives null for a capability that is not an enumeration.
CHvCapEnumeration* listOf(IHvCapability* c)
{
    return dynamic_cast<CHvCapEnumeration*>(c);
}

// The movie white balance mode is not among the siblings set up here, because some tests make the
// real capability; those that need it as a mere neighbour register it themselves, before they make
// anything. Range and lists are configured for every test, and a test that calls the same helper
// again replaces them.
class MovieWhiteBalance : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_ExposureMode, kHvTROVCapability_MirrorUpStatus,
                            kHvTROVCapability_LockExposureEx}) {
            world.sibling(id, 0);
        }
        // Upper bound, lower bound and default. Some tests add a list of capabilities that get no
        // configured range, and a step width after that.
        vendortest::useConfiguredRange(12, -12, 0);
        vendortest::useConfiguredList(kHvTROVCapability_MovieWBFluorescentType, {1, 3, 5}, 3);
        vendortest::useConfiguredList(kHvTROVCapability_WBFluorescentType, {1, 3, 5}, 3);
    }
    // The still lamp type of a configured camera with this list and camera
    // value; its selection as a get reports it.
    tagHvTROVEnum configuredStillLamp(std::vector<int32_t> list, int32_t defaultValue, int32_t camera)
    {
        // Model bit, entry, list and camera value all have to stand before make(), since the lamp
        // type takes them up when it starts. The lamp is kept in the fixture so that a test can
        // question it after the record is returned. If it did not start, the record is all zeros.
        world.modelBit = 64;
        vendortest::useModelEntries({{kHvTROVCapability_WBFluorescentType, 0xE}});
        vendortest::useConfiguredList(kHvTROVCapability_WBFluorescentType, std::move(list), defaultValue);
        world.facade.properties["DeviceWBFluorescentType"].value = camera;
        lamp = make(kHvClassCHvCapWBFluorescentType);
        return lamp != nullptr ? vendortest::selectionOf(lamp) : tagHvTROVEnum{};
    }

    IHvCapability* lamp = nullptr;
};

TEST_F(MovieWhiteBalance, PresetIsNumberThenMode)
{
    // The module's value of a preset is its number plus 6. The camera's mode 7 with number 4
    // therefore reads as 10, and choosing 12 sends number 6.
    auto& mode = world.facade.properties["DeviceMovieWBMode_D23A"];
    auto& number = world.facade.properties["DeviceMovieWBMode_D21C"];
    mode.value = 7;
    number.value = 4;
    auto* c = make(kHvClassCHvCapMovieWBMode);
    EXPECT_EQ(listOf(c)->GetValue(), 10u) << "preset 4";

    // Preset 6 (module 12): number 6 goes out before the mode; the write
    // and the set each tell the observers.
    const uint32_t preset6 = listOf(c)->FindValueIndex(12);
    world.facade.calls.clear();
    {
        // The inner block ends the observer's life here, so the refused set further down is not
        // part of the count.
        vendortest::CountingObserver observer(c);
        EXPECT_EQ(setIndex(c, preset6), hv::kOpDone);
        EXPECT_EQ(observer.calls, 2);
    }
    // The whole list is compared, which fixes the order: were the mode sent first, the camera
    // would be in a preset mode with the number of the old choice.
    EXPECT_EQ(world.facade.calls, (std::vector<std::string>{"SetMovieWBPresetNumber", "SetMovieWBMode_D23A"}));
    EXPECT_EQ(number.value, 6);
    EXPECT_EQ(mode.value, 12);

    // A refused number leaves the camera's mode alone and the choice as it was.
    world.facade.failures["SetMovieWBPresetNumber"] = hv::kErrUnexpected;
    world.facade.calls.clear();
    // Module value 8 is preset 2, so the number has to go out first here too. Its refusal ends the
    // set before the mode is sent, and the index returns to that of preset 6.
    EXPECT_EQ(setIndex(c, listOf(c)->FindValueIndex(8)), hv::kOpFailed);
    EXPECT_FALSE(world.facade.called("SetMovieWBMode_D23A"));
    EXPECT_EQ(listOf(c)->currentIndex(), preset6);

    // A preset number the camera should not have reads as "Auto".
    mode.value = 7;
    // 9 + 6 would be 15, which is no preset but the value of "Same as photo settings"; the answer
    // has to be 0 instead.
    number.value = 9;
    tagHvTROVEnum record{};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(listOf(c)->GetValue(), 0u);
}

// The configuration path reads and writes the preset number too, passing
// it unconverted.
TEST_F(MovieWhiteBalance, ConfiguredPresetNumberIsReadAndWrittenAsItIs)
{
    // Model bit 64 together with a model entry puts the mode on the configured path. The entry and
    // the list of pairs must be there before make().
    world.modelBit = 64;
    TrovCapabilityEntry entry = vendortest::modelEntry(kHvTROVCapability_MovieWBMode);
    entry.defaultOperation = 0xE;
    vendortest::useModelEntries({entry});
    // Each pair is a module value and a flag; 1 marks an entry that is always offered. The last
    // argument is the default.
    vendortest::useConfiguredPairs(kHvTROVCapability_MovieWBMode, {{0, 1}, {3, 1}, {8, 1}, {9, 1}}, 0);
    auto& mode = world.facade.properties["DeviceMovieWBMode_D23A"];
    auto& number = world.facade.properties["DeviceMovieWBMode_D21C"];
    mode.value = 8;
    number.value = 3;
    auto* c = make(kHvClassCHvCapMovieWBMode);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(world.facade.called("GetMovieWBPresetNumber"));
    // The built-in path would turn number 3 into 3 + 6 = 9. Here it stays 3, even though the
    // camera's mode is 8.
    EXPECT_EQ(listOf(c)->GetValue(), 3u) << "the raw preset number";

    world.facade.calls.clear();
    EXPECT_EQ(setIndex(c, listOf(c)->FindValueIndex(9)), hv::kOpDone);
    // Number first, then mode, as on the built-in path, but value 9 goes out unchanged in both
    // writes.
    EXPECT_EQ(world.facade.calls, (std::vector<std::string>{"SetMovieWBPresetNumber", "SetMovieWBMode_D23A"}));
    EXPECT_EQ(number.value, 9);
    EXPECT_EQ(mode.value, 9);
}

// A conditional entry left out while a movie records makes "Auto" the
// default, even where "Same as photo settings" is always offered.
TEST_F(MovieWhiteBalance, ConfiguredConditionalEntryLeftOutDefaultsToAuto)
{
    world.modelBit = 64;
    // The recording status is the sibling the entry watches, so its change is what makes the list
    // be worked out again.
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    TrovCapabilityEntry entry = vendortest::entryWatching(
        kHvTROVCapability_MovieWBMode, 0x16, kHvTROVCapability_MovRecInCardStatus, {}, {{1, true}, {0, true}});
    vendortest::useModelEntries({entry});
    // Flag 0 makes value 3 conditional; 15 and 0 are always offered.
    vendortest::useConfiguredPairs(kHvTROVCapability_MovieWBMode, {{15, 1}, {0, 1}, {3, 0}}, 0);
    world.facade.properties["DeviceMovieWBMode_D23A"].value = 0;
    auto* c = make(kHvClassCHvCapMovieWBMode);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(listOf(c)->FindValueIndex(3), 2u) << "offered while nothing records";
    recording.change(1);
    tagHvTROVEnum record{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    // FindValueIndex() answers the list's length for a value it does not hold. The 2 is therefore
    // the length of the list 15, 0 here, while before the recording it was the position of 3.
    EXPECT_EQ(listOf(c)->FindValueIndex(3), 2u) << "3 is left out";
    EXPECT_LT(listOf(c)->FindValueIndex(15), 2u);
    // Entry 1 is the value 0, "Auto"; 15 in front of it does not become the default although it is
    // still offered.
    EXPECT_EQ(record.ulDefaultIndex, 1u);
    EXPECT_EQ(listOf(c)->GetDefaultValue(), 0u);
}

TEST_F(MovieWhiteBalance, SameAsPhotoFollowsTheRecording)
{
    world.facade.properties["DeviceMovieWBMode_D23A"].value = 2;
    auto* c = make(kHvClassCHvCapMovieWBMode);
    auto* list = listOf(c);
    // An index below 15 means found, because a value that is not in this list of fifteen would be
    // answered with the length, 15.
    EXPECT_LT(list->FindValueIndex(15), 15u);
    EXPECT_EQ(list->GetDefaultValue(), 15u);

    // Recording with another mode: the entry goes, the default becomes "Auto".
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(list->FindValueIndex(15), 14u) << "fourteen entries, none of them 15";
    EXPECT_EQ(list->GetDefaultValue(), 0u);
    EXPECT_EQ(list->GetValue(), 2u) << "the current choice stays";
    // Only the first event is checked: the change of the list, event 4, comes before whatever else
    // is told.
    EXPECT_EQ(world.sink.events.front(), (Event{4, kHvTROVCapability_MovieWBMode}));

    // Recording while it follows the still setting: kept, but not settable.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    world.facade.properties["DeviceMovieWBMode_D23A"].value = 15;
    // The argument is not the new value. The call makes the list read the camera again, which now
    // holds 15, and the checks below rely on that selection.
    EXPECT_TRUE(list->SetValue(0)) << "the camera's report";
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    // The entry that was dropped above stays this time because it is the current selection;
    // removing it would leave the selection without an entry. The set is refused for any choice,
    // shown with index 0.
    EXPECT_EQ(list->GetValue(), 15u);
    EXPECT_EQ(setIndex(c, 0), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
}

// A rebuilt list leaves the selection where it was: after a refused write
// (the mode keeps the value it sent, the index goes back) a recording change
// still shows the camera's mode, not the one refused.
TEST_F(MovieWhiteBalance, ARebuiltListKeepsTheSelection)
{
    world.facade.properties["DeviceMovieWBMode_D23A"].value = 2;
    auto* c = make(kHvClassCHvCapMovieWBMode);
    auto* list = listOf(c);
    // 5 is no preset, so the mode is the only write, and it is the one that fails. The list must
    // then go back to the index of 2.
    world.facade.failures["SetMovieWBMode_D23A"] = hv::kErrDeviceGone;
    EXPECT_EQ(setIndex(c, list->FindValueIndex(5)), hv::kOpFailed);
    EXPECT_EQ(list->GetValue(), 2u);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    // Length 14 instead of 15 proves that the rebuild took place; without it the next check would
    // show nothing about keeping the selection.
    EXPECT_EQ(list->FindValueIndex(15), 14u) << "the list was rebuilt";
    EXPECT_EQ(list->GetValue(), 2u) << "the camera's mode, not the refused one";
}

TEST_F(MovieWhiteBalance, RefreshReportsValueAndListChanges)
{
    world.facade.properties["DeviceMovieWBMode_D23A"].value = 3;
    auto* c = make(kHvClassCHvCapMovieWBMode);
    world.sink.events.clear();
    // The call stands for a report from the camera: it reads the property again and tells an event
    // only if something differs. The value is still 3, so the list of events stays empty.
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_TRUE(world.sink.events.empty()) << "nothing changed";
    world.facade.properties["DeviceMovieWBMode_D23A"].value = 13;
    EXPECT_TRUE(listOf(c)->SetValue(0));
    // The value went from 3 to 13 while the entries stayed the same, so there is a value event, 6,
    // and no list event, 4.
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, kHvTROVCapability_MovieWBMode}}));
    EXPECT_EQ(listOf(c)->GetValue(), 13u);
}

TEST_F(MovieWhiteBalance, AutoTypeNeverWritesNormal)
{
    // The type needs the movie white balance mode as a sibling, and SetUp() leaves it out.
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    auto* c = make(kHvClassCHvCapMovieWBAutoType);
    uint32_t v = 0;
    EXPECT_EQ(c->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 3u);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{1}), nullptr),
              hv::kOpDone);
    world.facade.calls.clear();
    // With this data type a null pointer is simply the number 0, the value the type must not
    // write. It is refused as out of range before any camera call, and the 1 set above stays.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrRange);
    EXPECT_TRUE(world.facade.calls.empty());
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 1u) << "the previous value, as the camera still has it";

    // The mirror counts only on two models; this one is not among them.
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2}), nullptr),
              hv::kOpDone);
}

TEST_F(MovieWhiteBalance, AutoTypeMirrorRuleOnModel512)
{
    // Chosen before make(). On this model the same mirror change and the same set of 2 that pass
    // in the test above give an event 267 and a refusal.
    world.modelBit = 512;
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    auto* c = make(kHvClassCHvCapMovieWBAutoType);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_MovieWBAutoType}}));
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2}), nullptr),
              hv::kOpFailed);
}

TEST_F(MovieWhiteBalance, TunesUseTheBuiltInRangeButNeedTheConfiguredOne)
{
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    auto* sunny = make(kHvClassCHvCapMovieWBTuneSunny);
    // The configured bounds of -12 to 12 would give 25 steps. The tune reports its own 0 to 1224
    // instead, which is 1224 + 1 = 1225 steps, and step 700 goes to the camera as 700.
    const tagHvTROVRange r = rangeOf(sunny);
    EXPECT_EQ(r.ulSteps, 1225u);
    EXPECT_DOUBLE_EQ(r.lfLower, 0.0);
    EXPECT_DOUBLE_EQ(r.lfUpper, 1224.0);
    EXPECT_EQ(setIndex(sunny, 700), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceMovieWBTuneSunny"].value, 700);

    // The shade tune is named as having no configured range. Although it would not use the bounds,
    // it refuses to start without them and records error kind 6.
    vendortest::useConfiguredRange(12, -12, 0, {kHvTROVCapability_MovieWBTuneShade});
    auto* shade = world.create(kHvClassCHvCapMovieWBTuneShade.classId);
    EXPECT_FALSE(world.initialize(shade));
    EXPECT_EQ(errorKind(shade), 6);
}

TEST_F(MovieWhiteBalance, ConfiguredTunesTakeTheConfiguredBounds)
{
    world.modelBit = 64;
    // From -30 to 30 there are 30 + 30 + 1 = 61 steps. The auto and incandescent tunes report
    // these, while the natural tune keeps the built-in 1225 even on a configured camera.
    vendortest::useConfiguredRange(30, -30, 0);
    TrovCapabilityEntry entry;
    std::vector<TrovCapabilityEntry> entries;
    for (const HvCapabilityIdentity* id : {&kHvClassCHvCapMovieWBTuneAuto, &kHvClassCHvCapMovieWBTuneNatural,
                                           &kHvClassCHvCapMovieWBTuneIncandescent}) {
        // One entry object serves all three tunes: push_back() stores a copy, so changing the
        // identifier in the next round leaves the stored entries alone.
        entry.capId = id->capabilityId;
        entry.defaultOperation = 6;
        entry.description = "tune";
        entries.push_back(entry);
    }
    vendortest::useModelEntries(entries);
    EXPECT_EQ(rangeOf(make(kHvClassCHvCapMovieWBTuneAuto)).ulSteps, 61u);
    EXPECT_EQ(rangeOf(make(kHvClassCHvCapMovieWBTuneNatural)).ulSteps, 1225u);
    EXPECT_EQ(rangeOf(make(kHvClassCHvCapMovieWBTuneIncandescent)).ulSteps, 61u);
    vendortest::clearModelEntries();
}

TEST_F(MovieWhiteBalance, PresetTunesTakeAnyConfiguredRangeElseTheBuiltInOne)
{
    // Presets 1 and 3 both get an entry, but the range configured next leaves out preset 3. Unlike
    // the shade tune, it then starts with the built-in range instead of failing.
    vendortest::useModelEntries({{kHvTROVCapability_MovieWBTunePreset1, 6}, {kHvTROVCapability_MovieWBTunePreset3, 6}});
    vendortest::useConfiguredRange(30, -30, 0, {kHvTROVCapability_MovieWBTunePreset3});
    auto* one = make(kHvClassCHvCapMovieWBTunePreset1);
    auto* three = make(kHvClassCHvCapMovieWBTunePreset3);
    EXPECT_EQ(rangeOf(one).ulSteps, 61u);
    const tagHvTROVRange builtIn = rangeOf(three);
    EXPECT_EQ(builtIn.ulSteps, 1225u);
    EXPECT_DOUBLE_EQ(builtIn.lfUpper, 1224.0);
    world.facade.calls.clear();
    EXPECT_EQ(setIndex(three, 700), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceMovieWBTunePreset3"].value, 700);
    EXPECT_EQ(world.facade.calls, std::vector<std::string>{"SetMovieWBTunePreset3"}) << "the others untouched";

    // Without its entry a preset tune does not start.
    auto* six = world.create(kHvClassCHvCapMovieWBTunePreset6.classId);
    EXPECT_FALSE(world.initialize(six));
}

// A wrong data type is refused with kind 2, and neither a get nor a set writes a line.
TEST_F(MovieWhiteBalance, ColourTemperatureRefusesAWrongDataTypeWithoutALine)
{
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    auto* c = make(kHvClassCHvCapMovieWBTuneColorTempEx);
    uint32_t value = 0;
    const auto answers = vendortest::withLogCaptured([&] {
        // The get wants the number by pointer and the set wants it by value, so each is given a
        // type that does not fit. Braces evaluate from left to right, so the get runs first and
        // the error kind read below is the one the set left.
        return std::pair {c->Operation(hv::kCmdGet, hv::kDataUInt32Value, &value, nullptr),
            c->Operation(hv::kCmdSet, hv::kDataEnum, &value, nullptr)};
    });
    EXPECT_EQ(answers, (std::pair {hv::kOpFailed, hv::kOpFailed}));
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrDataType);
    EXPECT_EQ(logcapture::lines(), std::vector<std::string> {});
}

TEST_F(MovieWhiteBalance, ColourTemperatureCountsStepsFromItsLowerBound)
{
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    auto& camera = world.facade.properties["DeviceMovieWBTuneColorTempEx"];
    camera.value = 5000;
    auto* c = make(kHvClassCHvCapMovieWBTuneColorTempEx);
    // A step is 10 and step 0 is 2500: 2500 + 750 * 10 = 10000 and 2500 + 250 * 10 = 5000. The
    // round with 250 has to come last, since the next check repeats the step that is then current.
    for (auto [index, kelvin] : {std::pair{0u, 2500}, std::pair{750u, 10000}, std::pair{250u, 5000}}) {
        EXPECT_EQ(setIndex(c, index), hv::kOpDone) << index;
        EXPECT_EQ(camera.value, kelvin) << index;
    }
    world.facade.calls.clear();
    EXPECT_EQ(setIndex(c, 250), hv::kOpDone);
    // 750 is the last step, so 751 is refused as out of range before anything is sent.
    EXPECT_EQ(setIndex(c, 751), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrRange);
    EXPECT_TRUE(world.facade.calls.empty()) << "the current step and a step past the end send nothing";

    camera.value = 5005;
    // (5005 - 2500) / 10 is 250.5, and the half step is dropped.
    EXPECT_EQ(rangeOf(c).ulValueIndex, 250u) << "truncated";
    uint32_t v = 0;
    // The temperature answers a get as a range; asking for a plain number is a wrong data type.
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrDataType);
}

TEST_F(MovieWhiteBalance, ColourAdjustmentDividesByTheConfiguredStep)
{
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    // Bounds 0 to 480 with a step width of 10 give 480 / 10 + 1 = 49 steps, numbered 0 to 48.
    vendortest::useConfiguredRange(480, 0, 245, {}, 10);
    auto& camera = world.facade.properties["DeviceMovieWBTuneColorAdjust"];
    camera.value = 245;
    auto* c = make(kHvClassCHvCapMovieWBTuneColorAdjust);
    const tagHvTROVRange r = rangeOf(c);
    EXPECT_EQ(r.ulSteps, 49u);
    EXPECT_DOUBLE_EQ(r.lfUpper, 48.0);
    // 245 / 10 is 24 with a remainder of 5. The capability keeps the 5 and adds it to the next
    // write.
    EXPECT_EQ(r.ulValueIndex, 24u);
    EXPECT_EQ(setIndex(c, 30), hv::kOpDone);
    // Step 30 is 30 * 10 = 300, and the remainder 5 read with the old value makes it 305.
    EXPECT_EQ(camera.value, 305) << "the remainder goes back";
}

TEST_F(MovieWhiteBalance, ExposureLockForbidsTheAdjustmentButNotTheTemperature)
{
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    // With a step width of 1, step 3 lies inside both ranges, so the refusal below is due to the
    // lock and not to the range.
    vendortest::useConfiguredRange(48, 0, 24, {}, 1);
    auto* temperature = make(kHvClassCHvCapMovieWBTuneColorTempEx);
    auto* adjustment = make(kHvClassCHvCapMovieWBTuneColorAdjust);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_LockExposureEx).change(2);
    // The exact list shows that the temperature stays silent: the lock is no part of its rule.
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_MovieWBTuneColorAdjust}}));
    EXPECT_EQ(setIndex(adjustment, 3), hv::kOpFailed);
    EXPECT_EQ(setIndex(temperature, 3), hv::kOpDone);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    // The lock is still 2, so the adjustment was already forbidden and has nothing new to tell.
    // The temperature uses event 4 where the other tunes send 267.
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_MovieWBTuneColorTempEx}}))
        << "the temperature reports its rule as a change";
}

// The rule every tune and the lamp type share.
TEST_F(MovieWhiteBalance, RecordingWithTheStillSettingForbidsTuning)
{
    // Kept as a reference because the test moves the mode twice: to 15, which follows the still
    // setting, and back to 2.
    auto& movieMode = world.sibling(kHvTROVCapability_MovieWBMode, 2);
    auto* tune = make(kHvClassCHvCapMovieWBTuneCloudy);
    auto* lamp = make(kHvClassCHvCapMovieWBFluorescentType);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    // The recording is on, but the movie uses its own mode 2, so the tune can still be set.
    EXPECT_EQ(setIndex(tune, 10), hv::kOpDone) << "another mode does not forbid it by itself";
    world.sink.events.clear();
    movieMode.change(15);
    // Both conditions now hold, and each capability tells the loss of its set once, in the order
    // in which they were made.
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_MovieWBTuneCloudy},
                                                     {267, kHvTROVCapability_MovieWBFluorescentType}}));
    EXPECT_EQ(setIndex(tune, 11), hv::kOpFailed);
    EXPECT_EQ(setIndex(lamp, 0), hv::kOpFailed);
    movieMode.change(2);
    // The mode is back at 2, so the recording forbids nothing any more and the refusal of the tune
    // comes from the exposure lock alone.
    world.sibling(kHvTROVCapability_LockExposureEx).change(3);
    EXPECT_EQ(setIndex(tune, 11), hv::kOpFailed);
    world.sibling(kHvTROVCapability_LockExposureEx).change(0);
    // With lock and mode both back, the lamp type accepts the very set it refused above.
    EXPECT_EQ(setIndex(lamp, 0), hv::kOpDone);
}

TEST_F(MovieWhiteBalance, LampTypeFallsBackToPreviousThenDefault)
{
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    auto& lamp = world.facade.properties["DeviceMovieWBFluorescentType"];
    // The configured list is 1, 3, 5 with default 3, so 5 is index 2 and the default is index 1.
    lamp.value = 5;
    auto* c = make(kHvClassCHvCapMovieWBFluorescentType);
    tagHvTROVEnum record{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulIndex, 2u);
    EXPECT_EQ(record.ulDefaultIndex, 1u) << "the index of 3";
    // 4 is not in the list. The selection stays on 5, the last listed value read, rather than
    // going to the default, whose index would be 1.
    lamp.value = 4;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulIndex, 2u) << "the previous value";

}

TEST_F(MovieWhiteBalance, LampTypeListWithoutTheDefaultValue)
{
    // Its default lands on the first entry, never past the end of the list.
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    vendortest::useConfiguredList(kHvTROVCapability_MovieWBFluorescentType, {7, 8}, 3);
    // Neither the camera's 4 nor the default 3 is in the list, and no listed value was read
    // before. Both indices fall to 0, which is the value 7.
    world.facade.properties["DeviceMovieWBFluorescentType"].value = 4;
    auto* c = make(kHvClassCHvCapMovieWBFluorescentType);
    tagHvTROVEnum record{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulIndex, 0u);
    EXPECT_EQ(record.ulDefaultIndex, 0u);
    EXPECT_EQ(listOf(c)->GetValue(), 7u);
}

// On a configured camera the still lamp type's default entry is still the
// value 3, whatever default the configuration names.
TEST_F(MovieWhiteBalance, StillLampTypeDefaultIsThreeOnConfiguredCameras)
{
    // The configuration names 5, which would be index 2, but the answer is 1, the index of 3. The
    // camera's 9 is not listed and has no bearing on the default.
    EXPECT_EQ(configuredStillLamp({1, 3, 5}, 5, 9).ulDefaultIndex, 1u);
}

// A still list without 3 has no default entry: its index is the list's
// length; an unlisted camera value still selects inside the list.
TEST_F(MovieWhiteBalance, StillLampTypeListWithoutThreeHasNoDefaultEntry)
{
    const tagHvTROVEnum record = configuredStillLamp({7, 8}, 7, 4);
    ASSERT_NE(lamp, nullptr);
    // The length 2 stands for no default entry, even though the configuration names 7, which is in
    // the list. The movie lamp type answers 0 in this position.
    EXPECT_EQ(record.ulDefaultIndex, 2u);
    EXPECT_EQ(record.ulIndex, 0u);
    EXPECT_EQ(listOf(lamp)->GetValue(), 7u);
}

// Without the model layer's values the still lamp type and colour
// adjustment record the codes their classes fix.
TEST_F(MovieWhiteBalance, StillTwinsWithoutTheirConfiguredValuesRecordTheirCodes)
{
    world.modelBit = 64;
    // SetUp() configured a range for every test, so it has to be cleared before the capabilities
    // start.
    vendortest::clearConfiguredRange();
    vendortest::useModelEntries({{kHvTROVCapability_WBFluorescentType, 0xE}, {kHvTROVCapability_WBTuneColorAdjust, 0xE}});
    for (const auto& [row, code] : {std::pair {&kHvClassCHvCapWBFluorescentType, 0x1417F1u},
             std::pair {&kHvClassCHvCapWBTuneColorAdjust, 0x1418ADu}}) {
        IHvCapability* c = world.create(row->classId);
        ASSERT_NE(c, nullptr);
        // The result is left unread on purpose of the check that follows: what counts is the
        // recorded error, kind and code together.
        world.initialize(c);
        EXPECT_EQ(vendortest::errorOf(c), (std::pair<int32_t, uint32_t> {hv::kErrConfig, code}));
    }
}

// The still twins: recording takes their set unless the movie follows the
// photo settings; the lock counts for the lamp type only, the exposure mode
// for the adjustment only.
TEST_F(MovieWhiteBalance, StillTwinsFollowTheirOwnRule)
{
    auto& movieMode = world.sibling(kHvTROVCapability_MovieWBMode, 15);
    auto* lamp = make(kHvClassCHvCapWBFluorescentType);
    auto* adjustment = make(kHvClassCHvCapWBTuneColorAdjust);
    // Reads the set bit from a fresh, zeroed record on each call, without writing to the camera.
    auto settable = [](IHvCapability* c) {
        tagHvTROVCapInfo info{};
        EXPECT_TRUE(c->GetInfo(&info));
        return (info.ulOperations & hv::kOpSet) != 0;
    };
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_TRUE(settable(lamp)) << "the movie takes the photo settings";
    EXPECT_TRUE(settable(adjustment));
    // The movie now has its own mode while it records, and both still twins lose their set.
    movieMode.change(2);
    EXPECT_FALSE(settable(lamp));
    EXPECT_FALSE(settable(adjustment));
    // The recording ends first, so what follows is the effect of the lock alone.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    world.sibling(kHvTROVCapability_LockExposureEx).change(2);
    EXPECT_FALSE(settable(lamp));
    EXPECT_TRUE(settable(adjustment));
    world.sibling(kHvTROVCapability_LockExposureEx).change(0);
    // 3 is M, and 4 lies above it. The adjustment loses its set while the lamp type keeps it.
    world.sibling(kHvTROVCapability_ExposureMode).change(4);
    EXPECT_TRUE(settable(lamp));
    EXPECT_FALSE(settable(adjustment));
    // Index 2 of the list 1, 3, 5 is the value 5, and it goes out through the still command, not
    // the movie one.
    EXPECT_EQ(setIndex(lamp, 2), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetWBFluorescentType"].lValue, 5);
    EXPECT_FALSE(world.facade.called("SetMovieWBFluorescentType"));
}

// The still lamp type answers the camera value; a reported value selects
// its entry and tells the observers, an unlisted one changes nothing.
TEST_F(MovieWhiteBalance, StillLampTypeTakesReportedValues)
{
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    world.facade.properties["DeviceWBFluorescentType"].value = 5;
    auto* lamp = make(kHvClassCHvCapWBFluorescentType);
    void* face = nullptr;
    ASSERT_EQ(lamp->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransInteger*>(face);
    EXPECT_EQ(value->GetValue(), 5u);
    // Attached after the start, so the counts below begin at 0.
    vendortest::CountingObserver counter(lamp);
    // An unlisted report is still answered with true, although neither the selection nor the
    // observers notice it.
    EXPECT_TRUE(value->SetValue(4));
    EXPECT_EQ(value->GetValue(), 5u);
    EXPECT_EQ(counter.calls, 0);
    // Here the argument is the reported value itself, not an index: 1 selects the first entry and
    // tells the observers once.
    EXPECT_TRUE(value->SetValue(1));
    EXPECT_EQ(value->GetValue(), 1u);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_FALSE(world.facade.called("SetWBFluorescentType")) << "nothing goes back to the camera";
    value->Release();
}

// The still lamp type names the mandatory sibling it misses, in its own
// words, and only once.
TEST_F(MovieWhiteBalance, StillLampTypeNamesAMissingSibling)
{
    for (uint32_t missing : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovieWBMode}) {
        // A new source is used because the fixture's own world already holds the spot measurement
        // sibling. It gets the recording status and just one of the other two, so one mandatory
        // sibling is absent in each round.
        FakeSource w;
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                 kHvTROVCapability_MovieWBMode}) {
            if (id != missing) {
                w.sibling(id, 0);
            }
        }
        // Emptied in each round, otherwise the line of the first round would count in the second.
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        EXPECT_EQ(w.ready(kHvClassCHvCapWBFluorescentType), nullptr);
        hvlog::setOutput(nullptr, nullptr);
        const std::string name = missing == kHvTROVCapability_SpotWBMode ? "kHvTROVCapability_SpotWBMode"
                                                                         : "kHvTROVCapability_MovieWBMode";
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in  getting Capability " + name)) << name;
        // The exposure mode and the exposure lock are not registered here either, yet the absent
        // mandatory sibling accounts for the only line.
        EXPECT_EQ(logcapture::lines().size(), 1u) << name;
    }
}

} // namespace
