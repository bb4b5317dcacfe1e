#pragma once

#include "app/panes/shootingsettings/view/ShootingSettingsPaneController.h"
#include "app/panes/shootingsettings/view/ShootingSettingsPaneView.h"

#include "app/panes/common/DetachedWindowController.h"
#include "app/panes/shutteraperture/ShutterSpeed.h"

#include <QPointer>

#include <memory>

namespace solvane::settingpane {
class DialogOpener;
}

// The shooting-settings pane as the main window stacks it: the grid's view
// (owned by its parent widget), its controller and the opener of the cells'
// dialogs. Its writes, the dialogs' and the menu steps', go to the
// application's one road of the connected camera through the host.
namespace solvane::shootingsettings {

class ShootingSettingsPane : private GridDialogs {
public:
    // `camera`: the link of the pane and its dialogs to the connected
    // camera's road; it outlives the pane and its dialogs.
    ShootingSettingsPane(utilities::AppState& app, ShootingSettingsPaneHost& host, camera::CameraLink& camera,
        bool view150, QWidget* parent, panes::DetachedWindowContext detached, shutteraperture::BulbHandOver& bulb);
    ~ShootingSettingsPane() override;

    ShootingSettingsPaneView& view() { return *view_; }
    ShootingSettingsPaneController& controller() { return *controller_; }
    // The grid's dialog rows, one per class of GridCells.def.
    const settingpane::DialogOpener& opener() const { return *opener_; }

private:
    // The controller's dialogs, shown by the opener.
    void pressDialog(const DialogRow& row, bool restorePosition) override;
    bool dialogShowing() override;
    std::string_view dialogShowingClass() override;
    ShootingSettingsPaneView* view_;
    std::unique_ptr<ShootingSettingsPaneController> controller_;
    std::unique_ptr<settingpane::DialogOpener> opener_;
    // Lives with the detached window, which may outlive the controller's end.
    QPointer<QObject> closing_;
};

} // namespace solvane::shootingsettings
