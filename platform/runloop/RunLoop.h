#pragma once

#include "platform/PlatformExport.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class RunLoopBackend;

using Task = std::function<void()>;

// Readiness of a watched file descriptor. kFdError (error or hang-up) is
// always reported, whether asked for or not.
using FdEvents = std::uint32_t;
inline constexpr FdEvents kFdReadable = 1;
inline constexpr FdEvents kFdWritable = 2;
inline constexpr FdEvents kFdError = 4;

namespace detail {
struct LoopSource;
}

// Handle of a timer or a descriptor watch on a run loop. Copies refer to the
// same source; dropping the handle does not cancel it.
//
// After cancel() returns the callback is not started again. A call already
// running on the loop's thread while another thread cancels may still finish.
class SLV_PLATFORM_API LoopSourceHandle {
public:
    LoopSourceHandle() = default;
    void cancel();
    // True until cancelled, a one-shot timer has fired, or the loop's thread ended.
    bool isActive() const;
    // A descriptor watch now waits for `events` instead; false for a timer or
    // a watch no longer active.
    bool setEvents(FdEvents events);

private:
    friend class RunLoop;
    explicit LoopSourceHandle(std::shared_ptr<detail::LoopSource> source);
    std::shared_ptr<detail::LoopSource> source_;
};

using Timer = LoopSourceHandle;
using FdWatch = LoopSourceHandle;

// One run loop per thread; the main thread's is the main run loop. Posts,
// timers and watches may be added from any thread; the loop runs them on its
// own thread while that thread runs it (run() or runOnce()). Posts run in the
// order they were made (first in, first out). Callbacks run with no lock held
// and may add or cancel sources, post, or run the loop again (nested); a
// timer or watch is not re-entered while its callback runs.
//
// When the thread ends, its loop drops what is pending; later posts fail.
//
// A toolkit that runs an event loop of its own on the thread (the application
// itself, a modal dialog) keeps the run loop serviced by watching readyFd()
// and calling runOnce(0) whenever it is readable.
//
// Cancel a descriptor watch before closing the descriptor.
class SLV_PLATFORM_API RunLoop : public std::enable_shared_from_this<RunLoop> {
public:
    enum class RunResult {
        handledSource, // one post, timer, descriptor callback or backend event ran
        timedOut,
        stopped,       // run() only: stop() was called
        wrongThread,   // called from a thread that does not own this loop
    };

    // Only the loop itself makes loops; see current() and main().
    class Key {
        friend class RunLoop;
        Key() = default;
    };
    RunLoop(Key, int ownerTid);

    static RunLoop& current();
    static RunLoop& main();
    static bool isMainThread();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    ~RunLoop();

    // Keeps the loop object alive beyond its thread (posts then fail cleanly).
    std::shared_ptr<RunLoop> shared() { return shared_from_this(); }
    bool isCurrent() const;
    // Readable while the loop has work: a post waits, a timer is due or a
    // watched descriptor is ready; also once at the time a cancelled timer
    // would have fired, until the next runOnce().
    int readyFd() const;

    // False when the loop's thread has ended; the task is then dropped.
    bool post(Task task);
    Timer postAfter(std::chrono::nanoseconds delay, Task task);
    Timer addTimer(std::chrono::nanoseconds delay, Task callback);
    // Fires every `interval` (at least 0.1 ms); missed fires are skipped, not queued.
    Timer addRepeatingTimer(std::chrono::nanoseconds interval, Task callback);
    // Level-triggered: the callback runs each pass while the descriptor is ready.
    FdWatch watchFd(int fd, FdEvents events, std::function<void(FdEvents ready)> callback);

    // Runs until one source has been handled or `timeout` has passed.
    // With `allowUserInput` false a backend leaves user input queued.
    RunResult runOnce(std::chrono::nanoseconds timeout, bool allowUserInput = true);
    // Runs until stop(). A stop() made while the loop is not running makes the
    // next run() return at once.
    RunResult run();
    void stop();

    // Owner thread only, and not from inside the backend's own wait.
    // nullptr restores the poll backend. Returns false when refused.
    bool setBackend(std::unique_ptr<RunLoopBackend> backend);

    struct Impl;

private:
    friend struct ThreadLoopHolder;
    static std::shared_ptr<RunLoop> create(int ownerTid);
    RunResult runUntil(std::chrono::steady_clock::time_point deadline, bool allowUserInput,
                       bool stopAware);
    void finish();

    std::shared_ptr<Impl> impl_;
};

} // namespace platform
