#pragma once

#include "app/camera/CameraWriter.h"
#include "app/camera/RoadDoor.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

// The connected camera's road as the bridge sees it: keeps the camera work
// handed to it, with its labels, and runs it when asked on the caller's
// thread; a setting write is kept with its label and not run.
class FakeCameraRoad final : public solvane::camera::RoadDoor {
public:
    bool submit(solvane::camera::RoadItem item) override
    {
        if (auto* write = std::get_if<solvane::camera::SettingWrite>(&item)) {
            settings.push_back(write->setting);
            writes.push_back(std::move(*write));
            return true;
        }
        if (auto* work = std::get_if<solvane::camera::Work>(&item)) {
            settings.push_back(work->setting);
            works.push_back(std::move(work->run));
            return true;
        }
        // A named item runs as work with no writer: answered "no camera".
        settings.push_back(solvane::camera::settingOf(item));
        works.push_back([named = std::make_shared<solvane::camera::RoadItem>(std::move(item))] {
            if (auto back = solvane::camera::runNamed(*named, nullptr))
                back();
        });
        return true;
    }
    bool submitFor(const solvane::bridge::DeviceDetails& camera, solvane::camera::RoadItem item) override
    {
        cameras.push_back(&camera);
        return submit(std::move(item));
    }
    void runAll()
    {
        for (auto& w : std::exchange(works, {}))
            w();
    }
    // The kept writes' camera calls on `camera` (their own, or their value by
    // its kind as the road writes it) and their read after, each then its refresh,
    // as their turns and hand-backs would run them (no model reads, nothing posted).
    void runWrites(solvane::camera::CameraWriter& camera)
    {
        for (auto& w : std::exchange(writes, {})) {
            if (w.write)
                w.write(camera);
            else
                solvane::camera::writeValue(camera, w.setting, w.kind, w.value);
            if (w.readAfter)
                w.readAfter(camera, {});
            if (w.refresh)
                w.refresh();
        }
    }
    std::vector<std::int32_t> settings;
    std::vector<std::function<void()>> works;
    std::vector<solvane::camera::SettingWrite> writes;
    // The cameras named by the items handed for a camera's road, in order.
    std::vector<const solvane::bridge::DeviceDetails*> cameras;
};
