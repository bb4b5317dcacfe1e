#pragma once

#include "app/panes/shootingsettings/view/ShootingSettingsPaneController.h"

#include "app/bridge/AppController.h"
#include "app/shared/AppDelegateState.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// The shooting-settings pane's host and its camera link as the tests give
// them: the facade and the write road the test holds, and a record of what
// the pane asked.
struct GridHostDouble : solvane::shootingsettings::ShootingSettingsPaneHost, solvane::camera::CameraLink {
    // The test's facade; none by default.
    solvane::bridge::AppController* bridge() { return facade ? facade() : nullptr; }
    bool hasController() override { return bridge() != nullptr; }
    std::optional<std::string> flickerShutter() override
    {
        auto* a = bridge();
        return a ? std::optional<std::string>(a->flickerReductionShuuterCurrentvalue()) : std::nullopt;
    }
    solvane::bridge::HvTROVSpecialShootingInfo specialShootingPlan(std::int32_t mode) override
    {
        auto* a = bridge();
        return a ? a->getSpecialShootingSettingInfo(mode) : solvane::bridge::HvTROVSpecialShootingInfo {};
    }
    void leaveMovieMode() override
    {
        if (auto* a = bridge())
            a->isMovieMode = false;
    }
    // A write goes to the test's road, and is kept when the test has none; a
    // step is kept by its setting and goes to the test's road when it has
    // one (false without).
    bool submit(solvane::camera::RoadItem item) override
    {
        if (auto* write = std::get_if<solvane::camera::SettingWrite>(&item)) {
            if (road)
                road(std::move(*write));
            else
                writes.push_back(std::move(*write));
            return true;
        }
        if (auto* step = std::get_if<solvane::camera::Step>(&item)) {
            steps.push_back(step->setting);
            return stepRoad && stepRoad(std::move(*step));
        }
        return false;
    }
    // The pane reads the model and the capability list of the application
    // state; the map and the movie mode are the test's facade's.
    std::shared_ptr<solvane::bridge::DeviceDetails> model() override { return nullptr; }
    std::int32_t mapCapValue(std::int32_t number) override
    {
        auto* a = bridge();
        return a ? a->mapCapValue(number) : -1;
    }
    bool canSet(std::int64_t) override { return false; }
    bool movieMode() override
    {
        auto* a = bridge();
        return a && a->isMovieMode.load();
    }
    bool modalWindowOpen() override { return modal; }
    bool liveViewDisplayed() override { return liveView; }
    void countUsage(std::int32_t feature) override { counted.push_back(feature); }
    // The application delegate's mark, as the test installed it (none: no press).
    bool shootingButtonsClicked() override { return hasAppDelegate() && appDelegate().shootingButtonsClicked(); }
    void setShootingButtonsClicked(bool clicked) override
    {
        if (hasAppDelegate())
            appDelegate().setShootingButtonsClicked(clicked);
    }
    // `allowAll` set: every check answers it; otherwise the facade's own check.
    bool allows(std::int32_t number, std::uint32_t operation) override
    {
        return allowAll ? *allowAll : solvane::shootingsettings::facadeAllows(bridge(), number, operation);
    }
    bool fullSupport() override { return full; }
    void setBulbShoot(bool bulb) override { bulbMarks.push_back(bulb); }
    void beep() override { ++beeps; }
    void setFocusShiftPopUpShowing(bool showing) override { focusShiftShowing.push_back(showing); }

    std::function<solvane::bridge::AppController*()> facade;
    std::function<void(solvane::camera::SettingWrite)> road;
    std::function<bool(solvane::camera::Step)> stepRoad;
    std::optional<bool> allowAll;
    bool modal = false;
    bool liveView = false;
    bool full = true;
    std::vector<solvane::camera::SettingWrite> writes;
    std::vector<std::int32_t> counted;
    std::vector<std::int32_t> steps;
    std::vector<bool> bulbMarks;
    int beeps = 0;
    std::vector<bool> focusShiftShowing;
};
