#pragma once

#include "DialogFrame.h"
#include "WriteRoad.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What a setting dialog reads of the application, afresh at each use: the
// camera model, the bridge's cached capability checks, the connected camera's
// write road and the language file. The shell fills it once; openers pass it
// on to every dialog they make. Main thread only; nothing here waits for the
// camera.
namespace solvane::settingpane {

struct DialogContext {
    // The connected camera's model; null while none is connected.
    std::function<std::shared_ptr<bridge::DeviceDetails>()> model = [] { return nullptr; };
    // AppController::mapCapValue: the module capability of a setting on the current side.
    std::function<std::int32_t(std::int32_t number)> mapCapValue = [](std::int32_t) { return -1; };
    // Utilities.checkSetCapability: may the connected camera set it now (cached list).
    std::function<bool(std::int64_t capability)> canSet = [](std::int64_t) { return false; };
    // AppController::isMovieMode.
    std::function<bool()> movieMode = [] { return false; };
    // Hands a write to the connected camera's one road (the menu's
    // CameraRoad::submit in the application, a WriteRoad's in tests);
    // returns at once. Unset: no camera bridge, nothing is written.
    std::function<void(SettingWrite)> submit {};
    // HvLocalizedString; unset: the key itself.
    std::function<std::string(std::string_view key)> localized {};

    std::string text(std::string_view key) const { return localized ? localized(key) : std::string(key); }
};

// The refresh's facts for a dialog, read through the context.
RefreshFacts refreshFacts(const FrameParameters& p, const DialogContext& c);

} // namespace solvane::settingpane
