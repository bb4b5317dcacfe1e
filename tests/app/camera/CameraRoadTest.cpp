// The connected camera's road carries the screens' camera work in turn with
// the dialogs' writes, the bridge hands that work to it, and each camera has
// its own road.
#include "app/camera/CameraRoad.h"
#include "app/camera/CameraRoads.h"
#include "../menu/FakeMenuCamera.h"
#include "../panes/settingpane/WriteRoadHostDouble.h"

#include "app/bridge/AppController.h"
#include "app/model/AppSettings.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace solvane;
using namespace std::chrono_literals;

namespace {

camera::SettingWrite unsignedWrite(std::int32_t setting, std::int64_t value)
{
    camera::SettingWrite w;
    w.setting = setting;
    w.kind = camera::ValueKind::unsignedInt;
    w.value = value;
    w.mode = camera::WriteMode::apply;
    return w;
}

class CameraRoadTest : public ::testing::Test {
protected:
    void settle(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(5ms);
    }
    std::size_t updates() const
    {
        std::lock_guard lock(mutex);
        return posts;
    }

    FakeMenuCamera camera;
    mutable std::mutex mutex;
    std::size_t posts = 0;
    camera::CameraRoad road {&camera, nullptr, settingpanetest::roadHost({}, {}, [this](std::string_view name) {
                               if (name == Constants::updateUINotif) {
                                   std::lock_guard lock(mutex);
                                   ++posts;
                               }
                           }),
        "test camera"};
};

// The roads' view of the application: the camera the test connects, and a
// host for each road made.
struct RoadsDouble final : camera::RoadsHost {
    std::shared_ptr<bridge::DeviceDetails> connected() override { return camera; }
    std::shared_ptr<camera::RoadHost> roadHost() override
    {
        ++made;
        return settingpanetest::roadHost([this] { return camera; });
    }
    std::shared_ptr<bridge::DeviceDetails> camera;
    int made = 0;
};

struct CountedUndo final : camera::UndoLists {
    void clearRedoStack() override { }
    void registerUndoRedo(std::int32_t, std::int32_t, const std::string&) override { ++entries; }
    std::atomic<int> entries {0};
};

// The undo entries the road registers, in order.
struct RecordedUndo final : camera::UndoLists {
    void clearRedoStack() override { }
    void registerUndoRedo(std::int32_t setting, std::int32_t value, const std::string&) override
    {
        std::lock_guard lock(mutex);
        entries.emplace_back(setting, value);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> taken()
    {
        std::lock_guard lock(mutex);
        return entries;
    }
    std::mutex mutex;
    std::vector<std::pair<std::int32_t, std::int32_t>> entries;
};

} // namespace

TEST_F(CameraRoadTest, ScreenWorkRunsInTurnWithTheDialogsWritesAndPostsNothing)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The first write is held on the road's queue until released.
    road.submit(camera::Work {-1, [released] { released.wait(); }});
    road.submit(unsignedWrite(50, 1));
    std::vector<std::string> seenByTheScreen;
    std::atomic<bool> screenRan {false};
    road.submit(camera::Work {17, [&] {
        seenByTheScreen = camera.log();
        screenRan = true;
    }});
    road.submit(unsignedWrite(50, 0));
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(screenRan) << "the screen's work overtook a write queued before it";
    release.set_value();
    settle([&] { return updates() == 2 && camera.log().size() == 2; });
    ASSERT_TRUE(screenRan);
    // The screen's work saw the write before it and not the one after.
    ASSERT_EQ(seenByTheScreen.size(), 1u);
    EXPECT_EQ(seenByTheScreen.front(), camera.log().front());
    EXPECT_EQ(camera.value(50), 0);
    // Only the two dialog writes post "UpdateUINotif"; the screens refresh themselves.
    settle([] { return false; }, 100ms); // nothing more arrives
    EXPECT_EQ(updates(), 2u);
}

TEST_F(CameraRoadTest, TheBridgeHandsScreenWritesToTheConnectedCamerasRoadOnly)
{
    RoadsDouble host;
    camera::CameraRoads roads(&camera, nullptr, host);
    bridge::AppController controller;
    controller.setRoad(&roads);

    std::atomic<int> ran {0};
    // No camera connected: the road refuses and nothing is queued on it.
    EXPECT_FALSE(controller.onRoad(17, [&](bridge::AppController&) { ++ran; }));
    host.camera = std::make_shared<bridge::DeviceDetails>();
    std::promise<void> release;
    roads.current()->submit(camera::Work {-1, [released = release.get_future().share()] { released.wait(); }});
    EXPECT_TRUE(controller.onRoad(17, [&](bridge::AppController&) { ++ran; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(ran, 0) << "the bridge's work did not wait for the road";
    release.set_value();
    settle([&] { return ran == 1; });
    EXPECT_EQ(ran, 1);
    // A camera just connected, before the panes hold its model: its own road.
    const auto before = std::exchange(host.camera, nullptr);
    const auto arriving = std::make_shared<bridge::DeviceDetails>();
    const int roadsBefore = host.made;
    EXPECT_TRUE(controller.onRoadOf(*arriving, 17, [&](bridge::AppController&) { ++ran; }));
    EXPECT_EQ(host.made, roadsBefore + 1);
    roads.of(*arriving);
    EXPECT_EQ(host.made, roadsBefore + 1) << "the road made was not the arriving camera's";
    settle([&] { return ran == 2; });
    EXPECT_EQ(ran, 2);
    controller.setRoad(nullptr);
}

// The roads end with a camera still busy (the program's end): their end
// returns only once the work queued on every road they made has run, so the
// writer and the undo lists may go right after them. A road replaced by the
// next camera's waits for nothing. The item in flight may need the main loop
// meanwhile, as the transport's notices arrive there.
TEST(CameraRoadsEnd, ReturnOnceEveryRoadsQueuedWorkRanSoTheWriterMayGoNext)
{
    auto writer = std::make_unique<FakeMenuCamera>();
    auto undo = std::make_unique<CountedUndo>();
    RoadsDouble host;
    host.camera = std::make_shared<bridge::DeviceDetails>();
    auto roads = std::make_unique<camera::CameraRoads>(writer.get(), undo.get(), host);
    std::promise<void> started;
    std::atomic<bool> mainRan {false};
    std::atomic<bool> sawMain {false};
    ASSERT_TRUE(roads->submit(camera::Work {-1, [&] {
        started.set_value();
        platform::RunLoop::main().post([&] { mainRan = true; });
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        while (!mainRan && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        sawMain = mainRan.load();
    }}));
    const auto userWrite = [](std::int32_t setting) {
        auto w = unsignedWrite(setting, 1);
        w.mode = camera::WriteMode::userChange;
        return w;
    };
    ASSERT_TRUE(roads->submit(userWrite(50)));
    started.get_future().wait();
    // Another camera: its road takes over at once, the old one's items still on their way.
    host.camera = std::make_shared<bridge::DeviceDetails>();
    ASSERT_TRUE(roads->submit(userWrite(51)));
    EXPECT_FALSE(sawMain) << "the replaced road's end waited for its camera";
    roads.reset();
    EXPECT_TRUE(sawMain) << "the item in flight never got the main loop";
    EXPECT_EQ(writer->log().size(), 2u) << "the roads ended before their queued writes ran";
    EXPECT_EQ(undo->entries, 2);
    writer.reset();
    undo.reset();
    // The hand-backs still arrive and touch neither.
    const auto until = std::chrono::steady_clock::now() + 100ms;
    while (std::chrono::steady_clock::now() < until)
        platform::RunLoop::main().runOnce(5ms);
}

TEST(CameraRoads, OneWriteRoadPerCamera)
{
    RoadsDouble host;
    host.camera = std::make_shared<bridge::DeviceDetails>();
    camera::CameraRoads roads(nullptr, nullptr, host);
    camera::CameraRoad* first = roads.current();
    EXPECT_EQ(roads.current(), first);
    host.camera = std::make_shared<bridge::DeviceDetails>(); // another camera
    EXPECT_NE(roads.current(), first);
    camera::CameraRoad* second = roads.current();
    const auto before = std::exchange(host.camera, nullptr); // without a camera no road takes an item
    EXPECT_NE(roads.current(), second);
    EXPECT_FALSE(roads.submit(camera::Work {17, [] { }}));
    // Work for a camera the panes do not hold yet takes that camera's road.
    const auto arriving = std::make_shared<bridge::DeviceDetails>();
    const int made = host.made;
    EXPECT_TRUE(roads.submit(camera::Work {17, [] { }, arriving.get()}));
    EXPECT_EQ(host.made, made + 1);
    EXPECT_EQ(roads.current(), nullptr);
}

// A window's named item runs in its turn behind the writes before it, its
// answers reach its hand-back on the main thread and nothing is posted; a
// hand-back behind the queue comes after the answers of the items before it.
TEST_F(CameraRoadTest, ANamedItemRunsInItsTurnAndHandsItsAnswerBack)
{
    std::vector<std::string> order;
    road.submit(unsignedWrite(50, 1));
    camera::FocusDrive manual;
    manual.kind = camera::FocusDrive::Kind::manual;
    manual.step = 160;
    manual.direction = 1;
    std::optional<camera::FocusDriven> driven;
    manual.done = [&](std::optional<camera::FocusDriven> answer) {
        order.push_back("drive");
        driven = answer;
        EXPECT_EQ(camera.log().size(), 3u) << "handed back before its calls were made";
    };
    road.submit(std::move(manual));
    road.submit(camera::AfterQueued {[&] { order.push_back("after"); }});
    settle([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<std::string> {"drive", "after"}));
    ASSERT_TRUE(driven);
    EXPECT_EQ(driven->driveStep.ulValueIndex, 160);
    const std::string step = std::to_string(bridge::setting::MFDriveStep);
    ASSERT_EQ(camera.log().size(), 3u);
    EXPECT_EQ(camera.log()[1].rfind("range " + step + "=", 0), 0u); // the write first, then the drive's step
    settle([] { return false; }, 100ms);
    EXPECT_EQ(updates(), 1u); // the write's own post alone
}

// Without a camera's road, or on a road without a writer, a named item is
// answered "no camera": no camera call, its hand-back on the main thread
// with no answer (a hand-back behind the queue at once); other items are
// refused with nothing run.
TEST_F(CameraRoadTest, WithoutACameraANamedItemIsAnsweredNoCamera)
{
    RoadsDouble host;
    camera::CameraRoads roads(&camera, nullptr, host);
    camera::CameraRoad writerless(nullptr, nullptr, settingpanetest::roadHost(), "no writer");
    for (const bool viaRoads : {true, false}) {
        SCOPED_TRACE(viaRoads ? "no camera connected" : "a road without a writer");
        const auto submit = [&](camera::RoadItem item) {
            if (viaRoads)
                return roads.submit(std::move(item));
            writerless.submit(std::move(item));
            return true;
        };
        std::vector<std::string> answered;
        camera::FocusDrive af;
        af.done = [&](std::optional<camera::FocusDriven> a) { answered.push_back(a ? "af" : "af: no camera"); };
        camera::PowerZoom zoom;
        zoom.done = [&](std::optional<camera::PowerZoomSent> a) { answered.push_back(a ? "zoom" : "zoom: no camera"); };
        camera::Unlock unlock;
        unlock.letGo = true;
        unlock.done = [&](std::optional<bool> a) { answered.push_back(a ? "unlock" : "unlock: no camera"); };
        camera::ReadOperations read {[&](bool reached) { answered.push_back(reached ? "read" : "read: no camera"); }};
        EXPECT_EQ(submit(std::move(af)), !viaRoads);
        submit(std::move(zoom));
        submit(std::move(unlock));
        submit(std::move(read));
        EXPECT_TRUE(answered.empty()) << "answered before the main thread's turn";
        bool after = false;
        submit(camera::AfterQueued {[&] { after = true; }});
        if (viaRoads) {
            EXPECT_TRUE(after) << "a hand-back behind no queue waits";
        }
        bool stepRan = false;
        EXPECT_EQ(submit(camera::Step {7, [&](camera::CameraWriter&) {
            stepRan = true;
            return std::function<void()> {};
        }}),
            !viaRoads);
        settle([&] { return answered.size() == 4 && after; });
        EXPECT_EQ(answered,
            (std::vector<std::string> {"af: no camera", "zoom: no camera", "unlock: no camera", "read: no camera"}));
        EXPECT_TRUE(after);
        EXPECT_FALSE(stepRan);
    }
    EXPECT_TRUE(camera.log().empty()) << "a camera call without a camera";
    EXPECT_FALSE(roads.current()) << "a road made without a camera";
}

// Undo and redo put a setting back with camera calls of their own, which read
// nothing back for the road: a write of that setting pressed while one is on
// the camera takes the model's value for its entry, not what an older write
// read back, and a write right behind that one still takes its read-back.
TEST(CameraRoadUndo, AWriteBehindAStepOrWorkOfItsSettingTakesNoStaleReadBack)
{
    const bridge::SettingRow& iso = *bridge::findSetting(bridge::setting::Sensitivity);
    for (const bool asStep : {true, false}) {
        SCOPED_TRACE(asStep ? "behind a step" : "behind a piece of work");
        FakeMenuCamera camera;
        RecordedUndo undo;
        auto model = std::make_shared<bridge::DeviceDetails>();
        camera::CameraRoad road(&camera, &undo, settingpanetest::roadHost([model] { return model; }), "test camera");
        const auto press = [&](std::int64_t value) {
            camera::SettingWrite w;
            w.setting = iso.number;
            w.kind = camera::ValueKind::enumIndex;
            w.value = value;
            w.undoNotification = "undoNotif";
            w.reads = {{iso.number, camera::ValueKind::enumIndex, iso.value, iso.list}};
            road.submit(std::move(w));
        };
        camera.setEnumCapability(iso.number, 0);
        model->edit().exposure().isoSettingCurrentIndex = 0;
        press(2);
        settingpanetest::settleRoad(road);
        ASSERT_EQ(model->exposure().isoSettingCurrentIndex, 2);
        // An undo back to 0, in the model once it has run.
        road.submit(camera::Step {iso.number, [&](camera::CameraWriter& c) -> std::function<void()> {
            c.setEnumCapability(iso.number, 0);
            return [&] { model->edit().exposure().isoSettingCurrentIndex = 0; };
        }});
        settingpanetest::settleRoad(road);

        // A redo to 1, held on the camera while two presses come.
        std::promise<void> release;
        const auto redo = [&c = camera, n = iso.number, released = release.get_future().share()] {
            released.wait();
            c.setEnumCapability(n, 1);
        };
        if (asStep)
            road.submit(camera::Step {iso.number, [redo](camera::CameraWriter&) {
                redo();
                return std::function<void()> {};
            }});
        else
            road.submit(camera::Work {iso.number, redo});
        press(1);
        press(2);
        release.set_value();
        settingpanetest::settleRoad(road);

        const auto entries = undo.taken();
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[1], std::make_pair(iso.number, 0)) << "the entry holds a value the setting no longer had";
        EXPECT_EQ(entries[2], std::make_pair(iso.number, 1)) << "the write behind a write took no read-back";
        EXPECT_EQ(camera.value(iso.number), 2);
    }
}
