#include "LiveViewScreenComposition.h"

#include "LiveViewScreen.h"

namespace solvane::liveview {

void composeLiveViewScreen(LiveViewScreen& screen, LiveViewScreenContext& context)
{
    // One line per component: screen.add<Component>(context).
    (void)screen;
    (void)context;
}

} // namespace solvane::liveview
