/*
 * Keeps the live-view screen's wiring in tables and decides when its zoom and focus buttons may
 * act. A notification name leads to a handler; for nine of the shortcut handlers a second table
 * names the button, whose rule buttonEnabled then picks. A focus arrow also has a drive step,
 * found from its place in the enum. The rules read only the facts passed in and keep no state of
 * their own.
 */
#include "app/liveview/window/LiveViewShortcuts.h"

#include "app/model/areas/LiveViewDetails.h"
#include "app/shared/Constants.h"

namespace solvane::liveview {

using H = ScreenHandler;

const std::array<Wire, kLifetimeWireCount>& lifetimeWires()
{
    // Two names lead to updateUI, so a handler does not identify one wire. The row count must
    // match kLifetimeWireCount: with fewer rows the array would be filled up with empty names
    // bound to the first handler, and with more it would not compile.
    static const std::array<Wire, kLifetimeWireCount> wires {{
        {Constants::liveViewNotif, H::updateLiveViewData},
        {Constants::liveViewStopNotif, H::stopLiveViewData},
        {Constants::liveViewCloseNotify, H::closeLiveView},
        {Constants::liveViewWindowCloseNotify, H::windowClose},
        {Constants::windowWillEnterFullScreenNotif, H::windowWillEnterFullScreen},
        {Constants::windowWillExitFullScreenNotif, H::windowWillExitFullScreen},
        {Constants::movieRecordCompleteEvent, H::updateVideoUI},
        {Constants::disConnectDeviceNotif, H::deviceDisconnected},
        {Constants::batteryStatusNotif, H::batteryUI},
        {Constants::updateUINotif, H::updateUI},
        {Constants::zoomNavigatorMouseDragingNotif, H::zoomNavigatorMouseDragingAction},
        {Constants::spotWBPointNotif, H::spotWBPointAction},
        {Constants::afPointNotif, H::afPointAction},
        {Constants::liveViewRecInfoUINotif, H::updateVideoRecInfoUI},
        {Constants::about_option_DisplayNotif, H::updateUIforAboutOption},
        {Constants::DragLiveView, H::dragLiveView},
        {Constants::timerShootingNotif, H::updateUI},
    }};
    return wires;
}

const std::array<Wire, kShortcutWireCount>& shortcutWires()
{
    // Five of these handlers have no row in directActions: the four focus-point moves and the
    // full-screen action.
    static const std::array<Wire, kShortcutWireCount> wires {{
        {Constants::lVFoucsPointUpButtonAction_MenuShrotcutNotif, H::focusPointUpAction},
        {Constants::lVFoucsPointDownButtonAction_MenuShrotcutNotif, H::focusPointDownAction},
        {Constants::lVFoucsPointRightButtonAction_MenuShrotcutNotif, H::focusPointRightAction},
        {Constants::lVFoucsPointLeftButtonAction_MenuShrotcutNotif, H::focusPointLeftAction},
        {Constants::lVZoomOutButtonAction_MenuShrotcutNotif, H::directZoomOutAction},
        {Constants::lVZoomINButtonAction_MenuShrotcutNotif, H::directZoomINAction},
        {Constants::lVZoomToNormalButtonAction_MenuShrotcutNotif, H::directZoomToNormalAction},
        {Constants::lVZFullScreenButtonAction_MenuShrotcutNotif, H::directFullScreenAction},
        {Constants::lVfocusLeftArrow1ButtonAction_MenuShrotcutNotif, H::directfocusLeftArrow1ButtonAction},
        {Constants::lVZfocusLeftArrow2ButtonAction_MenuShrotcutNotif, H::directfocusLeftArrow2ButtonAction},
        {Constants::lVfocusLeftArrow3ButtonAction_MenuShrotcutNotif, H::directfocusLeftArrow3ButtonAction},
        {Constants::lVfocusRightArrow1ButtonAction_MenuShrotcutNotif, H::directfocusRightArrow1ButtonAction},
        {Constants::lVZfocusRightArrow2ButtonAction_MenuShrotcutNotif, H::directfocusRightArrow2ButtonAction},
        {Constants::lVfocusRightArrow3ButtonAction_MenuShrotcutNotif, H::directfocusRightArrow3ButtonAction},
    }};
    return wires;
}

const std::array<DirectAction, 9>& directActions()
{
    using B = ShortcutButton;
    static const std::array<DirectAction, 9> actions {{
        {H::directZoomOutAction, B::zoomOut},
        {H::directZoomINAction, B::zoomIn},
        {H::directZoomToNormalAction, B::zoomToNormalButton},
        {H::directfocusLeftArrow1ButtonAction, B::focusLeftArrow1Button},
        {H::directfocusLeftArrow2ButtonAction, B::focusLeftArrow2Button},
        {H::directfocusLeftArrow3ButtonAction, B::focusLeftArrow3Button},
        {H::directfocusRightArrow1ButtonAction, B::focusRightArrow1Button},
        {H::directfocusRightArrow2ButtonAction, B::focusRightArrow2Button},
        {H::directfocusRightArrow3ButtonAction, B::focusRightArrow3Button},
    }};
    return actions;
}

const MFDriveStep* mfDriveStepFor(ShortcutButton arrow)
{
    // Rows follow the enum's arrow order, left 1 to 3 and then right 1 to 3, so the arrows must
    // stay adjacent and in that order in ShortcutButton.
    static const MFDriveStep steps[] {{10.0, 0}, {40.0, 0}, {160.0, 0}, {10.0, 1}, {40.0, 1}, {160.0, 1}};
    // focusRightArrow2Button gives 4, which is step 40 in direction 1; zoomOut gives -3 and so no
    // step. The pointer leads into the static table, so the caller must not free it.
    const int i = static_cast<int>(arrow) - static_cast<int>(ShortcutButton::focusLeftArrow1Button);
    return i >= 0 && i < 6 ? &steps[i] : nullptr;
}

bool zoomToNormalEnabled(const LVControlFacts& f)
{
    return f.cameraConnected && f.isLvButtonON && !f.shootingGoing && f.liveViewStatusOn;
}

// Index 1 is where a further step in would land on 0, the index the normal button writes, so
// zooming in stops there.
bool zoomInEnabled(const LVControlFacts& f) { return zoomToNormalEnabled(f) && f.liveViewZoomCurrentIndex != 1; }

// At 0 a step out would move on to index 1, so zooming out is refused there.
bool zoomOutEnabled(const LVControlFacts& f) { return zoomToNormalEnabled(f) && f.liveViewZoomCurrentIndex != 0; }

bool focusArrowEnabled(const LVControlFacts& f)
{
    // The function is tested before it is called, because calling an empty std::function throws.
    // The camera is asked only once the flags before it have passed. A movie recording alone does
    // not block the arrows, unlike the zoom buttons, which test shootingGoing.
    return f.cameraConnected && f.isLvButtonON && !f.isSpotWBDispalyOnLV && f.mfDriveSettable && f.mfDriveSettable()
        && !f.photoShootingGoing && f.liveViewStatusOn;
}

bool buttonEnabled(ShortcutButton button, const LVControlFacts& f)
{
    switch (button) {
    case ShortcutButton::zoomOut: return zoomOutEnabled(f);
    case ShortcutButton::zoomIn: return zoomInEnabled(f);
    case ShortcutButton::zoomToNormalButton: return zoomToNormalEnabled(f);
    // The six focus arrows share one rule; a new button that is no arrow needs its own case, or it
    // would get theirs.
    default: return focusArrowEnabled(f);
    }
}

} // namespace solvane::liveview
