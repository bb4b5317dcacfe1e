// A pane's detached window after the user has moved one of the program's
// windows: the next dialog of the pane shows where its window stands.
#include "UserTest.h"

#include "app/panes/shootingsettings/view/SettingCellButton.h"

#include <QAbstractButton>

using namespace usertest;
using solvane::shootingsettings::CellId;

namespace {

class DetachedWindowMovesUser : public UserTest {
protected:
    QWidget* cell(CellId id)
    {
        for (auto* w : mainWindow().findChildren<QAbstractButton*>())
            if (auto* b = dynamic_cast<solvane::shootingsettings::SettingCellButton*>(w);
                b && b->isVisible() && b->look().cell == id)
                return b;
        return nullptr;
    }
    QWidget* openDialog(CellId id, const QString& dialog)
    {
        EXPECT_TRUE(waitUntil([&] { return cell(id) && cell(id)->isEnabled(); })) << "no enabled cell";
        if (!cell(id))
            return nullptr;
        click(cell(id));
        waitUntil([&] { return shown(dialog) != nullptr; });
        return shown(dialog);
    }
    // The window's place once the window manager has stopped moving it.
    QPoint settledPlace(QWidget& window)
    {
        QPoint last = window.geometry().topLeft();
        waitUntil([&] {
            settle(200ms);
            const QPoint now = window.geometry().topLeft();
            const bool still = now == last;
            last = now;
            return still;
        }, 5s);
        return last;
    }
};

} // namespace

// The main window dragged away by its title bar while the shutter-speed
// dialog shows: the aperture dialog then opens where the detached window
// stands, not beside the main window's new place.
TEST_F(DetachedWindowMovesUser, AfterTheMainWindowMovedTheNextDialogStaysWhereItsWindowStands)
{
    QWidget* first = openDialog(CellId::ShutterSpeed, "ShutterSpeedVC");
    ASSERT_NE(first, nullptr) << windowsNow();
    QWidget& detached = *first->window();
    ASSERT_NE(&detached, &mainWindow());
    settledPlace(detached);

    const QPoint mainBefore = settledPlace(mainWindow());
    const QPoint by(-200, 60);
    desktop().dragTitleBar(mainWindow(), by);
    ASSERT_TRUE(waitUntil([&] { return mainWindow().geometry().topLeft() == mainBefore + by; }, 5s))
        << "the main window is at " << mainWindow().geometry().x() << "," << mainWindow().geometry().y();
    const QPoint stands = settledPlace(detached);

    QWidget* second = openDialog(CellId::Aperture, "ApertureVC");
    ASSERT_NE(second, nullptr) << windowsNow();
    EXPECT_EQ(second->window(), &detached) << "the pane's one detached window holds its dialogs";
    const QPoint now = settledPlace(*second->window());
    EXPECT_EQ(now, stands) << "the dialog opened at " << now.x() << "," << now.y() << ", its window stood at "
                           << stands.x() << "," << stands.y();
}
