#pragma once

#include "app/liveview/component/LiveViewScreenBase.h"
#include "app/liveview/component/LiveViewScreenComponent.h"
#include "app/liveview/component/LiveViewScreenContext.h"
#include "app/liveview/component/LiveViewScreenHost.h"
#include "app/liveview/component/LiveViewScreenParts.h"
#include "app/liveview/controlstate/ImageCounterRules.h"
#include "app/liveview/window/CameraTasks.h"
#include "app/liveview/window/LiveViewShortcuts.h"
#include "app/liveview/window/LiveViewToolbar.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "app/camera/work/LiveViewCamera.h"
#include "app/shared/PaneLife.h"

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

// The screen is composed of its components (composeLiveViewScreen) as it is
// made, and calls them by name through LiveViewScreenParts; what it needs of
// the application comes through its host.
class LiveViewScreen final : public LiveViewScreenBase, private LiveViewWindowScreen {
public:
    // `app` gives the restore record and the shooting state; it may be absent.
    // `link`: the screen's link to the connected camera's road; it outlives the screen.
    LiveViewScreen(LiveViewWindowController& window, LiveViewScreenHost& host, camera::CameraLink& link,
        camera::LiveViewCamera* controller,
        std::function<std::shared_ptr<bridge::DeviceDetails>()> camera, utilities::AppState* app = nullptr);
    ~LiveViewScreen();
    LiveViewScreen(const LiveViewScreen&) = delete;
    LiveViewScreen& operator=(const LiveViewScreen&) = delete;

    // The one-time set-up once the window exists: counts the opening, marks
    // live view displayed, restores the display switches and full screen,
    // and starts live view with the switch on.
    void viewDidLoad();
    // Pair the menu's shortcuts with the screen's time on screen.
    void viewWillAppear() override;
    void viewWillDisappear() override;
    // The window closes: live view is no longer displayed, and the camera
    // model's recording texts are cleared before the window posts its stop
    // and close. Spot white balance ends with the screen.
    void windowWillClose() override;

    // The notification wiring: the lifetime set (added with the screen) and
    // the shortcut set (while on screen; adding first removes).
    void addShortcutKeyNotification();
    void removeShortcutKeyNotification();

    // Stops whatever runs, then starts the camera's live view.
    void startLV(bool lvButtonStatus);
    void stopLV();
    // The screen's live-view switch: off only stops showing frames.
    void liveON_OFF();
    // Shows a frame the bridge announced (main thread); false when it is not
    // drawn (none, no picture, a refused header, or the frame already on screen).
    bool updateLV(const std::shared_ptr<const bridge::LiveViewFrame>& frame);
    // Queues one refresh of the screen on the main queue (any thread).
    void updateUI() override;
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
    // Left and right: the side is shown on the main queue, after the press.
    void rotationAction(roateDirectionSide side);
    // Upright at once, within the press.
    void defaultRotationAction();
    // Shows the side of a raw value on the main queue (upright for a value
    // that names none).
    void setLVImageRotationDirection(int direction);
    void autoRotationAction();
    // Turns the main picture alone by the whole stored angle, added to its
    // turn, and draws it at once. No control calls it.
    void rotateMainImageView();
    // The screen's own two camera writes, on the connected camera's road: a
    // zoom index (the zoom list read back, then a refresh) and a focus drive
    // (the focus part's).
    void setZoomValueToHvManager(int index);
    void setMFDriveStepValueToHvManager(const MFDriveStep& step);

    // The screen's side of a full-screen transition of any window.
    void windowWillEnterFullScreen();
    void windowWillExitFullScreen();

    // The upper bar's overflow menu: its seven items live as long as the
    // screen; a press of the overflow button refills it with the toggles
    // that do not fit and pops it up.
    QMenu& doubleArrowMenu() override { return *doubleArrowMenu_; }
    void setTopMenuListItems();
    void forwordArrowMenuButtonAction();
    // Each item's state follows its function as of this call.
    void setMenuItemStates();
    // The titles the menu lists after a refill, in menu order.
    std::vector<std::string> doubleArrowMenuTitles();

    // The components the screen is composed of (composeLiveViewScreen adds
    // them): each is made with the screen and its context.
    template <typename Component, typename... Args>
    Component& add(LiveViewScreenContext& context, Args&&... args)
    {
        auto c = std::make_unique<Component>(static_cast<LiveViewScreenBase&>(*this), context, std::forward<Args>(args)...);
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
    LiveViewScreenHost& host() { return host_; }
    // Gives the release button the screen's own road (the host outlives the screen).
    void setReleaseHost(LiveViewReleaseHost* release) { context_.releaseHost = release; }
    LiveViewScreenContext& context() { return context_; }
    const LiveViewScreenContext& context() const { return context_; }
    LiveViewWindowController& window() { return window_; }

    int framesShown() const { return shown_; }
    int refreshes() const { return refreshes_; }
    LVControlFacts controlFacts() const override;

private:
    int liveViewZoomCurrentIndex() const override;
    bool cameraConnected() const override { return camera_() != nullptr; }
    void addNotifications();
    void refreshNow();
    // The off look from the camera's live-view status (with the refresh).
    void setLVOFF(const LVControlFacts& facts);
    // The connected camera's name, else the application's title.
    void setLVWindowTitle();
    void directAction(const DirectAction& action);
    void directFullScreenAction();
    // The camera's live-view image size for the window or full screen.
    void setLiveViewImageSize(int index);
    void wireBarButtons();
    // Turns both pictures to a side and lays the grid over the turned picture.
    // A side stored and shown (a turn of 0 is skipped).
    void applySide(roateDirectionSide side);
    void showRotation(roateDirectionSide side);
    // What every rotation button does after its turn: the refresh, and the
    // camera controller's last record drawn again.
    void rotationPressed();
    void windowClose();
    void liveViewStopped();
    // Draws a record with its overlays, also one drawn before (a turn draws
    // the camera controller's last again); false as for `updateLV`.
    bool showRecord(const std::shared_ptr<const bridge::LiveViewFrame>& record);
    // What is drawn over the frame just shown, by the display switches.
    void decorateFrame(const std::optional<ShownFrame>& frame);
    static std::shared_ptr<const bridge::LiveViewFrame> preparedOnMain(const bridge::LiveViewFrame& frame);

    LiveViewWindowController& window_;
    LiveViewScreenHost& host_;
    camera::LiveViewCamera* controller_ = nullptr;
    std::function<std::shared_ptr<bridge::DeviceDetails>()> camera_;
    utilities::AppState* app_;
    CameraTasks tasks_;
    int shown_ = 0;
    int refreshes_ = 0;
    LiveViewScreenContext context_;
    std::vector<std::unique_ptr<LiveViewScreenComponent>> components_;
    LiveViewScreenParts parts_; // after the components it names
    std::vector<platform::NotificationCenter::ObserverId> shortcutObservers_;
    std::unique_ptr<QMenu> doubleArrowMenu_;
    std::array<QAction*, kUpperBarToggleCount> menuItems_ {};
    panes::PaneLife life_; // last: its end stops the work queued for this screen first
};

} // namespace solvane::liveview
