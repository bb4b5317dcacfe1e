#pragma once

#include "app/liveview/window/LiveViewShortcuts.h"

#include "platform/notify/NotificationCenter.h"

// The screen's calls into its components, by what each answers for. The
// screen holds one of each (LiveViewScreenParts, references): an assembly
// that leaves one out does not compile. Main thread only.
namespace solvane::liveview {

// The AF and tracking-end buttons, touches on the picture, the AF point
// keys, the manual-focus drive, power zoom, the pressed looks of the bottom
// bar and the battery mark.
class FocusPart {
public:
    virtual void focusAFButtonAction() = 0;
    virtual void focusCCButtonAction() = 0;
    virtual void setMFDriveStepValueToHvManager(const MFDriveStep& step) = 0;
    virtual void zoomWButtonAction() = 0;
    virtual void zoomTButtonAction() = 0;
    virtual void afPointAction(const platform::Notification& n) = 0;
    virtual void spotWBPointAction(const platform::Notification& n) = 0;
    virtual void zoomNavigatorMouseDragingAction(const platform::Notification& n) = 0;
    virtual void focusPointUpAction() = 0;
    virtual void focusPointDownAction() = 0;
    virtual void focusPointLeftAction() = 0;
    virtual void focusPointRightAction() = 0;
    virtual void buttonPressedSetting() = 0;
    virtual void setBatteryLevelImage() = 0;
    virtual void cancelPopUpButtonTracking() = 0;

protected:
    ~FocusPart() = default;
};

// What is drawn over each frame: highlight, focus and zoom frames, the spot
// white-balance mark and the levels.
class OverlaysPart {
public:
    virtual void drawHighlightView() = 0;
    // The highlight switch turned on: the overlay at once, from the camera's newest frame.
    virtual void drawHighlightOfNewestFrame() = 0;
    virtual void makeFocusAreaView() = 0;
    virtual void makeFocusAreaForNavigatorView() = 0;
    virtual void removeFoucsAreaView() = 0;
    virtual void removeZoomAreaView() = 0;
    virtual void removeHighlightView() = 0;
    // The navigator's grid and zoom area anew, from the newest frame.
    virtual void showZoomNavigationViewOnLV() = 0;
    virtual void drawSpotWBView() = 0;
    virtual void setHorizonPitchingandRolling() = 0;

protected:
    ~OverlaysPart() = default;
};

class SpotWhiteBalancePart {
public:
    virtual void showSpotWBButtonAction() = 0;
    virtual void drawSpotWBResult() = 0;
    // Switches off, unless it is off or on its way off, ahead of a live-view stop.
    virtual void liveViewStopping() = 0;

protected:
    ~SpotWhiteBalancePart() = default;
};

// The microphone, white-balance, HDMI and temperature marks.
class IndicatorsPart {
public:
    virtual void setIndicators() = 0;
    virtual void setLVWB(int status) = 0;
    virtual void setHDMIRecStatus(int status) = 0;
    virtual void setLiveTemperatureStatus(int status) = 0;
    // The microphone meter at no level, the camera's model left as it is.
    virtual void zeroMicrophoneMeter() = 0;

protected:
    ~IndicatorsPart() = default;
};

class MovieDisplayPart {
public:
    virtual void updateVideoUI(const platform::Notification& n) = 0;
    virtual void updateVideoRecInfoUI(const platform::Notification& n) = 0;

protected:
    ~MovieDisplayPart() = default;
};

class ControlStatePart {
public:
    virtual void setTootTipForControls() = 0;

protected:
    ~ControlStatePart() = default;
};

class ImageCounterPart {
public:
    virtual void updateImageCounter() = 0;

protected:
    ~ImageCounterPart() = default;
};

class ToolbarPart {
public:
    virtual void dragLiveView() = 0;
    virtual void setDefaultForwardButtonState() = 0;

protected:
    ~ToolbarPart() = default;
};

struct LiveViewScreenParts {
    FocusPart& focus;
    OverlaysPart& overlays;
    SpotWhiteBalancePart& spotWhiteBalance;
    IndicatorsPart& indicators;
    MovieDisplayPart& movieDisplay;
    ControlStatePart& controlState;
    ImageCounterPart& imageCounter;
    ToolbarPart& toolbar;
};

} // namespace solvane::liveview
