// The main window closed while folded, and the program started again: the
// window comes back as the user left it.
#include "UserTest.h"

#include "app/mainwindow/MainWindowController.h"
#include "app/panes/shootingsettings/view/SettingCellButton.h"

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
    void pressFoldButton(bool folds)
    {
        auto* fold = shown<QAbstractButton>("bottomButton", &mainWindow());
        ASSERT_NE(fold, nullptr);
        click(fold);
        ASSERT_TRUE(waitUntil([&] { return controller().isFolded() == folds; }, 5s));
    }
    // The window's size once it has kept it a while.
    QSize settledSize()
    {
        QSize size = mainWindow().size();
        for (int still = 0, turns = 0; still < 4 && turns < 60; ++turns) {
            settle(200ms);
            still = mainWindow().size() == size ? still + 1 : 0;
            size = mainWindow().size();
        }
        return size;
    }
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
