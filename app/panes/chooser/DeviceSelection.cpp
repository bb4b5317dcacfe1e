#include "app/panes/chooser/DeviceSelection.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"
#include "app/utilities/Sounds.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/runloop/WorkQueue.h"

#include <utility>

namespace solvane::chooser {
namespace {

// The module's answer to a camera whose firmware it does not support.
constexpr std::int32_t kFirmwareRefused = 179;

void post(std::string_view name)
{
    platform::NotificationCenter::defaultCenter().post(std::string(name));
}

} // namespace

std::array<DeviceButtonState, kDeviceButtons> deviceButtonStates(
    const std::vector<std::shared_ptr<bridge::DeviceDetails>>& devices,
    const std::shared_ptr<bridge::DeviceDetails>& connected)
{
    std::array<DeviceButtonState, kDeviceButtons> buttons;
    for (std::size_t p = 0; p < buttons.size() && p < devices.size(); ++p) {
        DeviceButtonState& b = buttons[p];
        b.visible = true;
        b.title = bridge::DeviceDetails::text(devices[p]->Name);
        b.image = "buttonbtn_bgsetting_btn-normal";
        b.titleColor = "buttonTextNormalColor";
        if (connected && connected->ID == devices[p]->ID) {
            b.on = true;
            b.image = "buttonbtn_bgsetting_btn-current";
            b.titleColor = "Colorsblack_19";
        }
    }
    return buttons;
}

SelectionStep selectionStep(const std::vector<std::shared_ptr<bridge::DeviceDetails>>& devices,
    const std::shared_ptr<bridge::DeviceDetails>& connected, int index)
{
    if (devices.empty() || index < 0 || static_cast<std::size_t>(index) >= devices.size())
        return SelectionStep::None;
    if (!connected)
        return SelectionStep::Connect;
    return connected->ID == devices[static_cast<std::size_t>(index)]->ID ? SelectionStep::Disconnect
                                                                           : SelectionStep::Switch;
}

struct DeviceSelection::Flow {
    camera::ConnectionCamera& controller;
    camera::CameraLink& camera;
    DeviceSelectionHost& host;
    utilities::AppState& app;
    std::shared_ptr<std::atomic<bool>> selected;
    std::function<void(std::function<void()>)> toApplication;
    // The view, told only while the chooser lives (main thread).
    std::function<bool()> alive;
    DeviceSelectionView* view;
    void tellView(void (DeviceSelectionView::*step)()) const
    {
        if (alive())
            (view->*step)();
    }
};

DeviceSelection::DeviceSelection(
    camera::ConnectionCamera& controller, camera::CameraLink& camera, DeviceSelectionHost& host, DeviceSelectionView& view)
    : app_(host.app())
{
    flow_ = std::make_shared<const Flow>(
        Flow {controller, camera, host, app_, isDeviceSelected_, host.applicationHandOff(), life_.watch(), &view});
}


void DeviceSelection::reportDisconnection(const Flow& flow)
{
    utilities::playSound(flow.app, utilities::soundFileName(flow.app, utilities::kDisconnectionSound));
    post(Constants::disConnectDeviceNotif);
    post(Constants::iconDisconnectNotif);
    post(Constants::updateMainUINotif);
    flow.tellView(&DeviceSelectionView::deviceselectionUpdate);
    flow.tellView(&DeviceSelectionView::closeWindow);
    post(Constants::updateUINotif);
}

void DeviceSelection::reportConnection(const Flow& flow, SelectionStep step, bool connected, bool firmwareRefused)
{
    *flow.selected = false;
    flow.host.closeLiveViewWindow();
    if (!connected) {
        if (firmwareRefused)
            flow.host.showFirmwareAlert();
        // A switch has already let the previous camera go.
        if (step == SelectionStep::Switch)
            flow.host.disconnectCurrentDevice();
        return;
    }
    utilities::playSound(flow.app, utilities::soundFileName(flow.app, utilities::kConnectionSound));
    post(Constants::iconConnectionNotif);
    flow.tellView(&DeviceSelectionView::deviceselectionUpdate);
    flow.tellView(&DeviceSelectionView::closeWindow);
    post(Constants::updateUINotif);
    post(Constants::updateMainUINotif);
}

void DeviceSelection::deviceSelectionButoon(int index)
{
    auto& host = flow_->host;
    const auto devices = flow_->controller.devices();
    const auto connected = app_.connectedDeviceDetails;
    const SelectionStep step = selectionStep(devices, connected, index);
    if (step == SelectionStep::None)
        return;
    const auto chosen = devices[static_cast<std::size_t>(index)];
    // Set here, on the main thread where it is read, before the step is queued.
    if (step != SelectionStep::Connect)
        host.setDisconnectedCalled();
    // Camera I/O runs off the main thread; the application state and the
    // model are changed only on the main loop, where the interface reads
    // them. The chooser may close meanwhile: the application's steps still
    // run (the module and the application agree on the camera), only the
    // chooser's view is no longer told.
    if (step == SelectionStep::Connect) {
        connect(flow_, step, chosen);
        return;
    }
    // The camera in hand is let go on its road; a locked camera whose unlock
    // fails stays connected in the module, but the application lets it go as
    // it reports.
    camera::Unlock letGo;
    letGo.locked = connected->release().isPCModeLockCamera == 1;
    letGo.letGo = true;
    letGo.beforeLetGo = [&host] { host.resetCameraImageMonitorOnDisconnect(); };
    letGo.camera = connected.get();
    letGo.done = [flow = flow_, step, chosen](std::optional<bool>) {
        flow->toApplication([flow, step, chosen] {
            flow->app.connectedDeviceDetails.reset();
            flow->app.undoRedo.clearAll();
            if (step == SelectionStep::Disconnect)
                reportDisconnection(*flow);
            else
                connect(flow, step, chosen);
        });
    };
    flow_->camera.submit(std::move(letGo));
}

void DeviceSelection::connect(const std::shared_ptr<const Flow>& flow, SelectionStep step,
    std::shared_ptr<bridge::DeviceDetails> chosen)
{
    platform::WorkQueue::global().async([flow, step, chosen] {
        if (flow->selected->exchange(true))
            return;
        const bridge::HvCapInfo info = flow->controller.connectDevice(chosen->ID);
        const bool firmwareRefused = !info.connected && flow->controller.connectionError() == kFirmwareRefused;
        flow->toApplication([flow, step, chosen, info, firmwareRefused] {
            if (!info.connected) {
                reportConnection(*flow, step, false, firmwareRefused);
                return;
            }
            // The camera's own controls are freed on its road before its
            // settings are read: the road of the camera just connected.
            auto connected = [flow, step, chosen, firmwareRefused] {
                flow->host.setCameraMenuItemOn();
                // The connection is told once the panes have the camera's settings.
                flow->host.readCapabilities(chosen, [flow, step, firmwareRefused](bool) {
                    reportConnection(*flow, step, true, firmwareRefused);
                });
            };
            camera::Unlock unlock;
            unlock.camera = chosen.get();
            unlock.done = [flow, connected](std::optional<bool>) { flow->toApplication(connected); };
            flow->camera.submit(std::move(unlock));
        });
    });
}

} // namespace solvane::chooser
