#include "ChooserLinks.h"

#include "HvLocalizedString.h"

namespace solvane::shell {

chooser::CapabilitySync capabilitySyncOf(bridge::HalvoUIManager& manager)
{
    chooser::CapabilitySync sync;
    sync.readCapabilities
        = [&manager](const std::shared_ptr<bridge::DeviceDetails>& device, std::function<void(bool)> done) {
              manager.getEnumCapabilityForCurrentDevice(device, std::move(done));
          };
    sync.resetCameraImageMonitorOnDisconnect = [&manager] { manager.resetCameraImageMonitorOnDisconnect(); };
    return sync;
}

chooser::DeviceSelectionLinks deviceSelectionLinks(AppDelegate& delegate, std::function<void()> closeLiveViewWindow)
{
    chooser::DeviceSelectionLinks links;
    links.appControler = [&delegate] { return delegate.appControler(); };
    links.app = &delegate.state();
    if (bridge::HalvoUIManager* manager = delegate.uiManager())
        links.sync = capabilitySyncOf(*manager);
    links.showFirmwareAlert = [&delegate] { delegate.showFirmwareAlert(); };
    links.disconnectCurrentDevice = [&delegate] { delegate.disconnectCurrentDevice(); };
    links.closeLiveViewWindow = std::move(closeLiveViewWindow);
    links.setDisconnectedCalled = [&delegate] { delegate.isDisconnectedCalled = true; };
    links.setCameraMenuItemOn = [&delegate] { delegate.setMenuItemChecked(MenuOutlet::cameraMenuItem, true); };
    links.localized = [](std::string_view key) { return HvLocalizedString(key); };
    return links;
}

} // namespace solvane::shell
