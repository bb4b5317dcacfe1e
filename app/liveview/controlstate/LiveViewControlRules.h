#pragma once

#include "app/liveview/window/LiveViewShortcuts.h"

// The live-view screen's enable and visibility rules as one table of plain
// functions over the facts of the moment (camera, live view, shooting, spot
// white balance, movie): the screen's control-state component asks every rule
// at each refresh and pushes the answers onto the controls.
namespace solvane::liveview::controlstate {

struct ControlStateFacts {
    // Camera, switch, live view, shooting, spot white balance and zoom index.
    LVControlFacts base;
    bool fullScreen = false;
    bool movieMode = false;
    bool controllerPresent = false; // the camera bridge is there to ask
    bool videoTransfer = false; // a movie file is being sent to the computer
    bool histogramDisplay = false, zoomNavigationDisplay = false, levelDisplay = false;
    bool histogramButtonEnabled = false, searchButtonEnabled = false;
    double infoBarHeight = 0;
    // What the camera allows (its capability list).
    bool contrastAFSettable = false, trackingSettable = false, spotWBReadable = false, spotWBSettable = false,
         powerZoomSettable = false;
};

enum class Rule {
    dragEnabled,
    focusAreaEnabled,
    virtualHorizonEnabled,
    highlightEnabled,
    gridEnabled,
    histogramEnabled,
    infoEnabled,
    searchEnabled,
    lvSwitchEnabled,
    autoRotateEnabled,
    rotateEnabled,
    exitFullScreenHidden,
    exitFullScreenEnabled, // also the window-size button
    histogramViewHidden,
    zoomNavigationHidden,
    levelMeterHidden,
    upperBarHidden,
    lowerBarHidden,
    infoBarHidden,
    collapseButtonHidden,
    audioMeterHidden,
    afEnabled,
    ccEnabled,
    spotWBEnabled,
    powerZoomEnabled,
    movieEnabled,
    windowCloseBlocked,
};
inline constexpr std::size_t kRules = static_cast<std::size_t>(Rule::windowCloseBlocked) + 1;

bool rule(Rule r, const ControlStateFacts& f);

} // namespace solvane::liveview::controlstate
