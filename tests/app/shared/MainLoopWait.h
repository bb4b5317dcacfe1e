#pragma once

#include "platform/runloop/RunLoop.h"

#include <chrono>
#include <functional>
#include <memory>

// Starts asynchronous work with a `done` of its own and turns the main run
// loop until that is called, at most `limit`; true when it was. A `done`
// called after the limit reaches nothing of the caller.
inline bool mainLoopUntilDone(const std::function<void(std::function<void()> done)>& start,
    std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    auto ended = std::make_shared<bool>(false);
    start([ended] { *ended = true; });
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!*ended && std::chrono::steady_clock::now() < deadline)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
    return *ended;
}
