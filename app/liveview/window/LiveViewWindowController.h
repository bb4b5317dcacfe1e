#pragma once

#include "app/liveview/window/LiveViewControls.h"
#include "app/liveview/window/LiveViewScreenState.h"
#include "app/liveview/window/LiveViewViews.h"

#include "platform/runloop/RunLoop.h"
#include "platform/ui/Controls.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The live-view window with its screen: the live image, the composition grid
// over it, the histogram panel and the zoom navigator with its frame.
namespace solvane::liveview {

// What the window asks of the screen shown in it (LiveViewScreen).
class LiveViewWindowScreen {
public:
    // The window was shown, and hidden or closed.
    virtual void viewWillAppear() = 0;
    virtual void viewWillDisappear() = 0;
    // The window is closing, before it posts its stop and close.
    virtual void windowWillClose() { }
    // The connected camera's zoom index (0: not zoomed; -1 without a zoom list).
    virtual int liveViewZoomCurrentIndex() const = 0;
    // A camera is connected.
    virtual bool cameraConnected() const = 0;

protected:
    ~LiveViewWindowScreen() = default;
};

class LiveViewWindowController : public QWidget {
public:
    // `mainWindow`: the main window, when there is one (it outlives this
    // window); its level decides this window's and its frame where this one opens.
    explicit LiveViewWindowController(bool view150, QWidget* mainWindow = nullptr, QWidget* parent = nullptr);
    ~LiveViewWindowController() override;

    // Shows one frame's JPEG bytes (main thread). False when the bytes do not
    // decode; the screen then keeps its overlays but shows no image.
    bool updateLV(std::span<const std::uint8_t> jpeg);
    // The same for a frame already decoded with its histogram (the delivery
    // thread does that work, so the main thread only shows); absent: no image.
    // What is drawn over the picture is the screen's (LiveViewScreen::updateLV).
    // `withHistogram` false: the caller draws the frame's histogram itself,
    // later in the frame's display.
    bool showFrame(const std::optional<ShownFrame>& frame, bool withHistogram = true);
    void drawHistogramOf(const std::optional<ShownFrame>& frame);
    void setLiveViewOn(bool on);
    // The off look ("Lv OFF" over the off picture); the switch stays as it is.
    void showLiveViewOff();

    // The screen's state: display switches, full screen, heights.
    LiveViewScreenState state;
    // The bars and their controls.
    const LiveViewControls& controls() const { return controls_; }
    // The grey frames of the histogram and navigator panels.
    void addBoderstoView();
    // Applies the state to the bars and panels: heights and hidden parts in
    // and out of full screen, the zoom and focus buttons by their rules.
    void applyControlState(const LVControlFacts& facts);
    // The upper bar's fit to the width: the movie time moved by `remainingTimeOffset`
    // points, the lower bar's power-zoom group at its width (0 folds it; none
    // leaves it as it stands), the overflow button's place behind the toggles.
    // Kept for every later layout of the bars.
    void fitBarsToWidth(double remainingTimeOffset, std::optional<double> powerZoomWidth, double arrowLeading);
    // Tells the upper bar the window's width ("DragLiveView"): it lays its
    // buttons again for it.
    void postDragLiveView() const;
    // A live resize of any window started, or this window's ended: the line
    // and this window's size to standard output, then "DragLiveView"
    // `liveResizePause` later, with the width then. A window's live resize
    // ends when its resizes have rested `liveResizeEnd`. Tests shorten both.
    void windowWillResize();
    void windowDidEndLiveResize();
    std::chrono::milliseconds liveResizePause {1000};
    std::chrono::milliseconds liveResizeEnd {300};
    // The control rules' answer for the histogram and navigator panels,
    // kept for every later layout.
    void setPanelsHidden(bool histogram, bool navigator);
    // The same for the bars and the collapse button.
    struct BarsHidden {
        bool upper = false, info = false, lower = false, collapse = false;
    };
    void setBarsHidden(const BarsHidden& hidden);
    // The screen shown in the window hears its showing and hiding and gives
    // the zoom index; a window without one (set-up, tests of the window alone)
    // is never zoomed. The screen attaches itself for its lifetime.
    void attach(LiveViewWindowScreen* screen) { screen_ = screen; }
    // Full screen shows the live image alone; leaving brings the panels back.
    void toggleFullScreen();
    bool isLVFullScreen() const { return fullScreen_; }
    bool histogramShown() const;
    // With the histogram on, its curve from the picture the main view shows
    // now; nothing while it shows none.
    void drawHistogramOfShownPicture();
    // Floating while the main window is kept in front of everything, normal
    // otherwise; again on every "windowLevelNotif".
    void setpopUpLiveViewWindowLevel();
    // Escape: leaves full screen, otherwise closes the window.
    void cancel();
    // The program's own close (the menu, the shutter pane, a disconnection,
    // Escape): the same close as the close button's, but a shooting does not
    // hold it, as it holds only the close button.
    void closeWindow();
    // The camera's zoom index is above 0.
    bool zoomed() const { return screen_ && screen_->liveViewZoomCurrentIndex() > 0; }
    // The navigator's frame follows a drag unless the camera's zoom index is
    // 0: a camera without a zoom list (-1) lets it move, and so does no
    // camera at all (a window without a screen has none).
    bool navigatorDraggable() const
    {
        return !screen_ || !screen_->cameraConnected() || screen_->liveViewZoomCurrentIndex() != 0;
    }

    FrameImageView& mainImageView() { return *mainImageView_; }
    FrameImageView& navigatorImageView() { return *navigatorImageView_; }
    GridView& overlayer() { return *overlayer_; }
    GridView& zoomOverlayer() { return *zoomOverlayer_; }
    HistogramView& histogramView() { return *histogramView_; }
    DraggableNSView& zoomView() { return *zoomView_; }
    // The surfaces that take presses on the picture and on the navigator.
    PointTrackView& mainTrack() { return *mainTrack_; }
    PointTrackView& navigatorTrack() { return *thumbBgView_; }
    // The views over the AF frame on the picture and on the navigator, while
    // one is drawn there; the screen replaces them with every drawing.
    QPointer<TrackingAreaView> focusView, focusViewOnNavigator;
    std::string liveViewOffText() const { return liveViewOfFLabel_->text(); }
    // The grid over the main and navigator images, when it is switched on and there is an image.
    void drawGridView();
    double scale() const { return scale_; }
    // The main window the screen's alerts are sheets on; none without one.
    QWidget* mainWindow() const { return mainWindow_; }

    // A window frame made to fit the screen's visible frame (bottom-left form):
    // a side longer than the visible frame takes its length and its edge;
    // a frame that fits stays where it is while its
    // title bar lies on the visible frame. One whose title bar is off it
    // opens beside `mainWindow` (right, else left, tops level; narrowed down
    // to `minimumWidth` to fit there), and lies wholly inside it.
    static Rect fitToScreen(Rect frame, const Rect& visible, const std::optional<Rect>& mainWindow = std::nullopt,
        double minimumWidth = 0);
    // Fits the window into the visible frame of the main window's screen
    // (the primary screen without one), title bar included, and keeps it no
    // larger than the screen (set-up, before the window is shown).
    void setUpLiveVIewFrame();
    // The same against a given visible frame and screen size.
    void fitIntoScreen(const Rect& visible, double screenWidth, double screenHeight,
        const std::optional<Rect>& mainWindow = std::nullopt);

protected:
    // Closing tells the screen to stop live view, then to run its own close.
    void closeEvent(QCloseEvent* e) override;
    // A full screen the window system makes is announced as the window's own.
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // A release no view under the pointer took ends here.
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void addAfPointKeys();
    // `drawn`: the panel drawn ahead for the frame, if any.
    void drawHistogram(const std::array<double, 256>& y, std::shared_ptr<const DrawnPanel> drawn = nullptr);
    void placeZoomView();
    void layoutViews();
    void showPanels();
    void placeExitButton(bool full);
    void announceFullScreen(bool full);
    std::string frameSizeText() const;
    bool fullScreen_ = false;
    bool programClose_ = false;
    double remainingTimeOffset_ = 0;
    std::optional<double> powerZoomWidth_; // none before the first fit: the layout's own
    std::optional<double> arrowLeading_;   // none before the first fit: right after the toggles
    bool histogramHidden_ = false, navigatorHidden_ = false;
    BarsHidden barsHidden_;
    bool cameraLiveView_ = false; // the camera runs live view, as of the last control state
    std::uint64_t levelObserver_ = 0;
    std::unique_ptr<QObject> liveResizeWatch_;
    void postDragLiveViewLater();
    std::vector<platform::Timer> laterPosts_;
    bool appeared_ = false;
    LiveViewControls controls_;
    QWidget* mainWindow_;
    LiveViewWindowScreen* screen_ = nullptr;

    double scale_;
    FrameImageView* mainImageView_;
    GridView* overlayer_;
    TintedPanelView* histogramBgView_;
    FrameImageView* histogramImgView_;
    HistogramView* histogramView_;
    FrameImageView* navigatorImageView_;
    GridView* zoomOverlayer_;
    DraggableNSView* zoomView_;
    PointTrackView* mainTrack_;
    PointTrackView* thumbBgView_;
    PointTrackView* histogramTrack_;
    platform::ui::Label* liveViewOfFLabel_;
};

} // namespace solvane::liveview
