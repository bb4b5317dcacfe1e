#pragma once

#include "app/camera/CameraRoad.h"
#include "app/camera/CameraRoads.h"
#include "app/camera/CameraWriter.h"
#include "app/camera/UndoLists.h"
#include "app/model/DeviceDetails.h"
#include "app/utilities/AppState.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <memory>
#include <string>

// The cameras' roads as the program makes them, for a test whose windows
// reach a camera as in the program: the bridge as their writer, the
// application state's connected camera and undo lists, hand-backs and posts
// on the main loop, no usage log. Its end waits for the items queued.
class ProgramRoads final : public solvane::camera::RoadsHost {
public:
    ProgramRoads(solvane::camera::CameraWriter* bridge, solvane::utilities::AppState& app)
        : app_(app)
        , undo_(app.undoRedo)
        , roads_(bridge, &undo_, *this)
    {
    }
    solvane::camera::RoadDoor& door() { return roads_; }
    std::shared_ptr<solvane::bridge::DeviceDetails> connected() override { return app_.connectedDeviceDetails; }
    std::shared_ptr<solvane::camera::RoadHost> roadHost() override { return std::make_shared<Host>(app_); }

private:
    struct Host final : solvane::camera::RoadHost {
        explicit Host(solvane::utilities::AppState& app) : app(app) { }
        std::shared_ptr<solvane::bridge::DeviceDetails> model() override { return app.connectedDeviceDetails; }
        void countUsage(std::int32_t) override { }
        void onMain(std::function<void()> task) override { platform::RunLoop::main().post(std::move(task)); }
        void post(std::string_view name) override
        {
            platform::NotificationCenter::defaultCenter().post(std::string(name));
        }
        solvane::utilities::AppState& app;
    };
    solvane::utilities::AppState& app_;
    solvane::camera::UndoListsOf<solvane::utilities::UndoRedoStacks> undo_;
    solvane::camera::CameraRoads roads_;
};

// One camera's road over a writer, for a screen whose camera model is its
// own (no application state says which camera is connected): every item
// goes down it. Its owner waits for it before the writer goes
// (`waitForQueued`).
class OneCameraRoad final : public solvane::camera::RoadDoor {
public:
    OneCameraRoad(solvane::camera::CameraWriter* writer,
        std::function<std::shared_ptr<solvane::bridge::DeviceDetails>()> model)
        : road_(writer, nullptr, std::make_shared<Host>(std::move(model)), "test camera")
    {
    }
    bool submit(solvane::camera::RoadItem item) override
    {
        road_.submit(std::move(item));
        return true;
    }
    bool submitFor(const solvane::bridge::DeviceDetails&, solvane::camera::RoadItem item) override
    {
        return submit(std::move(item));
    }
    // Returns once the items queued so far have run (the main loop turns meanwhile).
    void waitForQueued() { solvane::camera::CameraRoad::waitForQueued(road_.queued().lock()); }

private:
    struct Host final : solvane::camera::RoadHost {
        explicit Host(std::function<std::shared_ptr<solvane::bridge::DeviceDetails>()> model) : model_(std::move(model)) { }
        std::shared_ptr<solvane::bridge::DeviceDetails> model() override { return model_(); }
        void countUsage(std::int32_t) override { }
        void onMain(std::function<void()> task) override { platform::RunLoop::main().post(std::move(task)); }
        void post(std::string_view name) override
        {
            platform::NotificationCenter::defaultCenter().post(std::string(name));
        }
        std::function<std::shared_ptr<solvane::bridge::DeviceDetails>()> model_;
    };
    solvane::camera::CameraRoad road_;
};
