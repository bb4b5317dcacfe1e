#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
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

// The data of a described operation reads as its bytes, four to a group.
TEST(DevicePTPOperationRequestAgent, DescriptionShowsTheDataBytes)
{
    struct Case {
        const char* name;
        std::optional<Bytes> outData, inData;
        const char *outLine, *inLine;
    };
    const Case cases[] = {
        {"out data, empty in data", Bytes{0x0a, 0x0b, 0x0c, 0x0d, 0x0e}, Bytes{}, "out data: <0a0b0c0d 0e>",
         "in data: <>"},
        {"no out data, two whole groups in", std::nullopt, Bytes{0x00, 0x01, 0xa2, 0xff, 0x10, 0x20, 0x30, 0xc0},
         "out data: (null)", "in data: <0001a2ff 102030c0>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto agent = DevicePTPOperationRequestAgent::agentForDevice(std::make_shared<bellgate::BGLCameraDevice>());
        agent->outData = c.outData;
        agent->inData = c.inData;
        char head[96];
        std::snprintf(head, sizeof head, "<DevicePTPOperationRequestAgent: %p>", static_cast<const void*>(agent.get()));
        EXPECT_EQ(agent->description(), std::string(head) + "\nrequest: (null)\n" + c.outLine +
                                            "\nresponse: (null)\n" + c.inLine);
    }
}
