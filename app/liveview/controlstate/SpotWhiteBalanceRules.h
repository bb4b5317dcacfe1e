#pragma once

#include <cstdint>

// The spot white-balance switch of the live-view screen, without Qt: what a
// press writes to the camera and which state follows the camera's answer.
namespace solvane::liveview::controlstate {

// The camera's spot white-balance mode to write for a press from the state `on`.
inline std::uint32_t spotWBModeToWrite(bool on) { return on ? 0 : 1; }

// The screen's state after the write: it changes only when the camera took
// the mode. Nothing to keep in step (no camera or no facade) lets a switch-off
// go through, so the screen never stays in a mode the camera cannot leave.
bool spotWBStateAfterWrite(bool wasOn, bool written, bool cameraPresent);

// The measurement's outcome from a frame's spot white-balance state: failed
// (4) and measured (3) decide it, every other state leaves it.
bool spotWBResultAfterFrame(bool previous, long long measureState);

} // namespace solvane::liveview::controlstate
