#pragma once

#include "app/panes/shootingsettings/GridContext.h"

// Whether a cell's button may be used now. One rule per cell, from the table
// GridCells.def; the menu shortcuts ask the same rules.
namespace solvane::shootingsettings {

bool cellEnabled(CellId cell, const GridContext& ctx);

// The camera questions the special rules ask; each gives its "off" answer
// without a camera.
bool exposureModeIsPSAM(const bridge::DeviceDetails* d);
bool pixelShiftOn(const bridge::DeviceDetails* d);
bool selfTimerOn(const bridge::DeviceDetails* d);
bool bulbOrTime(const bridge::DeviceDetails* d);

// The pane's predicates no rule asks. checkisCameraLocked: the camera is
// free, not in the PC-mode lock (true without a camera);
// checkisSpecicalShootingMode: the special-shooting mode's index (0 without one).
bool checkisCameraLocked(const bridge::DeviceDetails* d);
std::int64_t checkisSpecicalShootingMode(const bridge::DeviceDetails* d);

} // namespace solvane::shootingsettings
