/*
 * Keeps a bounded list of values behind one mutex, which each operation on the list locks for its
 * own duration, so a result such as count() may be out of date once returned.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

namespace bellgate {

// Bounded first-in-first-out queue; a full queue drops its oldest element.
template <typename T>
class BGLQueue {
public:
    // A size of 0 or less becomes 1; with 0 the loop in enqueue() would pop from an empty deque.
    explicit BGLQueue(int maxSize) : maxSize_(std::max(1, maxSize)) {}

    void enqueue(std::optional<T> value)
    {
        if (!value)
            return;
        std::lock_guard lock(mutex_);
        while (int(queue_.size()) >= maxSize_)
            queue_.pop_front();
        queue_.push_back(std::move(*value));
    }
    std::optional<T> dequeue()
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty())
            return std::nullopt;
        T value = std::move(queue_.front());
        queue_.pop_front();
        return value;
    }
    // Removes the first equal element; later duplicates stay.
    void removeSame(const std::optional<T>& value)
    {
        if (!value)
            return;
        std::lock_guard lock(mutex_);
        auto it = std::find(queue_.begin(), queue_.end(), *value);
        if (it != queue_.end())
            queue_.erase(it);
    }
    void removeAll()
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }
    int count() const
    {
        std::lock_guard lock(mutex_);
        return int(queue_.size());
    }
    // A copy, so the caller can walk it without the lock.
    std::deque<T> queue() const
    {
        std::lock_guard lock(mutex_);
        return queue_;
    }
    int maxSize() const { return maxSize_; }

private:
    const int maxSize_;
    mutable std::recursive_mutex mutex_;
    std::deque<T> queue_;
};

} // namespace bellgate
