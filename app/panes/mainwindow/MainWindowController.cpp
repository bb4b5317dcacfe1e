/*
 * Builds the main window in code as one column, with the foldable stack on top and the bottom bar
 * below. Folding, disclosing a pane and installing a menu bar all end in applyHeight, which works
 * out the fixed height again from the current flags, so a new way of hiding something must end
 * there too. Full-screen changes arrive through changeEvent, which calls the enter and exit
 * handlers; the frame stored on entering is the basis of the one rebuilt on leaving.
 */
#include "MainWindowController.h"

#include "Palette.h"

#include "platform/ui/ColorQt.h"

#include "Constants.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/GeometryQt.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solvane::panes {
namespace {

void fill(QWidget& w, const platform::ui::Color& c)
{
    // Without auto-fill a child widget lets its parent's background show through, and the palette
    // colour would have no effect.
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, platform::ui::toQColor(c));
    w.setPalette(p);
}

} // namespace

// Sizes are written for scale 1.0 and multiplied by scale_, with int() dropping the fraction: at
// 1.5 the 26-high header becomes 39 and the 13 px header font 19 (from 19.5).
MainWindowController::MainWindowController(bool view150, ShutterPaneView::Sources sources, Restore restore,
    std::string title)
    : scale_(view150 ? 1.5 : 1.0)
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

    stack_ = new QWidget(this);
    auto* stackColumn = new QVBoxLayout(stack_);
    stackColumn->setContentsMargins(0, 0, 0, 0);
    stackColumn->setSpacing(0);

    // Section 0: the shutter pane under its header. The connection and
    // shooting-settings panes join the stack once they exist.
    auto* header = new QWidget(stack_);
    fill(*header, Palette::mainBottomViewColor());
    header->setFixedHeight(int(kHeaderHeight * scale_));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, int(6 * scale_), 0);
    auto* headerTitle = new platform::ui::Label(header);
    headerTitle->setObjectName("header");
    headerTitle->setText(ShutterPaneView::kHeaderTitle);
    auto* disclosure = new platform::ui::PushButton(header);
    disclosure->setObjectName("bar");
    disclosure->setText("v");
    disclosure->setFixedSize(int(22 * scale_), int(18 * scale_));
    disclosure->setAction([this] { disclose(0); });
    headerRow->addWidget(headerTitle, 1);
    headerRow->addWidget(disclosure);
    stackColumn->addWidget(header);

    // The pane sits in a section of its own so that disclose can hide it while the header, and the
    // button that brings it back, stay visible.
    shutterSection_ = new QWidget(stack_);
    auto* sectionColumn = new QVBoxLayout(shutterSection_);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    shutter_ = new ShutterPaneView(view150, std::move(sources), shutterSection_);
    // An empty title from the pane restores the one given at construction, which the lambda keeps
    // as its own copy.
    shutter_->onWindowTitle = [this, title](const std::string& t) {
        setWindowTitle(QString::fromStdString(t.empty() ? title : t));
    };
    sectionColumn->addWidget(shutter_);
    stackColumn->addWidget(shutterSection_);
    tags_.push_back(0);
    column->addWidget(stack_);
    column->addStretch();

    auto* bottom = new QWidget(this);
    fill(*bottom, Palette::mainBottomViewColor());
    bottom->setFixedHeight(int(kBottomBarHeight * scale_));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(int(8 * scale_), int(3 * scale_), int(8 * scale_), int(3 * scale_));
    foldButton_ = new platform::ui::PushButton(bottom);
    foldButton_->setObjectName("bar");
    foldButton_->setText("Fold");
    foldButton_->setFixedSize(int(48 * scale_), int(22 * scale_));
    foldButton_->setAction([this] { showHidePressed(); });
    soundButton_ = new platform::ui::PushButton(bottom);
    soundButton_->setObjectName("bar");
    soundButton_->setCheckable(true);
    soundButton_->setText("Sound");
    soundButton_->setFixedSize(int(56 * scale_), int(22 * scale_));
    soundButton_->setAction([this] { soundButtonAction(); });
    bottomRow->addWidget(foldButton_);
    bottomRow->addStretch();
    bottomRow->addWidget(soundButton_);
    column->addWidget(bottom);

    mute_ = restore.isMute;
    soundButton_->setChecked(mute_);
    soundButton_->setText(mute_ ? "Muted" : "Sound");
    double width = kWidth;
    // A stored frame can widen the window but not narrow it: 600 is taken, 400 leaves 530. Its
    // height is ignored, since applyHeight sets that.
    if (restore.frameKey && restore.frameKey->width() > kWidth)
        width = restore.frameKey->width();
    setFixedWidth(int(width * scale_));
    if (restore.isBottomArrow)
        isBottombutton_ = true;
    applyHeight();
}

// isHidden reports only an explicit hide of the section itself, so the answer also holds before
// the window is first shown; the folded state therefore has to be tested separately.
bool MainWindowController::paneShown(int tag) const { return tag == 0 && !shutterSection_->isHidden() && !isBottombutton_; }

void MainWindowController::disclose(int tag)
{
    if (tag != 0)
        return; // only the shutter pane is stacked so far
    // Passing isHidden to setVisible flips the state. While the window is folded the height stays
    // that of the bottom bar, and the change shows on unfolding.
    shutterSection_->setVisible(shutterSection_->isHidden());
    applyHeight();
}

void MainWindowController::showHidePressed()
{
    isBottombutton_ = !isBottombutton_;
    applyHeight();
}

void MainWindowController::soundButtonAction()
{
    mute_ = !mute_;
    // The button is checkable and can flip itself on a click; setting it from mute_ keeps the two
    // in step, also when this is called from code.
    soundButton_->setChecked(mute_);
    soundButton_->setText(mute_ ? "Muted" : "Sound");
    if (onMuteChanged)
        onMuteChanged(mute_);
}

MainWindowController::BottomBarLook MainWindowController::bottomBarLook(const bridge::DeviceDetails* camera,
    std::optional<bool> isMute)
{
    // With no camera the defaults apply: both buttons enabled and an empty image name.
    if (!camera)
        return {};
    // An unknown mute state counts as muted: only a present false gives the plain sound image,
    // while nullopt and true both give the mute one.
    const bool muted = !(isMute && !*isMute);
    if (camera->isMovieRecordingVideoTransferStart == 1)
        return {false, false, muted ? "mute_sound_disable" : "sound_disable"};
    return {true, true, muted ? "mute_sound_normal" : "sound_normal"};
}

void MainWindowController::enableandDisableBootomUI(const bridge::DeviceDetails* camera, std::optional<bool> isMute)
{
    const auto look = bottomBarLook(camera, isMute);
    foldButton_->setEnabled(look.foldEnabled);
    soundButton_->setEnabled(look.soundEnabled);
}

bool MainWindowController::foldEnabled() const { return foldButton_->isEnabled(); }
bool MainWindowController::soundEnabled() const { return soundButton_->isEnabled(); }

void MainWindowController::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Called last, so this handler does nothing more with the window once the callback has run.
    if (onClose)
        onClose();
}

void MainWindowController::setMenuBar(QWidget* menuBar)
{
    menuBar_ = menuBar;
    layout()->setMenuBar(menuBar);
    applyHeight();
}

// Folded, the height is 30; unfolded with the pane hidden it is 30 + 26 = 56, or 84 at scale 1.5;
// a shown pane adds its kHeight. The menu bar's own height is added unscaled.
void MainWindowController::applyHeight()
{
    stack_->setVisible(!isBottombutton_);
    foldButton_->setText(isBottombutton_ ? "Unfold" : "Fold");
    double height = kBottomBarHeight;
    if (!isBottombutton_) {
        height += kHeaderHeight;
        if (!shutterSection_->isHidden())
            height += ShutterPaneView::kHeight;
    }
    setFixedHeight(int(height * scale_) + (menuBar_ ? menuBar_->sizeHint().height() : 0));
}

} // namespace solvane::panes

namespace solvane::panes {

void MainWindowController::setBottomBarFocus(bool modal)
{
    // A NoFocus policy does not take the focus from a button that already has it, so the focus is
    // moved away first.
    if (modal)
        setFocus(); // the window itself holds the focus while the modal window is up
    for (QWidget* button : {static_cast<QWidget*>(foldButton_), static_cast<QWidget*>(soundButton_)})
        button->setFocusPolicy(modal ? Qt::NoFocus : Qt::StrongFocus);
}

} // namespace solvane::panes

namespace solvane::panes {

ScreenLimits MainWindowController::currentScreenLimits() const
{
    if (screenLimits)
        return screenLimits();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the rectangle is empty and both sizes come out as 0.
    const QRect whole = screen ? screen->geometry() : QRect();
    return {double(whole.width()), double(whole.height()), 0};
}

void MainWindowController::windowWillEnterFullScreen()
{
    platform::NotificationCenter::defaultCenter().post("ShootingPopUp");
    // The two copies start equal but part later: leaving full screen reads framebeforeFullScreen_
    // and overwrites windowFrame_ with the rebuilt frame.
    windowFrame_ = framebeforeFullScreen_ = platform::ui::frameOf(*this);
    fullScreen_ = true;
    // Called without a check, as foldFlags is: both start with a default function and may be
    // replaced, but an empty one would throw here.
    onFullScreen(true);
    const ScreenLimits screen = currentScreenLimits();
    // The stack's fixed size gives way to the screen's.
    setMinimumSize(0, 0);
    platform::ui::setContentMaxSize(*this, fullScreenMaxContentSize(foldFlags(), screen));
}

void MainWindowController::windowDidEnterFullScreen()
{
    if (windowFrame_)
        platform::ui::setFrame(*this, *windowFrame_);
}

void MainWindowController::windowWillExitFullScreen()
{
    fullScreen_ = false;
    onFullScreen(false);
    const ScreenLimits screen = currentScreenLimits();
    const auto flags = foldFlags();
    const WindowedFrame out = leaveFullScreen(platform::ui::frameOf(*this), framebeforeFullScreen_, flags,
        FoldHeights::current(), view150_, 0, screen, Constants::diff_MinWidth());
    windowFrame_ = out.frame;
    platform::ui::setFrame(*this, out.frame);
    platform::ui::setContentMaxSize(*this, out.limits.max);
    platform::ui::setContentMinSize(*this, out.limits.min);
    // Only the shutter pane is stacked so far: its stack decides the height,
    // and the bottom edge stays where the windowed frame puts it.
    applyHeight();
    // width() and height() are read after applyHeight, so this second call keeps the origin of the
    // rebuilt frame with the size the window really has.
    platform::ui::setFrame(*this, {out.frame.minX(), out.frame.minY(), double(width()), double(height())});
}

void MainWindowController::changeEvent(QEvent* e)
{
    // This event also comes for minimising and maximising. Comparing with fullScreen_, which the
    // handlers set, lets each handler run once per real transition.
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
