#pragma once

#include <cstdint>

namespace solvane::liveview {

namespace controlstate {
struct CaptureCounters;
}

// What the live-view screen needs of the application around it: the main
// window's session gives it (or a test's stand-in). Every call is required,
// so a host that leaves one out does not compile. Main thread only.
class LiveViewScreenHost {
public:
    virtual ~LiveViewScreenHost() = default;
    // The screen asks to close; the host closes it later, never under this call.
    virtual void closeLiveView() = 0;
    // The shutter pane's release road and movie button.
    virtual void releaseFromLiveView() = 0;
    virtual void movieFromLiveView() = 0;
    // The shooting session's counters for the shot counter, and its new expected count.
    virtual controlstate::CaptureCounters captureCounters() const = 0;
    virtual void setExpectedImages(std::int64_t count) = 0;
    // Counts a usage number in the usage log, when there is one.
    virtual void glogCountUp(int number) = 0;
    // Live view is displayed or not (the menu's live-view item follows).
    virtual void setLiveViewDisplayed(bool displayed) = 0;
    // Writes the restore record to "restore.json".
    virtual void saveRestoreSetting() = 0;
    // A modal window of the application is open.
    virtual bool modalWindowOpen() const = 0;
    // The alert sound of a refused shortcut.
    virtual void beep() = 0;
};

} // namespace solvane::liveview
