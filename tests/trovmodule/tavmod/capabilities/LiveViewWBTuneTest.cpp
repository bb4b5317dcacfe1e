// Live-view white-balance tuning: built-in and configured ranges, the
// colour temperature's truncated indexes, and the colour adjustment's
// packed camera codes.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "ConfiguredEntry.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;

// The index is carried in the pointer argument itself, not in memory it points to.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

// Both entries are set before a capability is made, because initialization reads them. Tests that
// need other operations or a rule replace them first.
class LiveViewWBTune : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvTROVCapability_LiveViewWBTuneColorTemp, 0x06},
                                     {kHvTROVCapability_LiveViewWBTuneColorAdjust, 0x06}});
    }
};

TEST_F(LiveViewWBTune, BuiltInColourTemperature)
{
    vendortest::useConfiguredRange(0, 0, 0, {kHvTROVCapability_LiveViewWBTuneColorTemp});
    auto& camera = world.facade.properties["DeviceLiveViewWBTuneColorTemp"];
    camera.value = 5005;
    camera.defaultValue = 5000;
    auto* c = make(kHvClassCHvCapLiveViewWBTuneColorTemp);
    tagHvTROVRange range{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_DOUBLE_EQ(range.lfLower, 2500.0);
    EXPECT_DOUBLE_EQ(range.lfUpper, 10000.0);
    // Steps of 10 from 2500 to 10000 give 7500 / 10 + 1 = 751 positions. The camera's 5005 lies at
    // (5005 - 2500) / 10 = 250.5, which becomes 250.
    EXPECT_EQ(range.ulSteps, 751u);
    EXPECT_EQ(range.ulValueIndex, 250u) << "truncated, not rounded";
    // The last index writes 2500 + 750 * 10 = 10000. 751 equals the step count and is the first
    // index refused.
    ASSERT_EQ(setIndex(c, 750), hv::kOpDone);
    EXPECT_EQ(camera.value, 10000);
    EXPECT_EQ(setIndex(c, 751), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrRange);
}

// A rule of the model layer changes the operations of these ranges, never
// their range: the client hears of new operations (267) and of nothing else.
TEST_F(LiveViewWBTune, ARuleReportsOnlyNewOperations)
{
    const uint32_t watched = kHvTROVCapability_MovRecInCardStatus;
    auto& recording = world.sibling(watched, 0);
    for (const HvCapabilityIdentity* row :
         {&kHvClassCHvCapLiveViewWBTuneColorTemp, &kHvClassCHvCapLiveViewWBTuneColorAdjust}) {
        // The value 1 stands in both lists of the rule, 0 in the second alone. Below, the update
        // to 1 sends an event and the update to 0 sends none.
        vendortest::useModelEntries(
            {vendortest::entryWatching(row->capabilityId, 0x06, watched, {{1, false}}, {{1, true}, {0, true}})});
        recording.value = 0;
        auto* c = make(*row);
        ASSERT_NE(c, nullptr);
        world.sink.events.clear();
        // Assigning value tells no observer, so UpdateObserver is called by hand. The sibling and
        // the argument get the same number, so that they agree whichever one the rule reads.
        recording.value = 1;
        EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(watched, 1));
        EXPECT_EQ(world.sink.events, (std::vector<vendortest::Event>{{267, row->capabilityId}})) << row->capabilityId;
        world.sink.events.clear();
        recording.value = 0;
        EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(watched, 0));
        EXPECT_TRUE(world.sink.events.empty()) << "no events asked for";
        world.releaseAll();
    }
}

TEST_F(LiveViewWBTune, ConfiguredStepWidth)
{
    vendortest::useConfiguredRange(10000, 2500, 5000, {}, 50);
    auto* c = make(kHvClassCHvCapLiveViewWBTuneColorTemp);
    tagHvTROVRange range{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    // (10000 - 2500) / 50 + 1 = 151; the built-in width of 10 would give 751.
    EXPECT_EQ(range.ulSteps, 151u);
    world.releaseAll();

    // The entry's bounds stand as they are, a negative lower one too.
    vendortest::useConfiguredRange(100, -50, 0, {}, 50);
    c = make(kHvClassCHvCapLiveViewWBTuneColorTemp);
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_DOUBLE_EQ(range.lfLower, -50.0);
    EXPECT_EQ(range.ulSteps, 4u);
}

// A camera code holds the adjustment as its quotient by 15 and keeps a second number in the
// remainder. The code 37 is 2 * 15 + 7, so the index is 2; the upper bound 48 gives 48 / 15 = 3
// and hence the four steps 0 to 3.
TEST_F(LiveViewWBTune, PackedColourAdjustment)
{
    vendortest::useConfiguredRange(48, 0, 24);
    auto& camera = world.facade.properties["DeviceLiveViewWBTuneColorAdjust"];
    camera.value = 37;
    auto* c = make(kHvClassCHvCapLiveViewWBTuneColorAdjust);
    tagHvTROVRange range{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_DOUBLE_EQ(range.lfUpper, 3.0);
    EXPECT_EQ(range.ulSteps, 4u);
    EXPECT_EQ(range.ulValueIndex, 2u);
    ASSERT_EQ(setIndex(c, 1), hv::kOpDone);
    // Index 1 is written as 1 * 15 + 7 = 22. Writing 15 alone would wipe the remainder the camera
    // had.
    EXPECT_EQ(camera.value, 22) << "the remainder 7 goes back unchanged";

    // A reported code is split and told once.
    vendortest::CountingObserver watcher(c);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransFloat*>(face);
    // SetDeviceValue takes the packed code, while GetValue returns the quotient. 22 is what the
    // set above left, so the observer is not called; 45 is 3 * 15 + 0, a new value, and brings one
    // call.
    EXPECT_TRUE(value->SetDeviceValue(22));
    EXPECT_EQ(watcher.calls, 0);
    EXPECT_TRUE(value->SetDeviceValue(45));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_DOUBLE_EQ(value->GetValue(), 3.0);
    value->Release();
}

// Unpacked (factor 1), a negative lower bound is taken as the entry gives
// it; only a packed one falls back to the built-in range.
TEST_F(LiveViewWBTune, AnUnpackedAdjustmentKeepsANegativeLowerBound)
{
    // Factor 1 keeps -5 to 5, which is 11 steps. With factor 2 the entry's range is dropped and
    // the range starts at 0 with 49 steps.
    for (int32_t factor : {1, 2}) {
        vendortest::useConfiguredRange(5, -5, 0, {}, factor);
        auto* c = make(kHvClassCHvCapLiveViewWBTuneColorAdjust);
        ASSERT_NE(c, nullptr);
        tagHvTROVRange range{};
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
        EXPECT_DOUBLE_EQ(range.lfLower, factor == 1 ? -5.0 : 0.0) << factor;
        EXPECT_EQ(range.ulSteps, factor == 1 ? 11u : 49u) << factor;
        world.releaseAll();
    }
}

} // namespace

namespace {

// The colour temperature's get and set are its own: each refusal has its
// place.
TEST_F(LiveViewWBTune, ColourTemperatureRefusalsCarryTheirPlaces)
{
    vendortest::useConfiguredRange(10000, 2500, 5000, {}, 50);
    auto* c = make(kHvClassCHvCapLiveViewWBTuneColorTemp);
    ASSERT_NE(c, nullptr);
    uint32_t value = 0;
    // Index 151 is one past the last of the 151 steps, 0 to 150. The last row is refused as not
    // supported rather than for its data type, although the same type fails a get in the first
    // row.
    const vendortest::Refusal cases[] = {
        {hv::kCmdGet, hv::kDataUInt32Ptr, &value, hv::kErrDataType, 0x1725FD},
        {hv::kCmdSet, hv::kDataUInt32Ptr, &value, hv::kErrDataType, 0x1725D5},
        {hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{151}), hv::kErrRange, 0x1725DB},
        {hv::kCmdGetDefault, hv::kDataUInt32Ptr, &value, hv::kErrNotSupported, 0x172616},
    };
    for (const auto& k : cases) {
        vendortest::expectRefused(c, k);
    }
    world.releaseAll();

    // An entry that allows neither a get nor a set.
    vendortest::useModelEntries({{kHvTROVCapability_LiveViewWBTuneColorTemp, hv::kOpGetDefault}});
    c = make(kHvClassCHvCapLiveViewWBTuneColorTemp);
    tagHvTROVRange range{};
    // A get accepts kDataRange in the tests above, so its refusal here is due to the entry's
    // operations. The places differ from those for a wrong data type, which tells the two refusals
    // apart.
    for (const auto& [command, code] : {std::pair{hv::kCmdGet, 0x1725F7u}, std::pair{hv::kCmdSet, 0x1725C6u}}) {
        EXPECT_EQ(c->Operation(command, hv::kDataRange, &range, nullptr), hv::kOpFailed) << code;
        const auto [kind, place] = vendortest::errorOf(c);
        EXPECT_EQ(kind, hv::kErrNotSupported) << std::hex << code;
        EXPECT_EQ(place, code) << std::hex << place;
    }
}

// A start without its model-layer entry writes its line at the place each
// of these classes gives it.
TEST(LiveViewWBTuneAlone, AStartWithoutItsEntryIsToldAtTheClassesOwnLine)
{
    const std::pair<int32_t, int> lineOfClass[] = {{kHvClassCHvCapLiveViewWBTuneColorTemp.classId, 9490},
        {kHvClassCHvCapLiveViewWBTuneColorAdjust.classId, 11416}, {kHvClassCHvCapMovieLogOutput.classId, 4617}};
    for (const auto& [classId, line] : lineOfClass) {
        vendortest::FakeSource world;
        // Each class gets a new source, and this test loads no entry, so Initialize fails on the
        // missing one.
        world.modelBit = 64;
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        EXPECT_FALSE(world.initialize(world.create(classId))) << line;
        hvlog::setOutput(nullptr, nullptr);
        // The closing space ends the number, so 4617 does not match a longer number that begins
        // with it.
        const std::string at = "1 2 trovmodule/tavmod/hvqk2capvendor6 Initialize " + std::to_string(line) + " ";
        EXPECT_TRUE(logcapture::loggedAt(at, "Error in  CHvReadOnlyCommonConfig::Initialize().")) << line;
        world.releaseAll();
    }
}

} // namespace
