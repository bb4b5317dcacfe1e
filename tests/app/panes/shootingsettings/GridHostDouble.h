#pragma once

#include "app/panes/shootingsettings/view/ShootingSettingsPaneController.h"

#include "app/bridge/AppController.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The shooting-settings pane's host as the tests give it: the facade and the
// write road the test holds, and a record of what the pane asked.
struct GridHostDouble : solvane::shootingsettings::ShootingSettingsPaneHost {
    // The test's facade; none by default.
    solvane::bridge::AppController* controller() override { return facade ? facade() : nullptr; }
    // Hands the write to the test's road; kept when the test has none.
    void submit(solvane::camera::SettingWrite write) override
    {
        if (road)
            road(std::move(write));
        else
            writes.push_back(std::move(write));
    }
    // Kept by its direction, and handed to the test's road when it has one.
    void submitFlickerStep(solvane::shootingsettings::FlickerStep step) override
    {
        flickerSteps.push_back(step.direction);
        if (flickerRoad)
            flickerRoad(step);
    }
    // Kept by its setting, and run on the test's road when it has one (false without).
    bool submitStep(std::int32_t setting, std::function<void()> work, std::function<void()> done) override
    {
        steps.push_back(setting);
        return stepRoad && stepRoad(setting, std::move(work), std::move(done));
    }
    bool modalWindowOpen() override { return modal; }
    // `allowAll` set: every check answers it; otherwise the facade's own check.
    bool allows(std::int32_t number, std::uint32_t operation) override
    {
        return allowAll ? *allowAll : solvane::shootingsettings::facadeAllows(controller(), number, operation);
    }
    bool fullSupport() override { return full; }
    void setBulbShoot(bool bulb) override { bulbMarks.push_back(bulb); }
    void beep() override { ++beeps; }

    std::function<solvane::bridge::AppController*()> facade;
    std::function<void(solvane::camera::SettingWrite)> road;
    std::function<void(solvane::shootingsettings::FlickerStep)> flickerRoad;
    std::function<bool(std::int32_t, std::function<void()>, std::function<void()>)> stepRoad;
    std::optional<bool> allowAll;
    bool modal = false;
    bool full = true;
    std::vector<solvane::camera::SettingWrite> writes;
    std::vector<std::uint32_t> flickerSteps;
    std::vector<std::int32_t> steps;
    std::vector<bool> bulbMarks;
    int beeps = 0;
};
