// The movie exposure beside the shutter speed: the aperture's texts and its
// lens and live-view rules, the sensitivity's names (with the tone-mode
// model's other names) and its refresh, and the exposure compensation's
// steps, conversion and settability.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "ConfiguredEntry.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

constexpr uint32_t kMovieAperture = kHvTROVCapability_MovieAperture;
constexpr uint32_t kMovieSensitivity = kHvTROVCapability_MovieSensitivity;
constexpr uint32_t kMovieExposureComp = kHvTROVCapability_MovieExposureComp;

// A refused GetInfo is recorded as a failure but does not stop the test. The zeroed record is then
// returned, so both settable and withdrawn read false.
tagHvTROVCapInfo infoOf(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    EXPECT_TRUE(c->GetInfo(&info));
    return info;
}
// Asks the capability afresh at each call, so a result always belongs to the state after the
// latest sibling change.
bool settable(IHvCapability* c) { return (infoOf(c).ulOperations & hv::kOpSet) != 0; }
// Withdrawn and read-only are separate answers: a capability can lose its set operation and still
// be offered, so tests that care check both.
bool withdrawn(IHvCapability* c) { return (infoOf(c).ulVisibility & 0x20) != 0; }
// The index travels inside the pointer argument itself, not behind it. It counts list entries and
// is not a camera code: index 3 of {0, 280, 560, 1100, -1} writes 1100.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
}
// An empty list: the get reports no text, and the get array of it is
// refused with error kind 4.
void expectEmptyListRefused(IHvCapability* c)
{
    tagHvTROVEnum record {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 0u);
    // The record filled by the get above is handed on to the get array, so the two calls have to
    // stay in this order.
    EXPECT_EQ(c->Operation(hv::kCmdGetArray, hv::kDataEnum, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrBufferSize);
}

// --- aperture -----------------------------------------------------------------

class MovieAperture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vendortest::loadNameTable(); }
    // Builds the siblings and the camera's property first and the capability last, because
    // initializing already reads them. It overwrites the property's list and value but not its
    // settable flag, nor the world's warning fields, so a test that needs those different sets
    // them before calling start.
    void start(uint32_t exposureMode, uint32_t lensType = 0, int32_t lensStatus = 0)
    {
        mode = &world.sibling(kHvTROVCapability_ExposureMode, exposureMode);
        status = &world.sibling(kHvTROVCapability_LiveViewStatus, 1);
        world.sibling(kHvTROVCapability_LiveViewSelector, 1);
        lens = &world.sibling(kHvTROVCapability_LensInfo, 0);
        world.sibling(kHvTROVCapability_FlexibleProgram, 0);
        world.facade.properties["DeviceLensInfo_D0E2"].value = static_cast<int32_t>(lensType);
        world.facade.properties["DeviceLensStatus"].value = lensStatus;
        // The codes are hundredths of the f-number, with two special ones: 280 reads "2.8", 1100
        // reads "11", 0 reads "--" and -1 reads "EE". The current value 560 is entry 2.
        property().enumValues = {0, 280, 560, 1100, -1};
        property().value = 560;
        aperture = world.create(kHvClassCHvCapMovieAperture.classId);
        // A fatal assertion leaves this helper but not the test that called it, so the test body
        // goes on after a failed start.
        ASSERT_TRUE(world.initialize(aperture));
    }
    vendortest::Property& property() { return world.facade.properties["DeviceMovieAperture"]; }
    std::vector<std::string> texts() { return vendortest::packedTexts(aperture); }

    FakeSource world;
    // These pointers refer to siblings held by the world. After world.siblings is cleared they
    // must not be used until start has assigned them again.
    vendortest::FakeSibling* mode = nullptr;
    vendortest::FakeSibling* status = nullptr;
    vendortest::FakeSibling* lens = nullptr;
    IHvCapability* aperture = nullptr;
};

TEST_F(MovieAperture, TextsAndSettableInAOrMWithMovieLiveView)
{
    start(2);
    // 9 lies outside the five entries, so a call that leaves the index untouched cannot pass for
    // the expected 2.
    uint32_t index = 9;
    EXPECT_EQ(vendortest::packedTexts(aperture, &index), (std::vector<std::string> {"--", "2.8", "5.6", "11", "EE"}));
    EXPECT_EQ(index, 2u);
    EXPECT_FALSE(settable(aperture)) << "S";
    EXPECT_FALSE(withdrawn(aperture)) << "offered again in movie live view";
    mode->change(1);
    EXPECT_TRUE(settable(aperture)) << "A";
    // Event 4 goes with a changed list or changed operations here. Just the last event is
    // compared, since the log has not been cleared since the start.
    EXPECT_EQ(world.sink.events.back(), (Event {4, kMovieAperture}));
    ASSERT_EQ(setIndex(aperture, 3), hv::kOpDone);
    EXPECT_EQ(property().value, 1100);
    mode->change(3);
    EXPECT_TRUE(settable(aperture)) << "M";
    // The exposure mode is still M, so the loss of the set operation comes from live view alone.
    status->change(0);
    EXPECT_FALSE(settable(aperture));
    EXPECT_TRUE(withdrawn(aperture)) << "withdrawn outside movie live view";
}

// A refused write names the camera operation, as the movie side gives it.
// On a configured camera the movie aperture names a program-shift change
// that left the warning as it was, a lens read that failed, and the set
// rule's outcome of every list read.
TEST(MovieApertureAlone, ConfiguredUpdatesTraceThemselves)
{
    FakeSource world;
    world.modelBit = 64;
    TrovCapabilityEntry entry = vendortest::modelEntry(kMovieAperture);
    // A watched capability needs three things: a sibling to read, an applicable observer rule, and
    // its id in the update list.
    for (uint32_t watched : {kHvTROVCapability_FlexibleProgram, kHvTROVCapability_LensInfo}) {
        world.sibling(watched, 0);
        TrovObserverRule rule;
        rule.observedCapId = watched;
        rule.applicable = true;
        entry.observerRules.push_back(rule);
        entry.updateCapIds.push_back(watched);
    }
    // The entries have to be in place before the capability is created, and they outlive the
    // world, which is why the test clears them at its end.
    vendortest::useModelEntries({entry});
    world.facade.properties["DeviceMovieAperture"].enumValues = {280, 560};
    world.facade.properties["DeviceMovieAperture"].value = 560;
    logcapture::lines().clear();
    // Captured from before creation, because the set rule's line checked below is already written
    // while the capability initializes.
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = world.create(kHvClassCHvCapMovieAperture.classId);
    ASSERT_TRUE(world.initialize(c));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " MovieAperture SetUpReadOnly  m_ulOperations = "));
    // The start's program-shift rule took the preset warning away; the same warning again is no news.
    EXPECT_TRUE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_FlexibleProgram, 1));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in MovieAperture m_bSequenceError"));
    for (auto [operation, text] : {std::pair {"GetLensInfo_D0E2", " Error in MovieAperture ReadLensType fail"},
             std::pair {"GetLensAttributes", " Error in MovieAperture ReadLensStatus fail"}}) {
        // Assigning the whole map drops the failure of the previous pass. The second pass
        // therefore has a working lens type read and a failing lens status read, and produces its
        // own text.
        world.facade.failures = {{operation, hv::kErrDeviceLost}};
        EXPECT_FALSE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_LensInfo, 1)) << operation;
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", text)) << text;
    }
    // The output is global, so it is put back before the world is torn down and later tests do not
    // write into the capture.
    hvlog::setOutput(nullptr, nullptr);
    world.releaseAll();
    vendortest::clearModelEntries();
}

// A configured start reads nothing itself: the warning stays preset and
// the list comes only from the start list's rules.
TEST(MovieApertureAlone, ConfiguredStartLeavesTheListToItsRules)
{
    FakeSource world;
    world.modelBit = 64;
    vendortest::useModelEntries({vendortest::modelEntry(kMovieAperture)});
    world.facade.properties["DeviceMovieAperture"].enumValues = {280, 560};
    auto* c = world.create(kHvClassCHvCapMovieAperture.classId);
    ASSERT_TRUE(world.initialize(c));
    // Neither the warning nor the aperture may have been read by now: this entry has no rules, and
    // the list stays empty although the camera offers two values.
    EXPECT_FALSE(world.facade.called("GetWarningStatus"));
    EXPECT_FALSE(world.facade.called("GetMovieAperture"));
    expectEmptyListRefused(c);
    world.releaseAll();

    // A watcher that refuses the rebuilt value fails the rule, its error kept.
    TrovCapabilityEntry entry = vendortest::entryWatching(kMovieAperture, 0x0E, kHvTROVCapability_LensInfo, {});
    world.sibling(kHvTROVCapability_LensInfo, 0);
    vendortest::useModelEntries({entry});
    world.facade.properties["DeviceMovieAperture"].value = 280;
    c = world.create(kHvClassCHvCapMovieAperture.classId);
    ASSERT_TRUE(world.initialize(c));
    // Attached after initializing, so that the start itself succeeds and the refusal meets the
    // rule run below.
    vendortest::RefusingObserver refusing(c);
    // Moves the camera from 280 to 560, so that the rule's reread brings a new value for the
    // refusing watcher to be told of.
    world.facade.properties["DeviceMovieAperture"].value = 560;
    EXPECT_FALSE(vendortest::observerOf(c)->UpdateObserver(kHvTROVCapability_LensInfo, 1));
    world.releaseAll();
    vendortest::clearModelEntries();
}

TEST_F(MovieAperture, ARefusedWriteNamesTheOperation)
{
    // Mode M allows the set, so the failure comes from the camera's write and not from the set
    // rule.
    start(3);
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    world.facade.failures["SetMovieAperture"] = hv::kErrUnexpected;
    EXPECT_EQ(setIndex(aperture, 1), hv::kOpFailed);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in SetMovieAperture(). "));
}

TEST_F(MovieAperture, LensWarningAndCameraFlagDecide)
{
    struct Case {
        const char* what;
        uint32_t lensType;
        int32_t lensStatus;
        int32_t warning;
        bool cameraSettable;
        // Of the four causes, the warning alone also withdraws the capability. The other three
        // leave it offered but read-only.
        bool withdrawnToo;
    };
    const Case cases[] = {
        {"fixed-aperture lens", 0x1000, 0, 0, true, false},
        {"lens without a ring the camera sets", 0, 0x30000, 0, true, false},
        {"camera warning", 0, 0, 1, true, true},
        {"camera refuses the setting", 0, 0, 0, false, false},
    };
    for (const Case& k : cases) {
        // Each case starts from an empty world. The order matters: clearing the properties would
        // also erase the settable flag, so that is set afterwards and before start.
        world.releaseAll();
        world.siblings.clear();
        world.facade.properties.clear();
        world.facade.warning = k.warning;
        world.facade.warningFails = k.warning != 0;
        property().settable = k.cameraSettable;
        start(3, k.lensType, k.lensStatus);
        // The warning read fails during the start alone. By the time the lens changes it works
        // again, and the warning case must still come out withdrawn.
        world.facade.warningFails = false;
        // Makes the lens rules run after the start as well, so the expectations cover the result
        // of an update and not just the initial state.
        lens->change(1);
        EXPECT_FALSE(settable(aperture)) << k.what;
        EXPECT_EQ(withdrawn(aperture), k.withdrawnToo) << k.what;
        if (k.lensType != 0) {
            EXPECT_EQ(texts(), (std::vector<std::string> {"5.6"})) << "a fixed lens lists only its value";
        }
    }
}

TEST_F(MovieAperture, AWarningFromTheStartKeepsTheListEmptyUntilItClears)
{
    // Set before start, since the first warning read happens while the capability initializes.
    world.facade.warning = 1;
    world.facade.warningFails = true;
    start(3);
    expectEmptyListRefused(aperture);
    EXPECT_EQ(setIndex(aperture, 0), hv::kOpFailed);
    // Lifts the failure but leaves the warning field at 1. The program-shift change below then
    // makes the capability read again, and the list goes from empty to all five entries.
    world.facade.warningFails = false;
    world.sibling(kHvTROVCapability_FlexibleProgram).change(1);
    EXPECT_EQ(texts().size(), 5u);
    EXPECT_TRUE(settable(aperture));
}

TEST_F(MovieAperture, ACameraReportReadsAgainAndTellsOnlyChanges)
{
    start(3);
    vendortest::CountingObserver watcher(aperture);
    auto* value = vendortest::faceOf<IHvTransInteger>(aperture, hv::kIID_TransInteger);
    world.sink.events.clear();
    // The argument is not stored. The call makes the capability read the camera again, and as that
    // still says 560, neither the client nor the watcher hears anything.
    EXPECT_TRUE(value->SetValue(12345));
    EXPECT_TRUE(world.sink.events.empty());
    EXPECT_EQ(watcher.calls, 0);
    property().value = 280;
    EXPECT_TRUE(value->SetValue(0));
    EXPECT_EQ(value->GetValue(), 280u);
    EXPECT_EQ(watcher.calls, 1);
    // Going from 560 to 280 with the same list is a change of value, told once as event 6.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kMovieAperture}}));
    // The value 280 is in both lists, so what differs is the list itself, and that is told as
    // event 4.
    property().enumValues = {280, 400};
    EXPECT_TRUE(value->SetValue(0));
    EXPECT_EQ(world.sink.events.back(), (Event {4, kMovieAperture}));
    // A camera value the list lacks selects the first entry.
    property().value = 999;
    EXPECT_TRUE(value->SetValue(0));
    // 999 is not in {280, 400}, so entry 0 is taken and the value reads 280, not the camera's
    // code.
    EXPECT_EQ(value->GetValue(), 280u);
}

// --- sensitivity --------------------------------------------------------------

class MovieSensitivity : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vendortest::loadNameTable(); }
    void start(int32_t modelBit)
    {
        world.modelBit = modelBit;
        // These are the capabilities whose changes the tests use to hold or free the setting. At 0
        // none of them holds it.
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                 kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
        // In the plain names 31 is "100", 1 is "Lo1.0", 6 is "400", 28 is "Lo0.3" and 200 is
        // "200". The value 6 is therefore entry 2.
        property().enumValues = {31, 1, 6, 28, 200};
        property().value = 6;
        sensitivity = world.create(kHvClassCHvCapMovieSensitivity.classId);
        ASSERT_TRUE(world.initialize(sensitivity));
    }
    vendortest::Property& property() { return world.facade.properties["DeviceMovieSensitivity_D1AA"]; }

    FakeSource world;
    IHvCapability* sensitivity = nullptr;
};

// A start whose list read failed still connects, with nothing pending: it
// reads no second time, and a later change of the settability tells only
// the new operations (267), not a rebuilt list.
TEST_F(MovieSensitivity, AFailedFirstListReadLeavesNoRebuildPending)
{
    // The failure applies to one call, so a second read would succeed and show up in the count
    // below. It has to be set before start, where the first read happens.
    world.facade.failOnce["GetMovieSensitivity_D1AA"] = hv::kErrUnexpected;
    start(1);
    EXPECT_EQ(std::count(world.facade.calls.begin(), world.facade.calls.end(), "GetMovieSensitivity_D1AA"), 1);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_FALSE(settable(sensitivity));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kMovieSensitivity}}));
}

TEST_F(MovieSensitivity, ARefusedWriteNamesTheOperation)
{
    start(1);
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    world.facade.failures["SetMovieSensitivity_D1AA"] = hv::kErrUnexpected;
    EXPECT_EQ(setIndex(sensitivity, 0), hv::kOpFailed);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in SetMovieSensitivity(). "));
}

TEST_F(MovieSensitivity, NamesByModelFileTypeAndToneMode)
{
    struct Case {
        int32_t modelBit;
        int32_t fileType; // -1: the camera has none
        int32_t h265Tone;
        std::vector<std::string> texts;
    };
    const std::vector<std::string> plain {"100", "Lo1.0", "400", "Lo0.3", "200"};
    const std::vector<std::string> other {"100", "400", "400", "640", "200"};
    // On model 0x2000 with file type 4, tone mode 1 keeps the plain names and 0 or 2 give the
    // other ones. File type 2 gives the other names even with tone mode 1. Without a file type, or
    // on model 1, the names stay plain.
    const Case cases[] = {
        {0x2000, 4, 2, other},
        {0x2000, 4, 0, other},
        {0x2000, 4, 1, plain},
        {0x2000, 2, 1, other},
        {0x2000, -1, 0, plain},
        {1, 2, 0, plain},
    };
    for (const Case& k : cases) {
        world.releaseAll();
        // Without this the file type sibling of an earlier case would remain, and the case with -1
        // would not run without one.
        world.siblings.clear();
        if (k.fileType >= 0) {
            world.sibling(kHvTROVCapability_MovieFileType, k.fileType);
        }
        world.sibling(0x8549, k.h265Tone);
        start(k.modelBit);
        tagHvTROVEnum record {};
        ASSERT_EQ(sensitivity->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        EXPECT_EQ(record.ulDefaultIndex, 0u) << "the default is code 31";
        EXPECT_EQ(record.ulIndex, 2u);
        EXPECT_EQ(vendortest::packedTexts(sensitivity), k.texts) << k.modelBit << " " << k.fileType << " " << k.h265Tone;
    }
}

// On a configured camera the names are converted only where an observer
// rule carries a value-operation map; a conversion list alone converts none.
TEST_F(MovieSensitivity, ConfiguredNamesFollowAValueOperationMap)
{
    const std::vector<std::string> plain {"100", "Lo1.0", "400", "Lo0.3", "200"};
    // Only code 1 changes its name here. Code 28 stays "Lo0.3", unlike in the full set of other
    // names, where it becomes "640".
    const std::vector<std::string> converted {"100", "400", "400", "Lo0.3", "200"};
    TrovCombineRule conversion;
    conversion.applicable = true;
    conversion.capIds = {kHvTROVCapability_MovRecInCardStatus};
    // With the watched status at 0, as start leaves it, this gives code 1 the name of code 6, so
    // "Lo1.0" becomes "400".
    conversion.resourceConversion = {{{0, 1, 6}, false}};
    const struct {
        bool operationMap;
        bool conversionList;
        // Both parts are needed: the map without a conversion list leaves the names plain too.
        const std::vector<std::string>& texts;
    } cases[] = {{true, true, converted}, {false, true, plain}, {true, false, plain}};
    for (const auto& k : cases) {
        world.releaseAll();
        TrovCapabilityEntry entry = vendortest::entryWatching(kHvTROVCapability_MovieSensitivity, 0x0E,
            kHvTROVCapability_MovRecInCardStatus, k.operationMap ? std::vector<TrovValueFlag> {{1, false}}
                                                                 : std::vector<TrovValueFlag> {});
        if (k.conversionList) {
            entry.combineRules = {conversion};
        }
        vendortest::useModelEntries({entry});
        start(64);
        EXPECT_EQ(vendortest::packedTexts(sensitivity), k.texts) << k.operationMap << k.conversionList;
    }
    world.releaseAll();
    vendortest::clearModelEntries();
}

TEST_F(MovieSensitivity, ARefreshAlwaysTellsObserversAndTheClientOnlyOfANewList)
{
    start(1);
    vendortest::CountingObserver watcher(sensitivity);
    auto* value = vendortest::faceOf<IHvTransInteger>(sensitivity, hv::kIID_TransInteger);
    world.sink.events.clear();
    EXPECT_TRUE(value->SetValue(0));
    // The watcher is called although nothing changed, unlike with the aperture, where an unchanged
    // reread stays silent.
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_TRUE(world.sink.events.empty());
    property().enumValues = {31, 6};
    EXPECT_TRUE(value->SetValue(0));
    EXPECT_EQ(watcher.calls, 2);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kMovieSensitivity}}));
    // An unlisted camera value stands for the camera's default.
    property().value = 77;
    property().defaultValue = 31;
    EXPECT_TRUE(value->SetValue(0));
    // 77 is not in {31, 6}, so the value falls back to the camera's default, 31.
    EXPECT_EQ(value->GetValue(), 31u);
}

TEST_F(MovieSensitivity, HeldWhileRecordingOutsideManualMeasuringOrMirrorUp)
{
    start(1);
    EXPECT_TRUE(settable(sensitivity));
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_FALSE(settable(sensitivity)) << "recording in P";
    // The recording is still on: mode 3 alone frees the setting again.
    world.sibling(kHvTROVCapability_ExposureMode).change(3);
    EXPECT_TRUE(settable(sensitivity)) << "recording in M";
    ASSERT_EQ(setIndex(sensitivity, 4), hv::kOpDone);
    EXPECT_EQ(property().value, 200);
    world.sink.events.clear();
    // A spot measurement holds the setting even in M. The list is unchanged, so the client is told
    // of the operations alone, by event 267.
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_FALSE(settable(sensitivity));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kMovieSensitivity}}));
}

// --- exposure compensation ----------------------------------------------------

class MovieExposureComp : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a configured range never reaches the next test. The
    // capabilities are released before their range is taken away.
    void TearDown() override
    {
        world.releaseAll();
        vendortest::clearConfiguredRange();
    }
    // The interval picks the step size: 0 is thirds of an EV, 1 halves and 2 whole steps. The
    // range record must be set before creation, because initializing fails without one.
    void start(uint32_t interval, uint32_t liveView = 1)
    {
        vendortest::useConfiguredRange(3, -3, 0);
        world.sibling(kHvTROVCapability_ExpCompInterval, interval);
        world.sibling(kHvTROVCapability_LiveViewStatus, liveView);
        world.sibling(kHvTROVCapability_LiveViewSelector, 1);
        world.sibling(kHvTROVCapability_ExposureMode, 3);
        comp = world.create(kHvClassCHvCapMovieExposureComp.classId);
        ASSERT_TRUE(world.initialize(comp));
    }
    tagHvTROVRange range()
    {
        tagHvTROVRange r {};
        EXPECT_EQ(comp->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpDone);
        return r;
    }
    vendortest::Property& property() { return world.facade.properties["DeviceMovieExposureComp"]; }

    FakeSource world;
    IHvCapability* comp = nullptr;
};

// Configured: a failed read after a list rule is no failure of the rule;
// only a watcher's refusal is.
TEST_F(MovieExposureComp, ConfiguredRuleFailsOnlyOnARefusal)
{
    world.modelBit = 64;
    auto& watched = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    vendortest::useModelEntries({vendortest::entryWatching(
        kHvTROVCapability_MovieExposureComp, 0x16, kHvTROVCapability_MovRecInCardStatus, {}, {{1, true}})});
    vendortest::useConfiguredRange(3, -3, 0);
    comp = world.create(kHvClassCHvCapMovieExposureComp.classId);
    ASSERT_TRUE(world.initialize(comp));
    // Written directly instead of through change, so the rule runs in the explicit UpdateObserver
    // call, whose result can be checked. The status alternates 1, 0, 1 to give each run a new
    // value.
    watched.value = 1;
    world.facade.failures["GetMovieExposureComp"] = hv::kErrDeviceLost;
    EXPECT_TRUE(vendortest::observerOf(comp)->UpdateObserver(kHvTROVCapability_MovRecInCardStatus, 1));
    world.facade.failures.clear();
    watched.value = 0;
    EXPECT_TRUE(vendortest::observerOf(comp)->UpdateObserver(kHvTROVCapability_MovRecInCardStatus, 1));
    vendortest::RefusingObserver refusing(comp);
    watched.value = 1;
    EXPECT_FALSE(vendortest::observerOf(comp)->UpdateObserver(kHvTROVCapability_MovRecInCardStatus, 1));
    world.releaseAll();
    vendortest::clearModelEntries();
}

TEST_F(MovieExposureComp, ARefusedReadNamesTheOperation)
{
    start(0);
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    // Set after start, so initializing succeeds and the failure meets the read that the range get
    // makes.
    world.facade.failures["GetMovieExposureComp"] = hv::kErrUnexpected;
    tagHvTROVRange r {};
    EXPECT_EQ(comp->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpFailed);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in  GetMovieExposureComp(). "));
}

TEST_F(MovieExposureComp, StepsFollowTheInterval)
{
    start(0);
    // From -3 to +3 EV there are 6 * 3 + 1 = 19 positions in thirds, 6 * 2 + 1 = 13 in halves and
    // 6 + 1 = 7 in whole steps.
    EXPECT_EQ(range().ulSteps, 19u);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_ExpCompInterval).change(1);
    EXPECT_EQ(range().ulSteps, 13u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kMovieExposureComp}}));
    world.sibling(kHvTROVCapability_ExpCompInterval).change(2);
    EXPECT_EQ(range().ulSteps, 7u);
}

TEST_F(MovieExposureComp, SixthsOfAnEvBothWays)
{
    // Set before start so that the first read finds it: -2 sixths is -1/3 EV.
    property().value = -2;
    start(0);
    auto* value = vendortest::faceOf<IHvTransFloat>(comp, hv::kIID_TransFloat);
    EXPECT_NEAR(value->GetValue(), -1.0 / 3, 1e-9);
    // Step indexes in thirds, then in halves.
    const struct {
        uint32_t interval;
        uint32_t index;
        int32_t code;
    } cases[] = {{0, 8, -2}, {0, 18, 18}, {1, 7, 3}, {1, 0, -18}};
    for (const auto& k : cases) {
        world.sibling(kHvTROVCapability_ExpCompInterval).change(k.interval);
        ASSERT_EQ(setIndex(comp, k.index), hv::kOpDone) << k.index;
        EXPECT_EQ(property().value, k.code) << k.index;
    }
}

TEST_F(MovieExposureComp, ReadOnlyWithLiveViewStoppedOrWhenTheCameraSaysSo)
{
    start(0, 0);
    EXPECT_FALSE(settable(comp)) << "live view stopped";
    world.sibling(kHvTROVCapability_LiveViewStatus).change(1);
    EXPECT_TRUE(settable(comp));
    // Changing the camera's flag tells the capability nothing by itself. The device report below
    // makes it read the flag and send event 267.
    property().settable = false;
    auto* value = vendortest::faceOf<IHvTransFloat>(comp, hv::kIID_TransFloat);
    world.sink.events.clear();
    EXPECT_TRUE(value->SetDeviceValue(0));
    EXPECT_FALSE(settable(comp)) << "the camera's flag";
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kMovieExposureComp}}));
    // Runs the set rule again with live view on, which would allow the setting, but the camera's
    // flag still wins.
    world.sibling(kHvTROVCapability_LiveViewSelector).change(1);
    EXPECT_FALSE(settable(comp)) << "whatever the rule says";
}

// Both automatic modes hold it: 5, and 13 (automatic with the flash off).
TEST_F(MovieExposureComp, ReadOnlyInBothAutomaticModes)
{
    start(0);
    // Ends in mode 1 after the two automatic modes, so the test also shows that the hold is lifted
    // again.
    for (auto [mode, settableThere] : {std::pair {3u, true}, {5u, false}, {13u, false}, {1u, true}}) {
        world.sibling(kHvTROVCapability_ExposureMode).change(mode);
        EXPECT_EQ(settable(comp), settableThere) << "mode " << mode;
    }
}

TEST_F(MovieExposureComp, NoRangeRecordFailsInitialize)
{
    // The last argument names the capabilities left without a range record. The start helper
    // cannot be used, since it configures the range and expects initializing to succeed.
    vendortest::useConfiguredRange(3, -3, 0, {kMovieExposureComp});
    comp = world.create(kHvClassCHvCapMovieExposureComp.classId);
    EXPECT_FALSE(world.initialize(comp));
    EXPECT_EQ(vendortest::errorKind(comp), 6);
}

} // namespace
