#pragma once

#include "app/menu/SettingsFileRows.h"
#include "app/settingsfile/controller/SettingsFileController.h"

// The menu's settings-file rows run by a settings-file controller it owns.
namespace solvane::settingsfile {

class SettingsFileMenuRows final : public menu::SettingsFileRows {
public:
    SettingsFileMenuRows(SettingsFileHost& host, camera::CameraLink& camera, SettingsFileContext context)
        : files_(host, camera, std::move(context))
    {
    }
    void readtheConfigurationFile() override { files_.readtheConfigurationFile(); }
    void savetheConfigurationFile() override { files_.savetheConfigurationFile(); }

private:
    SettingsFileController files_;
};

} // namespace solvane::settingsfile
