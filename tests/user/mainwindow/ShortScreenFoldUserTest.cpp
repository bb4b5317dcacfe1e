// On a screen too short for the panes (1280 x 720, as a 1920 x 1080 one at
// a scale of 1.5 gives) the main window starts as tall as the screen lets it
// and its grid is cut. Folding the connection settings gives their room to
// the grid: the window does not shrink below the panes still shown.
#include "UserTest.h"

#include "app/controls/HeaderViewController.h"
#include "app/panes/shootingsettings/view/SettingCellButton.h"

#include <QAbstractButton>
#include <QScreen>
#include <QScrollArea>

#include <vector>

using namespace usertest;

namespace {

class ShortScreenFoldUser : public UserTest {
protected:
    HeaderViewController* headerTitled(const QString& title)
    {
        for (QWidget* up : withText(title, &mainWindow())) {
            while (up && !dynamic_cast<HeaderViewController*>(up))
                up = up->parentWidget();
            if (up)
                return static_cast<HeaderViewController*>(up);
        }
        return nullptr;
    }
    // The grid's cells: those its own scroll area holds (the stack's has a name).
    std::vector<solvane::shootingsettings::SettingCellButton*> shownCells()
    {
        std::vector<solvane::shootingsettings::SettingCellButton*> out;
        for (auto* area : mainWindow().findChildren<QScrollArea*>())
            if (area->objectName().isEmpty() && area->widget())
                for (auto* cell : area->widget()->findChildren<solvane::shootingsettings::SettingCellButton*>())
                    if (cell->isVisibleTo(&mainWindow()))
                        out.push_back(cell);
        return out;
    }
    // The grid's cells the user sees whole: within every area that holds
    // them (the scroll areas' views, the window).
    int wholeCells()
    {
        int whole = 0;
        QWidget& window = mainWindow();
        for (auto* cell : shownCells()) {
            const QRect at(cell->mapTo(&window, QPoint(0, 0)), cell->size());
            QRect seen = at;
            for (QWidget* up = cell->parentWidget(); up && up != &window; up = up->parentWidget())
                seen &= QRect(up->mapTo(&window, QPoint(0, 0)), up->size());
            whole += (seen & window.rect()) == at;

        }
        return whole;
    }
    int settledHeight() { return settledSize(mainWindow()).height(); }
};

} // namespace

TEST_F(ShortScreenFoldUser, FoldingTheConnectionSettingsGivesTheirRoomToTheGrid)
{
    HeaderViewController* connection = headerTitled("Connection settings");
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(connection->showHideButton->isOn());
    ASSERT_TRUE(waitUntil([&] { return !shownCells().empty(); }, 10s));
    const int before = settledHeight();
    const int cellsBefore = wholeCells();
    const int cells = int(shownCells().size());
    // The screen cut the window: cells of the grid are out of view.
    ASSERT_LT(cellsBefore, cells);

    click(connection->showHideButton);
    ASSERT_TRUE(waitUntil([&] { return !connection->showHideButton->isOn(); }, 5s));
    const int after = settledHeight();
    saveDesktopPicture("desktop-mainwindow-short-screen-connection-folded.png");
    // The pane's room went to the grid, which now shows whole; the window
    // gave up only what the panes left do not take.
    EXPECT_EQ(wholeCells(), cells) << cellsBefore << " of " << cells << " whole before\n" << windowsNow();
    EXPECT_LE(after, before);

    // Unfolded again, the window stays on the screen.
    click(connection->showHideButton);
    ASSERT_TRUE(waitUntil([&] { return connection->showHideButton->isOn(); }, 5s));
    settledHeight();
    EXPECT_TRUE(mainWindow().screen()->availableGeometry().contains(mainWindow().frameGeometry()))
        << windowsNow();
}
