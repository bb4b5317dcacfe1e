#pragma once

#include "CameraTasks.h"
#include "LiveViewShortcuts.h"
#include "controlstate/ImageCounterRules.h"
#include "LiveViewToolbar.h"
#include "LiveViewWindowController.h"
#include "composition/LiveViewScreenComponent.h"
#include "composition/LiveViewScreenContext.h"

#include "AppController.h"
#include "PaneLife.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace solvane::utilities {
struct AppState;
}

// The live-view screen over the camera bridge: starts and stops the
// camera's live view off the main thread, shows each frame the bridge
// announces, answers the menu's live-view shortcuts while it is on screen,
// and closes on disconnection or when asked to.
namespace solvane::liveview {

// Calls into the screen's toolbar, focus, zoom, overlay and capture-status
// code, which later work fills in; each does nothing until then.
struct LiveViewScreenHooks {
    using Action = std::function<void()>;
    using Handler = std::function<void(const platform::Notification&)>;
    // Set-up.
    Action setBatteryLevelImage = [] { };
    std::function<void(int)> setLVWB = [](int) { };
    Action setTootTipForControls = [] { };
    std::function<void(int)> setHDMIRecStatus = [](int) { };
    std::function<void(int)> setLiveTemperatureStatus = [](int) { };
    Action updateImageCounter = [] { };
    Action setTopMenuListButton = [] { };
    Action setDefaultForwardButtonState = [] { };
    Action buttonPressedSetting = [] { };
    Action cancelPopUpButtonTracking = [] { };
    // Every refresh, after the control rules.
    Action refresh = [] { };
    // Notification handlers of other parts of the screen.
    Handler updateVideoUI = [](const auto&) { };
    Handler batteryUI = [](const auto&) { };
    Handler zoomNavigatorMouseDragingAction = [](const auto&) { };
    Handler spotWBPointAction = [](const auto&) { };
    Handler afPointAction = [](const auto&) { };
    Handler updateVideoRecInfoUI = [](const auto&) { };
    Handler dragLiveView = [](const auto&) { };
    // The AF point moved one step by the keyboard.
    Action focusPointUpAction = [] { };
    Action focusPointDownAction = [] { };
    Action focusPointRightAction = [] { };
    Action focusPointLeftAction = [] { };
    // The lower bar's buttons that belong to the focus, white-balance and
    // power-zoom screens.
    Action focusAFButtonAction = [] { };
    Action focusCCButtonAction = [] { };
    Action showSpotWBButtonAction = [] { };
    Action zoomWButtonAction = [] { };
    Action zoomTButtonAction = [] { };
};

class LiveViewScreen {
public:
    // `app` gives the restore record and the shooting state; it may be absent.
    LiveViewScreen(LiveViewWindowController& window, std::function<bridge::AppController*()> controller,
        std::function<std::shared_ptr<bridge::DeviceDetails>()> camera, utilities::AppState* app = nullptr);
    ~LiveViewScreen();
    LiveViewScreen(const LiveViewScreen&) = delete;
    LiveViewScreen& operator=(const LiveViewScreen&) = delete;

    // The one-time set-up once the window exists: counts the opening, marks
    // live view displayed, restores the display switches and full screen,
    // and starts live view with the switch on.
    void viewDidLoad();
    // Pair the menu's shortcuts with the screen's time on screen.
    void viewWillAppear();
    void viewWillDisappear();

    // The notification wiring: the lifetime set (added with the screen) and
    // the shortcut set (while on screen; adding first removes).
    void addShortcutKeyNotification();
    void removeShortcutKeyNotification();

    // Stops whatever runs, then starts the camera's live view.
    void startLV(bool lvButtonStatus);
    void stopLV();
    // The screen's live-view switch: off only stops showing frames.
    void liveON_OFF();
    // Shows the bridge's newest frame (main thread).
    bool updateLV();
    // Queues one refresh of the screen on the main queue (any thread).
    void updateUI();
    // Shows the overlay over the screen while a modal window is open (queued).
    void updateUIforAboutOption();
    // Runs a handler of the screen, as its notification does.
    void handle(ScreenHandler handler, const platform::Notification& n);

    // The bar buttons' actions.
    // A display toggle's action (the button's, or its overflow-menu item's):
    // inverts the display switch, or folds or unfolds the information bar.
    void toggleButtonAction(UpperBarToggle toggle);
    // The zoom buttons (also the menu's shortcuts): the next zoom index to the camera.
    void zoomButtonAction(ZoomStep step);
    // The six manual-focus arrows.
    void focusArrowButtonAction(const MFDriveStep& step);
    // The rotation buttons turn the picture; automatic rotation follows the camera.
    void rotationAction(roateDirectionSide side);
    void autoRotationAction();
    // Writes a zoom index to the camera, reads the zoom list back and refreshes.
    std::function<void(int index)> setZoomValueToHvManager;
    // Drives the focus by a step in a direction, reads the step back and refreshes.
    std::function<void(const MFDriveStep&)> setMFDriveStepValueToHvManager;

    // The screen's side of a full-screen transition of any window.
    void windowWillEnterFullScreen();
    void windowWillExitFullScreen();

    // The upper bar's overflow menu: its seven items live as long as the
    // screen; a press of the overflow button refills it with the toggles
    // that do not fit and pops it up.
    QMenu& doubleArrowMenu() { return *doubleArrowMenu_; }
    void setTopMenuListItems();
    void forwordArrowMenuButtonAction();
    // Each item's state follows its function as of this call.
    void setMenuItemStates();
    // The titles the menu lists after a refill, in menu order.
    std::vector<std::string> doubleArrowMenuTitles();

    // Asked to close (the window closes; the owner stops live view then).
    std::function<void()> close = [] { };
    // The shutter pane's release road and movie button, which the session joins.
    std::function<void()> releaseFromLiveView = [] { };
    std::function<void()> movieFromLiveView = [] { };
    // The shooting session's counters for the shot counter, and its new expected count.
    std::function<controlstate::CaptureCounters()> captureCounters = [] { return controlstate::CaptureCounters {}; };
    std::function<void(std::int64_t)> setExpectedImages = [](std::int64_t) { };
    // Counts a usage number in the usage log, when there is one.
    std::function<void(int)> glogCountUp = [](int) { };
    // Marks live view displayed or not (the menu's live-view item follows).
    std::function<void(bool)> setLiveViewDisplayed = [](bool) { };
    // Writes the restore record to "restore.json".
    std::function<void()> saveRestoreSetting = [] { };
    // Whether a modal window of the application is open.
    std::function<bool()> isModalWindowOpen = [] { return false; };
    // The alert sound of a refused shortcut.
    std::function<void()> beep;
    LiveViewScreenHooks hooks;

    // Placeholders until their owners schedule them: none is active yet.
    platform::Timer zoomNavigationTimer;
    platform::Timer movieRecordingTimer;
    platform::Timer powerZoomProgressBarTimer;

    // The components the screen is composed of (composeLiveViewScreen adds
    // them): each is made with the screen and its context.
    template <typename Component, typename... Args>
    Component& add(LiveViewScreenContext& context, Args&&... args)
    {
        auto c = std::make_unique<Component>(*this, context, std::forward<Args>(args)...);
        Component& ref = *c;
        components_.push_back(std::move(c));
        return ref;
    }
    // The first component of a type (tests look at what it drew).
    template <typename Component> Component* component() const
    {
        for (const auto& c : components_)
            if (auto* found = dynamic_cast<Component*>(c.get()))
                return found;
        return nullptr;
    }
    LiveViewScreenContext& context() { return context_; }
    const LiveViewScreenContext& context() const { return context_; }
    LiveViewWindowController& window() { return window_; }

    int framesShown() const { return shown_; }
    int refreshes() const { return refreshes_; }
    LVControlFacts controlFacts() const;

private:
    void addNotifications();
    void refreshNow();
    // The off look from the camera's live-view status (with the refresh).
    void setLVOFF(const LVControlFacts& facts);
    void directAction(const DirectAction& action);
    void directFullScreenAction();
    void wireBarButtons();
    // Turns both pictures to a side and lays the grid over the turned picture.
    void showRotation(roateDirectionSide side);
    void windowClose();
    void liveViewStopped();
    // Draws the frame on screen again with its overlays (after a turn).
    void redrawFrame();
    static std::shared_ptr<const bridge::LiveViewFrame> preparedOnMain(const bridge::LiveViewFrame& frame);

    LiveViewWindowController& window_;
    std::function<bridge::AppController*()> controller_;
    std::function<std::shared_ptr<bridge::DeviceDetails>()> camera_;
    utilities::AppState* app_;
    CameraTasks tasks_;
    int shown_ = 0;
    int refreshes_ = 0;
    std::shared_ptr<const bridge::LiveViewFrame> lastFrame_; // the bridge's, to draw each once
    LiveViewScreenContext context_;
    std::vector<std::unique_ptr<LiveViewScreenComponent>> components_;
    std::vector<platform::NotificationCenter::ObserverId> shortcutObservers_;
    std::unique_ptr<QMenu> doubleArrowMenu_;
    std::array<QAction*, kUpperBarToggleCount> menuItems_ {};
    panes::PaneLife life_; // last: its end stops the work queued for this screen first
};

} // namespace solvane::liveview
