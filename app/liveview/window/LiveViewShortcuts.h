#pragma once

#include <functional>
#include <array>
#include <string_view>

// The live-view screen's notification wiring as data, the menu's live-view
// shortcuts and the rules that enable the buttons they stand for.
namespace solvane::liveview {

// The screen's handlers that notifications reach.
enum class ScreenHandler {
    updateLiveViewData,
    stopLiveViewData,
    closeLiveView,
    windowClose,
    windowWillEnterFullScreen,
    windowWillExitFullScreen,
    updateVideoUI,
    deviceDisconnected,
    batteryUI,
    updateUI,
    zoomNavigatorMouseDragingAction,
    spotWBPointAction,
    afPointAction,
    updateVideoRecInfoUI,
    updateUIforAboutOption,
    dragLiveView,
    // The menu's shortcuts.
    focusPointUpAction,
    focusPointDownAction,
    focusPointRightAction,
    focusPointLeftAction,
    directZoomOutAction,
    directZoomINAction,
    directZoomToNormalAction,
    directFullScreenAction,
    directfocusLeftArrow1ButtonAction,
    directfocusLeftArrow2ButtonAction,
    directfocusLeftArrow3ButtonAction,
    directfocusRightArrow1ButtonAction,
    directfocusRightArrow2ButtonAction,
    directfocusRightArrow3ButtonAction,
};

struct Wire {
    std::string_view name;
    ScreenHandler handler;
};

// The names the screen hears for as long as it lives, in registration order.
inline constexpr std::size_t kLifetimeWireCount = 17;
const std::array<Wire, kLifetimeWireCount>& lifetimeWires();
// The menu's shortcut names, heard only while the screen is on screen.
inline constexpr std::size_t kShortcutWireCount = 14;
const std::array<Wire, kShortcutWireCount>& shortcutWires();

// The buttons a shortcut stands for.
enum class ShortcutButton {
    zoomOut,
    zoomIn,
    zoomToNormalButton,
    focusLeftArrow1Button,
    focusLeftArrow2Button,
    focusLeftArrow3Button,
    focusRightArrow1Button,
    focusRightArrow2Button,
    focusRightArrow3Button,
};

// The nine direct actions that check a button: which button, by handler.
struct DirectAction {
    ScreenHandler handler;
    ShortcutButton button;
};
const std::array<DirectAction, 9>& directActions();

// One manual-focus drive: the step and the drive direction (0 one way, 1 the other).
struct MFDriveStep {
    double step;
    int direction;
};
// For the six focus arrows; absent for the zoom buttons.
const MFDriveStep* mfDriveStepFor(ShortcutButton arrow);

// What the enable rules of the zoom and focus buttons read.
struct LVControlFacts {
    bool cameraConnected = false;
    bool isLvButtonON = false;
    bool liveViewStatusOn = false;   // the camera reports live view running
    bool shootingGoing = false;      // any capture or recording runs
    bool photoShootingGoing = false; // a photo capture runs (a movie does not count)
    // Whether the camera accepts a manual-focus drive: each arrow's rule asks
    // it itself, so an absent camera question counts as no.
    std::function<bool()> mfDriveSettable;
    bool isSpotWBDispalyOnLV = false;
    int liveViewZoomCurrentIndex = 0;
    bool movieMode = false;          // the controller is in movie mode
};
bool zoomToNormalEnabled(const LVControlFacts& f);
bool zoomInEnabled(const LVControlFacts& f);
bool zoomOutEnabled(const LVControlFacts& f);
bool focusArrowEnabled(const LVControlFacts& f);
bool buttonEnabled(ShortcutButton button, const LVControlFacts& f);

} // namespace solvane::liveview
