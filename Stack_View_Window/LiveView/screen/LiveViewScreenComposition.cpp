/*
 * Builds the live-view screen by adding its nine components one after another, and returns
 * references to eight of them. The screen owns each component through a unique pointer, so the
 * references stay good as long as the screen keeps its components.
 */
#include "LiveViewScreenComposition.h"

#include "LiveViewScreen.h"
#include "controlstate/LiveViewControlState.h"
#include "controlstate/LiveViewImageCounter.h"
#include "controlstate/LiveViewIndicators.h"
#include "controlstate/LiveViewInfoLine.h"
#include "controlstate/LiveViewMovieDisplay.h"
#include "controlstate/LiveViewSpotWhiteBalance.h"
#include "focus/LiveViewFocus.h"
#include "overlays/LiveViewOverlays.h"
#include "toolbar/LiveViewToolbarLayout.h"

namespace solvane::liveview {

// The components are stored in the order of these calls, so the place of a new line decides its
// turn.
LiveViewScreenParts composeLiveViewScreen(LiveViewScreen& screen, LiveViewScreenContext& context)
{
    // One line per component: screen.add<Component>(context).
    auto& overlays = screen.add<LiveViewOverlays>(context);
    auto& focus = screen.add<LiveViewFocus>(context);
    auto& controlState = screen.add<LiveViewControlState>(context);
    auto& spotWhiteBalance = screen.add<LiveViewSpotWhiteBalance>(context);
    auto& indicators = screen.add<LiveViewIndicators>(context);
    auto& movieDisplay = screen.add<LiveViewMovieDisplay>(context);
    auto& imageCounter = screen.add<LiveViewImageCounter>(context);
    // The information line is kept by the screen like the others but is not among the returned
    // parts.
    screen.add<LiveViewInfoLine>(context);
    auto& toolbar = screen.add<LiveViewToolbarLayout>(context);
    return LiveViewScreenParts {
        .focus = focus,
        .overlays = overlays,
        .spotWhiteBalance = spotWhiteBalance,
        .indicators = indicators,
        .movieDisplay = movieDisplay,
        .controlState = controlState,
        .imageCounter = imageCounter,
        .toolbar = toolbar,
    };
}

} // namespace solvane::liveview
