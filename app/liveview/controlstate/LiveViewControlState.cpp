/*
 * Keeps the live-view window's controls in step with the camera and the screen state. A refresh
 * collects the facts, asks the rule table and pushes each answer onto its control; the panels come
 * after the toggle buttons because their rules read those buttons' states. The class also creates
 * the release and movie buttons, passes their presses on, and keeps them placed relative to the
 * spot white-balance button through an event filter.
 */
#include "app/liveview/controlstate/LiveViewControlState.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/liveview/controlstate/LiveViewMovieDisplay.h"
#include "app/liveview/controlstate/ToolTips.h"

#include "app/model/SettingNumbers.h"
#include "app/controls/LVMicLevelView.h"
#include "app/controls/NSButton_Hover.h"
#include "app/liveview/component/LiveViewScreenBase.h"
#include "app/liveview/component/LiveViewScreenContext.h"
#include "app/liveview/component/LiveViewScreenHost.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/shared/Palette.h"

#include "app/shared/lang/HvLocalizedString.h"

#include "platform/ui/Alert.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GeometryQt.h"

#include <QComboBox>
#include <QEvent>

namespace solvane::liveview {
namespace {

using controlstate::Rule;

// Runs `placed` after every resize of the widget it watches.
class ResizeWatch : public QObject {
public:
    explicit ResizeWatch(std::function<void()> placed) : placed_(std::move(placed)) { }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A move counts as well as a resize, because the buttons are placed from the watched
        // widget's position and width.
        if (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::Show)
            placed_();
        // False lets the event go on to the widget itself.
        return false;
    }

private:
    std::function<void()> placed_;
};

void setImage(NSButton_Hover& b, const char* normal, const char* hover, const char* disabled)
{
    b.setImages(normal, hover, normal);
    // The image is chosen from the button's state at this moment, so the button must be enabled or
    // disabled before this call.
    showImage(b, b.isEnabled() ? normal : disabled);
}

} // namespace

LiveViewControlState::LiveViewControlState(LiveViewScreenBase& screen, LiveViewScreenContext& context)
    : screen_(screen)
    , context_(context)
{
    const LiveViewControls& c = context.window().controls();
    // The lower bar is the Qt parent of both buttons and deletes them; the members only point to
    // them.
    shoot_ = new NSButton_Hover(c.lowerBar);
    shoot_->setObjectName("shootButton");
    movie_ = new NSButton_Hover(c.lowerBar);
    movie_->setObjectName("movieButton");
    for (NSButton_Hover* b : {shoot_, movie_}) {
        b->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
        b->behaviour().ishoverImageChange = true;
        b->setFocusPolicy(Qt::TabFocus);
        b->show();
    }
    shoot_->setAction([this](platform::ui::Button&) {
        if (!shoot_->isEnabled())
            return;
        // The release host is looked up at each press, not when the button is made. Without one
        // the press goes to the screen's host.
        if (LiveViewReleaseHost* release = context_.releaseHost)
            shootOnLiveView({context_.tasks(), *release,
                [this](const std::string& text) { context_.window().controls().infoLabel->setText(text); },
                context_.app()});
        else
            context_.host().releaseFromLiveView();
    });
    movie_->setAction([this](platform::ui::Button&) {
        if (!movie_->isEnabled())
            return;
        MovingShootingAction(context_.tasks());
        context_.host().movieFromLiveView();
    });
    // The filter sits on the spot white-balance button because `placeButtons` measures from its
    // geometry.
    placer_ = std::make_unique<ResizeWatch>([this] { placeButtons(); });
    c.spotWBButton->installEventFilter(placer_.get());
}

void LiveViewControlState::setTootTipForControls()
{
    // A row whose outlet name matches no widget is skipped. The size is passed along because a
    // string view need not end in a null character.
    for (const auto& row : controlstate::kToolTips)
        if (auto* w = context_.window().findChild<QWidget*>(QString::fromUtf8(row.outlet.data(), int(row.outlet.size()))))
            w->setToolTip(QString::fromStdString(
                controlstate::toolTipText(row, [](std::string_view key) { return HvLocalizedString(key); })));
}

LiveViewControlState::~LiveViewControlState()
{
    // The filter comes off while `placer_` is still alive, as members are destroyed after this
    // body. The window and its controls must still exist at this point.
    context_.window().controls().spotWBButton->removeEventFilter(placer_.get());
}

// Takes a snapshot and changes nothing on the screen. Without a controller or a camera, the facts
// that depend on them keep their false defaults.
controlstate::ControlStateFacts LiveViewControlState::facts() const
{
    controlstate::ControlStateFacts f;
    f.base = screen_.controlFacts();
    const LiveViewScreenState& state = context_.state();
    const LiveViewControls& c = context_.window().controls();
    f.fullScreen = state.isLVFullScreen;
    f.histogramDisplay = state.isHistogramDispalyOnLV;
    f.zoomNavigationDisplay = state.isZoomNavigationDisplayOnLV;
    f.levelDisplay = state.isLevelBarDisplayOnLV;
    f.infoBarHeight = state.infoBarHeight;
    // These are the states the buttons have now; `refresh` replaces both values once it has set
    // the buttons anew.
    f.histogramButtonEnabled = c.histogramButton->isEnabled();
    f.searchButtonEnabled = c.searchBarButton->isEnabled();
    camera::LiveViewCamera* controller = context_.controller();
    f.controllerPresent = controller != nullptr;
    f.movieMode = controller && controller->movieMode();
    if (const auto d = context_.camera())
        f.videoTransfer = d->movie().isMovieRecordingVideoTransferStart == 1;
    f.contrastAFSettable = cameraAllows(bridge::setting::ContrastAF, kHvTROVOperation_Set);
    f.trackingSettable = cameraAllows(bridge::setting::TrackingAFArea, kHvTROVOperation_Set);
    f.spotWBReadable = cameraAllows(bridge::setting::SpotWBMode, kHvTROVOperation_Get);
    f.spotWBSettable = cameraAllows(bridge::setting::SpotWBMode, kHvTROVOperation_Set);
    return f;
}

bool LiveViewControlState::cameraAllows(std::int32_t setting, std::uint32_t operation) const
{
    camera::LiveViewCamera* controller = context_.controller();
    // The tests run left to right, so a missing controller or camera answers false before the
    // capability list is asked.
    return controller && context_.camera() && controller->CheckCapability(controller->mapCapValue(setting), operation);
}

void LiveViewControlState::refresh()
{
    // The camera's live view stopped: the switch goes off with it, and the
    // user turns it on again.
    auto& state = context_.state();
    const auto camera = context_.camera();
    if (camera && !camera->liveView().iSLiveViewStatusON)
        state.isLvButtonON = false;
    // Collected after the switch may have been turned off above, so the facts read from the screen
    // state include that change.
    controlstate::ControlStateFacts f = facts();
    LiveViewWindowController& window = context_.window();
    const LiveViewControls& c = window.controls();
    // A shooting holds the window open; spot white balance never does.
    const bool closable = !controlstate::rule(Rule::windowCloseBlocked, f);
    // The platform is called only when the close button's state really changes.
    if (platform::ui::isWindowButtonEnabled(window, platform::ui::WindowButton::Close) != closable)
        platform::ui::setWindowButtonEnabled(window, platform::ui::WindowButton::Close, closable);
    // `f` is captured by reference, so calls further down see the values that are changed in
    // between.
    const auto enable = [&f](QWidget* w, Rule r) { w->setEnabled(controlstate::rule(r, f)); };
    enable(c.forwordArrowMenuButton, Rule::dragEnabled);
    enable(c.showFocusAreaButton, Rule::focusAreaEnabled);
    enable(c.showVirtualHorizonButton, Rule::virtualHorizonEnabled);
    enable(c.showHighlightButton, Rule::highlightEnabled);
    enable(c.GridRowButton, Rule::gridEnabled);
    enable(c.histogramButton, Rule::histogramEnabled);
    enable(c.lvInfoButton, Rule::infoEnabled);
    enable(c.searchBarButton, Rule::searchEnabled);
    enable(c.lvSwitchButton, Rule::lvSwitchEnabled);
    // The menu list's buttons follow their toggles' rules, their titles that state.
    const auto toggles = c.toggles();
    // Menu button i belongs to menu item i, so both lists must keep the same order. The state is
    // copied from the toggle, which must already have been set above.
    for (std::size_t i = 0; i < overflowMenuItems().size(); ++i)
        c.menuListButtons[i]->setEnabled(toggles[static_cast<std::size_t>(overflowMenuItems()[i].toggle)]->isEnabled());
    c.colourMenuListTitles();
    // Without a camera the switch keeps the look it had.
    if (camera)
        showOn(*c.lvSwitchButton, state.isLvButtonON);
    enable(c.autoRotateCheckBox, Rule::autoRotateEnabled);
    // Its title as the bar's set-up, which follows the rules, leaves it: the
    // normal colour, a disabled box dimmed by its alpha alone.
    const bool rotationBox = c.autoRotateCheckBox->isEnabled();
    showTitleColour(*c.autoRotateCheckBox, Palette::buttonTextNormalColor());
    platform::ui::setOpacity(*c.autoRotateCheckBox, rotationBox ? 1.0 : 0.4);
    for (QWidget* w : std::initializer_list<QWidget*> {c.rotateLeft, c.rotateNone, c.rotateRight})
        enable(w, Rule::rotateEnabled);
    // The panels ask the buttons' states just set.
    f.histogramButtonEnabled = c.histogramButton->isEnabled();
    f.searchButtonEnabled = c.searchBarButton->isEnabled();
    // With the states from before this refresh, a histogram wanted as live view starts would stay
    // hidden until the next refresh: its button was still disabled when `facts` read it.
    window.setPanelsHidden(controlstate::rule(Rule::histogramViewHidden, f), controlstate::rule(Rule::zoomNavigationHidden, f));
    // The order here is upper, info, lower, collapse, which differs from the order of the rules.
    window.setBarsHidden({controlstate::rule(Rule::upperBarHidden, f), controlstate::rule(Rule::infoBarHidden, f),
        controlstate::rule(Rule::lowerBarHidden, f), controlstate::rule(Rule::collapseButtonHidden, f)});
    enable(c.lVExitFullScreenButton, Rule::exitFullScreenEnabled);
    enable(c.windowStretch, Rule::exitFullScreenEnabled);
    enable(c.focusAFButton, Rule::afEnabled);
    enable(c.focusCCButton, Rule::ccEnabled);
    enable(c.spotWBButton, Rule::spotWBEnabled);
    // Selected while spot white balance is on, whatever a click left.
    showOn(*c.spotWBButton, context_.state().isSpotWBDispalyOnLV);
    platform::ui::setOpacity(*c.spotWBButton, c.spotWBButton->isEnabled() ? 1.0 : 0.4);
    // Each power-zoom control asks the camera itself.
    const auto powerZoom = [this, &f] {
        // The answer is written into `f` just before the rule reads it, since `facts` leaves it
        // out. The two loops below ask five times per refresh; keeping one answer would also
        // change how often `cameraAllows` writes its line.
        f.powerZoomSettable = cameraAllows(bridge::setting::PowerZoomDrive, kHvTROVOperation_Set);
        return controlstate::rule(Rule::powerZoomEnabled, f);
    };
    for (QWidget* w : std::initializer_list<QWidget*> {c.zoomWButton, c.zoomTButton, c.powerZoomTouchPopUpButton})
        w->setEnabled(powerZoom());
    // The speed list and its frame fade while the power zoom cannot be driven.
    for (QWidget* w : std::initializer_list<QWidget*> {c.powerZoomTouchPopUpButton, c.powerZoomPopUpView})
        platform::ui::setOpacity(*w, powerZoom() ? 1.0 : 0.4);
    c.zQmicrophoneLevelView->setHidden(controlstate::rule(Rule::audioMeterHidden, f));
    enable(movie_, Rule::movieEnabled);
    // Both buttons occupy the same place, so exactly one of them is visible, chosen by movie mode.
    shoot_->setHidden(f.movieMode);
    movie_->setHidden(!f.movieMode);
    setImage(*shoot_, "Icon_Single_Shoot", "Icon_Single_hover", "Icon_Single_disable");
    // Comes after the movie button's rule, because `setImage` picks the disabled image from its
    // current state. Without a camera the button shows the image for starting a recording.
    if (camera && camera->movie().isMovieRecordingStart == 1)
        setImage(*movie_, "movieshutter", "movieshutter_hover", "movieshutter_disable");
    else
        setImage(*movie_, "Icon_Video_Rec_Shoot", "Icon_Video_Rec_hover", "Icon_Video_Rec_disable");
    // The bar buttons show the images of the states just set.
    c.showButtonImages(context_.window().scale() > 1);
    // The distance also depends on the window's scale, which the event filter does not watch.
    placeButtons();
}

void LiveViewControlState::placeButtons()
{
    // Beside the spot white-balance button, in the lower bar's free middle.
    const QRect wb = context_.window().controls().spotWBButton->geometry();
    // A button 40 wide at scale 1.5 gives a step of 40 + 12 = 52, so the two buttons sit 104 to
    // the right of the spot white-balance button, with its size and top edge.
    const int step = wb.width() + int(8 * context_.window().scale());
    shoot_->setGeometry(wb.translated(2 * step, 0));
    movie_->setGeometry(wb.translated(2 * step, 0));
}

} // namespace solvane::liveview
