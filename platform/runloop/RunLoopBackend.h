#pragma once

#include "platform/PlatformExport.h"

#include <poll.h>

#include <chrono>
#include <optional>
#include <span>

namespace platform {

// What a run loop waits on. The loop hands its backend the descriptors it
// watches (its own wake descriptor first) and how long it may block; the
// backend blocks, fills in `revents` and returns. The loop itself dispatches
// its posts, timers and descriptor callbacks after wait() returns.
//
// The default backend is PollBackend. The application replaces it on the main
// loop with one that runs its toolkit's event loop inside wait(), so that code
// waiting on the main run loop keeps the user interface alive.
class SLV_PLATFORM_API RunLoopBackend {
public:
    virtual ~RunLoopBackend();

    // Called on the loop's own thread only, never re-entered for one loop
    // while it runs. Must return when
    //   - one of `fds` is ready (its `revents` set, others 0), or
    //   - `timeout` has passed (no value: no limit), or
    //   - the backend has dispatched one event of its own (return true).
    // With `allowUserInput` false, the backend must leave user input (keys,
    // pointer) queued, exactly once, for a later wait.
    // Returns true when the backend dispatched an event of its own.
    virtual bool wait(std::span<pollfd> fds, std::optional<std::chrono::nanoseconds> timeout,
                      bool allowUserInput) = 0;
};

// Plain ppoll(2): no events of its own, so user input does not arise.
class SLV_PLATFORM_API PollBackend final : public RunLoopBackend {
public:
    bool wait(std::span<pollfd> fds, std::optional<std::chrono::nanoseconds> timeout,
              bool allowUserInput) override;
};

} // namespace platform
