#pragma once

#include "ShutterPaneRules.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The shutter pane's own count of a movie recording's elapsed time. The
// ticks come from whatever schedules them (the main run loop in the
// application, the test's hand in tests); the count is the sum of the ticks
// that fired and is never compared with a clock.
namespace solvane::panes {

class MovieRecordingTimer {
public:
    // Schedules `tick` every `interval`; the returned function cancels it.
    using Schedule = std::function<std::function<void()>(std::chrono::milliseconds interval, std::function<void()> tick)>;
    // The two labels' texts of one tick.
    struct Labels {
        std::string info;                     // after the recording icon
        std::optional<std::string> remaining; // after the slot icon; absent: label untouched
        std::string slotIcon;
    };
    // The camera record is read afresh on every tick; the tick's labels go to `show`.
    MovieRecordingTimer(Schedule schedule, std::function<std::shared_ptr<DeviceDetails>()> camera,
        std::function<PaneContext()> context, std::function<void(const Labels&)> show);
    ~MovieRecordingTimer();
    MovieRecordingTimer(const MovieRecordingTimer&) = delete;
    MovieRecordingTimer& operator=(const MovieRecordingTimer&) = delete;

    // Starts unless running; the interval is chosen once here.
    void start();
    // Cancels the timer and sets the count back to 0.
    void stop();
    void tick();

    bool running() const { return running_; }
    double seconds() const { return seconds_; }
    std::chrono::milliseconds interval() const { return interval_; }

    static Labels labelsFor(const DeviceDetails* d, const PaneContext& ctx, const std::string& elapsed);

private:
    Schedule schedule_;
    std::function<std::shared_ptr<DeviceDetails>()> camera_;
    std::function<PaneContext()> context_;
    std::function<void(const Labels&)> show_;
    std::function<void()> cancel_;
    bool running_ = false;
    double seconds_ = 0;
    std::chrono::milliseconds interval_{0};
};

} // namespace solvane::panes
