#include "app/liveview/window/LiveViewWindowController.h"

#include "app/controls/NSButton_Hover.h"
#include "app/liveview/window/LiveViewToolbar.h"
#include "app/liveview/window/OverlayGeometry.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/GeometryQt.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <map>

namespace solvane::liveview {
namespace {

// Sizes at 100 %; the 150 % window multiplies them.
constexpr double kImageWidth = 1024, kImageHeight = 682, kBarsHeight = 64 + 80 + 80;
// The histogram panel at 100 % and at 150 %.
constexpr Rect kHistPanel {0, 0, 260, 119}, kHistPanel150 {0, 0, 390, 178};

// Frames get their histogram panel drawn ahead only while the panel is
// shown, whatever road shows or hides it.
class HistogramPanelWatch : public QObject {
public:
    explicit HistogramPanelWatch(QWidget* panel)
        : QObject(panel)
        , panel_(panel)
    {
        panel->installEventFilter(this);
        setHistogramPanelShown(!panel->isHidden());
    }
    ~HistogramPanelWatch() override { setHistogramPanelShown(false); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
            setHistogramPanelShown(!panel_->isHidden());
        return false;
    }

private:
    QWidget* panel_;
};

// The window system tells no start or end of a live resize: a window's
// resizes after a rest start one, and it ends when they rest again.
class LiveResizeWatch : public QObject {
public:
    explicit LiveResizeWatch(LiveViewWindowController& window)
        : window_(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Resize || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || !w->isVisible())
            return false;
        const auto [at, starts] = resting_.try_emplace(w);
        if (starts)
            window_.windowWillResize();
        at->second.cancel();
        // Only compared once the window may be gone.
        at->second = platform::RunLoop::main().postAfter(window_.liveResizeEnd, [this, w] { ended(w); });
        return false;
    }
    ~LiveResizeWatch() override
    {
        for (auto& [w, rest] : resting_)
            rest.cancel();
    }

private:
    void ended(const QWidget* w)
    {
        resting_.erase(w);
        if (w == &window_)
            window_.windowDidEndLiveResize();
    }
    LiveViewWindowController& window_;
    std::map<const QWidget*, platform::Timer> resting_;
};

} // namespace

LiveViewWindowController::LiveViewWindowController(bool view150, QWidget* mainWindow, QWidget* parent)
    : QWidget(parent)
    , mainWindow_(mainWindow)
    , scale_(view150 ? 1.5 : 1.0)
{
    const double s = scale_;
    setWindowTitle("Live View");
    // No narrower than the upper bar with every toggle folded away.
    setMinimumSize(int(std::ceil(std::max(kImageWidth * s / 2, upperBarMinimumWidth(s)))),
        int((kImageHeight / 2 + kBarsHeight) * s));
    resize(int(kImageWidth * s), int((kImageHeight + kBarsHeight) * s));
    const BarHeights bars = barHeights(false, view150);
    state.upperViewDefaultHeight = bars.upper;
    state.buttomViewDefaultHeight = bars.bottom;
    state.infoBarHeight = unfoldedInfoBarHeight(view150);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
    setPalette(pal);

    mainImageView_ = new FrameImageView(this);
    mainImageView_->setGroundColor(platform::ui::Color::components(0, 0, 0));
    // The pictures fill their own black ground: nothing under them is painted first.
    mainImageView_->setAttribute(Qt::WA_OpaquePaintEvent);
    mainImageView_->setSharesDrawTarget(true);
    overlayer_ = new GridView(mainImageView_);
    // Drawn over the picture, the grid lets the pointer through to the surfaces below.
    overlayer_->gridTag = 101;
    overlayer_->numberOfRow = 2;
    overlayer_->numberOfCol = 2;

    // The panel, its image view and the histogram each lay a 30 % black of
    // their own; the image view holds no picture and takes no room.
    const auto translucent = platform::ui::Color::components(0, 0, 0, 0.3);
    histogramBgView_ = new TintedPanelView(this);
    histogramBgView_->setTint(translucent);
    histogramImgView_ = new FrameImageView(histogramBgView_);
    histogramImgView_->setObjectName("histogramImgView");
    histogramImgView_->setBackgroundColor(translucent);
    histogramImgView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    histogramImgView_->setFrame({0, 0, 0, 0});
    histogramView_ = new HistogramView(histogramBgView_);
    histogramView_->setBackgroundColor(translucent);
    histogramView_->setSharesDrawTarget(true);
    new HistogramPanelWatch(histogramBgView_);

    navigatorImageView_ = new FrameImageView(this);
    navigatorImageView_->setGroundColor(platform::ui::Color::components(0, 0, 0));
    navigatorImageView_->setAttribute(Qt::WA_OpaquePaintEvent);
    zoomOverlayer_ = new GridView(navigatorImageView_);
    zoomOverlayer_->gridTag = 102;
    zoomOverlayer_->numberOfRow = 2;
    zoomOverlayer_->numberOfCol = 2;
    // Pointer surfaces: under the navigator frame, over the pictures.
    mainTrack_ = new PointTrackView(mainImageView_);
    mainTrack_->ponitTag = 101;
    thumbBgView_ = new PointTrackView(navigatorImageView_);
    thumbBgView_->ponitTag = 102;
    histogramTrack_ = new PointTrackView(histogramBgView_);
    histogramTrack_->ponitTag = 103;
    zoomView_ = new DraggableNSView(navigatorImageView_);
    zoomView_->setBorderColor(platform::ui::Color::components(0xB0 / 255.0, 0xB0 / 255.0, 0xB0 / 255.0));
    zoomView_->setBorderWidth(2);
    zoomView_->canDrag = [this] { return navigatorDraggable(); };

    controls_ = buildLiveViewControls(this, s);
    liveViewOfFLabel_ = new platform::ui::Label(this);
    // Only a text over the picture: a click there is the picture's.
    liveViewOfFLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    liveViewOfFLabel_->setTextColor(Qt::white);
    liveViewOfFLabel_->setPointSize(14 * s, true);
    layoutViews();
    drawHistogram({});
    addAfPointKeys();
    setpopUpLiveViewWindowLevel();
    levelObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::windowLevelNotifcation), nullptr, [this](const auto&) { setpopUpLiveViewWindowLevel(); });
    liveResizeWatch_ = std::make_unique<LiveResizeWatch>(*this);
}

LiveViewWindowController::~LiveViewWindowController()
{
    for (auto& post : laterPosts_)
        post.cancel();
    platform::NotificationCenter::defaultCenter().removeObserver(levelObserver_);
}

void LiveViewWindowController::addAfPointKeys()
{
    // The arrow keys step the AF point while this window is in front, the
    // road the menu's AF-point commands take. As the menu's own keys they
    // would take the arrows from the sliders and fields of every window.
    const std::pair<Qt::Key, std::string_view> keys[] = {
        {Qt::Key_Up, Constants::lVFoucsPointUpButtonAction_MenuShrotcutNotif},
        {Qt::Key_Down, Constants::lVFoucsPointDownButtonAction_MenuShrotcutNotif},
        {Qt::Key_Right, Constants::lVFoucsPointRightButtonAction_MenuShrotcutNotif},
        {Qt::Key_Left, Constants::lVFoucsPointLeftButtonAction_MenuShrotcutNotif}};
    for (const auto& [key, notification] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [name = std::string(notification)] {
            platform::NotificationCenter::defaultCenter().post(name);
        });
    }
}

void LiveViewWindowController::setpopUpLiveViewWindowLevel()
{
    // Below an always-in-front main window, above ordinary windows.
    QWidget* main = mainWindow_;
    const bool mainInFront = main && platform::ui::windowLevel(*main) == platform::ui::kPopUpMenuWindowLevel;
    platform::ui::setWindowLevel(*this, mainInFront ? platform::ui::kFloatingWindowLevel : platform::ui::kNormalWindowLevel);
}

void LiveViewWindowController::cancel()
{
    // A shooting holds only the close button: Escape still closes.
    if (fullScreen_)
        toggleFullScreen();
    else
        closeWindow();
}

void LiveViewWindowController::closeWindow()
{
    programClose_ = true;
    close();
    programClose_ = false;
}

void LiveViewWindowController::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(e);
}

void LiveViewWindowController::mouseReleaseEvent(QMouseEvent* e)
{
    // The other buttons' releases are not a mouse-up.
    if (e->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(e);
    applog::print("mouse up in LV...");
    e->accept();
}

void LiveViewWindowController::layoutViews()
{
    const double s = scale_, w = width(), h = height();
    const bool full = state.isLVFullScreen;
    // The power-zoom group at the width the width pass gave it.
    Rect picture = layoutLiveViewBars(controls_, w, h, s, {state.upperViewDefaultHeight, state.buttomViewDefaultHeight},
        full ? 0 : state.infoBarHeight, powerZoomWidth_, arrowLeading_);
    placeRemainingTimeView(controls_, w, s, remainingTimeOffset_);
    placeInfoLine(controls_, s); // up to the time where the width moved it
    // The movie margin lies between the upper bar and the picture (bottom-left
    // frames: the top edge moves down), the same points at both sizes.
    if (!full)
        picture.size.height = std::max(0.0, picture.height() - state.mainViewTopMargin);
    controls_.upperBar->setVisible(!full && !barsHidden_.upper);
    controls_.infoBar->setVisible(!full && !barsHidden_.info);
    controls_.lowerBar->setVisible(!full && !barsHidden_.lower);
    controls_.collapseButton->setVisible(!full && !barsHidden_.collapse);
    placeExitButton(full);
    mainImageView_->setFrame(full ? Rect {0, 0, w, h} : picture);
    mainTrack_->setFrame(mainImageView_->bounds());
    const double panelY = full ? 0 : picture.minY();
    const Rect& panel = s > 1 ? kHistPanel150 : kHistPanel;
    histogramBgView_->setFrame({10 * s, panelY + 10 * s, panel.width(), panel.height()});
    // The folded bar's button stands over the picture's corner, where the navigator goes.
    const QWidget& collapse = *controls_.collapseButton;
    const bool overPicture = !full && !collapse.isHidden() && h - collapse.y() > picture.minY();
    const double taken = overPicture ? w - collapse.x() : 0;
    navigatorImageView_->setFrame(navigatorFrame(full ? Rect {0, 0, w, h} : picture, w, s, taken));
    showPanels();
    thumbBgView_->setFrame(navigatorImageView_->bounds());
    histogramTrack_->setFrame(histogramBgView_->bounds());
    liveViewOfFLabel_->setVisible(!full);
    liveViewOfFLabel_->setGeometry(int(w / 2 - 100 * s), int(h - picture.maxY() + picture.height() / 2 - 15 * s), int(200 * s),
        int(30 * s));
    liveViewOfFLabel_->setAlignment(Qt::AlignCenter);
    liveViewOfFLabel_->raise();
    drawGridView();
    placeZoomView();
}

void LiveViewWindowController::placeExitButton(bool full)
{
    // The upper bar goes with full screen: the exit button then stands over
    // the picture at the bar's right end, and goes back into the bar after.
    QWidget& exit = *controls_.lVExitFullScreenButton;
    QWidget* home = full ? static_cast<QWidget*>(this) : controls_.upperBar;
    if (exit.parentWidget() != home) {
        const bool shown = !exit.isHidden();
        const QSize size = exit.size();
        exit.setParent(home);
        exit.resize(size);
        exit.setVisible(shown);
    }
    if (!full)
        return;
    const int margin = int(10 * scale_);
    exit.move(width() - exit.width() - margin, margin);
    exit.raise();
}

void LiveViewWindowController::fitBarsToWidth(double remainingTimeOffset, std::optional<double> powerZoomWidth, double arrowLeading)
{
    const bool resized = powerZoomWidth_ != powerZoomWidth;
    remainingTimeOffset_ = remainingTimeOffset;
    powerZoomWidth_ = powerZoomWidth;
    arrowLeading_ = arrowLeading;
    // Only a full layout knows the group's parts' places again.
    if (resized) {
        layoutViews();
        return;
    }
    placeRemainingTimeView(controls_, width(), scale_, remainingTimeOffset_);
    placeInfoLine(controls_, scale_); // the battery may have come or gone
}

void LiveViewWindowController::setPanelsHidden(bool histogram, bool navigator)
{
    histogramHidden_ = histogram;
    navigatorHidden_ = navigator;
    showPanels();
}

void LiveViewWindowController::setBarsHidden(const BarsHidden& hidden)
{
    barsHidden_ = hidden;
    layoutViews();
}

void LiveViewWindowController::showPanels()
{
    const bool full = state.isLVFullScreen;
    histogramBgView_->setVisible(!full && state.isHistogramDispalyOnLV && !histogramHidden_);
    navigatorImageView_->setVisible(!full && state.isZoomNavigationDisplayOnLV && !navigatorHidden_);
}

void LiveViewWindowController::addBoderstoView()
{
    const auto grey = platform::ui::Color::components(0xB0 / 255.0, 0xB0 / 255.0, 0xB0 / 255.0);
    histogramBgView_->addBorder(2, grey);
    navigatorImageView_->addBorder(2, grey);
}

void LiveViewWindowController::applyControlState(const LVControlFacts& facts)
{
    cameraLiveView_ = facts.cameraConnected && facts.liveViewStatusOn;
    const bool full = state.isLVFullScreen;
    const BarHeights bars = barHeights(full, scale_ > 1);
    state.upperViewDefaultHeight = bars.upper;
    state.buttomViewDefaultHeight = bars.bottom;
    controls_.lVExitFullScreenButton->setVisible(facts.cameraConnected && full);
    for (QWidget* never : std::initializer_list<QWidget*> {controls_.stableLineLable_L, controls_.stableLineLable_R,
             controls_.audioMic_Level_L, controls_.audioMic_Level_R})
        never->hide();
    for (const auto& a : directActions())
        controls_.button(a.button)->setEnabled(buttonEnabled(a.button, facts));
    // A folded information bar hides its still-shooting part.
    controls_.infoStillBar->setVisible(facts.cameraConnected && state.infoBarHeight != 0);
    // Full screen has no information bar; leaving it brings the saved height
    // back. The still bar above was judged from the height before: it follows
    // on the next pass.
    if (full)
        state.infoBarHeight = 0;
    const auto toggles = controls_.toggles();
    for (std::size_t i = 0; i < toggles.size(); ++i)
        showOn(*toggles[i], toggleIsOn(UpperBarToggle(i), state, !controls_.infoStillBar->isHidden()));
    // Each toggle's twin in the menu list shows its state by a tick; its
    // title's colour follows its own enabled state.
    for (std::size_t i = 0; i < overflowMenuItems().size(); ++i)
        showImage(*controls_.menuListButtons[i], panelTickImage(
            toggleIsOn(overflowMenuItems()[i].toggle, state, !controls_.infoStillBar->isHidden())));
    controls_.colourMenuListTitles();
    showOn(*controls_.autoRotateCheckBox, state.isAutoRotateChecked);
    controls_.showButtonImages(scale_ > 1);
    showImage(*controls_.collapseButton, collapseButtonImage(state.infoBarHeight));
    state.mainViewTopMargin = facts.movieMode ? 32 : 0;
    layoutViews();
}

void LiveViewWindowController::drawHistogramOfShownPicture()
{
    // The picture on screen: the last frame, or the off picture.
    const auto image = mainImageView_->image();
    if (state.isHistogramDispalyOnLV && image && !image->isNull())
        drawHistogram(histogramYData(framePixels(*image)));
}

bool LiveViewWindowController::histogramShown() const { return !histogramBgView_->isHidden(); }

void LiveViewWindowController::announceFullScreen(bool full)
{
    fullScreen_ = full;
    // What the window system announces for every window of the application,
    // with the window it is about, so the screen tells its own from another's.
    platform::NotificationCenter::defaultCenter().post(
        std::string(full ? Constants::windowWillEnterFullScreenNotif : Constants::windowWillExitFullScreenNotif), this);
}

void LiveViewWindowController::toggleFullScreen()
{
    announceFullScreen(!fullScreen_);
    if (fullScreen_)
        showFullScreen();
    else
        showNormal();
    layoutViews();
}

void LiveViewWindowController::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    // The window system's own way in or out (its key, its menu) counts as
    // the window's: the same announcement, the same layout.
    const bool full = windowState().testFlag(Qt::WindowFullScreen);
    if (full == fullScreen_)
        return;
    announceFullScreen(full);
    layoutViews();
}

void LiveViewWindowController::setLiveViewOn(bool on)
{
    state.isLvButtonON = on;
    if (on)
        liveViewOfFLabel_->setText("");
    else
        showLiveViewOff();
}

void LiveViewWindowController::showLiveViewOff()
{
    liveViewOfFLabel_->setText("Lv OFF");
    mainImageView_->setNamedImage("LVOFF");
    navigatorImageView_->setNamedImage("LVOFF");
}

bool LiveViewWindowController::updateLV(std::span<const std::uint8_t> jpeg) { return showFrame(prepareFrame(jpeg)); }

bool LiveViewWindowController::showFrame(const std::optional<ShownFrame>& frame, bool withHistogram)
{
    std::shared_ptr<const QImage> image = frame ? frame->image : nullptr;
    std::shared_ptr<const ScaledFrame> scaled = frame ? frame->scaled : nullptr;
    if (state.isLvButtonON) {
        liveViewOfFLabel_->setText("");
        mainImageView_->setFrameImage(image, std::move(scaled));
        // The thumbnail follows a connected camera's whole picture only.
        if (screen_ && screen_->cameraConnected() && !zoomed())
            navigatorImageView_->setFrameImage(image);
    } else {
        setLiveViewOn(false);
    }
    drawGridView();
    placeZoomView();
    if (withHistogram)
        drawHistogramOf(frame);
    return frame.has_value();
}

void LiveViewWindowController::drawHistogramOf(const std::optional<ShownFrame>& frame)
{
    drawHistogram(frame ? frame->histogram : std::array<double, 256> {}, frame ? frame->histogramPanel : nullptr);
}

void LiveViewWindowController::drawGridView()
{
    // No grid over the off picture: it lies over live frames only.
    const bool grid = state.isGridDisplayOnLV && cameraLiveView_ && state.isLvButtonON;
    overlayer_->setFrame(mainImageView_->imageRect());
    overlayer_->setVisible(grid && !mainImageView_->imageRect().isEmpty());
    // The navigator's grid stays as it is while its zoom frame is dragged.
    if (lvZoomNavigatorIsDragging())
        return;
    zoomOverlayer_->setFrame(navigatorImageView_->imageRect());
    zoomOverlayer_->setVisible(grid && !navigatorImageView_->imageRect().isEmpty());
}

void LiveViewWindowController::drawHistogram(const std::array<double, 256>& y, std::shared_ptr<const DrawnPanel> drawn)
{
    const Rect panel = histogramBgView_->frame();
    histogramView_->setFrame({2, 2, panel.width() - 2, panel.height() - 2});
    histogramView_->drawnAhead = std::move(drawn);
    // The same levels again draw the same curve.
    if (histogramView_->histYData == y)
        return;
    histogramView_->histYData = y;
    histogramView_->setNeedsDisplay();
}

void LiveViewWindowController::placeZoomView()
{
    const Rect image = navigatorImageView_->imageRect();
    zoomView_->imageframe = image;
    // The overlays build and show it with the navigator; here it only goes.
    if (!state.isZoomNavigationDisplayOnLV || image.isEmpty())
        zoomView_->hide();
}

} // namespace solvane::liveview

namespace solvane::liveview {

Rect LiveViewWindowController::fitToScreen(
    Rect frame, const Rect& visible, const std::optional<Rect>& mainWindow, double minimumWidth)
{
    // Only a side longer than the visible frame is cut; a window the user
    // left partly off the screen stays there. A cut height also moves onto
    // the visible frame, so the title bar stays reachable; a cut width keeps
    // the window's own x.
    if (frame.height() > visible.height())
        frame = {frame.minX(), visible.minY(), frame.width(), visible.height()};
    if (frame.width() > visible.width())
        frame = {frame.minX(), frame.minY(), visible.width(), frame.height()};
    // A title bar off the screen leaves nothing to move the window by: that
    // one goes onto the screen.
    constexpr double kTitleBarGrip = 40;
    const bool titleBarOnScreen = frame.maxY() <= visible.maxY() && frame.maxY() >= visible.minY()
        && std::min(frame.maxX(), visible.maxX()) - std::max(frame.minX(), visible.minX()) >= kTitleBarGrip;
    return titleBarOnScreen ? frame : platform::ui::fitWindowFrame(frame, visible, mainWindow, minimumWidth);
}

void LiveViewWindowController::setUpLiveVIewFrame()
{
    const QWidget* main = mainWindow_;
    const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window manager's frame around the main window tells how much the
    // title bar and borders add to this window too.
    QMargins decoration;
    if (main && main->isVisible()) {
        const QRect outer = main->frameGeometry(), inner = main->geometry();
        decoration = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom());
    }
    const QRect available = screen->availableGeometry();
    const double height = available.height();
    std::optional<Rect> beside;
    if (main && main->isVisible()) {
        // The main window's footprint for this window's content: its own
        // content widened by both windows' side borders.
        const int sides = decoration.left() + decoration.right();
        beside = platform::ui::fromQtRect(QRectF(main->geometry().adjusted(-sides, 0, sides, 0)), height);
    }
    fitIntoScreen(platform::ui::fromQtRect(QRectF(available.marginsRemoved(decoration)), height), screen->size().width(),
        screen->size().height(), beside);
}

void LiveViewWindowController::fitIntoScreen(
    const Rect& visible, double screenWidth, double screenHeight, const std::optional<Rect>& mainWindow)
{
    if (visible.isEmpty())
        return;
    const Rect frame = platform::ui::frameOf(*this);
    // Narrower than its upper bar the window would lay the bar's two groups over each other.
    const Rect fitted = fitToScreen(frame, visible, mainWindow, std::max(double(minimumWidth()), upperBarMinimumWidth(scale_)));
    setMaximumSize(int(screenWidth), int(screenHeight));
    // The smallest size must not hold the window larger than the visible frame.
    setMinimumSize(std::min(minimumWidth(), int(visible.width())), std::min(minimumHeight(), int(visible.height())));
    if (fitted != frame)
        platform::ui::setFrame(*this, fitted);
    // A hidden window gets its resize event only when shown.
    layoutViews();
}

void LiveViewWindowController::closeEvent(QCloseEvent* e)
{
    // A shooting holds the window open, as its disabled close button tells.
    if (!programClose_ && !platform::ui::isWindowButtonEnabled(*this, platform::ui::WindowButton::Close)) {
        e->ignore();
        return;
    }
    if (screen_)
        screen_->windowWillClose();
    applog::info("Live View window will close"); // the system log's line, not a terminal's
    auto& center = platform::NotificationCenter::defaultCenter();
    for (std::string_view name : {Constants::liveViewStopNotif, Constants::liveViewWindowCloseNotify, Constants::updateUINotif})
        center.post(std::string(name));
    QWidget::closeEvent(e);
}

void LiveViewWindowController::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!appeared_) {
        appeared_ = true;
        if (screen_)
            screen_->viewWillAppear();
    }
}

void LiveViewWindowController::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // Entering or leaving full screen hides nothing for good.
    if (appeared_ && !isVisible() && !isMinimized()) {
        appeared_ = false;
        if (screen_)
            screen_->viewWillDisappear();
    }
}

void LiveViewWindowController::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutViews();
    applog::print("windowDidResize");
    applog::print(frameSizeText());
    postDragLiveView();
}

void LiveViewWindowController::windowWillResize()
{
    applog::print("windowWillResize");
    applog::print(frameSizeText());
    postDragLiveViewLater();
}

void LiveViewWindowController::windowDidEndLiveResize()
{
    applog::print("windowDidEndLiveResize--------------->");
    applog::print(frameSizeText());
    postDragLiveViewLater();
}

std::string LiveViewWindowController::frameSizeText() const
{
    // The window's frame, the window system's title bar and borders included.
    const QSize frame = frameGeometry().size();
    return pointText({double(frame.width()), double(frame.height())});
}

void LiveViewWindowController::postDragLiveViewLater()
{
    std::erase_if(laterPosts_, [](const platform::Timer& t) { return !t.isActive(); });
    laterPosts_.push_back(platform::RunLoop::main().postAfter(liveResizePause, [this] { postDragLiveView(); }));
}

void LiveViewWindowController::postDragLiveView() const
{
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::DragLiveView), nullptr, {{"data", double(width())}});
}

} // namespace solvane::liveview
