#pragma once

#include <chrono>
#include <functional>
#include <memory>

// A one-shot wait per control: each change restarts it, and only the last
// change's task runs once the control has been still for the delay. Every
// control owns its own, so a move of one slider never drops the pending
// write of another.
namespace solvane::settingpane {

// Starts one-shot timers; the main run loop's in the application, a test
// clock in tests. A started timer runs its task on the main thread.
class TimerSource {
public:
    class Handle {
    public:
        virtual ~Handle() = default;
        virtual void cancel() = 0;
    };
    virtual ~TimerSource() = default;
    virtual std::unique_ptr<Handle> start(std::chrono::milliseconds delay, std::function<void()> task) = 0;

    // The main run loop's timers.
    static TimerSource& mainLoop();
};

inline constexpr std::chrono::milliseconds kSliderDebounce {800};

class Debounce {
public:
    explicit Debounce(TimerSource& timers, std::chrono::milliseconds delay = kSliderDebounce)
        : timers_(timers)
        , delay_(delay)
    {
    }
    // The timer cannot outlive the control: whoever takes the control away
    // sends its pending task first (flush), since a task that ends here is
    // a change the camera never gets.
    ~Debounce() { cancel(); }
    Debounce(const Debounce&) = delete;
    Debounce& operator=(const Debounce&) = delete;

    // Replaces the pending task and starts the wait again.
    void changed(std::function<void()> commit);
    void cancel();
    // Runs the pending task now instead of after the wait; nothing pending: nothing.
    void flush();
    bool pending() const { return pending_ != nullptr; }

private:
    TimerSource& timers_;
    std::chrono::milliseconds delay_;
    std::unique_ptr<TimerSource::Handle> pending_;
    std::function<void()> task_;
};

} // namespace solvane::settingpane
