#include "app/camera/CameraRoad.h"
#include "WriteRoadHostDouble.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/panes/settingpane/ListDialogs.h"
#include "app/panes/settingpane/ModelReads.h"
#include "app/panes/settingpane/OnOffDialogs.h"

#include "app/utilities/UndoRedoStacks.h"

#include "FakeSettingCamera.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using namespace solvane::settingpane;
using namespace solvane::camera;
using solvane::bridge::DeviceDetails;
using solvane::bridge::HvTROVRange;
using solvane::utilities::ChangeRecord;
using solvane::utilities::UndoRedoStacks;
using settingpanetest::FakeCamera;

namespace {


class WriteRoadTest : public ::testing::Test {
protected:
    WriteRoadTest()
    {
        road = std::make_unique<CameraRoad>(
            &camera, &undoLists,
            settingpanetest::roadHost([this] { return model; },
                [this](std::int32_t e) {
                    std::lock_guard lock(usageMutex);
                    usage.push_back(e);
                },
                [this](std::string_view name) { events.push_back("post " + std::string(name)); }),
            "test camera");
    }

    // Turns the main loop until `n` posts have been made (the road's last step).
    void runUntilPosts(std::size_t n)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (posts() < n && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(10ms);
        ASSERT_EQ(posts(), n);
    }
    std::size_t posts() const
    {
        std::size_t n = 0;
        for (const auto& e : events)
            n += e.rfind("post ", 0) == 0;
        return n;
    }
    std::vector<std::int32_t> usageSeen()
    {
        std::lock_guard lock(usageMutex);
        return usage;
    }
    std::function<void()> refreshNote()
    {
        return [this] {
            EXPECT_TRUE(platform::RunLoop::isMainThread());
            events.push_back("refresh");
        };
    }

    FakeCamera camera;
    UndoRedoStacks stacks;
    UndoListsOf<UndoRedoStacks> undoLists {stacks};
    std::shared_ptr<DeviceDetails> model = std::make_shared<DeviceDetails>();
    std::mutex usageMutex;
    std::vector<std::int32_t> usage;
    std::vector<std::string> events; // main thread only
    std::unique_ptr<CameraRoad> road;
};

ChangeRecord takeUndoRecord(UndoRedoStacks& s)
{
    auto e = s.takeUndo();
    if (!e || !std::holds_alternative<ChangeRecord>(*e))
        return {-1, {}, "none"};
    return std::get<ChangeRecord>(*e);
}

// The frame's steps once, over the on/off dialogs' rows and both buttons.
struct OnOffCase {
    const FrameParameters* dialog;
    std::int64_t tag;
    std::string write; // the camera call
    std::string reRead; // the re-read call
    std::int32_t before; // the model value before the press
    bool counted;
};

TEST_F(WriteRoadTest, OnOffDialogRowsRunTheFrameSteps)
{
    const std::array cases {
        OnOffCase {&aelOnDialog(), kOnTag, "bool 16=1", "getBool 16", 0, true},
        OnOffCase {&aelOnDialog(), kOffTag, "bool 16=0", "getBool 16", 1, false},
        OnOffCase {&silentShootingDialog(), kOnTag, "uint 50=1", "getUInt 50", 0, true},
        OnOffCase {&silentShootingDialog(), kOffTag, "uint 50=0", "getUInt 50", 1, false},
    };
    std::size_t posted = 0;
    for (const OnOffCase& c : cases) {
        SCOPED_TRACE(std::string(c.dialog->className) + " tag " + std::to_string(c.tag));
        const auto field = c.dialog->reads.front().value;
        field(*model) = c.before;
        stacks.registerRedo(c.dialog->setting, 7, "stale");
        const std::size_t logBefore = camera.log().size();
        const std::size_t usageBefore = usageSeen().size();
        events.clear();
        posted = 0;

        const auto value = valueForTag(*c.dialog, c.tag);
        ASSERT_TRUE(value);
        // The dialog's refresh already sees the value read back.
        road->submit(
            userWrite(*c.dialog, *value, [&] { events.push_back("refresh " + std::to_string(field(*model))); }));
        runUntilPosts(++posted);

        const auto log = camera.log();
        ASSERT_EQ(log.size(), logBefore + 2);
        EXPECT_EQ(log[logBefore], c.write);
        EXPECT_EQ(log[logBefore + 1], c.reRead);
        EXPECT_FALSE(camera.anyCallOnThread(std::this_thread::get_id()));
        EXPECT_EQ(stacks.redoCount(), 0u);
        const ChangeRecord undo = takeUndoRecord(stacks);
        EXPECT_EQ(undo.Cap, c.dialog->setting);
        EXPECT_EQ(std::any_cast<std::int32_t>(undo.Value), c.before);
        EXPECT_EQ(undo.notificationName, c.dialog->undoNotification);
        EXPECT_EQ(field(*model), *value);
        EXPECT_EQ(onOffModelValue(*c.dialog, *model), *value);
        EXPECT_EQ(events, (std::vector<std::string> {"refresh " + std::to_string(*value), "post UpdateUINotif"}));
        const auto counted = usageSeen();
        ASSERT_EQ(counted.size(), usageBefore + (c.counted ? 1 : 0));
        if (c.counted) {
            EXPECT_EQ(counted.back(), kOnOffUsageEvent);
        }
    }
}

// A list setting that re-reads only after an accepted write, its list included.
constexpr std::array kFocusReads {
    ModelRead {57, ValueKind::enumIndex, solvane::bridge::fields::focusModeCurrentIndex, solvane::bridge::fields::focusModeArray}};
const FrameParameters kListDialog {
    .className = "FocusModeVC",
    .setting = 57,
    .kind = ValueKind::enumIndex,
    .reads = kFocusReads,
    .reRead = ReReadWhen::afterAcceptedWrite,
    .undoNotification = "undoFocusModeNotif",
};

TEST_F(WriteRoadTest, ListSettingReReadsOnlyWhatTheCameraAccepted)
{
    camera.lists[57] = {"AF-S", "AF-C", "MF"};
    model->focus().focusModeCurrentIndex = 0;
    road->submit(userWrite(kListDialog, 2, refreshNote()));
    runUntilPosts(1);
    EXPECT_EQ(model->focus().focusModeCurrentIndex, 2);
    ASSERT_TRUE(model->focus().focusModeArray);
    EXPECT_EQ(*model->focus().focusModeArray, camera.lists[57]);
    EXPECT_TRUE(usageSeen().empty());

    camera.accept = false;
    const auto listBefore = model->focus().focusModeArray;
    road->submit(userWrite(kListDialog, 1, refreshNote()));
    runUntilPosts(2);
    EXPECT_EQ(camera.log().back(), "enum 57=1"); // refused, so not read back
    EXPECT_EQ(model->focus().focusModeCurrentIndex, 2);
    EXPECT_EQ(model->focus().focusModeArray, listBefore);
    // The refused write still leaves its undo entry, and the display refreshes.
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndoRecord(stacks).Value), 2);
    EXPECT_EQ(events.back(), "post UpdateUINotif");
}

// A write that keeps its undo entry only when taken: a refusal leaves the
// undo list as it was (and the redo list cleared); a read that follows the
// values read lands in the model with them, and only after a read.
TEST_F(WriteRoadTest, UndoOnlyWhenAcceptedAndAReadAfterTheReads)
{
    camera.lists[57] = {"AF-S", "AF-C", "MF"};
    model->focus().focusModeCurrentIndex = 0;
    std::vector<std::int32_t> seen;
    const auto write = [&](std::int64_t value) {
        SettingWrite w = userWrite(kListDialog, value, refreshNote());
        w.undoOnlyWhenAccepted = true;
        w.readAfter = [&seen](CameraWriter&, const std::vector<ReadValue>& values) {
            seen.push_back(values.front().value);
            const std::int32_t v = values.front().value * 10;
            return std::function<void(DeviceDetails&)>([v](DeviceDetails& d) { d.edit().exposure().userModeValue = v; });
        };
        return w;
    };
    road->submit(write(2));
    runUntilPosts(1);
    EXPECT_EQ(stacks.undoCount(), 1u);
    EXPECT_EQ(model->exposure().userModeValue, 20);

    camera.accept = false;
    stacks.registerRedo(57, std::int32_t {1}, "undoFocusModeNotif");
    road->submit(write(1));
    runUntilPosts(2);
    EXPECT_EQ(stacks.undoCount(), 1u);
    EXPECT_EQ(stacks.redoCount(), 0u);
    EXPECT_EQ(seen, (std::vector<std::int32_t> {2})); // refused: no reads, nothing after them
    EXPECT_EQ(model->exposure().userModeValue, 20);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndoRecord(stacks).Value), 0);
}

// A range setting goes by its step index: its undo value is the model record's
// index and the whole record read back lands in the model.
TEST_F(WriteRoadTest, RangeSettingWritesItsIndexAndReadsTheRecordBack)
{
    const std::array reads {modelRead(solvane::bridge::setting::ExposureComp)};
    ASSERT_EQ(reads.front().kind, ValueKind::rangeIndex);
    HvTROVRange r;
    r.rangeLower = -5;
    r.rangeUpper = 5;
    r.ulSteps = 31;
    r.ulValueIndex = 15;
    camera.ranges[14] = r;
    model->exposure().exposureComp = r;
    SettingWrite w;
    w.setting = 14;
    w.kind = ValueKind::rangeIndex;
    w.value = 18;
    w.undoNotification = "undoExAdjNotif";
    w.reads = {reads.begin(), reads.end()};
    road->submit(w);
    runUntilPosts(1);
    const auto log = camera.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "range 14=18");
    EXPECT_EQ(log[1], "getRange 14");
    EXPECT_EQ(model->exposure().exposureComp.ulValueIndex, 18);
    EXPECT_EQ(model->exposure().exposureComp.ulSteps, 31);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndoRecord(stacks).Value), 15);
}

// A use counted before the write is counted with nothing sent yet, one
// counted after it once the write and its read-back are done; both are
// counted whatever the camera answers.
TEST_F(WriteRoadTest, AUseIsCountedBeforeOrAfterTheWriteAsTheWriteSays)
{
    std::vector<std::size_t> callsAtCount;
    road = std::make_unique<CameraRoad>(&camera, &undoLists,
        settingpanetest::roadHost([this] { return model; },
            [this, &callsAtCount](std::int32_t) {
                std::lock_guard lock(usageMutex);
                callsAtCount.push_back(camera.log().size());
            },
            [this](std::string_view name) { events.push_back("post " + std::string(name)); }),
        "test camera");
    HvTROVRange r;
    r.ulSteps = 31;
    r.ulValueIndex = 15;
    camera.ranges[14] = r;
    model->exposure().exposureComp = r;
    for (bool before : {true, false}) {
        SettingWrite w;
        w.setting = 14;
        w.kind = ValueKind::rangeIndex;
        w.value = 16;
        w.reads = {modelRead(solvane::bridge::setting::ExposureComp)};
        w.usageEvent = 11508;
        w.countsBeforeWrite = before;
        road->submit(w);
    }
    runUntilPosts(2);
    std::lock_guard lock(usageMutex);
    EXPECT_EQ(callsAtCount, (std::vector<std::size_t> {0, 4}));
}

// A Shadow Boost or skin-softening write reads its still side's same-as-photo
// value back as well: a movie-side write may have changed it.
TEST_F(WriteRoadTest, ShadowBoostAndSkinSofteningReadTheirStillSideBack)
{
    const struct {
        const FrameParameters& row;
        std::int32_t stillSide;
        std::function<std::int32_t(const DeviceDetails&)> shown;
    } cases[] = {
        {shadowBoostDialog(), 115, [](const DeviceDetails& d) { return d.movie().shadow_SameAsPhoto_BoostCurrentIndex; }},
        {skinSofteningDialog(), 117, [](const DeviceDetails& d) { return d.movie().sameAsPhoto_skinSofteningCurrentIndex; }},
    };
    std::size_t posted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stillSide);
        camera.lists[c.row.setting] = {"Off", "L_Low", "SPT_Same as photo"};
        camera.lists[c.stillSide] = {"Off", "L_Low", "N_Normal"};
        camera.values[c.stillSide] = 2;
        const std::size_t calls = camera.log().size();
        road->submit(userWrite(c.row, 2, {}));
        runUntilPosts(++posted);
        const auto log = camera.log();
        EXPECT_NE(std::find(log.begin() + std::ptrdiff_t(calls), log.end(), "getEnum " + std::to_string(c.stillSide)),
            log.end());
        EXPECT_EQ(c.shown(*model), 2);
    }
}

TEST_F(WriteRoadTest, TwoQuickWritesReachTheCameraInOrderWithoutHoldingTheCaller)
{
    const FrameParameters& ael = aelOnDialog();
    model->exposure().aE_LValue = 1;
    camera.values[16] = 1;
    camera.holdNextWrite();

    const auto start = std::chrono::steady_clock::now();
    road->submit(userWrite(ael, 0, refreshNote()));
    ASSERT_TRUE(camera.heldWriteStarted()); // the first write is now stuck in the camera
    road->submit(userWrite(ael, 1, refreshNote()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // Nothing is handed back while the camera holds the first write.
    platform::RunLoop::main().runOnce(50ms);
    EXPECT_EQ(posts(), 0u);
    EXPECT_EQ(model->exposure().aE_LValue, 1);

    camera.releaseWrite();
    runUntilPosts(2);
    EXPECT_EQ(camera.log(), (std::vector<std::string> {"bool 16=0", "getBool 16", "bool 16=1", "getBool 16"}));
    EXPECT_EQ(model->exposure().aE_LValue, 1);
    EXPECT_EQ(camera.values[16], 1);
    // The second entry holds what the camera had after the first write, not
    // the model's value, which was not yet updated when the second press came.
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndoRecord(stacks).Value), 0);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndoRecord(stacks).Value), 1);
}

TEST_F(WriteRoadTest, ApplyModeLeavesTheUndoAndRedoListsAlone)
{
    stacks.registerRedo(16, 1, "undoAENotif");
    SettingWrite w = userWrite(aelOnDialog(), 1, {});
    w.mode = WriteMode::apply;
    w.usageEvent.reset();
    road->submit(std::move(w));
    runUntilPosts(1);
    EXPECT_EQ(model->exposure().aE_LValue, 1);
    EXPECT_EQ(stacks.undoCount(), 0u);
    EXPECT_EQ(stacks.redoCount(), 1u);
}

TEST_F(WriteRoadTest, AGivenUndoValueStandsForTheModelsValue)
{
    model->exposure().photoShootingMode = 1; // a slider's move already stored the new value
    SettingWrite w = userWrite(silentShootingDialog(), 1, {});
    w.undoValue = 0;
    road->submit(std::move(w));
    SettingWrite again = userWrite(silentShootingDialog(), 0, {});
    again.undoValue = 1; // not the first write's read-back: the caller knows
    road->submit(std::move(again));
    runUntilPosts(2);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndoRecord(stacks).Value), 1);
    EXPECT_EQ(std::any_cast<std::int32_t>(takeUndoRecord(stacks).Value), 0);
}

TEST_F(WriteRoadTest, WithoutBridgeOrModelTheEntryIsKeptAndNothingIsApplied)
{
    CameraRoad bare(nullptr, &undoLists,
        settingpanetest::roadHost([] { return std::shared_ptr<DeviceDetails>(); }, {},
            [this](std::string_view n) { events.push_back("post " + std::string(n)); }),
        "no bridge");
    bare.submit(userWrite(silentShootingDialog(), 1, refreshNote()));
    runUntilPosts(1);
    EXPECT_EQ(events, (std::vector<std::string> {"refresh", "post UpdateUINotif"}));
    EXPECT_TRUE(camera.log().empty());
    const ChangeRecord undo = takeUndoRecord(stacks);
    EXPECT_EQ(undo.Cap, 50);
    EXPECT_EQ(std::any_cast<std::int32_t>(undo.Value), 0);
}

TEST_F(WriteRoadTest, AValueReadFromOneCameraIsNotAppliedToTheNextOne)
{
    camera.holdNextWrite();
    road->submit(userWrite(aelOnDialog(), 1, {}));
    ASSERT_TRUE(camera.heldWriteStarted());
    auto first = model;
    model = std::make_shared<DeviceDetails>(); // another camera connected meanwhile
    camera.releaseWrite();
    runUntilPosts(1);
    EXPECT_EQ(model->exposure().aE_LValue, 0);
    EXPECT_EQ(first->exposure().aE_LValue, 0);
}

TEST_F(WriteRoadTest, DroppingTheRoadWaitsForNoCameraAndLosesNoWrite)
{
    camera.holdNextWrite();
    road->submit(userWrite(aelOnDialog(), 1, refreshNote()));
    ASSERT_TRUE(camera.heldWriteStarted());
    const auto start = std::chrono::steady_clock::now();
    road.reset(); // the camera went away from the interface's view while writing
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    camera.releaseWrite();
    runUntilPosts(1);
    EXPECT_EQ(model->exposure().aE_LValue, 1);
    EXPECT_EQ(events.front(), "refresh");
}

} // namespace
