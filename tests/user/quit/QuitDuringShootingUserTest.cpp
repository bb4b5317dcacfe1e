// Quitting while the camera is busy with the computer's work (a release just
// made, an interval series, a movie, a bulb exposure): the work is ended,
// what it gave stays in the folder, the camera is handed back and the
// program is done promptly.
#include "../shootingsettings/GridCells.h"
#include "UserTest.h"

#include "app/panes/interval/IntervalStore.h"
#include "app/shared/AppDelegateState.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/Program.h"
#include "platform/folders/Folders.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

using namespace usertest;
using solvane::shootingsettings::CellId;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr auto kQuitBound = 10s;
#else
constexpr auto kQuitBound = 2s;
#endif

class QuitDuringShootingUser : public UserTest {
protected:
    // An interval series of 20 shots 3 s apart from the interval timer
    // dialog's start button, once its first picture has landed; the dialog is
    // closed again.
    void startSeries()
    {
        interval::storeShots(program().delegate().state(), 20);
        interval::storeInterval(program().delegate().state(), {0, 0, 3});
        QWidget* on = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            auto* cell = gridCell(mainWindow(), CellId::IntervalTimer);
            return cell && cell->isEnabled();
        })) << "the interval timer cell stays disabled";
        click(gridCell(mainWindow(), CellId::IntervalTimer));
        ASSERT_TRUE(waitUntil([&] { return (on = shown("startShootingButton", shownWindow("IntervalTimerVC"))) != nullptr; }));
        const auto before = savedFiles().size();
        click(on);
        ASSERT_TRUE(waitUntil([&] { return seriesShown(); }, 10s)) << "no series started";
        ASSERT_TRUE(waitUntil([&] { return savedFiles().size() > before; }, 30s)) << "no picture of the series";
        if (QWidget* dialog = shownWindow("IntervalTimerVC"))
            dialog->close();
        ASSERT_TRUE(seriesShown()) << "the series ended before the quit";
    }
    // The menu item Ctrl+Q chooses (the application menu's Quit).
    QAction* quitItem()
    {
        for (QAction* bar : program().menuBar().actions())
            if (QMenu* menu = bar->menu())
                for (QAction* item : menu->actions())
                    if (item->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q))
                        return item;
        return nullptr;
    }
    // While a shooting runs, a recording too, the application menu's items
    // stand disabled: Ctrl+Q chooses nothing, the window's close is the road.
    void expectQuitDisabled()
    {
        QAction* quit = quitItem();
        ASSERT_NE(quit, nullptr) << "no menu item answers Ctrl+Q";
        // The items follow the shooting's next notice, which a slow run may not have had yet.
        EXPECT_TRUE(waitUntil([&] { return !quit->isEnabled(); })) << "Quit stays enabled while the camera shoots";
    }
    bool seriesShown() { return !withText("Interval timer shooting", &mainWindow()).empty(); }
    // The received files of one kind, by extension in any case.
    std::size_t count(std::string extension)
    {
        const auto lower = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
            return s;
        };
        const auto files = savedFiles();
        return static_cast<std::size_t>(std::count_if(files.begin(), files.end(), [&](const auto& f) {
            return lower(f.extension().string()) == lower(extension) && !f.filename().string().starts_with('.');
        }));
    }
    // The program's end after the quit the user asked for: the camera handed
    // back within the bound (its session closed: TearDown sees to it), what
    // had landed still there.
    void expectPromptEnd()
    {
        // The pictures whose receipt is over (one being received has a
        // hidden name; a received one may be renamed by the naming rule yet).
        const auto pictures = [this] {
            auto files = savedFiles();
            std::erase_if(files, [](const auto& f) { return f.filename().string().starts_with('.'); });
            return files.size();
        };
        const auto kept = pictures();
        const auto asked = std::chrono::steady_clock::now();
        const bool released = finishProgram();
        const auto took = std::chrono::steady_clock::now() - asked;
        EXPECT_TRUE(released) << "the camera was not released";
        EXPECT_LT(took, kQuitBound) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        EXPECT_GE(pictures(), kept) << "pictures of the series were lost";
    }
};

} // namespace

TEST_F(QuitDuringShootingUser, ClosingTheWindowDuringAnIntervalSeries)
{
    ASSERT_NO_FATAL_FAILURE(startSeries());
    expectQuitDisabled();
    mainWindow().close();
    expectPromptEnd();
}

// The window closed the moment the shutter was released: the release's
// picture still lands before the camera is handed back.
TEST_F(QuitDuringShootingUser, ClosingTheWindowRightAfterASingleRelease)
{
    auto* shoot = shown("shootButton", &mainWindow());
    ASSERT_TRUE(waitUntil([&] { return shoot && shoot->isEnabled(); }));
    const auto before = count(".JPG");
    click(shoot);
    mainWindow().close();
    expectPromptEnd();
    EXPECT_EQ(count(".JPG"), before + 1) << "the release's picture was lost";
}

// A movie being recorded is stopped before the camera goes back. (Whether
// its file comes over follows the program's movie-transfer rule, which the
// save medium decides; the module's own tests show a movie on its way in
// when a client lets go arrives whole.)
TEST_F(QuitDuringShootingUser, ClosingTheWindowDuringAMovie)
{
    ASSERT_NO_FATAL_FAILURE(switchToMovie());
    QWidget* rec = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (rec = shown("movieButton", &mainWindow())) && rec->isEnabled(); }));
    click(rec);
    ASSERT_TRUE(waitUntil([&] { return camera().isRecording(); })) << "no movie started";
    settle(1s);
    expectQuitDisabled();
    mainWindow().close();
    expectPromptEnd();
    EXPECT_FALSE(camera().isRecording()) << "the camera still records";
}

// After the end the program's parts go, and the module's waits turn the main
// loop meanwhile: a screen's refresh queued then still asks the application
// delegate, which answers until the parts are gone.
TEST_F(QuitDuringShootingUser, TheDelegateAnswersUntilTheEndedProgramIsGone)
{
    mainWindow().close();
    ASSERT_TRUE(finishProgram());
    EXPECT_TRUE(hasAppDelegate()) << "work queued during the teardown would find no delegate";
}

// A restore record the close cannot write is not kept in memory: the
// defaults take its place.
TEST_F(QuitDuringShootingUser, ARestoreRecordTheCloseCannotWriteGivesWayToTheDefaults)
{
    auto& restore = program().delegate().state().restoreSetting;
    ASSERT_TRUE(restore);
    // A field the close itself leaves alone.
    restore->save_readHSFFolderPath = "/chosen/settings/files";
    // A folder where the file goes: no write can replace it.
    const auto file = platform::folders::productPreferencesFolder() / "restore.json";
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    mainWindow().close();
    ASSERT_TRUE(finishProgram());
    std::filesystem::remove(file);
    ASSERT_TRUE(restore);
    EXPECT_EQ(restore->save_readHSFFolderPath, solvane::settings::RestoreModal::fresh(program().delegate().restoreContext()).save_readHSFFolderPath);
}

// A bulb exposure under way is ended before the camera goes back, and its
// picture lands.
TEST_F(QuitDuringShootingUser, ClosingTheWindowDuringABulbExposure)
{
    constexpr std::uint16_t kShutterSpeed = 0xD100;
    std::vector<std::uint8_t> bulb {0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(camera().handle({0x1016, 0, {kShutterSpeed}}, &bulb).code, 0x2001);
    ASSERT_TRUE(waitUntil([&] { return gridCell(mainWindow(), CellId::ShutterSpeed)->look().title() == "Bulb"; }));
    auto* shoot = shown("shootButton", &mainWindow());
    ASSERT_TRUE(waitUntil([&] { return shoot && shoot->isEnabled(); }));
    const auto before = count(".JPG");
    click(shoot);
    ASSERT_TRUE(waitUntil([&] { return !withText("Bulb shooting", &mainWindow()).empty(); }, 10s)) << "no bulb started";
    mainWindow().close();
    expectPromptEnd();
    EXPECT_EQ(count(".JPG"), before + 1) << "the exposure's picture was lost";
}

