#pragma once

#include "app/liveview/component/LiveViewScreenParts.h"

namespace solvane::liveview {

class LiveViewScreen;
class LiveViewScreenContext;

// Adds every component of the screen, in the order their events run, and
// names the ones the screen calls. A part left out of the list does not
// compile: LiveViewScreenParts holds references.
LiveViewScreenParts composeLiveViewScreen(LiveViewScreen& screen, LiveViewScreenContext& context);

} // namespace solvane::liveview
