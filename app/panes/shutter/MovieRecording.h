#pragma once

#include "ShutterPaneEvents.h"

#include <atomic>
#include <mutex>

// The movie button: checks the computer side on the main queue, then on a
// background queue asks the camera whether live view is in movie mode and
// starts or stops the recording.
namespace solvane::panes {

class MovieRecording {
public:
    explicit MovieRecording(PaneEventHost& host) : host_(host) { }

    // The press (main queue). True when the recording task was queued.
    bool press();
    // The recording task (background queue).
    void run();

    static constexpr std::int32_t kUsage = 11303;
    static constexpr const char* kModeHint = "Live mode is ON please switch to Movie mode.";

private:
    void refused(std::int32_t result);
    PaneEventHost& host_;
    // A press's start or stop waits for that of an earlier press still
    // running, so it decides on the flag the earlier one left.
    std::mutex order_;
    // A start the main thread has not yet written into the model: the next
    // run must see it, or a quick second press would start again.
    std::atomic<bool> startPending_ {false};
};

} // namespace solvane::panes
