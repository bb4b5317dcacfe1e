// The main window resized by hand on a 1920 x 1080 desktop, at both display
// sizes: its frame's corner dragged with the real pointer as far as the
// window's limits let it go, with the shooting settings open and folded; and
// the window full screen.
// Pictures of the desktop go to build/screens/ for people to look at.
#include "../../platform/ui/FitCheck.h"
#include "UserTest.h"

#include "app/controls/HeaderViewController.h"
#include "app/mainwindow/MainWindowController.h"
#include "app/panes/shootingsettings/view/SettingCellButton.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

using namespace usertest;

namespace {

class MainWindowSizeUser : public UserTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startAtDisplaySize(GetParam()));
        UserTest::SetUp();
    }
    // The frame's bottom-right corner dragged `by` pixels; the window's
    // content size once the window manager and the program have settled.
    QSize dragCorner(QPoint by)
    {
        const QRect frame = desktop().frameRect(mainWindow());
        desktop().drag(frame.bottomRight() - QPoint(2, 2), by);
        return settledSize();
    }
    // A loaded machine can lag the window manager's steps and the program's
    // answers to them: the size counts once window and frame have kept it a while.
    QSize settledSize()
    {
        settle(300ms);
        QSize size = mainWindow().size();
        QRect frame = desktop().frameRect(mainWindow());
        for (int still = 0, turns = 0; still < 4 && turns < 60; ++turns) {
            settle(200ms);
            const QSize nowSize = mainWindow().size();
            const QRect nowFrame = desktop().frameRect(mainWindow());
            still = nowSize == size && nowFrame == frame ? still + 1 : 0;
            size = nowSize;
            frame = nowFrame;
        }
        return size;
    }
    // The bar's track clicked by the real pointer near its far end until
    // `reached`; once the handle lies under the pointer it is dragged on.
    bool scrollUntil(QScrollBar* bar, const std::function<bool()>& reached)
    {
        const bool down = bar->orientation() == Qt::Vertical;
        const int across = down ? bar->width() : bar->height();
        const QPoint end = down ? QPoint(across / 2, bar->height() - across - 4) : QPoint(bar->width() - across - 4, across / 2);
        for (int click = 0; click < 40 && !reached() && bar->value() < bar->maximum(); ++click) {
            const int before = bar->value();
            desktop().clickAt(bar->mapToGlobal(end));
            settle(100ms);
            if (bar->value() == before)
                desktop().drag(bar->mapToGlobal(end), down ? QPoint(0, bar->height()) : QPoint(bar->width(), 0));
        }
        return reached();
    }
    bool scrollToEnd(QScrollBar* bar)
    {
        return scrollUntil(bar, [bar] { return bar->value() == bar->maximum(); });
    }
    // The scroll area of the window's panes.
    QScrollArea* stackScroll() { return mainWindow().findChild<QScrollArea*>("stackScroll"); }
    // Whether the whole widget lies within what the area shows.
    static bool inView(const QAbstractScrollArea& area, const QWidget& w)
    {
        const QWidget* viewport = area.viewport();
        return viewport->rect().contains(QRect(w.mapTo(viewport, QPoint()), w.size()));
    }
    // The desktop for people to look at; the window must fit it, with every
    // text whole in its control and no two controls over each other (a
    // full-screen window is the screen, with no frame to allow for).
    void shot(const std::string& name)
    {
        settle(200ms);
        const std::string screen = "desktop-mainwindow-" + name + (GetParam() ? "-150" : "-100");
        if (!mainWindow().isFullScreen())
            screens::expectFits(mainWindow(), screen);
        saveDesktopPicture(screen + ".png");
    }
};

} // namespace

namespace {
// The grid's cells, in the order of the grid's children.
std::vector<QWidget*> gridCells(QWidget& main)
{
    std::vector<QWidget*> cells;
    for (auto* w : main.findChildren<QAbstractButton*>())
        if (dynamic_cast<solvane::shootingsettings::SettingCellButton*>(w) && w->isVisible())
            cells.push_back(w);
    return cells;
}
} // namespace

TEST_P(MainWindowSizeUser, TheCornerResizesTheWindowWithinItsLimits)
{
    QWidget& window = mainWindow();
    const QRect screen = desktop().screenRect();
    ASSERT_EQ(screen.size(), QSize(1920, 1080));
    shot("start");
    // Near the screen's left edge and as tall as the screen lets it be, to begin with.
    desktop().dragTitleBar(window, {40 - desktop().frameRect(window).x(), 0});
    settledSize();
    const QSize start = dragCorner({0, 1500});
    EXPECT_LE(desktop().frameRect(window).height(), screen.height());

    // Shooting settings open: wider and shorter, then down to the least size.
    const QSize smaller = dragCorner({200, -100});
    EXPECT_EQ(smaller.width(), start.width() + 200);
    EXPECT_EQ(smaller.height(), start.height() - 100);
    shot("smaller");
    const QSize least = dragCorner({-1500, -1500});
    // Every section open: 400 points wide and 400 high under the menu bar's
    // row, at both sizes.
    const auto* menu = window.findChild<QMenuBar*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(least.width(), 400);
    EXPECT_EQ(least.height(), 400 + menu->height());
    EXPECT_LT(least.height(), smaller.height());
    shot("least");
    // What the window has no room for is reached by the stack's scroll bars:
    // the destination button and the folder button beside it, each at its
    // own width, the connection pane's last button, and the grid's first
    // cell, one row of which stays in view. At 100 % the panes narrow to
    // the window; at 150 % they need more and the stack scrolls sideways.
    QScrollArea* stack = stackScroll();
    ASSERT_NE(stack, nullptr);
    QWidget* destination = shown<QAbstractButton>("pcButton", &window);
    QWidget* folder = shown<QAbstractButton>("browseButton", &window);
    ASSERT_TRUE(destination && folder);
    EXPECT_GE(destination->width(), GetParam() ? 170 : 100);
    EXPECT_EQ(folder->width(), GetParam() ? 150 : 100);
    const QRect destinationInStack(destination->mapTo(stack->widget(), QPoint(0, 0)), destination->size());
    const QRect folderInStack(folder->mapTo(stack->widget(), QPoint(0, 0)), folder->size());
    EXPECT_LT(destinationInStack.right(), folderInStack.left());
    ASSERT_TRUE(stack->verticalScrollBar()->isVisible()) << "the panes fit 400 points";
    ASSERT_TRUE(waitUntil([&] { return !gridCells(window).empty(); }, 10s));
    QWidget* firstCell = gridCells(window).front();
    QWidget* change = shown<QAbstractButton>("changeButton", &window);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(stack->horizontalScrollBar()->isVisible(), GetParam());
    if (stack->horizontalScrollBar()->isVisible()) {
        EXPECT_TRUE(scrollToEnd(stack->horizontalScrollBar()));
    }
    EXPECT_TRUE(scrollUntil(stack->verticalScrollBar(), [&] { return inView(*stack, *folder); }))
        << "the folder button is not reached";
    EXPECT_TRUE(scrollUntil(stack->verticalScrollBar(), [&] { return inView(*stack, *change); }))
        << "the format settings' button is not reached";
    // The stack scrolled sideways, if at all, to its right edge: the cell's rows count.
    const auto cellRowsInView = [&] {
        const int top = firstCell->mapTo(stack->viewport(), QPoint()).y();
        return top >= 0 && top + firstCell->height() <= stack->viewport()->height();
    };
    EXPECT_TRUE(scrollUntil(stack->verticalScrollBar(), cellRowsInView)) << "the grid's first cell is not reached";
    // The stack's bar scrolls the grid too, whole in the stack: none of its own beside it.
    QWidget* gridArea = firstCell;
    while (gridArea && !qobject_cast<QScrollArea*>(gridArea))
        gridArea = gridArea->parentWidget();
    ASSERT_NE(gridArea, nullptr);
    EXPECT_FALSE(qobject_cast<QScrollArea*>(gridArea)->verticalScrollBar()->isVisible()) << "two bars scroll downwards";
    shot("least-scrolled");
    // And up again; never past the screen's height less the frame.
    const QSize larger = dragCorner({300, 100});
    EXPECT_EQ(larger.width(), least.width() + 300);
    EXPECT_EQ(larger.height(), least.height() + 100);
    shot("larger");
    // Folded: only the width follows the pointer.
    auto* fold = shown<QAbstractButton>("bottomButton", &window);
    ASSERT_NE(fold, nullptr);
    click(fold);
    const QSize folded = settledSize();
    EXPECT_LT(folded.height(), larger.height());
    const QSize foldedDragged = dragCorner({-60, 200});
    EXPECT_EQ(foldedDragged.width(), folded.width() - 60);
    EXPECT_EQ(foldedDragged.height(), folded.height());
    // Its height is the folded one less the title bar, under the menu bar.
    const int titlebar = desktop().frameRect(window).height() - window.height();
    EXPECT_EQ(folded.height() - menu->height(), (GetParam() ? 340 : 266) - titlebar);
    shot("folded");
    // With the shutter pane alone shown the window goes down to 400 points
    // wide; at 150 % the information line's larger face is scrolled to.
    const QSize narrowest = dragCorner({-1500, 0});
    EXPECT_EQ(narrowest.width(), 400);
    EXPECT_EQ(narrowest.height(), folded.height());
    // The menus the bar has no room for are behind its extension button.
    const auto* more = menu->findChild<QToolButton*>("qt_menubar_ext_button");
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    EXPECT_TRUE(menu->rect().contains(more->geometry()));
    // Its mark is drawn light on the dark bar: the toolkit's own is dark there
    // (its lightest pixel about 53 of 255).
    const QImage drawn = const_cast<QToolButton*>(more)->grab().toImage();
    int lightest = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            lightest = std::max(lightest, QColor(drawn.pixel(x, y)).lightness());
    EXPECT_GT(lightest, 120) << "the mark for the menus that do not fit cannot be seen";
    shot("folded-least");
    // Unfolded: the height before the fold comes back.
    click(fold);
    EXPECT_EQ(settledSize().height(), larger.height());
    shot("unfolded");
}


// Dragged in to the least size, where the stack's bar scrolls the panes, and
// out again to where they fit: the stack's bar goes, the stack is back at its
// top and at most the grid's own bar scrolls downwards.
TEST_P(MainWindowSizeUser, DraggedInAndOutAgainTheStackNeedsNoBar)
{
    QWidget& window = mainWindow();
    ASSERT_TRUE(waitUntil([&] { return !gridCells(window).empty(); }, 10s));
    desktop().dragTitleBar(window, {40 - desktop().frameRect(window).x(), 0});
    settledSize();
    QScrollArea* stack = stackScroll();
    ASSERT_NE(stack, nullptr);
    const QSize least = dragCorner({-1500, -1500});
    EXPECT_EQ(least.width(), 400);
    ASSERT_TRUE(stack->verticalScrollBar()->isVisible()) << "the panes fit the least size";
    shot("in");
    // Tall enough for the other panes and a row of cells, too short for all the cells.
    const int taller = GetParam() ? 560 : 498;
    const QSize out = dragCorner({277, taller});
    EXPECT_EQ(out.width(), least.width() + 277);
    EXPECT_EQ(out.height(), least.height() + taller);
    shot("out");
    QWidget* grid = gridCells(window).front();
    while (grid && !qobject_cast<QScrollArea*>(grid))
        grid = grid->parentWidget();
    ASSERT_NE(grid, nullptr);
    const QScrollBar* gridBar = qobject_cast<QScrollArea*>(grid)->verticalScrollBar();
    EXPECT_FALSE(stack->verticalScrollBar()->isVisible()) << "the stack scrolls though its panes fit";
    EXPECT_FALSE(stack->verticalScrollBar()->isVisible() && gridBar->isVisible()) << "two bars side by side";
    EXPECT_EQ(stack->verticalScrollBar()->value(), 0);
    const auto* shutter = window.findChild<QWidget*>("ShutterPaneViewController");
    ASSERT_NE(shutter, nullptr);
    EXPECT_EQ(shutter->mapTo(stack->viewport(), QPoint()).y(), 0) << "the shutter pane's first row is scrolled away";
    // The grid scrolls its own cells, with no room below them.
    EXPECT_TRUE(gridBar->isVisible()) << "the grid's cells fit";
    EXPECT_GT(gridBar->maximum(), 0) << "the grid's bar has nothing to scroll";
}


// With the connection section closed the grid's cells wrap to a narrower
// window: its corner goes down to the width the shutter pane alone needs,
// and every cell stays within the grid's width and is reached by scrolling.
TEST_P(MainWindowSizeUser, TheGridWrapsDownToTheShutterPanesWidth)
{
    QWidget& window = mainWindow();
    ASSERT_TRUE(waitUntil([&] { return gridCells(window).size() == 22; }, 10s)) << gridCells(window).size();
    // The section's header, which shows its title.
    const std::vector<QWidget*> titles = withText("Connection settings", &window);
    ASSERT_FALSE(titles.empty());
    QWidget* up = titles.front();
    while (up && !dynamic_cast<HeaderViewController*>(up))
        up = up->parentWidget();
    auto* connection = dynamic_cast<HeaderViewController*>(up);
    ASSERT_NE(connection, nullptr);
    click(connection->showHideButton);
    ASSERT_TRUE(waitUntil([&] { return withText("Disconnect", &window).empty(); }, 5s));
    desktop().dragTitleBar(window, {40 - desktop().frameRect(window).x(), 0});
    settledSize();
    const QSize least = dragCorner({-1500, -1500});
    shot("grid-least");
    const auto* menu = window.findChild<QMenuBar*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(least.width(), 400);
    EXPECT_EQ(least.height(), 400 + menu->height());
    // The grid brought into view by the stack's own scroll bars first.
    QScrollArea* stack = stackScroll();
    ASSERT_NE(stack, nullptr);
    for (QScrollBar* bar : {stack->verticalScrollBar(), stack->horizontalScrollBar()}) {
        if (bar->isVisible()) {
            EXPECT_TRUE(scrollToEnd(bar));
        }
    }
    const std::vector<QWidget*> cells = gridCells(window);
    ASSERT_EQ(cells.size(), 22U);
    up = cells.front();
    while (up && !qobject_cast<QScrollArea*>(up))
        up = up->parentWidget();
    auto* scroll = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(scroll, nullptr) << "the grid does not scroll";
    QWidget* viewport = scroll->viewport();
    for (QWidget* cell : cells)
        EXPECT_LE(cell->mapTo(viewport, QPoint(cell->width(), 0)).x(), viewport->width()) << "a cell is cut at the right";
    // One bar scrolls downwards: the grid's own, down to the grid's foot, or
    // the stack's (scrolled to its end above) with the grid whole in it.
    QScrollBar* bar = scroll->verticalScrollBar();
    EXPECT_NE(bar->isVisible(), stack->verticalScrollBar()->isVisible()) << "two bars or none scroll downwards";
    if (bar->isVisible()) {
        ASSERT_TRUE(inView(*stack, *bar)) << "the grid's scroll bar is not reached";
        EXPECT_TRUE(scrollToEnd(bar));
    }
    QWidget* lowest = *std::max_element(cells.begin(), cells.end(), [&](QWidget* a, QWidget* b) {
        return a->mapTo(viewport, QPoint()).y() < b->mapTo(viewport, QPoint()).y();
    });
    EXPECT_TRUE(viewport->rect().contains(QRect(lowest->mapTo(viewport, QPoint()), lowest->size())))
        << "the last row is not reached";
    // Downwards: the stack may have scrolled sideways past the row's first cell.
    const int lowestTop = lowest->mapTo(stack->viewport(), QPoint()).y();
    EXPECT_TRUE(lowestTop >= 0 && lowestTop + lowest->height() <= stack->viewport()->height())
        << "the last row is not in the stack's view";
    shot("grid-least-scrolled");
    // Folded to the shutter pane alone, the window goes no narrower.
    auto* fold = shown<QAbstractButton>("bottomButton", &window);
    ASSERT_NE(fold, nullptr);
    click(fold);
    settledSize();
    EXPECT_EQ(dragCorner({-1500, 0}).width(), least.width());
    click(fold);
    settledSize();
    click(connection->showHideButton);
    settledSize();
}

// Taken full screen by the window manager (as its key or menu would), the
// window stays so while the fold button folds and unfolds it, and comes back
// whole on the screen when it leaves.
TEST_P(MainWindowSizeUser, FoldingKeepsTheWindowFullScreen)
{
    QWidget& window = mainWindow();
    // In the program's own units (the desktop's under a scale factor of 1).
    const QRect screen = window.screen()->geometry();
    const auto fullScreen = [&] { return window.isFullScreen() && window.geometry() == screen; };
    // Framed and placed by the window manager first, as a user sees it.
    ASSERT_TRUE(waitUntil([&] { return !window.windowHandle()->frameMargins().isNull(); }, 5s));
    settle();
    window.windowHandle()->setWindowState(Qt::WindowFullScreen);
    ASSERT_TRUE(waitUntil(fullScreen, 5s)) << window.isFullScreen() << " " << window.geometry().width() << "x"
                                           << window.geometry().height() << " max " << window.maximumHeight();
    auto* fold = shown<QAbstractButton>("bottomButton", &window);
    ASSERT_NE(fold, nullptr);
    auto* controller = dynamic_cast<solvane::panes::MainWindowController*>(&window);
    ASSERT_NE(controller, nullptr);
    for (const char* press : {"folded", "unfolded"}) {
        SCOPED_TRACE(press);
        const bool folding = !controller->isFolded();
        click(fold);
        ASSERT_TRUE(waitUntil([&] { return controller->isFolded() == folding; }, 5s));
        EXPECT_TRUE(fullScreen()) << window.geometry().width() << "x" << window.geometry().height();
        EXPECT_LE(window.minimumHeight(), screen.height());
        shot(std::string("fullscreen-") + press);
    }
    window.windowHandle()->setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(waitUntil([&] { return !window.isFullScreen(); }, 5s));
    // The windowed frame's width again, whole on the screen.
    const auto windowed = [&] { return window.width() < screen.width() && screen.contains(window.frameGeometry()); };
    EXPECT_TRUE(waitUntil(windowed, 5s)) << window.frameGeometry().y() << " " << window.frameGeometry().width() << "x"
                                         << window.frameGeometry().height();
    shot("fullscreen-left");
}

INSTANTIATE_TEST_SUITE_P(DisplaySizes, MainWindowSizeUser, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "At150" : "At100"; });
