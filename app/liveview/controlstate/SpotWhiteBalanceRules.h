#pragma once

#include <cstdint>

// The spot white-balance switch of the live-view screen, without Qt: what a
// press writes to the camera and which state follows the camera's answer.
namespace solvane::liveview::controlstate {

// The camera's spot white-balance mode to write for a press from the state `on`.
inline std::uint32_t spotWBModeToWrite(bool on) { return on ? 0 : 1; }

// The screen's state after the write. A switch-off ends the mode on the
// screen whatever the camera answered: kept on, every frame with the button
// disabled would ask again. A switch-on counts only when the camera took it,
// so no overlay measures in a mode the camera is not in.
bool spotWBStateAfterWrite(bool wasOn, bool written);

// The measurement's outcome from a frame's spot white-balance state: failed
// (4) and measured (3) decide it, every other state leaves it.
bool spotWBResultAfterFrame(bool previous, long long measureState);

} // namespace solvane::liveview::controlstate
