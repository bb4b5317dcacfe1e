#pragma once
// Calls that wait for the camera come from a worker, as an application makes
// them from a background queue, while this thread's run loop keeps turning as
// an application's main loop does. Include only where the run loop is linked.
#include <chrono>
#include <future>

#include "platform/runloop/RunLoop.h"

namespace sdksupport {

template <class Fn>
auto offMain(Fn fn) -> decltype(fn())
{
    auto call = std::async(std::launch::async, fn);
    while (call.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        platform::RunLoop::current().runOnce(std::chrono::milliseconds(5));
    }
    return call.get();
}

} // namespace sdksupport
