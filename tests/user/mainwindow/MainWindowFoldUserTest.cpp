// The main window closed while folded, and the program started again: the
// window comes back as the user left it.
#include "UserTest.h"

#include "app/controls/HeaderViewController.h"
#include "app/mainwindow/MainWindowController.h"
#include "app/panes/shootingsettings/view/SettingCellButton.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"

#include <QAbstractButton>

using namespace usertest;

namespace {

class MainWindowFoldUser : public UserTest {
protected:
    solvane::panes::MainWindowController& controller()
    {
        return dynamic_cast<solvane::panes::MainWindowController&>(mainWindow());
    }
    // The grid's cells the user sees.
    int gridCellsShown()
    {
        int cells = 0;
        for (auto* w : mainWindow().findChildren<QAbstractButton*>())
            if (dynamic_cast<solvane::shootingsettings::SettingCellButton*>(w) && w->isVisible())
                ++cells;
        return cells;
    }
    // Each test starts unfolded with the grid open, whatever the test before
    // left for the next start.
    void SetUp() override
    {
        UserTest::SetUp();
        if (controller().isFolded()) {
            ASSERT_NO_FATAL_FAILURE(pressFoldButton(false));
        }
        HeaderViewController* header = settingsHeader();
        ASSERT_NE(header, nullptr);
        if (!header->showHideButton->isOn())
            click(header->showHideButton);
    }
    // The shooting-settings section's header, by the title it shows.
    HeaderViewController* settingsHeader()
    {
        for (QWidget* up : withText("Shooting settings", &mainWindow())) {
            while (up && !dynamic_cast<HeaderViewController*>(up))
                up = up->parentWidget();
            if (up)
                return static_cast<HeaderViewController*>(up);
        }
        return nullptr;
    }
    bool settingsHeaderOpen()
    {
        HeaderViewController* header = settingsHeader();
        EXPECT_NE(header, nullptr) << "no shooting-settings header shows";
        return header && header->showHideButton->isOn();
    }
    bool recordKeepsTheSettingsOpen() { return program().delegate().state().restoreSetting->isShootingSetting; }
    void pressFoldButton(bool folds)
    {
        auto* fold = shown<QAbstractButton>("bottomButton", &mainWindow());
        ASSERT_NE(fold, nullptr);
        click(fold);
        ASSERT_TRUE(waitUntil([&] { return controller().isFolded() == folds; }, 5s));
    }
    QSize settledSize() { return UserTest::settledSize(mainWindow()); }
};

} // namespace

// Folded with the grid open, then quit: the next start shows the folded
// window, at its folded size and with the grid away, and its fold button
// unfolds it.
TEST_F(MainWindowFoldUser, ClosedFoldedItStartsFolded)
{
    ASSERT_TRUE(waitUntil([&] { return gridCellsShown() > 0; }, 10s));
    const QSize unfolded = settledSize();
    ASSERT_NO_FATAL_FAILURE(pressFoldButton(true));
    const QSize folded = settledSize();
    ASSERT_LT(folded.height(), unfolded.height());
    EXPECT_EQ(gridCellsShown(), 0);

    restartProgram();
    EXPECT_TRUE(controller().isFolded());
    EXPECT_EQ(controller().foldImage(), "Disclosure_Reveal");
    EXPECT_EQ(settledSize(), folded);
    EXPECT_EQ(gridCellsShown(), 0);
    ASSERT_NO_FATAL_FAILURE(pressFoldButton(false));
    EXPECT_GT(settledSize().height(), folded.height());
}

// The grid open inside the folded window when it was quit: at the next start
// its section unfolds with the window as the restore record keeps it, header
// and grid alike, and the window takes the height of the sections shown.
TEST_F(MainWindowFoldUser, ClosedFoldedTheGridUnfoldsAsTheRecordKeepsIt)
{
    ASSERT_TRUE(waitUntil([&] { return gridCellsShown() > 0; }, 10s));
    ASSERT_NO_FATAL_FAILURE(pressFoldButton(true));
    settledSize();

    restartProgram();
    ASSERT_TRUE(controller().isFolded());
    // The fold closed the section in the record; the close left it so.
    const bool open = recordKeepsTheSettingsOpen();
    EXPECT_FALSE(open);
    ASSERT_NO_FATAL_FAILURE(pressFoldButton(false));
    const QSize unfolded = settledSize();
    EXPECT_EQ(settingsHeaderOpen(), open);
    EXPECT_EQ(gridCellsShown() > 0, open);
    EXPECT_EQ(recordKeepsTheSettingsOpen(), open);
    // Quit and started again unfolded, the window is as the user left it.
    restartProgram();
    EXPECT_FALSE(controller().isFolded());
    EXPECT_EQ(settledSize(), unfolded);
    EXPECT_EQ(settingsHeaderOpen(), open);
    EXPECT_EQ(gridCellsShown() > 0, open);
}

// The grid's section closed by its own header, then quit: the next start
// shows the section closed, as the window kept it.
TEST_F(MainWindowFoldUser, ASectionClosedByItsHeaderStartsClosed)
{
    ASSERT_TRUE(waitUntil([&] { return gridCellsShown() > 0; }, 10s));
    HeaderViewController* header = settingsHeader();
    ASSERT_NE(header, nullptr);
    click(header->showHideButton);
    ASSERT_TRUE(waitUntil([&] { return gridCellsShown() == 0; }, 5s));
    EXPECT_FALSE(settingsHeaderOpen());
    settle(500ms);

    restartProgram();
    EXPECT_FALSE(controller().isFolded());
    EXPECT_FALSE(settingsHeaderOpen());
    EXPECT_EQ(gridCellsShown(), 0);
}
