#pragma once

#include "AppController.h"
#include "AppState.h"
#include "DeviceSelection.h"

#include <functional>
#include <string>
#include <string_view>

namespace solvane::chooser {

// What the chooser uses of the application; the shell fills it in
// (shell::deviceSelectionLinks).
struct DeviceSelectionLinks {
    // The camera facade; null while there is none.
    std::function<bridge::AppController*()> appControler = [] { return nullptr; };
    utilities::AppState* app = nullptr;
    // The capability sync; without its reads the chooser makes no selection.
    CapabilitySync sync;
    std::function<void()> showFirmwareAlert;
    std::function<void()> disconnectCurrentDevice;
    std::function<void()> closeLiveViewWindow;
    std::function<void()> setDisconnectedCalled;
    std::function<void()> setCameraMenuItemOn;
    // The language file's text for a key; unset: the key itself.
    std::function<std::string(std::string_view key)> localized;
};

} // namespace solvane::chooser
