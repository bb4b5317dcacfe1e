#pragma once

#include <optional>

// The members of the application delegate that shared code and the custom
// controls read and write. The shell's AppDelegate implements it and installs
// itself at start; tests install a double. Calls are made on the main thread.
class AppDelegateState {
public:
    virtual ~AppDelegateState() = default;

    // The fields of the restore record ("restore.json") that the controls use.
    enum class RestoreFlag { isFullySupportedSize, isBottomArrow, isConnectionPane, isShootingSetting };

    virtual bool isView150() const = 0;
    virtual bool modalWindowOpen() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual double titlebarHeight() const = 0;
    virtual double main_window_MAxWidth() const = 0;
    virtual double main_window_MAXHeight() const = 0;
    virtual bool shootingButtonsClicked() const = 0;
    virtual void setShootingButtonsClicked(bool value) = 0;

    // Absent while there is no restore record.
    virtual std::optional<bool> restoreFlag(RestoreFlag flag) const = 0;
    // Does nothing while there is no restore record.
    virtual void setRestoreFlag(RestoreFlag flag, bool value) = 0;

    // utilities::shootingGoing: any shooting of the connected camera runs.
    virtual bool shootingGoing() const = 0;

    // The menu's live-view item takes its check mark from whether the
    // live-view window is shown.
    virtual void setDisplayLiveViewButton() = 0;
};

// The one delegate of the process. Reading it before a delegate is installed
// is a programming error (the platform creates the delegate before any view).
AppDelegateState& appDelegate();
// Installs the delegate (nullptr removes it); the caller keeps it alive.
void setAppDelegate(AppDelegateState* delegate);
bool hasAppDelegate();

// The delegate's live-view mark, for the views that set it (the shutter pane,
// the live-view screen and window), which also run without the application:
// nothing while no delegate is installed.
void setDisplayLiveViewButton();
