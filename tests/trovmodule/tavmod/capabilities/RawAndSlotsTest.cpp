// RAW compression, card slots and vignette control: lists with and without
// the model layer, codes the lists lack, a slot that is never written and
// the vignette control's idle rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "ConfiguredEntry.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// Runs list and value capabilities against a fake camera whose properties, failures and call
// record the tests set and inspect. Model entries and configured lists are installed before a
// capability is made, because Initialize already depends on them. Changes to watched siblings then
// drive list rebuilds and the set bit, and the events gathered in the sink show what was reported.
// The sink is cleared just before the change under test, so that events from building the
// capability do not count.
class RawAndSlots : public vendortest::WorldTest {};

TEST_F(RawAndSlots, CompressionListDependsOnTheSetBit)
{
    const uint32_t id = kHvClassCHvCapCompressRAWEx.capabilityId;
    auto& camera = world.facade.properties["DeviceCompressRAWEx"];
    // Both 7 and 9 lie outside the list 0 to 4, so the value and the default each have to fall
    // back to code 2.
    camera.value = 7;
    camera.defaultValue = 9;

    // Without the set bit: no list and no camera read.
    vendortest::useModelEntries({{id, 0x1A}});
    // The entry's 0x1A and the later 0x1E differ only in 0x04, the set bit, so that bit alone
    // accounts for the empty list here and the full one below.
    auto* fixed = make(kHvClassCHvCapCompressRAWEx);
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(vendortest::listOf(fixed).empty());
    EXPECT_EQ(vendortest::enumOf(fixed)->currentIndex(), 0u);
    EXPECT_FALSE(world.facade.called("GetCompressRAWEx"));
    world.releaseAll();

    // With it and no configured list: 0 to 4; unknown codes read as 2.
    vendortest::useModelEntries({{id, 0x1E}});
    auto* c = make(kHvClassCHvCapCompressRAWEx);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(vendortest::listOf(c), (std::vector<uint32_t> {0, 1, 2, 3, 4}));
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 2u);
    EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), 2u);
    EXPECT_EQ(vendortest::enumOf(c)->defaultIndex(), 2u);

    // A get does not ask the camera; a set writes the code of the index.
    const size_t calls = world.facade.calls.size();
    tagHvTROVEnum record {};
    // An unchanged call count shows that the get is answered from the value kept since Initialize.
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.calls.size(), calls);
    // The number travels in the pointer itself. Index 4 of the list 0 to 4 holds code 4, so the
    // camera's 7 becomes 4.
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(4), nullptr), hv::kOpDone);
    EXPECT_EQ(camera.value, 4);
}

// The RAW compression and the active slot trace what they read and write.
TEST_F(RawAndSlots, CompressionAndActiveSlotTraceTheirValues)
{
    const uint32_t id = kHvClassCHvCapCompressRAWEx.capabilityId;
    world.facade.properties["DeviceCompressRAWEx"].value = 3;
    world.facade.properties["DeviceActiveSlot"].value = 2;
    vendortest::useModelEntries({{id, 0x1A}});
    // Captured lines outlive a single test, so old ones are dropped first; otherwise they could
    // satisfy the checks below.
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    ASSERT_NE(make(kHvClassCHvCapCompressRAWEx), nullptr);
    // Looked up before the second capability exists, so the message can only stem from the entry
    // without the set bit.
    const bool emptyTraced = logcapture::loggedAt("1 2 ", "CHvCapCompressRAWEx is empty");
    world.releaseAll();
    vendortest::useModelEntries({{id, 0x1E}, {kHvTROVCapability_ActiveSlot, 0x16}});
    auto* c = make(kHvClassCHvCapCompressRAWEx);
    ASSERT_NE(c, nullptr);
    const int32_t written =
        c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {4}), nullptr);
    // Planted after the first set has gone through: the write of 4 leaves a normal trace, and only
    // the following write of 1 leaves the error line.
    world.facade.failures["SetCompressRAWEx"] = hv::kErrUnexpected;
    c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {1}), nullptr);
    ASSERT_NE(make(kHvClassCHvCapActiveSlot), nullptr);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(emptyTraced);
    EXPECT_EQ(written, hv::kOpDone);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "GetCompressRAW m_ulValue = 3"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "write SetCompressRaw m_ulValue = 4"));
    // The line is pinned at its start and its end while the middle stays open; rfind with position
    // 0 is a prefix test. Two spaces in front of "Error" are refused.
    EXPECT_TRUE(std::any_of(logcapture::lines().begin(), logcapture::lines().end(), [](const std::string& line) {
        return line.rfind("1 2 ", 0) == 0 && line.ends_with(" Error in SetCompressRaw")
            && line.find("  Error") == std::string::npos;
    }));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "GetActiveSlot value = 2"));
}

TEST_F(RawAndSlots, SecondSlotNeedsItsListAndFallsToTheLastEntry)
{
    const uint32_t id = kHvTROVCapability_Slot2ImageSaveMode;
    vendortest::useModelEntries({{id, 0x1E}});
    // Created and initialised in separate steps because Initialize is expected to fail, and the
    // capability is still needed afterwards to ask for its error kind.
    auto* missing = world.create(kHvClassCHvCapSlot2ImageSaveMode.classId);
    EXPECT_FALSE(world.initialize(missing));
    EXPECT_EQ(vendortest::errorKind(missing), 6);
    world.releaseAll();

    vendortest::useConfiguredList(id, {0, 1, 2}, 0);
    // The list 0, 1, 2 has no 5, so the last entry, index 2, is taken. RAW compression differs: it
    // falls back to code 2 although its list runs on to 4.
    world.facade.properties["DeviceSlot2ImageSaveMode"].value = 5;
    auto* c = make(kHvClassCHvCapSlot2ImageSaveMode);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), 2u);
    EXPECT_EQ(vendortest::enumOf(c)->GetValue(), 2u);
}

// A rule that changes the list rebuilds it; a rebuild whose read fails
// sends no event 4.
TEST_F(RawAndSlots, SecondSlotReportsOnlyARebuildThatWorked)
{
    const uint32_t id = kHvTROVCapability_Slot2ImageSaveMode;
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    // The list rule has an outcome for both 1 and 0, so moving the recording state either way asks
    // for a rebuild.
    vendortest::useModelEntries(
        {vendortest::entryWatching(id, 0xE, kHvTROVCapability_MovRecInCardStatus, {}, {{1, true}, {0, true}})});
    vendortest::useConfiguredList(id, {0, 1, 2}, 0);
    auto* c = make(kHvClassCHvCapSlot2ImageSaveMode);
    ASSERT_NE(c, nullptr);
    world.sink.events.clear();
    recording.change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, id}}));
    world.sink.events.clear();
    // The list itself is still configured, so the failed camera read is the only thing that can
    // hold back event 4.
    world.facade.failures["GetSlot2ImageSaveMode"] = hv::kErrDeviceLost;
    recording.change(0);
    EXPECT_TRUE(world.sink.events.empty());
    // A rebuild without its configured list leaves none.
    world.facade.failures.clear();
    // The read works again at this point, which leaves the missing list as the only cause. The old
    // entries 0, 1, 2 must not survive the failed rebuild.
    vendortest::clearConfiguredRange();
    recording.change(1);
    EXPECT_TRUE(world.sink.events.empty());
    EXPECT_TRUE(vendortest::listOf(c).empty());
}

// Only the rule that changed the list rebuilds it: a later change that
// only moves the operations sends no event 4.
TEST_F(RawAndSlots, ARebuildAnswersOnlyTheChangeThatAskedForIt)
{
    const uint32_t id = kHvTROVCapability_Slot2ImageSaveMode;
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    auto& spot = world.sibling(kHvTROVCapability_SpotWBMode, 0);
    TrovCapabilityEntry entry
        = vendortest::entryWatching(id, 0xE, kHvTROVCapability_MovRecInCardStatus, {}, {{1, true}, {0, true}});
    // This second rule touches only the set bit, whereas the rule on the recording state changes
    // the list. One capability thus sees both kinds of change.
    entry.observerRules.push_back(vendortest::setRule(kHvTROVCapability_SpotWBMode, {{1, false}}));
    vendortest::useModelEntries({entry});
    vendortest::useConfiguredList(id, {0, 1, 2}, 0);
    auto* c = make(kHvClassCHvCapSlot2ImageSaveMode);
    ASSERT_NE(c, nullptr);
    // Causes a real rebuild first. If the request for it stayed pending, the spot white balance
    // change below would send event 4 in addition to 267.
    recording.change(1);
    world.sink.events.clear();
    spot.change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, id}}));
}

TEST_F(RawAndSlots, ActiveSlotIsNeverWrittenAndBitDepthStartsAtOne)
{
    vendortest::useModelEntries({{kHvTROVCapability_ActiveSlot, 0x16}, {kHvClassCHvCapCompressRAWBitMode.capabilityId, 0x16}});
    world.facade.properties["DeviceActiveSlot"].value = 2;
    world.facade.properties["DeviceCompressRAWBitMode"].value = 3;
    auto* slot = make(kHvClassCHvCapActiveSlot);
    auto* depth = make(kHvClassCHvCapCompressRAWBitMode);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(depth, nullptr);

    // The entry's 0x16 contains 0x04, the set bit, and still the set must fail without a command
    // reaching the camera.
    EXPECT_EQ(slot->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpFailed);
    EXPECT_FALSE(world.facade.called("SetActiveSlot"));
    uint32_t v = 0;
    ASSERT_EQ(slot->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 2u);

    // Has to be checked before the gets below. The default is 1 while the camera holds 3, so the
    // later 3 can only have come from the camera.
    EXPECT_FALSE(world.facade.called("GetCompressRAWBitMode")) << "Initialize does not ask the camera";
    ASSERT_EQ(depth->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 1u);
    ASSERT_EQ(depth->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 3u);
}

TEST_F(RawAndSlots, VignetteControlIsSettableOnlyWhileIdle)
{
    // Neither sibling exists yet, so Initialize has nothing to watch and must fail.
    auto* lonely = world.create(kHvClassCHvCapVignetteControl.classId);
    EXPECT_FALSE(world.initialize(lonely)) << "both watched settings are needed";
    EXPECT_EQ(vendortest::errorKind(lonely), hv::kErrUnexpected);
    world.releaseAll();

    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    auto& spot = world.sibling(kHvTROVCapability_SpotWBMode, 0);
    auto* c = make(kHvClassCHvCapVignetteControl);
    ASSERT_NE(c, nullptr);
    const uint32_t id = kHvTROVCapability_VignetteControl;
    EXPECT_EQ(vendortest::operationsOf(c), 0x16u);
    world.sink.events.clear();
    recording.change(1);
    EXPECT_EQ(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    spot.change(1);
    // The recording has ended but spot white balance is still 1, so one idle setting is not enough
    // to bring the set back.
    recording.change(0);
    EXPECT_EQ(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    spot.change(0);
    EXPECT_EQ(vendortest::operationsOf(c), 0x16u);
    // Four changes give two events: the first takes the set away and the last returns it. The two
    // in between leave the operations as they were and report nothing.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, id}, {267, id}}));
}

} // namespace
