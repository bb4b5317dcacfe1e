// The main window and its shutter pane as a photographer first meets them.
#include "UserTest.h"

using namespace usertest;

namespace {

class MainWindowUser : public UserTest { };

} // namespace

TEST_F(MainWindowUser, NamesTheConnectedCameraAndSavesAReleaseFromTheShutterPane)
{
    EXPECT_TRUE(mainWindow().windowTitle().contains(QStringLiteral("Y 20"))) << mainWindow().windowTitle().toStdString();
    const auto before = savedFiles().size();
    click(shown("shootButton", &mainWindow()));
    // The simulated camera records RAW and JPEG: both land.
    EXPECT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 2; }, 30s))
        << "nothing landed in " << saveFolder();
}

TEST_F(MainWindowUser, StaysBehindTheLiveViewWindowThroughEveryShot)
{
    click(shown("lVButton", &mainWindow()));
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() && desktop().stackedAbove(*liveViewWindow(), mainWindow()); }))
        << "the live-view window did not open in front";
    QWidget& live = *liveViewWindow();
    // A release from either window's button; the simulated camera records RAW and JPEG.
    for (QWidget* from : {&mainWindow(), &live}) {
        SCOPED_TRACE("released from " + from->objectName().toStdString());
        const auto before = savedFiles().size();
        // As a user does, the release waits until its button takes presses:
        // the live view that just started holds it back for a while.
        ASSERT_TRUE(waitUntil([&] { return shown("shootButton", from)->isEnabled(); }, 15s));
        click(shown("shootButton", from));
        ASSERT_TRUE(waitUntil([&] { return savedFiles().size() >= before + 2; }, 30s));
        ASSERT_TRUE(waitUntil([&] { return shown("shootButton", &mainWindow())->isEnabled(); }));
        // Whatever the window manager was asked during the shot has reached it.
        settle(500ms);
        desktop().sync();
        EXPECT_TRUE(desktop().stackedAbove(live, mainWindow())) << "the main window came over the live view";
    }
}
