#pragma once

#include "app/liveview/window/LiveViewShortcuts.h"

#include "platform/runloop/RunLoop.h"

class QMenu;

namespace solvane::liveview {

// The screen as its components see it: they ask for a refresh, read the
// facts the control rules take, and schedule on the screen's timers, which
// the screen cancels before its components go. Main thread only.
class LiveViewScreenBase {
public:
    // Queues one refresh of the screen on the main queue (any thread).
    virtual void updateUI() = 0;
    // The camera's and the screen's state; the manual-focus drive, a
    // question to the camera that only the focus arrows' rule asks, stays false.
    virtual LVControlFacts controlFacts() const = 0;
    // The upper bar's overflow menu.
    virtual QMenu& doubleArrowMenu() = 0;

    platform::Timer zoomNavigationTimer;
    platform::Timer movieRecordingTimer;
    platform::Timer powerZoomProgressBarTimer;

protected:
    ~LiveViewScreenBase() = default;
};

} // namespace solvane::liveview
