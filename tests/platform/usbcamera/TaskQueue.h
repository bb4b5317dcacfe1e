/*
 * Collects tasks posted through the executor and runs them one at a time inside runUntil, so the
 * callbacks reach a test on its own thread.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/usbcamera/UsbCamera.h"

// Stands in for the owner's run loop: answers are collected and run here.
class TaskQueue {
public:
    platform::usbcamera::Executor executor()
    {
        // Captures this, so the queue must outlive whatever holds the executor.
        return [this](std::function<void()> task) {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            cv_.notify_all();
        };
    }
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::unique_lock lock(mutex_);
            if (!cv_.wait_until(lock, deadline, [this] { return !tasks_.empty(); }))
                return false;
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            // Unlocked before the call because a task may post another, and the mutex is not
            // recursive.
            lock.unlock();
            task();
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
};
