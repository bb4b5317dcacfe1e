#include "LiveViewScreenComposition.h"

#include "LiveViewScreen.h"
#include "focus/LiveViewFocus.h"
#include "overlays/LiveViewOverlays.h"
#include "controlstate/LiveViewControlState.h"
#include "controlstate/LiveViewIndicators.h"
#include "controlstate/LiveViewImageCounter.h"
#include "controlstate/LiveViewInfoLine.h"
#include "controlstate/LiveViewMovieDisplay.h"
#include "controlstate/LiveViewSpotWhiteBalance.h"
#include "toolbar/LiveViewToolbarLayout.h"

namespace solvane::liveview {

void composeLiveViewScreen(LiveViewScreen& screen, LiveViewScreenContext& context)
{
    // One line per component: screen.add<Component>(context).
    screen.add<LiveViewOverlays>(context);
    screen.add<LiveViewFocus>(context);
    screen.add<LiveViewControlState>(context);
    screen.add<LiveViewSpotWhiteBalance>(context);
    screen.add<LiveViewIndicators>(context);
    screen.add<LiveViewMovieDisplay>(context);
    screen.add<LiveViewImageCounter>(context);
    screen.add<LiveViewInfoLine>(context);
    screen.add<LiveViewToolbarLayout>(context);
}

} // namespace solvane::liveview
