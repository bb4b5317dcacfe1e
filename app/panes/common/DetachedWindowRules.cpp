/*
 * Decides, without touching a window, whether a notification closes a detached dialog and which
 * frame the dialog's window gets. The two functions share no state: one weighs the camera's
 * interval and focus-shift values against the rule, the other computes a position from the frames
 * in its argument alone.
 */
#include "app/panes/common/DetachedWindowRules.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

namespace solvane::panes {

bool detachedWindowCloses(CloseRule rule, DialogKind dialog, const bridge::DeviceDetails* d,
    bool focusShiftPopUpShowing, std::ostream* console)
{
    // This check has to stay ahead of the lines below, which dereference the camera.
    if (!d)
        return true;
    const bool intervalOn = dialog == DialogKind::IntervalTimer && d->interval().intervalShootOnOffValue == 1;
    const bool focusShiftOn = (dialog == DialogKind::FocusShift || focusShiftPopUpShowing)
        && (d->specialShooting().isFocusShiftShootingON_OFFValue == 1
            || d->specialShooting().isFocusShiftShootingStart == 1);
    const bool connection = dialog == DialogKind::Connection;
    const auto note = [&] {
        if (console)
            *console << (focusShiftOn ? "popUpAction  Inside ---------> " : "popUpAction else ---------> ")
                     << d->specialShooting().isFocusShiftShootingON_OFFValue << '\n';
    };
    switch (rule) {
    case CloseRule::PopUp:
    case CloseRule::Shooting:
        if (intervalOn)
            return false;
        note();
        return !focusShiftOn && (rule == CloseRule::PopUp || !connection);
    case CloseRule::Top:
        return connection;
    // Cancel weighs the on/off value alone: a focus-shift dialog with just the start value at 1
    // closes here, while the pop-up rule keeps it open.
    case CloseRule::Cancel:
        return !intervalOn
            && !(dialog == DialogKind::FocusShift && d->specialShooting().isFocusShiftShootingON_OFFValue == 1);
    }
    return true;
}

platform::ui::Rect placeDetachedWindow(const DetachedPlacement& in)
{
    using platform::ui::Rect;
    const double oldY = in.previousFrame ? in.previousFrame->minY() : 200;
    const double oldHeight = in.previousFrame ? in.previousFrame->height() : 200;
    const Rect f = in.frame;
    const double newHeight = f.height();
    const bool whiteBalance = in.dialog == DialogKind::WhiteBalance;

    // The screen: the main one, or the second when the main window stands beyond the first.
    const ScreenFrames* screen = nullptr;
    if (in.mainScreen && *in.mainScreen < in.screens.size())
        screen = &in.screens[*in.mainScreen];
    const ScreenFrames* first = in.screens.empty() ? nullptr : &in.screens.front();
    const double mainX = in.mainWindow ? in.mainWindow->minX() : 0;
    if (first && mainX > first->visibleFrame.width() && in.screens.size() > 1)
        screen = &in.screens[1];
    double rightLimit = screen ? screen->visibleFrame.width() : 0;
    if (screen && first && static_cast<long long>(screen->frame.minX()) > 0)
        rightLimit += first->visibleFrame.width();

    // Holds the top edge still while the height changes: without a previous frame, a new height of
    // 150 gives 200 + 200 - 150 = 250.
    const double keptTopY = oldY + oldHeight - newHeight;
    if (in.keepsItsPlace()) {
        if (!whiteBalance)
            return f;
        const double quarter = screen ? screen->frame.height() / 4 : 300;
        const double y = quarter > keptTopY ? oldY + (in.dialogViewHeight - newHeight) + 20 : keptTopY;
        return {f.minX(), y, f.width(), f.height()};
    }
    const Rect main = in.mainWindow.value_or(Rect {});
    double x = main.minX() - f.width();
    // The sender's y counts up from the main window's bottom, so this puts the new window's top
    // level with the pane's top.
    double y = in.sender.y + main.minY() - f.height();
    // No room on the left, so the right side is tried. With the main window at 100, 800 wide, and
    // a 300 wide dialog, x goes from -200 to 900; a right limit of 1100 would be overrun, so x
    // becomes 550.
    if ((screen ? screen->frame.minX() : 0) > x) {
        x = main.width() + main.minX();
        if (x + f.width() > rightLimit)
            x = rightLimit / 2;
    }
    if (y < 72)
        y = main.minY();
    if (whiteBalance)
        y = main.minY() + (in.dialogViewHeight - newHeight) + 20;
    return {x, y, f.width(), f.height()};
}

} // namespace solvane::panes
