#pragma once

// The live-view window the size the program gives it on the desktop the
// drawn screens must fit: its own fit into what a window manager's frame
// leaves of a 1920 x 1080 screen, as when it opens.

#include "app/liveview/window/LiveViewWindowController.h"

#include "../../../platform/ui/FitCheck.h"

inline void fitAsOpened(solvane::liveview::LiveViewWindowController& window)
{
    using namespace screens;
    window.fitIntoScreen({0, 0, double(kScreenWidth - 2 * kFrameWidth), double(kScreenHeight - kFrameHeight - kFrameWidth)},
        kScreenWidth, kScreenHeight);
}
