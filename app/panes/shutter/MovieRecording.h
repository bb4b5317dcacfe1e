#pragma once

#include "app/panes/shutter/ShutterPaneEvents.h"

#include <atomic>
#include <memory>
#include <mutex>

// The movie button: checks the computer side on the main queue, then on a
// background queue asks the camera whether live view is in movie mode and
// starts or stops the recording.
namespace solvane::panes {

class MovieRecording {
public:
    explicit MovieRecording(PaneEventHost& host) : host_(host) { }

    // What the presses' tasks share; they may outlive the pane.
    struct Order {
        // A press's start or stop waits for that of an earlier press still
        // running, so it decides on the flag the earlier one left.
        std::mutex running;
        // A start the main thread has not yet written into the model: the next
        // run must see it, or a quick second press would start again.
        std::atomic<bool> startPending {false};
    };
    // What a recording task keeps, taken on the main queue: nothing of the
    // pane, which may end while the camera answers.
    struct Run {
        std::shared_ptr<ShootingCamera> camera;
        std::function<void(std::function<void()>)> toMain;
        std::shared_ptr<Order> order;
    };
    Run prepare() { return {host_.shootingCamera(), host_.mainHandOff(), order_}; }

    // The press (main queue): the computer side's checks, then the recording
    // task queued, a start's behind the movie folder's refreshes queued
    // before it. True when the task was queued or waits for those.
    bool press();
    // The recording task (background queue).
    void run(const Run& r);

    static constexpr std::int32_t kUsage = 11303;
    static constexpr const char* kModeHint = "Live mode is ON please switch to Movie mode.";

private:
    // The computer side's checks; false when one ended the press.
    bool computerSideReady();
    void queueRun();
    void refused(std::int32_t result);
    PaneEventHost& host_;
    std::shared_ptr<Order> order_ = std::make_shared<Order>();
};

} // namespace solvane::panes
