#pragma once

#include "app/utilities/AppServices.h"

#include <optional>

namespace platform::ui {
class Alert;
}

// What the application's delegate asks of the program around it: the
// interface's texts, sounds and warnings, modal alerts, the menu bar, the
// windows' state and the way out. The program implements every call and a
// test a double, so a call the program forgets does not compile. Main thread.
namespace solvane::shell {

class DelegateHost : public utilities::UserNotices {
public:
    // Runs an alert modally and returns the button that answered it: the
    // refused start and the driver's failure alert.
    virtual int runModalAlert(platform::ui::Alert& alert) = 0;
    // Ends the process at once: the camera may be in no state to answer
    // anything on the way out.
    virtual void exitProcess(int status) = 0;
    // Whether a modal window (the About panel, a file panel) runs.
    virtual bool modalWindowOpen() = 0;
    // Whether the live-view screen is shown.
    virtual bool liveViewDisplayed() = 0;
    // Closes the live-view window.
    virtual void closeLiveViewWindow() = 0;
    // The height of the main screen's visible frame; none without a screen.
    virtual std::optional<double> mainScreenVisibleHeight() = 0;
    // The delegate's main-menu state changed: the menu bar shows it.
    virtual void mainMenuChanged() = 0;
    // The About panel shown as the start-up splash, 150 % when `view150`;
    // it shows while the launch prepares the folder and loads the module.
    virtual void showSplash(bool view150) = 0;
    // The status item, made as the launch's first half ends.
    virtual void setUpStatusBar() = 0;
    // The main window made and shown, first of the launch's completion; its
    // loading closes the splash.
    virtual void showMainWindow() = 0;

protected:
    ~DelegateHost() = default;
};

} // namespace solvane::shell
