#pragma once

#include "FullScreenGeometry.h"
#include "GlobalEventMonitor.h"
#include "ShutterPaneView.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Geometry.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

// The main window: the stack of panes (only those that exist), each under a
// header that folds it, and the bottom bar with the fold and sound buttons.
namespace solvane::panes {

class MainWindowController : public QWidget {
public:
    struct Restore {
        std::optional<platform::ui::Rect> frameKey;
        bool isBottomArrow = false;
        bool isMute = false;
    };
    MainWindowController(bool view150, ShutterPaneView::Sources sources, Restore restore, std::string title);

    ShutterPaneView& shutterPane() { return *shutter_; }
    // The panes in the stack, top to bottom (tag 0 shutter; 1 and 2 when they exist).
    std::vector<int> stackedTags() const { return tags_; }

    // The fold button: folds the window to its bottom bar, or unfolds it.
    void showHidePressed();
    bool isFolded() const { return isBottombutton_; }
    void soundButtonAction();
    bool isMute() const { return mute_; }
    std::function<void(bool mute)> onMuteChanged;
    // The section header's disclosure: hides or shows one pane.
    void disclose(int tag);
    bool paneShown(int tag) const;

    // The bottom bar while the camera sends a movie file: neither folding nor muting.
    struct BottomBarLook {
        bool foldEnabled = true;
        bool soundEnabled = true;
        std::string soundImage; // empty: unchanged
    };
    static BottomBarLook bottomBarLook(const bridge::DeviceDetails* camera, std::optional<bool> isMute);
    void enableandDisableBootomUI(const bridge::DeviceDetails* camera, std::optional<bool> isMute);
    // The status item's image: connected, interval shooting or disconnected.
    void iconConnectionDisplay(bool cameraConnected) { statusIcon_ = cameraConnected ? "menuBarIcon_1" : "menuBarIcon_3"; }
    void iconDisconnectionDisplay() { statusIcon_ = "menuBarIcon_3"; }
    void iconIntervalDisplay() { statusIcon_ = "menuBarIcon_2"; }
    const std::string& statusIcon() const { return statusIcon_; }
    // While a modal window is open the bottom bar's buttons give up the keyboard focus.
    void setBottomBarFocus(bool modal);
    bool foldEnabled() const;
    bool soundEnabled() const;

    // The application's menu bar along the window's top edge (the shell's).
    void setMenuBar(QWidget* menuBar);
    // Full screen: the windowed frame is kept on entering and rebuilt from the
    // panes' fold state on leaving.
    void windowWillEnterFullScreen();
    void windowDidEnterFullScreen();
    void windowWillExitFullScreen();
    // The application's full-screen mark and its keep-in-front menu item follow.
    std::function<void(bool fullScreen)> onFullScreen = [](bool) { };
    std::function<FoldFlags()> foldFlags = [] { return FoldFlags {}; };
    // Unset: the primary screen's whole frame and no title bar.
    std::function<ScreenLimits()> screenLimits;
    std::optional<platform::ui::Rect> framebeforeFullScreen() const { return framebeforeFullScreen_; }

    // Closing the main window ends the application: `onClose` saves and quits.
    std::function<void()> onClose;

    static constexpr double kWidth = 530;
    static constexpr double kBottomBarHeight = 30;
    static constexpr double kHeaderHeight = 26;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void applyHeight();
    double scale_;
    ShutterPaneView* shutter_;
    QWidget* shutterSection_;
    QWidget* stack_;
    platform::ui::PushButton* foldButton_;
    platform::ui::PushButton* soundButton_;
    std::vector<int> tags_;
    bool isBottombutton_ = false;
    std::string statusIcon_ = "menuBarIcon_3";
    QWidget* menuBar_ = nullptr;
    bool mute_ = false;
    bool view150_ = false;
    bool fullScreen_ = false;
    std::optional<platform::ui::Rect> framebeforeFullScreen_;
    std::optional<platform::ui::Rect> windowFrame_;
    ScreenLimits currentScreenLimits() const;
};

} // namespace solvane::panes
