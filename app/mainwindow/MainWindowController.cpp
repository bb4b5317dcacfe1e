#include "app/mainwindow/MainWindowController.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"

#include "app/controls/HeaderViewController.h"
#include "app/controls/NSButton_Hover.h"
#include "app/shared/AppDelegateState.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/ValueTitles.h"

#include "platform/ui/ColorQt.h"
#include "app/shared/AppLog.h"

#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/GeometryQt.h"

#include <QEvent>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <QScrollArea>
#include <QTimer>
#include <QScrollBar>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace solvane::panes {
namespace {

// A pane's height in the stack: what its layout asks for, or the fixed
// height a pane without a layout gives itself.
int paneHeight(const QWidget& view)
{
    if (auto* scroll = qobject_cast<const QScrollArea*>(&view); scroll && scroll->widget())
        return paneHeight(*scroll->widget());
    return std::max(view.sizeHint().height(), view.minimumHeight());
}

// The title bar of a window not yet framed.
constexpr double kUnframedTitlebar = 22;
// At 150 % a saved frame up to this wide is applied this wide.
constexpr double kRestoredWidth150 = 530;

// The grid keeps at least one row of cells in view (points).
constexpr double kLeastGridHeight = 60;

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

    // The stack keeps its own least size; the window may be smaller and cut it.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    stackClip_ = new QWidget(this);
    stackClip_->installEventFilter(this);
    stack_ = new QWidget(stackClip_);
    stack_->installEventFilter(this);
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
    // A taller section keeps the pane at its top.
    sectionColumn->addStretch();
    addViewControllerToStack(std::make_unique<Section>(*this, ShutterPaneView::kHeaderTitle, *shutterSection_), 0);
    addViewController(view150 ? "ConnectionSettingsPaneViewController150" : "ConnectionSettingsPaneViewController", 1);
    addViewController(view150 ? "ShootingSettingsPaneV150" : "ShootingSettingsPaneVC", 2);
    // Below the last section, the room the window has beyond its panes (the
    // grid takes it while it is shown).
    stackColumn->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addWidget(stackClip_, 1);

    auto* bottom = new QWidget(this);
    fill(*bottom, Palette::mainBottomViewColor());
    bottom->setFixedHeight(int(kBottomBarHeight * scale_));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(int(8 * scale_), int(3 * scale_), int(8 * scale_), int(3 * scale_));
    foldButton_ = new NSButton_Hover(bottom);
    foldButton_->setObjectName("bottomButton");
    foldButton_->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
    foldButton_->behaviour().ishoverImageChange = true;
    foldButton_->setFixedSize(int(22 * scale_), int(22 * scale_));
    foldButton_->setAction([this](platform::ui::Button&) { showHidePressed(); });
    soundButton_ = new NSButton_Hover(bottom);
    soundButton_->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
    soundButton_->behaviour().ishoverImageChange = true;
    soundButton_->setFixedSize(int(22 * scale_), int(22 * scale_));
    soundButton_->setAction([this](platform::ui::Button&) { soundButtonAction(); });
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
    // The display size's own width and the stack's height to start with.
    resize(int(kWidth * scale_), stack_->sizeHint().height() + bottom->height());
    awakeFromNib(restore.frameKey);
    oldFrmae_ = restore.oldFrmae;
    // The frame the window is made with is within its limits.
    applyLimits(false);
    isBottombutton_ = restore.isBottomArrow;
    applyFoldImage();
    shootingSettingFoldStateLocal = owner_.restoreFlag(RestoreFlag::isShootingSetting) == true;
    // A window closed folded opens folded, as a press of the fold button folds it.
    if (restore.isBottomArrow) {
        isBottombutton_ = false;
        showHidePressed();
    }
    loading_ = false;
}

void MainWindowController::awakeFromNib(const std::optional<platform::ui::Rect>& frameKey)
{
    const ScreenLimits screen = owner_.screenLimits();
    const double maxWidth = screen.maxWidth > 0 ? screen.maxWidth : QWIDGETSIZE_MAX;
    const double maxHeight = screen.maxHeight > 0 ? screen.maxHeight : QWIDGETSIZE_MAX;
    const double least = Constants::main_window_MinResizeHeight;
    // Without a record the window keeps what it is made with.
    limits_ = {Constants::main_window_MinWidth, {least, false}, maxWidth, {maxHeight, true}};
    const auto s = owner_.restoreFlag(RestoreFlag::isShootingSetting);
    if (!s)
        return;
    // A record without a frame: the frame the window is made with.
    const double f = std::min(frameKey ? frameKey->height() : frame().height(), Constants::main_window_MAXHeight);
    const double fold = foldHeights().fold;
    const Height most = *s ? Height {maxHeight, true} : Height {f > 20 + fold ? f : fold, true};
    const Height fewest = *s ? Height {least, false} : Height {f - Constants::diff_MinWidth(), true};
    setContentLimits(Constants::main_window_MinWidth, fewest, maxWidth, most);
}

MainWindowController::~MainWindowController() = default;

void MainWindowController::addViewController(const std::string& identifier, int tag)
{
    if (tag == 1) {
        if (QWidget* pane = owner_.connectionSettingsPane(stack_))
            addViewControllerToStack(
                std::make_unique<Section>(*this, HvLocalizedString("IDS_CONNECTIONSETTINSPANEVC_HEADER_TITLE"), *pane), 1);
        return;
    }
    if (tag != 2) {
        applog::debug(identifier);
        return;
    }
    QWidget* pane = owner_.shootingSettingsPane(stack_);
    if (!pane)
        return;
    // The grid scrolls when the window leaves it less than its cells.
    gridScroll_ = new QScrollArea(stack_);
    gridScroll_->setObjectName(QString::fromStdString(identifier));
    gridScroll_->setFrameShape(QFrame::NoFrame);
    gridScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridScroll_->setWidgetResizable(true);
    gridScroll_->setWidget(pane);
    gridScroll_->viewport()->setAutoFillBackground(false);
    gridScroll_->setAutoFillBackground(false);
    gridScroll_->setMinimumHeight(int(kLeastGridHeight * scale_));
    auto section = std::make_unique<Section>(*this, HvLocalizedString("IDS_SHOOTINGSETTINGSPANEVC_HEADER_TITLE"), *gridScroll_);
    // Stacked last, before the room below the sections.
    auto* column = static_cast<QVBoxLayout*>(stack_->layout());
    const int tail = column->count() > 0 && column->itemAt(column->count() - 1)->spacerItem() ? column->count() - 1 : -1;
    if (tail >= 0) {
        QLayoutItem* room = column->takeAt(tail);
        addViewControllerToStack(std::move(section), 2);
        column->addItem(room);
    } else {
        addViewControllerToStack(std::move(section), 2);
    }
}

std::unique_ptr<MainWindowController::Section> MainWindowController::takeShootingSettings()
{
    const auto at = std::find_if(stackArray_.begin(), stackArray_.end(), [](const auto& c) { return c->stackTag == 2; });
    if (at == stackArray_.end())
        return nullptr;
    StackItemBody* body = &(*at)->body;
    stackArray_.erase(at);
    tags_.erase(std::remove(tags_.begin(), tags_.end(), 2), tags_.end());
    const auto kept = std::find_if(sections_.begin(), sections_.end(), [body](const auto& s) { return s.get() == body; });
    std::unique_ptr<Section> old = std::move(*kept);
    sections_.erase(kept);
    old->header.hide();
    old->view.hide();
    gridScroll_ = nullptr;
    return old;
}

void MainWindowController::reapplyFoldState(StackItemContainer& c, AppDelegateState::RestoreFlag flag)
{
    const bool open = owner_.restoreFlag(flag) == true;
    c.state = open ? StateValue::off : StateValue::on;
    open ? StackItemHost::hide(c, false) : StackItemHost::show(c, false);
    c.state = open ? StateValue::on : StateValue::off;
    open ? StackItemHost::show(c, false) : StackItemHost::hide(c, false);
}

void MainWindowController::reloadMainWindow()
{
    QTimer::singleShot(0, this, [this] { rebuildShootingSettings(); });
}

void MainWindowController::rebuildShootingSettings()
{
    applog::info("reloadMainWindow called--------->");
    owner_.setReloadMainWindowcalled(true);
    std::unique_ptr<Section> old = takeShootingSettings();
    layoutNow();
    // The old pane's controller ends as the new pane is made, its view still in place.
    addViewController(view150_ ? "ShootingSettingsPaneV150" : "ShootingSettingsPaneVC", 2);
    if (old) {
        QWidget* oldView = &old->view;
        old.reset();
        delete oldView;
    }
    if (stackArray_.size() > 1)
        reapplyFoldState(*stackArray_[1], RestoreFlag::isConnectionPane);
    if (stackArray_.size() > 2)
        reapplyFoldState(*stackArray_[2], RestoreFlag::isShootingSetting);
    if (isBottombutton_) {
        showHidePressed();
        showHidePressed();
    }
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
    column->addWidget(&pane->header);
    const auto flag = tag == 1 ? RestoreFlag::isConnectionPane : RestoreFlag::isShootingSetting;
    if (tag == 0) {
        // The shutter pane has no visible header and starts open.
        pane->header.setVisible(false);
        StackItemHost::show(c, false);
    }
    // Only the grid gives and takes height as the window is resized; the
    // headers and the other panes keep the height their content asks for.
    column->addWidget(&pane->view, tag == 2 ? 1 : 0);
    pane->header.setSizePolicy(pane->header.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    if (tag != 2)
        pane->view.setSizePolicy(pane->view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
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
    commitGeometry();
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
}

bool MainWindowController::paneShown(int tag) const
{
    const StackItemContainer* c = section(tag);
    return c && !static_cast<const Section&>(c->body).view.isHidden() && (tag == 0 || !isBottombutton_);
}

void MainWindowController::disclose(int tag)
{
    if (StackItemContainer* c = section(tag))
        StackItemHost::disclose(*c);
}

void MainWindowController::showHidePressed()
{
    owner_.setShootingButtonsClicked(false);
    if (owner_.modalWindowOpen())
        return;
    windowFrame_ = frame();
    const bool shooting = owner_.shootingGoing();
    isBottombutton_ = !isBottombutton_;
    if (isBottombutton_ && !shooting)
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify));
    // The button drops its hover look.
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(foldButton_, &left);
    if (isBottombutton_)
        fold();
    else
        unfold();
    if (fullScreen_) {
        const ScreenLimits screen = owner_.screenLimits();
        platform::ui::setContentMaxSize(*this, {screen.maxWidth, screen.maxHeight});
    }
    markStackNeedsDisplay();
    if (!shooting)
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

FoldHeights MainWindowController::foldHeights() const
{
    return FoldHeights::at(view150_, Constants::osVersion().majorVersion);
}

void MainWindowController::fold()
{
    shootingSettingFoldStateLocal = owner_.restoreFlag(RestoreFlag::isShootingSetting) == true;
    oldFrmae_ = frame();
    const platform::ui::Rect before = *oldFrmae_;
    // The shooting-settings section folds with the window and opens again with it.
    if (stackArray_.size() > 2 && shootingSettingFoldStateLocal) {
        stackArray_[2]->state = StateValue::off;
        StackItemHost::hide(*stackArray_[2], false);
    }
    for (int tag : {1, 2})
        if (StackItemContainer* c = section(tag)) {
            auto& s = static_cast<Section&>(c->body);
            s.header.setVisible(false);
            s.view.setVisible(false);
        }
    owner_.setRestoreFlag(RestoreFlag::isBottomArrow, true);
    owner_.setRestoreOldFrame(before);
    const double width = windowFrame_ ? windowFrame_->width() : Constants::main_window_MinWidth;
    const double f = foldHeights().fold - (fullScreen_ ? 15 : 0);
    // The top edge stays where it was; the window shrinks from the bottom.
    setWindowFrame({before.minX(), before.minY() + (before.height() - f), width, f});
    setFoldLimits(f);
}

void MainWindowController::setFoldLimits(double height)
{
    const ScreenLimits screen = owner_.screenLimits();
    const auto s = owner_.restoreFlag(RestoreFlag::isShootingSetting);
    setContentLimits(Constants::main_window_MinWidth,
        s == false ? Height {height - Constants::diff_MinWidth(), true} : Height {Constants::main_window_MinResizeHeight},
        screen.maxWidth, {s == true ? screen.maxHeight : height, true});
    commitGeometry();
    applyFoldImage();
}

void MainWindowController::unfold()
{
    const auto flag = [this](RestoreFlag f) { return owner_.restoreFlag(f); };
    if (StackItemContainer* c = section(1)) {
        auto& s = static_cast<Section&>(c->body);
        s.header.setVisible(true);
        s.view.setVisible(flag(RestoreFlag::isConnectionPane) == true);
    }
    if (stackArray_.size() > 2 && shootingSettingFoldStateLocal) {
        stackArray_[2]->state = StateValue::on;
        StackItemHost::show(*stackArray_[2], false);
    }
    if (StackItemContainer* c = section(2)) {
        auto& s = static_cast<Section&>(c->body);
        s.header.setVisible(true);
        s.view.setVisible(flag(RestoreFlag::isShootingSetting) == true);
    }
    owner_.setRestoreFlag(RestoreFlag::isBottomArrow, false);
    const platform::ui::Rect now = frame();
    const double width = windowFrame_ ? windowFrame_->width() : Constants::main_window_MinWidth;
    double h = oldFrmae_ ? oldFrmae_->height() : Constants::main_window_MinHeight;
    if (h < 270)
        h = Constants::main_window_MinHeight;
    const auto c = flag(RestoreFlag::isConnectionPane);
    const auto s = flag(RestoreFlag::isShootingSetting);
    const FoldHeights heights = foldHeights();
    if (c && s) {
        if (*s && oldFrmae_)
            h = oldFrmae_->height();
        else if (!*c && !*s)
            h = heights.bothFolded;
        else if (*c && !*s)
            h = heights.connectionFolded + setConeectionHeightOnHideandShow();
    }
    const ScreenLimits screen = owner_.screenLimits();
    if (fullScreen_)
        h = screen.maxHeight;
    // The top edge stays where it is; the window grows downwards.
    if (windowFrame_)
        setWindowFrame({now.minX(), now.minY() - (h - now.height()), width, h});
    setFoldLimits(h);
}

void MainWindowController::soundButtonAction()
{
    // A click on the bar drops a shooting button's press not yet handled.
    owner_.setShootingButtonsClicked(false);
    soundButton_->setFocus();
    // Under a modal window the click only takes the keyboard focus.
    if (owner_.modalWindowOpen())
        return;
    mute_ = !mute_;
    setSoundIcon(mute_);
    owner_.muteChanged(mute_);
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
    owner_.closed();
}

void MainWindowController::setMenuBar(QWidget* menuBar)
{
    menuBar_ = menuBar;
    layout()->setMenuBar(menuBar);
    // The bar is a row of the window's own above the panes: the content keeps its height.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width(), height() + menuHeight());
    applyLimits(true);
}

bool MainWindowController::eventFilter(QObject* watched, QEvent* event)
{
    const bool resized = event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest;
    if (resized && stack_ && stackClip_ && (watched == stackClip_ || watched == stack_))
        placeStack();
    return QWidget::eventFilter(watched, event);
}

bool MainWindowController::event(QEvent* e)
{
    // Framed, the window's title bar is known: the limits take its height.
    const auto type = e->type();
    const bool framed = type == QEvent::Move || type == QEvent::Show || type == QEvent::WindowActivate;
    if (framed && !fullScreen_ && appliedTitlebar_ != titlebarHeight()) {
        // The frame keeps its height and its bottom edge: the content gives the bar its room.
        const int grown = int(std::lround(titlebarHeight() - appliedTitlebar_));
        appliedTitlebar_ = titlebarHeight();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setGeometry(geometry().adjusted(0, grown, 0, 0));
        applyLimits(false);
    }
    return QWidget::event(e);
}

void MainWindowController::placeStack()
{
    const QSize least = stack_->minimumSizeHint();
    const QSize room = stackClip_->size();
    stack_->setGeometry(0, 0, std::max(room.width(), least.width()), std::max(room.height(), least.height()));
}

int MainWindowController::menuHeight() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }

platform::ui::Rect MainWindowController::frame() const
{
    const platform::ui::Rect content = platform::ui::frameOf(*this);
    return {content.minX(), content.minY(), content.width(), content.height() - menuHeight() + titlebarHeight()};
}

MainWindowController::Height MainWindowController::contentHeight(double height, double titlebar)
{
    if (height == Constants::main_window_MinResizeHeight)
        return {height, false};
    return {height + titlebar, true};
}

void MainWindowController::setContentLimits(double minWidth, Height minHeight, double maxWidth, Height maxHeight)
{
    limits_ = {minWidth, minHeight, maxWidth, maxHeight};
}

void MainWindowController::commitGeometry()
{
    // A frame is applied as it stands; the limits then hold the window to them.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (pendingFrame_) {
        const platform::ui::Rect f = *pendingFrame_;
        pendingFrame_.reset();
        platform::ui::setFrame(*this, {f.minX(), f.minY(), f.width(), f.height() - titlebarHeight() + menuHeight()});
    }
    applyLimits(true);
}

void MainWindowController::applyLimits(bool keepFrame)
{
    if (fullScreen_)
        return;
    appliedTitlebar_ = titlebarHeight();
    const double menu = menuHeight();
    const auto limit = [](double w, double h) {
        const auto clamp = [](double v) { return int(std::clamp<double>(std::lround(v), 0, QWIDGETSIZE_MAX)); };
        return QSize(clamp(w), clamp(h));
    };
    QSize min = limit(limits_.minWidth, limits_.minHeight.content(appliedTitlebar_) + menu);
    QSize max = limit(limits_.maxWidth, limits_.maxHeight.content(appliedTitlebar_) + menu);
    // A frame a step gives stays as it is given: the limits hold the user's
    // resizing, not the step's frame.
    if (keepFrame) {
        min = min.boundedTo(size());
        max = max.expandedTo(size());
    }
    setMinimumSize(min);
    setMaximumSize(max);
}

double MainWindowController::setConeectionHeightOnHideandShow()
{
    if (Constants::osVersion().majorVersion < 11)
        return 0;
    return HalvoUIManagerTitles::checkFullSupported() ? 195 : 75;
}

bool MainWindowController::resizable() const
{
    const StackItemContainer* grid = section(2);
    return gridScroll_ && grid && grid->state != StateValue::off && !isBottombutton_;
}

double MainWindowController::titlebarHeight() const
{
    // The frame's height less the content's: all the window manager draws.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return frame.isNull() ? kUnframedTitlebar : frame.top() + frame.bottom();
}

std::optional<platform::ui::Rect> MainWindowController::mainWindowFrame() const
{
    if (loading_)
        return std::nullopt;
    return frame();
}

void MainWindowController::setMainWindowFrame(const platform::ui::Rect& frame) { setWindowFrame(frame); }

void MainWindowController::setContentSizeLimits(const StackFolding::Limits& limits)
{
    // Given less the application's title-bar height.
    const double t = appDelegate().titlebarHeight();
    setContentLimits(limits.minContent.width, contentHeight(limits.minContent.height, t), limits.maxContent.width,
        contentHeight(limits.maxContent.height, t));
    commitGeometry();
}

void MainWindowController::setMaxContentSize(const platform::ui::Size& size)
{
    commitGeometry();
    platform::ui::setContentMaxSize(*this, size);
}

void MainWindowController::restoreFrame(platform::ui::Rect frame)
{
    if (view150_) {
        if (frame.width() > kRestoredWidth150)
            return;
        frame = {frame.minX(), frame.minY(), kRestoredWidth150, frame.height()};
    }
    setWindowFrame(frame);
    commitGeometry();
    platform::ui::keepWindowOnScreen(*this);
}

} // namespace solvane::panes

namespace solvane::panes {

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
    const auto moved = screenChangedFrame(frame(), owner_.screenLimits());
    if (!moved)
        return;
    setWindowFrame(*moved);
    commitGeometry();
    platform::ui::keepWindowOnScreen(*this);
}

void MainWindowController::windowWillEnterFullScreen()
{
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify));
    windowFrame_ = framebeforeFullScreen_ = frame();
    fullScreen_ = true;
    owner_.fullScreenChanged(true);
    const ScreenLimits screen = owner_.screenLimits();
    // The stack's fixed size gives way to the screen's.
    setMinimumSize(0, 0);
    platform::ui::setContentMaxSize(*this, fullScreenMaxContentSize(owner_.foldFlags(), screen));
}

void MainWindowController::windowDidEnterFullScreen()
{
    if (const auto f = windowFrame_)
        platform::ui::setFrame(*this, {f->minX(), f->minY(), f->width(), f->height() - titlebarHeight() + menuHeight()});
}

void MainWindowController::windowWillExitFullScreen()
{
    fullScreen_ = false;
    owner_.fullScreenChanged(false);
    ScreenLimits screen = owner_.screenLimits();
    screen.titlebarHeight = titlebarHeight();
    const auto flags = owner_.foldFlags();
    // The connection pane alone unfolded takes its own height change with it.
    const double connectionExtra = setConeectionHeightOnHideandShow();
    const WindowedFrame out = leaveFullScreen(frame(), framebeforeFullScreen_, flags, foldHeights(), view150_,
        connectionExtra, screen, Constants::diff_MinWidth());
    windowFrame_ = out.frame;
    setWindowFrame(out.frame);
    setContentLimits(out.limits.min.width, contentHeight(out.limits.min.height, screen.titlebarHeight),
        out.limits.max.width, contentHeight(out.limits.max.height, screen.titlebarHeight));
    commitGeometry();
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
    if (gridScroll_)
        fitGridScrollBar();
}

void MainWindowController::fitGridScrollBar()
{
    // Shown only while the grid's cells are taller than what the window leaves it.
    const bool scrolls = gridScroll_->height() < paneHeight(*gridScroll_);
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
