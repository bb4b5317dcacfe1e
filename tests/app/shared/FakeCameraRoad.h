#pragma once

#include "app/bridge/CameraWriter.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The connected camera's road as the bridge sees it: keeps the camera work
// handed to it, with its labels, and runs it when asked on the caller's thread.
class FakeCameraRoad final : public solvane::bridge::CameraRoadSteps {
public:
    bool submitWork(std::int32_t setting, std::function<void()> work) override
    {
        settings.push_back(setting);
        works.push_back(std::move(work));
        return true;
    }
    bool submitWorkFor(const solvane::bridge::DeviceDetails&, std::int32_t setting, std::function<void()> work) override
    {
        return submitWork(setting, std::move(work));
    }
    void runAll()
    {
        for (auto& w : std::exchange(works, {}))
            w();
    }
    std::vector<std::int32_t> settings;
    std::vector<std::function<void()>> works;
};
