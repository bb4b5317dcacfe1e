#pragma once

#include "app/camera/CameraLink.h"
#include "app/camera/CameraRoad.h"
#include "app/camera/RoadDoor.h"

#include "app/bridge/AppController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

// A window's camera link as the tests give it: an item goes down the road
// the test names (none: refused); no model, nothing settable, photo mode.
// Host doubles that are links too name their road by linkedRoad().
struct RoadLinkDouble : solvane::camera::CameraLink {
    virtual solvane::camera::CameraRoad* linkedRoad() = 0;
    bool submit(solvane::camera::RoadItem item) override
    {
        solvane::camera::CameraRoad* road = linkedRoad();
        if (!road)
            return false;
        road->submit(std::move(item));
        return true;
    }
    std::shared_ptr<solvane::bridge::DeviceDetails> model() override { return nullptr; }
    std::int32_t mapCapValue(std::int32_t) override { return -1; }
    bool canSet(std::int64_t) override { return false; }
    bool movieMode() override { return false; }
};

// The link as the program makes it: a screen's camera work by the bridge's
// own door to the road the test installed on it, other items to `roads`
// (none: refused).
struct BridgeLinkDouble final : RoadLinkDouble {
    explicit BridgeLinkDouble(std::function<solvane::bridge::AppController*()> bridge) : bridge(std::move(bridge)) { }
    solvane::camera::CameraRoad* linkedRoad() override { return nullptr; }
    bool submit(solvane::camera::RoadItem item) override
    {
        auto* work = std::get_if<solvane::camera::Work>(&item);
        if (!work) {
            const solvane::bridge::DeviceDetails* camera = solvane::camera::cameraOf(item);
            return roads && (camera ? roads->submitFor(*camera, std::move(item)) : roads->submit(std::move(item)));
        }
        solvane::bridge::AppController* b = bridge ? bridge() : nullptr;
        if (!b)
            return false;
        auto run = [run = std::move(work->run)](solvane::bridge::AppController&) { run(); };
        return work->camera ? b->onRoadOf(*work->camera, work->setting, std::move(run))
                            : b->onRoad(work->setting, std::move(run));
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
