// The program's windows as the window manager shows them on a 1920 x 1080
// desktop: the main window with its whole frame on the screen, the setting
// windows owned by the main window and sized to the dialog they hold.
#include "../shootingsettings/GridCells.h"
#include "SettingWindow.h"
#include "UserTest.h"
#include "../../platform/ui/FitCheck.h"

#include "app/controls/HeaderViewController.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/AboutPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/Program.h"
#include "platform/folders/Folders.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <fstream>
#include <set>
#include <cstdlib>
#include <string>

using namespace usertest;
using solvane::shootingsettings::CellId;

namespace {

// Each case at both display sizes: the options name the size before the program starts.
class WindowsUser : public UserTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startAtDisplaySize(GetParam()));
        UserTest::SetUp();
    }
    // The whole desktop as the window manager shows it, for people to look
    // at; each of the program's windows shown must fit it.
    void shot(const std::string& name)
    {
        settle(200ms);
        const std::string screen = "desktop-" + name + (GetParam() ? "-150" : "-100");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                screens::expectFits(*w, screen + " " + (w->objectName().isEmpty() ? w->windowTitle() : w->objectName()).toStdString());
        saveDesktopPicture("desktop-" + name + (GetParam() ? "-150" : "-100") + ".png");
    }
    // The setting window that a click on a cell shows, once it holds a new dialog; null when none shows.
    QWidget* openCell(CellId id)
    {
        auto* cell = gridCell(mainWindow(), id);
        if (!cell || !waitUntil([&] { return cell->isEnabled(); }, 5s))
            return nullptr;
        QWidget* before = dialogShown();
        click(cell);
        waitUntil([&] { return dialogShown() && dialogShown() != before; }, 5s);
        QWidget* now = dialogShown();
        return now != before ? now : nullptr;
    }
    QWidget* dialogShown() { return settingDialogShown(); }
    // The settings-file save panel, opened through the menu; null when none shows.
    QFileDialog* openSavePanel()
    {
        chooseMenu({"File", "Save Camera Settings..."});
        QFileDialog* panel = nullptr;
        waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    panel = d;
            return panel != nullptr;
        });
        return panel;
    }
    // The size a dialog asks for itself.
    static QSize ownSize(QWidget& dialog)
    {
        return dialog.sizeHint().expandedTo(dialog.minimumSize()).boundedTo(dialog.maximumSize());
    }
    // Waits until the window manager has framed the window (it reparents it).
    QRect framed(const QWidget& window)
    {
        QRect frame;
        waitUntil([&] {
            desktop().sync();
            frame = desktop().frameRect(window);
            return frame.isValid() && frame.size() != window.size();
        }, 5s);
        return frame;
    }
};

} // namespace

// The first launch and every one after it: the whole frame is on the
// screen, at 150 % too, where the shooting-settings grid scrolls.
TEST_P(WindowsUser, TheMainWindowHasItsWholeFrameOnTheScreen)
{
    const QRect screen = desktop().screenRect();
    ASSERT_EQ(screen.size(), QSize(1920, 1080));
    QRect frame = framed(mainWindow());
    ASSERT_TRUE(frame.isValid());
    const auto onScreen = [&](const QRect& f) {
        return f.top() >= screen.top() && f.left() >= screen.left() && f.right() <= screen.right()
            && f.bottom() <= screen.bottom();
    };
    EXPECT_TRUE(waitUntil([&] { return onScreen(frame = desktop().frameRect(mainWindow())); }, 3s))
        << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // With every pane open the grid takes what the window, as tall as the
    // screen, leaves it: two whole rows of its cells at 100 %, one at 150 %.
    auto* iso = gridCell(mainWindow(), CellId::ISO);
    ASSERT_NE(iso, nullptr);
    QWidget* view = iso->parentWidget();
    while (view && !qobject_cast<QScrollArea*>(view->parentWidget()))
        view = view->parentWidget();
    ASSERT_NE(view, nullptr) << "the grid does not scroll";
    // Counted once the window manager's placement has been laid out.
    std::set<int> wholeRows;
    const auto countRows = [&] {
        wholeRows.clear();
        for (auto* b : mainWindow().findChildren<QAbstractButton*>())
            if (dynamic_cast<solvane::shootingsettings::SettingCellButton*>(b) && b->isVisible()) {
                const QRect at(b->mapTo(view, QPoint(0, 0)), b->size());
                if (view->rect().contains(at))
                    wholeRows.insert(at.top());
            }
        return wholeRows.size() >= (GetParam() ? 1u : 2u);
    };
    EXPECT_TRUE(waitUntil(countRows, 3s)) << "the grid shows " << wholeRows.size() << " whole rows in "
                                          << view->height() << " px";
    shot("main-window");
}

// The frame kept at quit brings the window back as wide as it was, however
// often the program starts again.
TEST_P(WindowsUser, TheMainWindowComesBackAsWideAsItWas)
{
    const int width = framed(mainWindow()).width();
    ASSERT_GT(width, 0);
    for (int start = 0; start < 2; ++start) {
        restartProgram();
        EXPECT_EQ(framed(mainWindow()).width(), width) << "start " << start + 2;
    }
    shot("main-window-restarted");
}

// The frame kept at quit means the same place on the screen at the other
// display size: the window's top-left corner comes back where it was left.
// (The record keeps the frame in the screen's pixels at either size.)
TEST_P(WindowsUser, TheMainWindowComesBackInPlaceAtTheOtherSize)
{
    const auto connectionShown = [&] { return !withText("Disconnect", &mainWindow()).empty(); };
    ASSERT_TRUE(waitUntil(connectionShown));
    const QRect start = framed(mainWindow());
    const QPoint startInner = mainWindow().geometry().topLeft();
    // Towards the side with room: a window at its loaded place may stand at
    // the screen's left edge (at 150 % a wider saved frame is not applied).
    const QPoint by(start.left() >= 300 ? -300 : 300, 40);
    desktop().dragTitleBar(mainWindow(), by);
    // The window manager moves the frame in its own time, later under load.
    QRect left;
    ASSERT_TRUE(waitUntil([&] {
        left = framed(mainWindow());
        return left.isValid() && left.topLeft() == start.topLeft() + by;
    }, 5s)) << "the frame is at " << left.x() << "," << left.y() << " after a drag from " << start.x() << ","
            << start.y();
    // The program keeps the frame it knows at quit: a quit before the move
    // has reached it would keep the old one, which a photographer's quit,
    // coming after the move in the same queue, never does.
    ASSERT_TRUE(waitUntil([&] {
        return mainWindow().geometry().topLeft() - startInner == left.topLeft() - start.topLeft();
    }, 3s)) << "the program has the window at " << mainWindow().geometry().x() << "," << mainWindow().geometry().y()
            << " (from " << startInner.x() << "," << startInner.y() << "), the frame is at "
            << desktop().frameRect(mainWindow()).x() << "," << desktop().frameRect(mainWindow()).y();
    shot("main-window-before-size-change");
    // The options' display size, as the options window leaves it for the next start.
    auto& options = program().delegate().state().OptionObj;
    ASSERT_TRUE(options);
    options->Enviormental.Display_Size = GetParam() ? 0 : 1;
    // At 150 % a frame wider than 530 is not applied (one saved at 150 %
    // and applied at 100 % as it is): the window keeps the place it loads at.
    const bool applies = GetParam() || mainWindow().width() <= 530;
    restartProgram();
    ASSERT_TRUE(waitUntil(connectionShown));
    if (!applies) {
        EXPECT_TRUE(waitUntil([&] { return desktop().screenRect().contains(desktop().frameRect(mainWindow())); }, 3s));
        return;
    }
    // A frame taller than the room below the old top edge rises just enough to stay on the screen.
    const int bottom = desktop().screenRect().bottom() + 1;
    QRect back = framed(mainWindow());
    const auto inPlace = [&] {
        back = desktop().frameRect(mainWindow());
        return back.left() == left.left() && back.top() == std::min(left.top(), bottom - back.height());
    };
    EXPECT_TRUE(waitUntil(inPlace, 3s))
        << "left at " << left.x() << "," << left.y() << " " << left.width() << "x" << left.height() << ", back at "
        << back.x() << "," << back.y() << " " << back.width() << "x" << back.height();
    shot("main-window-after-size-change");
}

// A setting window belongs to the main window: the window manager keeps it
// with the main window and offers neither minimise nor maximise for it.
TEST_P(WindowsUser, ASettingWindowIsOwnedByTheMainWindow)
{
    QWidget* dialog = openCell(CellId::ISO);
    ASSERT_TRUE(dialog);
    QWidget* window = dialog->window();
    ASSERT_NE(window, &mainWindow());
    ASSERT_TRUE(framed(*window).isValid());
    EXPECT_EQ(desktop().transientFor(*window), std::uint64_t(mainWindow().winId()));
    // The decorations asked of the window manager: no minimise and no maximise button.
    const auto hints = desktop().numbers(*window, "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 3u);
    constexpr long kDecorations = 2, kMinimize = 0x20, kMaximize = 0x40, kAll = 1;
    ASSERT_TRUE(hints[0] & kDecorations) << "the window asks for every decoration";
    EXPECT_EQ(hints[2] & (kMinimize | kMaximize | kAll), 0) << std::hex << hints[2];
    shot("setting-window");
}

// Each dialog shown in turn takes its own size, whatever the one before it
// had, and fits the screen with its frame; a dialog that changes what it
// holds while shown takes its new size.
TEST_P(WindowsUser, EachSettingWindowTakesItsDialogsOwnSize)
{
    const QRect screen = desktop().screenRect();
    const struct {
        const char* what;
        CellId cell;
    } cases[] = {
        {"look profile", CellId::LookProfile}, {"ISO", CellId::ISO}, {"skin softening", CellId::SkinSoftening},
        {"release mode", CellId::ReleaseMode}, {"pixel shift", CellId::PixelShift},
        {"white balance", CellId::WhiteBalance}, {"look profile again", CellId::LookProfile},
    };
    int opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* dialog = openCell(c.cell);
        if (!dialog)
            continue;
        ++opened;
        QWidget* window = dialog->window();
        // The window follows its dialog's layout as the loop runs.
        waitUntil([&] { return window->size() == ownSize(*dialog); }, 3s);
        EXPECT_EQ(window->size(), ownSize(*dialog));
        EXPECT_EQ(dialog->size(), ownSize(*dialog));
        QRect frame = framed(*window);
        EXPECT_TRUE(waitUntil([&] { return screen.contains(frame = desktop().frameRect(*window)); }, 3s))
            << "frame at " << frame.x() << "," << frame.y() << " " << frame.width()
                                            << "x" << frame.height();
        shot(std::string("setting-window-") + c.what);
    }
    EXPECT_GE(opened, 5);
    // The image-quality dialog, from the connection pane's format settings.
    const auto change = withText("Change", &mainWindow());
    ASSERT_FALSE(change.empty());
    QWidget* before = dialogShown();
    click(change.front());
    ASSERT_TRUE(waitUntil([&] { return dialogShown() && dialogShown() != before; }, 5s));
    QWidget* quality = dialogShown();
    waitUntil([&] { return quality->window()->size() == ownSize(*quality); }, 3s);
    EXPECT_EQ(quality->window()->size(), ownSize(*quality));
    QRect frame = framed(*quality->window());
    EXPECT_TRUE(waitUntil([&] { return screen.contains(frame = desktop().frameRect(*quality->window())); }, 3s));
    shot("setting-window-image-quality");
}

// The settings-file panels start in their own folder (Documents the first
// time, the home while there is no Documents folder), whatever folder
// another chooser of the program was left in.
TEST_P(WindowsUser, TheSettingsFilePanelStartsInItsOwnFolder)
{
    {
        // Another chooser, left in a system folder.
        QFileDialog other(&mainWindow(), "Other", "/usr/bin");
        other.setOption(QFileDialog::DontUseNativeDialog, true);
        other.open();
        ASSERT_TRUE(waitUntil([&] { return other.isVisible(); }));
        static_cast<QDialog&>(other).accept();
    }
    const auto documentsFolder = platform::folders::documentsFolder();
    const QString documents = QString::fromStdString(
        (std::filesystem::is_directory(documentsFolder) ? documentsFolder : documentsFolder.parent_path()).string());
    QFileDialog* panel = openSavePanel();
    ASSERT_TRUE(panel);
    settle(300ms);
    shot("settings-file-panel");
    EXPECT_EQ(panel->directory().absolutePath().toStdString(), documents.toStdString());
    for (auto* edit : panel->findChildren<QLineEdit*>())
        EXPECT_FALSE(edit->isVisible() && edit->text().startsWith("/usr")) << edit->text().toStdString();
    panel->reject();
}

namespace {
// A pop-up window of the program on the screen (a completer's list, a menu).
QWidget* shownPopUp()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Popup)
            return w;
    return nullptr;
}
} // namespace

// A name typed into the settings-file panel shows the completer's list; once
// the panel has saved, neither the panel nor its list is left on the screen.
TEST_P(WindowsUser, TheSettingsFilePanelLeavesNoListBehind)
{
    auto folder = platform::folders::documentsFolder();
    std::filesystem::create_directories(folder);
    for (const char* name : {"camera-a.hsf", "camera-b.hsf"})
        std::ofstream(folder / name) << "x";
    QFileDialog* panel = openSavePanel();
    ASSERT_TRUE(panel);
    QLineEdit* name = nullptr;
    for (auto* edit : panel->findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->completer())
            name = edit;
    ASSERT_TRUE(name);
    desktop().activate(*panel);
    ASSERT_TRUE(waitUntil([&] { return name->hasFocus() || (name->setFocus(), false); }, 3s));
    name->selectAll();
    for (const char* key : {"c", "a", "m"})
        desktop().pressKey(key);
    ASSERT_TRUE(waitUntil([&] { return shownPopUp() != nullptr; }, 5s)) << "no completer list";
    shot("settings-file-completer");
    desktop().pressKey("Return");
    ASSERT_TRUE(waitUntil([&] { return !panel->isVisible(); }, 5s));
    settle(500ms);
    shot("settings-file-saved");
    EXPECT_EQ(shownPopUp(), nullptr) << "a list is left on the screen";
    for (const char* n : {"camera-a.hsf", "camera-b.hsf", "cam.hsf"})
        std::filesystem::remove(folder / n);
}

namespace {
// The header of a main-window section by its shown title.
HeaderViewController* header(QWidget& main, const char* title)
{
    for (QWidget* w : main.findChildren<QWidget*>())
        if (auto* h = dynamic_cast<HeaderViewController*>(w);
            h && h->isVisible() && h->headerTextField->text() == title)
            return h;
    return nullptr;
}
} // namespace

// A pane folded and unfolded again before quitting comes back unfolded; one
// left folded comes back folded.
TEST_P(WindowsUser, ThePanesComeBackAsTheyWereLeftAtQuit)
{
    const auto connectionShown = [&] { return !withText("Disconnect", &mainWindow()).empty(); };
    const auto gridShown = [&] { return gridCell(mainWindow(), CellId::ISO) != nullptr; };
    const auto press = [&](const char* title) {
        auto* h = header(mainWindow(), title);
        ASSERT_TRUE(h) << title;
        click(h->showHideButton);
        settle(100ms);
    };
    // The panes show once the program has drawn the connected camera's settings.
    ASSERT_TRUE(waitUntil([&] { return connectionShown() && gridShown(); }));
    // Folded, then unfolded: both come back unfolded.
    press("Connection settings");
    press("Shooting settings");
    ASSERT_FALSE(connectionShown() || gridShown());
    press("Connection settings");
    press("Shooting settings");
    ASSERT_TRUE(connectionShown() && gridShown());
    restartProgram();
    EXPECT_TRUE(waitUntil(connectionShown)) << "the connection pane came back folded";
    EXPECT_TRUE(waitUntil(gridShown)) << "the shooting-settings pane came back folded";
    // Left folded: folded it comes back.
    press("Shooting settings");
    ASSERT_FALSE(gridShown());
    restartProgram();
    // Once the connection pane shows, the grid would show beside it.
    EXPECT_TRUE(waitUntil(connectionShown));
    EXPECT_FALSE(gridShown()) << "the shooting-settings pane came back unfolded";
    shot("panes-after-restart");
    press("Shooting settings");
}

// A camera that answers busy for a while keeps the start-up slow; the About
// splash goes nevertheless once the main window shows.
class BusyCameraUser : public WindowsUser {
protected:
    BusyCameraUser() { cameraFaults.busyOperations = 100; }
    static bool splashShown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<solvane::shell::AboutPanel*>(w) && w->isVisible())
                return true;
        return false;
    }
};

TEST_P(BusyCameraUser, TheSplashGoesWhenTheMainWindowShows)
{
    ASSERT_TRUE(mainWindow().isVisible());
    EXPECT_TRUE(waitUntil([] { return !splashShown(); }, 1s)) << "the splash is still up";
    shot("busy-camera");
}

INSTANTIATE_TEST_SUITE_P(DisplaySizes, BusyCameraUser, ::testing::Values(false, true),
    [](const auto& size) { return size.param ? std::string("At150") : std::string("At100"); });

INSTANTIATE_TEST_SUITE_P(DisplaySizes, WindowsUser, ::testing::Values(false, true),
    [](const auto& size) { return size.param ? std::string("At150") : std::string("At100"); });
