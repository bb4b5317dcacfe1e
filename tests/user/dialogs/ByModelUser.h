#pragma once

// The grid's user on a camera model at a display size: the options name the
// size before the program starts, and the desktop can be drawn into
// build/screens/ with a dialog open, named by the model and the size.
#include "../shootingsettings/GridUser.h"

#include "app/settings/SettingsStore.h"
#include "platform/folders/Folders.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace usertest {

class ByModelUser : public GridUser {
protected:
    ByModelUser(const char* model, bool at150)
        : at150_(at150)
    {
        cameraModel = model;
    }
    void SetUp() override
    {
        auto options = solvane::settings::OptionsModal::defaults();
        options.Enviormental.Display_Size = at150_ ? 1 : 0;
        std::filesystem::create_directories(platform::folders::productPreferencesFolder());
        ASSERT_TRUE(solvane::settings::optionsStore().createWriteFile(options));
        GridUser::SetUp();
    }
    // What the desktop shows now, for people to look at.
    void shot(const std::string& what)
    {
        settle(300ms);
        const char* stage = std::getenv("SOLVANE_STAGE_DIR");
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!stage || !screen)
            return;
        const auto dir = std::filesystem::path(stage).parent_path() / "screens";
        std::filesystem::create_directories(dir);
        const std::string file = "user-dialog-" + cameraModel + "-" + what + (at150_ ? "-150" : "-100") + ".png";
        screen->grabWindow(0).save(QString::fromStdString((dir / file).string()), "PNG");
    }

private:
    bool at150_;
};

} // namespace usertest
