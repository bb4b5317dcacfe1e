// Focus mode and AF-area modes: the built-in focus-mode list, the AF-area
// list in the model layer's order, the still property while live view is
// on, the camera's settable flag, and the events of a camera-reported change.
// Movie focus mode, AF mode at live view and movie AF-area mode: the lock
// and exposure filters of the built-in models, the AF-mode property while
// live view is off, the model layer's order and the camera's settable flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../common/LogCapture.h"
#include "HvModuleLog.h"

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;
using vendortest::Event;
using vendortest::listOf;

int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
}

IHvTransInteger* face(IHvCapability* c)
{
    void* p = nullptr;
    c->QueryInterface(hv::kIID_TransInteger, &p);
    static_cast<IHvTransInteger*>(p)->Release(); // the source holds it
    return static_cast<IHvTransInteger*>(p);
}

uint32_t operations(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    c->GetInfo(&info);
    return info.ulOperations;
}

uint32_t visibility(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    c->GetInfo(&info);
    return info.ulVisibility;
}

class FocusMode : public vendortest::WorldTest {
protected:
    // The AF-area entry settable by the model layer, watching live view.
    void useAreaEntry(uint32_t capabilityId, uint32_t liveView = 0)
    {
        TrovCapabilityEntry entry = vendortest::modelEntry(capabilityId);
        entry.defaultOperation = 0xE;
        entry.observerRules.push_back({kHvTROVCapability_LiveViewStatus, false, false, false, {}, {}});
        vendortest::useModelEntries({entry});
        world.sibling(kHvTROVCapability_LiveViewStatus, liveView);
    }
};

TEST_F(FocusMode, BuiltInListAnUnlistedNumberReadsAsManualAndNoSet)
{
    auto& camera = world.facade.properties["DeviceFocusMode"];
    camera.value = 7;
    auto* c = make(kHvClassCHvCapFocusMode);
    ASSERT_NE(c, nullptr);
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t> {0, 1, 2, 3, 4, 16, 17, 18}));
    EXPECT_EQ(index, 0u);
    tagHvTROVEnum record {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulDefaultIndex, 0u) << "the built-in list leaves the default index where it was";
    EXPECT_EQ(operations(c), 0xAu);
    EXPECT_EQ(setIndex(c, 2), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);

    // The model layer's list and default take the place of the built-in ones.
    world.releaseAll();
    vendortest::useConfiguredList(kHvTROVCapability_FocusMode, {2, 1}, 2);
    camera.value = 1;
    c = make(kHvClassCHvCapFocusMode);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t> {2, 1}));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(face(c)->GetDefaultValue(), 2u);
}

// A status with nothing to save: its serialised item is empty.
TEST_F(FocusMode, SavesAnEmptyItem)
{
    world.facade.properties["DeviceFocusMode"].value = 1;
    auto* c = make(kHvClassCHvCapFocusMode);
    ASSERT_NE(c, nullptr);
    void* serial = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_Serialize, &serial), hv::kHvOk);
    EXPECT_EQ(static_cast<IHvSerialize*>(serial)->GetItemSize(), 0u);
    static_cast<IHvSerialize*>(serial)->Release();
}

// A focus mode the camera does not give at the start leaves the
// capability unusable, on both paths.
TEST_F(FocusMode, FailedFirstReadFailsInitialize)
{
    world.facade.failures["GetFocusMode"] = hv::kErrDeviceLost;
    for (int32_t model : {1, 64}) {
        world.modelBit = model;
        vendortest::useModelEntries({{kHvTROVCapability_FocusMode, 0xA}});
        auto* c = world.create(kHvClassCHvCapFocusMode.classId);
        EXPECT_FALSE(world.initialize(c)) << model;
        EXPECT_EQ(errorKind(c), hv::kErrDeviceLost) << model;
        world.releaseAll();
    }
}

TEST_F(FocusMode, AreaListFollowsTheModelLayerThenTheCamera)
{
    useAreaEntry(kHvTROVCapability_FocusAreaMode);
    vendortest::useConfiguredPairs(kHvTROVCapability_FocusAreaMode, {{5, 1}, {1, 1}, {9, 1}}, 1);
    auto& area = world.facade.properties["DeviceFocusAreaMode_501C"];
    area.enumValues = {1, 2, 5};
    area.value = 2;
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapFocusAreaMode);
    hvlog::setOutput(nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    // Each value taken in the model layer's order is traced, one it lacks too.
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "FocusAreaMode val = 5"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "FocusAreaMode val = 1"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "val = 2,  for kHvTROVCapability_FocusAreaMode not present in config file."));
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t> {5, 1, 2}));
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(face(c)->GetDefaultValue(), 1u);

    ASSERT_EQ(setIndex(c, 0), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetFocusAreaMode_501C"].lValue, 5);
    EXPECT_FALSE(world.facade.called("SetFocusAreaMode_D05D"));

    // The still AF-area mode takes the camera's list as it comes.
    useAreaEntry(0x851F);
    auto& still = world.facade.properties["DeviceFocusAreaMode_D05D"];
    still.enumValues = {3, 0, 1};
    still.value = 4; // not listed: the first entry
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* s = make(kHvClassCHvCapStillFocusAreaMode);
    hvlog::setOutput(nullptr, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "CHvCapStillFocusAreaMode lEnumCount = 3,ucGetSet = 1,lValue = 4"));
    EXPECT_EQ(listOf(s, &index), (std::vector<uint32_t> {3, 0, 1}));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(face(s)->GetValue(), 3u);
    ASSERT_EQ(setIndex(s, 2), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetFocusAreaMode_D05D"].lValue, 1);
}

TEST_F(FocusMode, LiveViewMovesTheAreaModeToTheStillPropertyWhileItAnswers)
{
    useAreaEntry(kHvTROVCapability_FocusAreaMode, 1);
    auto& area = world.facade.properties["DeviceFocusAreaMode_501C"];
    area.enumValues = {1, 2};
    area.value = 1;
    auto& still = world.facade.properties["DeviceFocusAreaMode_D05D"];
    still.enumValues = {3, 4};
    still.value = 4;
    auto* c = make(kHvClassCHvCapFocusAreaMode);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {3, 4}));
    ASSERT_EQ(setIndex(c, 0), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetFocusAreaMode_D05D"].lValue, 3);

    // The still property fails: the own one is read, and the next write goes there.
    world.facade.failures["GetFocusAreaMode_D05D"] = hv::kErrDeviceGone;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {1, 2}));
    EXPECT_EQ(errorKind(c), 0) << "the failed still read is no error";
    ASSERT_EQ(setIndex(c, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetFocusAreaMode_501C"].lValue, 2);
}

TEST_F(FocusMode, CameraSettableFlagAndEmptyList)
{
    useAreaEntry(kHvTROVCapability_FocusAreaMode);
    auto& area = world.facade.properties["DeviceFocusAreaMode_501C"];
    area.enumValues = {};
    area.settable = false;
    auto* c = make(kHvClassCHvCapFocusAreaMode);
    ASSERT_NE(c, nullptr);
    tagHvTROVEnum record {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 0u);
    EXPECT_NE(operations(c) & hv::kOpSet, 0u) << "a camera that lists nothing does not refuse";
    EXPECT_EQ(setIndex(c, 0), hv::kOpFailed) << "nothing to choose";

    // The camera lists values but refuses writes: read-only at the next change.
    area.enumValues = {1, 2};
    area.value = 2;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(operations(c) & hv::kOpSet, 0u);
    area.settable = true;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_NE(operations(c) & hv::kOpSet, 0u);
}

// The still AF-area mode takes the camera's flag even when it lists nothing.
TEST_F(FocusMode, StillAreaListingNothingTakesTheCamerasFlag)
{
    useAreaEntry(0x851F);
    auto& still = world.facade.properties["DeviceFocusAreaMode_D05D"];
    still.enumValues = {0, 1};
    auto* c = make(kHvClassCHvCapStillFocusAreaMode);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(operations(c) & hv::kOpSet, 0u);
    still.enumValues = {};
    for (bool settable : {false, true}) {
        still.settable = settable;
        EXPECT_TRUE(face(c)->SetValue(0));
        EXPECT_EQ((operations(c) & hv::kOpSet) != 0, settable) << settable;
    }
}

TEST_F(FocusMode, ReportedChangeRereadsAndSendsOneEvent)
{
    useAreaEntry(0x851F);
    auto& still = world.facade.properties["DeviceFocusAreaMode_D05D"];
    still.enumValues = {0, 1, 2};
    still.value = 1;
    auto* c = make(kHvClassCHvCapStillFocusAreaMode);
    ASSERT_NE(c, nullptr);
    const uint64_t id = 0x851F;
    auto reported = [&] {
        world.sink.events.clear();
        EXPECT_TRUE(face(c)->SetValue(77)) << "the value given is not used";
        return world.sink.events;
    };
    EXPECT_TRUE(reported().empty()) << "nothing changed";
    still.value = 2;
    EXPECT_EQ(reported(), (std::vector<Event> {{6, id}}));
    still.enumValues = {0, 2};
    EXPECT_EQ(reported(), (std::vector<Event> {{4, id}}));
    still.settable = false;
    EXPECT_EQ(reported(), (std::vector<Event> {{267, id}}));
    world.facade.failures["GetFocusAreaMode_D05D"] = hv::kErrDeviceGone;
    EXPECT_TRUE(reported().empty()) << "a failed read changes nothing";
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {0, 2}));
}

class MovieFocus : public vendortest::WorldTest {
protected:
    vendortest::Property& movieFocus = world.facade.properties["DeviceMovieFocusMode"];
    vendortest::Property& afMode = world.facade.properties["DeviceAFModeAtLiveView_0000"];

    // The siblings the movie focus mode binds; live view on unless said.
    void siblings(uint32_t liveView = 1)
    {
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MirrorUpStatus,
                 kHvTROVCapability_LockCamera, kHvTROVCapability_AFModeAtLiveView, kHvTROVCapability_ExposureMode,
                 kHvTROVCapability_UserMode1, kHvTROVCapability_UserMode2, kHvTROVCapability_UserMode3,
                 kHvTROVCapability_EffectMode, kHvTROVCapability_SceneMode}) {
            world.sibling(id, 0);
        }
        world.sibling(kHvTROVCapability_LiveViewStatus, liveView);
    }
};

TEST_F(MovieFocus, LockDecidesCodesThreeAndFourOnTheW71AndW80)
{
    for (int32_t model : {256, 512}) {
        world.releaseAll();
        world.modelBit = model;
        siblings();
        movieFocus.enumValues = {0, 1, 2, 3, 4};
        movieFocus.value = 1;
        movieFocus.defaultValue = 9; // unlisted: the default is code 2
        auto* c = make(kHvClassCHvCapMovieFocusMode);
        ASSERT_NE(c, nullptr);
        tagHvTROVEnum record {};
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
        EXPECT_EQ(listOf(c), (std::vector<uint32_t> {0, 1, 2})) << model << ": unlocked";
        EXPECT_EQ(record.ulDefaultIndex, 2u);
        EXPECT_NE(operations(c) & hv::kOpSet, 0u);

        // Locked: code 4 joins; code 3 stays out until it is the camera's value.
        world.sink.events.clear();
        ASSERT_TRUE(world.siblings[kHvTROVCapability_LockCamera]->change(1));
        EXPECT_EQ(listOf(c), (std::vector<uint32_t> {0, 1, 2, 4}));
        EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, 0x8509}}));

        // The camera holds code 3: listed, and nothing may be set.
        movieFocus.value = 3;
        EXPECT_TRUE(face(c)->SetValue(0));
        EXPECT_EQ(listOf(c), (std::vector<uint32_t> {0, 1, 2, 3}));
        EXPECT_EQ(face(c)->GetValue(), 3u);
        EXPECT_EQ(operations(c) & hv::kOpSet, 0u);

        // A spot measurement also takes the set away.
        movieFocus.value = 1;
        EXPECT_TRUE(face(c)->SetValue(0));
        EXPECT_NE(operations(c) & hv::kOpSet, 0u);
        world.siblings[kHvTROVCapability_SpotWBMode]->change(1);
        EXPECT_EQ(operations(c) & hv::kOpSet, 0u);
    }
}

TEST_F(MovieFocus, LiveViewOffReadsAndWritesTheAfModeWhileItAnswers)
{
    world.modelBit = 256;
    siblings(0);
    afMode.enumValues = {0, 1, 2};
    afMode.value = 0;
    movieFocus.enumValues = {1, 2};
    movieFocus.value = 2;
    auto* c = make(kHvClassCHvCapMovieFocusMode);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {0, 1, 2}));
    ASSERT_EQ(setIndex(c, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetAFMode"].lValue, 1);
    EXPECT_FALSE(world.facade.called("SetMovieFocusMode"));

    // The AF mode fails: the movie property is read, and written next.
    world.facade.failures["GetAFMode"] = hv::kErrDeviceGone;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {1, 2}));
    ASSERT_EQ(setIndex(c, 0), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetMovieFocusMode"].lValue, 1);

    // Another model never asks the AF mode.
    world.releaseAll();
    world.facade.failures.clear();
    world.facade.calls.clear();
    world.modelBit = 1;
    c = make(kHvClassCHvCapMovieFocusMode);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(world.facade.called("GetAFMode"));
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {1, 2}));
}

TEST_F(MovieFocus, ExposureModeFiveAndUserSettingsNarrowTheY5List)
{
    world.modelBit = 128;
    siblings();
    movieFocus.enumValues = {0, 1, 2, 3};
    movieFocus.value = 0;
    auto* c = make(kHvClassCHvCapMovieFocusMode);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {0, 1, 2, 3}));

    world.sink.events.clear();
    world.siblings[kHvTROVCapability_ExposureMode]->change(5);
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t> {2, 3}));
    EXPECT_EQ(face(c)->GetValue(), 2u) << "an unlisted camera value falls back to code 2";
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, 0x8509}}));

    world.siblings[kHvTROVCapability_ExposureMode]->change(1);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {0, 1, 2, 3}));
}

// Without an exposure mode to read, one update of the Y 5 says so once.
TEST_F(MovieFocus, TheY5TellsOfAMissingExposureModeOncePerUpdate)
{
    world.modelBit = 128;
    siblings();
    world.siblings.erase(kHvTROVCapability_ExposureMode);
    movieFocus.enumValues = {0, 1, 2, 3};
    auto* c = make(kHvClassCHvCapMovieFocusMode);
    ASSERT_NE(c, nullptr);
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    world.siblings[kHvTROVCapability_UserMode1]->change(1);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(logcapture::count(" m_pExposureMode is null"), 1);
}

TEST_F(MovieFocus, AListWithoutTheFallbackNamesNoEntry)
{
    siblings();
    movieFocus.enumValues = {0, 1};
    movieFocus.value = 7;
    movieFocus.defaultValue = 9;
    auto* c = make(kHvClassCHvCapMovieFocusMode);
    ASSERT_NE(c, nullptr);
    tagHvTROVEnum record {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulIndex, 2u) << "neither 7 nor the fallback 2 is listed";
    EXPECT_EQ(record.ulDefaultIndex, 2u);
    EXPECT_EQ(face(c)->GetValue(), 0xFFFFFFFFu) << "no mode the camera does not hold";
    EXPECT_EQ(setIndex(c, 1), hv::kOpDone);
    EXPECT_EQ(movieFocus.value, 1);

    movieFocus.enumValues = {};
    EXPECT_TRUE(face(c)->SetValue(0));
    record = {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulCount, 0u);
    EXPECT_EQ(setIndex(c, 0), hv::kOpFailed);
}

TEST_F(MovieFocus, AfModeAtLiveViewPutsTheLockedCodeLast)
{
    world.modelBit = 512;
    TrovCapabilityEntry entry = vendortest::modelEntry(kHvTROVCapability_AFModeAtLiveView);
    entry.observerRules.push_back({kHvTROVCapability_LiveViewStatus, false, false, false, {}, {}});
    vendortest::useModelEntries({entry});
    world.sibling(kHvTROVCapability_LiveViewStatus, 1);
    auto& property = world.facade.properties["DeviceAFModeAtLiveView_D061"];
    property.enumValues = {4, 3, 5, 1};
    property.value = 1;
    property.defaultValue = 7; // unlisted: code 5 is the default
    auto* c = make(kHvClassCHvCapAFModeAtLiveView);
    ASSERT_NE(c, nullptr);
    tagHvTROVEnum record {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    // No lock flag held counts as locked.
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {5, 1, 4}));
    EXPECT_EQ(record.ulDefaultIndex, 0u);
    ASSERT_EQ(setIndex(c, 2), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetAFModeAtLiveView_D061"].lValue, 4);

    // An unlisted camera value is code 5 on this model.
    property.value = 8;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(face(c)->GetValue(), 5u);

    // Live view off: the AF mode is read and written instead.
    world.siblings[kHvTROVCapability_LiveViewStatus]->change(0);
    afMode.enumValues = {1, 2};
    afMode.value = 2;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {1, 2}));
    ASSERT_EQ(setIndex(c, 0), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetAFMode"].lValue, 1);
}

// A write the camera refuses, or answers with kind 112, puts the index back
// but keeps the value sent as the camera's: the next read of the camera's
// own value tells the watchers and the client (event 6) that it is another.
TEST_F(MovieFocus, ARefusedWriteIsToldAtTheNextRead)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
        const char* set;
    } classes[] = {
        {kHvClassCHvCapMovieFocusMode, "DeviceMovieFocusMode", "SetMovieFocusMode"},
        {kHvClassCHvCapAFModeAtLiveView, "DeviceAFModeAtLiveView_D061", "SetAFModeAtLiveView_D061"},
        {kHvClassCHvCapMovieAfAreaMode, "DeviceMovieAfAreaMode", "SetMovieAfAreaMode"},
    };
    const struct {
        int32_t kind;
        int32_t answer;
    } refusals[] = {{hv::kErrDeviceGone, hv::kOpFailed}, {hv::kErrBusy, hv::kOpDone}};
    for (const auto& k : classes) {
        for (const auto& r : refusals) {
            SCOPED_TRACE(std::string(k.set) + " kind " + std::to_string(r.kind));
            world.releaseAll();
            world.facade.failures.clear();
            vendortest::useModelEntries({vendortest::modelEntry(kHvTROVCapability_AFModeAtLiveView),
                vendortest::modelEntry(kHvTROVCapability_MovieAfAreaMode)});
            siblings();
            auto& property = world.facade.properties[k.property];
            property.enumValues = {0, 1, 2};
            property.value = 0;
            auto* c = make(k.row);
            ASSERT_NE(c, nullptr);
            ASSERT_NE(operations(c) & hv::kOpSet, 0u);
            vendortest::CountingObserver watcher(c);
            world.facade.failures[k.set] = r.kind;
            EXPECT_EQ(setIndex(c, 1), r.answer);
            EXPECT_EQ(world.facade.lastCommands[k.set].lValue, 1);
            EXPECT_EQ(face(c)->GetValue(), 0u) << "the index goes back";
            EXPECT_EQ(watcher.calls, 0);

            world.sink.events.clear();
            EXPECT_TRUE(face(c)->SetValue(0));
            EXPECT_EQ(watcher.calls, 1);
            EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, k.row.capabilityId}}));
            EXPECT_EQ(face(c)->GetValue(), 0u);
        }
    }
}

// W 71 and W 80: the lock state is kept as read even when the camera read
// of the rebuild then fails, so that the lock's return rebuilds the list.
TEST_F(MovieFocus, ALockReadBeforeAFailedRebuildIsKept)
{
    world.modelBit = 256;
    siblings();
    movieFocus.enumValues = {0, 1, 2, 3, 4};
    movieFocus.value = 1;
    auto* c = make(kHvClassCHvCapMovieFocusMode);
    ASSERT_NE(c, nullptr);
    world.facade.failures["GetMovieFocusMode"] = hv::kErrDeviceGone;
    EXPECT_FALSE(world.siblings[kHvTROVCapability_LockCamera]->change(1));
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {0, 1, 2})) << "the failed read leaves the list";

    world.facade.failures.clear();
    world.facade.calls.clear();
    world.sink.events.clear();
    EXPECT_TRUE(world.siblings[kHvTROVCapability_LockCamera]->change(0));
    EXPECT_TRUE(world.facade.called("GetMovieFocusMode"));
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {0, 1, 2}));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, 0x8509}}));
}

TEST_F(MovieFocus, MovieAreaFollowsTheModelLayerThenTheCamera)
{
    TrovCapabilityEntry entry = vendortest::modelEntry(kHvTROVCapability_MovieAfAreaMode);
    vendortest::useModelEntries({entry});
    vendortest::useConfiguredList(kHvTROVCapability_MovieAfAreaMode, {6, 2, 9}, 2);
    auto& area = world.facade.properties["DeviceMovieAfAreaMode"];
    area.enumValues = {1, 2, 6};
    area.value = 6;
    area.defaultValue = 1;
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapMovieAfAreaMode);
    hvlog::setOutput(nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    // Its lines name the movie unit.
    const std::string unit = "1 2 trovmodule/tavmod/hvqk2capvendor6 SetupEnumData ";
    EXPECT_TRUE(logcapture::loggedAt(unit, "MovieAfAreaMode val = 6"));
    EXPECT_TRUE(logcapture::loggedAt(unit, "val = 1,  for kHvTROVCapability_MovieAfAreaMode not present in config file."));
    uint32_t index = 9;
    EXPECT_EQ(listOf(c, &index), (std::vector<uint32_t> {6, 2, 1}));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(face(c)->GetDefaultValue(), 1u) << "the camera's default";
    ASSERT_EQ(setIndex(c, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetMovieAfAreaMode"].lValue, 2);

    // A camera that lists nothing gets the model layer's list whole.
    area.enumValues = {};
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {6, 2, 9}));

    // Without a configured list the camera's list is taken as it comes.
    world.releaseAll();
    vendortest::clearModelEntries();
    vendortest::useModelEntries({entry});
    area.enumValues = {3, 1};
    area.value = 5; // unlisted: the first entry
    c = make(kHvClassCHvCapMovieAfAreaMode);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(listOf(c), (std::vector<uint32_t> {3, 1}));
    EXPECT_EQ(face(c)->GetValue(), 3u);
}

TEST_F(MovieFocus, MovieAreaTheCameraRefusesIsReadOnlyYetShown)
{
    vendortest::useModelEntries({vendortest::modelEntry(kHvTROVCapability_MovieAfAreaMode)});
    auto& area = world.facade.properties["DeviceMovieAfAreaMode"];
    area.enumValues = {1, 2};
    area.value = 1;
    auto* c = make(kHvClassCHvCapMovieAfAreaMode);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(operations(c) & hv::kOpSet, 0u);

    world.sink.events.clear();
    area.settable = false;
    area.value = 2;
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(operations(c) & hv::kOpSet, 0u);
    EXPECT_EQ(visibility(c) & 0x20u, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, 0x8507}})) << "value and operations changed";
    EXPECT_EQ(setIndex(c, 0), hv::kOpFailed);

    // A camera that lists nothing keeps its refusal.
    area.enumValues = {};
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(operations(c) & hv::kOpSet, 0u);

    // A read that fails is the refresh's answer.
    world.facade.failures["GetMovieAfAreaMode"] = hv::kErrDeviceGone;
    EXPECT_FALSE(face(c)->SetValue(0));
}

} // namespace
