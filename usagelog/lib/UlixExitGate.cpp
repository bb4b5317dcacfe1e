#include "UlixExitGate.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Trivially destructible: valid during and after the exit handlers.
constinit std::atomic<bool> g_closed{false};
constinit std::atomic<int> g_inFlight{0};

// Waits sleep in slices this long, so a closing gate ends them soon.
constexpr std::chrono::milliseconds kSlice{10};

} // namespace

UlixExitGate::Pass::Pass()
{
    // Counted before the check: a close either sees this call or refuses it.
    g_inFlight.fetch_add(1);
    admitted_ = !g_closed.load();
    if (!admitted_)
        g_inFlight.fetch_sub(1);
}

UlixExitGate::Pass::~Pass()
{
    if (admitted_)
        g_inFlight.fetch_sub(1);
}

bool UlixExitGate::closed()
{
    return g_closed.load();
}

void UlixExitGate::close(std::chrono::milliseconds bound)
{
    g_closed.store(true);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (g_inFlight.load() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void UlixExitGate::sleepFor(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = std::chrono::steady_clock::now(); now < until && !g_closed.load();
         now = std::chrono::steady_clock::now())
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(until - now, kSlice));
}
