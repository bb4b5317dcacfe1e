#pragma once

#include "LiveViewWindowController.h"

#include "AppController.h"
#include "PaneLife.h"

#include "platform/notify/NotificationCenter.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The live-view screen over the camera bridge: starts and stops the
// camera's live view off the main thread, shows each frame the bridge
// announces, and closes on disconnection or when asked to.
namespace solvane::liveview {

class LiveViewScreen {
public:
    LiveViewScreen(LiveViewWindowController& window, std::function<bridge::AppController*()> controller,
        std::function<std::shared_ptr<bridge::DeviceDetails>()> camera);
    LiveViewScreen(const LiveViewScreen&) = delete;
    LiveViewScreen& operator=(const LiveViewScreen&) = delete;

    // Stops whatever runs, then starts the camera's live view.
    void startLV(bool lvButtonStatus);
    void stopLV();
    // The screen's live-view switch: off only stops showing frames.
    void liveON_OFF();
    // Shows the bridge's newest frame (main thread).
    bool updateLV();
    // Asked to close (the window closes; the owner stops live view then).
    std::function<void()> close = [] { };

    int framesShown() const { return shown_; }

private:

    LiveViewWindowController& window_;
    std::function<bridge::AppController*()> controller_;
    std::function<std::shared_ptr<bridge::DeviceDetails>()> camera_;
    int shown_ = 0;
    std::shared_ptr<const bridge::LiveViewFrame> lastFrame_;
    panes::PaneLife life_; // last: its end stops the work queued for this screen first
};

} // namespace solvane::liveview
