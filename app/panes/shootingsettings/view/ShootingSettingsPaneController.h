#pragma once

#include "app/panes/shootingsettings/DialogTable.h"
#include "app/panes/shootingsettings/GridContext.h"
#include "app/panes/shootingsettings/MenuSteps.h"
#include "app/panes/shootingsettings/view/ShootingSettingsPaneView.h"

#include "app/camera/work/CapabilityCheck.h"
#include "app/panes/common/BaseViewController.h"
#include "app/camera/CameraLink.h"
#include "app/panes/shutteraperture/ShutterSpeed.h"
#include "app/shared/PaneLife.h"
#include "app/utilities/AppState.h"

#include <memory>
#include <optional>
#include <string>

// The shooting-settings pane: its grid on the camera's model, refreshed on
// the application's notifications; a click opens the cell's dialog through
// the opener's table, the menu's shortcuts open or step a setting through
// the camera's one write road. Main thread only; its observers and queued
// work end with it.
namespace solvane::shootingsettings {

// What the pane asks of the application around it. Every member is
// required: the program's wiring implements them all, a test's fake says
// what each does instead. Its flickerShutter() is the bridge's
// flicker-reduction shutter text (none without a bridge), which the cell
// and the shutter-speed dialog both show.
class ShootingSettingsPaneHost : public shutteraperture::FlickerShutterSource {
public:
    // Whether the bridge is up (none: the grid offers nothing).
    virtual bool hasController() = 0;
    // The bridge's special-shooting plan of a mode (empty without a bridge).
    virtual bridge::HvTROVSpecialShootingInfo specialShootingPlan(std::int32_t mode) = 0;
    // With no camera connected, the bridge goes back to photo mode.
    virtual void leaveMovieMode() = 0;
    virtual bool modalWindowOpen() = 0;
    // Whether the live view is displayed (the movie-sound dialog's meter follows it).
    virtual bool liveViewDisplayed() = 0;
    // A shooting button's press not yet handled (the application's mark).
    virtual bool shootingButtonsClicked() = 0;
    virtual void setShootingButtonsClicked(bool clicked) = 0;
    // A usage-log count (a flicker-reduction shutter step taken).
    virtual void countUsage(std::int32_t feature) = 0;
    // The capability check: may the operation be done on the setting (an
    // application setting number, mapped for the current mode) now.
    virtual bool allows(std::int32_t number, std::uint32_t operation) = 0;
    // The restore record's full-support flag (true without a record).
    virtual bool fullSupport() = 0;
    // The application delegate's bulb mark, which the shutter pane's release reads.
    virtual void setBulbShoot(bool bulb) = 0;
    // The system alert sound.
    virtual void beep() = 0;
    // The application's mark of the focus-shift dialog on screen, which the
    // detached windows read.
    virtual void setFocusShiftPopUpShowing(bool showing) = 0;
};

// The facade's own capability check (false without a facade).
bool facadeAllows(const camera::CapabilityCheck* camera, std::int32_t number, std::uint32_t operation);

// The cells' dialogs beside the pane, as the pane's opener shows them.
class GridDialogs {
public:
    virtual ~GridDialogs() = default;
    // Opens (or, when it shows, closes) the dialog of a row.
    virtual void pressDialog(const DialogRow& row, bool restorePosition) = 0;
    // Whether the detached window shows a dialog now.
    virtual bool dialogShowing() = 0;
    // The class of the dialog the detached window shows; empty: none.
    virtual std::string_view dialogShowingClass() = 0;
};

class ShootingSettingsPaneController : public panes::BaseViewController, private GridAnswers {
public:
    // `camera` is the pane's link to the connected camera's road (its
    // writes and the menu's steps); it outlives the pane.
    ShootingSettingsPaneController(utilities::AppState& app, ShootingSettingsPaneHost& host, camera::CameraLink& camera,
        GridDialogs& dialogs,
        bool view150, ShootingSettingsPaneView& view, panes::DetachedWindowContext detached);

    std::string headerTitle() const override;
    // Builds the grid and starts observing.
    void viewDidLoad();

    // The refresh: the model's derived flags, then the grid.
    void updateUI();
    // A click on a cell (or the menu's shortcut for it).
    void sectionAction(int section, int item);
    // The dialog window closed: no cell is selected any more.
    void detachedWindowWillClose();
    // The refresh's last step: a focus-shift series that runs without its
    // dialog (closed, or started elsewhere) gets it back.
    void loadFocusShiftView();
    // The menu's shortcut posted by `notification`.
    void menuShortcut(std::string_view notification);

    GridContext context() const;
    ShootingSettingsPaneView& view() { return view_; }
    int selectedItem() const { return selectedItem_; }
    int selectedSection() const { return selectedSection_; }

private:
    // A build's answers: the host's check and the application's texts.
    bool allows(std::int32_t number, std::uint32_t operation) const override;
    std::string localized(std::string_view key) const override;
    void addNotifications();
    // Before the codes of a load or a refresh: with no camera connected the
    // bridge goes back to photo mode.
    void leaveMovieModeWithoutCamera();
    void loadCollectionView();
    // Builds the grid anew from the model.
    void reload();
    utilities::AppState& app_;
    ShootingSettingsPaneHost& host_;
    camera::CameraLink& camera_;
    GridDialogs& dialogs_;
    bool view150_;
    ShootingSettingsPaneView& view_;
    int selectedItem_ = -1;
    int selectedSection_ = 0;
    int focusItem_ = -1;
    bool isRestorePositionValueRequired_ = false;
    bool reloadCollectionView_ = true;
    panes::PaneLife life_;
};

} // namespace solvane::shootingsettings
