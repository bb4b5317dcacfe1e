// On a screen too short for the panes (1280 x 720, as a 1920 x 1080 one at
// a scale of 1.5 gives) the main window starts as tall as the screen lets it
// and its grid is cut. Folding the connection settings gives their room to
// the grid: the window does not shrink below the panes still shown. Every
// dialog the grid opens, and the image-quality dialog, fits the screen's
// available area with its frame, and its lowest control can be scrolled
// into view.
#include "../windows/SettingWindow.h"
#include "UserTest.h"

#include "app/controls/HeaderViewController.h"
#include "app/panes/shootingsettings/view/SettingCellButton.h"
#include "platform/ui/Slider.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cctype>
#include <string>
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

// At both display sizes: the options name the size before the program starts.
class ShortScreenDialogsUser : public ShortScreenFoldUser, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startAtDisplaySize(GetParam()));
        ShortScreenFoldUser::SetUp();
    }
    QWidget* dialogShown() { return settingDialogShown(); }
    // The grid's cells, in the grid's order.
    std::vector<solvane::shootingsettings::SettingCellButton*> cells()
    {
        std::vector<solvane::shootingsettings::SettingCellButton*> out;
        for (auto* b : mainWindow().findChildren<QAbstractButton*>())
            if (auto* cell = dynamic_cast<solvane::shootingsettings::SettingCellButton*>(b); cell && cell->isVisible())
                out.push_back(cell);
        return out;
    }
    // A click that opens a new dialog; null where none comes.
    QWidget* opened(QWidget* control)
    {
        QWidget* before = dialogShown();
        for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up))
                area->ensureWidgetVisible(control, 0, 0);
        click(control);
        waitUntil([&] { return dialogShown() && dialogShown() != before; }, 2s);
        QWidget* now = dialogShown();
        return now != before ? now : nullptr;
    }
    static bool isControl(QWidget* w)
    {
        if (qobject_cast<QScrollBar*>(w))
            return false;
        return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QComboBox*>(w) || dynamic_cast<platform::ui::Slider*>(w);
    }
    // The control that stands lowest in the dialog, as its layout puts it
    // (scrolled or not): the one a too-short window would hide first.
    static QWidget* lowestControl(QWidget& dialog)
    {
        QWidget* lowest = nullptr;
        int bottom = -1;
        for (QWidget* w : dialog.findChildren<QWidget*>())
            if (isControl(w) && w->isVisibleTo(&dialog)) {
                const int at = w->mapTo(&dialog, QPoint(0, w->height())).y() + scrolledBy(*w, dialog);
                if (at > bottom) {
                    bottom = at;
                    lowest = w;
                }
            }
        return lowest;
    }
    // How far the scroll areas between a widget and the dialog have moved it up.
    static int scrolledBy(QWidget& w, QWidget& dialog)
    {
        int by = 0;
        for (QWidget* up = w.parentWidget(); up && up != &dialog; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up))
                by += area->verticalScrollBar()->value();
        return by;
    }
    // The part of a widget that its ancestors leave in view, in screen coordinates.
    static QRect seen(QWidget& w)
    {
        QRect r(w.mapToGlobal(QPoint(0, 0)), w.size());
        for (QWidget* up = w.parentWidget(); up; up = up->parentWidget())
            r &= QRect(up->mapToGlobal(QPoint(0, 0)), up->size());
        return r;
    }
    // The window's frame inside the available area, and its lowest control
    // whole in view once the scroll areas holding it have brought it there.
    void expectFits(QWidget& dialog, const std::string& what)
    {
        SCOPED_TRACE(what);
        QWidget& window = *dialog.window();
        const QRect room = window.screen()->availableGeometry();
        QRect frame;
        EXPECT_TRUE(waitUntil([&] {
            desktop().sync();
            frame = desktop().frameRect(window);
            return frame.isValid() && frame.size() != window.size() && room.contains(frame);
        }, 3s)) << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                << " in " << room.width() << "x" << room.height();
        // Beside the main window, not over it, once the window manager has
        // answered the placing.
        EXPECT_TRUE(waitUntil([&] { return !window.geometry().intersects(mainWindow().geometry()); }, 3s))
            << window.geometry().x() << "+" << window.geometry().width() << " over the main window at "
            << mainWindow().geometry().x();
        QWidget* last = lowestControl(dialog);
        ASSERT_NE(last, nullptr);
        // Scrolled to as a user would, once the dialog has taken its room: a
        // layout that comes late (a slow machine) moves the body again.
        QRect whole;
        waitUntil([&] {
            for (QWidget* up = last->parentWidget(); up; up = up->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(up))
                    area->ensureWidgetVisible(last, 0, 0);
            settle(100ms);
            whole = QRect(last->mapToGlobal(QPoint(0, 0)), last->size());
            return seen(*last) == whole;
        }, 3s);
        EXPECT_EQ(seen(*last), whole) << last->metaObject()->className() << " \"" << last->objectName().toStdString()
                                      << "\" at " << whole.y() << "+" << whole.height();
        EXPECT_TRUE(room.contains(whole)) << "lowest control at " << whole.y() << "+" << whole.height();
        saveDesktopPicture("desktop-short-screen-" + what + (GetParam() ? "-150" : "-100") + ".png");
    }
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

TEST_P(ShortScreenDialogsUser, EveryDialogFitsTheScreen)
{
    ASSERT_EQ(desktop().screenRect().size(), QSize(1280, 720));
    // The connection settings folded, as on a short screen the user does to see the grid.
    HeaderViewController* connection = headerTitled("Connection settings");
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !cells().empty(); }, 10s));
    click(connection->showHideButton);
    ASSERT_TRUE(waitUntil([&] { return !connection->showHideButton->isOn(); }, 5s));
    // The grid laid out anew for its room, its cells enabled again.
    ASSERT_TRUE(waitUntil([&] {
        const auto now = cells();
        return std::any_of(now.begin(), now.end(), [](QWidget* c) { return c->isEnabled(); });
    }, 5s));
    int dialogs = 0;
    // Taken afresh for each cell: a click may lay the grid out again.
    for (std::size_t i = 0; i < cells().size(); ++i) {
        auto* cell = cells()[i];
        if (!cell->isEnabled())
            continue;
        QWidget* dialog = opened(cell);
        if (!dialog)
            continue;
        ++dialogs;
        std::string title = dialog->window()->windowTitle().toStdString();
        for (char& c : title)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
        expectFits(*dialog, "cell-" + std::to_string(i) + "-" + title);
        // The ISO dialog scrolls its own body: its window does not scroll it too.
        if (title.rfind("ISO", 0) == 0) {
            auto* around = qobject_cast<QScrollArea*>(dialog->parentWidget()->parentWidget());
            ASSERT_NE(around, nullptr);
            EXPECT_FALSE(around->verticalScrollBar()->isVisible()) << "the ISO dialog scrolls in its window";
        }
    }
    // The ISO, shutter-speed, aperture, white-balance and release-mode dialogs at least.
    EXPECT_GE(dialogs, 5);

    // The image-quality dialog, from the connection pane's format settings.
    click(connection->showHideButton);
    ASSERT_TRUE(waitUntil([&] { return connection->showHideButton->isOn(); }, 5s));
    const auto change = withText("Change", &mainWindow());
    ASSERT_FALSE(change.empty());
    QWidget* quality = opened(change.front());
    ASSERT_NE(quality, nullptr);
    expectFits(*quality, "image-quality");
}

INSTANTIATE_TEST_SUITE_P(DisplaySizes, ShortScreenDialogsUser, ::testing::Bool(),
    [](const auto& info) { return info.param ? "At150" : "At100"; });
