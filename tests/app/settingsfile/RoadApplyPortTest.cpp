// The port's waits for the main thread and the road: bounded, a task given
// up never runs late against the caller's gone frame, and an owner that goes
// ends the pass's pauses and writes.
#include "app/settingsfile/apply/RoadApplyPort.h"
#include "app/model/DeviceDetails.h"

#include "app/bridge/AppController.h"
#include "app/camera/CameraRoad.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/settingsfile/apply/ApplyCommon.h"
#include "app/shared/Constants.h"

#include "../shared/ApplyHostDouble.h"
#include "../shared/MainLoopWait.h"
#include "../panes/settingpane/FakeSettingCamera.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <thread>

using namespace solvane;
using namespace solvane::settingsfile;

namespace {

struct CountingHost : ApplyHostDouble<> {
    std::shared_ptr<bridge::DeviceDetails> connected() override
    {
        ++modelReads;
        return camera;
    }
    // On a road that never reads back.
    bool submit(solvane::camera::RoadItem) override
    {
        ++submitted;
        return true;
    }
    int modelReads = 0;
    int submitted = 0;
};

// Neither test gets as far as the end of an apply.
struct IdleOwner : ApplyOwner {
    void blockControls(bool) override { ADD_FAILURE() << "controls blocked"; }
    void warnInvalidSetting() override { ADD_FAILURE() << "warned"; }
};

} // namespace

TEST(RoadApplyPortTest, AMainThreadThatDoesNotAnswerIsGivenUpAndItsTaskNeverRunsLate)
{
    CountingHost host;
    host.camera = std::make_shared<bridge::DeviceDetails>();
    IdleOwner owner;
    RoadApplyPort port(host, host, owner, {.mainWait = std::chrono::milliseconds(50)});
    // The main loop is not turned while the pass waits.
    std::shared_ptr<const bridge::DeviceDetails> seen;
    std::thread pass([&] { seen = port.model(); });
    pass.join();
    EXPECT_FALSE(seen);
    // Late: the frame that asked is gone.
    EXPECT_EQ(platform::RunLoop::main().runOnce(std::chrono::milliseconds(0)),
        platform::RunLoop::RunResult::handledSource);
    EXPECT_EQ(host.modelReads, 0);
}

TEST(RoadApplyPortTest, AStoppedOwnerEndsPausesAndWrites)
{
    bridge::AppController controller;
    CountingHost host;
    IdleOwner owner;
    RoadApplySetup setup {.controller = &controller, .mainWait = std::chrono::milliseconds(50)};
    auto stopped = setup.stopped;
    RoadApplyPort port(host, host, owner, setup);
    std::thread first;
    ASSERT_TRUE(mainLoopUntilDone([&](std::function<void()> done) {
        first = std::thread([&port, done] {
            port.write({bridge::setting::WBMode, WriteKind::enumIndex, 1});
            platform::RunLoop::main().post(done);
        });
    }));
    first.join();
    ASSERT_EQ(host.submitted, 1); // a running pass reaches the road
    stopped->store(true);
    const auto start = std::chrono::steady_clock::now();
    std::thread pass([&] {
        port.pause(std::chrono::seconds(10));
        port.write({bridge::setting::WBMode, WriteKind::enumIndex, 1});
    });
    pass.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(host.submitted, 1);
}

namespace {

// A road as the program runs it, hand-backs on the main loop, its posts to
// the default centre.
struct MainLoopRoadHost : camera::RoadHost {
    std::shared_ptr<bridge::DeviceDetails> model() override { return camera; }
    void countUsage(std::int32_t) override { }
    void onMain(std::function<void()> task) override { platform::RunLoop::main().post(std::move(task)); }
    void post(std::string_view name) override { platform::NotificationCenter::defaultCenter().post(std::string(name)); }
    std::shared_ptr<bridge::DeviceDetails> camera;
};

struct RoadHostOfApply : ApplyHostDouble<> {
    camera::CameraRoad* linkedRoad() override { return road; }
    // As the camera sync's single refresh does, it tells the screen.
    void refreshOne(const std::shared_ptr<bridge::DeviceDetails>&, std::uint32_t, std::function<void()> done) override
    {
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        if (done)
            done();
    }
    camera::CameraRoad* road = nullptr;
};

struct ShownOwner : ApplyOwner {
    void blockControls(bool) override { }
    void warnInvalidSetting() override { ADD_FAILURE() << "warned"; }
};

// A pass's host over a road as the program runs it, writing to `camera`.
struct OverRoad {
    explicit OverRoad(camera::CameraWriter* camera)
        : road(camera, nullptr, roadHost, "Y 20")
    {
        app.camera = roadHost->camera;
        app.road = &road;
    }
    std::shared_ptr<MainLoopRoadHost> roadHost = [] {
        auto h = std::make_shared<MainLoopRoadHost>();
        h->camera = std::make_shared<bridge::DeviceDetails>();
        return h;
    }();
    camera::CameraRoad road;
    RoadHostOfApply app;
    ShownOwner owner;
};

// Runs `steps` as a pass runs, on a thread of its own while the main loop
// turns, then lets the road hand back what it still holds: the number of
// "UpdateUINotif" posted meanwhile.
int screenUpdatesDuring(OverRoad& over, const std::function<void()>& steps)
{
    int updates = 0;
    auto& centre = platform::NotificationCenter::defaultCenter();
    const auto id = centre.addObserver(std::string(Constants::updateUINotif), nullptr,
        [&](const platform::Notification&) { ++updates; });
    std::thread pass;
    EXPECT_TRUE(mainLoopUntilDone([&](std::function<void()> done) {
        pass = std::thread([steps, done] {
            steps();
            platform::RunLoop::main().post(done);
        });
    }));
    if (pass.joinable())
        pass.join();
    camera::CameraRoad::waitForQueued(over.road.queued().lock());
    for (int i = 0; i < 20; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(5));
    centre.removeObserver(id);
    return updates;
}

} // namespace

// The screen learns of an apply's settings from its end alone: no write,
// range, skin-tone record, lock read or save folder of the pass posts
// "UpdateUINotif" on its way, so one apply refreshes the grid once.
TEST(RoadApplyPortTest, AnApplyPostsTheScreensUpdateOnceAtItsEnd)
{
    bridge::AppController controller;
    OverRoad over(&controller);
    RoadApplyPort port(over.app, over.app, over.owner, {.controller = &controller, .mainWait = std::chrono::seconds(10)});
    const int updates = screenUpdatesDuring(over, [&port] {
        port.write({bridge::setting::LockCamera, WriteKind::boolean, 1});
        port.readOperations();
        port.write({bridge::setting::WBMode, WriteKind::enumIndex, 1});
        port.write({bridge::setting::SaveMedia, WriteKind::unsignedInt, 1});
        port.write({bridge::setting::ExposureComp, WriteKind::range, 3});
        port.writeSkinToneDataSet({});
        port.setSaveFolder("/tmp");
        port.reload({bridge::setting::AFModeAtLiveView, bridge::setting::FocusAreaMode});
        port.reload({bridge::setting::SkinToneBalance});
        port.reloadAll();
        finishApply(port);
    });
    EXPECT_EQ(updates, 1);
}

// The pass's range writes, skin-tone record and save folders are setting
// writes on the road: the camera the road writes to takes them (a range read
// back in its turn, the record read landing in the model); a stopped pass
// writes nothing.
TEST(RoadApplyPortTest, RangesRecordsAndSaveFoldersGoToTheRoadsCamera)
{
    constexpr std::int32_t interval = bridge::setting::PixelShiftShootingInterval;
    bridge::AppController controller;
    settingpanetest::FakeCamera fake;
    fake.ranges[interval].ulSteps = 5;
    OverRoad over(&fake);
    RoadApplySetup setup {.controller = &controller, .mainWait = std::chrono::seconds(10)};
    auto stopped = setup.stopped;
    RoadApplyPort port(over.app, over.app, over.owner, setup);
    const auto pass = [&](std::function<void()> steps) {
        std::thread t;
        ASSERT_TRUE(mainLoopUntilDone([&](std::function<void()> done) {
            t = std::thread([steps, done] {
                steps();
                platform::RunLoop::main().post(done);
            });
        }));
        t.join();
    };
    const auto writes = [&] {
        port.write({interval, WriteKind::range, 3, true});
        port.writeSkinToneDataSet({});
        port.resendSavePaths();
    };
    pass(writes);
    const std::string i = std::to_string(interval);
    EXPECT_EQ(fake.log(), (std::vector<std::string> {"range " + i + "=3", "getRange " + i, "skin", "path"}));
    EXPECT_EQ(bridge::fields::pixelShiftShootingInterval(*over.app.camera).ulValueIndex, 3);
    stopped->store(true);
    pass(writes);
    EXPECT_EQ(fake.log().size(), 4u);
}

// The PC-mode lock the pass takes and gives back is read back into the model
// in its turn, as the camera answers (1, 0 or -1 for a lock it cannot read):
// the closing full read comes before the lock is given back, so without the
// read the model would show the camera locked after the pass.
TEST(RoadApplyPortTest, TheLockTakenAndGivenBackIsReadBackIntoTheModel)
{
    constexpr std::int32_t lock = bridge::setting::LockCamera;
    struct Case {
        const char* camera;
        bool accept;
        std::int32_t afterTaking, afterGiving;
    };
    for (const Case c : {Case {"takes the lock", true, 1, 0}, Case {"cannot report it", false, -1, -1}}) {
        SCOPED_TRACE(c.camera);
        bridge::AppController controller;
        settingpanetest::FakeCamera fake;
        fake.accept = c.accept;
        OverRoad over(&fake);
        RoadApplyPort port(over.app, over.app, over.owner, {.controller = &controller, .mainWait = std::chrono::seconds(10)});
        over.app.camera->release().isPCModeLockCamera = 0;
        std::int32_t whileLocked = 7;
        std::thread pass;
        ASSERT_TRUE(mainLoopUntilDone([&](std::function<void()> done) {
            pass = std::thread([&, done] {
                const bool taken = takePcModeLock(port);
                if (const auto m = port.model())
                    whileLocked = m->release().isPCModeLockCamera;
                givePcModeLock(port, taken);
                platform::RunLoop::main().post(done);
            });
        }));
        pass.join();
        EXPECT_EQ(whileLocked, c.afterTaking);
        EXPECT_EQ(over.app.camera->release().isPCModeLockCamera, c.afterGiving);
        const std::string n = std::to_string(lock);
        EXPECT_EQ(fake.log(), (std::vector<std::string> {"bool " + n + "=1", "getBool " + n, "bool " + n + "=0", "getBool " + n}));
    }
}

// The end's read of the shutter list after a bulb or time write is a read
// alone on the road: the model takes the camera's index, its keyed list and
// where "Bulb" and "Time" stand, and the screen is told nothing.
TEST(RoadApplyPortTest, TheShutterListReadTellsTheScreenNothing)
{
    constexpr std::int32_t shutter = bridge::setting::ShutterSpeed;
    bridge::AppController controller;
    settingpanetest::FakeCamera fake;
    fake.lists[shutter] = {"1/125", "Bulb", "Time"};
    fake.values[shutter] = 1;
    OverRoad over(&fake);
    RoadApplyPort port(over.app, over.app, over.owner, {.controller = &controller, .mainWait = std::chrono::seconds(10)});
    EXPECT_EQ(screenUpdatesDuring(over, [&port] { port.reload({shutter}); }), 0);
    const auto& e = over.app.camera->exposure();
    EXPECT_EQ(e.shutterSettingCurrentIndex, 1);
    EXPECT_TRUE(e.isBulbFound);
    EXPECT_EQ(e.shutterBulbIndex, 1);
    EXPECT_TRUE(e.isTimeFound);
    EXPECT_EQ(e.shutterTimeIndex, 2);
    ASSERT_TRUE(e.shutterSettingsArray);
    EXPECT_EQ(e.shutterSettingsArray->size(), 1u);
    EXPECT_EQ(fake.log(), (std::vector<std::string> {"getEnum " + std::to_string(shutter)}));
}
