#pragma once

#include "app/camera/CameraRoad.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace settingpanetest {

// A road's host as the tests give it: the model, the usage count and the
// posts are the test's own where it set them, otherwise no model and nothing
// counted; posts without the test's own go to the default centre, and the
// hand-back runs on the main run loop, as in the application.
struct WriteRoadHostDouble : solvane::camera::RoadHost {
    std::shared_ptr<solvane::bridge::DeviceDetails> model() override { return modelOf ? modelOf() : nullptr; }
    void countUsage(std::int32_t event) override
    {
        if (onUsage)
            onUsage(event);
    }
    void onMain(std::function<void()> task) override { platform::RunLoop::main().post(std::move(task)); }
    void post(std::string_view name) override
    {
        if (onPost)
            onPost(name);
        else
            platform::NotificationCenter::defaultCenter().post(std::string(name));
    }

    std::function<std::shared_ptr<solvane::bridge::DeviceDetails>()> modelOf;
    std::function<void(std::int32_t event)> onUsage;
    std::function<void(std::string_view name)> onPost;
};

inline std::shared_ptr<WriteRoadHostDouble> roadHost(
    std::function<std::shared_ptr<solvane::bridge::DeviceDetails>()> modelOf = {},
    std::function<void(std::int32_t event)> onUsage = {}, std::function<void(std::string_view name)> onPost = {})
{
    auto h = std::make_shared<WriteRoadHostDouble>();
    h->modelOf = std::move(modelOf);
    h->onUsage = std::move(onUsage);
    h->onPost = std::move(onPost);
    return h;
}

// Lets every item queued on `road` run and the hand-backs they left on the
// main loop run too: a fixture whose parts the road's host reads calls it
// before it goes, so none of them runs in the next test.
inline void settleRoad(const solvane::camera::CameraRoad& road)
{
    solvane::camera::CameraRoad::waitForQueued(road.queued().lock());
    for (int i = 0; i < 40; ++i)
        if (platform::RunLoop::main().runOnce(std::chrono::milliseconds(0))
            != platform::RunLoop::RunResult::handledSource)
            return;
}

} // namespace settingpanetest
