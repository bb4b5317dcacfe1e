#pragma once

#include "AppController.h"
#include "AppDelegate.h"
#include "AppState.h"
#include "DeviceSelection.h"
#include "HalvoUIManager.h"

#include <functional>
#include <string>
#include <string_view>

namespace solvane::chooser {

// What the chooser uses of the application.
struct DeviceSelectionLinks {
    // The camera facade; null while there is none.
    std::function<bridge::AppController*()> appControler = [] { return nullptr; };
    utilities::AppState* app = nullptr;
    shell::HalvoUIManager* manager = nullptr;
    std::function<void()> showFirmwareAlert;
    std::function<void()> disconnectCurrentDevice;
    std::function<void()> closeLiveViewWindow;
    std::function<void()> setDisconnectedCalled;
    std::function<void()> setCameraMenuItemOn;
    // The language file's text for a key; unset: the key itself.
    std::function<std::string(std::string_view key)> localized;
};

// The links to the application's delegate (after its launch has made the
// camera facade); `closeLiveViewWindow` closes the live-view window when it shows.
// The chooser's side of the shell's capability sync.
CapabilitySync capabilitySyncOf(shell::HalvoUIManager& manager);

DeviceSelectionLinks deviceSelectionLinks(shell::AppDelegate& delegate, std::function<void()> closeLiveViewWindow);

} // namespace solvane::chooser
