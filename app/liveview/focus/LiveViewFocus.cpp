#include "app/liveview/focus/LiveViewFocus.h"
#include "app/panes/shutter/ShutterPaneRules.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/liveview/LVImageLayers/ViewExtensions.h"
#include "app/liveview/component/LiveViewScreenBase.h"
#include "app/liveview/component/LiveViewScreenContext.h"
#include "app/liveview/window/LiveViewViews.h"
#include "app/shared/AppLog.h"
#include "app/shared/Palette.h"

#include "app/controls/NSButton_Hover.h"
#include "app/shared/Constants.h"
#include "app/utilities/AppState.h"
#include "app/utilities/StateChecks.h"

#include "platform/runloop/RunLoop.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "platform/ui/Alert.h"
#include "app/controls/AppWindows.h"

#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

namespace solvane::liveview {

namespace {

using platform::ui::Point;

// A point of the window (bottom-left) in a view's own bottom-left points.
Point inView(const QWidget& view, Point inWindow)
{
    const QWidget* top = view.window();
    const QPointF q = view.mapFrom(top, QPointF(inWindow.x, top->height() - inWindow.y));
    return {q.x(), view.height() - q.y()};
}

} // namespace

namespace {

// Calls `disabled` when a watched widget becomes disabled.
class DisabledWatch : public QObject {
public:
    explicit DisabledWatch(std::function<void()> disabled) : disabled_(std::move(disabled)) { }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::EnabledChange && !static_cast<QWidget*>(o)->isEnabled())
            disabled_();
        return false;
    }

private:
    std::function<void()> disabled_;
};

// The speed frame and its label stand in for the hidden pop-up: a press on
// them opens its list over the frame, unless the pop-up is disabled.
class SpeedListOpener : public QObject {
public:
    SpeedListOpener(QWidget& frame, QComboBox& list) : frame_(frame), list_(list) { }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        if (list_.isEnabled()) {
            list_.setGeometry(frame_.rect());
            list_.showPopup();
        }
        return true;
    }

private:
    QWidget& frame_;
    QComboBox& list_;
};

// The bottom bar's sections on their dark ground with clear, rounded
// edges, and its separators; its buttons are styled with the bars'.
void styleBottomBar(const LiveViewControls& c)
{
    for (platform::ui::View* section : {c.lowerBarFocusView, c.lowerBarWBView, c.lowerBarZoomView}) {
        section->setBackgroundColor(Palette::backgrounddarkgrey_191919());
        setViewBorder(*section);
    }
    for (FrameImageView* separator : {c.focusSperate1Label, c.focusSperate2Label})
        separator->setBackgroundColor(Palette::buttonNormalColor());
}

} // namespace

LiveViewFocus::LiveViewFocus(LiveViewScreenBase& screen, LiveViewScreenContext& cx) : screen_(screen), cx_(cx)
{
    const auto& c = cx.window().controls();
    styleBottomBar(c);
    disabledWatch_ = std::make_unique<DisabledWatch>([this] { powerZoomDisabled(); });
    for (auto* b : {c.zoomWButton, c.zoomTButton}) {
        b->behaviour().isMouseUPDownActionRequired = true;
        b->installEventFilter(disabledWatch_.get());
    }
    auto* speeds = c.powerZoomTouchPopUpButton;
    for (const auto& title : cx.state().powerZoomArray)
        speeds->addItem(QString::fromStdString(title));
    QObject::connect(speeds, &QComboBox::currentIndexChanged, speeds, [this](int index) {
        auto& s = cx_.state();
        if (index < 0 || std::size_t(index) >= s.powerZoomArray.size())
            return;
        s.powerZoomSelectedIndex = index;
        cx_.window().controls().powerZoomPopUpLabel->setText(s.powerZoomArray[std::size_t(index)]);
    });
    speedListOpener_ = std::make_unique<SpeedListOpener>(*c.powerZoomPopUpView, *speeds);
    for (QWidget* w : std::initializer_list<QWidget*> {c.powerZoomPopUpView, c.powerZoomPopUpLabel})
        w->installEventFilter(speedListOpener_.get());
    cx.window().zoomView().onMoved = [](Point centre) {
        platform::NotificationCenter::defaultCenter().post(
            std::string(Constants::zoomNavigatorMouseDragingNotif), nullptr, {{"data", centre}});
    };
}

void LiveViewFocus::focusAFButtonAction()
{
    if (!cx_.camera())
        return;
    camera::FocusDrive drive;
    drive.kind = camera::FocusDrive::Kind::startAF;
    drive.done = [this, alive = cx_.tasks().watch(), model = std::weak_ptr(cx_.camera())](
                     std::optional<camera::FocusDriven> driven) {
        if (const auto d = model.lock(); d && driven && driven->af)
            d->edit().focus().liveContrastAF = driven->af->contrastAF;
        if (alive())
            screen_.updateUI();
    };
    cx_.tasks().drive(std::move(drive));
}

void LiveViewFocus::focusCCButtonAction()
{
    if (!cx_.camera())
        return;
    camera::FocusDrive drive;
    drive.kind = camera::FocusDrive::Kind::endTracking;
    drive.done = [this, alive = cx_.tasks().watch()](std::optional<camera::FocusDriven>) {
        if (alive())
            screen_.updateUI();
    };
    cx_.tasks().drive(std::move(drive));
}

void LiveViewFocus::setMFDriveStepValueToHvManager(const MFDriveStep& drive)
{
    camera::FocusDrive manual;
    manual.kind = camera::FocusDrive::Kind::manual;
    manual.step = drive.step;
    manual.direction = drive.direction;
    manual.done = [this, alive = cx_.tasks().watch(), model = std::weak_ptr(cx_.camera())](
                      std::optional<camera::FocusDriven> driven) {
        if (const auto d = model.lock(); d && driven)
            d->edit().focus().mFDriveStep = driven->driveStep;
        if (!alive())
            return;
        screen_.updateUI();
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    };
    cx_.tasks().drive(std::move(manual));
}

void LiveViewFocus::zoomWButtonAction()
{
    powerZoomButton(*cx_.window().controls().zoomWButton, PowerZoomDriveDirectionType::W);
}

void LiveViewFocus::zoomTButtonAction()
{
    powerZoomButton(*cx_.window().controls().zoomTButton, PowerZoomDriveDirectionType::T);
}

void LiveViewFocus::afPointAction(const platform::Notification& n)
{
    if (const auto* p = n.find<Point>("data"))
        pressAt(*p, false);
}

void LiveViewFocus::spotWBPointAction(const platform::Notification& n)
{
    if (const auto* p = n.find<Point>("data"))
        pressAt(*p, true);
}

void LiveViewFocus::zoomNavigatorMouseDragingAction(const platform::Notification& n)
{
    if (const auto* p = n.find<Point>("data"))
        zoomFrameMoved(*p);
}

void LiveViewFocus::focusPointUpAction() { keyMove(KeyMove::up); }
void LiveViewFocus::focusPointDownAction() { keyMove(KeyMove::down); }
void LiveViewFocus::focusPointLeftAction() { keyMove(KeyMove::left); }
void LiveViewFocus::focusPointRightAction() { keyMove(KeyMove::right); }

void LiveViewFocus::buttonPressedSetting()
{
    // The bottom bar's and the turn and zoom buttons show their pressed look while held.
    const auto& c = cx_.window().controls();
    for (auto* b : {c.focusAFButton, c.focusLeftArrow3Button, c.focusLeftArrow2Button, c.focusLeftArrow1Button,
             c.focusRightArrow1Button, c.focusRightArrow2Button, c.focusRightArrow3Button, c.focusCCButton,
             c.zoomWButton, c.zoomTButton, c.rotateLeft, c.rotateRight, c.rotateNone, c.zoomOut, c.zoomIn,
             c.zoomToNormalButton, c.windowStretch, c.lVExitFullScreenButton})
        b->behaviour().isbuttonPressRequired = true;
}

LiveViewFocus::~LiveViewFocus()
{
    screen_.powerZoomProgressBarTimer.cancel();
    cx_.window().zoomView().onMoved = nullptr;
}

TouchFacts LiveViewFocus::facts(TouchPath path, const LiveViewHeaderSnapshot* header) const
{
    TouchFacts f;
    f.path = path;
    const auto& s = cx_.state();
    f.liveViewOn = s.isLvButtonON;
    if (const auto* app = cx_.app()) {
        f.shootingBlocks = path == TouchPath::pointer ? utilities::checkisPhotoShootingGoing(*app)
                                                      : utilities::shootingGoing(*app);
        if (app->OptionObj)
            f.touchOption = app->OptionObj->LVSetting.lvTouchViewType;
    }
    f.spotWbDisplayOn = s.isSpotWBDispalyOnLV;
    const long long spot = s.spotWbMeasureState;
    f.spotWbMeasuring = spot == 2;
    f.spotWbResultShown = spot == 3 || spot == 4;
    f.navigatorShown = s.isZoomNavigationDisplayOnLV;
    f.focusAreaDisplayOn = s.isFocusAreaDisplayOnLV;
    if (header)
        f.recognitionOn = header->recognitionOn();
    if (const auto d = cx_.camera()) {
        f.depthTracking = isDepthTracking(*d);
        f.focusPointLocked = d->focus().iSfocusPointLock == 1;
        // Over an AF frame only where one is drawn: its view asks the pointer.
        const auto& w = cx_.window();
        for (const TrackingAreaView* v : {w.focusView.data(), w.focusViewOnNavigator.data()})
            if (v && v->isMouseOverTheView)
                f.pointerOverAfFrame = true;
    }
    return f;
}

void LiveViewFocus::pressAt(Point inWindow, bool spotWb)
{
    const TrackViewType track = trackAreaView();
    // A press off the main picture counts only while zoomed, on the navigator.
    if (track == TrackViewType::NoTrackView || (spotWb && track != TrackViewType::MainView))
        return;
    const bool navigator = track == TrackViewType::NavigatorView;
    if (navigator && !cx_.zoomed())
        return;
    auto& window = cx_.window();
    const FrameImageView& view = navigator ? window.navigatorImageView() : window.mainImageView();
    sendPointerPoint(navigator, inView(view, inWindow));
}

void LiveViewFocus::zoomFrameMoved(Point inNavigator)
{
    // The frame's centre comes in the navigator's coordinates, yet the view
    // that scales it is the one the pointer last entered, as for a press.
    const TrackViewType track = trackAreaView();
    if (track == TrackViewType::NoTrackView)
        return;
    sendPointerPoint(track == TrackViewType::NavigatorView, inNavigator);
}

void LiveViewFocus::sendPointerPoint(bool navigator, Point local)
{
    // The extent and the header copy are the camera's newest live-view
    // data, shown or not.
    const auto h = cx_.newestHeader();
    if (!h)
        return;
    const auto mapping = navigator ? cx_.navigatorMapping(*h) : cx_.mainMapping(*h);
    if (!mapping)
        return;
    const auto point = mapping->viewToCamera(local);
    if (!point)
        return;
    TouchFacts f = facts(TouchPath::pointer, &*h);
    f.onMainView = !navigator;
    f.onNavigator = navigator;
    send(f, *point);
}

void LiveViewFocus::keyMove(KeyMove move)
{
    if (move == KeyMove::right)
        applog::print("foucsPointRightAction");
    else if (move == KeyMove::left)
        applog::print("foucsPointLeftAction");
    if (!cx_.camera())
        return;
    const bool zoomed = cx_.zoomed();
    // The camera's newest live-view data, shown or not, read once: the start
    // point and the recognition the send looks at are both its. Before the
    // first record, or without the camera facade, the data is all zero, and
    // the move starts from there.
    const LiveViewHeaderSnapshot h = cx_.newestHeader().value_or(LiveViewHeaderSnapshot {});
    trackAreaView() = zoomed ? TrackViewType::NavigatorView : TrackViewType::MainView;
    const auto& s = cx_.state();
    const HvPoint target = keyMoveTarget(move, h, zoomed, s.isAutoRotateChecked, s.rotateDirectionValue);
    TouchFacts f = facts(TouchPath::keyMove, &h);
    f.onMainView = !zoomed;
    f.onNavigator = zoomed;
    send(f, target);
}

void LiveViewFocus::send(const TouchFacts& f, HvPoint point)
{
    const TouchPlan plan = decideTouchSend(f);
    // The line is the key moves' alone (a press on the picture writes none),
    // and comes after the camera calls.
    const bool traced = f.path == TouchPath::keyMove && touchTraced(f);
    if (plan.point == TouchPoint::none) {
        if (traced)
            cx_.tasks().afterQueued([] { applog::print("Touched"); });
        return;
    }
    // Without a camera model the touch goes to the camera all the same.
    const auto model = cx_.camera();
    // A press asks the lock again when its pauses end; a key move's release
    // comes whatever the lock became meanwhile.
    const bool lockAsked = f.path == TouchPath::pointer;
    const bool overFrame = f.pointerOverAfFrame;
    camera::FocusDrive touch;
    touch.kind = camera::FocusDrive::Kind::touch;
    touch.plan = plan;
    touch.point = point;
    // The pauses start once the point is written, before AF. Nothing cancels
    // what follows: the traces and the release come after their pauses also
    // once the screen has closed or the camera has gone or changed.
    touch.pointWritten = [plan, lockAsked, overFrame, pause = releasePause, connected = cx_.cameraSource()] {
        if (!plan.releaseRoad)
            return;
        auto& main = platform::RunLoop::main();
        main.postAfter(pause, [] { applog::print("setAFPointSDK"); });
        if (plan.startAF)
            main.postAfter(pause / 2, [] { applog::print("setAFButtonActionSDK"); });
        main.postAfter(pause, [lockAsked, overFrame, connected] {
            // A press while the point is locked away from the frame now,
            // whatever it was at the press, releases nothing.
            const auto now = connected();
            if (lockAsked && now && now->focus().iSfocusPointLock == 1 && !overFrame)
                return;
            platform::NotificationCenter::defaultCenter().post(std::string(Constants::photoShortcutKeyActionNotif));
        });
    };
    // The model the touch was made on is kept until its answer is in.
    touch.done = [this, alive = cx_.tasks().watch(), model, traced](std::optional<camera::FocusDriven> driven) {
        if (traced && (driven || alive()))
            applog::print("Touched");
        if (!driven)
            return;
        const camera::TouchSent sent = driven->touch;
        if (sent.af && model)
            model->edit().focus().liveContrastAF = sent.af->contrastAF;
        if (alive()) {
            lastTouch = sent;
            if (sent.af)
                screen_.updateUI();
        }
    };
    cx_.tasks().drive(std::move(touch));
}

void LiveViewFocus::powerZoomButton(NSButton_Hover& button, PowerZoomDriveDirectionType direction)
{
    button.setOn(false);
    auto& b = button.behaviour();
    if (b.mosueEventState == mouseEventState::mouseDown) {
        b.mosueEventState = mouseEventState::mouseNone;
        powerZoomPressed(direction);
    } else if (b.mosueEventState == mouseEventState::mouseUp) {
        b.mosueEventState = mouseEventState::mouseNone;
        powerZoomReleased(direction);
    }
}

void LiveViewFocus::powerZoomPressed(PowerZoomDriveDirectionType direction)
{
    if (!cx_.camera())
        return;
    heldDirection_ = direction;
    sendPowerZoomDrive(PowerZoomDriveType::start, direction);
}

void LiveViewFocus::cancelPopUpButtonTracking()
{
    cx_.window().controls().powerZoomTouchPopUpButton->hidePopup();
}

void LiveViewFocus::powerZoomDisabled()
{
    if (heldDirection_)
        powerZoomReleased(*heldDirection_);
}

void LiveViewFocus::powerZoomReleased(PowerZoomDriveDirectionType direction)
{
    if (!cx_.camera())
        return;
    heldDirection_.reset();
    // On the lane after its start, whatever the start is still waiting for.
    sendPowerZoomDrive(PowerZoomDriveType::stop, direction);
    screen_.powerZoomProgressBarTimer.cancel();
    screen_.powerZoomProgressBarTimer = platform::RunLoop::main().postAfter(powerZoomHidePause, [this] { hidePowerZoomBar(); });
    screen_.updateUI();
}

void LiveViewFocus::sendPowerZoomDrive(PowerZoomDriveType type, PowerZoomDriveDirectionType direction)
{
    const auto drive = powerZoomDrive(type, direction, cx_.window().controls().powerZoomPopUpLabel->text());
    const bool start = type == PowerZoomDriveType::start;
    camera::PowerZoom zoom;
    zoom.drive = {drive.command, drive.direction, drive.speed};
    zoom.done = [this, start, alive = cx_.tasks().watch(), model = std::weak_ptr(cx_.camera())](
                    std::optional<camera::PowerZoomSent> sent) {
        if (!sent)
            return;
        if (const auto d = model.lock())
            d->edit().focus().focalLength = sent->focalLength;
        // The bar shows for a start the camera took.
        if (start && sent->accepted && alive()) {
            cx_.window().controls().powerZoomProgressBarOuterView->show();
            screen_.updateUI();
        }
    };
    cx_.tasks().zoom(std::move(zoom));
}

void LiveViewFocus::hidePowerZoomBar()
{
    // Also while a later press holds a button: the pending timer is the last release's.
    cx_.window().controls().powerZoomProgressBarOuterView->hide();
}

void LiveViewFocus::setBatteryLevelImage()
{
    // The shutter pane's table: -1, a level the camera could not report,
    // shows full. The warning comes at every call while the level is 10 or less.
    const auto d = cx_.camera();
    const panes::BatteryLook look = panes::batteryLook(d.get());
    // The application's alert as a sheet on the main window; without one no alert shows.
    if (auto* app = cx_.app(); look.warn && app) {
        controls::AppWindows windows(*app);
        controls::WindowUtilities::showAlert(windows, HvLocalizedString("IDS_WARNING_Camera_BATTERY_LEVEL"),
            std::string("Warning"), cx_.window().mainWindow(), platform::ui::Alert::Critical, false);
    }
    cx_.window().controls().batteryIMage->setNamedImage(look.image);
}

void LiveViewFocus::refresh()
{
    // The power-zoom speed and the focal-length bar follow the model at every refresh.
    auto& s = cx_.state();
    const auto& c = cx_.window().controls();
    if (s.powerZoomSelectedIndex >= 0 && std::size_t(s.powerZoomSelectedIndex) < s.powerZoomArray.size()) {
        c.powerZoomTouchPopUpButton->setCurrentIndex(s.powerZoomSelectedIndex);
        c.powerZoomPopUpLabel->setText(s.powerZoomArray[std::size_t(s.powerZoomSelectedIndex)]);
    }
    const auto d = cx_.camera();
    const FocalLengthBar bar = focalLengthBar(d ? &d->focus().focalLength : nullptr, s.defaultPowerZoomWidth);
    c.powerZoom_W_Label->setText(bar.wide);
    c.powerZoom_T_Label->setText(bar.tele);
    c.powerZoom_Center_Label->setText(bar.current);
    Rect filled = c.innerPowerZoomProgressView->frame();
    filled.size.width = bar.width;
    c.innerPowerZoomProgressView->setFrame(filled);
}

} // namespace solvane::liveview
