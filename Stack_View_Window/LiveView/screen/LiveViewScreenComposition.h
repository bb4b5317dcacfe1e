#pragma once

namespace solvane::liveview {

class LiveViewScreen;
class LiveViewScreenContext;

// Adds every component of the screen, in the order their events run.
void composeLiveViewScreen(LiveViewScreen& screen, LiveViewScreenContext& context);

} // namespace solvane::liveview
