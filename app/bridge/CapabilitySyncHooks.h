#pragma once

#include "DeviceDetailsTypes.h"

#include <functional>
#include <optional>

// What the capability sync asks of the layers above it. Each hook may be
// unset; the sync then skips that step.
namespace solvane::bridge {

// The menu items whose check marks follow the camera.
enum class SyncMenuItem { camera, monitorOff, hdmiRecording };

struct CapabilitySyncHooks {
    // The connection sound, after a camera was connected by default.
    std::function<void()> playConnectionSound;
    // Picks the look-profile dropdown's group for the camera's current profile;
    // `movieMode` absent while there is no facade.
    std::function<void(std::optional<bool> movieMode, const DeviceDetails& device)> setLookProfileDefault;
    // Whether the camera's image quality now saves RAW and JPEG pairs.
    std::function<void()> checkCompressionLevel;
};

} // namespace solvane::bridge
