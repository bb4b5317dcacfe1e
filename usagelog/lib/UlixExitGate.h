#pragma once

// Library calls that other threads may still be making when the process
// exits (a background wait for a lock held elsewhere). The objects they use
// close the gate as they go at exit: calls in flight end first (waits in
// them end at once), and later calls are refused without touching anything.
// The gate's own state is never destroyed, so it may be asked at any time.
#include <chrono>

class UlixExitGate {
public:
    // One admitted call, counted until it ends; refused once the gate closed.
    class Pass {
    public:
        Pass();
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        explicit operator bool() const { return admitted_; }

    private:
        bool admitted_ = false;
    };

    static bool closed();
    // Closes the gate and waits, at most `bound`, for the calls in flight.
    static void close(std::chrono::milliseconds bound);
    // Sleeps `milliseconds`; returns early when the gate closes.
    static void sleepFor(int milliseconds);
};
