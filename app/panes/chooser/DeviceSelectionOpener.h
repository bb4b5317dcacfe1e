#pragma once

#include "app/panes/chooser/DeviceSelectionVC.h"

#include "app/panes/common/BaseViewController.h"

#include "platform/uitypes/Geometry.h"

#include <deque>
#include <functional>
#include <memory>

// How the connection settings pane shows the camera chooser: its camera button
// opens a new chooser in the pane's detached window, or closes the one showing.
namespace solvane::chooser {

class DeviceSelectionOpener {
public:
    // `camera`: the chooser's link to the cameras' roads; it outlives the opener.
    DeviceSelectionOpener(
        panes::BaseViewController& pane, DeviceSelectionHost& host, camera::CameraLink& camera, bool view150);
    ~DeviceSelectionOpener();
    DeviceSelectionOpener(const DeviceSelectionOpener&) = delete;
    DeviceSelectionOpener& operator=(const DeviceSelectionOpener&) = delete;

    // The camera button. A new chooser with `delegate` is made at once; the
    // device list is listed again off the main thread, then on the main loop
    // the list notice goes out, the chooser shows in the pane's window, lined
    // up with `sender` (the pane's top-left corner in the main window) and
    // kept where the user moved the window with `keepPosition` (the pane's
    // keepDialogPosition() at the press), and `shown` runs.
    // With a chooser showing, the press closes its window instead.
    void cameraButtonAction(DeviceSelectionProtocol* delegate, platform::ui::Point sender, bool keepPosition,
        std::function<void()> shown = {});
    // The chooser showing in the pane's window; null when none shows.
    DeviceSelectionVC* showing() const;
    // True from a press that opens until its chooser shows.
    bool opening() const { return !pending_.empty(); }

private:
    panes::BaseViewController& pane_;
    DeviceSelectionHost& host_;
    camera::CameraLink& camera_;
    bool view150_;
    std::deque<std::unique_ptr<DeviceSelectionVC>> pending_;
    panes::PaneLife life_;
};

} // namespace solvane::chooser
