#pragma once

#include "SettingsFileController.h"

#include <functional>
#include <memory>

class QWidget;

namespace solvane::shell {
class AppDelegate;
class SharedDelegateState;
struct MainMenuHooks;
} // namespace solvane::shell

// The one place where the main menu's settings-file rows reach the
// settings-file controller: the context from the application delegate, and
// the two hooks. The menu's own controller may take these bindings over.
namespace solvane::settingsfile {

// The connected camera's one write road, as the application holds it.
struct CameraRoadLinks {
    std::function<bool(settingpane::SettingWrite)> submitWrite;
    std::function<bool(std::int32_t setting, std::function<void()> onQueue, std::function<void()> done)> submitStep;
};

std::unique_ptr<SettingsFileController> bindSettingsFileMenu(shell::MainMenuHooks& hooks,
    shell::AppDelegate& delegate, shell::SharedDelegateState& shared, std::function<QWidget*()> mainWindow,
    CameraRoadLinks road, std::function<bool()> isBulbShoot);

} // namespace solvane::settingsfile
