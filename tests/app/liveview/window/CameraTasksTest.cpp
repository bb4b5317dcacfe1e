// What background camera work hands back to the main thread, when the
// screen and the owner of its camera getter are gone before it runs.
#include "app/liveview/window/CameraTasks.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/bridge/DeviceDetails.h"
#include "app/bridge/model/MovieDetails.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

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
        CameraTasks tasks(tasksLink, [] { return nullptr; }, owner->getter());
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
