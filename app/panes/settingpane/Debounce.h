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
    // A wait still running when the control goes runs out as it would have
    // and its task runs then: the change is on the screen already, and the
    // camera gets it at the end of its pause, not earlier. So a task never
    // holds the control, only what outlives it.
    ~Debounce() = default;
    Debounce(const Debounce&) = delete;
    Debounce& operator=(const Debounce&) = delete;

    // Replaces the pending task and starts the wait again.
    void changed(std::function<void()> commit);
    void cancel();
    bool pending() const { return wait_ && wait_->handle; }

private:
    struct Wait {
        std::unique_ptr<TimerSource::Handle> handle;
        std::function<void()> task;
    };
    TimerSource& timers_;
    std::chrono::milliseconds delay_;
    // Shared with the running timer, which keeps it past the control.
    std::shared_ptr<Wait> wait_;
};

} // namespace solvane::settingpane
