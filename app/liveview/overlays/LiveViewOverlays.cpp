#include "app/liveview/overlays/LiveViewOverlays.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"

#include "app/shared/AppLog.h"

#include "app/liveview/LVImageLayers/ViewExtensions.h"
#include "app/liveview/component/LiveViewScreenBase.h"
#include "app/liveview/component/LiveViewScreenContext.h"
#include "app/liveview/overlays/SpotWbView.h"
#include "app/liveview/window/LiveViewViews.h"

#include "app/utilities/AppState.h"

#include "app/liveview/controlstate/LiveViewControlRules.h"
#include "app/liveview/focus/FocusRules.h"
#include "app/liveview/focusframes/FocusFrameRules.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/ImageStore.h"

#include <QEvent>

#include <cmath>
#include <functional>
#include <span>

namespace solvane::liveview {
namespace {

// Calls `moved` whenever the watched widget moves.
class MoveWatch final : public QObject {
public:
    explicit MoveWatch(std::function<void()> moved) : moved_(std::move(moved)) { }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Move)
            moved_();
        return false;
    }

private:
    std::function<void()> moved_;
};

// The luma from which a pixel counts as blown out.
constexpr std::int64_t kHighlightLuma = 248;

// The highlight overlay of a whole decoded frame, as the frame's thread and
// the switch make it.
HighlightMarks highlightOf(const QImage& frame, const QImage& pattern)
{
    // Room for the whole frame: the next frame's marks may cover more of it.
    LVGraphicUtilities::CutOverlay cut = LVGraphicUtilities::createCutMaskImage(
        frame, kHighlightLuma, pattern, [room = frame.size()](QSize size) { return marksImage(size, room); });
    HighlightMarks m;
    m.frameWidth = frame.width();
    m.frameHeight = frame.height();
    if (cut.image.isNull())
        return m;
    m.x = cut.at.x();
    m.y = cut.at.y();
    m.width = cut.at.width();
    m.height = cut.at.height();
    m.mask = std::make_shared<const QImage>(std::move(cut.image));
    return m;
}

// The same for a frame's JPEG bytes, decoded whole; none when they do not decode.
std::optional<HighlightMarks> highlightOfJpeg(std::span<const std::uint8_t> jpeg, const QImage& pattern)
{
    auto decoded = decodeJpeg(jpeg);
    if (!decoded)
        return std::nullopt;
    return highlightOf(*frameImage(std::move(*decoded)), pattern);
}

} // namespace

LiveViewOverlays::LiveViewOverlays(LiveViewScreenBase& screen, LiveViewScreenContext& cx)
    : cx_(cx), highlightPattern_(platform::ui::ImageStore::shared().image("LiveView_HighlightBlendImage_Slash"))
{
    auto& window = cx.window();
    main_ = new PictureOverlayView(&window.mainImageView());
    navigator_ = new PictureOverlayView(&window.navigatorImageView());
    spotWb_ = new SpotWbView(&window.mainImageView());
    spotWb_->hide();
    spotWb_->onClick = [&cx](Point kept) { cx.spotWBYellowFramPoint = kept; };
    // Children made after their window shows stay hidden unless shown.
    main_->show();
    navigator_->show();
    screen_ = &screen;
    zoomFrameWatch_ = std::make_unique<MoveWatch>([this] {
        if (cx_.window().zoomView().isMouseDragging)
            repaint();
    });
    window.zoomView().installEventFilter(zoomFrameWatch_.get());
}

LiveViewOverlays::~LiveViewOverlays()
{
    setHighlightMarker(nullptr);
    screen_->zoomNavigationTimer.cancel();
    delete main_.data();
    delete navigator_.data();
    delete spotWb_.data();
}

void LiveViewOverlays::makeFocusAreaView() { makeFocusArea(false); }
void LiveViewOverlays::makeFocusAreaForNavigatorView() { makeFocusArea(true); }
void LiveViewOverlays::removeFoucsAreaView() { removeFocusArea(); }
void LiveViewOverlays::removeZoomAreaView()
{
    zoomArea_.reset();
    repaint();
}
void LiveViewOverlays::showZoomNavigationViewOnLV()
{
    if (!cx_.state().isZoomNavigationDisplayOnLV || !cx_.camera() || !cx_.state().isLvButtonON)
        return;
    // The camera's newest live-view data, read once, whether shown yet or not.
    const auto header = cx_.newestHeader();
    layGrids();
    // Without the camera facade the zoom area shown stays as it is.
    if (cx_.controller() && placeZoomArea(header ? &*header : nullptr))
        layFocusFramesFromNewest();
    repaint();
}

void LiveViewOverlays::drawHighlightView() { drawHighlight(); }
void LiveViewOverlays::setHorizonPitchingandRolling() { drawLevels(); }
void LiveViewOverlays::drawSpotWBView() { drawSpotWb(); }

const OverlayContent& LiveViewOverlays::mainContent() const { return main_->content; }
const OverlayContent& LiveViewOverlays::navigatorContent() const { return navigator_->content; }
bool LiveViewOverlays::spotWbViewShown() const { return !spotWb_->isHidden(); }

void LiveViewOverlays::makeFocusArea(bool onNavigator, const LiveViewHeaderSnapshot* header)
{
    auto& frames = onNavigator ? navigatorFrames_ : mainFrames_;
    auto& faces = onNavigator ? navigatorFaces_ : mainFaces_;
    frames.clear();
    faces = 0;
    auto& view = onNavigator ? cx_.window().focusViewOnNavigator : cx_.window().focusView;
    delete view.data();
    view = nullptr;
    const auto d = cx_.camera();
    const auto* h = header ? header : cx_.header();
    auto& mapping = onNavigator ? navigatorFramesMapping_ : mainFramesMapping_;
    mapping.reset();
    if (h)
        mapping = onNavigator ? cx_.navigatorMapping(*h) : cx_.mainMapping(*h);
    // Frames belong to a running live view only.
    if (!h || !mapping || !d || !d->liveView().iSLiveViewStatusON || !cx_.state().isLvButtonON) {
        mapping.reset();
        repaint();
        return;
    }
    // On a zoomed navigator the zoom area stands where the AF frame would.
    const bool withAF = !onNavigator || !cx_.zoomed();
    const FocusFrames placed = placeFocusFrames(*h, *mapping, isWideAreaMode(*d), true, withAF, !cx_.zoomed());
    if (placed.af) {
        frames.push_back(*placed.af);
        placeFocusView(onNavigator, mapping->pictureToView(placed.af->picture));
    }
    frames.insert(frames.end(), placed.faces.begin(), placed.faces.end());
    faces = placed.faces.size();
    repaint();
}

void LiveViewOverlays::placeFocusView(bool onNavigator, const Rect& inView)
{
    // A new view for every drawing: it starts with the pointer outside.
    auto& window = cx_.window();
    auto& view = onNavigator ? window.focusViewOnNavigator : window.focusView;
    view = new TrackingAreaView(onNavigator ? &window.navigatorTrack() : &window.mainTrack());
    view->setObjectName(onNavigator ? "focusViewOnNavigator" : "focusView");
    view->setFrame(inView);
    view->show();
}

void LiveViewOverlays::removeFocusArea()
{
    // One line for each face or subject frame taken off; the AF frame is not one.
    for (std::size_t i = 0; i < mainFaces_ + navigatorFaces_; ++i)
        applog::print("for loop entered");
    for (auto* view : {&cx_.window().focusView, &cx_.window().focusViewOnNavigator}) {
        delete view->data();
        *view = nullptr;
    }
    mainFrames_.clear();
    navigatorFrames_.clear();
    mainFramesMapping_.reset();
    navigatorFramesMapping_.reset();
    mainFaces_ = navigatorFaces_ = 0;
    repaint();
}

void LiveViewOverlays::removeHighlightView()
{
    highlight_ = {};
    repaint();
}

void LiveViewOverlays::drawHighlight()
{
    // The marks come with the frame, made while it was prepared; a frame
    // prepared before the display was on gets them here.
    const auto& frame = cx_.frame();
    if (!frame || !frame->shown) {
        drawHighlightMarks({});
        return;
    }
    if (frame->shown->highlightMade)
        drawHighlightMarks(frame->shown->highlight);
    else
        drawHighlightMarks(highlightOfJpeg(frame->image, highlightPattern_).value_or(HighlightMarks {}));
}

void LiveViewOverlays::drawHighlightOfNewestFrame()
{
    // Frames prepared from now on come with their marks.
    wantHighlightMarks(true);
    const auto* controller = cx_.controller();
    if (!controller)
        return;
    const auto record = controller->hVLiveViewData();
    // Only over a picture on screen, from bytes that decode.
    if (!record || !cx_.window().mainImageView().image() || record->image.empty())
        return;
    if (auto marks = highlightOfJpeg(record->image, highlightPattern_))
        drawHighlightMarks(std::move(*marks));
}

void LiveViewOverlays::wantHighlightMarks(bool wanted)
{
    if (wanted)
        setHighlightMarker([pattern = highlightPattern_](const QImage& f) { return highlightOf(f, pattern); });
    else
        setHighlightMarker(nullptr);
}

void LiveViewOverlays::drawHighlightMarks(HighlightMarks marks)
{
    highlight_ = cx_.state().isLvButtonON ? std::move(marks) : HighlightMarks {};
    repaint();
}

void LiveViewOverlays::drawLevels()
{
    const auto& s = cx_.state();
    const auto* h = cx_.header();
    if (!cx_.camera() || !h || !s.isLvButtonON || s.isLVFullScreen || !s.isLevelBarDisplayOnLV)
        return;
    const LevelAngles a = levelAngles(*h, s.isAutoRotateChecked, s.rotateDirectionValue);
    const auto text = [](std::optional<float> v) { return v ? std::to_string(*v) : std::string("unavailable"); };
    applog::print("level vertical = " + text(a.vertical) + ", horizontal = " + text(a.horizontal));
    const LevelMark vertical = levelMark(a.vertical, true);
    if (vertical.kind == LevelMark::Kind::invalid)
        applog::print("== LevelUpDownStatusInvalid ==");
    else if (*a.vertical <= -10)
        applog::print("== LevelUpDownStatusTooDown_Over ==");
    else if (*a.vertical > 10)
        applog::print("== LevelUpDownStatusTooUp_Over ==");
    vertical_ = levelPicture(vertical, true);
    horizontal_ = levelPicture(levelMark(a.horizontal, false), false);
}

void LiveViewOverlays::drawSpotWb()
{
    // Without a picture on screen the surface has an empty frame: it shows nothing and takes no click.
    const auto mapping = cx_.mainMapping();
    spotWb_->setFrame(mapping ? mapping->pictureToView(mapping->picture()) : Rect {});
    spotWb_->show();
    spotWb_->raise();
    if (!mapping) {
        spotFrame_.reset();
        return;
    }
    // In the surface's points, as the click was kept; its picture is the one of this build.
    const Rect surface = spotWb_->frame();
    const Point at = spotWbFrameOrigin(cx_.spotWBYellowFramPoint.value_or(Point {10, 10}), surface.size);
    spotFrame_ = Rect {surface.minX() + at.x, surface.minY() + at.y, kSpotWbFrameSide, kSpotWbFrameSide};
    spotImage_ = spotWbFrameImage(cx_.state().isSpotWBResultSuceess);
}

bool LiveViewOverlays::placeZoomArea(const LiveViewHeaderSnapshot* h)
{
    zoomArea_.reset();
    if (!h || !cx_.state().isZoomNavigationDisplayOnLV)
        return false;
    auto& frame = cx_.window().zoomView();
    // Without the whole area's size there is no zoom area: the old one goes, no new one comes.
    const bool whole = h->total.width > 0 && h->total.height > 0;
    const auto mapping = whole ? cx_.navigatorMapping(*h) : std::nullopt;
    if (!mapping && whole && cx_.window().navigatorImageView().imageRect().isEmpty()) {
        // No picture yet: an empty area at the navigator's corner, its band round that point.
        zoomArea_ = Rect {};
        zoomAreaInView_ = true;
        frame.setFrame(Rect {});
        frame.show();
        return true;
    }
    if (!mapping) {
        frame.hide();
        return false;
    }
    zoomAreaInView_ = false;
    // The frame and its band mark the area the camera displays, zoomed or not.
    const Rect at = zoomAreaInView(*h, *mapping);
    zoomArea_ = mapping->viewToPicture(at);
    // Also while the user drags it: the frame goes back to the camera's area.
    frame.setFrame(at);
    frame.show();
    return true;
}

void LiveViewOverlays::frameShown()
{
    // The zoom frame is built where the navigator shows or refreshes, not here.
    layGrids();
    repaint();
}

void LiveViewOverlays::layGrids()
{
    auto& window = cx_.window();
    const auto* app = cx_.app();
    const auto* options = app && app->OptionObj ? &app->OptionObj->LVSetting : nullptr;
    const auto apply = [](GridView& grid, const GridLook& look) {
        // Every frame lays the grids: an unchanged one is not drawn again,
        // nor the picture under it.
        if (grid.numberOfRow == look.rows && grid.numberOfCol == look.columns && grid.tickness == look.lineWidth
            && grid.gridLineColor == look.colour && grid.showDiagnalGrid == look.diagonals)
            return;
        grid.numberOfRow = look.rows;
        grid.numberOfCol = look.columns;
        grid.tickness = look.lineWidth;
        grid.gridLineColor = look.colour;
        grid.showDiagnalGrid = look.diagonals;
        grid.setNeedsDisplay();
    };
    const auto& s = cx_.state();
    apply(window.overlayer(), gridLook(options, s.isGridDisplayOnLV && s.isLvButtonON));
    apply(window.zoomOverlayer(), gridLook(options, false));
}

void LiveViewOverlays::refresh()
{
    const auto& s = cx_.state();
    followNavigator();
    wantHighlightMarks(s.isHighLightDispalyOnLV);
    layGrids();
    if (!s.isHighLightDispalyOnLV)
        highlight_ = {};
    if (!s.isSpotWBDispalyOnLV) {
        spotWb_->hide();
        spotFrame_.reset();
    }
    // The focus frames follow the toggles at once, from the latest record,
    // also while no new frame comes (a long exposure).
    removeFocusArea();
    layFocusFramesFromNewest();
    repaint();
}

void LiveViewOverlays::layFocusFramesFromNewest()
{
    const auto& s = cx_.state();
    if (!s.isFocusAreaDisplayOnLV || s.isSpotWBDispalyOnLV)
        return;
    // One copy for both pictures.
    const auto header = cx_.newestHeader();
    if (header && cx_.window().mainImageView().image()) {
        makeFocusArea(false, &*header);
        if (s.isZoomNavigationDisplayOnLV)
            makeFocusArea(true, &*header);
    }
}

void LiveViewOverlays::followNavigator()
{
    // The control rules show the navigator: not in full screen, nor with the
    // switch off or the navigator's button off limits.
    controlstate::ControlStateFacts f;
    f.base = screen_->controlFacts();
    f.fullScreen = cx_.state().isLVFullScreen;
    f.zoomNavigationDisplay = cx_.state().isZoomNavigationDisplayOnLV;
    f.searchButtonEnabled = controlstate::rule(controlstate::Rule::searchEnabled, f);
    if (!cx_.camera() || controlstate::rule(controlstate::Rule::zoomNavigationHidden, f)) {
        stopZoomNavigationUpdateTimer();
        removeZoomAreaView();
        return;
    }
    startZoomNavigationUpdateTimer();
    showZoomNavigationViewOnLV();
}

bool LiveViewOverlays::wholeFrameShown() const
{
    const auto d = cx_.camera();
    return d && cx_.state().isLvButtonON && d->liveView().liveViewZoomCurrentIndex == 0;
}

void LiveViewOverlays::startZoomNavigationUpdateTimer()
{
    if (!cx_.camera()) {
        stopZoomNavigationUpdateTimer();
        return;
    }
    // A running timer is left alone, also while zoomed; none starts on a zoomed picture.
    auto& timer = screen_->zoomNavigationTimer;
    if (timer.isActive() || !wholeFrameShown())
        return;
    timer = platform::RunLoop::main().addRepeatingTimer(
        std::chrono::milliseconds(int(LiveViewScreenState::zoomTimer * 1000)), [this] { updateZoomNavigationImage(); });
}

void LiveViewOverlays::stopZoomNavigationUpdateTimer() { screen_->zoomNavigationTimer.cancel(); }

void LiveViewOverlays::updateZoomNavigationImage()
{
    // Every 2 s the thumbnail takes the whole picture and the zoom area is
    // drawn anew, also while no frames come.
    if (!cx_.camera())
        return;
    auto& window = cx_.window();
    if (wholeFrameShown())
        window.navigatorImageView().setFrameImage(window.mainImageView().image());
    if (!lvZoomNavigatorIsDragging())
        showZoomNavigationViewOnLV();
}

void LiveViewOverlays::liveViewStopped()
{
    mainFrames_.clear();
    navigatorFrames_.clear();
    mainFramesMapping_.reset();
    navigatorFramesMapping_.reset();
    mainFaces_ = navigatorFaces_ = 0;
    highlight_ = {};
    zoomArea_.reset();
    vertical_.reset();
    horizontal_.reset();
    spotFrame_.reset();
    spotWb_->hide();
    repaint();
}

namespace {

// Raising repaints the whole widget even when it is already on top, and the
// overlays are raised for every frame.
void raiseOnce(QWidget& w)
{
    const QWidget* parent = w.parentWidget();
    if (!parent || parent->children().isEmpty() || parent->children().constLast() != &w)
        w.raise();
}

} // namespace

void LiveViewOverlays::repaint()
{
    if (!main_ || !navigator_ || !spotWb_)
        return;
    const auto& s = cx_.state();
    const auto d = cx_.camera();
    auto& window = cx_.window();
    main_->setFrame(window.mainImageView().bounds());
    navigator_->setFrame(window.navigatorImageView().bounds());
    for (QWidget* top : {static_cast<QWidget*>(main_.data()), static_cast<QWidget*>(navigator_.data())})
        raiseOnce(*top);
    if (!spotWb_->isHidden())
        raiseOnce(*spotWb_);

    OverlayContent m;
    m.mapping = cx_.mainMapping();
    if (!m.mapping)
        m.mapping = mainFramesMapping_;
    m.frames = mainFrames_;
    // The marks belong to the live picture, never to the "Lv OFF" one.
    if (s.isHighLightDispalyOnLV && s.isLvButtonON)
        m.highlight = highlight_;
    if (s.isSpotWBDispalyOnLV)
        m.spotWbFrame = spotFrame_;
    m.spotWbImage = spotImage_;
    // The indicators show only where the bars show, over a running live view.
    const bool levels = d && d->liveView().iSLiveViewStatusON && s.isLvButtonON && !s.isLVFullScreen
        && s.isLevelBarDisplayOnLV && !s.isSpotWBDispalyOnLV;
    if (levels) {
        m.verticalLevel = vertical_;
        m.horizontalLevel = horizontal_;
        m.levelScale = window.scale();
    }
    main_->setContent(std::move(m));

    OverlayContent n;
    n.mapping = cx_.navigatorMapping();
    if (!n.mapping)
        n.mapping = navigatorFramesMapping_;
    n.frames = navigatorFrames_;
    n.zoomArea = zoomArea_;
    n.zoomAreaInView = zoomAreaInView_;
    // The band goes with the frame the user drags; the camera's answer follows.
    if (const auto& frame = window.zoomView(); zoomArea_ && frame.isMouseDragging) {
        if (zoomAreaInView_)
            n.zoomArea = frame.frame();
        else if (n.mapping)
            n.zoomArea = n.mapping->viewToPicture(frame.frame());
    }
    navigator_->setContent(std::move(n));
}

} // namespace solvane::liveview
