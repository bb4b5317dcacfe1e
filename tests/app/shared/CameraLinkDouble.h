#pragma once

#include "app/camera/CameraLink.h"
#include "app/camera/CameraRoad.h"

#include <cstdint>
#include <functional>
#include <memory>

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
