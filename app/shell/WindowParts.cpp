/*
 * Keeps the main window's level, the recorded screen size and the full-screen state in step with
 * the settings and the display, and asks before a file is replaced. Screen changes arrive as Qt
 * signals and end in one measuring function that writes into the shared delegate state; the
 * full-screen change uses the same function.
 */
#include "app/shell/WindowParts.h"

#include "app/shared/Constants.h"
#include "app/shell/SharedDelegateState.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace solvane::shell {

void checkFrontScreen(controls::AppWindows& windows, const std::function<void(bool)>& setFrontScreenMenuItemState)
{
    const auto& app = windows.app;
    // Without restore settings the window counts as not in front. The menu item and the window are
    // each optional, but the notification is posted in any case.
    const bool front = app.restoreSetting && app.restoreSetting->isFrontScreen;
    if (setFrontScreenMenuItemState)
        setFrontScreenMenuItemState(front);
    if (QWidget* window = windows.mainWindow.data())
        platform::ui::setWindowLevel(*window, front ? platform::ui::kPopUpMenuWindowLevel : platform::ui::kNormalWindowLevel);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::windowLevelNotifcation));
}

bool checkiSWindowFullScreen(const QWidget& windowView) { return windowView.isFullScreen(); }

void getCurrentMacScreenWdithandHeight(SharedDelegateState& delegate)
{
    // With no screen connected the last measured size is kept.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        delegate.screenHeight = screen->geometry().height();
        delegate.screenWidth = screen->geometry().width();
    }
}

// The context object bounds the connections: they end when it is destroyed. The delegate is
// captured by reference, so it must live at least as long as the context.
void followScreenParameters(SharedDelegateState& delegate, QObject& context)
{
    const auto measure = [&delegate] { getCurrentMacScreenWdithandHeight(delegate); };
    const auto follow = [&context, measure](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, &context, measure);
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // A screen connected later gets its own geometry connection, as the loop above only reaches
    // those present now. It is measured at once, as it may change the primary screen's size.
    QObject::connect(app, &QGuiApplication::screenAdded, &context, [follow, measure](QScreen* screen) {
        follow(screen);
        measure();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, &context, measure);
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, &context, measure);
}

void fullScreenChanged(
    SharedDelegateState& delegate, bool fullScreen, const std::function<void(bool enabled)>& setFrontScreenMenuItemEnabled)
{
    delegate.fullScreen = fullScreen;
    // The front-screen menu item can't be used while the window fills the screen, and is enabled
    // again afterwards.
    if (setFrontScreenMenuItemEnabled)
        setFrontScreenMenuItemEnabled(!fullScreen);
    getCurrentMacScreenWdithandHeight(delegate);
}

bool askToReplaceFile(QWidget* window, const std::string& path)
{
    using platform::ui::Alert;
    auto alert = controls::WindowUtilities::makeAlert(
        "\"" + path + "\" already exists. Replace it?", std::string("Warning"), Alert::Warning, true);
    alert->setObjectName("replaceFileAlert");
    // Without a window there is nothing to attach a sheet to, so the alert runs modally by itself.
    if (!window)
        return alert->runModal() == Alert::kFirstButtonReturn;
    // The save goes on with the answer; a sheet taken down with its window
    // answers nothing, and the old file stays.
    std::optional<int> answer;
    QEventLoop wait;
    // Connected before the alert is released, so that the loop also ends when the sheet is
    // destroyed without an answer; otherwise the wait would never return.
    QObject::connect(alert.get(), &QObject::destroyed, &wait, &QEventLoop::quit);
    alert.release()->beginSheetModalForWindow(*window, [&](int response) {
        answer = response;
        wait.quit();
    });
    // Quitting a loop that isn't running yet has no effect, so an answer already given must skip
    // the wait.
    if (!answer)
        wait.exec(QEventLoop::DialogExec);
    // An empty answer never equals a button, so a sheet that vanished counts as "do not replace".
    return answer == Alert::kFirstButtonReturn;
}

} // namespace solvane::shell
