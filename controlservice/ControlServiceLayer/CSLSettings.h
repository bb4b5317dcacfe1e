#pragma once
// Waits and scheduling of the layer's threads. The defaults are the product's;
// tests shorten the waits and may switch real-time scheduling off, either in
// code or through the environment:
//   SOLVANE_CSL_REALTIME=0              no real-time policy for the threads
//   SOLVANE_CSL_THREAD_STOP_MS=<ms>     bound of a thread stop (default 10000)
//   SOLVANE_CSL_IDLE_MS=<ms>            command thread's sleep when idle (50)
//   SOLVANE_CSL_LIVEVIEW_PASS_MS=<ms>   prefetch thread's sleep per pass (30)
//   SOLVANE_CSL_SOURCE_FREE_WAIT_MS=<ms> one of ten waits for the source's users (200)
//   SOLVANE_CSL_BULB_SECOND_MS=<ms>     one second of a bulb's length on its timer (1000)
#include <cstdint>

namespace csl {

struct Settings {
    bool realtime = true;
    uint32_t threadStopMs = 10000;
    uint32_t prefetchStopMs = 30000;
    uint32_t idleMs = 50;
    uint32_t liveViewPassMs = 30;
    uint32_t sourceFreeWaitMs = 200;
    uint32_t bulbSecondMs = 1000;
};

// Read once from the environment; tests may change the returned values
// before InitializeSDK starts the threads.
Settings& settings();
// Reads the environment again (tests that set variables).
void reloadSettings();

} // namespace csl
