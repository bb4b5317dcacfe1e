// Still white-balance presets beside their movie twins: the selection
// withdrawn only by a spot measurement (event 4), the gains of the selected
// preset, the preset data set that is only ever sent, and the six preset
// names of both twins (cut, padded, checked and protected preset by preset).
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
#include "VendorProbes.h"
#include "WBPresets.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;

// The index travels in the pointer argument itself, not behind it. Widening to uintptr_t first
// gives the cast an integer of pointer size.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr);
}

// QueryInterface hands out a reference, which is released here once the value is read. For the
// selection the value is one above the index: index 0 reads as 1, index 5 as 6.
uint32_t integerOf(IHvCapability* c)
{
    void* face = nullptr;
    EXPECT_EQ(c->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    const uint32_t value = static_cast<IHvTransInteger*>(face)->GetValue();
    static_cast<IHvTransInteger*>(face)->Release();
    return value;
}

// A get reads the camera; the value itself comes through the float face.
double currentOf(IHvCapability* c, tagHvTROVRange* range = nullptr)
{
    tagHvTROVRange record{};
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &record, nullptr), hv::kOpDone);
    if (range != nullptr) {
        *range = record;
    }
    return vendortest::faceOf<IHvTransFloat>(c, hv::kIID_TransFloat)->GetValue();
}

// The selection and both gains, created before any of them starts.
class WBPresets : public vendortest::WorldTest {
protected:
    // Both conditions exist with value 0 before a test creates its first capability, so that a
    // later change(1) switches one of them on.
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
    }
    // The two arrays run in parallel: a row and the slot that takes its capability must keep the
    // same place. Starting happens in a second loop, so each of the three finds the other two
    // already created.
    void makeSelection()
    {
        IHvCapability** slots[] = {&number, &red, &blue};
        const HvCapabilityIdentity* rows[] = {&kHvClassCHvCapWBPresetNumber, &kHvClassCHvCapWBGainRed,
                                              &kHvClassCHvCapWBGainBlue};
        for (size_t i = 0; i < std::size(rows); ++i) {
            *slots[i] = world.create(rows[i]->classId);
        }
        for (IHvCapability** c : slots) {
            ASSERT_TRUE(world.initialize(*c));
        }
    }

    // The world hands these out and releases them in TearDown, so a test must not release them
    // itself.
    IHvCapability* number = nullptr;
    IHvCapability* red = nullptr;
    IHvCapability* blue = nullptr;
};

TEST_F(WBPresets, SelectionStaysInTheModuleAndMovesBothGains)
{
    // Each 32-bit value packs two gains, red in the upper half and blue in the lower, in units of
    // 1/2048. 0x0800 is 2048, a red gain of 1.0; 0x0C00 is 3072, a blue gain of 1.5.
    auto& gains = world.facade.properties["DeviceWBGains"];
    gains.value = 0x08000C00;
    gains.maximum = 0x3FFC3FFC;
    makeSelection();
    // The 9 is no index of a six-entry list, so reading 0 below proves that the index was really
    // filled in.
    uint32_t index = 9;
    EXPECT_EQ(vendortest::packedTexts(number, &index).size(), 6u);
    EXPECT_EQ(integerOf(number), 1u);
    EXPECT_EQ(index, 0u);

    // Calls and events from the start are dropped, so what follows comes from the selection alone.
    world.facade.calls.clear();
    world.sink.events.clear();
    ASSERT_EQ(setIndex(number, 5), hv::kOpDone);
    EXPECT_EQ(integerOf(number), 6u);
    // Without this check the loop below would also pass if no call had been made, that is, if the
    // gains had not been read again.
    EXPECT_FALSE(world.facade.calls.empty());
    for (const std::string& call : world.facade.calls) {
        EXPECT_EQ(call, "GetWBGains") << "the selection itself never reaches the camera";
    }
    tagHvTROVRange b{};
    EXPECT_DOUBLE_EQ(currentOf(red), 1.0);
    EXPECT_DOUBLE_EQ(currentOf(blue, &b), 1.5);
    EXPECT_DOUBLE_EQ(b.lfLower, 0.0);
    // The maximum's lower half 0x3FFC is 16380, so the upper bound is just under 8. One step per
    // raw unit, with 0 included, makes 16381 steps.
    EXPECT_DOUBLE_EQ(b.lfUpper, 16380 / 2048.0);
    EXPECT_EQ(b.ulSteps, 16381u);
    // The event is searched for among the others, because a new selection may post more than this
    // one.
    EXPECT_NE(std::find(world.sink.events.begin(), world.sink.events.end(), Event{6, kHvTROVCapability_WBGainBlue}),
              world.sink.events.end());
    EXPECT_EQ(setIndex(red, 0), hv::kOpFailed) << "the gains are read only";

    // Unlike the movie twin's, the still red half reads unsigned.
    gains.value = static_cast<int32_t>(0xF8000000u);
    // 0xF800 is 63488, which gives 31.0; read as a signed half it would be -2048 and give -1.0.
    // The result also lies above the range's upper bound and is not cut to it.
    EXPECT_DOUBLE_EQ(currentOf(red), 0xF800 / 2048.0);
}

TEST_F(WBPresets, OnlyASpotMeasurementWithdrawsTheSelection)
{
    makeSelection();
    world.sink.events.clear();
    // Recording is switched on first and stays on. The event check looks only at the selection's
    // own id, so events for other capabilities do not disturb it.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(setIndex(number, 2), hv::kOpDone) << "a recording movie does not decide the still selection";
    EXPECT_TRUE(std::none_of(world.sink.events.begin(), world.sink.events.end(),
                             [](const Event& e) { return e.datum == kHvTROVCapability_WBPresetNumber; }));

    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    // Comparing the whole list shows that the spot measurement posts this one event and nothing
    // for the gains.
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvTROVCapability_WBPresetNumber}}));
    EXPECT_EQ(setIndex(number, 0), hv::kOpFailed);
    EXPECT_EQ(errorKind(number), hv::kErrNotSupported);
    // The refused set leaves the value alone: 3 still stands for index 2, chosen before the
    // withdrawal.
    EXPECT_EQ(integerOf(number), 3u);
}

TEST_F(WBPresets, PresetDataIsOnlySentAndRestoredWhenRefused)
{
    makeSelection();
    auto* data = make(kHvClassCHvCapWBPresetData);
    ASSERT_NE(data, nullptr);
    uint8_t block[16] = {};
    // The packed parameter is 0x08000C00, the same two halves as the gains 1.0 and 1.5 in the
    // selection test.
    HvPresetWBData record{2, (2048u << 16) | 3072u, sizeof block, block};
    // The two refusals differ in kind: here the command is offered but the data type is wrong,
    // while the get that follows has the right type and an operation that is not offered.
    EXPECT_EQ(data->Operation(hv::kCmdSet, hv::kDataUInt32Value, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(data), hv::kErrDataType);
    EXPECT_EQ(data->Operation(hv::kCmdGet, hv::kDataGeneric, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(data), hv::kErrNotSupported) << "never offered for a get";

    ASSERT_EQ(data->Operation(hv::kCmdSet, hv::kDataGeneric, &record, nullptr), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("SetPresetWBData"));
    EXPECT_FALSE(world.facade.called("SetMovieWBPresetData"));
    void* face = nullptr;
    ASSERT_EQ(data->QueryInterface(hv::kIID_TransGeneric, &face), hv::kHvOk);
    auto* generic = static_cast<IHvTransGeneric*>(face);
    HvPresetWBData held{};
    uint32_t size = sizeof held;
    ASSERT_TRUE(generic->GetValue(&held, &size));
    EXPECT_EQ(held.ulPresetNumber, 2u);
    EXPECT_EQ(held.ulPackedParam, record.ulPackedParam);
    // Only the preset number and the packed parameter are held. Size and pointer are dropped, so
    // the held record never points into the client's block after the call.
    EXPECT_EQ(held.ulDataSize, 0u);
    EXPECT_EQ(held.pData, nullptr);

    // A refused preset leaves the one sent before.
    world.facade.failures["SetPresetWBData"] = hv::kErrRange;
    HvPresetWBData refused{7, 0, 0, nullptr};
    EXPECT_EQ(data->Operation(hv::kCmdSet, hv::kDataGeneric, &refused, nullptr), hv::kOpFailed);
    ASSERT_TRUE(generic->GetValue(&held, &size));
    EXPECT_EQ(held.ulPresetNumber, 2u);
    generic->Release();

    world.sink.events.clear();
    // Recording withdraws the set of the preset data, though it leaves the selection free. The
    // single event in the list shows that the selection stayed silent here as well.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_WBPresetData}}));
    EXPECT_EQ(vendortest::operationsOf(data) & hv::kOpSet, 0u);
}

// Opens the get the preset data never offers, to reach what it would do.
struct PresetDataOpener : CHvCapWBPresetData {
    static void offerGet(IHvCapability* c)
    {
        // A pointer to member named through the derived struct may be formed even for a protected
        // member, and it then applies to an object that is not a PresetDataOpener. The
        // dynamic_cast to a reference throws if the capability is of another class.
        dynamic_cast<CHvCapWBPresetData&>(*c).*(&PresetDataOpener::m_ulOperations) |= hv::kOpGet;
    }
};

// A get copies the held record out; the caller's record neither replaces it
// nor reaches the watchers.
// The preset data writes no line of its own: a null record is refused
// as a wrong data type.
TEST_F(WBPresets, PresetDataRefusesANullRecordSilently)
{
    makeSelection();
    auto* data = make(kHvClassCHvCapWBPresetData);
    ASSERT_NE(data, nullptr);
    logcapture::lines().clear();
    // The capture covers the one refused call. It is taken off again before the checks, so that
    // nothing logged later ends up in it.
    hvlog::setOutput(nullptr, &logcapture::write);
    EXPECT_EQ(data->Operation(hv::kCmdSet, hv::kDataGeneric, nullptr, nullptr), hv::kOpFailed);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(errorKind(data), hv::kErrDataType);
    // The message after << is evaluated only when the check fails, and then there is at least one
    // line for front() to return.
    EXPECT_TRUE(logcapture::lines().empty()) << logcapture::lines().front();
}

TEST_F(WBPresets, PresetDataGetOnlyCopiesTheHeldRecord)
{
    makeSelection();
    auto* data = make(kHvClassCHvCapWBPresetData);
    ASSERT_NE(data, nullptr);
    HvPresetWBData sent{2, (2048u << 16) | 3072u, 0, nullptr};
    ASSERT_EQ(data->Operation(hv::kCmdSet, hv::kDataGeneric, &sent, nullptr), hv::kOpDone);
    PresetDataOpener::offerGet(data);
    // The watcher is attached after the set, so its count concerns the get alone.
    vendortest::CountingObserver watcher(data);
    // 5 and 7 differ from what was sent, which makes the direction of the copy visible: the
    // caller's record has to come back with 2 and the sent parameter.
    HvPresetWBData asked{5, 7, 0, nullptr};
    ASSERT_EQ(data->Operation(hv::kCmdGet, hv::kDataGeneric, &asked, nullptr), hv::kOpDone);
    EXPECT_EQ(asked.ulPresetNumber, 2u);
    EXPECT_EQ(asked.ulPackedParam, sent.ulPackedParam);
    EXPECT_EQ(watcher.calls, 0);
}

// ---- the preset names, both twins ----

struct NameTwin {
    const HvCapabilityIdentity& row;
    const char* setOperation;
    uint32_t protect2;
};
// The tests loop over this table, so both twins must behave alike. The still twin has to stay
// first, because the read test takes entry 0 and makes the still facade call fail.
const NameTwin kNameTwins[] = {
    {kHvClassCHvCapWBPresetName, "SetWBPresetName", kHvTROVCapability_WBPresetProtect2},
    {kHvClassCHvCapMovieWBPresetName, "SetMovieWBPresetName", kHvTROVCapability_MovieWBPresetProtect2},
};

// Bytes per name in the packed block. It has to equal the wPhysicalBytes the capability reports;
// six names take 6 * 256 = 1536 bytes.
constexpr size_t kSlot = 256;

class WBPresetNames : public vendortest::WorldTest {
protected:
    // The names' entry observing the second preset's protection, or nothing.
    IHvCapability* makeNames(const NameTwin& twin, bool observeProtection)
    {
        // The second preset is protected in either case; only the observer rule decides whether
        // the names take notice of it.
        world.sibling(twin.protect2, 1);
        TrovCapabilityEntry entry = vendortest::modelEntry(twin.row.capabilityId);
        entry.defaultOperation = 0x0E;
        if (observeProtection) {
            entry.observerRules.push_back({twin.protect2, false, false, false, {}, {}});
        }
        // The entry has to be in place before make starts the capability, which takes its
        // operations and rules from it.
        vendortest::useModelEntries({entry});
        return make(twin.row);
    }
    // The get fills in type, count and element size, and only the data pointer is replaced before
    // the header goes back with the set. The block must hold all six slots, since empty names are
    // written too.
    static int32_t write(IHvCapability* c, std::vector<char>& block)
    {
        tagHvTROVArray header{};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataArray, &header, nullptr), hv::kOpDone);
        header.pData = block.data();
        return c->Operation(hv::kCmdSet, hv::kDataArray, &header, nullptr);
    }
    // Counts the facade's set calls since the list was last cleared. Each preset written makes one
    // call, so the number also tells at which preset a write stopped.
    size_t sets(const NameTwin& twin) const
    {
        return static_cast<size_t>(
            std::count(world.facade.calls.begin(), world.facade.calls.end(), std::string(twin.setOperation)));
    }
    // Text n starts at byte n * 256, the third one at 512. Slots without a text stay zero and
    // count as empty names; more than six texts would run past the block.
    static std::vector<char> names(std::initializer_list<std::string> texts)
    {
        std::vector<char> block(6 * kSlot, '\0');
        size_t n = 0;
        for (const std::string& text : texts) {
            std::memcpy(block.data() + n++ * kSlot, text.data(), std::min(text.size(), kSlot));
        }
        return block;
    }
};

TEST_F(WBPresetNames, NamesAreCutOrPaddedToThirtySixCharacters)
{
    for (const NameTwin& twin : kNameTwins) {
        auto* c = makeNames(twin, false);
        ASSERT_NE(c, nullptr);
        tagHvTROVArray header{};
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataArray, &header, nullptr), hv::kOpDone);
        EXPECT_EQ(header.ulType, 8u);
        EXPECT_EQ(header.ulCount, 6u);
        EXPECT_EQ(header.wPhysicalBytes, 256u);

        world.facade.calls.clear();
        std::vector<char> block = names({"a", "b", "c", "d", "Studio", std::string(40, 'x')});
        ASSERT_EQ(write(c, block), hv::kOpDone) << twin.setOperation;
        EXPECT_EQ(sets(twin), 6u);
        // The facade keeps only the last command of each kind, so the name under test has to sit
        // in the sixth slot. That is why "Studio" moves there for the second write.
        const DevCommand& last = world.facade.lastCommands[twin.setOperation];
        EXPECT_EQ(last.lTextLength, 36);
        EXPECT_EQ(std::string(last.achText, 36), std::string(36, 'x')) << "a 40-character name is cut";

        block = names({"a", "b", "c", "d", "e", "Studio"});
        ASSERT_EQ(write(c, block), hv::kOpDone);
        EXPECT_EQ(std::string(world.facade.lastCommands[twin.setOperation].achText, 36), "Studio" + std::string(30, ' '));
        // TearDown runs once, after both twins, so the first twin's capability has to be released
        // here before the next one is made.
        world.releaseAll();
    }
}

// The names report the operations their configuration entry gives.
TEST_F(WBPresetNames, OperationsAreTheConfiguredOnes)
{
    for (const NameTwin& twin : kNameTwins) {
        TrovCapabilityEntry entry = vendortest::modelEntry(twin.row.capabilityId);
        entry.defaultOperation = hv::kOpGet | hv::kOpSet | hv::kOpGetDefault;
        vendortest::useModelEntries({entry});
        auto* c = make(twin.row);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(vendortest::operationsOf(c), entry.defaultOperation) << twin.setOperation;
        world.releaseAll();
    }
}

TEST_F(WBPresetNames, ForbiddenCharacterStopsAtItsPreset)
{
    for (const NameTwin& twin : kNameTwins) {
        auto* c = makeNames(twin, false);
        ASSERT_NE(c, nullptr);
        // The last entry is text with bytes above 0x7F, two for each accented letter.
        for (const std::string bad : {"a|b", "tilde~", "caret^", "back\\slash", "\xC3\xA9t\xC3\xA9"}) {
            world.facade.calls.clear();
            std::vector<char> block = names({"one", "two", bad});
            EXPECT_EQ(write(c, block), hv::kOpFailed) << bad;
            EXPECT_EQ(errorKind(c), hv::kErrRange) << bad;
            // Each name is checked just before its own write, not the whole block beforehand. With
            // the bad name third, two names have already gone to the camera and are not taken
            // back.
            EXPECT_EQ(sets(twin), 2u) << "the presets before it are written: " << bad;
        }
        world.releaseAll();
    }
}

TEST_F(WBPresetNames, ProtectedPresetKeepsItsNameOnlyWhereTheRulesObserveIt)
{
    for (const NameTwin& twin : kNameTwins) {
        for (bool observed : {true, false}) {
            auto* c = makeNames(twin, observed);
            ASSERT_NE(c, nullptr);
            world.facade.calls.clear();
            std::vector<char> block = names({"one", "two"});
            if (observed) {
                EXPECT_EQ(write(c, block), hv::kOpFailed) << twin.setOperation;
                EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
                // Preset one is written, preset two is refused, and the four after it are not
                // tried.
                EXPECT_EQ(sets(twin), 1u);
            } else {
                EXPECT_EQ(write(c, block), hv::kOpDone) << twin.setOperation;
                // Only two names were given; the other four calls write the empty slots.
                EXPECT_EQ(sets(twin), 6u);
            }
            world.releaseAll();
        }
    }
}

TEST_F(WBPresetNames, ReadGivesZeroFilledSlotsOrTheFacadesError)
{
    const NameTwin& twin = kNameTwins[0];
    auto* c = makeNames(twin, false);
    ASSERT_NE(c, nullptr);
    // The buffer starts full of 'z', so a slot the read left alone, or filled only in part, would
    // be noticed.
    std::vector<char> block(6 * kSlot, 'z');
    tagHvTROVArray header{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataArray, &header, nullptr), hv::kOpDone);
    header.pData = block.data();
    // Reading takes two steps: the plain get describes the array, then kCmdGetArray fills the
    // buffer the client has put into that same header.
    ASSERT_EQ(c->Operation(hv::kCmdGetArray, hv::kDataArray, &header, nullptr), hv::kOpDone);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](char ch) { return ch == '\0'; }))
        << "empty names come back zero-filled";

    world.facade.failures["GetWBPresetName"] = hv::kErrDeviceGone;
    EXPECT_EQ(c->Operation(hv::kCmdGetArray, hv::kDataArray, &header, nullptr), hv::kOpFailed);
    // The facade's error kind reaches the client unchanged.
    EXPECT_EQ(errorKind(c), hv::kErrDeviceGone);
}

} // namespace
