#pragma once
// Counts that several threads take from and that never go below 0.
#include <atomic>

// Takes one from `count` unless it is 0; answers the value it had, so a
// caller that sees 0 knows nothing was taken.
template <class T>
T takeOneAboveZero(std::atomic<T>& count)
{
    T before = count.load();
    while (before > 0 && !count.compare_exchange_weak(before, before - 1)) {
    }
    return before;
}
