#pragma once

#include "DialogTable.h"
#include "GridContext.h"
#include "MenuSteps.h"
#include "ShootingSettingsPaneView.h"

#include "AppController.h"
#include "AppState.h"
#include "BaseViewController.h"
#include "PaneLife.h"
#include "WriteRoad.h"

#include <functional>
#include <memory>
#include <string>

// The shooting-settings pane: its grid on the camera's model, refreshed on
// the application's notifications; a click opens the cell's dialog through
// the opener's table, the menu's shortcuts open or step a setting through
// the camera's one write road. Main thread only; its observers and queued
// work end with it.
namespace solvane::shootingsettings {

class ShootingSettingsPaneController : public panes::BaseViewController {
public:
    struct Sources {
        utilities::AppState* app = nullptr;
        std::function<bridge::AppController*()> controller = [] { return nullptr; };
        // Hands a write to the connected camera's one road (the dialogs'
        // and the menu's); unset: nothing is written.
        std::function<void(settingpane::SettingWrite)> submit {};
        std::function<bool()> view150 = [] { return false; };
        std::function<bool()> modalWindowOpen = [] { return false; };
        // The capability check; unset: the facade's (mapped setting, the camera's list).
        std::function<bool(std::int32_t number, std::uint32_t operation)> allows;
        // The restore record's full-support flag (true without a record).
        std::function<bool()> fullSupport = [] { return true; };
    };

    ShootingSettingsPaneController(Sources sources, ShootingSettingsPaneView& view, panes::DetachedWindowContext detached);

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

    // Opens (or, when it shows, closes) the dialog of a row beside the pane;
    // unset: dialogs are not built yet and a click opens nothing.
    std::function<void(const DialogRow& row, bool restorePosition)> pressDialog;
    // Whether the detached window shows a dialog now.
    std::function<bool()> dialogShowing = [] { return false; };
    // The class of the dialog the detached window shows; empty: none.
    std::function<std::string_view()> dialogShowingClass = [] { return std::string_view(); };
    // The application delegate's bulb mark, which the shutter pane's release
    // reads; the pane hands on its bulb hand-over's. Unset: nobody releases.
    std::function<void(bool bulb)> setBulbShoot;
    // The system alert sound; unset: the application's beep.
    std::function<void()> beep;
    // A flicker-reduction shutter step, handed to the camera's road beside
    // its writes; unset: nothing is stepped.
    std::function<void(FlickerStep)> submitFlickerStep;

private:
    void addNotifications();
    void loadCollectionView();
    // Builds the grid anew from the model.
    void reload();
    void beepOnce();
    Sources sources_;
    ShootingSettingsPaneView& view_;
    int selectedItem_ = -1;
    int selectedSection_ = 0;
    int focusItem_ = -1;
    bool isRestorePositionValueRequired_ = false;
    bool reloadCollectionView_ = true;
    panes::PaneLife life_;
};

} // namespace solvane::shootingsettings
