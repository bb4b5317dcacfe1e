#pragma once
// What the core of the layer asks of its peripheral components (shared
// client list, range-value and model-layer configuration, log file, image and
// movie saving). Each hook has a harmless default; the peripheral components
// install theirs when they are linked in, and tests install observers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "HvTROVSdk.h"

namespace csl {

struct Peripherals {
    // Shared client list.
    std::function<void()> addClient = [] {};
    std::function<void()> removeClient = [] {};
    std::function<void(uint32_t deviceId)> setClientDevice = [](uint32_t) {};
    std::function<void(uint32_t factor)> signalDeviceInfoChanged = [](uint32_t) {};
    // This process's device-information-changed flag and factor; clears both.
    std::function<bool(uint32_t* factor)> takeDeviceInfoChanged = [](uint32_t*) { return false; };
    // Raises the flag of every client: factor 3 for this process, 0 for the others.
    std::function<void()> raiseDeviceInfoChangedForAll = [] {};
    std::function<void()> markConnectionFailed = [] {};

    // Configuration callbacks handed to the module.
    HvTROVRangeValueProc rangeValueProc = nullptr;
    HvTROVModelCapListProc modelCapListProc = nullptr;
    HvTROVModelVariantProc modelVariantProc = nullptr;
    std::function<bool(const std::string& name, const std::string& version)> isDeviceInConfig =
        [](const std::string&, const std::string&) { return false; };
    std::function<void(const std::string& name, const std::string& version)> setConnectedCameraName =
        [](const std::string&, const std::string&) {};
    // The connected camera's name as the model layer was told it.
    std::function<std::string()> connectedCameraName = [] { return std::string(); };
    // The connected model's live-view header size (512 when none is named);
    // none without the model-layer configuration.
    std::function<std::optional<uint32_t>()> liveViewHeaderSize = [] { return std::optional<uint32_t>(512u); };
    // 1 when the configuration marks the connected model as fully supported.
    std::function<int32_t()> supportLevel = [] { return 0; };

    // Log file: the level that SetLoggingLevel passes on.
    std::function<void(int32_t level)> setLogLevel = [](int32_t) {};

    // Image and movie saving.
    HvTROVDataProc imageDataProc = nullptr;
    HvTROVProgressProc dataProgressProc = nullptr;
    std::function<void*(uint32_t itemId)> newImageAccumulator = [](uint32_t) -> void* { return nullptr; };
    std::function<void(void*)> freeImageAccumulator = [](void*) {};
    std::function<void(uint32_t itemId)> saveMovie = [](uint32_t) {};
    // Waits up to boundMs for the movies being saved; true when none is left.
    std::function<bool(uint32_t boundMs)> finishMovies = [](uint32_t) { return true; };
};

Peripherals& peripherals();
void resetPeripherals();

} // namespace csl
