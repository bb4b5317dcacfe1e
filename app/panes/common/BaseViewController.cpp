/*
 * Puts a pane's setting dialogs into one detached window and works out where it stands.
 * addPopWindow gathers the placement input in stages: the old state before other dialogs are told
 * to close, the new frame once the dialog is in and shown, then the screens. placeDetachedWindow
 * turns that input into a frame, which the window applies.
 */
#include "app/panes/common/BaseViewController.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/GeometryQt.h"

#include "app/shared/Constants.h"
#include <QGuiApplication>
#include <QScreen>

namespace solvane::panes {

BaseViewController::BaseViewController(QWidget& view, DetachedWindowContext context)
    : view_(view)
    , context_(std::move(context))
{
}

void BaseViewController::viewDidLoad() { savedDefaultHeight = view_.height(); }

DetachedWindowController& BaseViewController::detachedWindowController()
{
    if (!detached_) {
        detached_ = std::make_unique<DetachedWindowController>(context_);
        // The handler is looked up at each close, so one registered or replaced after the window
        // was made still counts.
        detached_->onWillClose = [this] {
            if (detachedWillClose_)
                detachedWillClose_();
        };
    }
    return *detached_;
}

// Kept here rather than on the window, so that registering makes no window.
void BaseViewController::onDetachedWindowWillClose(std::function<void()> handler)
{
    detachedWillClose_ = std::move(handler);
}

void BaseViewController::addPopWindow(std::unique_ptr<QWidget> dialog, DialogKind kind, platform::ui::Point sender,
    bool showRestorePosition)
{
    // The old frame and the moved mark are read first, since the close, the new content and the
    // show can each alter them.
    DetachedPlacement in;
    if (popWindow_)
        in.previousFrame = platform::ui::frameOf(*popWindow_);
    in.moved = context_.flags && context_.flags->isDetachWindowMoved;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify));
    auto& window = detachedWindowController();
    // Read before the move below leaves `dialog` null; no dialog counts as height 0.
    const double dialogHeight = dialog ? dialog->height() : 0;
    // Cut to the screen's room before it is placed, so that every dialog is
    // placed by the size it keeps, its first one too.
    platform::ui::tellRoomOnScreen(window);
    window.setContent(std::move(dialog), kind);
    popWindow_ = &window;
    QWidget* main = context_.host.mainWindow();
    window.show();
    window.raise();
    window.activateWindow();

    // Taken only now, so the frame has the new dialog's size.
    in.frame = platform::ui::frameOf(window);
    in.dialogViewHeight = dialogHeight;
    in.dialog = kind;
    in.showRestorePosition = showRestorePosition;
    in.sender = sender;
    if (main)
        in.mainWindow = platform::ui::frameOf(*main);
    // Screens in the windows' bottom-left form.
    const double height = platform::ui::parentHeightOf(window);
    const auto screens = QGuiApplication::screens();
    for (std::size_t i = 0; i < std::size_t(screens.size()); ++i) {
        const QScreen* s = screens[qsizetype(i)];
        in.screens.push_back({platform::ui::fromQtRect(s->geometry(), height),
            platform::ui::fromQtRect(s->availableGeometry(), height)});
        // An index into in.screens, which keeps Qt's order: with the primary screen second, it is
        // 1.
        if (s == QGuiApplication::primaryScreen())
            in.mainScreen = i;
    }
    // A kept place is left as it is; any other is also fitted to the screen.
    window.place(placeDetachedWindow(in), in.keepsItsPlace());
}

} // namespace solvane::panes
