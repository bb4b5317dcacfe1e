#pragma once

#include "app/camera/CameraLink.h"
#include "app/camera/CameraRoad.h"
#include "app/camera/RoadDoor.h"

#include "app/bridge/AppController.h"

#include "platform/runloop/RunLoop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

// A window's camera link as the tests give it: an item goes down the road
// the test names (none: refused, a named item answered "no camera"); no
// model, nothing settable, photo mode. Host doubles that are links too name
// their road by linkedRoad().
struct RoadLinkDouble : solvane::camera::CameraLink {
    virtual solvane::camera::CameraRoad* linkedRoad() = 0;
    bool submit(solvane::camera::RoadItem item) override
    {
        solvane::camera::CameraRoad* road = linkedRoad();
        if (!road) {
            solvane::camera::answerNoCamera(std::move(item));
            return false;
        }
        road->submit(std::move(item));
        return true;
    }
    std::shared_ptr<solvane::bridge::DeviceDetails> model() override { return nullptr; }
    std::int32_t mapCapValue(std::int32_t) override { return -1; }
    bool canSet(std::int64_t) override { return false; }
    bool movieMode() override { return false; }
};

// The link as the program makes it: items to `roads` (none: refused, a
// named item answered "no camera"), whose writer is the bridge: a named
// item reaches `roads` as work that makes its camera calls with the bridge
// (none: answered "no camera") and hands back on the main thread.
struct BridgeLinkDouble final : RoadLinkDouble {
    explicit BridgeLinkDouble(std::function<solvane::bridge::AppController*()> bridge) : bridge(std::move(bridge)) { }
    solvane::camera::CameraRoad* linkedRoad() override { return nullptr; }
    bool submit(solvane::camera::RoadItem item) override
    {
        if (!roads) {
            solvane::camera::answerNoCamera(std::move(item));
            return false;
        }
        const solvane::bridge::DeviceDetails* camera = solvane::camera::cameraOf(item);
        if (!std::holds_alternative<solvane::camera::SettingWrite>(item) && !std::holds_alternative<solvane::camera::Step>(item)
            && !std::holds_alternative<solvane::camera::Work>(item)) {
            auto named = std::make_shared<solvane::camera::RoadItem>(std::move(item));
            const std::int32_t setting = solvane::camera::settingOf(*named);
            item = solvane::camera::Work {setting, [named, b = bridge ? bridge() : nullptr] {
                                              if (auto back = solvane::camera::runNamed(*named, b))
                                                  platform::RunLoop::main().post(std::move(back));
                                          },
                camera};
        }
        return camera ? roads->submitFor(*camera, std::move(item)) : roads->submit(std::move(item));
    }
    std::function<solvane::bridge::AppController*()> bridge;
    solvane::camera::RoadDoor* roads = nullptr;
};

// The link over `road`, or over the test's `onSubmit` where it set one.
struct CameraLinkDouble final : RoadLinkDouble {
    solvane::camera::CameraRoad* linkedRoad() override { return road; }
    bool submit(solvane::camera::RoadItem item) override
    {
        return onSubmit ? onSubmit(std::move(item)) : RoadLinkDouble::submit(std::move(item));
    }

    std::function<bool(solvane::camera::RoadItem)> onSubmit;
    solvane::camera::CameraRoad* road = nullptr;
};
