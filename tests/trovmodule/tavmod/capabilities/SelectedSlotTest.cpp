// The selected slot's rules, case by case as the camera's states combine.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "SelectedSlot.h"
#include "VendorTestWorld.h"

namespace {

// Tests the choice of the selected slot on two levels. First, hand-made inputs go straight into
// hvSelectedSlot and the answer is compared row by row. Then the capability itself is built on
// fake siblings and two storage data sets, so that the same inputs have to be gathered from the
// camera's replies. For this the siblings come first, then the model entries and storage replies,
// and the slot last. The trace is captured as well, to tell which rules ran and in what order
// lines were written.
struct Case {
    const char* what;
    HvSlotInputs in;
    uint32_t previous;
    uint32_t expected;
};

// Builds inputs for the still rules and leaves the live view fields at their defaults. The
// read-only count is derived from the two flags and so lies between 0 and 2; a slot listed twice
// cannot be expressed here and needs the count overwritten.
HvSlotInputs still(std::optional<uint32_t> active, uint32_t cards, uint32_t remaining, bool firstRO = false,
                   bool secondRO = false)
{
    HvSlotInputs in;
    in.activeSlot = active;
    in.cards = cards;
    in.remaining = remaining;
    in.firstReadOnly = firstRO;
    in.secondReadOnly = secondRO;
    in.readOnlyCards = (firstRO ? 1 : 0) + (secondRO ? 1 : 0);
    return in;
}

// Sets the live view status and the selector together, because the movie rules apply only when
// both say so. Read-only flags and the remaining count keep their defaults.
HvSlotInputs movie(uint32_t cards, std::optional<uint32_t> destination, std::optional<uint32_t> active,
                   uint32_t prohibitions)
{
    HvSlotInputs in;
    in.liveViewStatus = 1;
    in.liveViewSelector = 1;
    in.cards = cards;
    in.recordDestination = destination;
    in.activeSlot = active;
    in.prohibitions = prohibitions;
    return in;
}

TEST(SelectedSlot, RulesForStillsAndMovies)
{
    // The first slot listed twice, read only both times.
    HvSlotInputs firstListedTwice = still(3, 2, 0, true, false);
    // The flags alone give a count of 1, which would mean no space. With 2 the same inputs have to
    // give a card error, so the count decides and not the two flags.
    firstListedTwice.readOnlyCards = 2;
    HvSlotInputs selectorWithoutLiveView = movie(2, 1, std::nullopt, 0x8);
    // With live view off the destination 1 and the prohibition 0x8 no longer matter. The remaining
    // count of 5 keeps the still rules from answering "no space", so two cards without an active
    // slot give the single slot.
    selectorWithoutLiveView.liveViewStatus = 0;
    selectorWithoutLiveView.remaining = 5;
    // The previous value matters where the inputs decide nothing: the movie row with two cards and
    // no destination, active slot or prohibition hands its 5 back. In the row without a card the
    // previous 4 is passed over, since the missing card already decides.
    const Case cases[] = {
        {"still, two cards, no active slot", still(std::nullopt, 2, 5), 0, kHvSlotSingle},
        {"still, two cards, no active slot, full", still(std::nullopt, 2, 0), 0, kHvSlotNoSpace},
        {"still, active 2, full, second read only", still(2, 2, 0, false, true), 0, kHvSlotCardError},
        {"still, active 2, full, second writable", still(2, 2, 0), 0, kHvSlotSecondNoSpace},
        {"still, active 3, full, both read only", still(3, 2, 0, true, true), 0, kHvSlotCardError},
        {"still, active 3, full, one read only", still(3, 2, 0, true, false), 0, kHvSlotNoSpace},
        {"still, active 3, full, one slot read only listed twice", firstListedTwice, 0, kHvSlotCardError},
        {"still, no card", still(1, 0, 5), 4, kHvSlotNoCard},
        {"movie, two cards, destination 1, no space", movie(2, 1, std::nullopt, 0x8), 0, kHvSlotFirstNoSpace},
        {"movie, no card, no space", movie(0, std::nullopt, std::nullopt, 0x8), 0, kHvSlotNoSpace},
        {"movie, two cards, nothing to tell", movie(2, std::nullopt, std::nullopt, 0), 5, 5},
        {"movie, one card, card error", movie(1, std::nullopt, 2, 0x800), 0, kHvSlotCardError},
        {"movie, one card, no card bit", movie(1, std::nullopt, 1, 0x1), 0, kHvSlotNoCard},
        {"movie selector with live view off: still rules", selectorWithoutLiveView, 0, kHvSlotSingle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hvSelectedSlot(c.in, c.previous), c.expected) << c.what;
    }
}

// The selected slot's entry watching `watched` and both storage data sets;
// the camera lists `storages`, each card answering the access capability
// `access`. The storage list is read once so that the slot finds it.
void useStorages(vendortest::FakeSource& world, std::initializer_list<uint32_t> watched,
                 const std::vector<uint32_t>& storages, uint16_t access)
{
    TrovCapabilityEntry entry;
    entry.capId = kHvClassCHvCapSelectedSlot.capabilityId;
    entry.defaultOperation = hv::kOpGet;
    entry.description = "configured";
    // A copy, because an initializer list cannot grow; the slot also has to watch both storage
    // data sets.
    std::vector<uint32_t> observed(watched);
    observed.push_back(kHvClassCHvCapGetStorageIDS.capabilityId);
    observed.push_back(kHvClassCHvCapGetStorageInfoDataSet.capabilityId);
    for (uint32_t id : observed) {
        TrovObserverRule rule;
        rule.observedCapId = id;
        rule.applicable = true;
        entry.observerRules.push_back(rule);
    }
    vendortest::useModelEntries({entry, vendortest::modelEntry(kHvClassCHvCapGetStorageIDS.capabilityId),
                                 vendortest::modelEntry(kHvClassCHvCapGetStorageInfoDataSet.capabilityId)});
    // The reply is a 4-byte count followed by 4-byte identifiers, so 260 bytes have room for 64 of
    // them. Unused places stay 0.
    std::vector<uint8_t> ids(260, 0);
    const auto put = [](std::vector<uint8_t>& bytes, size_t offset, uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            // Writes the lowest byte first, whatever the host's byte order: 0x10001 with width 4
            // becomes 01 00 01 00.
            bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        }
    };
    put(ids, 0, static_cast<uint32_t>(storages.size()), 4);
    for (size_t i = 0; i < storages.size(); ++i) {
        // The count fills the first 4 bytes, so two storages land at offsets 4 and 8.
        put(ids, 4 + 4 * i, storages[i], 4);
    }
    world.facade.dataReplies["GetStorageIDs"] = ids;
    std::vector<uint8_t> info(64, 0);
    put(info, 4, access, 2);
    world.facade.dataReplies["GetStorageInfo"] = info;
    // These assertions leave only this helper when they fail, not the test that called it.
    ASSERT_NE(world.ready(kHvClassCHvCapGetStorageIDS), nullptr);
    ASSERT_NE(world.ready(kHvClassCHvCapGetStorageInfoDataSet), nullptr);
    uint32_t count = 0;
    auto* ids260 = world.created[kHvClassCHvCapGetStorageIDS.capabilityId];
    std::vector<uint8_t> record(260, 0);
    // Besides making the list known, this read confirms that the prepared count comes through
    // before a test builds on it.
    ASSERT_EQ(ids260->Operation(hv::kCmdGet, hv::kDataGeneric, record.data(), nullptr), hv::kOpDone);
    std::memcpy(&count, record.data(), 4);
    ASSERT_EQ(count, storages.size());
}

// Two cards and no active slot among the watched capabilities: only the still
// rules call that a failure; the movie rules go by the record destination.
TEST(SelectedSlot, TwoCardsWithoutAnActiveSlotFailOnlyForStills)
{
    vendortest::FakeSource world;
    world.sibling(kHvTROVCapability_LiveViewStatus, 1);
    // Kept by reference, since the test later switches from movie to still rules through it.
    auto& selector = world.sibling(kHvTROVCapability_LiveViewSelector, 1);
    world.sibling(kHvTROVCapability_MovieRecDestination, 1);
    world.sibling(kHvTROVCapability_RemainCountInMedia, 5);
    useStorages(world,
                {kHvTROVCapability_LiveViewStatus, kHvTROVCapability_LiveViewSelector,
                 kHvTROVCapability_MovieRecDestination, kHvTROVCapability_RemainCountInMedia},
                {0x10001, 0x20001}, 0);
    // A fatal failure inside the helper does not end this test by itself, and without the storages
    // the checks below would mean nothing.
    if (HasFatalFailure()) {
        return;
    }

    // One string serves both checks. That it is found under the still rules shows that its absence
    // under the movie rules is not just a mismatch of the text.
    const std::string failure = " Failed usSotagePresent > 1 and ActiveSlot capability not present";
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* slot = world.ready(kHvClassCHvCapSelectedSlot);
    ASSERT_NE(slot, nullptr);
    // Preset to 99 so that a get which reports done but writes nothing is noticed.
    uint32_t value = 99;
    ASSERT_EQ(slot->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
    EXPECT_EQ(value, kHvSlotFirst);
    EXPECT_FALSE(logcapture::loggedAt("1 2 ", failure)) << "movie rules";
    // Every read comes first, then its lines in one block.
    const auto& lines = logcapture::lines();
    // Gives the position of the first line containing the text, or the number of lines if there is
    // none.
    const auto at = [&lines](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&text](const std::string& l) { return l.find(text) != std::string::npos; }) -
               lines.begin();
    };
    EXPECT_LT(at("kHvTROVCapability_GetStorageInfoDataSet ulStorageId"), at("LiveViewStatus Present."));
    EXPECT_LT(at("LiveViewStatus Present."), at("GetStorageIDS Present."));
    EXPECT_LT(at("GetStorageIDS Present."), at("GetStorageInfoDataSet Present. storage id"));

    // The value is changed without change(), so the get itself has to pick up the new selector.
    // Two cards, 5 remaining and no active slot then give the single slot.
    selector.value = 0;
    ASSERT_EQ(slot->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(value, kHvSlotSingle);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", failure)) << "still rules";
    world.releaseAll();
    vendortest::clearModelEntries();
}

// Both slots recording and full: a card error only when two of the listed
// card slots are read only, counting a slot listed twice twice.
TEST(SelectedSlot, BothSlotsFullCountTheReadOnlyListings)
{
    const struct {
        const char* what;
        // In the second row one slot fills both listings, so a count of distinct slots would find
        // one read-only card and answer "no space" instead of a card error.
        std::vector<uint32_t> storages;
        uint16_t access;
        uint32_t expected;
    } cases[] = {
        {"both read only", {0x10001, 0x20001}, 1, kHvSlotCardError},
        {"the first listed twice, read only", {0x10001, 0x10001}, 1, kHvSlotCardError},
        {"both writable", {0x10001, 0x20001}, 0, kHvSlotNoSpace},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A new world for each row, so no sibling or storage list is carried over from the row
        // before.
        vendortest::FakeSource world;
        world.sibling(kHvTROVCapability_LiveViewStatus, 0);
        world.sibling(kHvTROVCapability_LiveViewSelector, 0);
        // Active slot 3 with nothing remaining leads to the rule for both slots being full, where
        // the read-only count picks between card error and no space.
        world.sibling(kHvTROVCapability_ActiveSlot, 3);
        world.sibling(kHvTROVCapability_RemainCountInMedia, 0);
        useStorages(world,
                    {kHvTROVCapability_LiveViewStatus, kHvTROVCapability_LiveViewSelector,
                     kHvTROVCapability_ActiveSlot, kHvTROVCapability_RemainCountInMedia},
                    k.storages, k.access);
        auto* slot = world.ready(kHvClassCHvCapSelectedSlot);
        ASSERT_NE(slot, nullptr);
        uint32_t value = 99;
        ASSERT_EQ(slot->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
        EXPECT_EQ(value, k.expected);
        world.releaseAll();
        // The entries are installed outside the world and would outlast it, so they are cleared by
        // hand once the capabilities are released.
        vendortest::clearModelEntries();
    }
}

} // namespace
