#pragma once

#include "app/panes/shutter/ShutterPaneRules.h"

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
    // What the timer reads on every tick, and where the tick's labels go.
    class Host {
    public:
        virtual ~Host() = default;
        // The camera record, read afresh on every tick.
        virtual std::shared_ptr<DeviceDetails> recordingCamera() = 0;
        virtual PaneContext recordingContext() = 0;
        virtual void showRecordingLabels(const Labels& labels) = 0;
    };
    MovieRecordingTimer(Schedule schedule, Host& host);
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
    Host& host_;
    // The running schedule's cancel; empty while stopped.
    std::function<void()> cancel_;
    bool running_ = false;
    double seconds_ = 0;
    std::chrono::milliseconds interval_{0};
};

} // namespace solvane::panes
