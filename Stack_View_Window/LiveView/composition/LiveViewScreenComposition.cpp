/*
 * Equips the live-view screen with its overlays and then its focus component, both built on the
 * one context passed in.
 */
#include "LiveViewScreenComposition.h"

#include "LiveViewScreen.h"
#include "focus/LiveViewFocus.h"
#include "overlays/LiveViewOverlays.h"

namespace solvane::liveview {

void composeLiveViewScreen(LiveViewScreen& screen, LiveViewScreenContext& context)
{
    // One line per component: screen.add<Component>(context).
    screen.add<LiveViewOverlays>(context);
    screen.add<LiveViewFocus>(context);
}

} // namespace solvane::liveview
