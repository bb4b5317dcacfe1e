#pragma once

#include "ShutterPaneEvents.h"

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
};

} // namespace solvane::panes
