#include "DeviceSelectionLinks.h"

#include "HvLocalizedString.h"

namespace solvane::chooser {

CapabilitySync capabilitySyncOf(shell::HalvoUIManager& manager)
{
    CapabilitySync sync;
    sync.readCapabilities = [&manager](const std::shared_ptr<bridge::DeviceDetails>& device) {
        manager.getEnumCapabilityForCurrentDevice(device);
    };
    sync.resetCameraImageMonitorOnDisconnect = [&manager] { manager.resetCameraImageMonitorOnDisconnect(); };
    return sync;
}

DeviceSelectionLinks deviceSelectionLinks(shell::AppDelegate& delegate, std::function<void()> closeLiveViewWindow)
{
    DeviceSelectionLinks links;
    links.appControler = [&delegate] { return delegate.appControler(); };
    links.app = &delegate.state();
    links.manager = delegate.uiManager();
    links.showFirmwareAlert = [&delegate] { delegate.showFirmwareAlert(); };
    links.disconnectCurrentDevice = [&delegate] { delegate.disconnectCurrentDevice(); };
    links.closeLiveViewWindow = std::move(closeLiveViewWindow);
    links.setDisconnectedCalled = [&delegate] { delegate.isDisconnectedCalled = true; };
    links.setCameraMenuItemOn = [&delegate] {
        delegate.mainMenu[shell::MenuOutlet::cameraMenuItem].checked = true;
        if (delegate.mainMenuChanged)
            delegate.mainMenuChanged();
    };
    links.localized = [](std::string_view key) { return HvLocalizedString(key); };
    return links;
}

} // namespace solvane::chooser
