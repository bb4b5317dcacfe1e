#pragma once

#include "platform/PlatformExport.h"

#include <chrono>
#include <optional>

namespace platform {

// What a run loop waits with. All of a loop's sources (posts, timers,
// descriptor watches) meet in one descriptor that is readable while the loop
// has work; the backend blocks on it and the loop then dispatches.
//
// The default backend is PollBackend. The application replaces it on the main
// loop with one that runs its toolkit's event loop inside wait(), so that code
// waiting on the main run loop keeps the user interface alive.
class SLV_PLATFORM_API RunLoopBackend {
public:
    virtual ~RunLoopBackend();

    // Called on the loop's own thread only. An event the backend dispatches
    // may run the loop again, so wait() must allow being re-entered from
    // inside itself (nested), as toolkit event loops do. Must return when
    //   - `loopFd` is readable, or
    //   - `timeout` has passed (no value: no limit), or
    //   - the backend has dispatched one event of its own (return true).
    // With `allowUserInput` false, the backend must leave user input (keys,
    // pointer) queued, exactly once, for a later wait.
    // Returns true when the backend dispatched an event of its own.
    virtual bool wait(int loopFd, std::optional<std::chrono::nanoseconds> timeout, bool allowUserInput) = 0;
};

// Plain poll(2): no events of its own, so user input does not arise.
class SLV_PLATFORM_API PollBackend final : public RunLoopBackend {
public:
    bool wait(int loopFd, std::optional<std::chrono::nanoseconds> timeout, bool allowUserInput) override;
};

} // namespace platform
