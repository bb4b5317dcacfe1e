#pragma once

#include "app/liveview/screen/LiveViewScreen.h"

#include "platform/runloop/RunLoop.h"

#include <chrono>
#include <functional>

// Turns the main loop until `done` or `turns` turns of 20 ms have passed.
inline void pumpUntil(const std::function<bool()>& done, int turns = 40)
{
    for (int i = 0; i < turns && !done(); ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
}

// One refresh of the screen run, so its controls carry the rules of the
// current state.
inline void refreshOnce(solvane::liveview::LiveViewScreen& screen)
{
    const int before = screen.refreshes();
    screen.updateUI();
    pumpUntil([&] { return screen.refreshes() > before; });
}
