#pragma once

// The File menu's camera-settings file rows as the menu runs them. What runs
// them (the settings-file controller, with its panels) is bound by the shell,
// so the menu's decisions stay without widgets.
namespace solvane::menu {

class SettingsFileRows {
public:
    virtual ~SettingsFileRows() = default;
    virtual void readtheConfigurationFile() = 0;
    virtual void savetheConfigurationFile() = 0;
};

} // namespace solvane::menu
