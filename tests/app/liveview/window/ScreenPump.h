#pragma once

#include "app/liveview/screen/LiveViewScreen.h"

#include "platform/runloop/RunLoop.h"

#include <chrono>
#include <functional>

// Turns the main loop until `done` or `turns` times 20 ms have passed: by
// the clock, since posts an earlier test left behind each take a turn too.
inline void pumpUntil(const std::function<bool()>& done, int turns = 40)
{
    const auto end = std::chrono::steady_clock::now() + turns * std::chrono::milliseconds(20);
    while (!done() && std::chrono::steady_clock::now() < end)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
}

// Runs the posts waiting now (a bounded number, so a repeating timer cannot
// hold it).
inline void runWaitingPosts()
{
    for (int i = 0; i < 40; ++i)
        if (platform::RunLoop::main().runOnce(std::chrono::milliseconds(0)) != platform::RunLoop::RunResult::handledSource)
            return;
}

// One refresh of the screen run, and what it left to the loop (the upper
// bar's width pass), so its controls carry the rules of the current state.
inline void refreshOnce(solvane::liveview::LiveViewScreen& screen)
{
    const int before = screen.refreshes();
    screen.updateUI();
    pumpUntil([&] { return screen.refreshes() > before; });
    runWaitingPosts();
}
