#pragma once

#include "app/liveview/component/LiveViewScreenComponent.h"
#include "app/liveview/component/LiveViewScreenParts.h"
#include "app/camera/FocusDrive.h"
#include "app/liveview/focus/FocusRules.h"
#include "app/liveview/window/LiveViewEnums.h"

#include "app/shared/PaneLife.h"

#include "platform/notify/NotificationCenter.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class NSButton_Hover;
class QObject;

// The focus and zoom side of the live-view screen: a press on the picture or
// the navigator and the arrow commands move the AF point (or start
// tracking, or move the spot white-balance area), the AF, tracking-end,
// manual-focus and power-zoom buttons drive the camera, and the battery
// image follows the camera. Every command goes over the screen's serial
// camera lane.
namespace solvane::liveview {

class LiveViewScreenBase;
class LiveViewScreenContext;

class LiveViewFocus : public LiveViewScreenComponent, public FocusPart {
public:
    LiveViewFocus(LiveViewScreenBase& screen, LiveViewScreenContext& context);
    ~LiveViewFocus() override;

    void refresh() override;

    void focusAFButtonAction() override;
    // The tracking-end button.
    void focusCCButtonAction() override;
    // Drives the focus by a step in a direction, reads the step back and refreshes.
    void setMFDriveStepValueToHvManager(const MFDriveStep& step) override;
    void zoomWButtonAction() override;
    void zoomTButtonAction() override;
    void afPointAction(const platform::Notification& n) override;
    void spotWBPointAction(const platform::Notification& n) override;
    void zoomNavigatorMouseDragingAction(const platform::Notification& n) override;
    void focusPointUpAction() override;
    void focusPointDownAction() override;
    void focusPointLeftAction() override;
    void focusPointRightAction() override;
    void buttonPressedSetting() override;

    // A press at a window point (bottom-left, points) on the surface the
    // pointer is over (`trackAreaView`); spot: the spot white-balance view's.
    void pressAt(platform::ui::Point inWindow, bool spotWb);
    // A drag of the navigator's zoom frame, its centre in the navigator's points.
    void zoomFrameMoved(platform::ui::Point inNavigator);
    void keyMove(KeyMove move);
    // The W and T buttons: a press starts the drive, its release stops it.
    void powerZoomPressed(PowerZoomDriveDirectionType direction);
    void powerZoomReleased(PowerZoomDriveDirectionType direction);
    // The W and T buttons became disabled: a disabled button sends no
    // release, so a drive still held ends here.
    void powerZoomDisabled();
    // Closes an open speed list (the window goes).
    void cancelPopUpButtonTracking() override;
    void setBatteryLevelImage() override;

    // The pauses before the release after a press with AF, and before the
    // power-zoom bar hides; tests shorten them.
    std::chrono::milliseconds releasePause {1000};
    std::chrono::milliseconds powerZoomHidePause {3000};
    // A W or T press whose release has not come.
    bool powerZoomHeld() const { return heldDirection_.has_value(); }
    // What the last touch sent (main thread, after it came back).
    std::optional<camera::TouchSent> lastTouch;

private:
    // A point in the navigator's or the main picture's own points.
    void sendPointerPoint(bool navigator, platform::ui::Point local);
    void send(const TouchFacts& facts, HvPoint point);
    void powerZoomButton(NSButton_Hover& button, PowerZoomDriveDirectionType direction);
    void sendPowerZoomDrive(PowerZoomDriveType type, PowerZoomDriveDirectionType direction);
    void hidePowerZoomBar();
    // `header`: the one the point was taken from.
    TouchFacts facts(TouchPath path, const LiveViewHeaderSnapshot* header) const;

    LiveViewScreenBase& screen_;
    LiveViewScreenContext& cx_;
    std::optional<PowerZoomDriveDirectionType> heldDirection_;
    // Hears the W and T buttons become disabled.
    std::unique_ptr<QObject> disabledWatch_;
    std::unique_ptr<QObject> speedListOpener_;
    panes::PaneLife life_;
};

} // namespace solvane::liveview
