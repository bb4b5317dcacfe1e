#include "app/shell/WindowParts.h"

#include "app/shared/Constants.h"
#include "app/shell/SharedDelegateState.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace solvane::shell {

void checkFrontScreen(controls::AppWindows& windows, const std::function<void(bool)>& setFrontScreenMenuItemState)
{
    const auto& app = windows.app;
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
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        delegate.screenHeight = screen->geometry().height();
        delegate.screenWidth = screen->geometry().width();
    }
}

} // namespace solvane::shell
