// What background camera work hands back to the main thread, when the
// screen and the owner of its camera getter are gone before it runs.
#include "app/liveview/window/CameraTasks.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

using namespace solvane;
using namespace solvane::liveview;

namespace {

// Stands for the session: owns the getter's target and says when it is gone.
struct GetterOwner {
    std::shared_ptr<bridge::DeviceDetails> connected = std::make_shared<bridge::DeviceDetails>();
    std::shared_ptr<int> callsAfterEnd = std::make_shared<int>(0);
    std::shared_ptr<bool> ended = std::make_shared<bool>(false);
    ~GetterOwner() { *ended = true; }
    std::function<std::shared_ptr<bridge::DeviceDetails>()> getter()
    {
        return [this, calls = callsAfterEnd, ended = ended]() -> std::shared_ptr<bridge::DeviceDetails> {
            if (*ended) {
                ++*calls;
                return nullptr;
            }
            return connected;
        };
    }
};

void drainMainLoop()
{
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(1));
}

} // namespace

TEST(CameraTasks, ModelChangeOutlivesTheScreenAndTheGetterOwner)
{
    auto owner = std::make_unique<GetterOwner>();
    const auto kept = owner->connected; // what the application state still holds
    const auto calls = owner->callsAfterEnd;
    std::promise<void> queued;
    {
        BridgeLinkDouble tasksLink([] { return nullptr; });
        CameraTasks tasks(tasksLink, nullptr, owner->getter());
        tasks.run([&queued](const CameraContext& cx) {
            cx.onModel([](bridge::DeviceDetails& d) { d.movie().isMovieRecordingStart = 1; });
            queued.set_value();
        });
        queued.get_future().wait();
    }
    owner.reset(); // the session ends before the main loop runs the change
    drainMainLoop();
    EXPECT_EQ(*calls, 0) << "the posted change called the getter of an owner that was gone";
    EXPECT_EQ(kept->movie().isMovieRecordingStart, 1) << "a change the camera made was lost with the screen";
}

// Screen work runs under the controller's guard: the controller's end
// waits for the work running.
TEST(CameraTasks, WorkIsHeldByTheControllersGuard)
{
    auto controller = std::make_unique<bridge::AppController>();
    BridgeLinkDouble link([&] { return controller.get(); }); // no road installed
    CameraTasks tasks(link, controller.get(), [] { return nullptr; });
    std::promise<void> started, release;
    const std::shared_future<void> released = release.get_future().share();
    std::mutex m;
    std::vector<int> ran;
    tasks.run([&](const CameraContext&) {
        started.set_value();
        released.wait();
        std::lock_guard lock(m);
        ran.push_back(1);
    });
    started.get_future().wait();
    auto ending = std::async(std::launch::async, [&] { controller.reset(); });
    EXPECT_EQ(ending.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << "work outlived the controller";
    release.set_value();
    ending.wait();
    std::lock_guard lock(m);
    EXPECT_EQ(ran, (std::vector<int> {1}));
}
