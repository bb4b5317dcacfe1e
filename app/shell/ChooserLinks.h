#pragma once

#include "app/panes/chooser/DeviceSelection.h"
#include "app/shell/AppDelegate.h"

// The camera chooser wired to the application: the shell answers it with its
// delegate's services and the capability sync, so the chooser names neither.
namespace solvane::shell {

// The chooser's host over the application's delegate (after its launch has
// made the camera facade); it must outlive the choosers and their camera work.
class DelegateChooserHost final : public chooser::DeviceSelectionHost {
public:
    explicit DelegateChooserHost(AppDelegate& delegate) : delegate_(delegate) { }

    camera::ConnectionCamera* connectionCamera() override { return delegate_.appControler(); }
    void updateDeviceList(std::function<void()> done) override;
    utilities::AppState& app() override { return delegate_.state(); }
    // Without a capability sync (no facade) the model is not filled.
    void readCapabilities(const std::shared_ptr<bridge::DeviceDetails>& device,
        std::function<void(bool filled)> done) override;
    void resetCameraImageMonitorOnDisconnect() override;
    void showFirmwareAlert() override { delegate_.showFirmwareAlert(); }
    void disconnectCurrentDevice() override { delegate_.disconnectCurrentDevice(); }
    void setDisconnectedCalled() override { delegate_.isDisconnectedCalled = true; }
    void setCameraMenuItemOn() override { delegate_.setMenuItemChecked(MenuOutlet::cameraMenuItem, true); }
    void closeLiveViewWindow() override { delegate_.closeLiveViewWindow(); }
    std::string localized(std::string_view key) override;
    std::function<void(std::function<void()>)> applicationHandOff() override { return delegate_.handOff(); }

private:
    AppDelegate& delegate_;
};

} // namespace solvane::shell
