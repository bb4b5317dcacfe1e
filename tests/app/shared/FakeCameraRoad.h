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
        auto& work = std::get<solvane::camera::Work>(item);
        settings.push_back(work.setting);
        works.push_back(std::move(work.run));
        return true;
    }
    bool submitFor(const solvane::bridge::DeviceDetails&, solvane::camera::RoadItem item) override
    {
        return submit(std::move(item));
    }
    void runAll()
    {
        for (auto& w : std::exchange(works, {}))
            w();
    }
    // The kept writes' own camera calls on `camera`, each then its refresh,
    // as their turns and hand-backs would run them (no reads, nothing posted).
    void runWrites(solvane::camera::CameraWriter& camera)
    {
        for (auto& w : std::exchange(writes, {})) {
            if (w.write)
                w.write(camera);
            if (w.refresh)
                w.refresh();
        }
    }
    std::vector<std::int32_t> settings;
    std::vector<std::function<void()>> works;
    std::vector<solvane::camera::SettingWrite> writes;
};
