// The port's waits for the main thread and the road: bounded, a task given
// up never runs late against the caller's gone frame, and an owner that goes
// ends the pass's pauses and writes.
#include "RoadApplyPort.h"
#include "DeviceDetails.h"

#include "AppController.h"
#include "SettingNumbers.h"

#include <gtest/gtest.h>

#include <thread>

using namespace solvane;
using namespace solvane::settingsfile;

namespace {

struct HeldMain {
    std::vector<std::function<void()>> tasks;
    void runAll()
    {
        auto now = std::move(tasks);
        for (auto& t : now)
            t();
    }
};

} // namespace

TEST(RoadApplyPortTest, AMainThreadThatDoesNotAnswerIsGivenUpAndItsTaskNeverRunsLate)
{
    HeldMain main;
    auto camera = std::make_shared<bridge::DeviceDetails>();
    int modelReads = 0;
    RoadApplyHooks h;
    h.connected = [&] {
        ++modelReads;
        return camera;
    };
    h.onMain = [&](std::function<void()> t) { main.tasks.push_back(std::move(t)); };
    h.mainWait = std::chrono::milliseconds(50);
    RoadApplyPort port(h);
    std::shared_ptr<const bridge::DeviceDetails> seen;
    std::thread pass([&] { seen = port.model(); });
    pass.join();
    EXPECT_FALSE(seen);
    main.runAll(); // late: the frame that asked is gone
    EXPECT_EQ(modelReads, 0);
}

TEST(RoadApplyPortTest, AStoppedOwnerEndsPausesAndWrites)
{
    bridge::AppController controller;
    int submitted = 0;
    RoadApplyHooks h;
    h.controller = &controller;
    h.submitWrite = [&](settingpane::SettingWrite) {
        ++submitted;
        return true;
    };
    h.onMain = [](std::function<void()> t) { t(); };
    h.mainWait = std::chrono::milliseconds(50);
    RoadApplyPort port(h);
    std::thread([&] { port.write({bridge::setting::WBMode, WriteKind::enumIndex, 1}); }).join();
    ASSERT_EQ(submitted, 1); // a running pass reaches the road
    h.stopped->store(true);
    const auto start = std::chrono::steady_clock::now();
    std::thread pass([&] {
        port.pause(std::chrono::seconds(10));
        port.write({bridge::setting::WBMode, WriteKind::enumIndex, 1});
    });
    pass.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(submitted, 1);
}
