#pragma once

#include "app/controls/HeaderViewController.h"
#include "app/controls/StackItems.h"
#include "app/mainwindow/FullScreenGeometry.h"
#include "app/panes/common/GlobalEventMonitor.h"
#include "app/panes/shutter/ShutterPaneView.h"
#include "app/shared/AppDelegateState.h"

#include "platform/ui/Controls.h"
#include "platform/uitypes/Geometry.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NSButton_Hover;
class QScrollArea;

// The main window: the stack of panes (only those that exist), each a section
// of a header that folds it and the pane, and the bottom bar with the fold
// and sound buttons. The window is the host of its sections; what it reads
// of the application (the restore record's flags, the modal and shooting
// marks) it asks of its owner; the folding it inherits from the stack's
// controls still reads the application delegate (appDelegate()).

namespace solvane::panes {

// What the window tells its owner and asks of it. Every member is required:
// an owner that leaves one out does not compile.
class MainWindowOwner {
public:
    virtual ~MainWindowOwner() = default;
    // A section's fold state changed (encodeRestorableState has it).
    virtual void restorableStateChanged() = 0;
    // The sound button muted or unmuted the window.
    virtual void muteChanged(bool mute) = 0;
    // The application's full-screen mark and its keep-in-front menu item follow.
    virtual void fullScreenChanged(bool fullScreen) = 0;
    // The fold states the full-screen and windowed frames are made from.
    virtual FoldFlags foldFlags() = 0;
    // Closing the main window ends the application: the owner saves and quits.
    virtual void closed() = 0;
    // The connection-settings and shooting-settings panes (tags 1 and 2):
    // each makes its pane's view in the stack, or none (null), and only the
    // panes made are stacked.
    virtual QWidget* connectionSettingsPane(QWidget* stack) = 0;
    virtual QWidget* shootingSettingsPane(QWidget* stack) = 0;
    // The screen the full-screen frames are made for.
    virtual ScreenLimits screenLimits() = 0;
    // The restore record's flags; none (and nothing kept) without a record.
    virtual std::optional<bool> restoreFlag(AppDelegateState::RestoreFlag flag) = 0;
    virtual void setRestoreFlag(AppDelegateState::RestoreFlag flag, bool value) = 0;
    // The frame before the last fold, kept in the restore record (nothing without one).
    virtual void setRestoreOldFrame(const platform::ui::Rect& frame) = 0;
    // The About panel, Options window and file panels mark themselves open.
    virtual bool modalWindowOpen() = 0;
    // Any shooting of the connected camera runs.
    virtual bool shootingGoing() = 0;
    // The application's mark of a shooting button's press not yet handled.
    virtual void setShootingButtonsClicked(bool clicked) = 0;
    // The mark of the window rebuilding its shooting-settings pane.
    virtual void setReloadMainWindowcalled(bool called) = 0;
};

// The primary screen's whole frame, with no title bar.
ScreenLimits primaryScreenLimits();

class MainWindowController : public QWidget, public StackItemHost, public HeaderWindow {
public:
    struct Restore {
        bool isBottomArrow = false;
        bool isMute = false;
        // The frame the window had when it was last closed, and the one before its last fold.
        std::optional<platform::ui::Rect> frameKey = std::nullopt;
        std::optional<platform::ui::Rect> oldFrmae = std::nullopt;
    };
    MainWindowController(bool view150, ShutterPaneView::Sources& sources, Restore restore, std::string title,
        MainWindowOwner& owner);
    ~MainWindowController() override;
    // The window's own show and hide; a section's are StackItemHost's.
    using QWidget::hide;
    using QWidget::show;

    ShutterPaneView& shutterPane() { return *shutter_; }
    // The panes in the stack, top to bottom (tag 0 shutter; 1 and 2 when they exist).
    std::vector<int> stackedTags() const { return tags_; }

    // The fold button: folds the window to the shutter pane alone, or
    // unfolds it; ignored while a modal window is open.
    void showHidePressed();
    bool isFolded() const { return isBottombutton_; }
    // Whether the shooting-settings section was open when the window was
    // folded; unfolding opens it again.
    bool shootingSettingFoldStateLocal = false;
    // The sections in pane order: tag 0 shutter, then 1 and 2 once those panes exist.
    const std::vector<std::unique_ptr<StackItemContainer>>& stackArray() const { return stackArray_; }
    // The sections' fold states for the window's restoration, each under its
    // header title; the owner hears when one changed.
    void encodeRestorableState(RestorableStateCoder& coder) const;
    void restoreState(const RestorableStateCoder& coder);
    const std::string& foldImage() const { return foldImage_; }
    std::optional<platform::ui::Color> foldBackground() const { return foldButton_->background(); }
    void soundButtonAction();
    bool isMute() const { return mute_; }
    std::string soundImage() const;
    // The section header's disclosure: hides or shows one pane.
    void disclose(int tag);
    // Rebuilds the shooting-settings pane on the main loop: the pane is made
    // anew, the lower sections take the record's fold states again and a
    // folded window folds again around the new pane.
    void reloadMainWindow();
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
    std::optional<platform::ui::Rect> framebeforeFullScreen() const { return framebeforeFullScreen_; }
    // The screens changed (one added or gone, a new resolution): a window now
    // taller than the main screen comes down to its visible frame.
    void ScreenParametersChange();

    // The stack keeps the panes' own sizes: a window smaller than they are cuts them.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;

    // An invisible cover over the whole window, hidden at load and shown while
    // the About or the options window is open: it takes the clicks and the
    // keyboard focus that would otherwise reach the panes.
    void setOverlayVisible(bool visible);
    bool overlayShown() const { return overlay_->isVisible(); }
    // While a modal window is open the cover holds the window's keyboard focus.
    void focusOverlay();

    // The width the window opens at (the panes' own); the user may take it
    // down to 400 points or up to the screen's.
    static constexpr double kWidth = 530;
    static constexpr double kBottomBarHeight = 30;
    // The frame the window had when it was last closed (the restore record's):
    // at 150 % one up to 530 wide is applied 530 wide, a wider one not at all.
    void restoreFrame(platform::ui::Rect frame);
    // The window's frame as the restore record keeps it: its title bar
    // counted, the menu bar (the window's own row) not.
    platform::ui::Rect frame() const;
    // The window's height follows the user (between the content limits) only
    // while the shooting-settings section is open and the window is unfolded.
    bool resizable() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Shown, the window's frame is known: it is kept on the screen.
    void showEvent(QShowEvent* e) override;

    // StackItemHost: a section's fold moves the window's frame and sets its
    // content limits (none while the window is being made). There is no
    // constraint to set.
    std::optional<platform::ui::Rect> mainWindowFrame() const override;
    void setMainWindowFrame(const platform::ui::Rect& frame) override;
    void setContentSizeLimits(const StackFolding::Limits& limits) override;
    void setMaxContentSize(const platform::ui::Size& size) override;
    void layoutNow() override;
    void markStackNeedsDisplay() override;
    void removeTopConstraint() override { }
    void addTopConstraint() override { }
    void setTopConstraintConstant(double) override { }
    // HeaderWindow (its other two are StackItemHost's). The sections'
    // headers are made before the cover.
    void focusOverlayButton() override
    {
        if (overlay_)
            focusOverlay();
    }

private:
    struct Section;
    void addViewControllerToStack(std::unique_ptr<Section> section, int tag);
    // Makes the pane of `tag` (1 connection settings, 2 shooting settings) and stacks it.
    void addViewController(const std::string& identifier, int tag);
    // The shooting-settings section taken out of the stack; its widgets go with it.
    std::unique_ptr<Section> takeShootingSettings();
    // The section's fold state from the record, set off and on again (or on and off).
    void reapplyFoldState(StackItemContainer& section, AppDelegateState::RestoreFlag flag);
    void rebuildShootingSettings();
    StackItemContainer* section(int tag) const;
    // The limits the window is made with, from the record's frame and flags.
    void awakeFromNib(const std::optional<platform::ui::Rect>& frameKey);
    void fold();
    void unfold();
    // The content limits a fold or an unfold to `height` (the frame's) ends with:
    // free between 400 points and the screen while the shooting settings are
    // open, else fixed; then the fold button's image.
    void setFoldLimits(double height);
    // The height the connection section adds when it is the only lower section open.
    static double setConeectionHeightOnHideandShow();
    FoldHeights foldHeights() const;
    // The title bar's height: what the window manager's frame adds to the
    // content's height, 22 points before the window is framed.
    double titlebarHeight() const;
    int menuHeight() const;
    // The frame and the content limits a step sets are applied together
    // (commitGeometry), as one frame is never held back by the limits it replaces.
    void setWindowFrame(const platform::ui::Rect& frame) { pendingFrame_ = frame; }
    // A content height as the steps give it: a frame's (the title bar to come
    // off when applied) or the content's own.
    struct Height {
        double value = 0;
        bool lessTitlebar = false;
        double content(double titlebar) const { return value - (lessTitlebar ? titlebar : 0); }
    };
    // A content height given less the title bar `titlebar`; the least
    // resizable height is the content's own.
    static Height contentHeight(double height, double titlebar);
    void setContentLimits(double minWidth, Height minHeight, double maxWidth, Height maxHeight);
    void commitGeometry();
    // keepFrame: the window's size stays, the limits widened to hold it.
    void applyLimits(bool keepFrame);
    // The stack at the clip's size, or at its own least size when that is larger.
    void placeStack();
    // The grid's scroll bar while the window can be resized.
    void fitGridScrollBar();
    std::optional<platform::ui::Rect> pendingFrame_;
    // The title bar's height is known once the window is framed: the heights keep whether they lose it.
    struct FrameLimits {
        double minWidth = 0;
        Height minHeight;
        double maxWidth = 0;
        Height maxHeight;
    } limits_;
    double appliedTitlebar_ = 0;
    // While the window is made its sections fold without moving its frame.
    bool loading_ = true;
    // The frame before the last fold: unfolding returns to its height.
    std::optional<platform::ui::Rect> oldFrmae_;
    MainWindowOwner& owner_;
    double scale_;
    ShutterPaneView* shutter_;
    QWidget* shutterSection_;
    // What the window shows of the stack; the stack lies in it unmanaged.
    QWidget* stackClip_ = nullptr;
    std::vector<std::unique_ptr<Section>> sections_;
    std::vector<std::unique_ptr<StackItemContainer>> stackArray_;
    std::string foldImage_;
    // The fold button's image for the fold state, the size and its enabling.
    void applyFoldImage();
    QWidget* stack_ = nullptr;
    // The shooting-settings pane's scrolling.
    QScrollArea* gridScroll_ = nullptr;
    NSButton_Hover* foldButton_;
    NSButton_Hover* soundButton_;
    void setSoundIcon(bool muted);
    std::vector<int> tags_;
    bool isBottombutton_ = false;
    // The status item's image from start-up until the first icon notification.
    std::string statusIcon_ = "menuBarIcon_1";
    QWidget* menuBar_ = nullptr;
    QWidget* overlay_ = nullptr;
    bool mute_ = false;
    bool view150_ = false;
    bool fullScreen_ = false;
    std::optional<platform::ui::Rect> framebeforeFullScreen_;
    std::optional<platform::ui::Rect> windowFrame_;
};

} // namespace solvane::panes
