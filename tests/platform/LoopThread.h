#pragma once

// A thread that runs its own run loop until the fixture ends.
#include "platform/runloop/RunLoop.h"

#include <future>
#include <memory>
#include <thread>

namespace platform::test {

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
