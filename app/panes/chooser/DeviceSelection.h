#pragma once

#include "AppController.h"
#include "AppState.h"
#include "PaneLife.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The camera chooser's decisions, without its view: what the five camera
// buttons show, and what a press does (connect, switch or disconnect). The
// view binds the button states and forwards presses.
namespace solvane::chooser {

inline constexpr int kDeviceButtons = 5;

struct DeviceButtonState {
    bool visible = false;
    std::string title;
    bool on = false;
    std::string image;      // image name of the button's background
    std::string titleColor; // palette colour name of the title
};

// The buttons for the first five listed cameras; the connected one is on.
std::array<DeviceButtonState, kDeviceButtons> deviceButtonStates(
    const std::vector<std::shared_ptr<bridge::DeviceDetails>>& devices,
    const std::shared_ptr<bridge::DeviceDetails>& connected);

enum class SelectionStep { None, Disconnect, Switch, Connect };
SelectionStep selectionStep(const std::vector<std::shared_ptr<bridge::DeviceDetails>>& devices,
    const std::shared_ptr<bridge::DeviceDetails>& connected, int index);

// What the chooser asks of the capability sync, around a connection.
struct CapabilitySync {
    // Reads the newly connected camera's settings into the model; `done` runs
    // on the main thread after, told whether the model was filled.
    std::function<void(const std::shared_ptr<bridge::DeviceDetails>& device, std::function<void(bool filled)> done)>
        readCapabilities;
    // Before the camera is let go: its image monitor back on.
    std::function<void()> resetCameraImageMonitorOnDisconnect;
};

class DeviceSelection {
public:
    DeviceSelection(bridge::AppController& controller, utilities::AppState& app, CapabilitySync sync);

    // A press of camera button `index` (0 to 4): the camera in hand is let go
    // on its road (behind the writes still on it), a camera is connected on
    // a background queue, its controls are freed on its road; the report
    // comes back on the main run loop.
    void deviceSelectionButoon(int index);
    bool isDeviceSelected() const { return *isDeviceSelected_; }

    // Told after the chooser changed the connection.
    std::function<void()> deviceselectionUpdate;
    // Closes the chooser's window, when it has one.
    std::function<void()> closeWindow;
    // A failed connection: the delegate's firmware alert (when the camera
    // refused for its firmware), then its state-only disconnection.
    std::function<void()> showFirmwareAlert;
    std::function<void()> disconnectCurrentDevice;
    // Closes the live-view window when it shows; a connection's outcome is
    // told only after it.
    std::function<void()> closeLiveViewWindow;
    // Marks a disconnection the user asked for (a press that disconnects or
    // switches), before the camera is let go; the next connection's refresh clears it.
    std::function<void()> setDisconnectedCalled;
    // The camera menu item's on state: the camera is not locked to the computer.
    std::function<void()> setCameraMenuItemOn;

private:
    static bool release(bridge::AppController& controller, const std::function<void()>& resetMonitor,
        const std::shared_ptr<bridge::DeviceDetails>& connected);
    // Connects the chosen camera (background queue), frees its controls on
    // its road, reads its settings and reports.
    void connect(SelectionStep step, std::shared_ptr<bridge::DeviceDetails> chosen);
    // Camera work on the road of `camera`; a camera without one (no road
    // installed, as in tests) takes the controller's background queue.
    void onRoadOf(const bridge::DeviceDetails& camera, std::function<void(bridge::AppController&)> work);
    void reportDisconnection();
    // After a failed connection the chooser stays open.
    void reportConnection(SelectionStep step, bool connected, bool firmwareRefused);

    bridge::AppController& controller_;
    utilities::AppState& app_;
    CapabilitySync sync_;
    // Shared with the camera work, which may outlive this object: that work
    // reaches only the application-wide controller, the sync's reset and this flag.
    std::shared_ptr<std::atomic<bool>> isDeviceSelected_ = std::make_shared<std::atomic<bool>>(false);
    panes::PaneLife life_; // last: its end drops the outcomes not yet told
};

} // namespace solvane::chooser
