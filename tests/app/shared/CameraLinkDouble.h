#pragma once

#include "app/camera/CameraLink.h"
#include "app/camera/CameraRoad.h"

#include <cstdint>
#include <functional>
#include <memory>

// A window's camera link as the tests give it: an item goes to the test's
// `onSubmit` where it set one, else down `road`, else it is refused; the
// model is the test's own; nothing is settable, photo mode.
struct CameraLinkDouble final : solvane::camera::CameraLink {
    bool submit(solvane::camera::RoadItem item) override
    {
        if (onSubmit)
            return onSubmit(std::move(item));
        if (!road)
            return false;
        road->submit(std::move(item));
        return true;
    }
    std::shared_ptr<solvane::bridge::DeviceDetails> model() override { return modelOf ? modelOf() : nullptr; }
    std::int32_t mapCapValue(std::int32_t) override { return -1; }
    bool canSet(std::int64_t) override { return false; }
    bool movieMode() override { return false; }

    std::function<bool(solvane::camera::RoadItem)> onSubmit;
    solvane::camera::CameraRoad* road = nullptr;
    std::function<std::shared_ptr<solvane::bridge::DeviceDetails>()> modelOf;
};
