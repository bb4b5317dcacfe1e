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

DeviceSelection::DeviceSelection(
    bridge::AppController& controller, camera::CameraLink& camera, DeviceSelectionHost& host, DeviceSelectionView& view)
    : controller_(controller), camera_(camera), host_(host), view_(view), app_(host.app())
{
}

void DeviceSelection::release(bridge::AppController& controller, const std::function<void()>& resetMonitor,
    const std::shared_ptr<bridge::DeviceDetails>& connected)
{
    if (connected && connected->release().isPCModeLockCamera == 1
        && !controller.setBoolCapability(bridge::setting::LockCamera, false))
        return;
    resetMonitor();
    controller.disConnectDevice();
}

void DeviceSelection::reportDisconnection()
{
    utilities::playSound(app_, utilities::soundFileName(app_, utilities::kDisconnectionSound));
    post(Constants::disConnectDeviceNotif);
    post(Constants::iconDisconnectNotif);
    post(Constants::updateMainUINotif);
    view_.deviceselectionUpdate();
    view_.closeWindow();
    post(Constants::updateUINotif);
}

void DeviceSelection::reportConnection(SelectionStep step, bool connected, bool firmwareRefused)
{
    *isDeviceSelected_ = false;
    view_.closeLiveViewWindow();
    if (!connected) {
        if (firmwareRefused)
            host_.showFirmwareAlert();
        // A switch has already let the previous camera go.
        if (step == SelectionStep::Switch)
            host_.disconnectCurrentDevice();
        return;
    }
    utilities::playSound(app_, utilities::soundFileName(app_, utilities::kConnectionSound));
    post(Constants::iconConnectionNotif);
    view_.deviceselectionUpdate();
    view_.closeWindow();
    post(Constants::updateUINotif);
    post(Constants::updateMainUINotif);
}

void DeviceSelection::deviceSelectionButoon(int index)
{
    const auto devices = controller_.devices();
    const auto connected = app_.connectedDeviceDetails;
    const SelectionStep step = selectionStep(devices, connected, index);
    if (step == SelectionStep::None)
        return;
    const auto chosen = devices[static_cast<std::size_t>(index)];
    // Set here, on the main thread where it is read, before the step is queued.
    if (step != SelectionStep::Connect)
        host_.setDisconnectedCalled();
    // Camera I/O runs off the main thread; the application state and the
    // model are changed only on the main loop, where the interface reads
    // them. The chooser may close meanwhile: the work keeps no part of it but
    // the flag and the hand-back, which runs only while the chooser lives.
    if (step == SelectionStep::Connect) {
        connect(step, chosen);
        return;
    }
    auto resetMonitor = [&host = host_] { host.resetCameraImageMonitorOnDisconnect(); };
    onRoadOf(*connected, [this, resetMonitor, life = life_.handOff(), step, chosen, connected](bridge::AppController& c) {
        // A camera whose unlock failed stays connected in the module, but the
        // application lets it go as it reports.
        release(c, resetMonitor, connected);
        life([this, step, chosen] {
            app_.connectedDeviceDetails.reset();
            app_.undoRedo.clearAll();
            if (step == SelectionStep::Disconnect)
                reportDisconnection();
            else
                connect(step, chosen);
        });
    });
}

void DeviceSelection::connect(SelectionStep step, std::shared_ptr<bridge::DeviceDetails> chosen)
{
    auto* controller = &controller_;
    const auto selected = isDeviceSelected_;
    platform::WorkQueue::global().async([this, controller, selected, life = life_.handOff(), step, chosen] {
        if (selected->exchange(true))
            return;
        const bridge::HvCapInfo info = controller->connectDevice(chosen->ID);
        const bool firmwareRefused = !info.connected && controller->conError == kFirmwareRefused;
        life([this, step, chosen, info, firmwareRefused] {
            if (!info.connected) {
                reportConnection(step, false, firmwareRefused);
                return;
            }
            // The camera's own controls are freed on its road before its
            // settings are read.
            onRoadOf(*chosen, [this, life = life_.handOff(), step, chosen, firmwareRefused](bridge::AppController& c) {
                c.setBoolCapability(bridge::setting::LockCamera, false);
                life([this, step, chosen, firmwareRefused] {
                    host_.setCameraMenuItemOn();
                    // The connection is told once the panes have the camera's
                    // settings, and only while the chooser lives.
                    auto report = [this, step, firmwareRefused, alive = life_.watch()](bool) {
                        if (alive())
                            reportConnection(step, true, firmwareRefused);
                    };
                    host_.readCapabilities(chosen, report);
                });
            });
        });
    });
}

void DeviceSelection::onRoadOf(const bridge::DeviceDetails& camera, std::function<void(bridge::AppController&)> work)
{
    if (!camera_.submit(camera::Work {bridge::setting::LockCamera, [c = &controller_, work] { work(*c); }, &camera}))
        controller_.inBackground(std::move(work));
}

} // namespace solvane::chooser
