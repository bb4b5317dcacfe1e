// The application menu's window commands as a user meets them on the
// simulated Y 20: Hide puts every window out of sight and ends nothing, the
// live-view settings open the options on their tab, and the maker's image
// browser, where its desktop entry is installed, is offered and receives
// each saved picture.
#include "UserTest.h"

#include "app/options/TransferEntries.h"
#include "platform/ui/Button.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <thread>

using namespace usertest;
namespace fs = std::filesystem;

namespace {

class ApplicationMenuUser : public UserTest {};

// An image browser's desktop entry in the user's applications, installed
// before the program starts; it copies each file it is given.
class ImageBrowserUser : public UserTest {
protected:
    ImageBrowserUser()
    {
        const fs::path apps = fs::path(std::getenv("XDG_DATA_HOME")) / "applications";
        fs::create_directories(apps);
        fs::create_directories(received);
        std::ofstream(apps / solvane::options::kImageBrowserDesktopId)
            << "[Desktop Entry]\nType=Application\nName=Prismet\nExec=/bin/cp %f " << received.string() << "\n";
        // The desktop's index, which an earlier test of this program read,
        // learns of the entry through its folder monitor.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!solvane::options::imageBrowserInstalled(solvane::options::desktopApps())
            && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
    }
    ~ImageBrowserUser() override
    {
        fs::remove(fs::path(std::getenv("XDG_DATA_HOME")) / "applications" / solvane::options::kImageBrowserDesktopId);
    }
    const fs::path received = fs::path(std::getenv("HOME")) / "received-by-the-browser";
};

// The window manager's state of a window (WM_STATE): shown or iconified.
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;

// Waits until the window manager holds the window in `state`, without running
// the program's loop: the program reads nothing of it meanwhile.
bool windowManagerHolds(UserDisplay& desktop, const QWidget& window, long state)
{
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    for (;;) {
        const auto held = desktop.numbers(window, "WM_STATE");
        if (!held.empty() && held.front() == state)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
}

} // namespace

TEST_F(ApplicationMenuUser, HideTakesEveryWindowOutOfSightAndEndsNothing)
{
    chooseMenu({"Camera", "Live View"});
    ASSERT_TRUE(waitUntil([&] { return liveViewWindow() && liveViewWindow()->isVisible(); }));
    const QString title = mainWindow().windowTitle();
    chooseMenu({"Solvane", "Hide Solvane"});
    EXPECT_TRUE(waitUntil([&] { return mainWindow().isMinimized() && liveViewWindow()->isMinimized(); }));
    settle(500ms);
    // They stay out of sight; nothing was closed: the camera stays connected, the live view open.
    ASSERT_TRUE(liveViewWindow());
    EXPECT_TRUE(windowManagerHolds(desktop(), mainWindow(), kIconicState));
    EXPECT_TRUE(windowManagerHolds(desktop(), *liveViewWindow(), kIconicState));
    EXPECT_EQ(mainWindow().windowTitle(), title);
    // The user picks the main window in the task bar, once: the program comes
    // back whole, the main window in front with the focus.
    desktop().activate(mainWindow());
    const auto shown = [&](const QWidget& window) {
        const auto held = desktop().numbers(window, "WM_STATE");
        return !window.isMinimized() && !held.empty() && held.front() == kNormalState;
    };
    EXPECT_TRUE(waitUntil([&] {
        return shown(mainWindow()) && shown(*liveViewWindow()) && desktop().activeWindow() == mainWindow().winId()
            && desktop().stackedAbove(mainWindow(), *liveViewWindow());
    })) << "main shown " << shown(mainWindow()) << ", live view shown " << shown(*liveViewWindow())
        << ", main active " << (desktop().activeWindow() == mainWindow().winId()) << ", main in front "
        << desktop().stackedAbove(mainWindow(), *liveViewWindow());
}

// A busy program: the window manager has iconified the main window and, as
// the user picked it in the task bar, shown it again before the program's
// loop read either change. The window is on screen, so the program holds it
// shown, and the next Hide takes it away again. Twice: the second round
// starts from the shown state the program read from the window manager.
TEST_F(ApplicationMenuUser, AWindowShownAgainBeforeTheProgramLooksCountsAsShown)
{
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(windowManagerHolds(desktop(), mainWindow(), kNormalState));
        chooseMenu({"Solvane", "Hide Solvane"});
        ASSERT_TRUE(windowManagerHolds(desktop(), mainWindow(), kIconicState));
        desktop().activate(mainWindow());
        ASSERT_TRUE(windowManagerHolds(desktop(), mainWindow(), kNormalState));
        ASSERT_TRUE(waitUntil([&] { return !mainWindow().isMinimized(); }, 5s));
    }
}

// Mute Sounds changes the mute state alone: its mark, the sound button's
// state and the record the next start reads; the keyboard focus stays where
// it was.
TEST_F(ApplicationMenuUser, MuteSoundsChangesTheMuteStateAndNothingElse)
{
    auto* sound = shown<platform::ui::Button>("soundButton", &mainWindow());
    QWidget* fold = shown("bottomButton", &mainWindow());
    ASSERT_TRUE(sound && fold);
    fold->setFocus();
    ASSERT_EQ(mainWindow().focusWidget(), fold);
    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muting" : "unmuting");
        chooseMenu({"Environment", "Mute Sounds"});
        QAction* item = menuItem({"Environment", "Mute Sounds"});
        ASSERT_TRUE(item);
        EXPECT_TRUE(waitUntil([&] { return item->isChecked() == muted && sound->isOn() == muted; }));
        settle(200ms);
        EXPECT_EQ(mainWindow().focusWidget(), fold);
    }
}

TEST_F(ApplicationMenuUser, LiveViewSettingsOpenTheOptionsOnTheLiveViewTab)
{
    bool onTab = false;
    withModal([&] { chooseMenu({"Environment", "Live View Settings..."}); },
        [&](QWidget& dialog) {
            auto* tabs = dialog.findChild<QTabWidget*>();
            onTab = tabs && tabs->currentIndex() == 2;
            click(shown("cancelButton", &dialog));
        });
    EXPECT_TRUE(onTab);
}

TEST_F(ApplicationMenuUser, WithoutItsEntryTheImageBrowserIsNotOffered)
{
    int offering = -1;
    withModal([&] { chooseMenu({"Camera", "Transfer Settings..."}); },
        [&](QWidget& dialog) {
            offering = 0;
            for (auto* c : dialog.findChildren<QComboBox*>())
                offering += c->findText("Prismet") >= 0;
            click(shown("cancelButton", &dialog));
        });
    EXPECT_EQ(offering, 0);
}

TEST_F(ImageBrowserUser, TheInstalledBrowserIsOfferedAndReceivesTheSavedPicture)
{
    bool offered = false, chosen = false;
    withModal([&] { chooseMenu({"Camera", "Transfer Settings..."}); },
        [&](QWidget& dialog) {
            for (auto* c : dialog.findChildren<QComboBox*>()) {
                const int at = c->findText("Prismet");
                if (at < 0)
                    continue;
                offered = true;
                // Stepped to with the arrow key, as the keyboard does.
                c->setFocus();
                for (int step = 0; step < c->count() && c->currentIndex() != at; ++step)
                    typeKey(c->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier, c);
                chosen = waitUntil([&] { return c->currentIndex() == at; }, 5s);
                break;
            }
            click(shown("okButton", &dialog));
        });
    ASSERT_TRUE(offered) << "the image browser is not offered";
    ASSERT_TRUE(chosen) << "the image browser could not be chosen";
    click(shown("shootButton", &mainWindow()));
    ASSERT_TRUE(waitUntil([&] { return !savedFiles().empty(); }, 30s)) << "no picture saved";
    EXPECT_TRUE(waitUntil([&] { return !fs::is_empty(received); }, 15s)) << "the browser received nothing";
}
