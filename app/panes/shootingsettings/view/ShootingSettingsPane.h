#pragma once

#include "ShootingSettingsPaneController.h"
#include "ShootingSettingsPaneView.h"

#include "DetachedWindowController.h"

#include <memory>

namespace solvane::settingpane {
class CameraWriteRoads;
class DialogOpener;
class SettingWriter;
class UndoLists;
}

// The shooting-settings pane as the main window stacks it: the grid's view
// (owned by its parent widget), its controller, the opener of the cells'
// dialogs and the camera's write road that the menu's steps take.
namespace solvane::shootingsettings {

class ShootingSettingsPane {
public:
    ShootingSettingsPane(utilities::AppState& app, std::function<bridge::AppController*()> controller, bool view150,
        QWidget* parent, panes::DetachedWindowContext detached);
    ~ShootingSettingsPane();

    ShootingSettingsPaneView& view() { return *view_; }
    ShootingSettingsPaneController& controller() { return *controller_; }
    // The connected camera's write road (the dialogs' and the menu steps').
    settingpane::WriteRoad* road();

private:
    std::unique_ptr<settingpane::SettingWriter> writer_;
    std::unique_ptr<settingpane::UndoLists> undo_;
    std::unique_ptr<settingpane::CameraWriteRoads> roads_;
    ShootingSettingsPaneView* view_;
    std::unique_ptr<ShootingSettingsPaneController> controller_;
    std::unique_ptr<settingpane::DialogOpener> opener_;
    QObject* closing_ = nullptr;
};

} // namespace solvane::shootingsettings
