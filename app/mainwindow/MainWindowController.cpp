#include "app/mainwindow/MainWindowController.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/controls/HeaderViewController.h"
#include "app/controls/NSButton_Hover.h"
#include "app/shared/AppDelegateState.h"
#include "app/shared/AppLog.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/ValueTitles.h"

#include "platform/ui/ColorQt.h"

#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/GeometryQt.h"

#include <QEvent>
#include <QCloseEvent>
#include <QMenuBar>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>

namespace solvane::panes {
namespace {

// A pane's height in the stack: what its layout asks for, or the fixed
// height a pane without a layout gives itself.
int paneHeight(const QWidget& view)
{
    // Cells that flow to the width take the height they need across the
    // scroll area's whole width, with no scroll bar beside them.
    if (auto* scroll = qobject_cast<const QScrollArea*>(&view); scroll && scroll->widget())
        return scroll->widget()->hasHeightForWidth() ? scroll->widget()->heightForWidth(scroll->width())
                                                     : paneHeight(*scroll->widget());
    return std::max(view.sizeHint().height(), view.minimumHeight());
}

// The pane a section shows: the section's view, or what it scrolls.
const QWidget* scrolledPane(const QWidget& view)
{
    auto* scroll = qobject_cast<const QScrollArea*>(&view);
    return scroll ? scroll->widget() : &view;
}

// The room a window manager's frame takes above and below a window not yet framed.
constexpr int kFrameAllowance = 30;
// The title bar the fold heights are drawn for (a window not yet framed counts it).
constexpr double kUnframedTitlebar = 22;
// How long a frame the program moves takes to get there.
constexpr int kFrameAnimationMs = 200;

// The layout each pane of the stack is made from, by tag and display size.
std::string_view paneLayoutName(int tag, bool view150)
{
    static constexpr std::array<std::array<std::string_view, 2>, 3> names {{
        {"ShutterPaneViewController", "ShutterPaneViewController150"},
        {"ConnectionSettingsPaneViewController", "ConnectionSettingsPaneViewController150"},
        {"ShootingSettingsPaneVC", "ShootingSettingsPaneV150"},
    }};
    return names.at(std::size_t(tag))[view150 ? 1 : 0];
}

using RestoreFlag = AppDelegateState::RestoreFlag;

void fill(QWidget& w, const platform::ui::Color& c)
{
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, platform::ui::toQColor(c));
    w.setPalette(p);
}

} // namespace

// A pane's section: its header and the pane as the section's body.
struct MainWindowController::Section : StackItemBody, StackPane {
    Section(MainWindowController& window, const std::string& title, QWidget& view)
        : window(window), title(title), header(window, title, title, window.stack_), view(view)
    {
    }
    StackPane* pane() override { return this; }
    void show(bool) override { view.setVisible(true); }
    void hide(bool) override { view.setVisible(false); }
    void invalidateRestorableState() override
    {
        // The close opens a section folded away with the window for its own
        // way out: the next start takes what the user left, as the record does.
        if (!window.closing_)
            window.owner_.restorableStateChanged();
    }
    // In the window's own units, as its frames are.
    double currentHeight() const override { return view.height(); }
    void setPaneHidden(bool hidden) override { view.setHidden(hidden); }

    MainWindowController& window;
    std::string title;
    HeaderViewController header;
    QWidget& view;
};

MainWindowController::MainWindowController(bool view150, ShutterPaneView::Sources& sources, Restore restore,
    std::string title, MainWindowOwner& owner)
    : owner_(owner)
    , scale_(view150 ? 1.5 : 1.0)
{
    setObjectName(view150 ? "MainWindowController150" : "MainWindowController");
    view150_ = view150;
    // The start's splash goes as the window loads, before it folds as its
    // record asks: the fold is refused while a modal window is up.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::about_option_DisplayCloseNotif));
    setWindowTitle(QString::fromStdString(title));
    fill(*this, Palette::Colorsblack_33());
    setStyleSheet(QString("QLabel#header { color: #C2C2C2; font-weight: 600; font-size: %1px; padding-left: %2px; }"
                          "QPushButton#bar { color: #C8C8C8; background: #565656; border: 0; border-radius: 3px;"
                          " font-size: %3px; }"
                          "QPushButton#bar:checked { background: #2f6fbf; }")
                      .arg(int(13 * scale_))
                      .arg(int(10 * scale_))
                      .arg(int(12 * scale_)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The window's limits are its own, not the panes': a window smaller than
    // the stack scrolls it, while the menu bar above and the bottom bar with
    // the fold button stay in view.
    stackScroll_ = new QScrollArea(this);
    stackScroll_->setObjectName("stackScroll");
    stackScroll_->setFrameShape(QFrame::NoFrame);
    stackScroll_->setWidgetResizable(true);
    stackScroll_->setFocusPolicy(Qt::NoFocus);
    stackScroll_->setAutoFillBackground(false);
    stackScroll_->viewport()->setAutoFillBackground(false);
    stack_ = new QWidget(stackScroll_);
    auto* stackColumn = new QVBoxLayout(stack_);
    stackColumn->setContentsMargins(0, 0, 0, 0);
    stackColumn->setSpacing(0);

    // Section 0: the shutter pane, under a hidden header titled "Record".
    // The connection and shooting-settings panes join the stack once they exist.
    shutterSection_ = new QWidget(stack_);
    auto* sectionColumn = new QVBoxLayout(shutterSection_);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(0);
    shutter_ = new ShutterPaneView(view150, sources, shutterSection_);
    shutter_->onWindowTitle = [this, title](const std::string& t) {
        setWindowTitle(QString::fromStdString(t.empty() ? title : t));
    };
    sectionColumn->addWidget(shutter_);
    shutter_->installEventFilter(this);
    // A taller section keeps the pane at its top.
    sectionColumn->addStretch();
    // An alert left running modally before the window came (it had no window
    // to go on as a sheet) ends as cancelled; with none running nothing happens.
    platform::ui::stopModal(platform::ui::kModalResponseCancel);
    for (int tag : {0, 1, 2})
        addViewController(paneLayoutName(tag, view150), tag);
    stackTail_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    stackColumn->addSpacerItem(stackTail_);
    stackScroll_->setWidget(stack_);
    // Drawn on the window's own background, as the stack was before it scrolled.
    stack_->setAutoFillBackground(false);
    // The stack takes the window's height; of its panes only the grid grows and shrinks with it.
    column->addWidget(stackScroll_, 1);

    auto* bottom = new QWidget(this);
    fill(*bottom, Palette::mainBottomViewColor());
    bottom->setFixedHeight(int(kBottomBarHeight * scale_));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(int(8 * scale_), int(3 * scale_), int(8 * scale_), int(3 * scale_));
    foldButton_ = new NSButton_Hover(bottom);
    foldButton_->setObjectName("bottomButton");
    foldButton_->behaviour().ishoverImageChange = true;
    foldButton_->setImageScaling(platform::ui::Button::ImageScaling::proportionallyDown);
    foldButton_->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
    foldButton_->setCornerRadius(3);
    foldButton_->setBorder(1, platform::ui::Color::components(0, 0, 0, 0));
    foldButton_->behaviour().ishoverColorChange = true;
    foldButton_->behaviour().isbuttonPressRequired = true;
    // Each click acts: a window that keeps its size (full screen) leaves the
    // button under a still pointer, which would otherwise wait to enter again.
    foldButton_->behaviour().iscontinuesActionRequired = true;
    foldButton_->setBackground(Palette::buttonNormalColor());
    foldButton_->setFixedSize(int(22 * scale_), int(22 * scale_));
    foldButton_->setAction([this](platform::ui::Button&) { showHidePressed(); });
    soundButton_ = new NSButton_Hover(bottom);
    soundButton_->setObjectName("soundButton");
    soundButton_->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
    soundButton_->behaviour().ishoverImageChange = true;
    // Muted as well as sounding: the hover and pressed drawings of either state.
    soundButton_->behaviour().ishoverImageMute = true;
    soundButton_->behaviour().isbuttonPressImageRequired = true;
    soundButton_->behaviour().isPressedImageChange = true;
    soundButton_->setFixedSize(int(22 * scale_), int(22 * scale_));
    soundButton_->setAction([this](platform::ui::Button&) { soundButtonAction(); });
    soundButton_->installEventFilter(this);
    bottomRow->addWidget(foldButton_);
    bottomRow->addStretch();
    bottomRow->addWidget(soundButton_);
    column->addWidget(bottom);

    // Not in the layout: it lies over everything and is drawn by nobody.
    overlay_ = new QWidget(this);
    overlay_->setObjectName("overlayButton");
    overlay_->setFocusPolicy(Qt::StrongFocus);
    overlay_->hide();

    // Every screen's change of size, and screens coming and going.
    const auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [this] { ScreenParametersChange(); });
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { ScreenParametersChange(); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
            watch(screen);
            ScreenParametersChange();
        });
        connect(app, &QGuiApplication::screenRemoved, this, [this] { ScreenParametersChange(); });
        connect(app, &QGuiApplication::primaryScreenChanged, this, [this] { ScreenParametersChange(); });
    }

    mute_ = restore.isMute;
    setSoundIcon(mute_);
    // The display size's own width to start with; the user may widen it to the screen's.
    resize(int(kWidth * scale_), height());
    shootingSettingFoldStateLocal = owner_.restoreFlag(RestoreFlag::isShootingSetting) == true;
    oldFrmae_ = restore.oldFrmae;
    if (restore.frameKey && owner_.restoreFlag(RestoreFlag::isShootingSetting) == false)
        recordFrameHeight_ = restore.frameKey->height();
    stacked_ = true;
    applyHeight();
    // A window closed folded opens folded, as a press of the fold button folds it.
    if (restore.isBottomArrow) {
        isBottombutton_ = false;
        showHidePressed();
    }
    // The window holds the keyboard itself until the user tabs to a control,
    // so that no pane's control starts with it.
    setFocus(Qt::OtherFocusReason);
}

MainWindowController::~MainWindowController() = default;

void MainWindowController::addViewController(std::string_view identifier, int tag)
{
    switch (tag) {
    case 0:
        addViewControllerToStack(std::make_unique<Section>(*this, ShutterPaneView::kHeaderTitle, *shutterSection_), 0);
        return;
    case 1:
        if (QWidget* pane = owner_.connectionSettingsPane(stack_))
            addViewControllerToStack(
                std::make_unique<Section>(*this, HvLocalizedString("IDS_CONNECTIONSETTINSPANEVC_HEADER_TITLE"), *pane), 1);
        return;
    case 2: addShootingSettingsSection(); return;
    default: applog::print(identifier);
    }
}

void MainWindowController::addShootingSettingsSection()
{
    QWidget* pane = owner_.shootingSettingsPane(stack_);
    if (!pane)
        return;
    // The grid scrolls when the whole stack would be taller than the screen.
    gridScroll_ = new QScrollArea(stack_);
    gridScroll_->setFrameShape(QFrame::NoFrame);
    gridScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridScroll_->setWidgetResizable(true);
    gridScroll_->setWidget(pane);
    gridScroll_->viewport()->setAutoFillBackground(false);
    gridScroll_->setAutoFillBackground(false);
    pane->installEventFilter(this);
    addViewControllerToStack(
        std::make_unique<Section>(*this, HvLocalizedString("IDS_SHOOTINGSETTINGSPANEVC_HEADER_TITLE"), *gridScroll_), 2);
}

void MainWindowController::reloadMainWindow()
{
    // The window may be gone by the time the loop runs the reload.
    platform::RunLoop::main().post([window = QPointer<MainWindowController>(this)] {
        if (window)
            window->reload();
    });
}

void MainWindowController::reload()
{
    applog::toSystemLog("reloadMainWindow called--------->");
    owner_.reloadMainWindowStarted();
    // The shooting-settings section's header and pane leave the stack.
    const auto old = std::find_if(stackArray_.begin(), stackArray_.end(), [](const auto& c) { return c->stackTag == 2; });
    // Deleted once the owner has let go of the pane inside it.
    std::unique_ptr<QWidget> oldView;
    if (old != stackArray_.end()) {
        auto& body = static_cast<Section&>((*old)->body);
        const auto owned = std::find_if(sections_.begin(), sections_.end(), [&](const auto& s) { return s.get() == &body; });
        body.view.hide();
        oldView.reset(&body.view);
        stackArray_.erase(old);
        tags_.erase(std::find(tags_.begin(), tags_.end(), 2));
        if (owned != sections_.end())
            sections_.erase(owned);
        gridScroll_ = nullptr;
    }
    layoutNow();
    addViewController(paneLayoutName(2, view150_), 2);
    oldView.reset();
    // Each lower section ends as the record has it, passing through the other state.
    const auto reapply = [this](int tag, RestoreFlag flag) {
        StackItemContainer* section = this->section(tag);
        if (!section)
            return;
        StackItemContainer& c = *section;
        const bool open = owner_.restoreFlag(flag) == true;
        c.state = open ? StateValue::off : StateValue::on;
        open ? StackItemHost::hide(c, false) : StackItemHost::show(c, false);
        c.state = open ? StateValue::on : StateValue::off;
        open ? StackItemHost::show(c, false) : StackItemHost::hide(c, false);
    };
    reapply(1, RestoreFlag::isConnectionPane);
    reapply(2, RestoreFlag::isShootingSetting);
    // Folded, the window folds again around the new pane.
    if (isBottombutton_) {
        showHidePressed();
        showHidePressed();
    }
    applyHeight();
    layoutNow();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

void MainWindowController::addViewControllerToStack(std::unique_ptr<Section> pane, int tag)
{
    auto container = std::make_unique<StackItemContainer>(pane->header, *pane);
    StackItemContainer& c = *container;
    c.header.disclose = [this, tag] { disclose(tag); };
    c.stackTag = tag;
    auto* column = static_cast<QVBoxLayout*>(stack_->layout());
    // Above the room that closes the stack, once it is there.
    const auto append = [&](QWidget& w) { column->insertWidget(column->count() - (stackTail_ ? 1 : 0), &w); };
    append(pane->header);
    const auto flag = tag == 1 ? RestoreFlag::isConnectionPane : RestoreFlag::isShootingSetting;
    if (tag == 0) {
        // The shutter pane has no visible header and starts open.
        pane->header.setVisible(false);
        StackItemHost::show(c, false);
    }
    append(pane->view);
    // Only the grid gives and takes height as the window is resized; the
    // headers and the other panes keep the height their content asks for.
    pane->header.setSizePolicy(pane->header.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    if (tag != 2)
        pane->view.setSizePolicy(pane->view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    pane->view.installEventFilter(this);
    pane->savedDefaultHeight = paneHeight(pane->view);
    if (tag == 1 || tag == 2) {
        c.state = owner_.restoreFlag(flag) == true ? StateValue::on : StateValue::off;
        if (c.state == StateValue::on)
            StackItemHost::show(c, false);
        else
            StackItemHost::hide(c, false);
    }
    stackArray_.insert(stackArray_.begin() + std::min<std::size_t>(std::size_t(tag), stackArray_.size()),
        std::move(container));
    tags_.insert(tags_.begin() + std::min<std::size_t>(std::size_t(tag), tags_.size()), tag);
    sections_.push_back(std::move(pane));
    markStackNeedsDisplay();
}

StackItemContainer* MainWindowController::section(int tag) const
{
    for (const auto& c : stackArray_)
        if (c->stackTag == tag)
            return c.get();
    return nullptr;
}

void MainWindowController::layoutNow()
{
    if (layout())
        layout()->activate();
}

void MainWindowController::markStackNeedsDisplay() { stack_->update(); }

void MainWindowController::encodeRestorableState(RestorableStateCoder& coder) const
{
    for (const auto& s : sections_)
        for (const auto& c : stackArray_)
            if (&c->body == s.get())
                StackRestoration::encodeRestorableState(*c, s->title, coder);
}

void MainWindowController::restoreState(const RestorableStateCoder& coder)
{
    for (const auto& s : sections_)
        for (const auto& c : stackArray_)
            if (&c->body == s.get())
                StackRestoration::restoreState(*c, s->title, coder);
    applyHeight();
}

bool MainWindowController::paneShown(int tag) const
{
    const StackItemContainer* c = section(tag);
    return c && !static_cast<const Section&>(c->body).view.isHidden() && (tag == 0 || !isBottombutton_);
}

void MainWindowController::disclose(int tag)
{
    if (StackItemContainer* c = section(tag)) {
        exitedFrameHeight_.reset();
        recordFrameHeight_.reset();
        unfoldedWithoutRecord_.reset();
        StackItemHost::disclose(*c);
        applyHeight();
    }
}

void MainWindowController::showHidePressed()
{
    owner_.setShootingButtonsClicked(false);
    if (owner_.modalWindowOpen())
        return;
    // The bar moves with the window's new height: the button drops its
    // hover look until the pointer comes over it again.
    foldButton_->behaviour().mouseExited();
    exitedFrameHeight_.reset();
    recordFrameHeight_.reset();
    unfoldedWithoutRecord_.reset();
    pressedInFullScreen_ = isFullScreen();
    const bool shooting = owner_.shootingGoing();
    auto& centre = platform::NotificationCenter::defaultCenter();
    isBottombutton_ = !isBottombutton_;
    StackItemContainer* settings = stackArray_.size() > 2 ? stackArray_[2].get() : nullptr;
    if (isBottombutton_) {
        oldFrmae_ = platform::ui::frameOf(*this);
        // The folded height, as far as the fold state's limits allow it.
        pendingHeight_ = heightOfFrame(FoldHeights::at(view150_, Constants::osVersion().majorVersion).fold);
        if (!shooting)
            centre.post(std::string(Constants::closePopUpNotify));
        // The shooting-settings section folds with the window and opens again with it.
        shootingSettingFoldStateLocal = owner_.restoreFlag(RestoreFlag::isShootingSetting) == true;
        if (settings && shootingSettingFoldStateLocal) {
            settings->state = StateValue::off;
            StackItemHost::hide(*settings, false);
        }
    } else {
        reopenFoldedShootingSettings();
        // Unfolded with the shooting settings open, the window is as tall as before the fold.
        std::optional<double> before;
        if (oldFrmae_)
            before = oldFrmae_->height();
        // Without a record a height too short for the panes gives the default one.
        if (!owner_.restoreFlag(RestoreFlag::isShootingSetting)) {
            before = before.value_or(Constants::main_window_MinHeight);
            if (*before < 270)
                before = Constants::main_window_MinHeight;
            unfoldedWithoutRecord_ = int(*before);
        }
        if (before)
            pendingHeight_ = int(*before);
    }
    owner_.setRestoreFlag(RestoreFlag::isBottomArrow, isBottombutton_);
    if (isBottombutton_ && oldFrmae_)
        owner_.setRestoreOldFrame(*oldFrmae_);
    // The fold button's heights are the window's own, not its sections'.
    sectionLimits_.reset();
    applyHeight();
    if (!shooting)
        centre.post(std::string(Constants::updateUINotif));
}

void MainWindowController::soundButtonAction()
{
    // A click on the bar drops a shooting button's press not yet handled.
    owner_.setShootingButtonsClicked(false);
    // The focus moves once the click's own handling is over.
    platform::RunLoop::main().post([button = QPointer<QWidget>(soundButton_)] {
        if (button)
            button->setFocus();
    });
    // Under a modal window the click only takes the keyboard focus.
    if (owner_.modalWindowOpen())
        return;
    mute_ = soundButton_->isOn();
    setSoundIcon(mute_);
    owner_.muteChanged(mute_);
}

void MainWindowController::checkMuteSound(bool muted)
{
    mute_ = muted;
    setSoundIcon(mute_);
}

MainWindowController::BottomBarLook MainWindowController::bottomBarLook(const bridge::DeviceDetails* camera,
    std::optional<bool> isMute)
{
    if (!camera)
        return {};
    const bool muted = !(isMute && !*isMute);
    if (camera->movie().isMovieRecordingVideoTransferStart == 1)
        return {false, false, muted ? "mute_sound_disable" : "sound_disable"};
    return {true, true, muted ? "mute_sound_normal" : "sound_normal"};
}

void MainWindowController::enableandDisableBootomUI(const bridge::DeviceDetails* camera, std::optional<bool> isMute)
{
    const auto look = bottomBarLook(camera, isMute);
    foldButton_->setEnabled(look.foldEnabled);
    soundButton_->setEnabled(look.soundEnabled);
    if (!look.soundImage.empty())
        soundButton_->setImageName(look.soundImage);
    // Without a camera the fold button's image and colour stay as they are.
    if (!camera)
        return;
    foldButton_->setBackground(look.foldEnabled ? Palette::buttonNormalColor() : Palette::buttondisabledBGColor());
    applyFoldImage();
}

void MainWindowController::applyFoldImage()
{
    const std::string family = isBottombutton_ ? "Disclosure_Reveal" : "Disclosure_On";
    const std::string tail = view150_ ? "_150" : "";
    if (!foldButton_->isEnabled()) {
        foldImage_ = family + "_disable" + tail;
        foldButton_->setImageName(foldImage_);
        return;
    }
    foldImage_ = family + tail;
    foldButton_->setImages(foldImage_, family + "_hover" + tail, foldImage_);
    foldButton_->setImageName(foldImage_);
}

void MainWindowController::setSoundIcon(bool muted)
{
    const std::string image = muted ? "mute_sound_normal" : "sound_normal";
    soundButton_->setOn(muted);
    soundButton_->setImages(image, muted ? "mute_sound_hover" : "sound_hover", image);
    soundButton_->behaviour().pressedBackgroundImage = muted ? "mute_sound_pressed" : "sound_normal_pressed";
    soundButton_->setImageName(image);
}

std::string MainWindowController::soundImage() const { return soundButton_->imageName(); }

bool MainWindowController::foldEnabled() const { return foldButton_->isEnabled(); }
bool MainWindowController::soundEnabled() const { return soundButton_->isEnabled(); }

void MainWindowController::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // The user's close at the frame is the window manager's (spontaneous);
    // one the program asks for has no question before it.
    if (!e->spontaneous())
        applog::toSystemLog("Main window will close");
    owner_.closing();
    closing_ = true;
    // The quit's waits still turn the loop: a screen change may no longer
    // frame the closed window.
    for (QScreen* screen : QGuiApplication::screens())
        disconnect(screen, nullptr, this, nullptr);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        disconnect(app, nullptr, this, nullptr);
    const bool shootingSetting = owner_.restoreFlag(RestoreFlag::isShootingSetting) == true;
    // Opened before the files are written, after the frame is kept; the
    // record keeps the flag closing found.
    reopenFoldedShootingSettings();
    owner_.closeUsageLog();
    owner_.setRestoreFlag(RestoreFlag::isShootingSetting, shootingSetting);
    owner_.closed();
}

void MainWindowController::reopenFoldedShootingSettings()
{
    StackItemContainer* settings = stackArray_.size() > 2 ? stackArray_[2].get() : nullptr;
    if (settings && shootingSettingFoldStateLocal) {
        settings->state = StateValue::on;
        StackItemHost::show(*settings, false);
    }
}

void MainWindowController::setMenuBar(QWidget* menuBar)
{
    menuBar_ = menuBar;
    layout()->setMenuBar(menuBar);
    applyHeight();
}

bool MainWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == soundButton_)
        switchStateOnKeyPress(*soundButton_, *event);
    const bool resized = event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest;
    if (resized && !applyingHeight_ && !sections_.empty()) {
        // The shutter pane's own rows change its least width (a longer information line).
        bool stacked = watched == shutter_;
        for (const auto& s : sections_)
            stacked = stacked || &s->view == watched || scrolledPane(s->view) == watched;
        if (stacked)
            applyHeight();
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindowController::event(QEvent* e)
{
    // A pane's new fixed size reaches the window's layout as a layout request.
    if (e->type() == QEvent::LayoutRequest && !applyingHeight_ && !sections_.empty())
        applyHeight();
    return QWidget::event(e);
}

void MainWindowController::applyHeight()
{
    // Setting the window's height resizes the panes, which would come back
    // here; a moving frame takes the heights between, until it ends.
    if (applyingHeight_ || frameAnimation_)
        return;
    applyingHeight_ = true;
    // Folded, the window keeps the shutter pane alone; the other sections'
    // rows come back with their own fold state.
    for (const auto& c : stackArray_) {
        auto& s = static_cast<Section&>(c->body);
        if (c->stackTag != 0) {
            s.header.setVisible(!isBottombutton_);
            s.view.setVisible(!isBottombutton_ && c->state != StateValue::off);
        }
    }
    const double height = panesHeight();
    applyFoldImage();
    const int menu = menuRowHeight();
    const ScreenLimits screen = owner_.screenLimits();
    const int titlebar = int(std::lround(titlebarHeight()));
    if (sectionLimits_) {
        applySectionWidths();
    } else if (!isFullScreen()) {
        setMinimumWidth(int(Constants::main_window_MinWidth));
        setMaximumWidth(screen.maxWidth > 0 ? int(screen.maxWidth) : QWIDGETSIZE_MAX);
    }
    // A narrower window scrolls the stack sideways rather than cut a cell.
    if (gridScroll_)
        gridScroll_->setMinimumWidth(leastGridWidth());
    // The menu bar is a row of this window: the whole frame, title bar and
    // menu bar included, is at most the screen's height.
    const int screenMost = screen.maxHeight > 0 ? int(screen.maxHeight) - titlebar : QWIDGETSIZE_MAX;
    const bool free = resizable();
    const int shutterOwn = paneHeight(*shutter_);
    int shutterRoom = shutterOwn;
    if (!free) {
        const int own = fitGrid(int(height) + menu);
        int least = own;
        int most = own;
        // The heights less the title bar; the menu bar is the window's own
        // row above the panes. Panes taller than that are scrolled to.
        if (const auto frame = foldStateFrameHeights()) {
            least = heightOfFrame(frame->least);
            most = std::max(least, heightOfFrame(frame->most));
            // The shutter pane takes the room the folded window gives it.
            // Unfolded, the sections below it start at its bottom edge and
            // the room is left below the last of them, as at a start.
            if (isBottombutton_) {
                const double fold = FoldHeights::at(view150_, Constants::osVersion().majorVersion).fold;
                const int drawn = int(std::lround(fold - kUnframedTitlebar - kBottomBarHeight * scale_));
                shutterRoom += std::clamp(drawn - shutterOwn, 0, std::max(0, least - own));
            }
        }
        if (unfoldedWithoutRecord_) {
            most = *unfoldedWithoutRecord_;
            least = std::min(int(Constants::main_window_MinResizeHeight) + menu, most);
        }
        // A section's fold or unfold gave the window the limits of its new
        // height, never less than its panes take: they would be cut.
        if (sectionLimits_) {
            applySectionHeights(least, most);
            least = std::max(least, own);
            most = std::max(most, least);
        }
        // A height the program fixes is never taller than the screen's
        // visible frame allows, a screen change's smaller one too: the stack
        // scrolls. The user's limit is the screen's height.
        if (!isFullScreen()) {
            const bool fixedHeight = least == most;
            least = std::min(least, screenRoom());
            most = fixedHeight ? least : std::max(least, std::min(most, screenMost));
        }
        // A full-screen window's frame is the window manager's: a change of
        // it from here would take the window out of full screen.
        if (isFullScreen()) {
            least = std::min(least, this->height());
            most = std::max(most, this->height());
        }
        stackTail_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
        shutterSection_->setFixedHeight(shutterRoom);
        setMinimumHeight(least);
        setMaximumHeight(most);
        if (pendingHeight_ && !isFullScreen())
            resizeWithin(*pendingHeight_, least, most);
        pendingHeight_.reset();
    } else if (!isFullScreen()) {
        stackTail_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        shutterSection_->setFixedHeight(shutterRoom);
        // The grid takes what the window leaves it, and scrolls when that is less than its cells.
        fitGridScrollBar();
        // A window shorter than the other panes and one row of cells scrolls the stack.
        int least = int(Constants::main_window_MinResizeHeight) + menu;
        int most = std::max(least, screenMost);
        if (unfoldedWithoutRecord_)
            most = std::max(least, std::min(most, *unfoldedWithoutRecord_));
        applySectionHeights(least, most);
        setMinimumHeight(least);
        setMaximumHeight(most);
        std::optional<int> next = pendingHeight_;
        if (!next && !wasResizable_)
            next = int(height) + menu;
        pendingHeight_.reset();
        if (next)
            resizeWithin(*next, least, most);
    }
    wasResizable_ = free;
    applyingHeight_ = false;
}

std::optional<MainWindowController::FrameHeights> MainWindowController::foldStateFrameHeights() const
{
    const FoldHeights heights = FoldHeights::at(view150_, Constants::osVersion().majorVersion);
    if (isFullScreen()) {
        // The screen bounds the window; a fold made here is 15 points
        // shorter, an unfold the screen's height.
        const double screen = owner_.screenLimits().maxHeight;
        const double whole = screen + titlebarHeight();
        if (!pressedInFullScreen_)
            return FrameHeights {titlebarHeight(), whole};
        if (isBottombutton_)
            return FrameHeights {heights.fold - 15, whole};
        return FrameHeights {screen - Constants::diff_MinWidth(), whole};
    }
    if (recordFrameHeight_) {
        // The record keeps the window's own height: its frame adds the title
        // bar and leaves out the menu bar's row, as the fold heights do.
        const int menu = menuRowHeight();
        const double frame
            = std::min(*recordFrameHeight_ - menu + titlebarHeight(), double(Constants::main_window_MAXHeight));
        return FrameHeights {frame - Constants::diff_MinWidth(), frame > 20 + heights.fold ? frame : heights.fold};
    }
    const StackItemContainer* connection = section(1);
    const StackItemContainer* settings = section(2);
    const auto fixed = [](double h) { return FrameHeights {h, h}; };
    // With no shooting-settings section to close, the folded window keeps
    // the record's open section's limits: 400 points under the menu bar up
    // to the screen's height, which holds the menu bar too.
    if (isBottombutton_ && !settings) {
        if (owner_.restoreFlag(RestoreFlag::isShootingSetting) != true)
            return fixed(heights.fold);
        const int menu = menuRowHeight();
        return FrameHeights {Constants::main_window_MinResizeHeight + titlebarHeight(),
            owner_.screenLimits().maxHeight - menu};
    }
    if (!connection || !settings)
        return std::nullopt;
    if (exitedFrameHeight_)
        return fixed(*exitedFrameHeight_);
    if (isBottombutton_)
        return fixed(heights.fold);
    if (settings->state != StateValue::off)
        return std::nullopt;
    if (connection->state == StateValue::off)
        return fixed(heights.bothFolded);
    return fixed(heights.connectionFolded + setConeectionHeightOnHideandShow());
}

double MainWindowController::setConeectionHeightOnHideandShow()
{
    if (Constants::osVersion().majorVersion < 11)
        return 0;
    return HalvoUIManagerTitles::checkFullSupported() ? 195 : 75;
}

int MainWindowController::leastGridWidth() const
{
    // The grid's cells wrap to its width but do not scroll sideways: one
    // cell, and the scroll bar beside it while it is shown.
    if (!gridScroll_->widget())
        return 0;
    const QWidget& grid = *gridScroll_->widget();
    const int bar = gridScroll_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
        ? gridScroll_->verticalScrollBar()->sizeHint().width()
        : 0;
    return std::max(grid.minimumWidth(), grid.minimumSizeHint().width()) + bar;
}

int MainWindowController::leastGridHeight() const
{
    // One row of cells whole in view, however narrow the grid.
    return gridScroll_ && gridScroll_->widget() ? std::max(0, gridScroll_->widget()->minimumSizeHint().height()) : 0;
}

bool MainWindowController::resizable() const
{
    const StackItemContainer* grid = section(2);
    return gridScroll_ && grid && grid->state != StateValue::off && !isBottombutton_;
}

void MainWindowController::resizeWithin(int next, int least, int most)
{
    // A height the program picks (a section opened, the frame before a fold,
    // the record's) leaves the whole frame within the visible one.
    resize(width(), std::clamp(next, least, std::max(least, std::min(most, screenRoom()))));
}

int MainWindowController::menuRowHeight() const
{
    // A menu bar the desktop shows elsewhere takes no row of the window.
    const auto* bar = qobject_cast<const QMenuBar*>(menuBar_);
    return menuBar_ && !(bar && bar->isNativeMenuBar()) ? menuBar_->sizeHint().height() : 0;
}

int MainWindowController::heightOfFrame(double frame) const
{
    const int menu = menuRowHeight();
    return int(std::lround(frame - titlebarHeight())) + menu;
}

double MainWindowController::titlebarHeight() const
{
    // The frame's height less the content's: all the window manager draws.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return frame.isNull() ? kUnframedTitlebar : frame.top() + frame.bottom();
}

int MainWindowController::screenRoom() const
{
    const double visible = owner_.screenLimits().visibleHeight;
    if (visible <= 0)
        return QWIDGETSIZE_MAX;
    return int(visible) - frameDecoration();
}

int MainWindowController::frameDecoration() const
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return frame.isNull() ? kFrameAllowance : frame.top() + frame.bottom();
}

double MainWindowController::sectionTitlebar() const
{
    // A full-screen window has no title bar above its content.
    return isFullScreen() || fullScreen_ ? 0 : appDelegate().titlebarHeight();
}

std::optional<platform::ui::Rect> MainWindowController::mainWindowFrame() const
{
    // The sections stacked at load leave the start's height to the record.
    if (!stacked_)
        return std::nullopt;
    // The whole frame: the title bar stands on top of the content.
    const auto content = platform::ui::frameOf(*this);
    return platform::ui::Rect {content.minX(), content.minY(), content.width(), content.height() + sectionTitlebar()};
}

double MainWindowController::panesHeight() const
{
    double height = kBottomBarHeight * scale_;
    for (const auto& c : stackArray_) {
        const auto& s = static_cast<const Section&>(c->body);
        // Each header as tall as its title's font makes it.
        if (!s.header.isHidden())
            height += paneHeight(s.header);
        // The shutter section counts its pane, not the room it was last given.
        if (!s.view.isHidden())
            height += &s.view == shutterSection_ ? paneHeight(*shutter_) : paneHeight(s.view);
    }
    return height;
}

void MainWindowController::setMainWindowFrame(const platform::ui::Rect& frame)
{
    double height = frame.height() - sectionTitlebar();
    // A section folded in a window the screen had cut short of its panes
    // gives its room to the panes still shown first: the window shrinks only
    // by what they do not take, and keeps its top edge.
    const double now = this->height();
    const double shown = panesHeight() + menuRowHeight();
    if (!isFullScreen() && height < now && shown + (now - height) > screenRoom())
        height = std::max(height, std::min(now, shown));
    pendingHeight_ = int(std::lround(height));
    platform::ui::setFrame(*this, {frame.minX(), frame.maxY() - sectionTitlebar() - height, frame.width(), height});
}

void MainWindowController::setContentSizeLimits(const StackFolding::Limits& limits)
{
    sectionLimits_ = limits;
    // The resizable least is the panes' own; the menu bar's row comes on top
    // of it, as it does of every height the window takes from its panes.
    sectionLeastBelowMenu_ = owner_.restoreFlag(RestoreFlag::isShootingSetting) != false;
    applySectionWidths();
}

void MainWindowController::setMaxContentSize(const platform::ui::Size& size)
{
    if (!sectionLimits_) {
        sectionLimits_ = StackFolding::Limits {{Constants::main_window_MinWidth, Constants::main_window_MinResizeHeight}, size};
        sectionLeastBelowMenu_ = true;
    }
    sectionLimits_->maxContent = size;
    platform::ui::setContentMaxSize(*this, size);
    applySectionWidths();
}

void MainWindowController::applySectionWidths()
{
    setMinimumWidth(int(std::lround(sectionLimits_->minContent.width)));
    setMaximumWidth(int(std::min<double>(std::lround(sectionLimits_->maxContent.width), QWIDGETSIZE_MAX)));
}

void MainWindowController::applySectionHeights(int& least, int& most) const
{
    if (!sectionLimits_)
        return;
    least = int(std::lround(sectionLimits_->minContent.height)) + (sectionLeastBelowMenu_ ? menuRowHeight() : 0);
    most = std::max(least, int(std::min<double>(std::lround(sectionLimits_->maxContent.height), QWIDGETSIZE_MAX)));
}

void MainWindowController::restoreFrame(platform::ui::Rect frame)
{
    if (view150_) {
        if (frame.width() > kRestoredWidth150)
            return;
        frame = {frame.minX(), frame.minY(), kRestoredWidth150, frame.height()};
    }
    pendingHeight_ = int(std::lround(frame.height()));
    sectionLimits_.reset();
    applyHeight();
    // The top-left corner is the record's; the size the window's limits allow.
    const QRectF saved = platform::ui::toQtRect(frame, platform::ui::parentHeightOf(*this));
    setGeometry(QRect(saved.topLeft().toPoint(),
        QSize(std::clamp(int(std::lround(frame.width())), minimumWidth(), maximumWidth()), height())));
    platform::ui::keepWindowOnScreen(*this);
}

} // namespace solvane::panes

namespace solvane::panes {

int MainWindowController::fitGrid(int stackHeight)
{
    if (!gridScroll_)
        return stackHeight;
    const int grid = paneHeight(*gridScroll_);
    // The main screen's visible frame holds the window's whole frame.
    const double visible = owner_.screenLimits().visibleHeight;
    int room = stackHeight;
    if (visible > 0 && !isFullScreen()) {
        room = int(visible) - frameDecoration();
    }
    // What the stack would take beyond the screen comes off the grid, which then scrolls.
    const int over = gridScroll_->isHidden() ? 0 : std::max(0, stackHeight - room);
    const int shown = std::max(grid - over, std::min(grid, leastGridHeight()));
    gridScroll_->setFixedHeight(shown);
    // The scroll bar takes the room the grid leaves at its right; the window keeps its width.
    gridScroll_->setVerticalScrollBarPolicy(shown < grid ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    return stackHeight - (grid - shown);
}

void MainWindowController::setBottomBarFocus(bool modal)
{
    if (modal)
        focusOverlay();
    for (QWidget* button : {static_cast<QWidget*>(foldButton_), static_cast<QWidget*>(soundButton_)})
        button->setFocusPolicy(modal ? Qt::NoFocus : Qt::StrongFocus);
}

} // namespace solvane::panes

namespace solvane::panes {

ScreenLimits primaryScreenLimits()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen ? screen->geometry() : QRect();
    const QRect visible = screen ? screen->availableGeometry() : QRect();
    return {double(whole.width()), double(whole.height()), 0, double(visible.height())};
}

void MainWindowController::ScreenParametersChange()
{
    // The whole frame, title bar included, against the main screen.
    const auto content = platform::ui::frameOf(*this);
    const platform::ui::Rect whole {content.minX(), content.minY(), content.width(), content.height() + frameDecoration()};
    const auto moved = screenChangedFrame(whole, owner_.screenLimits());
    if (!moved)
        return;
    // A move still on its way ends where it was going first.
    if (frameAnimation_)
        frameAnimation_->setCurrentTime(frameAnimation_->duration());
    const auto from = platform::ui::frameOf(*this);
    // The whole frame takes the visible frame's height: a resizable window
    // is given it, a fixed one's limits come down to it.
    if (resizable())
        pendingHeight_ = screenRoom();
    applyHeight();
    platform::ui::setFrame(*this, {moved->minX(), moved->minY(), moved->width(), double(height())});
    animateFrame(from, platform::ui::frameOf(*this));
}

void MainWindowController::animateFrame(const platform::ui::Rect& from, const platform::ui::Rect& to)
{
    if (from == to) {
        platform::ui::keepWindowOnScreen(*this);
        return;
    }
    const QSize least = minimumSize();
    const QSize most = maximumSize();
    setMinimumHeight(std::min(least.height(), int(std::floor(std::min(from.height(), to.height())))));
    setMaximumHeight(std::max(most.height(), int(std::ceil(std::max(from.height(), to.height())))));
    platform::ui::setFrame(*this, from);
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(kFrameAnimationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, from, to](const QVariant& value) {
        const double t = value.toDouble();
        const auto step = [t](double a, double b) { return a + (b - a) * t; };
        platform::ui::setFrame(*this, {step(from.minX(), to.minX()), step(from.minY(), to.minY()),
                                          step(from.width(), to.width()), step(from.height(), to.height())});
    });
    connect(animation, &QVariantAnimation::finished, this, [this, least, most, to] {
        frameAnimation_ = nullptr;
        setMinimumSize(least);
        setMaximumSize(most);
        platform::ui::setFrame(*this, to);
        // What the panes asked for meanwhile.
        applyHeight();
        platform::ui::keepWindowOnScreen(*this);
    });
    frameAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MainWindowController::windowWillEnterFullScreen()
{
    // Announced as for any window of the application: the live-view screen
    // takes it as its own window's.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::windowWillEnterFullScreenNotif), this);
    pressedInFullScreen_ = false;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify));
    windowFrame_ = framebeforeFullScreen_ = platform::ui::frameOf(*this);
    fullScreen_ = true;
    sectionLimits_.reset();
    owner_.fullScreenChanged(true);
    const ScreenLimits screen = owner_.screenLimits();
    // The stack's fixed size gives way to the screen's.
    setMinimumSize(0, 0);
    platform::ui::Size cap = fullScreenMaxContentSize(owner_.foldFlags(), screen);
    // A full-screen window's frame is the window manager's: a cap below it
    // would take the window out of full screen at once.
    if (isFullScreen())
        cap = {std::max(cap.width, double(width())), std::max(cap.height, double(height()))};
    platform::ui::setContentMaxSize(*this, cap);
}

void MainWindowController::windowDidEnterFullScreen()
{
    // Given again while full screen, the windowed frame would end it.
    if (windowFrame_ && !isFullScreen())
        platform::ui::setFrame(*this, *windowFrame_);
}

void MainWindowController::windowWillExitFullScreen()
{
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::windowWillExitFullScreenNotif), this);
    pressedInFullScreen_ = false;
    fullScreen_ = false;
    owner_.fullScreenChanged(false);
    const ScreenLimits screen = owner_.screenLimits();
    const auto flags = owner_.foldFlags();
    // The connection pane alone unfolded takes its own height change with it.
    const double connectionExtra = setConeectionHeightOnHideandShow();
    const WindowedFrame out = leaveFullScreen(platform::ui::frameOf(*this), framebeforeFullScreen_, flags,
        FoldHeights::at(view150_, Constants::osVersion().majorVersion), view150_, connectionExtra, screen, Constants::diff_MinWidth());
    windowFrame_ = out.frame;
    platform::ui::setFrame(*this, out.frame);
    platform::ui::setContentMaxSize(*this, out.limits.max);
    platform::ui::setContentMinSize(*this, out.limits.min);
    // Either window takes the windowed frame's height as a fold state's: a
    // resizable one at once, a fixed one as its limits until the next fold
    // or section change; the bottom edge stays where the windowed frame puts it.
    recordFrameHeight_.reset();
    sectionLimits_.reset();
    if (resizable())
        pendingHeight_ = heightOfFrame(out.frame.height());
    else
        exitedFrameHeight_ = out.frame.height();
    applyHeight();
    platform::ui::setFrame(*this, {out.frame.minX(), out.frame.minY(), double(width()), double(height())});
    // The window manager frames it again only now: the whole frame is kept on the screen.
    platform::ui::keepWindowOnScreen(*this);
}

void MainWindowController::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!isFullScreen())
        platform::ui::keepWindowOnScreen(*this);
}

void MainWindowController::setOverlayVisible(bool visible)
{
    if (visible) {
        overlay_->setGeometry(rect());
        overlay_->raise();
    }
    overlay_->setVisible(visible);
    // Hidden, it must not keep the window's keyboard focus.
    if (!visible && focusWidget() == overlay_)
        overlay_->clearFocus();
}

void MainWindowController::focusOverlay()
{
    if (overlay_->isVisible())
        overlay_->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void MainWindowController::resizeEvent(QResizeEvent* e)
{
    overlay_->setGeometry(rect());
    QWidget::resizeEvent(e);
    if (resizable())
        fitGridScrollBar();
}

void MainWindowController::fitGridScrollBar()
{
    // One bar scrolls the panes downwards. While the stack's area is shorter
    // than the other panes and a row of cells, the stack's does, the grid
    // whole in it; else the grid's own, while its cells are taller than the
    // room the window leaves it. A sideways bar takes its height from that
    // room, and a downward one its width from the stack's.
    const int cells = paneHeight(*gridScroll_);
    const QSize panes = stack_->layout()->minimumSize();
    const int others = panes.height() - gridScroll_->minimumHeight();
    const int least = others + leastGridHeight();
    const QSize area = stackScroll_->size();
    const int barWidth = stackScroll_->verticalScrollBar()->sizeHint().width();
    const int barHeight = stackScroll_->horizontalScrollBar()->sizeHint().height();
    bool across = panes.width() > area.width();
    bool down = least > area.height() - (across ? barHeight : 0);
    across = across || (down && panes.width() > area.width() - barWidth);
    down = down || (across && least > area.height() - barHeight);
    gridScroll_->setMinimumHeight(down ? cells : leastGridHeight());
    const int room = area.height() - (across ? barHeight : 0) - others;
    const bool scrolls = !down && room < cells;
    // A stack whose panes flow to its width is as tall as their wanted
    // heights, the grid's whole cells among them: a grid that scrolls wants
    // no more than the room it has, so the stack needs no bar of its own.
    gridScroll_->setMaximumHeight(scrolls ? std::max(room, leastGridHeight()) : QWIDGETSIZE_MAX);
    gridScroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void MainWindowController::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        const bool now = isFullScreen();
        if (now && !fullScreen_) {
            windowWillEnterFullScreen();
            windowDidEnterFullScreen();
        } else if (!now && fullScreen_) {
            windowWillExitFullScreen();
        }
    }
    QWidget::changeEvent(e);
}

} // namespace solvane::panes
