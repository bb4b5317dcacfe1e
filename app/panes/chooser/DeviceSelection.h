#pragma once

#include "app/camera/CameraLink.h"
#include "app/camera/work/ConnectionCamera.h"
#include "app/shared/PaneLife.h"
#include "app/utilities/AppState.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

// What the chooser asks of the application around it. The program answers
// every call (shell::DelegateChooserHost); a test's double says what it does.
class DeviceSelectionHost {
public:
    // The camera work of listing and connecting; null while there is no facade.
    virtual camera::ConnectionCamera* connectionCamera() = 0;
    // The cameras listed again off the main thread and those that cannot be
    // chosen dropped, the connected one kept (the capability sync's
    // listing); `done` runs on the main loop after. While the application
    // quits nothing is listed.
    virtual void updateDeviceList(std::function<void()> done) = 0;
    virtual utilities::AppState& app() = 0;
    // The capability sync: reads the newly connected camera's settings into
    // the model; `done` runs on the main thread after, told whether the model was filled.
    virtual void readCapabilities(const std::shared_ptr<bridge::DeviceDetails>& device,
        std::function<void(bool filled)> done) = 0;
    // Before the camera is let go: its image monitor back on. Called in the
    // release's work on the camera's road, never on the main thread.
    virtual void resetCameraImageMonitorOnDisconnect() = 0;
    // A failed connection: the delegate's firmware alert (when the camera
    // refused for its firmware), then its state-only disconnection.
    virtual void showFirmwareAlert() = 0;
    virtual void disconnectCurrentDevice() = 0;
    // Marks a disconnection the user asked for (a press that disconnects or
    // switches), before the camera is let go; the next connection's refresh clears it.
    virtual void setDisconnectedCalled() = 0;
    // The camera menu item's on state: the camera is not locked to the computer.
    virtual void setCameraMenuItemOn() = 0;
    // Closes the live-view window when it is displayed; a connection's
    // outcome is told only after it, whether or not the chooser still shows.
    virtual void closeLiveViewWindow() = 0;
    // The language file's text for a key.
    virtual std::string localized(std::string_view key) = 0;
    // Where the chooser's camera work hands the application's steps (the
    // camera held or let go, its settings read): the main loop, while the
    // application lives, also once the chooser has gone.
    virtual std::function<void(std::function<void()>)> applicationHandOff() = 0;

protected:
    ~DeviceSelectionHost() = default;
};

// What the flow tells the chooser's view, on the main thread.
class DeviceSelectionView {
public:
    // Told after the chooser changed the connection.
    virtual void deviceselectionUpdate() = 0;
    // Closes the chooser's window, when it has one.
    virtual void closeWindow() = 0;

protected:
    ~DeviceSelectionView() = default;
};

class DeviceSelection {
public:
    // `camera`: the chooser's link to the cameras' roads; it outlives the chooser.
    DeviceSelection(camera::ConnectionCamera& controller, camera::CameraLink& camera, DeviceSelectionHost& host,
        DeviceSelectionView& view);

    // A press of camera button `index` (0 to 4): the camera in hand is let go
    // on its road (behind the writes still on it), a camera is connected on
    // a background queue, its controls are freed on its road; the report
    // comes back on the main run loop.
    void deviceSelectionButoon(int index);
    bool isDeviceSelected() const { return *isDeviceSelected_; }

private:
    // What the camera work keeps, which may outlive the chooser: the
    // application's parts (they outlive it) and a look at whether it lives.
    struct Flow;
    // Connects the chosen camera (background queue), frees its controls on
    // its road, reads its settings and reports.
    static void connect(const std::shared_ptr<const Flow>& flow, SelectionStep step,
        std::shared_ptr<bridge::DeviceDetails> chosen);
    static void reportDisconnection(const Flow& flow);
    // After a failed connection the chooser stays open.
    static void reportConnection(const Flow& flow, SelectionStep step, bool connected, bool firmwareRefused);

    utilities::AppState& app_;
    // Shared with the camera work, which may outlive this object.
    std::shared_ptr<std::atomic<bool>> isDeviceSelected_ = std::make_shared<std::atomic<bool>>(false);
    panes::PaneLife life_; // its end stops what the view is told
    std::shared_ptr<const Flow> flow_;
};

} // namespace solvane::chooser
