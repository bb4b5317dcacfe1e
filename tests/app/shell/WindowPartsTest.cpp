#include "app/shell/WindowParts.h"

#include "app/shared/Constants.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SharedDelegateState.h"

#include "../../platform/ui/QtTestApp.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "../utilities/AppServicesDouble.h"
#include "DelegateHostDouble.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace solvane::shell;

class WindowPartsTest : public QtAppSuite {};

TEST_F(WindowPartsTest, FrontScreenOptionSetsLevelMenuMarkAndAnnouncesIt)
{
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    QWidget window;
    solvane::controls::AppWindows windows {app};
    QPointer<QWidget>& mainWindow = windows.mainWindow;
    int posts = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(std::string(Constants::windowLevelNotifcation), nullptr,
        [&](const platform::Notification&) { ++posts; });
    std::vector<bool> marks;
    auto mark = [&](bool on) { marks.push_back(on); };

    checkFrontScreen(windows, mark); // no record, no window: mark off, still announced
    mainWindow = &window;
    app.restoreSetting.emplace();
    app.restoreSetting->isFrontScreen = true;
    checkFrontScreen(windows, mark);
    EXPECT_EQ(platform::ui::windowLevel(window), 101);
    app.restoreSetting->isFrontScreen = false;
    checkFrontScreen(windows, mark);
    EXPECT_EQ(platform::ui::windowLevel(window), 0);
    EXPECT_EQ(marks, (std::vector<bool> {false, true, false}));
    EXPECT_EQ(posts, 3);
    center.removeObserver(id);

    EXPECT_FALSE(checkiSWindowFullScreen(window));
}

TEST_F(WindowPartsTest, ScreenSizeComesFromTheMainScreen)
{
    DelegateHostDouble host;
    AppDelegate delegate {host};
    SharedDelegateState shared(delegate);
    getCurrentMacScreenWdithandHeight(shared);
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(shared.main_window_MAxWidth(), QGuiApplication::primaryScreen()->geometry().width());
    EXPECT_EQ(shared.main_window_MAXHeight(), QGuiApplication::primaryScreen()->geometry().height());
}

} // namespace
