#pragma once

#include "app/controls/AppWindows.h"

#include <functional>
#include <string>

class QObject;
class QWidget;

// The delegate's small window operations: the front-screen option, the full
// screen test, the main screen's size and the question before a file is replaced.
namespace solvane::shell {

class SharedDelegateState;

// The main window at the pop-up-menu level while the front-screen option is
// on, else at the normal level; the menu item's check mark follows, and
// "windowLevelNotif" is posted either way.
void checkFrontScreen(controls::AppWindows& windows, const std::function<void(bool on)>& setFrontScreenMenuItemState);
bool checkiSWindowFullScreen(const QWidget& windowView);
// The main screen's size into the delegate; unchanged without a screen.
void getCurrentMacScreenWdithandHeight(SharedDelegateState& delegate);
// The size read again on every change of the screens (a screen's frame, a
// screen added or removed, another main screen) while `context` lives.
void followScreenParameters(SharedDelegateState& delegate, QObject& context);
// The main window entering (true) or leaving full screen: the application's
// mark, the front-screen item (disabled in full screen), then the size read again.
void fullScreenChanged(
    SharedDelegateState& delegate, bool fullScreen, const std::function<void(bool enabled)>& setFrontScreenMenuItemEnabled);

// Asked before a save replaces `path`, which the save panel did not confirm:
// the program's alert as a sheet on `window` (application-modal without
// one), "OK" to replace and "Cancel" (also Escape) to keep the old file.
// Returns once answered; true to replace.
bool askToReplaceFile(QWidget* window, const std::string& path);

} // namespace solvane::shell
