// The Camera menu's Live View item on the simulated Y 20: ticked while the
// live-view window is up, whichever way the window opens and closes.
#include "UserTest.h"

#include <QAction>

using namespace usertest;

namespace {

class LiveViewMarkUser : public UserTest {
protected:
    // The tick as the menu shows it on opening.
    bool ticked()
    {
        QAction* item = menuItem({"Camera", "Live View"});
        EXPECT_NE(item, nullptr) << "no Camera > Live View";
        return item && item->isChecked();
    }
    bool windowUp() { return liveViewWindow() && liveViewWindow()->isVisible(); }
};

} // namespace

TEST_F(LiveViewMarkUser, TheLiveViewItemIsTickedWhileTheWindowIsUp)
{
    EXPECT_FALSE(ticked());
    // Opened from the shutter pane, closed by the window's own close.
    click(shown("lVButton", &mainWindow()));
    ASSERT_TRUE(waitUntil([&] { return windowUp(); })) << windowsNow();
    EXPECT_TRUE(waitUntil([&] { return ticked(); })) << "not ticked with the window opened from the pane";
    liveViewWindow()->close();
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() == nullptr; })) << windowsNow();
    EXPECT_TRUE(waitUntil([&] { return !ticked(); })) << "still ticked after the window closed";
    // Opened from the menu, closed from the shutter pane.
    ASSERT_TRUE(waitUntil([&] {
        QAction* item = menuItem({"Camera", "Live View"});
        return item && item->isEnabled();
    }));
    chooseMenu({"Camera", "Live View"});
    ASSERT_TRUE(waitUntil([&] { return windowUp(); })) << windowsNow();
    EXPECT_TRUE(waitUntil([&] { return ticked(); })) << "not ticked with the window opened from the menu";
    ASSERT_TRUE(waitUntil([&] { return shown("lVButton", &mainWindow())->isEnabled(); }));
    click(shown("lVButton", &mainWindow()));
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() == nullptr; })) << windowsNow();
    EXPECT_TRUE(waitUntil([&] { return !ticked(); })) << "still ticked after the pane closed the window";
}
