// The status item: a click on it brings the main window back. The desktop
// here has no tray, so the click comes as the platform reports one (the
// icon's activation by a click).
#include "UserTest.h"

#include <QApplication>
#include <QSystemTrayIcon>

using namespace usertest;

namespace {

class StatusItemUser : public UserTest { };

} // namespace

TEST_F(StatusItemUser, AClickShowsTheMainWindow)
{
    auto* item = qApp->findChild<QSystemTrayIcon*>("statusItem");
    ASSERT_NE(item, nullptr) << "no status item";
    QWidget& main = mainWindow();
    main.showMinimized();
    ASSERT_TRUE(waitUntil([&] { return main.isMinimized(); })) << windowsNow();
    Q_EMIT item->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(waitUntil([&] { return main.isVisible() && !main.isMinimized() && main.isActiveWindow(); }))
        << windowsNow();
}
