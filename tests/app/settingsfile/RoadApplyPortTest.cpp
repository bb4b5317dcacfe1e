// The port's waits for the main thread and the road: bounded, a task given
// up never runs late against the caller's gone frame, and an owner that goes
// ends the pass's pauses and writes.
#include "app/settingsfile/apply/RoadApplyPort.h"
#include "app/model/DeviceDetails.h"

#include "app/bridge/AppController.h"
#include "app/model/SettingNumbers.h"

#include "../shared/ApplyHostDouble.h"
#include "../shared/MainLoopWait.h"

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
