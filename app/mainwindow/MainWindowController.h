#pragma once

#include "app/controls/HeaderViewController.h"
#include "app/controls/StackItems.h"
#include "app/mainwindow/FullScreenGeometry.h"
#include "app/panes/common/GlobalEventMonitor.h"
#include "app/panes/shutter/ShutterPaneView.h"
#include "app/shared/AppDelegateState.h"

#include "platform/ui/Controls.h"
#include "platform/uitypes/Geometry.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class NSButton_Hover;
class QScrollArea;
class QVariantAnimation;
class QSpacerItem;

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
    // Closing the main window ends the application. First the owner stops
    // listening and keeps the window's frame, as it is now, and its fold and
    // sound states in the restore record; then, once a section folded away
    // with the window is open again, it saves and quits.
    virtual void closing() = 0;
    virtual void closed() = 0;
    // Between the two, with the folded section open again: the usage log is
    // saved, closed and handed to its sender.
    virtual void closeUsageLog() = 0;
    // The connection-settings and shooting-settings panes (tags 1 and 2):
    // each makes its pane's view in the stack, or none (null), and only the
    // panes made are stacked.
    virtual QWidget* connectionSettingsPane(QWidget* stack) = 0;
    virtual QWidget* shootingSettingsPane(QWidget* stack) = 0;
    // The reload has begun: the shooting-settings pane it replaces is to go.
    virtual void reloadMainWindowStarted() = 0;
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
};

// The primary screen's whole frame, with no title bar.
ScreenLimits primaryScreenLimits();

class MainWindowController : public QWidget, public StackItemHost, public HeaderWindow {
public:
    struct Restore {
        bool isBottomArrow = false;
        bool isMute = false;
        // The record's frame and its frame before the last fold (none without a record).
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
    // The frame before the last fold: unfolding returns to its height.
    std::optional<platform::ui::Rect> oldFrame() const { return oldFrmae_; }
    // Whether the shooting-settings section was open when the window was
    // folded; unfolding opens it again.
    bool shootingSettingFoldStateLocal = false;
    // The sections in pane order: tag 0 shutter, then 1 and 2 once those panes exist.
    const std::vector<std::unique_ptr<StackItemContainer>>& stackArray() const { return stackArray_; }
    // Stacks the pane of a tag (0 shutter, 1 connection settings, 2 shooting
    // settings) under its layout's name; another tag only prints the name.
    void addViewController(std::string_view identifier, int tag);
    // The sections' fold states for the window's restoration, each under its
    // header title; the owner hears when one changed.
    void encodeRestorableState(RestorableStateCoder& coder) const;
    void restoreState(const RestorableStateCoder& coder);
    const std::string& foldImage() const { return foldImage_; }
    std::optional<platform::ui::Color> foldBackground() const { return foldButton_->background(); }
    // The sound button's action: the mute state follows the state the click gave the button.
    void soundButtonAction();
    // The mute state another control chose (the menu's item): the button and
    // its icons show it; nothing else is told.
    void checkMuteSound(bool muted);
    bool isMute() const { return mute_; }
    std::string soundImage() const;
    // The section header's disclosure: hides or shows one pane.
    void disclose(int tag);
    // Makes the shooting-settings pane anew, on the main loop: the section
    // takes the new pane, both lower sections end as the record has them,
    // and a folded window folds again around it.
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
    // Whether a frame the program gave is still on its way there.
    bool frameMoving() const { return !frameAnimation_.isNull(); }

    // A pane that changes its size after it is stacked (a grid refilled for
    // another camera) resizes the window with it.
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
    // down to 400 points, the stack then scrolling, or up to the screen's.
    static constexpr double kWidth = 530;
    static constexpr double kBottomBarHeight = 30;
    // The frame the window had when it was last closed (the restore record's):
    // at 150 % one up to 530 wide is applied 530 wide, a wider one not at all.
    void restoreFrame(platform::ui::Rect frame);
    static constexpr double kRestoredWidth150 = 530;
    // The window's height follows the user (between the content limits) only
    // while the shooting-settings section is open and the window is unfolded.
    bool resizable() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Shown, the window's frame is known: it is kept on the screen.
    void showEvent(QShowEvent* e) override;

    // StackItemHost: a section's fold or unfold moves the window's whole
    // frame (title bar included) and sets its content limits, which hold
    // until the fold button, a way out of full screen or a restored frame
    // gives the window its own. There is no constraint to set.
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
    // Tag 2, when the owner makes the pane: the grid in its scroll area.
    void addShootingSettingsSection();
    void reload();
    // The shooting-settings section, when it was open as the window folded, opens again.
    void reopenFoldedShootingSettings();
    StackItemContainer* section(int tag) const;
    void applyHeight();
    // The height the shown sections' panes and headers take, with the bottom bar.
    double panesHeight() const;
    // The least and most frame heights (title bar included) of a window that
    // cannot be resized: the record's frame at load; the fold state's height
    // (folded; or the connection section alone, or neither, open); in full
    // screen up to the screen's height; none while it can be, or without all
    // three panes.
    struct FrameHeights {
        double least = 0;
        double most = 0;
    };
    std::optional<FrameHeights> foldStateFrameHeights() const;
    // The height the connection section adds when it is the only lower section open.
    static double setConeectionHeightOnHideandShow();
    // The grid's least width in the stack (one cell whole).
    int leastGridWidth() const;
    // The grid's least room in the window.
    int leastGridHeight() const;
    // The menu bar's row, which the window holds above its panes.
    int menuRowHeight() const;
    // The window's height for a frame height of the fold states': less the
    // title bar, with the menu bar's row, which is the window's own.
    int heightOfFrame(double frame) const;
    // The title bar's height: what the window manager's frame adds to the
    // content's height, 22 points before the window is framed.
    double titlebarHeight() const;
    // The content height whose whole frame fits the main screen's visible frame.
    int screenRoom() const;
    // What the window manager's frame adds to the content's height, a
    // margin's worth before the window is framed.
    int frameDecoration() const;
    // Moves the window from one frame to the other in steps; the content
    // limits, which may lie between, hold again at the end.
    void animateFrame(const platform::ui::Rect& from, const platform::ui::Rect& to);
    QPointer<QVariantAnimation> frameAnimation_;
    // Takes this height, within the limits and the screen's room.
    void resizeWithin(int next, int least, int most);
    // The grid's scroll bar while the window can be resized.
    void fitGridScrollBar();
    // The height the resizable window takes next (its frame before a fold, a
    // restored frame); none: it keeps its own.
    std::optional<int> pendingHeight_;
    // The content limits the last section fold or unfold set.
    std::optional<StackFolding::Limits> sectionLimits_;
    bool sectionLeastBelowMenu_ = false;
    // From the end of the load on, the sections' folds move the window.
    bool stacked_ = false;
    double sectionTitlebar() const;
    void applySectionWidths();
    void applySectionHeights(int& least, int& most) const;
    // The fixed window's frame height the way out of full screen gave it,
    // kept until the next fold or section change.
    std::optional<double> exitedFrameHeight_;
    // The restore record's frame height (the window's own, as it was saved),
    // which bounds the window's height from load until the next fold or
    // section change while the shooting settings are closed.
    std::optional<double> recordFrameHeight_;
    // Without a restore record: the height an unfold gave the window (its
    // frame before the fold, or the default one), which is then its most,
    // until the next fold or section change.
    std::optional<int> unfoldedWithoutRecord_;
    bool wasResizable_ = false;
    // The frame before the last fold: unfolding returns to its height.
    std::optional<platform::ui::Rect> oldFrmae_;
    MainWindowOwner& owner_;
    double scale_;
    ShutterPaneView* shutter_;
    QWidget* shutterSection_;
    // Below the last section: the room a fixed window height leaves beyond
    // its panes (the shutter pane takes its share first).
    QSpacerItem* stackTail_ = nullptr;
    std::vector<std::unique_ptr<Section>> sections_;
    std::vector<std::unique_ptr<StackItemContainer>> stackArray_;
    std::string foldImage_;
    // The fold button's image for the fold state, the size and its enabling.
    void applyFoldImage();
    QWidget* stack_;
    // Scrolls the stack while the window is smaller than its panes.
    QScrollArea* stackScroll_ = nullptr;
    // The shooting-settings pane's scrolling.
    QScrollArea* gridScroll_ = nullptr;
    // Shortens the grid so that a stack of this height (pixels) fits the
    // screen with the window's frame; the height the stack then takes.
    int fitGrid(int stackHeight);
    NSButton_Hover* foldButton_;
    NSButton_Hover* soundButton_;
    void setSoundIcon(bool muted);
    std::vector<int> tags_;
    bool isBottombutton_ = false;
    bool applyingHeight_ = false;
    // From the window's close on: a section's fold is no longer kept for the next start.
    bool closing_ = false;
    // The status item's image from start-up until the first icon notification.
    std::string statusIcon_ = "menuBarIcon_1";
    QWidget* menuBar_ = nullptr;
    QWidget* overlay_ = nullptr;
    bool mute_ = false;
    bool view150_ = false;
    bool fullScreen_ = false;
    // A fold or unfold made since the window went full screen.
    bool pressedInFullScreen_ = false;
    std::optional<platform::ui::Rect> framebeforeFullScreen_;
    std::optional<platform::ui::Rect> windowFrame_;
};

} // namespace solvane::panes
