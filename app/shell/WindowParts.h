#pragma once

#include "app/controls/AppWindows.h"

#include <functional>

class QWidget;

// The delegate's small window operations: the front-screen option, the full
// screen test and the main screen's size.
namespace solvane::shell {

class SharedDelegateState;

// The main window at the pop-up-menu level while the front-screen option is
// on, else at the normal level; the menu item's check mark follows, and
// "windowLevelNotif" is posted either way.
void checkFrontScreen(controls::AppWindows& windows, const std::function<void(bool on)>& setFrontScreenMenuItemState);
bool checkiSWindowFullScreen(const QWidget& windowView);
// The main screen's size into the delegate; unchanged without a screen.
void getCurrentMacScreenWdithandHeight(SharedDelegateState& delegate);

} // namespace solvane::shell
