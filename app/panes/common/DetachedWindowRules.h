#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include "platform/uitypes/Geometry.h"

#include <optional>
#include <ostream>
#include <vector>

// The decisions of the panes' detached setting windows: which notification
// closes which dialog, and where a dialog's window goes beside the main window.
namespace solvane::panes {

// The dialogs the detached window tells apart; all others are alike.
enum class DialogKind {
    Other,
    IntervalTimer,
    FocusShift,
    Connection, // the camera chooser, save destination, image quality and movie settings
    WhiteBalance,
};

enum class CloseRule {
    PopUp,    // "ShootingPopUp"
    Top,      // "closeTopPopUpNotify"
    Shooting, // "closeShootingButtonPopUpNotify"
    Cancel,   // the window's own cancel
};

// True when the rule closes a window showing `dialog`. A dialog that controls
// a running interval or focus-shift shooting stays; without a camera every
// rule closes. The pop-up and shooting rules leave a line on `console`.
bool detachedWindowCloses(CloseRule rule, DialogKind dialog, const bridge::DeviceDetails* camera,
    bool focusShiftPopUpShowing, std::ostream* console = nullptr);

struct ScreenFrames {
    platform::ui::Rect frame;
    platform::ui::Rect visibleFrame;
};

// What the placement of a detached window reads (bottom-left frames).
struct DetachedPlacement {
    std::optional<platform::ui::Rect> previousFrame; // absent before the pane's first dialog
    platform::ui::Rect frame;                        // the window's frame, sized for the new dialog
    double dialogViewHeight = 0;
    DialogKind dialog = DialogKind::Other;
    bool showRestorePosition = false;
    bool moved = false; // a window was moved since the panes reset the mark
    platform::ui::Point sender; // the pane's top-left corner in the main window
    std::optional<platform::ui::Rect> mainWindow;
    std::vector<ScreenFrames> screens; // first entry first
    std::optional<std::size_t> mainScreen;

    // The window stays where the user moved it.
    bool keepsItsPlace() const { return showRestorePosition && moved; }
};

// The window's new frame: beside the main window, or where it stands.
platform::ui::Rect placeDetachedWindow(const DetachedPlacement& in);

} // namespace solvane::panes
