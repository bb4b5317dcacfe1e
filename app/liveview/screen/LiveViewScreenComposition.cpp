/*
 * Creates the screen's nine components and returns references to eight of them. The screen owns
 * each one through its component list, so the returned references are valid only as long as the
 * screen keeps that list.
 */
#include "app/liveview/screen/LiveViewScreenComposition.h"

#include "app/liveview/controlstate/LiveViewControlState.h"
#include "app/liveview/controlstate/LiveViewImageCounter.h"
#include "app/liveview/controlstate/LiveViewIndicators.h"
#include "app/liveview/controlstate/LiveViewInfoLine.h"
#include "app/liveview/controlstate/LiveViewMovieDisplay.h"
#include "app/liveview/controlstate/LiveViewSpotWhiteBalance.h"
#include "app/liveview/focus/LiveViewFocus.h"
#include "app/liveview/overlays/LiveViewOverlays.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/toolbar/LiveViewToolbarLayout.h"

namespace solvane::liveview {

LiveViewScreenParts composeLiveViewScreen(LiveViewScreen& screen, LiveViewScreenContext& context)
{
    // One line per component: screen.add<Component>(context).
    auto& overlays = screen.add<LiveViewOverlays>(context);
    // The reference stays good while later components are added: the list holds pointers, so its
    // growth moves those and not the components.
    auto& focus = screen.add<LiveViewFocus>(context);
    auto& controlState = screen.add<LiveViewControlState>(context);
    auto& spotWhiteBalance = screen.add<LiveViewSpotWhiteBalance>(context);
    auto& indicators = screen.add<LiveViewIndicators>(context);
    auto& movieDisplay = screen.add<LiveViewMovieDisplay>(context);
    auto& imageCounter = screen.add<LiveViewImageCounter>(context);
    // No reference is kept because the returned parts do not name this one; the screen still owns
    // it.
    screen.add<LiveViewInfoLine>(context);
    auto& toolbar = screen.add<LiveViewToolbarLayout>(context);
    // Designated initializers must follow the member order of LiveViewScreenParts, which differs
    // from the order of the calls above.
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
