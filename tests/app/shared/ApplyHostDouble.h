#pragma once

#include "app/settingsfile/apply/RoadApplyPort.h"

#include "CameraLinkDouble.h"

#include <cstdint>
#include <memory>

// The application as a settings-file apply sees it, and its camera link,
// without a camera module: it answers from its fields. Without a road
// nothing is written and steps run on the pass's thread; refreshes read
// nothing and end at once. A test that needs a camera behind it overrides
// those. `Base` is ApplyHost or a host that extends it.
template <class Base = solvane::settingsfile::ApplyHost>
struct ApplyHostDouble : Base, RoadLinkDouble {
    solvane::camera::CameraRoad* linkedRoad() override { return nullptr; }
    std::shared_ptr<solvane::bridge::DeviceDetails> connected() override { return camera; }
    solvane::settings::RestoreModal* restore() override { return record; }
    void saveRestore() override { ++restoreSaves; }
    void refreshOne(const std::shared_ptr<solvane::bridge::DeviceDetails>&, std::uint32_t,
        std::function<void()> done) override
    {
        // Only the last of a row of refreshes is given a `done`.
        if (done)
            done();
    }
    void refreshAll(const std::shared_ptr<solvane::bridge::DeviceDetails>&, std::function<void()> done) override
    {
        done();
    }
    void saveMediaChanged(std::function<void()> done) override { done(); }

    std::shared_ptr<solvane::bridge::DeviceDetails> camera;
    solvane::settings::RestoreModal* record = nullptr;
    int restoreSaves = 0;
};
