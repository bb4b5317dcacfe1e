#include "MainWindowController.h"

#include "Palette.h"

#include "platform/ui/ColorQt.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solvane::panes {
namespace {

void fill(QWidget& w, const platform::ui::Color& c)
{
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, platform::ui::toQColor(c));
    w.setPalette(p);
}

} // namespace

MainWindowController::MainWindowController(bool view150, ShutterPaneView::Sources sources, Restore restore,
    std::string title)
    : scale_(view150 ? 1.5 : 1.0)
{
    setObjectName(view150 ? "MainWindowController150" : "MainWindowController");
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
    headerTitle->setText("Shutter");
    auto* disclosure = new platform::ui::PushButton(header);
    disclosure->setObjectName("bar");
    disclosure->setText("v");
    disclosure->setFixedSize(int(22 * scale_), int(18 * scale_));
    disclosure->setAction([this] { disclose(0); });
    headerRow->addWidget(headerTitle, 1);
    headerRow->addWidget(disclosure);
    stackColumn->addWidget(header);

    shutterSection_ = new QWidget(stack_);
    auto* sectionColumn = new QVBoxLayout(shutterSection_);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    shutter_ = new ShutterPaneView(view150, std::move(sources), shutterSection_);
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
    if (restore.frameKey && restore.frameKey->width() > kWidth)
        width = restore.frameKey->width();
    setFixedWidth(int(width * scale_));
    if (restore.isBottomArrow)
        isBottombutton_ = true;
    applyHeight();
}

bool MainWindowController::paneShown(int tag) const { return tag == 0 && !shutterSection_->isHidden() && !isBottombutton_; }

void MainWindowController::disclose(int tag)
{
    if (tag != 0)
        return; // only the shutter pane is stacked so far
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
    soundButton_->setChecked(mute_);
    soundButton_->setText(mute_ ? "Muted" : "Sound");
    if (onMuteChanged)
        onMuteChanged(mute_);
}

MainWindowController::BottomBarLook MainWindowController::bottomBarLook(const bridge::DeviceDetails* camera,
    std::optional<bool> isMute)
{
    if (!camera)
        return {};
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
    if (onClose)
        onClose();
}

void MainWindowController::setMenuBar(QWidget* menuBar)
{
    menuBar_ = menuBar;
    layout()->setMenuBar(menuBar);
    applyHeight();
}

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
