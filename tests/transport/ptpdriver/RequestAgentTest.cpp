#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "HvICCDriverController.h"

using namespace hvdriver;

// The camera's loop wakes a waiting command after each change that may end its
// request, and the command reads the request at once: the wake must not hold
// the request's lock, or the command sleeps on it (and a waker that reads the
// request itself never returns).
TEST(DeviceRequestAgent, WakerMayReadItsRequest)
{
    using Change = void (*)(DeviceRequestAgent&);
    const std::pair<const char*, Change> changes[] = {
        {"camera removed", [](DeviceRequestAgent& a) { a.didRemoveDevice(*a.device); }},
        {"camera disconnected", [](DeviceRequestAgent& a) { a.cameraDeviceDisconnected(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        auto agent = DeviceCloseSessionRequestAgent::agentForDevice(std::make_shared<bellgate::BGLCameraDevice>());
        auto sawFailure = std::make_shared<std::atomic<bool>>(false);
        DeviceRequestAgent* request = agent.get();
        agent->setWaker([request, sawFailure] { *sawFailure = request->hasFailed() && !request->error(); });
        std::promise<void> returned;
        auto done = returned.get_future();
        // A wake stuck on the lock keeps its thread, and the agent with it.
        std::thread([agent, change = change, returned = std::move(returned)]() mutable {
            change(*agent);
            returned.set_value();
        }).detach();
        ASSERT_EQ(done.wait_for(std::chrono::seconds(2)), std::future_status::ready) << "the wake did not return";
        EXPECT_TRUE(*sawFailure);
        agent->setWaker(nullptr);
    }
}
