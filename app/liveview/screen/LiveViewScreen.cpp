#include "app/liveview/screen/LiveViewScreen.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/liveview/rotation/RotationRules.h"
#include "app/liveview/screen/LiveViewScreenComposition.h"
#include "app/shared/AppDelegateState.h"
#include "app/shared/AppLog.h"
#include "app/camera/CameraWriter.h"

#include "app/bridge/TrovNotifications.h"
#include "app/controls/NSButton_Hover.h"
#include "app/shared/Constants.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/utilities/AppState.h"
#include "app/utilities/StateChecks.h"

#include "HvTROVConstants.h"

#include "app/shared/Palette.h"
#include "platform/ui/ColorQt.h"

#include "platform/ui/ImageStore.h"

#include <QAction>
#include <QFont>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>

#include <algorithm>


namespace solvane::liveview {
namespace {

constexpr int kUsageLiveViewPhoto = 11401, kUsageLiveViewMovie = 11402;
constexpr double kInfoBarHeightWithoutRecord = 80;
// Indexes into the camera's own list of live-view image sizes.
constexpr int kWindowImageSize = 1, kFullScreenImageSize = 2;

// An item's title takes the bar's text colour, dimmed while the item is off
// limits, so the menu reads like the bar it stands in for.
void colourMenuItemTitles(QMenu& menu)
{
    QPalette p = menu.palette();
    const QColor normal = platform::ui::toQColor(Palette::buttonTextNormalColor());
    const QColor disabled = platform::ui::toQColor(Palette::buttonTextdisabledColor());
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        for (auto group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, role, normal);
        p.setColor(QPalette::Disabled, role, disabled);
    }
    menu.setPalette(p);
}

// The recording badge: the red dot, 18 points square and 3 below the text's
// baseline, then " REC", in the badge's font and white.
// Helvetica Neue bold, or the nearest face with its metrics where it is missing.
QFont recBadgeFont(double points)
{
    QFont font;
    font.setFamilies({"Helvetica Neue", "Helvetica", "Nimbus Sans", "Liberation Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

void showRecBadge(platform::ui::Label& badge)
{
    const QString text = QStringLiteral(" REC");
    const QFont font = badge.font();
    const QFontMetricsF metrics(font);
    constexpr double kIcon = 18, kIconDrop = 3;
    const double baseline = std::max(metrics.ascent(), kIcon - kIconDrop);
    const QSizeF size(kIcon + metrics.horizontalAdvance(text), baseline + std::max(metrics.descent(), kIconDrop));
    const double ratio = badge.devicePixelRatioF();
    QPixmap picture((size * ratio).toSize() + QSize(1, 1));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(QRectF(0, baseline + kIconDrop - kIcon, kIcon, kIcon),
        platform::ui::ImageStore::shared().pixmap("rec_icon", ratio), QRectF());
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF(kIcon, baseline), text);
    p.end();
    badge.setPixmap(picture);
    badge.setAccessibleName(text.trimmed());
}

} // namespace

LiveViewScreen::LiveViewScreen(LiveViewWindowController& window, LiveViewScreenHost& host, camera::CameraLink& link,
    camera::LiveViewCamera* controller, std::function<std::shared_ptr<bridge::DeviceDetails>()> camera,
    utilities::AppState* app)
    : window_(window)
    , host_(host)
    , controller_(controller)
    , camera_(std::move(camera))
    , app_(app)
    , tasks_(link, controller_, camera_)
    , context_(window_, host_, controller_, camera_, app_, tasks_)
    , parts_(composeLiveViewScreen(*this, context_))
{
    doubleArrowMenu_ = std::make_unique<QMenu>();
    colourMenuItemTitles(*doubleArrowMenu_);
    for (std::size_t i = 0; i < kUpperBarToggleCount; ++i) {
        const auto& item = overflowMenuItems()[i];
        auto* action = new QAction(QString::fromStdString(HvLocalizedString(item.titleKey)), doubleArrowMenu_.get());
        action->setObjectName(item.member);
        action->setCheckable(true);
        // The state shows the function as of the last update, not the click.
        QObject::connect(action, &QAction::triggered, doubleArrowMenu_.get(), [this, action, t = item.toggle](bool checked) {
            action->setChecked(!checked);
            toggleButtonAction(t);
        });
        menuItems_[i] = action;
    }
    wireBarButtons();
    window_.attach(this);
    addNotifications();
}

int LiveViewScreen::liveViewZoomCurrentIndex() const
{
    const auto d = camera_();
    return d ? d->liveView().liveViewZoomCurrentIndex : 0;
}



LiveViewScreen::~LiveViewScreen()
{
    for (auto* timer : {&zoomNavigationTimer, &movieRecordingTimer, &powerZoomProgressBarTimer})
        timer->cancel(); // a timer outliving the screen would call into it
    components_.clear(); // they may still reach the screen while they go
    window_.attach(nullptr);
    removeShortcutKeyNotification();
}

void LiveViewScreen::wireBarButtons()
{
    const auto& c = window_.controls();
    const auto toggles = c.toggles();
    for (std::size_t i = 0; i < toggles.size(); ++i)
        toggles[i]->setAction([this, t = UpperBarToggle(i)](auto&) { toggleButtonAction(t); });
    c.forwordArrowMenuButton->setAction([this](auto&) { forwordArrowMenuButtonAction(); });
    // The collapse button folds the information bar, as the overflow menu's information item does.
    c.collapseButton->setAction([this](auto&) { toggleButtonAction(UpperBarToggle::info); });
    c.lvSwitchButton->setAction([this](auto&) { liveON_OFF(); });
    for (auto* fullScreen : {c.windowStretch, c.lVExitFullScreenButton})
        fullScreen->setAction([this](auto&) { directFullScreenAction(); });
    c.rotateLeft->setAction([this](auto&) { rotationAction(nextSideLeft(window_.state.rotateDirectionValue)); });
    c.rotateRight->setAction([this](auto&) { rotationAction(nextSideRight(window_.state.rotateDirectionValue)); });
    c.rotateNone->setAction([this](auto&) { defaultRotationAction(); });
    c.autoRotateCheckBox->setAction([this](auto&) { autoRotationAction(); });
    // The zoom buttons and focus arrows act as their shortcuts do.
    for (const auto& a : directActions())
        c.button(a.button)->setAction([this, a](auto&) { directAction(a); });
    c.focusAFButton->setAction([this](auto&) { parts_.focus.focusAFButtonAction(); });
    c.focusCCButton->setAction([this](auto&) { parts_.focus.focusCCButtonAction(); });
    c.spotWBButton->setAction([this](auto&) { parts_.spotWhiteBalance.showSpotWBButtonAction(); });
    c.zoomWButton->setAction([this](auto&) { parts_.focus.zoomWButtonAction(); });
    c.zoomTButton->setAction([this](auto&) { parts_.focus.zoomTButtonAction(); });
}

void LiveViewScreen::toggleButtonAction(UpperBarToggle toggle)
{
    invertDisplayToggle(toggle, window_.state, window_.scale() > 1);
    // A switch saves nothing: the restore record takes the switches when the screen closes.
    // The navigator turned on is drawn at once, before the refresh.
    if (toggle == UpperBarToggle::search && window_.state.isZoomNavigationDisplayOnLV && camera_()
        && window_.state.isLvButtonON)
        parts_.overlays.showZoomNavigationViewOnLV();
    // The grid is laid at once over the bridge, before the refresh.
    if (toggle == UpperBarToggle::grid && controller_)
        window_.drawGridView();
    updateUI();
    if (toggle == UpperBarToggle::highLight && window_.state.isHighLightDispalyOnLV)
        parts_.overlays.drawHighlightOfNewestFrame();
}

void LiveViewScreen::setZoomValueToHvManager(int index)
{
    writeZoomIndex(tasks_, index, [this] {
        if (camera_())
            updateUI();
    });
}

void LiveViewScreen::setMFDriveStepValueToHvManager(const MFDriveStep& step)
{
    parts_.focus.setMFDriveStepValueToHvManager(step);
}

void LiveViewScreen::zoomButtonAction(ZoomStep step)
{
    const auto d = camera_();
    if (d) {
        const std::size_t count = d->liveView().liveViewZoomArray ? d->liveView().liveViewZoomArray->size() : 0;
        if (const auto index = nextZoomIndex(step, d->liveView().liveViewZoomCurrentIndex, count))
            setZoomValueToHvManager(*index);
    }
    // Zoom to normal leaves its refresh to the camera's answer.
    if (step != ZoomStep::normal)
        updateUI();
}

void LiveViewScreen::focusArrowButtonAction(const MFDriveStep& step)
{
    if (camera_())
        setMFDriveStepValueToHvManager(step);
}

void LiveViewScreen::rotationAction(roateDirectionSide side)
{
    // A turn by hand ends automatic rotation. The side is stored at once (a
    // second press steps on from it) and shown after any side a frame has
    // queued already, so the button's side is the one that stays.
    auto& state = window_.state;
    state.isAutoRotateChecked = false;
    state.rotateDirectionValue = rawValue(side);
    setLVImageRotationDirection(state.rotateDirectionValue);
    rotationPressed();
}

void LiveViewScreen::defaultRotationAction()
{
    window_.state.isAutoRotateChecked = false;
    applySide(roateDirectionSide::defaultSide);
    rotationPressed();
}

void LiveViewScreen::setLVImageRotationDirection(int direction)
{
    life_.onMain([this, direction] { applySide(sideForOrientation(direction)); });
}

void LiveViewScreen::rotationPressed()
{
    updateUI();
    // The overlays turn with the picture at once, not with the next frame:
    // the camera controller's last record is drawn again. Without a
    // controller the next frame draws the turn.
    if (controller_)
        life_.onMain([this] {
            if (auto* controller = controller_)
                showRecord(controller->hVLiveViewData());
        });
}

void LiveViewScreen::decorateFrame(const std::optional<ShownFrame>& frame)
{
    const auto& state = window_.state;
    auto& overlays = parts_.overlays;
    if (state.isHighLightDispalyOnLV)
        overlays.drawHighlightView();
    if (state.isFocusAreaDisplayOnLV && !state.isSpotWBDispalyOnLV) {
        overlays.makeFocusAreaView();
        if (state.isZoomNavigationDisplayOnLV)
            overlays.makeFocusAreaForNavigatorView();
    } else {
        overlays.removeFoucsAreaView();
        // The zoom area follows the camera again, whatever press was under way.
        lvZoomNavigatorIsDragging() = false;
    }
    if (!state.isZoomNavigationDisplayOnLV)
        overlays.removeZoomAreaView();
    // With its button off limits the frame ends spot white balance instead
    // (the switch asks the camera) and lays no surface.
    if (state.isSpotWBDispalyOnLV) {
        if (window_.controls().spotWBButton->isEnabled())
            overlays.drawSpotWBView();
        else
            parts_.spotWhiteBalance.showSpotWBButtonAction();
    }
    overlays.setHorizonPitchingandRolling();
    // Last of the frame's pictures, whatever the histogram switch.
    window_.drawHistogramOf(frame);
    parts_.indicators.setIndicators();
    parts_.spotWhiteBalance.drawSpotWBResult();
    if (!controller_ || !controller_->movieMode())
        parts_.imageCounter.updateImageCounter();
}

void LiveViewScreen::autoRotationAction()
{
    // After the caller's turn. Either way the picture goes upright first;
    // when on, the next frame turns it.
    life_.onMain([this] {
        auto& state = window_.state;
        applySide(roateDirectionSide::defaultSide);
        state.isAutoRotateChecked = !state.isAutoRotateChecked;
        updateUI();
    });
}

void LiveViewScreen::rotateMainImageView()
{
    auto& picture = window_.mainImageView();
    picture.rotateByAngle(double(window_.state.lvImageRatationAngle));
    picture.repaint();
}

void LiveViewScreen::applySide(roateDirectionSide side)
{
    setRotationSide(window_.state, side); // the side keeps its angle, as a turn by hand does
    if (window_.mainImageView().boundsRotation() != storedAngle(side))
        showRotation(side);
    // The upside-down side refreshes the controls each time it is applied.
    if (side == roateDirectionSide::upandDownSide)
        updateUI();
}

void LiveViewScreen::showRotation(roateDirectionSide side)
{
    const double angle = storedAngle(side);
    window_.state.n = angle / 90.0;
    window_.mainImageView().setBoundsRotation(angle);
    window_.navigatorImageView().setBoundsRotation(angle);
    window_.drawGridView();
}

void LiveViewScreen::addNotifications()
{
    for (const auto& wire : lifetimeWires())
        life_.observe(std::string(wire.name), [this, h = wire.handler](const platform::Notification& n) { handle(h, n); });
}

void LiveViewScreen::addShortcutKeyNotification()
{
    // Appearing twice without disappearing must not run a shortcut twice.
    removeShortcutKeyNotification();
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& wire : shortcutWires())
        shortcutObservers_.push_back(center.addObserver(std::string(wire.name), nullptr,
            [this, h = wire.handler](const platform::Notification& n) { handle(h, n); }));
}

void LiveViewScreen::removeShortcutKeyNotification()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    for (auto id : shortcutObservers_)
        center.removeObserver(id);
    shortcutObservers_.clear();
}

void LiveViewScreen::handle(ScreenHandler h, const platform::Notification& n)
{
    using H = ScreenHandler;
    switch (h) {
    case H::updateLiveViewData:
        // The announcement carries its frame.
        if (const auto* frame = n.find<std::shared_ptr<const bridge::LiveViewFrame>>(bridge::kDataKey))
            updateLV(*frame);
        return;
    case H::stopLiveViewData:
        parts_.spotWhiteBalance.liveViewStopping();
        if (camera_())
            stopLV();
        return;
    case H::closeLiveView: host_.closeLiveView(); return;
    case H::windowClose: windowClose(); return;
    case H::windowWillEnterFullScreen:
        windowWillEnterFullScreen();
        if (n.object == &window_)
            setLiveViewImageSize(kFullScreenImageSize);
        return;
    case H::windowWillExitFullScreen:
        windowWillExitFullScreen();
        if (n.object == &window_)
            setLiveViewImageSize(kWindowImageSize);
        return;
    case H::updateVideoUI: parts_.movieDisplay.updateVideoUI(n); return;
    case H::deviceDisconnected:
        applog::print("deviceDisconnected");
        host_.closeLiveView();
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify));
        return;
    case H::batteryUI: parts_.focus.setBatteryLevelImage(); return;
    case H::updateUI: updateUI(); return;
    case H::zoomNavigatorMouseDragingAction: parts_.focus.zoomNavigatorMouseDragingAction(n); return;
    case H::spotWBPointAction: parts_.focus.spotWBPointAction(n); return;
    case H::afPointAction: parts_.focus.afPointAction(n); return;
    case H::updateVideoRecInfoUI: parts_.movieDisplay.updateVideoRecInfoUI(n); return;
    case H::updateUIforAboutOption: updateUIforAboutOption(); return;
    case H::dragLiveView: parts_.toolbar.dragLiveView(); return;
    case H::focusPointUpAction: parts_.focus.focusPointUpAction(); return;
    case H::focusPointDownAction: parts_.focus.focusPointDownAction(); return;
    case H::focusPointRightAction: parts_.focus.focusPointRightAction(); return;
    case H::focusPointLeftAction: parts_.focus.focusPointLeftAction(); return;
    case H::directFullScreenAction: directFullScreenAction(); return;
    default: break;
    }
    for (const auto& action : directActions())
        if (action.handler == h)
            directAction(action);
}

void LiveViewScreen::viewDidLoad()
{
    auto& state = window_.state;
    const bool view150 = window_.scale() > 1;
    QFont menuFont = doubleArrowMenu_->font();
    menuFont.setPointSizeF(liveViewSizes(view150).menuFontSize);
    doubleArrowMenu_->setFont(menuFont);
    auto* c = controller_;
    host_.glogCountUp(c && c->movieMode() ? kUsageLiveViewMovie : kUsageLiveViewPhoto);
    const auto& controls = window_.controls();
    controls.rec_Info->setFont(recBadgeFont(liveViewSizes(view150).recBadgeFontSize));
    showRecBadge(*controls.rec_Info);
    controls.lvOverlayButton->hide();
    if (auto d = camera_())
        d->edit().liveView().m_LVMovieRemainTimeMSec = std::make_shared<std::string>();
    state.defaultPowerZoomWidth = liveViewSizes(view150).defaultPowerZoomWidth;
    parts_.focus.setBatteryLevelImage();
    updateUI();
    controls.lVExitFullScreenButton->hide();
    parts_.indicators.setLVWB(0);
    parts_.controlState.setTootTipForControls();
    window_.addBoderstoView();
    parts_.indicators.setHDMIRecStatus(0);
    parts_.indicators.setLiveTemperatureStatus(0);
    controls.rec_Info->hide();
    host_.setLiveViewDisplayed(true);
    setDisplayLiveViewButton();
    if (camera_())
        parts_.imageCounter.updateImageCounter();
    controls.powerZoomProgressBarOuterView->hide();
    auto* restore = app_ && app_->restoreSetting ? &*app_->restoreSetting : nullptr;
    state.isLVFullScreen = restore && restore->lvFullScreen;
    if (app_) // a screen without the application keeps the state it was given
        restoreControlState(restore, state, view150);
    startLV(true);
    parts_.toolbar.setDefaultForwardButtonState();
    parts_.focus.buttonPressedSetting();
}

void LiveViewScreen::viewWillAppear()
{
    applog::info("LiveviewWillAppear"); // system-log lines, not a terminal's
    addShortcutKeyNotification();
}

void LiveViewScreen::viewWillDisappear()
{
    applog::info("LiveviewWillDisappear"); // system-log lines, not a terminal's
    if (app_ && app_->restoreSetting)
        storeRestoreValues(window_.state, *app_->restoreSetting);
    host_.saveRestoreSetting(); // also without a record, as the delegate decides what it writes
    removeShortcutKeyNotification();
    life_.onMain([this] {
        applog::info("Live window Closed");
        parts_.focus.cancelPopUpButtonTracking();
    });
}

void LiveViewScreen::windowWillClose()
{
    host_.setLiveViewDisplayed(false);
    setDisplayLiveViewButton();
    if (const auto d = camera_()) {
        // The other panes hear that spot white balance ended before live view stops.
        if (d->colour().isSpotWBON) {
            d->edit().colour().isSpotWBON = false;
            platform::NotificationCenter::defaultCenter().post(std::string(Constants::Live_View_SpotWBONNotif));
        }
        auto& live = d->edit().liveView();
        live.m_LVTimeCodeString = std::make_shared<std::string>();
        live.m_LVTimeCodeStatus = 0;
        live.m_LVMovieRemainTimeMSec = std::make_shared<std::string>();
    }
}

void LiveViewScreen::startLV(bool lvButtonStatus)
{
    const auto cx = tasks_.context().withModelNow();
    camera::StartLiveView start;
    start.restart = true;
    start.readZoomLists = cx.camera() != nullptr;
    start.readStatus = true;
    start.done = [this, lvButtonStatus, cx](const camera::LiveViewRead& read) {
        if (read.zoomLists)
            takeZoomLists(cx, *read.zoomLists);
        cx.onModel([on = read.on](bridge::DeviceDetails& d) { d.liveView().iSLiveViewStatusON = on; });
        cx.onMain([this, lvButtonStatus] {
            if (camera_() && lvButtonStatus)
                window_.setLiveViewOn(true);
            // Live view running again takes the kept toggles again.
            if (camera_() && app_)
                restoreControlState(app_->restoreSetting ? &*app_->restoreSetting : nullptr, window_.state,
                    window_.scale() > 1);
            // A window restored in full screen goes there once live view runs;
            // one there already stays, as a toggle would take it out.
            if (window_.state.isLVFullScreen && !window_.isLVFullScreen())
                window_.toggleFullScreen();
            updateUI();
        });
    };
    tasks_.command(std::move(start));
}

void LiveViewScreen::stopLV()
{
    camera::StopLiveView stop;
    stop.readStatus = true;
    stop.done = [this, cx = tasks_.context().withModelNow()](const camera::LiveViewRead& read) {
        cx.onModel([on = read.on](bridge::DeviceDetails& d) { d.liveView().iSLiveViewStatusON = on; });
        cx.onMain([this] {
            window_.showLiveViewOff(); // the switch keeps its place
            parts_.overlays.removeFoucsAreaView();
            parts_.overlays.removeZoomAreaView();
            liveViewStopped();
            updateUI();
        });
    };
    tasks_.command(std::move(stop));
}

void LiveViewScreen::liveViewStopped()
{
    context_.clearFrame();
    for (auto& c : components_)
        c->liveViewStopped();
}

void LiveViewScreen::liveON_OFF()
{
    const auto d = camera_();
    if (!d) {
        updateUI();
        return;
    }
    if (window_.state.isLvButtonON) {
        window_.setLiveViewOn(false);
        // The marks come back with the first frame after live view resumes.
        parts_.overlays.removeHighlightView();
        window_.drawGridView();
        updateUI();
        return;
    }
    window_.setLiveViewOn(true);
    if (!d->liveView().iSLiveViewStatusON)
        startLV(true);
    updateUI();
}

bool LiveViewScreen::updateLV(const std::shared_ptr<const bridge::LiveViewFrame>& announced)
{
    // Every announcement is one display, also of a frame drawn already.
    return showRecord(announced);
}

bool LiveViewScreen::showRecord(const std::shared_ptr<const bridge::LiveViewFrame>& record)
{
    if (!controller_)
        return false;
    // The frame is held for the whole display, whatever the bridge receives meanwhile.
    auto frame = record;
    if (!frame || frame->image.empty())
        return false;
    if (!frame->prepared)
        frame = preparedOnMain(*frame);
    // A record refused when it was read is not shown.
    if (!frame->header)
        return false;
    context_.setFrame(frame);
    ++shown_;
    const LiveViewHeaderSnapshot& header = *frame->header;
    window_.state.spotWbMeasureState = header.spotWbState;
    // The shutter pane's movie timer shows the camera's time code while this is 1.
    if (auto d = camera_())
        d->edit().liveView().m_LVTimeCodeStatus = header.timeCodeStatus;
    // Automatic rotation follows the camera's orientation frame by frame.
    // It is applied once this frame's display is done, even if the switch is off by then.
    if (window_.state.isAutoRotateChecked)
        life_.onMain([this, side = sideForFrame(window_.state, header.rotation)] { applySide(side); });
    const bool shown = window_.showFrame(frame->shown, false);
    decorateFrame(frame->shown);
    for (auto& component : components_)
        component->frameShown();
    return shown;
}

std::shared_ptr<const bridge::LiveViewFrame> LiveViewScreen::preparedOnMain(const bridge::LiveViewFrame& frame)
{
    // A frame that did not come through the delivery thread (a test's, or a
    // bridge's of another build) gets that work here, once.
    auto copy = std::make_shared<bridge::LiveViewFrame>(frame);
    copy->shown = prepareFrame(copy->image);
    copy->header = readLiveViewHeader(copy->record, copy->image).snapshot;
    copy->prepared = true;
    return copy;
}

void LiveViewScreen::updateUIforAboutOption()
{
    life_.onMain([this] { window_.controls().lvOverlayButton->setVisible(host_.modalWindowOpen()); });
}

void LiveViewScreen::updateUI()
{
    life_.onMain([this] { refreshNow(); });
}

LVControlFacts LiveViewScreen::controlFacts() const
{
    LVControlFacts f;
    const auto d = camera_();
    auto* c = controller_;
    f.cameraConnected = d != nullptr;
    f.movieMode = c && c->movieMode();
    f.isLvButtonON = window_.state.isLvButtonON;
    f.isSpotWBDispalyOnLV = window_.state.isSpotWBDispalyOnLV;
    if (d) {
        f.liveViewStatusOn = d->liveView().iSLiveViewStatusON;
        f.liveViewZoomCurrentIndex = d->liveView().liveViewZoomCurrentIndex;
    }
    if (app_) {
        f.shootingGoing = utilities::shootingGoing(*app_);
        f.photoShootingGoing = utilities::checkisPhotoShootingGoing(*app_);
    }
    return f;
}

void LiveViewScreen::refreshNow()
{
    ++refreshes_;
    LVControlFacts facts = controlFacts();
    // Each arrow's rule asks the camera itself, only with the switch on and
    // spot white balance off.
    facts.mfDriveSettable = [c = controller_] {
        return c && c->CheckCapability(c->mapCapValue(bridge::setting::MFDrive), kHvTROVOperation_Set);
    };
    window_.applyControlState(facts);
    setLVOFF(facts);
    // The upper bar's set-up draws the histogram again, only over the bridge.
    if (controller_)
        window_.drawHistogramOfShownPicture();
    for (auto& c : components_)
        c->refresh();
    // The overflow items tick what is on now.
    setMenuItemStates();
    setLVWindowTitle();
    // The upper bar answers: it lays its buttons for the width once a refresh.
    window_.postDragLiveView();
}

void LiveViewScreen::setLVWindowTitle()
{
    const auto d = camera_();
    const std::string title = d ? (d->Name ? *d->Name : std::string()) : Constants::main_Window_Title();
    window_.setWindowTitle(QString::fromStdString(title));
}

void LiveViewScreen::setLVOFF(const LVControlFacts& facts)
{
    switch (liveViewLook(facts.cameraConnected, facts.liveViewStatusOn)) {
    case LiveViewLook::Frames:
        break;
    case LiveViewLook::OffWithCamera:
    {
        parts_.indicators.setLVWB(0);
        // The off look only: the switch is the upper bar's to clear. The
        // camera's live view may come back by itself, so what a stop ends
        // (spot white balance, the zoom area, the frame) stays.
        window_.showLiveViewOff();
        parts_.overlays.removeFoucsAreaView();
        parts_.indicators.zeroMicrophoneMeter();
        parts_.overlays.removeHighlightView();
        break;
    }
    case LiveViewLook::OffWithoutCamera:
        window_.showLiveViewOff();
        window_.state.isFocusAreaDisplayOnLV = false;
        break;
    }
    window_.drawGridView();
}

void LiveViewScreen::directAction(const DirectAction& action)
{
    QWidget* button = window_.controls().button(action.button);
    if (!button->isEnabled()) {
        host_.beep();
        return;
    }
    switch (action.button) {
    case ShortcutButton::zoomOut: zoomButtonAction(ZoomStep::out); return;
    case ShortcutButton::zoomIn: zoomButtonAction(ZoomStep::in); return;
    case ShortcutButton::zoomToNormalButton: zoomButtonAction(ZoomStep::normal); return;
    default: focusArrowButtonAction(*mfDriveStepFor(action.button)); return;
    }
}

void LiveViewScreen::directFullScreenAction()
{
    // Both full-screen buttons toggle the window; no enabled state is asked.
    window_.toggleFullScreen();
    updateUI();
}

void LiveViewScreen::windowWillEnterFullScreen()
{
    auto& state = window_.state;
    if (app_ && app_->restoreSetting)
        app_->restoreSetting->lvinfoBarHeightConstraint = state.infoBarHeight;
    state.isLVFullScreen = true;
    updateUI();
}

void LiveViewScreen::windowWillExitFullScreen()
{
    auto& state = window_.state;
    state.infoBarHeight = app_ && app_->restoreSetting ? app_->restoreSetting->lvinfoBarHeightConstraint
                                                       : kInfoBarHeightWithoutRecord;
    state.isLVFullScreen = false;
    updateUI();
}

void LiveViewScreen::setLiveViewImageSize(int index)
{
    // Only the camera's answer to a later read tells whether it took the size:
    // no read after it, no undo entry, nothing posted.
    auto write = camera::plainWrite(bridge::setting::LiveViewImageSize, camera::ValueKind::enumIndex, index);
    const auto logLine = [] { applog::info("Main windowDidEnterFullScreen"); };
    write.refresh = logLine;
    // Nothing to write to (no bridge, no camera's road): the line all the same.
    if (!tasks_.writeOnRoad(std::move(write)))
        life_.onMain(logLine);
}

void LiveViewScreen::windowClose()
{
    // The next window opens as this one closes: in full screen or not.
    if (app_ && app_->restoreSetting)
        app_->restoreSetting->lvFullScreen = window_.state.isLVFullScreen;
    host_.saveRestoreSetting();
    if (!window_.state.isLVFullScreen)
        return;
    if (window_.isLVFullScreen())
        window_.toggleFullScreen();
    updateUI();
}

void LiveViewScreen::setTopMenuListItems()
{
    // Removed, not cleared: clearing would delete the items themselves.
    for (QAction* a : doubleArrowMenu_->actions())
        doubleArrowMenu_->removeAction(a);
    for (auto toggle : topMenuListItems(window_.controls().toggleWidths()))
        doubleArrowMenu_->addAction(menuItems_[static_cast<std::size_t>(toggle)]);
}

void LiveViewScreen::forwordArrowMenuButtonAction()
{
    auto* button = window_.controls().forwordArrowMenuButton;
    button->setOn(false);
    setTopMenuListItems();
    // 30 points right of the button at both display sizes.
    const QPoint at(button->x() + 30, 30);
    doubleArrowMenu_->popup(window_.mapToGlobal(at));
}

void LiveViewScreen::setMenuItemStates()
{
    const bool infoShown = !window_.controls().infoStillBar->isHidden() && window_.state.infoBarHeight > 0;
    for (std::size_t i = 0; i < kUpperBarToggleCount; ++i)
        menuItems_[i]->setChecked(toggleIsOn(overflowMenuItems()[i].toggle, window_.state, infoShown));
}

std::vector<std::string> LiveViewScreen::doubleArrowMenuTitles()
{
    setTopMenuListItems();
    std::vector<std::string> out;
    for (const QAction* a : doubleArrowMenu_->actions())
        out.push_back(a->text().toStdString());
    return out;
}

} // namespace solvane::liveview
