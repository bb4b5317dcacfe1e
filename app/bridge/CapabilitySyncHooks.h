#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <functional>
#include <optional>

// What the capability sync asks of the layers above it. Every call is
// required: the program answers each, and a test's double says what it does
// instead (nothing, when a step is not what the test looks at).
namespace solvane::bridge {

// The menu items whose check marks follow the camera.
enum class SyncMenuItem { camera, monitorOff, hdmiRecording };

// The steps the utilities answer over the application state.
class CapabilitySyncHooks {
public:
    // The connection sound, after a camera was connected by default.
    virtual void playConnectionSound() = 0;
    // Picks the look-profile dropdown's group for the camera's current profile;
    // `movieMode` absent while there is no facade.
    virtual void setLookProfileDefault(std::optional<bool> movieMode, const DeviceDetails& device) = 0;
    // Whether the camera's image quality now saves RAW and JPEG pairs.
    virtual void checkCompressionLevel() = 0;
    // The user mode behind the connected camera's exposure mode, -1 when it
    // is none; `readUserMode` reads one of the user-mode settings.
    virtual std::int32_t exposureUserModeValue(const std::function<std::int32_t(std::int32_t number)>& readUserMode) = 0;

protected:
    ~CapabilitySyncHooks() = default;
};

// What the sync asks of the application's delegate that owns it. Main thread.
class UIManagerHost {
public:
    // Writes the restore record.
    virtual void saveRestoreRecord() = 0;
    // A connection's refresh ends the disconnection under way (the delegate's mark).
    virtual void clearDisconnectedCalled() = 0;
    // True once the application has begun to quit.
    virtual bool isTerminating() = 0;
    // Sets a menu item's check mark.
    virtual void setMenuCheck(SyncMenuItem item, bool on) = 0;

protected:
    ~UIManagerHost() = default;
};

} // namespace solvane::bridge
