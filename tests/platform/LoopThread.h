#pragma once

// A thread that runs its own run loop until the fixture ends.
#include "platform/runloop/RunLoop.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace platform::test {

// How long a test waits for something that should happen soon: generous,
// since the CI machine is shared and loaded.
inline constexpr std::chrono::seconds kPatience {10};

class LoopThread {
public:
    LoopThread()
    {
        std::promise<std::shared_ptr<RunLoop>> started;
        auto future = started.get_future();
        thread_ = std::thread([&started] {
            RunLoop& loop = RunLoop::current();
            started.set_value(loop.shared());
            loop.run();
        });
        loop_ = future.get();
    }
    ~LoopThread()
    {
        loop_->stop();
        thread_.join();
    }
    RunLoop& loop() { return *loop_; }

private:
    std::shared_ptr<RunLoop> loop_;
    std::thread thread_;
};

} // namespace platform::test
