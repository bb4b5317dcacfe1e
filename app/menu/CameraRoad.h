#pragma once

#include "app/bridge/CameraWriter.h"
#include "app/menu/MenuCamera.h"
#include "app/panes/settingpane/WriteRoad.h"

#include <functional>
#include <memory>
#include <string>

// A connected camera's one write road. Every camera write of the interface
// is submitted here: a dialog's SettingWrite as it stands, the menu's steps
// (Undo, Redo, the camera commands), whose writes the road's three value
// kinds do not carry (ranges, the skin-tone record, save folders, reads into
// derived lists), and the screens' own camera writes (the connection pane's,
// the live view's). All go down the same serial queue in the order they were
// submitted, so none overtakes or interleaves with another.
namespace solvane::menu {

class CameraRoad {
public:
    // Runs on the road's queue; its result runs on the main thread.
    using QueueStep = std::function<std::function<void()>(MenuCamera& camera)>;

    // `camera` is the road's writer (the bridge in the application); it
    // outlives the road's queued work (the bridge lives for the application).
    // The road itself may go while writes are still queued.
    CameraRoad(MenuCamera& camera, settingpane::UndoLists* undo, std::shared_ptr<settingpane::WriteRoadHost> host,
        const std::string& cameraName);
    CameraRoad(const CameraRoad&) = delete;
    CameraRoad& operator=(const CameraRoad&) = delete;

    // Main thread, all three.
    void submit(settingpane::SettingWrite write);
    // `setting` labels the step on the road; the step's main-thread result
    // runs before "UpdateUINotif" is posted.
    void submitStep(std::int32_t setting, QueueStep step);
    // A screen's camera work: nothing runs on the main thread after it, and
    // nothing is posted (the screen hands its own results back).
    void submitWork(std::int32_t setting, std::function<void()> work);

private:
    MenuCamera& camera_;
    std::unique_ptr<settingpane::WriteRoad> road_;
};

// The road of whichever camera is connected now, as the bridge hands the
// screens' camera writes to it.
class ConnectedCameraRoad final : public bridge::CameraRoadSteps {
public:
    // `current`: the connected camera's road, or null while none is connected;
    // `of`: a camera's road, made for it when it has none.
    ConnectedCameraRoad(std::function<CameraRoad*()> current, std::function<CameraRoad*(const bridge::DeviceDetails&)> of)
        : current_(std::move(current)), of_(std::move(of))
    {
    }
    bool submitWork(std::int32_t setting, std::function<void()> work) override;
    bool submitWorkFor(const bridge::DeviceDetails& camera, std::int32_t setting, std::function<void()> work) override;

private:
    std::function<CameraRoad*()> current_;
    std::function<CameraRoad*(const bridge::DeviceDetails&)> of_;
};

} // namespace solvane::menu
