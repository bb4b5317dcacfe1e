/*
 * Shows the About window and freezes the main window, the main menu and the modal state for as
 * long as it is open. The constructor builds the controls and then runs windowDidLoad, which does
 * the freezing, so creating the panel is enough to freeze, even before it is shown. The close
 * button, the close notification and the window system's close all reach
 * resetMainWindowOnCloseAction, which undoes the freeze once. Calling runModal is optional and
 * adds a nested event loop that closeEvent ends.
 */
#include "app/shell/AboutPanel.h"

#include "app/shared/Constants.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/utilities/Utilities.h"

#include "platform/ui/Alert.h"
#include "platform/ui/WindowMoving.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GeometryQt.h"
#include "platform/ui/ImageStore.h"

#include <QTimer>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <string_view>

namespace solvane::shell {

namespace {

using platform::ui::Size;

// The layouts "AboutPanel" and "AboutPanel_150": one at the 100 % size, the
// other derived from it.
constexpr double kWidth = 360;
constexpr double kHeight = 250;
constexpr double kImageHeight = 150;
constexpr double kCloseSide = 18;
constexpr std::string_view kBuiltInCopyright = "Copyright (C) Halvo. All rights reserved.";

} // namespace

std::string AboutPanel::windowNibName(bool isView150) { return isView150 ? "AboutPanel_150" : "AboutPanel"; }

// The match is exact: only "CN" has its own picture; every other key, the empty one too, gets
// "About".
std::string AboutPanel::imageNameFor(const std::string& lang) { return lang == "CN" ? "about_Ch" : "About"; }

AboutPanel::AboutPanel(Context context) : QWidget(nullptr, Qt::Dialog), context_(std::move(context))
{
    const double scale = context_.isView150 ? 1.5 : 1.0;
    setFixedSize(int(kWidth * scale), int(kHeight * scale));
    setWindowTitle(QString::fromStdString(HvLocalizedString("IDS_ABOUTPANEL_TITLE")));
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xF5, 0xF5, 0xF5));
    setPalette(dark);
    setAutoFillBackground(true);

    aboutImageView_ = new QLabel(this);
    aboutImageView_->setGeometry(0, 0, width(), int(kImageHeight * scale));
    aboutImageView_->setAlignment(Qt::AlignCenter);
    versionLabel_ = new platform::ui::Label(this);
    copyRightLabel_ = new platform::ui::Label(this);
    // The tops are (150 + 20 + row * 34) * scale: 170 and 204 at 100 %, 255 and 306 at 150 %. The
    // lower label ends at 230 of 250, or at 345 of 375.
    for (auto [label, row] : {std::pair {versionLabel_, 0}, std::pair {copyRightLabel_, 1}}) {
        label->setAlignment(Qt::AlignCenter);
        label->setPointSize(11 * scale, row == 0);
        label->setGeometry(0, int((kImageHeight + 20 + row * 34) * scale), width(), int(26 * scale));
    }
    viewCLoseButton_ = new platform::ui::PushButton(this);
    // Leaves a margin of 8 to the right edge, scaled: x is 360 - 26 = 334 at 100 % and 540 - 39 =
    // 501 at 150 %.
    viewCLoseButton_->setGeometry(int(width() - (kCloseSide + 8) * scale), int(8 * scale), int(kCloseSide * scale),
        int(kCloseSide * scale));
    viewCLoseButton_->setFlat(true);
    viewCLoseButton_->setAction([this] { viewCLoseButtonAction(); });
    // Comes last, because it fills the labels and the image and hides the button made above.
    windowDidLoad();
}

// The observer's callback holds this panel's pointer, so it must not outlive the panel.
AboutPanel::~AboutPanel() { platform::NotificationCenter::defaultCenter().removeObserver(closeObserver_); }

QWidget* AboutPanel::mainWindow() const { return context_.windows.mainWindow.data(); }

// The main window's close, miniaturise and zoom buttons; other windows keep theirs.
void AboutPanel::setMainWindowButtons(bool enabled)
{
    using platform::ui::WindowButton;
    if (QWidget* main = mainWindow())
        for (WindowButton button : {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom})
            platform::ui::setWindowButtonEnabled(*main, button, enabled);
}

// Takes the flag as a pointer to member; without restore settings any flag counts as false.
bool AboutPanel::restoreFlagTrue(bool settings::RestoreModal::*flag) const
{
    return context_.windows.app.restoreSetting && context_.windows.app.restoreSetting.value().*flag;
}

void AboutPanel::setMenuAndModal(bool frozen)
{
    context_.windows.app.services().setMenuMainItemListEnable(!frozen);
    context_.host.setModalWindowOpen(frozen);
}

std::string AboutPanel::versionText() const
{
    return HvLocalizedString("IDS_ABOUTPANEL_VER") + (context_.version.empty() ? "1.0.0" : context_.version);
}

std::string AboutPanel::copyRightText() const
{
    // The language file carries the line; without it the application's own.
    constexpr std::string_view key = "IDS_ABOUTPANEL_COPYRIGHT";
    const std::string text = HvLocalizedString(key);
    return text.empty() || text == key ? std::string(kBuiltInCopyright) : text;
}

void AboutPanel::windowDidLoad()
{
    QWidget* main = mainWindow();
    if (main)
        context_.host.setOverlayVisible(true);
    setMenuAndModal(true);
    closeObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::about_option_DisplayCloseNotif), nullptr,
        [this](const platform::Notification&) { updateUI(); });
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::about_option_DisplayNotif));

    versionLabel_->setText(versionText());
    copyRightLabel_->setText(copyRightText());
    // Invisible but still a button with its action.
    platform::ui::setOpacity(*viewCLoseButton_, 0);

    // The saved main-window frame only chooses the screen; the window is centred on it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (context_.windows.app.restoreSetting) {
        const auto& f = context_.windows.app.restoreSetting->frameKey;
        const double screenHeight = screen ? screen->availableGeometry().height() : 0;
        // The panel's own size is put at the saved origin, and the screen under that rectangle's
        // centre is chosen; if none is there, the primary screen stays.
        const QRectF saved = platform::ui::toQtRect({f.x, f.y, double(width()), double(height())}, screenHeight);
        if (const QScreen* holding = QGuiApplication::screenAt(saved.center().toPoint()))
            screen = holding;
    }
    if (screen) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    const double scale = context_.isView150 ? 1.5 : 1.0;
    // The picture is scaled in device pixels: at 150 % and a pixel ratio of 2 it becomes 150 * 1.5
    // * 2 = 450 high.
    const QPixmap picture = platform::ui::ImageStore::shared().pixmap(imageName(), devicePixelRatioF());
    if (!picture.isNull())
        aboutImageView_->setPixmap(
            picture.scaledToHeight(int(kImageHeight * scale * devicePixelRatioF()), Qt::SmoothTransformation));

    if (main)
        platform::ui::setWindowLevel(*main, restoreFlagTrue(&settings::RestoreModal::isFrontScreen)
                ? platform::ui::kFloatingWindowLevel
                : platform::ui::kNormalWindowLevel);
    platform::ui::setWindowLevel(*this, platform::ui::kPopUpMenuWindowLevel);
    setMainWindowButtons(false);

    // The limits handed back here are what resetMainWindowOnCloseAction later passes to
    // restoreMainWindowSize. mainWindowFrozen_ is set only on this branch; without it the reset
    // leaves the main window alone, and the sizes of the other branch are not passed on.
    if (const auto limits = controls::WindowUtilities::lockMainWindowSize(context_.windows)) {
        oldMinSize = {limits->minWidth, limits->minHeight};
        oldMaxSize = {limits->maxWidth, limits->maxHeight};
        mainWindowFrozen_ = true;
    } else {
        const bool folded = context_.windows.app.restoreSetting && !context_.windows.app.restoreSetting->isShootingSetting;
        oldMinSize = {Constants::main_window_MinWidth,
            folded ? Constants::main_window_MinHeight : Constants::main_window_MinResizeHeight};
        oldMaxSize = {Constants::main_window_MinWidth, Constants::main_window_MinHeight};
    }
}

void AboutPanel::resetMainWindowOnCloseAction()
{
    // Once, whichever road closes the window.
    if (reset_)
        return;
    // Set before the work, so that a close request raised by the notification below finds it done
    // and returns.
    reset_ = true;
    // Only a main window this panel froze is given back: the one a splash
    // finds on closing was made since, and is left as its launch set it.
    QWidget* main = mainWindowFrozen_ ? mainWindow() : nullptr;
    if (main)
        context_.host.setOverlayVisible(false);
    setMenuAndModal(false);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::about_option_DisplayNotif));
    if (main) {
        controls::WindowUtilities::restoreMainWindowSize(
            context_.windows, {oldMinSize.width, oldMinSize.height, oldMaxSize.width, oldMaxSize.height});
        // While the panel was open a front-screen main window was held at the floating level; here
        // it goes to the pop-up menu level.
        platform::ui::setWindowLevel(*main, restoreFlagTrue(&settings::RestoreModal::isFrontScreen)
                ? platform::ui::kPopUpMenuWindowLevel
                : platform::ui::kNormalWindowLevel);
        setMainWindowButtons(true);
    }
}

void AboutPanel::viewCLoseButtonAction()
{
    resetMainWindowOnCloseAction();
    // The close below leads to closeEvent, which sees this flag, skips its own log line and reset,
    // and clears it again.
    closingByButton_ = true;
    close();
}

void AboutPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Immovable, once Qt has written the window's hints for its showing.
    QTimer::singleShot(0, this, [this] { platform::ui::setWindowMovable(*this, false); });
}

int AboutPanel::runModal()
{
    // Comes before show(), since Qt applies a change of modality to a visible window only once it
    // is hidden and shown again.
    setWindowModality(Qt::ApplicationModal);
    show();
    // The keyboard comes here, also where no window manager hands it over.
    activateWindow();
    // A close during show() found modalLoop_ null and had no loop to stop; entering the loop now
    // would wait for a quit that has already passed.
    if (!isVisible())
        return platform::ui::kModalResponseStop;
    QEventLoop loop;
    // Stays the answer when the window is simply closed; only a response through the modal run
    // replaces it.
    int answer = platform::ui::kModalResponseStop;
    {
        const platform::ui::ModalRun run([&](int response) {
            answer = response;
            loop.quit();
        });
        // Points at a local, so it is set only while the loop runs; closeEvent reads it to end the
        // wait.
        modalLoop_ = &loop;
        loop.exec();
        modalLoop_ = nullptr;
    }
    if (isVisible() && windowModality() != Qt::NonModal) {
        // Ended from outside, the window stays open but holds the others no longer.
        hide();
        setWindowModality(Qt::NonModal);
        show();
    }
    return answer;
}

void AboutPanel::closeEvent(QCloseEvent* event)
{
    // The window system's close (title bar, close command).
    if (!closingByButton_) {
        context_.host.log("About windowShouldClose");
        resetMainWindowOnCloseAction();
    }
    closingByButton_ = false;
    event->accept();
    if (modalLoop_)
        modalLoop_->quit();
}

} // namespace solvane::shell
